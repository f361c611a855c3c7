#include "CWindowTitle.h"

#include "CViewStoregeManager.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "ClientConfig/ClientConfigMgr.h"
#include "Dialog/CBaseDialog.h"
#include "Dialog/ChaseDialog.h"
#include "Event/CCustomEvent.h"
#include "Event/EventTypes.h"
#include "Public/CDBExportThread.h"
#include "Public/CDBImportThread.h"
#include "Public/GuiHelper.h"
#include "Widget/CLabel.h"
#include "Widget/CPushButton.h"
#include "ui_CAboutWnd.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"
#include "Public/Utility.h"

#include <corlink/Corlink.h>

#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QUrl>

namespace {

CWindowTitleHost* g_host = nullptr;

// The viewers of the File menu, shared by every title bar. Each has the bar
// that opened it as parent and goes with it.
QPointer<QWidget> g_snapshotViewer;
QPointer<QWidget> g_videoPlayer;
QPointer<QWidget> g_logViewer;

// Every run starts with the device SDK's own log off.
bool g_sdkLogOn = false;

const char* const kTitle = QT_TRANSLATE_NOOP("CWindowTitle", "Mivano Ovanta Cirrel Client");

struct MenuEntry {
    int menu;  // index into kMenus
    const char* text;  // null: a separator
    const char* icon;
    int command;
};

const char* const kMenus[] = {
    QT_TRANSLATE_NOOP("CWindowTitle", "&File"),   QT_TRANSLATE_NOOP("CWindowTitle", "&System"),
    QT_TRANSLATE_NOOP("CWindowTitle", "&View"),   QT_TRANSLATE_NOOP("CWindowTitle", "&Tools"),
    QT_TRANSLATE_NOOP("CWindowTitle", "&Help"),
};

const MenuEntry kEntries[] = {
    {0, QT_TRANSLATE_NOOP("CWindowTitle", "Open Snapshot File"), "SnapShot.png", CWindowTitle::OpenSnapshotFile},
    {0, QT_TRANSLATE_NOOP("CWindowTitle", "Open Video File"), "Video.png", CWindowTitle::OpenVideoFile},
    {0, QT_TRANSLATE_NOOP("CWindowTitle", "Open Log File"), "Log.png", CWindowTitle::OpenLogFile},
    {0, nullptr, nullptr, 0},
    {0, QT_TRANSLATE_NOOP("CWindowTitle", "Exit"), "Exit.png", CWindowTitle::Exit},
    {1, QT_TRANSLATE_NOOP("CWindowTitle", "Lock"), "LockUser.png", CWindowTitle::Lock},
    {1, QT_TRANSLATE_NOOP("CWindowTitle", "Switch User"), "SwitchUser.png", CWindowTitle::SwitchUser},
    {1, nullptr, nullptr, 0},
    {1, QT_TRANSLATE_NOOP("CWindowTitle", "System Option"), "ico_System-Option.png", CWindowTitle::SystemOption},
    {1, nullptr, nullptr, 0},
    {1, QT_TRANSLATE_NOOP("CWindowTitle", "Import Client Config File"), "ImportSql.png", CWindowTitle::ImportConfig},
    {1, QT_TRANSLATE_NOOP("CWindowTitle", "Export Client Config File"), "ExportSql.png", CWindowTitle::ExportConfig},
    // The View menu's size entries are the bar's size actions, put in first.
    {2, nullptr, nullptr, 0},
    {2, QT_TRANSLATE_NOOP("CWindowTitle", "Control Panel"), "ico_Control-Panel.png", CWindowTitle::ControlPanel},
    {2, QT_TRANSLATE_NOOP("CWindowTitle", "Main View"), "ico_Main-View.png", CWindowTitle::MainView},
    {2, QT_TRANSLATE_NOOP("CWindowTitle", "Emap View"), "ico_Map-View.png", CWindowTitle::EmapView},
    {2, QT_TRANSLATE_NOOP("CWindowTitle", "Event Search"), "ico_Event-Search.png", CWindowTitle::EventSearch},
    {2, QT_TRANSLATE_NOOP("CWindowTitle", "Playback"), "PlayBackTab.png", CWindowTitle::Playback},
    {3, QT_TRANSLATE_NOOP("CWindowTitle", "Camera Import"), "ico_Stream-Import.png", CWindowTitle::CameraImport},
    {3, QT_TRANSLATE_NOOP("CWindowTitle", "Camera Config"), "ico_Stream-Config.png", CWindowTitle::CameraConfig},
    {3, nullptr, nullptr, 0},
    {3, QT_TRANSLATE_NOOP("CWindowTitle", "User Management"), "ico_User-Management.png", CWindowTitle::UserManagement},
    {3, QT_TRANSLATE_NOOP("CWindowTitle", "DVR Management"), "ico_DVR-Management.png", CWindowTitle::DVRManagement},
    {3, nullptr, nullptr, 0},
    {3, QT_TRANSLATE_NOOP("CWindowTitle", "Device Setalarm"), "Alarm.png", CWindowTitle::DeviceSetalarm},
    {4, QT_TRANSLATE_NOOP("CWindowTitle", "Open Guide"), "Guide.png", CWindowTitle::OpenGuide},
    {4, QT_TRANSLATE_NOOP("CWindowTitle", "User Manual"), "Help.png", CWindowTitle::UserManual},
    {4, QT_TRANSLATE_NOOP("CWindowTitle", "About"), "About.png", CWindowTitle::About},
};

// The page each page command opens.
int PageOfCommand(int command)
{
    switch (command) {
    case CWindowTitle::ControlPanel: return 1;
    case CWindowTitle::MainView: return 2;
    case CWindowTitle::EmapView: return 3;
    case CWindowTitle::EventSearch: return 4;
    case CWindowTitle::Playback: return 5;
    case CWindowTitle::CameraImport: return 6;
    case CWindowTitle::UserManagement: return 8;
    case CWindowTitle::DVRManagement: return 9;
    case CWindowTitle::NVRManagement: return 10;
    case CWindowTitle::SMSManagement: return 11;
    case CWindowTitle::CameraConfig: return 13;
    default: return -1;
    }
}

QString LockLook(bool locked)
{
    const char* normal = locked ? ":/images/title/lock.png" : ":/images/title/Unlock.png";
    const char* hover = locked ? ":/images/title/lock_hover.png" : ":/images/title/Unlock_hover.png";
    return QStringLiteral("QPushButton{border:none;margin:0px;border-image:url(%1);}"
                          "QPushButton:hover{border-image:url(%2);}")
        .arg(QLatin1String(normal), QLatin1String(hover));
}

void Toast(const QString& text, QWidget* parent)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, parent, false);
}

