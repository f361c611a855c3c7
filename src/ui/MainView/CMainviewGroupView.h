#pragma once

#include "Public/Table/CMainTreeView.h"

#include <QPoint>

#include <cstdint>

class CMainviewGroupModel;
class QAction;
class QMenu;
class QMimeData;

// The camera tree of a main-view page over the live view's group model: a
// menu for cameras and groups, drags of a camera or a group towards the play
// windows, drops from play windows and other main-view trees.
class CMainviewGroupView : public CMainTreeView {
    Q_OBJECT
public:
    explicit CMainviewGroupView(QWidget* parent = nullptr);

    void SetParentView(QWidget* view) { m_pParentView = view; }
    QWidget* ParentView() const { return m_pParentView; }
    // The camera whose device talks, -1 when none does; the menu has no talk
    // entry of its own, so nothing changes on screen.
    void SetTalkState(bool talking, unsigned int streamLsh);
    unsigned int TalkingStream() const { return m_uTalkStreamLsh; }
    static bool IsAcceptableDragInfo(QWidget* source);

    // The menu that a request opens now, null when none does; its entries
    // are set for the selected row.
    QMenu* PrepareMenu();
    // Both menus are built on first need, together.
    QMenu* CameraMenu();
    QMenu* GroupMenu();
    // The drag payload for a row, null for the clips and snapshot rows.
    QMimeData* CreateDragData(const QModelIndex& index, QPixmap* pixmap = nullptr) const;
    // A drop from source at the position; false when it is refused.
    bool Drop(QWidget* source, const QMimeData* data, const QPoint& position);

signals:
    void PressedSig(const QModelIndex& miIndex);
    void DropSig(int iGroup, int iStream, void* pPlayWnd);
    void SignalMenuVoiceTalk(uint uStreamLsh);
    void SignalMenuShowState(uint uStreamLsh);
    void SignalMenuShowConfig(uint uStreamLsh);
    void SignalMenuCheckTime(uint uStreamLsh);

public slots:
    void OnShowMenu(const QPoint& ptMenu);
    void OnMenuTriggered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    CMainviewGroupModel* GroupModel() const;
    void BuildMenus();
    QAction* AddAction(QMenu* menu, const char* text, const char* icon);
    void GetGroupStreamType(const QModelIndex& group, bool& allMain, bool& allSub) const;
    bool SetStreamType(const QModelIndex& camera, bool main);
    bool SetAllStreamType(const QModelIndex& group, bool main);
    void SetChecked(QAction* action, bool on);

    QWidget* m_pParentView = nullptr;
    QMenu* m_pStreamMenu = nullptr;
    QAction* m_pVoiceTalkAction = nullptr;
    QAction* m_pStateAction = nullptr;
    QAction* m_pConfigAction = nullptr;
    QAction* m_pCheckTimeAction = nullptr;
    QAction* m_pMainStreamAction = nullptr;
    QAction* m_pSubStreamAction = nullptr;
    QMenu* m_pGroupMenu = nullptr;
    QAction* m_pExpandAction = nullptr;
    QAction* m_pShrinkAction = nullptr;
    QAction* m_pAllMainAction = nullptr;
    QAction* m_pAllSubAction = nullptr;
    QPoint m_pressPos;
    uint32_t m_uMenuStreamLsh = static_cast<uint32_t>(-1);
    uint32_t m_uTalkStreamLsh = static_cast<uint32_t>(-1);
};
