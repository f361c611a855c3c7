#pragma once

// The application object of the benchmarks that build widgets.

#include <QApplication>
#include <QByteArray>

namespace ZelvioBench {

// Made at the first call, offscreen unless a platform is set, and never
// destroyed: widgets and dialogs leave post routines that must not run after
// the benchmark library's statics are gone, and the process ends with it.
inline QApplication& WidgetApp(const char* programName)
{
    static QByteArray name(programName);
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace ZelvioBench
