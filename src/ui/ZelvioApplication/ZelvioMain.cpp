#include "ZelvioMain.h"

#include "CModuleShellBusiness.h"
#include "CZelvioApplication.h"

#include "BusinessRelated/CMailSender.h"
#include "Dialog/CWarningDlg.h"
#include "Frame/CBaseDragFrame.h"
#include "Frame/CWindowTitle.h"
#include "MainWindow/CMainWindow.h"
#include "Public/DBProcess.h"
#include "Public/GuiHelper.h"
#include "Splash/CSplashScreen.h"

#include "InfoMgr/DataProcess/CBaseProcess.h"
#include "Log/LogService.h"
#include "Public/CError.h"
#include "Public/StringResource.h"
#include "Public/TimeString.h"
#include "Public/Utility.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextCodec>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <new>
#include <string>

namespace {

const int kSQLiteError = 3;
const int kCorrupt = 11;
const int kMailGraceMs = 3000;

QString Tr(const char* text)
{
    return QCoreApplication::translate("CZelvioApplication", text);
}

QString Title()
{
    return Tr("Mivano Ovanta Cirrel Client");
}

// Only the last escaped error is kept.
void WriteExceptionLog(const std::string& logDir, const std::string& line, const std::string& workState)
{
    Zelvio::MakeFullPathDir(logDir.c_str());
    FILE* file = fopen((logDir + "Exception.log").c_str(), "w");
    if (!file)
        return;
    fprintf(file, "%s %s\n%s\n", Zelvio::StdTimeToString(long(time(nullptr))).c_str(), line.c_str(),
            workState.c_str());
    fclose(file);
}

void RepairMalformedDatabase()
{
    CWarningDlg::ShowMessageInfo(Title(), Tr("Database disk image is malformed, try to repair."), nullptr, false);
    QString message;
    if (ZorIvoProcess::RepairDBDiskImage(message)) {
        CWarningDlg::ShowMessageInfo(Title(), Tr("Take effect after reboot."), nullptr, false);
    } else {
        CWarningDlg::ShowMessageInfo(Title(), message, nullptr, false);
        ZLOG(ERR, "[ov][main]CError[%s]", message.toLocal8Bit().constData());
    }
}

void StopLogging()
{
    DisableTarget(LOG_FILE);
    StopLogService(true);
}

// Any other escaping error: said in the log, the exception log and a
// message, as the fatal errors of the business layer are.
void EndOnUnknownError(const std::string& logDir, const std::string& line, const std::string& workState)
{
    ZLOG(ERR, "[ov][main]%s", line.c_str());
    WriteExceptionLog(logDir, line, workState);
    CWarningDlg::ShowMessageInfo(Title(), CZelvioApplication::FatalErrorText(0, 0), nullptr, false);
}

}  // namespace

void RaiseOpenFilesLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    const rlim_t wanted = 2048;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
        limit.rlim_cur = (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted) ? wanted : limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

