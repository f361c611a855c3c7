#pragma once

#include "TitleBtnInfo.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QSet>
#include <QString>

class CPageInfo;
class CPicLabel;
class CPicLabelList;
class CTitleBar;

// One piece of the layout: a group's part on one page.
struct tagGroupPicInfo {
    bool bFirst = false;  // begins the group and carries its title bar
    uint uGroupLsh = 0;
    uint uPage = 0;  // 0: hidden, another group is the only one shown
    int x = 0;
    int y = 0;
    int nHeight = 0;
    QList<uint> keys;  // given by the piece's grid when shown
    QList<QString> paths;
    QList<QString> names;  // the pictures' captions, parallel to paths
};

// Named groups of pictures one below the other, each under a title bar,
// paged by group: a group that does not fit continues on the next page
// without its title. Groups fold to their title bar, and the view can show
// one group alone. Group ids count on from the last one (the first is 1).
// GUI thread.
class CPictureGroup : public QFrame {
    Q_OBJECT
public:
    explicit CPictureGroup(QWidget* parent = nullptr);
    ~CPictureGroup() override;

    void Init(uint titleHeight, uint thumbnailWidth, uint thumbnailHeight, uint margin);
    // 0 when a group of that name exists. The captions, parallel to the
    // paths, are the names the thumbnails show; none shows no names.
    uint AddPicGroup(const QString& name, const QList<QString>& paths, const QList<QString>& captions = {});
    bool ModifyPicGroup(uint id, const QString& name, const QList<QString>& paths,
                        const QList<QString>& captions = {});
    bool DelPicGroup(uint id);
    void AddPicList(uint id, const QList<QString>& paths);
    void AddButtoninTitle(QList<tagTitleBtnInfo>* buttons);
    // id 0: every group; shown from the next page shown.
    void UpdateTitleBtn(int role, bool enabled, uint id);
    bool ShowCurGroup(uint id);
    void FoldAllPicList();
    void ExpandAllPicList();

    bool PagingByGroup();
    // Groups added between the two are paged once, at the end: paging walks
    // every group, so a thousand added one by one walked half a million.
    void BeginAdding();
    void EndAdding();
    bool ShowGroupPage(uint page);
    void UpdateCurrentPage();
    uint GetPageNO() const { return m_uCurPage; }
    uint GetPageCount() const { return m_uPageCount; }
    int GetPageCtrlHeiht() const;

    bool GetPicListbyLsh(uint id, CPicLabelList** grid) const;
    bool GetSelectedPics(QList<CPicLabel*>* labels) const;
    // Per group on the page, the 1-based positions of its selected pictures
    // in the group's list.
    bool GetSelectedPics(QMap<uint, QList<uint>>* selected) const;
    void ClearAll();
    // Pictures of the group placed on pages before the one on screen: the
    // first thumbnail of its grid shows the picture after them.
    int PicturesBefore(uint id) const;

    const QList<tagGroupPicInfo>& Pieces() const { return m_pieces; }
    QList<uint> GroupIds() const { return m_groupIds; }
    QList<CTitleBar*> TitleBars() const { return m_titleBars; }
    // The title bar of the group on the page on screen, or null.
    CTitleBar* TitleBarOf(uint id) const;
    QFrame* GroupBox() const { return m_pGroupBox; }
    CPageInfo* Pager() const { return m_pPageInfo; }

signals:
    void SignalPicClicked();
    void SignalPicDbClicked(uint uPicLsh);
    void SignalTitleBtnClicked(int iRole, uint uLsh);
    void SignalEnterTitleBar();
    void SignalLeaveTitleBar();
    void SignalShowTitleExInfo(uint uLsh, QPoint ptTitlePos, bool bShow);
    void SignalUpdateExinfoBtnTips(uint uLsh, QString strTips);
    void SignalTitleBarDbClicked(uint uGroupLsh);

public slots:
    void OnShowPage(uint uiPageNO);
    void OnMoveToNext();

private slots:
    void OnLabelClicked();
    void OnTitleBarDbClicked(uint uGroupLsh);
    void OnExpandBtnClicked();
    void OnShowTitleExInfo();
    void OnHideTitleExInfo();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ConnectTitle(CTitleBar* bar);
    void DressTitle(CTitleBar* bar, uint id, const QString& name);
    CTitleBar* SetTitle(uint id, const QString& name);
    QString NameOf(uint id) const;
    // The group's place in m_groupIds, or -1.
    int IndexOfGroup(uint id) const;
    void ForgetName(const QString& name);

    QMap<uint, CPicLabelList*> m_grids;
    QMap<unsigned int, QList<QString>> m_pictures;
    QMap<unsigned int, QList<QString>> m_captions;
    QMap<unsigned int, QList<int>> m_disabledButtons;
    QList<CTitleBar*> m_titleBars;
    QList<tagTitleBtnInfo> m_buttons;
    QList<tagGroupPicInfo> m_pieces;
    QList<uint> m_groupIds;
    QList<QString> m_groupNames;
    // The groups of each name: a start adds a group for every device, and a
    // look through the list for each was quadratic in the devices.
    QHash<QString, int> m_nameUses;
    // Looked up for every group at each paging.
    QSet<uint> m_folded;
    QFrame* m_pGroupBox;
    CPageInfo* m_pPageInfo;
    uint m_uPageCount = 0;
    int m_nUsableWidth = 0;
    int m_nUsableHeight = 0;
    uint m_uCellWidth = 0;
    uint m_uCellHeight = 0;
    uint m_uTitleHeight = 0;
    uint m_uMargin = 8;
    uint m_uCurPage = 1;
    uint m_uOnlyGroup = 0;
    bool m_bAdding = false;
};