QWidget* MainWindow()
{
    return Zelvio::CSingleton<CViewStoregeManager>::Instance()->GetMainWindow();
}

}  // namespace

CWindowTitle::CWindowTitle(QWidget* window, bool isMain, QWidget* parent)
    : CTitleWidget(parent), m_pWindow(window), m_bMain(isMain)
{
    setFixedHeight(30);
    SetBackgroundPixmap(QPixmap(QStringLiteral(":/images/title/title_bg.png")));
    SetTitle(tr(kTitle));
    // The title picture fills a 34-pixel column: centred there, not repeated.
    const QPixmap eye(QStringLiteral(":/images/title/Eye.png"));
    QPixmap column(34, 30);
    column.fill(Qt::transparent);
    {
        QPainter painter(&column);
        painter.drawPixmap((column.width() - eye.width()) / 2, (column.height() - eye.height()) / 2, eye);
    }
    SetTitlePixmap(column);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(38, 1, 4, 1);
    layout->setSpacing(1);

    m_pSizeGroup = new QActionGroup(this);
    m_pSizeGroup->setExclusive(true);
    m_pSize1024 = new QAction(tr("1024*768"), this);
    m_pSize1280 = new QAction(tr("1280*1024"), this);
    m_pSizeFull = new QAction(tr("Maximum Screen"), this);
    const std::pair<QAction*, int> sizes[] = {{m_pSize1024, Size1024}, {m_pSize1280, Size1280}, {m_pSizeFull, SizeMaximum}};
    for (const auto& size : sizes) {
        size.first->setCheckable(true);
        size.first->setData(size.second);
        m_pSizeGroup->addAction(size.first);
    }
    connect(m_pSize1024, &QAction::triggered, this, &CWindowTitle::ChangSizeTo1024);
    connect(m_pSize1280, &QAction::triggered, this, &CWindowTitle::ChangSizeTo1280);
    connect(m_pSizeFull, &QAction::triggered, this, &CWindowTitle::ChangSizeToFull);

    // No screen-wide menu bar here: the menu sits in the bar itself.
    BuildMenu();
    layout->addWidget(m_pMenuBar);

    layout->addStretch(1);
    m_pLockBtn = new CPushButton(this);
    m_pLockBtn->setObjectName(QStringLiteral("m_pLockBtn"));
    m_pLockBtn->setFixedSize(20, 20);
    m_pMinimizeBtn = new CPushButton(this);
    m_pMinimizeBtn->setObjectName(QStringLiteral("m_pMinimizeBtn"));
    m_pMinimizeBtn->setFixedSize(20, 20);
    m_pSizeBtn = new CPushButton(this);
    m_pSizeBtn->setFixedSize(18, 20);
    m_pCloseBtn = new CPushButton(this);
    m_pCloseBtn->setObjectName(QStringLiteral("m_pCloseBtn"));
    m_pCloseBtn->setFixedSize(20, 20);
    for (CPushButton* button : {m_pMinimizeBtn, m_pSizeBtn, m_pCloseBtn})
        button->setFocusPolicy(Qt::ClickFocus);
    for (CPushButton* button : {m_pLockBtn, m_pMinimizeBtn, m_pSizeBtn, m_pCloseBtn})
        layout->addWidget(button);

    if (m_bMain) {
        connect(m_pSizeBtn, &QPushButton::clicked, this, &CWindowTitle::ChaneMaxSizeOrRestore);
    } else {
        m_pSizeMenu = new QMenu(this);
        m_pSizeMenu->addActions({m_pSize1024, m_pSize1280, m_pSizeFull});
        m_pSizeBtn->setMenu(m_pSizeMenu);
    }
    connect(m_pCloseBtn, &QPushButton::clicked, this, &CWindowTitle::OnCloseWindow);
    connect(m_pMinimizeBtn, &QPushButton::clicked, this, &CWindowTitle::showSmall);
    connect(m_pLockBtn, &QPushButton::clicked, this, &CWindowTitle::OnLockUser);
    // Every bar's lock reaches the client's lock state.
    connect(this, &CWindowTitle::SetIsLock, this, [](bool locked) {
        if (g_host)
            g_host->SetClientLocked(locked);
    });

    SetLockLook(false);
    if (m_pWindow) {
        // The style sheet draws the size button by this name; it never changes.
        m_pSizeBtn->setObjectName(QStringLiteral("m_pFullSizeBtn"));
        m_pSizeBtn->style()->unpolish(m_pSizeBtn);
        m_pSizeBtn->style()->polish(m_pSizeBtn);
    }
}

