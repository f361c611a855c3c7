/*
 * Carries the client from the application object through database load, login and splash to
 * shut-down. The constructor sets up style, configuration and language; the start-up steps are
 * separate methods that share members: LoadDataBase prepares the picture ShowSplash takes, and
 * StartModules sets the flag UnLoadDataBase checks. Events pass through notify, which enforces the
 * client lock. A fatal error enters at Receive, travels by signal to OnExitMessage and ends in
 * SignalCloseWindow.
 */
#include "CZelvioApplication.h"

#include "CShellBusiness.h"
#include "CSingleInstance.h"

#include "CBusinessInterfaceMgr.h"
#include "BusinessRelated/PreviewStarter.h"
#include "CDataBaseLoader.h"
#include "ClientConfig/ClientConfigMgr.h"
#include "ClientConfig/ClientPropertyMgr.h"
#include "ClientConfig/ClientRestoreMgr.h"
#include "Dialog/ChaseDialog.h"
#include "Dialog/CWarningDlg.h"
#include "Frame/CViewStoregeManager.h"
#include "Frame/CWindowTitle.h"
#include "Guide/CGuideDialog.h"
#include "Public/CBaseProcessThread.h"
#include "Public/CModelManager.h"
#include "Public/Table/UserModel.h"
#include "Public/GuiHelper.h"
#include "SerialKB/CSerialKB.h"
#include "Splash/CSplashScreen.h"
#include "Style/CZelvioStyle.h"
#include "ToolTip/CToolTip.h"
#include "UserLogin/CUserLoginDialog.h"
#include "MainView/DeviceBroadCastModel.h"
#include "Toast/CInformationDlg.h"
#include "Toast/CSnapshotInfoWnd.h"
#include "SystemOption/CSystemOptionWidget.h"
#include "liveview/CBroadCastWidget.h"
#include "liveview/CDeviceSetalarm.h"
#include "LocalLog/LoadLogFile.h"
#include "Playback/CBasePlayWnd.h"
#include "liveview/SnapShotDialog.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "Log/LogService.h"
#include "Public/CError.h"
#include "Public/CErrorImplMgr.h"
#include "Public/CSingleton.h"

#include <QScreen>

namespace {

const QColor kSplashColour(66, 2, 2, 255);

// The languages whose texts need a font of their own: Korean and Thai, and
// their branded editions.
const int kKorean[] = {9, 21};
const int kThai[] = {10, 22};

QFont ApplicationFont(const QString& family)
{
    return CZelvioStyle::ClientFont(family);
}

template <class T> T* Single()
{
    return Zelvio::CSingleton<T>::Instance();
}

// Input that a locked client refuses everywhere but at the lock button.
bool IsInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    // Mouse moves, painting and timers are not listed, so a locked client goes on drawing itself.
    default:
        return false;
    }
}

}  // namespace

// BUSINESS is kept by reference and must outlive this object, whose destructor still writes the
// logout and stops the modules through it. Qt asks the same of argc and argv.
CZelvioApplication::CZelvioApplication(QString appId, int& argc, char** argv, CShellBusiness& business)
    : QApplication(argc, argv), m_business(business)
{
    // Children are announced through notify: the members it reads are set by now.
    m_pInstance = new CSingleInstance(appId, this);
    setEffectEnabled(Qt::UI_AnimateMenu, false);
    // By Qt's default the event loop could end when a dialog closes as the last visible window.
    setQuitOnLastWindowClosed(false);
    CZelvioStyle::Install(*this);
    InitGuiModel();
    connect(this, &CZelvioApplication::SignalExitMessage, this, &CZelvioApplication::OnExitMessage);
    m_bLock = false;
    // CWindowTitle reaches this object through the host pointer; the destructor resets it so that
    // it never dangles.
    CWindowTitle::SetHost(this);
    CSnapshotInfoWnd::SetViewer([](QWidget* parent, const QString& filePath) {
        auto* viewer = new SnapShotDialog(parent);
        viewer->SetSnapFile(filePath);
        viewer->show();
    });
}

bool CZelvioApplication::RunLoginDialog(CWindowTitleHost::LoginType type, QWidget* parent,
                                        const std::function<void(bool)>& lockRequest)
{
    CUserLoginDialog dialog(CUserLoginDialog::LoginType(type), parent);
    // Capturing lockRequest by reference is enough: the dialog lives only until exec returns,
    // within this call.
    connect(&dialog, &CUserLoginDialog::SignalIsLock, &dialog, [&lockRequest](bool locked) {
        if (lockRequest)
            lockRequest(locked);
    });
    return dialog.exec() == QDialog::Accepted;
}

void CZelvioApplication::RunGuide(QWidget* parent)
{
    CGuideDialog guide(parent);
    guide.exec();
}

