#pragma once

#include <QGraphicsScene>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QVariant>

class CArrowItem;
class CGraphicsItem;
class CTabItem;
class QMenu;

// The row of page tabs at the top of a page window. Tabs that do not fit go
// into the menu of the overflow arrow; fixed tabs stay in front; the others
// can be reordered by dragging them along the bar. The bar decides nothing
// about pages: it reports each user action by a signal and the owning
// window opens, closes and records the pages.
class CTabScene : public QGraphicsScene {
    Q_OBJECT
public:
    explicit CTabScene(QObject* parent = nullptr);
    CTabScene(double x, double y, double w, double h, QObject* parent = nullptr);
    ~CTabScene() override;

    // Returns the new tab's index; selection is left to the caller.
    int InsertTab(int index, const QIcon& icon, const QString& text, const QVariant& data);
    int InsertTab(int index, const QIcon& icon, const QString& text);
    int InsertTab(int index, const QString& text);
    int AddTab(const QString& text);
    int AddTab(const QIcon& icon, const QString& text);
    // The owner's answer to SignalTabAboutToClose.
    void RemoveTab(int index);
    void FixTab(int index, bool fixed);
    void SetCurrentIndex(int index);
    int CurrentIndex() const { return m_iCurIndex; }
    int Count() const { return m_listItems.size(); }
    int FixedCount() const { return m_iFixedCount; }

    QString TabText(int index) const;
    QIcon TabIcon(int index) const;
    QVariant TabData(int index) const;
    void SetTabData(int index, const QVariant& data);
    void SetTabText(int index, const QString& text);
    void SetTabIcon(int index, const QIcon& icon);
    void SetTabToolTip(int index, const QString& tip);
    QString TabToolTip(int index) const;
    // The tab item, for its geometry; null out of range.
    CTabItem* TabItem(int index) const;
    // The overflow arrow is shown while some tab does not fit.
    bool IsArrowShown() const;

    CTabItem* GetDragOutTab() const { return m_pDragOutItem; }
    QVariant GetDragOutTabData() const { return m_dragOutData; }

    // How many tabs, from the front, the last layout placed visibly; -1
    // before the first layout.
    int m_iShowCount = -1;
    // What the owner shows while a tab is dragged outside the bar.
    QPixmap m_pixDrag;

signals:
    void SignalCurrentChanged(int iIndex);
    void SignalTabAboutToClose(int iIndex);
    void SignalTabMoved(int iFrom, int iTo);
    void SignalTabDragAdded(int iIndex);
    void SignalBeginDrag(int iIndex);
    void SignalDragLeaveTabBar();
    void SignalDragOutTabBar();
    void SignalMenuHide();

public slots:
    void OnItemSelected();
    void OnTabItemClosed();
    void OnDragDropItem(int iDragItemIndex, bool bPutFront);
    void OnDragEnterHideItem();
    void OnDropAtHideItem(int iDragItemIndex);
    void OnArrowClicked();
    void OnMenuItemClicked();
    void OnSceneRectChanged(QRectF rectScene);

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    void InitScene();
    void LayoutItems();
    void BringForward(int index);
    void ClickItem(int index);
    void MoveCurItem(int dx);
    int GetNextMoveItemIndex(bool left) const;
    bool IsExistDragTab() const;
    void DragDropItem(int target);
    // Moves a tab in the list and reports it.
    void MoveTab(int from, int to);
    bool IsValid(int index) const { return index >= 0 && index < m_listItems.size(); }
    CTabItem* LastShownItem() const;

    QRectF m_rectScene;
    QList<CTabItem*> m_listItems;
    QList<int> m_listShowOrder;
    CTabItem* m_pDragOutItem = nullptr;
    int m_iCurIndex = -1;
    int m_iFixedCount = 0;
    bool m_bDragOutStarted = false;
    bool m_bPressed = false;
    bool m_bMoved = false;
    bool m_bDropped = false;
    CGraphicsItem* m_pHideItem = nullptr;
    CArrowItem* m_pArrowItem = nullptr;
    QMenu* m_pMenu = nullptr;
    QVariant m_dragOutData;
    // Removed tabs wait for the event loop: a tab may be closed from its
    // own press handler.
    QList<QPointer<CTabItem>> m_listRemoved;
};
