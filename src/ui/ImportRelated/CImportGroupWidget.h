/*
 * Declares the tree widget that edits groups and cameras, and the state its handlers share. The
 * public calls and slots start from an index or from the selection, and the private helpers carry
 * out deletes and moves on rows already sorted. m_pModel turns indexes into handles, and
 * Reporter() picks who shows the texts. As a CImportGroupView the widget can also be told from
 * outside to show a group.
 */
#pragma once

#include "CImportRule.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

#include <QItemSelection>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QWidget>

#include <memory>

class CGroupModel;
class CGroupTreeView;
class CImportReporter;
class QAction;
class QMenu;
namespace Ui {
class CImportGroupWidgetClass;
}

// The camera groups of the import page: add, rename, delete, reorder and
// regroup them, refresh camera names from the devices, open or close all.
// Every change needs the group management right. GUI thread only.
class CImportGroupWidget : public QWidget, public CImportGroupView {
    Q_OBJECT
public:
    using HGroup = Zelvio::CHandle<Zelvio::CGroup>;
    using HStream = Zelvio::CHandle<Zelvio::CStream>;

    explicit CImportGroupWidget(QWidget* parent = nullptr);
    ~CImportGroupWidget() override;

    QModelIndex CurrentGroupViewIndex() const;
    void SetCurrentGroupViewIndex(const QModelIndex& index);
    QModelIndexList SelectedIndexes() const;
    void SetExpanded(const QModelIndex& index, bool expanded);
    void SetAllExpand(bool expanded);
    void GetGroupExpandState(bool& allExpanded, bool& allCollapsed) const;
    void SetViewDragEnable(bool enable);
    void OnUpdate(bool enabled);
    HGroup CreatDeviceGroup(QString name);
    void ModifyGroup(QModelIndex& index);
    void ModifyStream(QModelIndex& index);
    void CreateMenu();
    // Call it before the rows are deleted; they must be in row order and still valid.
    void SetCurrentSelItem(const QList<QModelIndex>& sorted);

    CGroupTreeView* GroupView() const;
    CGroupModel* Model() const { return m_pModel; }
    // Where texts and questions go; null gives the screen's notices back.
    void SetReporter(CImportReporter* reporter);

    void ShowNewGroup(const HGroup& group) override;
    void ShowCurrentGroup(const HGroup& group) override;

public slots:
    void OnAddGroupBtnClicked();
    void OnDelSelectedRows();
    void OnSlotModifyGroup();
    void GroupDoubleClicked(QModelIndex& miIndex);
    // groupRow is -1 for a drop between groups; row is then a group position, otherwise a camera
    // position inside that group.
    void OnDrop(int row, int groupRow);
    void OnSlotSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void ItemRightClicked(QModelIndex& miItem);
    void OnMenuTriggered();

private:
    bool MayChange() const;
    CImportReporter& Reporter() const;
    QList<QModelIndex> SortedSelection() const;
    void DeleteStreams(const QList<QModelIndex>& sorted);
    void DeleteGroups(const QList<QModelIndex>& sorted);
    void MoveGroups(const QList<QModelIndex>& sorted, int row);
    // sorted must not be empty, because its first row names the source group.
    void MoveStreams(const QList<QModelIndex>& sorted, const HGroup& target, int groupRow, int row);
    void UpdateStreamNames(const QList<HStream>& streams, const HGroup& logGroup);
    void ShowMenuStates(bool groupMenu);

    std::unique_ptr<Ui::CImportGroupWidgetClass> m_pUi;
    std::unique_ptr<CImportReporter> m_pToasts;
    // Not owned; while it is null, m_pToasts is used.
    CImportReporter* m_pReporter = nullptr;
    // Obtained from CModelManager in the constructor and not deleted here.
    CGroupModel* m_pModel = nullptr;
    // Both menus are created in CreateMenu as children of this widget, and the actions below
    // belong to them, so none needs a delete.
    QMenu* m_pStreamMenu = nullptr;
    QMenu* m_pGroupMenu = nullptr;
    QAction* m_pStreamModifyAction = nullptr;
    QAction* m_pStreamDeleteAction = nullptr;
    QAction* m_pStreamUpdateNameAction = nullptr;
    QAction* m_pAllExpandAction = nullptr;
    QAction* m_pAllShrinkAction = nullptr;
    QAction* m_pGroupModifyAction = nullptr;
    QAction* m_pGroupDeleteAction = nullptr;
    QAction* m_pGroupUpdateNameAction = nullptr;
};