CWindowTitle::~CWindowTitle() = default;

void CWindowTitle::SetHost(CWindowTitleHost* host)
{
    g_host = host;
}

CWindowTitleHost* CWindowTitle::Host()
{
    return g_host;
}

void CWindowTitle::BuildMenu()
{
    m_pMenuBar = new QMenuBar(this);
    m_pMenuBar->setNativeMenuBar(false);
    m_pMenuBar->setSizePolicy(QSizePolicy::Minimum, m_pMenuBar->sizePolicy().verticalPolicy());
    connect(m_pMenuBar, &QMenuBar::triggered, this, &CWindowTitle::SelectMenu);
    QMenu* menus[std::size(kMenus)];
    for (size_t i = 0; i < std::size(kMenus); ++i)
        menus[i] = m_pMenuBar->addMenu(tr(kMenus[i]));
    menus[2]->addActions({m_pSize1024, m_pSize1280, m_pSizeFull});
    for (const MenuEntry& entry : kEntries) {
        QMenu* menu = menus[entry.menu];
        if (!entry.text) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(tr(entry.text));
        action->setData(entry.command);
        if (entry.command == UserManual)
            action->setShortcut(QKeySequence(Qt::Key_F1));
    }
    // The entries' pictures are read when their menu first opens: a start
    // shows none of them.
    for (QMenu* menu : menus)
        connect(menu, &QMenu::aboutToShow, menu, [menu] { SetEntryIcons(menu); }, Qt::SingleShotConnection);
    // Shortcuts of the menu work anywhere in the window.
    if (m_pWindow) {
        for (QMenu* menu : menus)
            m_pWindow->addActions(menu->actions());
    }
}

void CWindowTitle::SetEntryIcons(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->icon().isNull())
            continue;
        for (const MenuEntry& entry : kEntries) {
            if (entry.text && entry.command == action->data().toInt()) {
                action->setIcon(qZelvio::CreateIconSet(QLatin1String(entry.icon)));
                break;
            }
        }
    }
}

QAction* CWindowTitle::CommandAction(int command) const
{
    if (!m_pMenuBar)
        return nullptr;
    for (QAction* menuAction : m_pMenuBar->actions()) {
        if (QMenu* menu = menuAction->menu()) {
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator() && action->data().toInt() == command)
                    return action;
            }
        }
    }
    return nullptr;
}