bool CZelvioApplication::IsVoiceRunning()
{
    return DeviceBroadCastModel::IsVoiceRunning();
}

// The new viewer is returned without being shown and belongs to PARENT; an unknown kind gives
// null.
QWidget* CZelvioApplication::CreateViewer(CWindowTitleHost::Viewer kind, QWidget* parent)
{
    if (kind == CWindowTitleHost::SnapshotViewer)
        return new SnapShotDialog(parent);
    if (kind == CWindowTitleHost::VideoPlayer)
        return new CBasePlayWnd(parent, true);
    if (kind == CWindowTitleHost::LogViewer)
        return new LoadLogFile(parent);
    return nullptr;
}

void CZelvioApplication::SetSnapFile(QWidget* viewer, const QString& path)
{
    // Viewers of another class, and null, are passed over.
    if (auto* snapshot = qobject_cast<SnapShotDialog*>(viewer))
        snapshot->SetSnapFile(path);
}

void CZelvioApplication::RunDeviceSetalarm(QWidget* parent)
{
    CDeviceSetalarm dialog(parent);
    dialog.exec();
}

void CZelvioApplication::RunSystemOption(int page, QWidget* parent)
{
    CSystemOptionWidget dialog(parent);
    // The page is chosen first because exec returns only after the dialog has closed.
    dialog.OnShowSystemOption(page);
    dialog.exec();
}

void CZelvioApplication::ShowBroadcast(QWidget* parent)
{
    // PARENT counts only when the window is created; later calls bring the existing one forward.
    if (!m_pBroadcast)
        m_pBroadcast = new CBroadCastWidget(parent);
    m_pBroadcast->show();
    m_pBroadcast->raise();
    m_pBroadcast->activateWindow();
}

CZelvioApplication::~CZelvioApplication()
{
    // The listener goes and the logout row is written while the business modules may still be
    // running; ShowCloseSplash below stops them.
    if (m_pAlarmLog && m_pAlarmLog->IsRegistered())
        Single<Zelvio::CAlarmMgr>()->UnregisterListener(m_pAlarmLog.get());
    CWindowTitle::SetHost(nullptr);
    CSnapshotInfoWnd::SetViewer(nullptr);
    if (m_business.HasCurrentUser())
        m_business.AddSystemLog(1, qZelvio::ConvertFromUnicodeQString(tr("User Logout"), false),
                                m_business.CurrentUserLSH());
    if (m_bErrorHandlerAdded)
        Single<Zelvio::CErrorImplMgr>()->DelErrorImpl(this);
    // The threads that call into the pages, models and codecs stop first:
    // the keyboard's, then the business modules' own.
    Single<CSerialKB>()->CloseSerialKB();
    ShowCloseSplash();
    UnInitGuiModel();
    // Cleared after ShowCloseSplash, whose texts still go through the translators taken from this
    // manager's language property.
    Single<ClientPropertyMgr>()->Clear();
}

QString CZelvioApplication::ProductTitle()
{
    return QStringLiteral("Mivano Ovanta Cirrel Client");
}

bool CZelvioApplication::isRunning()
{
    return m_pInstance->isRunning();
}

void CZelvioApplication::InitGuiModel()
{
    auto* presenter = new CBusinessInterfaceMgr(this);
    CBusinessInterfaceMgr::m_sInstance = presenter;
    qZelvio::InstallPreviewRelayNotice();
    qZelvio::InstallPlaybackRelayNotice();
    // Must come before the codec and the translator: the codec is read from this configuration, as
    // is the log level later in LoadDataBase.
    Single<ClientConfigMgr>()->LoadConfigXml(qZelvio::GetTargetPathFile(QStringLiteral("Setup.xml")));
    ClientRestoreMgr::Instance()->LoadXml(qZelvio::GetTargetPathFile(QStringLiteral("ClientRestore.xml")));
    qZelvio::InitGuiTextCodec(Single<ClientConfigMgr>()->GetLocaleCodec());
    LoadTranslator();
    QFont tipFont;
    tipFont.setPointSize(13);
    CToolTip::setFont(tipFont);
}

int CZelvioApplication::LoadTranslator()
{
    ClientLanguageProperty* language = Single<ClientPropertyMgr>()->GetClientCurLanguageProperty();
    if (!language)
        return 0;
    // Either translator may be missing. Qt asks the one installed last first.
    if (language->m_translator)
        installTranslator(language->m_translator);
    if (language->m_qtTranslator)
        installTranslator(language->m_qtTranslator);
    // Key 9 or 21 selects Batang and 10 or 22 Tahoma; with any other key the font stays as it is.
    for (int key : kKorean) {
        if (language->m_key == key)
            setFont(ApplicationFont(QStringLiteral("Batang")));
    }
    for (int key : kThai) {
        if (language->m_key == key)
            setFont(ApplicationFont(QStringLiteral("Tahoma")));
    }
    return 0;
}

