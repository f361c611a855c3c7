#pragma once

#include "CPicDataModel.h"

#include <QFrame>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <map>
#include <memory>

class CPicLabel;
class QGridLayout;

// One page of a picture grid.
struct tagPicGroupInfo {
    int nPageNo = 0;  // from 1
    int nSpacingH = 5;
    int nSpacingV = 5;
    int nPicNum = 0;
    int nColumns = 0;
    int nRows = 0;
    QList<uint> keys;
};

// A paged grid of fixed-size thumbnails: only the page on screen has
// thumbnail widgets. Pictures get keys counting on from the last one (the
// first of an empty grid is 1). A click selects, a drag selects what its
// band touches, and with Command (Qt's control key) both add to the
// selection. Paging only announces the pages (SignalSetPageInfo); the owner's
// pager shows one through OnShowPage. GUI thread.
class CPicLabelList : public QFrame {
    Q_OBJECT
public:
    CPicLabelList(uint thumbnailWidth, uint thumbnailHeight, QWidget* parent = nullptr);
    ~CPicLabelList() override;

    void SetModel(CPicDataModel* model) { m_pModel = model; }
    void SetShowStyle(const QString& style) { setStyleSheet(style); }
    bool GetPicLabels(QList<CPicLabel*>* labels) const;

    // For an empty grid: the pictures' keys (all keys of the grid).
    QList<uint> AddPics(const QList<QString>& paths);
    // The key of the path, added when the grid lacks it.
    uint AddPic(const QString& path);
    bool UpdatePic(uint key, const QString& path);
    bool DelPics(const QList<uint>& keys);
    void SetLabelTips(const QList<QString>& tips);
    // The camera names the thumbnails show, parallel to the keys.
    void SetLabelNames(const QList<QString>& names);

    void ShowPage(uint page);
    void RefreshCurrentPage();
    void DoPaging();

    void SelectAllPics();
    void SetNoSelectedPic();
    void SetPicSelected(uint key);
    // Fills selection with the selected thumbnails' keys and items, in grid order.
    QList<uint> GetSelectedPics(CPicDataModel* selection) const;
    // -1 as unsigned when there is none.
    uint GetFirstPicLsh() const;
    uint GetNextPicLsh(uint key) const;
    void ClearAllPics();

    uint TotalPages() const { return m_uTotalPage; }
    uint CurrentPage() const { return m_uCurPage; }
    const QList<tagPicGroupInfo>& Pages() const { return m_pages; }
    QRect Band() const { return m_band; }

signals:
    void SignalLabelClicked();
    void SignalLabelDbClicked(uint uLsh);
    void SignalSetPageInfo(uint uiTotalPageNum, uint uiCurPage);

public slots:
    void OnShowPage(uint uiPageNO);

private slots:
    void OnPicLabelClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AppendKey(const QString& path);
    void AppendKeyFrom(uint key, const QString& path);
    void ForgetItem(uint key);

    QList<CPicLabel*> m_labels;
    QList<uint> m_keys;
    QList<QString> m_paths;
    QList<QString> m_tips;
    QList<QString> m_names;
    QList<tagPicGroupInfo> m_pages;
    QList<QPointer<CPicLabel>> m_pressSelection;
    uint m_uTotalPage = 0;
    uint m_uCurPage = 1;
    int m_nWidth = 0;
    int m_nHeight = 0;
    uint m_uPicWidth;
    uint m_uPicHeight;
    int m_nCount = 0;
    bool m_bDragging = false;
    QPoint m_pressPoint;
    QRect m_band;
    QGridLayout* m_pLayout = nullptr;
    CPicDataModel* m_pModel = nullptr;
    QPointer<CPicLabel> m_pLastClicked;
    // The items this grid made for its model; freed with their keys.
    std::map<uint, std::unique_ptr<CDataItem>> m_items;
};