QAction* CWindowTitle::SizeAction(int command) const
{
    switch (command) {
    case Size1024: return m_pSize1024;
    case Size1280: return m_pSize1280;
    case SizeMaximum: return m_pSizeFull;
    default: return nullptr;
    }
}

void CWindowTitle::SetLockLook(bool locked)
{
    m_bLockLook = locked;
    m_pLockBtn->setStyleSheet(LockLook(locked));
}

void CWindowTitle::SelectMenu(QAction* action)
{
    if (action)
        RunCommand(action->data().toInt());
}

void CWindowTitle::RunCommand(int command)
{
    switch (command) {
    case OpenSnapshotFile: OnOpenSnapshotFile(); return;
    case OpenVideoFile: OnOpenVideoFile(); return;
    case OpenLogFile: OnOpenLogFile(); return;
    case Exit:
        if (m_pWindow)
            m_pWindow->close();
        return;
    case Lock: OnLockUser(); return;
    case SwitchUser: OnSwitchUser(); return;
    case SystemOption: OnOpenSystemOption(0); return;
    case ImportConfig: OnImportConfigFile(); return;
    case ExportConfig: OnExportConfigFile(); return;
    case Size1024: ChangSizeTo1024(); return;
    case Size1280: ChangSizeTo1280(); return;
    case SizeMaximum: ChangSizeToFull(); return;
    case Broadcast: OnBroadCast(); return;
    case DeviceSetalarm: OnMenuDeviceSetalarm(); return;
    case OpenGuide: OnOpenGuide(); return;
    case UserManual: OnOpenUserManual(); return;
    case About: OnAbout(); return;
    default: break;
    }
    const int page = PageOfCommand(command);
    if (page > 0)
        emit ShowPage(page);
}

bool CWindowTitle::ScreenAllowsMaximum() const
{
    if (!m_pWindow)
        return false;
    QScreen* screen = m_pWindow->screen();
    if (!screen)
        return false;
    const QRect geometry = screen->geometry();
    return geometry.width() >= 1024 && geometry.height() >= 768;
}

void CWindowTitle::ChangeToFixedSize(int mode)
{
    if (!m_pWindow)
        return;
    ShowNormal(m_pWindow);
    if (mode == Size1280)
        m_pWindow->resize(1280, 1024);
    else
        m_pWindow->resize(1024, 768);
    SizeAction(mode)->setChecked(true);
    m_iSizeMode = mode;
}

void CWindowTitle::ChangSizeTo1024()
{
    ChangeToFixedSize(Size1024);
}

void CWindowTitle::ChangSizeTo1280()
{
    ChangeToFixedSize(Size1280);
}

void CWindowTitle::ChangSizeToFull()
{
    if (!ScreenAllowsMaximum())
        return;
    m_pSizeFull->setChecked(true);
    ShowMaximized(m_pWindow);
}

void CWindowTitle::ChaneMaxSizeOrRestore()
{
    if (!ScreenAllowsMaximum())
        return;
    if (!IsMaximized(m_pWindow))
        ChangSizeToFull();
    else
        ChangeToFixedSize(m_iSizeMode);
}

void CWindowTitle::OnShowSize(int width, int height)
{
    if (width == 1024 && height == 768) {
        ChangSizeTo1024();
    } else if (width == 1280 && height == 1024) {
        ChangSizeTo1280();
    } else if (width == -1 && height == -1) {
        ChangSizeToFull();
    } else if (m_pWindow) {
        m_pWindow->resize(width, height);
        m_pSizeFull->setChecked(true);
    }
}

void CWindowTitle::showSmall()
{
    if (!m_pWindow)
        return;
    qZelvio::CCustomEvent event(qZelvio::EventHideAlarmStrip);
    QCoreApplication::sendEvent(m_pWindow, &event);
    m_pWindow->showMinimized();
}

void CWindowTitle::OnCloseWindow()
{
    if (m_pWindow)
        m_pWindow->close();
}

void CWindowTitle::mousePressEvent(QMouseEvent* event)
{
    if (m_pWindow && m_pWindow->isFullScreen())
        return;
    m_bDragging = true;
    m_lastGlobal = event->globalPosition().toPoint();
    m_pressOffset = parentWidget() ? mapTo(parentWidget(), event->position().toPoint()) : event->position().toPoint();
}