void CZelvioApplication::UnInitGuiModel()
{
    ClientRestoreMgr::Instance()->Clear();
    Single<ClientConfigMgr>()->Clear();
    Single<CViewStoregeManager>()->Clear();
    // The next start's main window frame is window 0 again.
    Single<CViewStoregeManager>()->ResetWndCount();
    // The corner notice may have no parent: it must not outlive the fonts
    // of this application object.
    delete CInformationDlg::Instance();
}

bool CZelvioApplication::IsLockTarget(QObject* receiver) const
{
    if (receiver == m_pLockObj)
        return true;
    // The lock buttons of torn-off page windows unlock the whole client too:
    // the same button on the same kind of bar. Other pages name buttons alike
    // (the alarm strip's pin), and those stay locked.
    if (!m_pLockObj || !receiver || !receiver->parent() || !m_pLockObj->parent())
        return false;
    // Comparing meta-objects demands exactly the same class; a subclass of the button or of its
    // bar does not match.
    return receiver->objectName() == m_pLockObj->objectName() && receiver->metaObject() == m_pLockObj->metaObject()
        && receiver->parent()->metaObject() == m_pLockObj->parent()->metaObject();
}

bool CZelvioApplication::notify(QObject* receiver, QEvent* event)
{
    // Reported as handled but delivered to nobody, so widgets do not react to this event when
    // LoadTranslator sets the font.
    if (event->type() == QEvent::ApplicationFontChange)
        return true;
    if (m_bLock) {
        // A window hands its input on to the widget under it, which comes back
        // here; refused at the window, the lock button would never be reached.
        if (IsInputEvent(event->type()) && !IsLockTarget(receiver) && !receiver->isWindowType())
            return false;
        // While locked no window closes, whoever the receiver is. The event must also be ignored
        // explicitly: a close event starts out accepted, and QWidget::close would go on to hide
        // the window.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return false;
        }
    }
    // Exceptions must not travel through Qt's event dispatch, so one thrown by a handler ends here
    // and the event counts as unhandled.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        return false;
    }
}

QString CZelvioApplication::FatalErrorText(int level1, int level2)
{
    // Level 6 has a text only for second level 1; its other codes give an empty string. Level 3
    // with second level 7 ends in "Error code: 7.", and all remaining first levels show both
    // numbers.
    if (level1 == 6)
        return level2 == 1 ? tr("Failed to allocate memory, please restart the program.") : QString();
    if (level1 == 3)
        return tr("Capture a database exception, please restart the program. Error code: %1.").arg(level2);
    return tr("Capture to an unknown error, please restart the program. The first level error code: %1. The "
              "second level error code: %2.")
        .arg(level1)
        .arg(level2);
}

bool CZelvioApplication::Receive(const Zelvio::CError* error)
{
    if (!error)
        return false;
    // Only finished text is sent, so the error object is not needed afterwards. Emitted from
    // another thread, the signal is queued to this object's thread, where the message may be
    // shown; on the same thread the slot runs before Receive returns.
    emit SignalExitMessage(FatalErrorText(error->GetLevel1(), error->GetLevel2()));
    return true;
}

void CZelvioApplication::OnExitMessage(QString qstrErrMessage)
{
    if (m_bExitShown)
        return;
    // Set before the message appears, so a further error arriving meanwhile opens no second one.
    m_bExitShown = true;
    CWarningDlg::ShowMessageInfo(ProductTitle(), qstrErrMessage, nullptr, false);
    emit SignalCloseWindow();
}

// ---- start-up and shut-down steps ----

void CZelvioApplication::ShowMessage(const QString& text)
{
    // The title itself is the translation key; without a translation tr gives it back unchanged.
    CWarningDlg::ShowMessageInfo(tr(ProductTitle().toLatin1().constData()), text, nullptr, false);
}

void CZelvioApplication::RunBehindWaitDialog(CBaseProcessThread& thread, const QString& animation,
                                             const QString& text)
{
    ChaseDialog::RunBehind(thread, animation, text);
}

void CZelvioApplication::StartModules()
{
    // Set before the call, which may throw: UnLoadDataBase then still stops whatever did start.
    m_bModulesStarted = true;
    m_business.StartModules(m_iLogLevel);
}

void CZelvioApplication::RegisterErrorHandler()
{
    // Remembered so that the destructor removes only a handler that was really added.
    m_bErrorHandlerAdded = Single<Zelvio::CErrorImplMgr>()->AddErrorImpl(this);
}

