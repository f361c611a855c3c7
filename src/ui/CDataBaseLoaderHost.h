#pragma once

#include <QString>

class CBaseProcessThread;

// What the database part of start-up needs of the application shell: message
// boxes, the wait dialog, the start of the business modules and the error
// handler. The shell implements it; tests collect what it is given.
class CDataBaseLoaderHost {
public:
    // A message box titled with the product's name.
    virtual void ShowMessage(const QString& text) = 0;
    // Starts the thread and shows the wait dialog until SignalStopThread().
    virtual void RunBehindWaitDialog(
        CBaseProcessThread& thread, const QString& animation, const QString& text)
        = 0;
    // Zelvio::InitModule; may throw Zelvio::CError.
    virtual void StartModules() = 0;
    // Registers the application with CErrorImplMgr.
    virtual void RegisterErrorHandler() = 0;

protected:
    ~CDataBaseLoaderHost() = default;
};