int ZelvioMain(int argc, char** argv, const ZelvioStartOptions& options)
{
    // The application directory holds the databases, settings and logs; it
    // is read back with the trailing "/" the setter gives it.
    Zelvio::SetCurExeDir(options.appDir.isEmpty() ? Zelvio::GetCurExeDir()
                                                  : QDir(options.appDir).absolutePath().toStdString());
    const std::string appDir = Zelvio::GetCurExeDir();
    Zelvio::g_struStrResource.strAppDir = appDir;

    StartLogService();
    const std::string logDir = appDir.empty() ? std::string() : appDir + "Log/";
    EnableTarget(LOG_FILE, logDir.empty() ? nullptr : logDir.c_str(), 0, 0);
    std::string workState;

    // Declared first, so it runs last on every way out: the databases are
    // committed and closed, no journal or lock is left beside them.
    struct DatabasesClosed {
        ~DatabasesClosed() { Zelvio::CBaseProcess::CloseSQLite3Conn(); }
    } databasesClosed;
    CModuleShellBusiness moduleBusiness;
    CShellBusiness& business = options.business ? *options.business : moduleBusiness;
    auto app = std::make_unique<CZelvioApplication>(QStringLiteral("Zelvio Application"), argc, argv, business);
    RaiseOpenFilesLimit();
    // Qt 6 reads and writes UTF-8 throughout; the locale codec follows.
    if (QTextCodec* utf8 = QTextCodec::codecForName("UTF-8"))
        QTextCodec::setCodecForLocale(utf8);
    if (options.onApplication)
        options.onApplication(*app);

    int result = 0;
    try {
        if (app->isRunning()) {
            CWarningDlg::ShowMessageInfo(Title(), Tr("Client is already running."), nullptr, false);
            app.reset();
            StopLogging();
            return 0;
        }
        if (!CZelvioApplication::IsAvailableDesktop()
            && CWarningDlg::CheckMessageInfo(
                   Title(), Tr("Display resolution less than 1024*768,are you sure to start the program?"), nullptr)
                != QDialog::Accepted) {
            app.reset();
            StopLogging();
            return -1;
        }
        if (!app->LoadDataBase() || !app->ShowLogin()) {
            QCoreApplication::exit(0);
            app.reset();
            StopLogging();
            return -1;
        }

        std::unique_ptr<CMainWindow> mainWindow;
        bool loginsStarted = false;
        // What an escaping error leaves behind, before it goes on.
        const auto cleanUpAfterError = [&]() {
            workState = business.WorkStateLog();
            mainWindow.reset();
            if (loginsStarted)
                business.StopDeviceLogins();
        };
        try {
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            CSplashScreen* splash = app->ShowSplash();
            business.StartDeviceLogins();
            loginsStarted = true;
            QApplication::restoreOverrideCursor();
            app->InitSerialKB();

            mainWindow = std::make_unique<CMainWindow>(business);
            QObject::connect(app.get(), &CZelvioApplication::SignalCloseWindow, mainWindow.get(),
                             &CMainWindow::OnCloseWindow);
            QObject::connect(mainWindow.get(), &CMainWindow::SignalIsLock, app.get(), &CZelvioApplication::SetIsLock);
            // The bar's own button: the alarm strip holds one of that name too.
            CBaseDragFrame* frame = mainWindow->DragFrame();
            app->SetLockObj(frame && frame->GetTitle() ? frame->GetTitle()->LockButton() : nullptr);
            mainWindow->show();
            if (splash)
                splash->finish(mainWindow.get());

            ZLOG(INF, "[ov][main]The client runs");
            if (!mainWindow->IsQuitRequested())
                QApplication::exec();
            ZLOG(INF, "[ov][main]The client closes");

            business.StopDeviceLogins();
            mainWindow.reset();
            // A mail still waiting for its server is not waited out: a short
            // grace for one about to finish, then it goes with the process.
            if (const int left = CMailSender::Close(kMailGraceMs))
                ZLOG(INF, "[ov][main]%d e-mail send(s) under way given up at the end", left);
        } catch (const Zelvio::CError&) {
            cleanUpAfterError();
            throw;
        } catch (const std::bad_alloc&) {
            cleanUpAfterError();
            throw std::bad_alloc();
        } catch (...) {
            cleanUpAfterError();
            throw;
        }
    } catch (const Zelvio::CError& error) {
        if (error.GetLevel1() == kSQLiteError && (error.GetLevel2() & 0xff) == kCorrupt)
            RepairMalformedDatabase();
        WriteExceptionLog(logDir, "CError: " + qZelvio::BusinessTextToUtf8(error.GetMessage()), workState);
    } catch (const std::bad_alloc& failure) {
        WriteExceptionLog(logDir, std::string("bad_alloc: ") + failure.what(), workState);
    } catch (const std::exception& failure) {
        EndOnUnknownError(logDir, std::string("exception: ") + failure.what(), workState);
    } catch (...) {
        EndOnUnknownError(logDir, "unknown exception", workState);
    }
    // The application object's end unloads the databases and the models:
    // the log stays open for what they write, and its last line says the
    // exit came to its end.
    app.reset();
    ZLOG(INF, "[ov][main]The client has ended");
    StopLogging();
    return result;
}
