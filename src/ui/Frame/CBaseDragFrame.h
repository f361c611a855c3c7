#pragma once

#include <QDate>
#include <QFrame>

class CBaseFrame;
class CTabScene;
class CTabView;
class CWindowTitle;
class QStackedWidget;
class StatusWidget;

// A frame of pages: the title bar, the row with the page tab bar (and, in the
// main window, the status bar) and the page area showing the page of the
// current tab. Window number 0 is the frame inside the main window; others
// are frameless top-level windows that delete themselves on close. Which
// pages each window holds, in which order and which is current, is kept in
// the window layout records on every change. GUI thread only.
class CBaseDragFrame : public QFrame {
    Q_OBJECT
public:
    explicit CBaseDragFrame(QWidget* parent = nullptr) : CBaseDragFrame(parent, parent) {}
    // Window 0 sits in a container of the main window (window), its parent
    // from the start.
    CBaseDragFrame(QWidget* window, QWidget* container);
    ~CBaseDragFrame() override;

    virtual int GetWndId() const { return m_nWndId; }

    CWindowTitle* GetTitle() const { return m_pTitle; }
    CTabScene* GetTabScene() const { return m_pTabScene; }
    QStackedWidget* GetPageArea() const { return m_pPageArea; }
    // Only in window 0.
    StatusWidget* GetStatus() const { return m_pStatus; }

    void InsertTab(int index, int type);
    // -1, -1 is the full size.
    void ShowSize(int w, int h);
    void CloseDragFrame();
    void CloseManiView(int type);

    static bool IsMainViewType(int type);

signals:
    void SignalShowMaxAlarm();
    void SignalOpenSystem(int iIndex);
    void SignalCloseWindow();
    void SignalCloseAlarmFromTab();
    void SignalShowSize(int, int);

public slots:
    // The page registry shows pages through this.
    void ShowPageByType(int type);
    void OnTabClosed(int iType);
    void OnTabChanged(int iIndex);
    void OnTabMoved(int from, int to);
    void OnDragEnterTabBar(int index);
    void OnDragLeaveTabBar();
    void OnDragOutTabBar();
    void OnShowPage(int iPageID);
    void OnOpenSystem(int index);
    void OnCurrentDateChange(QDate dateCurrent);
    void OnMemNotEnough();

protected:
    bool event(QEvent* event) override;
    void customEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int TabCount() const;
    int ShowCount() const;
    int TabType(int index) const;
    // Takes a page out of the page area; the page registry keeps it.
    void DetachPage(CBaseFrame* page);
    // Lets tab 0 move, unless it is the control panel, which stays in front.
    void UnfixFirstTab();
    // After a page of the type left: drops it from the layout record and
    // removes its tab (tabIndex -1: no tab left to remove), keeps the main
    // window's only tab fixed and closes a window that shows no tab.
    void ForgetPage(int type, int tabIndex);

    CWindowTitle* m_pTitle = nullptr;
    int m_nWndId;
    CTabScene* m_pTabScene = nullptr;
    CTabView* m_pTabView = nullptr;
    QStackedWidget* m_pPageArea = nullptr;
    StatusWidget* m_pStatus = nullptr;
};
