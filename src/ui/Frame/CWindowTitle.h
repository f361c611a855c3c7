#pragma once

#include "CWindowTitleHost.h"

#include "Widget/CTitleWidget.h"
#include "Widget/CWidgetSizeFactory.h"

#include <QPoint>
#include <QString>

class CPushButton;
class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

// The 30-pixel title bar of a top-level page window: title and picture, the
// lock, minimise, size and close buttons, dragging the window and switching
// it between 1024 x 768, 1280 x 1024 and the maximised state. It also holds
// the application's menu and carries out its commands: there is no
// screen-wide menu bar on this platform, so every top-level window shows the
// menu in its own bar. GUI thread only.
class CWindowTitle : public CTitleWidget, public CWidgetSizeFactory {
    Q_OBJECT
public:
    // Menu command numbers: menu number * 256 + entry number.
    enum Command {
        OpenSnapshotFile = 1,
        OpenVideoFile = 2,
        OpenLogFile = 3,
        Exit = 4,
        Lock = 257,
        SwitchUser = 259,
        SystemOption = 261,
        ImportConfig = 262,
        ExportConfig = 263,
        Size1024 = 513,
        Size1280 = 514,
        SizeMaximum = 515,
        ControlPanel = 516,
        MainView = 517,
        EventSearch = 518,
        Playback = 519,
        EmapView = 520,
        UserManagement = 769,
        DVRManagement = 770,
        SMSManagement = 771,
        NVRManagement = 772,
        CameraConfig = 774,
        Broadcast = 777,
        CameraImport = 778,
        DeviceSetalarm = 779,
        OpenGuide = 1025,
        About = 1027,
        UserManual = 1028,
    };

    // parent: where the title sits, given at once so that it is styled
    // there once instead of again when it is moved in.
    CWindowTitle(QWidget* window, bool isMain, QWidget* parent = nullptr);
    ~CWindowTitle() override;

    static void SetHost(CWindowTitleHost* host);
    static CWindowTitleHost* Host();

    QWidget* Window() const { return m_pWindow; }
    bool IsMain() const { return m_bMain; }
    QMenuBar* MenuBar() const { return m_pMenuBar; }
    // The action of a menu command, or null.
    QAction* CommandAction(int command) const;
    QAction* SizeAction(int command) const;
    CPushButton* LockButton() const { return m_pLockBtn; }
    CPushButton* SizeButton() const { return m_pSizeBtn; }
    int SizeMode() const { return m_iSizeMode; }
    bool IsLockLook() const { return m_bLockLook; }

    // ".zip" appended unless the name already ends with it (letter case counts).
    static QString ExportFileName(const QString& chosen);
    // The database file in use that the path names, whatever way it is
    // written (links, "..", relative, another letter case), or an empty text.
    static QString LiveDatabaseFile(const QString& path);
    static QString UserManualPath();
    static bool IsSdkLogOn();

    // Carries out a menu command by its number.
    void RunCommand(int command);

signals:
    void ShowPage(int iPageID);
    void SetIsLock(bool locked);

public slots:
    void showSmall();
    void OnShowSize(int width, int height);
    void OnCloseWindow();
    void OnOpenSystemOption(int iIndex);

private slots:
    void ChangSizeTo1024();
    void ChangSizeTo1280();
    void ChangSizeToFull();
    void SelectMenu(QAction* action);
    void ChaneMaxSizeOrRestore();
    void OnOpenSnapshotFile();
    void OnOpenVideoFile();
    void OnOpenLogFile();
    void OnLockUser();
    void OnSwitchUser();
    void OnImportConfigFile();
    void OnExportConfigFile();
    void OnBroadCast();
    void OnMenuDeviceSetalarm();
    void OnAbout();
    void OnOpenGuide();
    void OnOpenUserManual();
    void OnDoubleClickedAboutLogo();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void BuildMenu();
    // The pictures of a menu's entries, set once before it first shows.
    static void SetEntryIcons(QMenu* menu);
    void SetLockLook(bool locked);
    void ChangeToFixedSize(int mode);
    // The screen is large enough to maximise on.
    bool ScreenAllowsMaximum() const;
    // Runs a database worker behind the wait dialog until it ends.
    void RunDatabaseThread(class CBaseProcessThread* thread, const QString& text);

    QWidget* m_pWindow;
    bool m_bMain;
    CPushButton* m_pLockBtn = nullptr;
    CPushButton* m_pMinimizeBtn = nullptr;
    CPushButton* m_pSizeBtn = nullptr;
    CPushButton* m_pCloseBtn = nullptr;
    QMenuBar* m_pMenuBar = nullptr;
    QActionGroup* m_pSizeGroup = nullptr;
    QAction* m_pSize1024 = nullptr;
    QAction* m_pSize1280 = nullptr;
    QAction* m_pSizeFull = nullptr;
    QMenu* m_pSizeMenu = nullptr;
    int m_iSizeMode = Size1024;
    bool m_bLockLook = false;
    bool m_bDragging = false;
    QPoint m_lastGlobal;
    QPoint m_pressOffset;
};