void CWindowTitle::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDragging || !m_pWindow)
        return;
    m_lastGlobal = event->globalPosition().toPoint();
    m_pWindow->move(qZelvio::GetAvailablePoint(m_lastGlobal) - m_pressOffset);
}

void CWindowTitle::mouseReleaseEvent(QMouseEvent*)
{
    m_bDragging = false;
}

void CWindowTitle::mouseDoubleClickEvent(QMouseEvent*)
{
    showSmall();
}

void CWindowTitle::OnLockUser()
{
    SetLockLook(true);
    if (!g_host)
        return;
    emit SetIsLock(false);
    const bool unlocked =
        g_host->RunLoginDialog(CWindowTitleHost::Unlock, this, [this](bool locked) { emit SetIsLock(locked); });
    if (unlocked)
        SetLockLook(false);
}

void CWindowTitle::OnSwitchUser()
{
    if (!g_host)
        return;
    if (g_host->IsVoiceRunning()) {
        Toast(tr("Some device is proceeding voice talk broadcast or voice talk, please stop first."), this);
        return;
    }
    if (!g_host->RunLoginDialog(CWindowTitleHost::SwitchUser, this, {}))
        return;
    for (QWidget* viewer : {g_logViewer.data(), g_videoPlayer.data(), g_snapshotViewer.data()}) {
        if (viewer)
            viewer->close();
    }
}

void CWindowTitle::OnOpenSnapshotFile()
{
    if (!g_host)
        return;
    if (!g_snapshotViewer)
        g_snapshotViewer = g_host->CreateViewer(CWindowTitleHost::SnapshotViewer, this);
    if (!g_snapshotViewer)
        return;
    QString folder;
    if (Zelvio::CSystemCfg* config = Zelvio::CSystemCfgMgr::Instance()->GetSystemCfg())
        folder = qZelvio::ConvertToUnicode(config->GetSystemParamData().CaptureFile);
    g_host->SetSnapFile(g_snapshotViewer, folder);
    g_snapshotViewer->show();
}

void CWindowTitle::OnOpenVideoFile()
{
    // Made once and kept; made again only when the bar it belonged to went.
    if (!g_videoPlayer && g_host)
        g_videoPlayer = g_host->CreateViewer(CWindowTitleHost::VideoPlayer, this);
    if (g_videoPlayer)
        g_videoPlayer->show();
}

void CWindowTitle::OnOpenLogFile()
{
    if (!g_logViewer && g_host)
        g_logViewer = g_host->CreateViewer(CWindowTitleHost::LogViewer, this);
    if (g_logViewer)
        g_logViewer->show();
}

void CWindowTitle::OnOpenSystemOption(int iIndex)
{
    if (g_host)
        g_host->RunSystemOption(iIndex, this);
}

void CWindowTitle::OnMenuDeviceSetalarm()
{
    if (g_host)
        g_host->RunDeviceSetalarm(this);
}

void CWindowTitle::OnBroadCast()
{
    if (g_host)
        g_host->ShowBroadcast(this);
}

void CWindowTitle::OnOpenGuide()
{
    if (g_host)
        g_host->RunGuide(this);
    Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowViewsAfterGuide();
}

QString CWindowTitle::ExportFileName(const QString& chosen)
{
    if (chosen.endsWith(QLatin1String(".zip"), Qt::CaseSensitive))
        return chosen;
    return chosen + QLatin1String(".zip");
}

QString CWindowTitle::LiveDatabaseFile(const QString& path)
{
    // Letter case is ignored: on a file system that ignores it too, another
    // spelling is the same file.
    const auto same = [](const QString& one, const QString& other) {
        return !one.isEmpty() && one.compare(other, Qt::CaseInsensitive) == 0;
    };
    const QFileInfo chosen(path);
    const QString chosenPath = chosen.absoluteFilePath();
    const QString chosenTarget = chosen.canonicalFilePath();
    for (const char* name : {"ZorIvo.db", "ResourceSys.db"}) {
        const QFileInfo live(qZelvio::GetTargetPath() + QLatin1String(name));
        if (same(chosenPath, live.absoluteFilePath()) || same(chosenTarget, live.canonicalFilePath()))
            return live.absoluteFilePath();
    }
    return QString();
}

void CWindowTitle::RunDatabaseThread(CBaseProcessThread* thread, const QString& text)
{
    ChaseDialog::RunBehind(*thread, QStringLiteral(":/images/Loading.gif"), text);
    // The dialog may close before run() returns; the results are final then,
    // but the thread is waited for before anyone else reads them.
    thread->wait();
}