bool CZelvioApplication::LoadDataBase()
{
    m_splashPicture.Prepare(SplashPictureName());
    // Read before the loader runs, as StartModules passes this member on.
    m_iLogLevel = Single<ClientConfigMgr>()->GetIntConfig(ClientConfigMgr::LogLevel);
    CDataBaseLoader loader(*this, qZelvio::GetTargetPath());
    if (!loader.LoadDataBase())
        return false;
    // An earlier run in this process emptied the shared models at its end.
    if (CModelManager::Exists())
        CModelManager::Instance()->Refill();
    // Alarms are listened to only when the modules run. The log object is made once and kept for
    // later loads; the destructor unregisters it.
    if (m_bModulesStarted) {
        if (!m_pAlarmLog)
            m_pAlarmLog = std::make_unique<Zelvio::CAlarmAppLog>();
        Single<Zelvio::CAlarmMgr>()->RegisterListener(m_pAlarmLog.get());
    }
    return true;
}

void CZelvioApplication::UnLoadDataBase()
{
    // The shared models observe the business objects: they go first.
    if (CModelManager::Exists())
        CModelManager::Instance()->Clear();
    if (m_bModulesStarted) {
        // Cleared first, so the modules stop once even if the database was unloaded before the
        // destructor comes here again through ShowCloseSplash.
        m_bModulesStarted = false;
        m_business.StopModules();
    }
}

bool CZelvioApplication::ShowLogin()
{
    // The automatic login is tried only when the settings allow it; if it is refused, the dialog
    // follows. Since this path skips the dialog, it reloads the user model and writes the login
    // row itself.
    if (m_business.IsAutoLoginEnabled() && m_business.LoginLastUser()) {
        // The models were filled before anyone was logged in.
        UserModel::ReloadShared();
        m_business.AddSystemLog(0, qZelvio::ConvertFromUnicodeQString(tr("User Login"), false),
                                m_business.CurrentUserLSH());
        return true;
    }
    CUserLoginDialog dialog(CUserLoginDialog::StartUp, nullptr);
    return dialog.exec() == QDialog::Accepted;
}

QString CZelvioApplication::SplashPictureName()
{
    const ClientLanguageProperty* language = Single<ClientPropertyMgr>()->GetClientCurLanguageProperty();
    // Without a current language the name is empty.
    return language ? language->m_splashPixmapName : QString();
}

CSplashScreen* CZelvioApplication::ShowSplash()
{
    const QPixmap picture = m_splashPicture.Take(SplashPictureName());
    // A repeated call replaces the earlier splash; deleting null on the first call does nothing.
    delete m_pSplash;
    m_pSplash = new CSplashScreen(picture);
    m_pSplash->show();
    m_pSplash->SetMessageInfo(tr("Initializing parameters,Please wait..."), Qt::AlignCenter, kSplashColour);
    // Needs m_pSplash set and shown, as the progress is written on it.
    LoadAllFrame();
    // Hidden, not deleted: ShowCloseSplash shows it again at the end. The returned pointer stays
    // this object's to delete.
    m_pSplash->hide();
    return m_pSplash;
}

void CZelvioApplication::LoadAllFrame()
{
    CViewStoregeManager* registry = Single<CViewStoregeManager>();
    const int rows = CViewStoregeManager::GetInitViewNum();
    for (int row = 0; row < rows; ++row) {
        // The text is set before its view is built: with 4 views it reads 25, 50, 75 and 100%, the
        // last while the fourth is still being made. With no views the loop is skipped, so nothing
        // divides by zero.
        if (m_pSplash)
            m_pSplash->SetMessageInfo(tr("Init Client...") + QStringLiteral("(%1%)").arg((row + 1) * 100 / rows),
                                      Qt::AlignCenter, kSplashColour);
        registry->InitAView(row);
    }
}

void CZelvioApplication::InitSerialKB()
{
    Single<CSerialKB>()->OpenSerialKB(m_business.SerialKeyboardPort());
}

bool CZelvioApplication::IsAvailableDesktop(const QList<QRect>& screens)
{
    // QRect::right() is left + width - 1, so a 1024 by 768 screen at the origin gives 1023 and 767
    // and just passes, while 1023 pixels of width give 1022 and fail. One screen may supply the
    // width and another the height; an empty list fails.
    bool wide = false;
    bool high = false;
    for (const QRect& screen : screens) {
        wide = wide || screen.right() > 1022;
        high = high || screen.bottom() > 766;
    }
    return wide && high;
}

bool CZelvioApplication::IsAvailableDesktop()
{
    QList<QRect> screens;
    for (QScreen* screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    return IsAvailableDesktop(screens);
}

void CZelvioApplication::ShowCloseSplash()
{
    if (m_pSplash) {
        m_pSplash->show();
        m_pSplash->SetMessageInfo(tr("Restore State..."), Qt::AlignCenter, kSplashColour);
        delete m_pSplash;
        // Nulled so that neither a second call nor a later ShowSplash touches the deleted splash.
        m_pSplash = nullptr;
    }
    // Outside the test on purpose of order: the database is unloaded even when no splash was ever
    // shown.
    UnLoadDataBase();
}
