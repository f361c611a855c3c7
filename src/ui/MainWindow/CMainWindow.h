#pragma once

#include <QMainWindow>
#include <QPointer>

class CAlarmEvent;
class CBaseDragFrame;
class CShellBusiness;
class QFrame;
class QVBoxLayout;

// The program's main window: the pages above the alarm panel's strip. Closing
// it asks for the close permission and for confirmation, saves the window
// layout, lets every page close and quits; the fatal-error path closes it
// without questions.
class CMainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kAlarmAreaHeight = 30;

    explicit CMainWindow(CShellBusiness& business, QWidget* parent = nullptr);
    ~CMainWindow() override;

    CBaseDragFrame* DragFrame() const { return m_pDragFrame; }
    CAlarmEvent* AlarmPanel() const { return m_pAlarmEvent; }
    QFrame* AlarmArea() const { return m_pAlarmArea; }
    // Whether the first-run guide is due: no group holds a camera.
    static bool IsGuideWanted();
    // The window has closed and asked the event loop to end.
    bool IsQuitRequested() const { return m_bQuitRequested; }

signals:
    void SignalIsLock(bool bLock);

public slots:
    void OnRaiseAlarm(bool raised);
    void OnHideAlarmErea();
    void OnCloseAlarmFromTab();
    void OnOpenGuide();
    void OnCloseWindow();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The strip keeps the room the panel stands in: with its list open the
    // panel is taller, and the pages above end where it begins.
    void FitAlarmArea();
    void SaveLayoutAndClosePages();
    // Each page lets go of what it made under this window (a picture's
    // native window among them); once.
    void ClosePages();
    void ShowFirstStart();
    void RestoreWindows();
    void QueueQuit();

    CShellBusiness& m_business;
    CBaseDragFrame* m_pDragFrame = nullptr;
    CAlarmEvent* m_pAlarmEvent = nullptr;
    QFrame* m_pAlarmArea = nullptr;
    QVBoxLayout* m_pLayout = nullptr;
    bool m_bQuitRequested = false;
    bool m_bPagesClosed = false;
};