void CWindowTitle::OnExportConfigFile()
{
    if (!g_VerifyPrivilege_NoInfo(Zelvio::tagPermissionData::ImportExportConfigurationFile)) {
        Toast(tr("No Export Configuration File privilege."), MainWindow());
        return;
    }
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Export Database File"), QStringLiteral("."),
                                                        tr("Config Files") + QLatin1String("(*.zip)"));
    if (chosen.isEmpty())
        return;
    CDBExportThread thread(ExportFileName(chosen));
    RunDatabaseThread(&thread, tr("Being Exported Database"));
    if (thread.GetResult())
        Toast(tr("Export databases successful."), this);
    else
        Toast(thread.GetMessage(), nullptr);
    qZelvio::AddOperationLog(
        qZelvio::MakeOperationLog(Zelvio::tagOperationLog::ExportClientConfigFile, tr("Export Client Config File")));
}

void CWindowTitle::OnImportConfigFile()
{
    if (!g_VerifyPrivilege_NoInfo(Zelvio::tagPermissionData::ImportExportConfigurationFile)) {
        Toast(tr("No import Configuration File privilege."), MainWindow());
        return;
    }
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Please Select A Database File"), QStringLiteral("."),
                                                        tr("Database Files") + QLatin1String("(*.zip *.db)"));
    if (chosen.isEmpty())
        return;
    std::unique_ptr<CDBImportThread> thread;
    QString text;
    if (chosen.endsWith(QLatin1String(".zip"), Qt::CaseSensitive)) {
        thread = std::make_unique<CDBImportThread>(chosen);
        text = tr("Being Imported Into The Database");
    } else {
        // Staging the database in use over itself would lose it at the next start.
        if (!LiveDatabaseFile(chosen).isEmpty()) {
            if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
                presenter->ShowInfoAtRightBottomANDAddEvent(
                    tr("Filed to Import the database, not allowed to import this file. ") + chosen, this, false);
            return;
        }
        thread = std::make_unique<CDBImportThread>(QVector<QString>{chosen});
        text = tr("Being imported into the database.");
    }
    RunDatabaseThread(thread.get(), text);
    if (thread->GetResult())
        Toast(tr("Import databases successful. Please restart the software."), this);
    else
        Toast(thread->GetMessage(), nullptr);
    qZelvio::AddOperationLog(
        qZelvio::MakeOperationLog(Zelvio::tagOperationLog::ImportClientConfigFile, tr("Import Client Config File")));
}

QString CWindowTitle::UserManualPath()
{
    return qZelvio::GetTargetPathFile(QStringLiteral("Zelvio User Manual.pdf"));
}

void CWindowTitle::OnOpenUserManual()
{
    const QString path = UserManualPath();
    if (!QFileInfo::exists(path) || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        Toast(tr("Cannot find the user manual."), this);
}

bool CWindowTitle::IsSdkLogOn()
{
    return g_sdkLogOn;
}

void CWindowTitle::OnAbout()
{
    CBaseDialog box(this, false);
    box.SetTitle(tr("About"));
    box.SetShowCloseBtn(true);
    auto* content = new QWidget;
    Ui_pAboutWnd form;
    form.setupUi(content);
    box.SetContentWnd(content);
    const bool plain = Zelvio::CSingleton<ClientConfigMgr>::Instance()->GetIntConfig(ClientConfigMgr::VersionType) == 1;
    form.m_pRightsLabel->setVisible(!plain);
    // The captions share one width, 200 at least, so no caption is cut.
    int caption = 200;
    for (QLabel* label : {form.label_5, form.label_7, form.label_9})
        caption = qMax(caption, label->sizeHint().width());
    for (QLabel* label : {form.label_5, form.label_7, form.label_9})
        label->setFixedWidth(caption);
    form.label_8->setText(form.label_8->text() + QLatin1String(" build20130826"));
    box.SetLeastSize(QSize(520, plain ? 180 : 200));
    connect(form.m_pOkBtn, &QPushButton::clicked, &box, &QDialog::accept);
    connect(form.label, &CLabel::SignalDoubleClicked, this, &CWindowTitle::OnDoubleClickedAboutLogo);
    box.exec();
}

void CWindowTitle::OnDoubleClickedAboutLogo()
{
    g_sdkLogOn = !g_sdkLogOn;
    const std::string folder = Zelvio::GetCurExeDir() + "log/corlink/";
    Zelvio::MakeFullPathDir(folder.c_str());
    CORLINK_SetLogToFile(g_sdkLogOn ? 3 : 0, folder.c_str(), 1);
}
