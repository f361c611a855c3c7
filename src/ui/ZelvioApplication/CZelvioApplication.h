#pragma once

#include "CDataBaseLoaderHost.h"
#include "Frame/CWindowTitleHost.h"
#include "Public/CErrorImpl.h"
#include "Splash/CSplashPicture.h"

#include <QApplication>
#include <QPointer>
#include <QString>

#include <memory>

class CShellBusiness;
class CSingleInstance;
class CSplashScreen;
class QScreen;
namespace Zelvio {
class CAlarmAppLog;
}

// The program's one application object: single instance, font, style and
// style sheet, settings and layout files, translators, the message
// presenter, the input lock, the last catch of exceptions thrown by event
// handlers, and the business layer's fatal errors turned into one message and
// an orderly close of the main window.
class CZelvioApplication : public QApplication,
                           public Zelvio::CErrorImpl,
                           public CDataBaseLoaderHost,
                           public CWindowTitleHost {
    Q_OBJECT
public:
    // business stays owned by the caller and must outlive this object.
    CZelvioApplication(QString appId, int& argc, char** argv, CShellBusiness& business);
    ~CZelvioApplication() override;

    static QString ProductTitle();

    bool isRunning();
    CSingleInstance* SingleInstance() const { return m_pInstance; }

    void SetLockObj(QObject* object) { m_pLockObj = object; }
    bool IsLock() const { return m_bLock; }

    bool notify(QObject* receiver, QEvent* event) override;
    bool Receive(const Zelvio::CError* error) override;
    // The fatal message of an error's two codes.
    static QString FatalErrorText(int level1, int level2);

    // Start-up and shut-down steps, in the order main runs them.
    bool LoadDataBase();
    bool ShowLogin();
    CSplashScreen* ShowSplash();
    void LoadAllFrame();
    void InitSerialKB();
    // Whether the screens reach 1024 by 768 (each dimension by some screen).
    static bool IsAvailableDesktop(const QList<QRect>& screens);
    static bool IsAvailableDesktop();
    void ShowCloseSplash();
    void UnLoadDataBase();
    void UnInitGuiModel();

    // CDataBaseLoaderHost
    void ShowMessage(const QString& text) override;
    void RunBehindWaitDialog(CBaseProcessThread& thread, const QString& animation, const QString& text) override;
    void StartModules() override;
    void RegisterErrorHandler() override;

    // CWindowTitleHost
    void SetClientLocked(bool locked) override { SetIsLock(locked); }
    bool RunLoginDialog(CWindowTitleHost::LoginType type, QWidget* parent,
                        const std::function<void(bool)>& lockRequest) override;
    void RunGuide(QWidget* parent) override;
    bool IsVoiceRunning() override;
    QWidget* CreateViewer(CWindowTitleHost::Viewer kind, QWidget* parent) override;
    void SetSnapFile(QWidget* viewer, const QString& path) override;
    void RunDeviceSetalarm(QWidget* parent) override;
    void RunSystemOption(int page, QWidget* parent) override;
    void ShowBroadcast(QWidget* parent) override;
    QWidget* BroadcastWindow() const { return m_pBroadcast; }

    CShellBusiness& Business() { return m_business; }

signals:
    void SignalExitMessage(QString qstrErrMessage);
    void SignalCloseWindow();

public slots:
    void OnExitMessage(QString qstrErrMessage);
    void SetIsLock(bool bLock) { m_bLock = bLock; }

private:
    void InitGuiModel();
    // The current language's splash picture.
    static QString SplashPictureName();
    int LoadTranslator();
    bool IsLockTarget(QObject* receiver) const;

    CShellBusiness& m_business;
    CSingleInstance* m_pInstance = nullptr;
    CSplashScreen* m_pSplash = nullptr;
    CSplashPicture m_splashPicture;
    bool m_bLock = false;
    QPointer<QObject> m_pLockObj;
    bool m_bExitShown = false;
    bool m_bErrorHandlerAdded = false;
    bool m_bModulesStarted = false;
    int m_iLogLevel = 0;
    // Writes every new alarm to the alarm log while the modules run.
    std::unique_ptr<Zelvio::CAlarmAppLog> m_pAlarmLog;
    // The one broadcast window, shown again at every use.
    QPointer<QWidget> m_pBroadcast;
};
