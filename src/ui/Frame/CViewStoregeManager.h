#pragma once

#include "FrameType.h"

#include <QPointer>
#include <QString>

#include <vector>

class CBaseFrame;
class QWidget;

// One row of the page table: the control panel's label and icons, the tab
// name (the source text for translation) and tab icon of a page type.
struct FieldInfo {
    QString qstrLabel;
    QString qstrIcon;
    QString qstrHoverIcon;
    QString qstrTabName;
    QString qstrTabIcon;
    int iType;
};

// The one place that knows every page: the page table, the registry of the
// pages that exist (each page registers itself) and the factory that makes a
// page the first time its type is asked for. GUI thread only. The one
// instance is Zelvio::CSingleton<CViewStoregeManager>::Instance().
class CViewStoregeManager {
public:
    using FrameType = qZelvio::struFrameTypeData::FrameType;

    CViewStoregeManager() = default;
    ~CViewStoregeManager();
    CViewStoregeManager(const CViewStoregeManager&) = delete;
    CViewStoregeManager& operator=(const CViewStoregeManager&) = delete;

    // The table (15 rows and an end row of type -1) for 0, else null.
    static const FieldInfo* GetFieldInfos(int which);
    static int GetInitViewNum() { return 15; }

    // Creates the page of a table row (row 13, the options dialog, makes
    // none; nor do the rows of the live view's pages 2 to 4, made by the
    // container when first opened).
    void InitAView(int row);
    void InitViews();
    // The registered page of the type, else a new one; null for types
    // without a page.
    CBaseFrame* CreatViewByType(int type);
    CBaseFrame* GetViewByType(int type) const;
    void StoreView(CBaseFrame* view);
    void RemoveViewByType(CBaseFrame* view);
    // Deletes every registered page.
    void Clear();

    // Makes the page exist and shows it in the window that holds its type,
    // else in window 0.
    void ShowView(int type);
    // ShowView for a page the user picked: a picked main view is the one the
    // main window should show, and when opening it needs the cycle previews
    // stopped the user is asked first (parent holds the question; its texts
    // are translated in the caller's context).
    void ShowPickedView(int type, QWidget* parent, const char* context);
    // Brings the tab of a page that a window holds to the front, as a click
    // on it does; false when no window holds the page.
    bool SelectView(int type);
    // After the guide closes: the control panel, then the main view in
    // front. A main view that shows something keeps it, whatever the guide's
    // result: only its tab comes to the front.
    void ShowViewsAfterGuide();
    // The main view the main window should show (2, 16, 17 or 18).
    int GetRealMainViewType() const;

    static QString GetTabNameByType(int type);
    static QString GetTabIconByType(int type);
    static QString GetItemIconByType(int type);
    static QString GetItemHoverIconByType(int type);

    // Window numbers for page frames: never reused within a run.
    int GetWndCount() const { return m_nWndCount; }
    int NextWndId() { return m_nWndCount++; }
    // For a client started again in the same process, and for tests that
    // build a main window's frame more than once.
    void ResetWndCount() { m_nWndCount = 0; }

    void SetMainWindow(QWidget* window) { m_pMainWindow = window; }
    QWidget* GetMainWindow() const { return m_pMainWindow; }
    // Opens the system options dialog on a page through window 0's frame.
    void ShowSystemOptionWidget(int index);

    int RegisteredCount() const { return int(m_vecViews.size()); }
    // The registered pages in registration order.
    std::vector<CBaseFrame*> GetAllViews() const;

private:
    static const FieldInfo* FindField(int type);

    std::vector<QPointer<CBaseFrame>> m_vecViews;
    int m_nWndCount = 0;
    QWidget* m_pMainWindow = nullptr;
};
