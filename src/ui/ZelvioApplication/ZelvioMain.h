#pragma once

#include <QString>

#include <functional>

class CShellBusiness;
class CZelvioApplication;

// How a run of the client is set up; the program passes none of it.
struct ZelvioStartOptions {
    // The application directory; empty: the executable's folder.
    QString appDir;
    // The business services; null: the business layer's own.
    CShellBusiness* business = nullptr;
    // Called once the application object exists, before anything is shown.
    std::function<void(CZelvioApplication&)> onApplication;
};

// The client from the log service to the end of shut-down: everything after
// what main must do before the application object. Returns main's result.
int ZelvioMain(int argc, char** argv, const ZelvioStartOptions& options = ZelvioStartOptions());

// Raises the open-files limit to at least 2048 within the hard limit; never
// lowers it.
void RaiseOpenFilesLimit();
