/*
 * Keeps the choice as two row numbers, group and camera, beside a box whose own single item shows
 * the camera's name. Presses in the popup tree and SetCurrentIndex write the numbers; the model's
 * row signals then shift them so that they still point at the same camera, or lead to a substitute
 * when it is removed. SignalCurrentIndexChanged goes out after rows and text are set, so a
 * receiver can call GetCurrentIndex. The constructor installs the container and the actions before
 * it binds a model, because the later steps use them.
 */
#include "CGroupComboBox.h"

#include "CFilterViewContainer.h"
#include "CModelManager.h"
#include "Public/GuiHelper.h"
#include "Table/CTreeView.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>

namespace {

const char kChecked[] = ":/images/public/CheckBox/checkbox.png";
const char kUnchecked[] = ":/images/public/CheckBox/uncheckbox.png";

// A top-level index has an invalid parent, whose row is -1, so groups fail the test; an invalid
// index fails it by its null model.
bool IsCamera(const QModelIndex& index)
{
    return index.model() && index.parent().row() != -1;
}

}  // namespace

CGroupComboBox::CGroupComboBox(QWidget* parent, QAbstractItemModel* groupModel)
    : CLocationComboBox(parent, OwnPopup())
    , m_pTree(new CTreeView)
{
    m_pTree->header()->hide();
    m_pTree->setIndentation(0);
    m_pTree->ShowGridLine(false);
    m_pTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // A press already opens or closes a group; a double click would undo it.
    m_pTree->setExpandsOnDoubleClick(false);
    SetViewContainer(new CFilterViewContainer(m_pTree, true, this, Qt::Popup));
    SetViewSize(-1, 500);

    m_pExpandAction = new QAction(tr("All Expand"), this);
    m_pShrinkAction = new QAction(tr("All Shrink"), this);
    connect(m_pExpandAction, &QAction::triggered, m_pTree, &CTreeView::expandAll);
    connect(m_pShrinkAction, &QAction::triggered, m_pTree, &CTreeView::collapseAll);
    OnExpandStateChanged();

    connect(m_pContainer, &CFilterViewContainer::SignalPressed, this, &CGroupComboBox::OnPressed);
    connect(m_pTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = m_pTree->indexAt(pos);
        if (index.isValid())
            OnItemRightClicked(index);
    });
    connect(m_pTree, &CTreeView::expanded, this, &CGroupComboBox::OnExpandStateChanged);
    connect(m_pTree, &CTreeView::collapsed, this, &CGroupComboBox::OnExpandStateChanged);
    SetGroupModel(groupModel ? groupModel
                             : CModelManager::Instance()->GetModel(CModelManager::Group));
}

void CGroupComboBox::SetGroupModel(QAbstractItemModel* groupModel)
{
    if (m_pModel)
        disconnect(m_pModel, nullptr, this, nullptr);
    m_pModel = groupModel;
    // The mirror flag is off, so this reaches the tree's view alone. The box keeps its own item
    // list, and clear() and addItem() never touch the group model.
    setModel(groupModel);
    m_nGroupRow = -1;
    m_nCameraRow = -1;
    clear();
    if (!groupModel)
        return;
    connect(groupModel, &QAbstractItemModel::rowsInserted, this, &CGroupComboBox::OnRowsInserted);
    connect(groupModel, &QAbstractItemModel::rowsRemoved, this, &CGroupComboBox::OnRowsRemoved);
    connect(groupModel, &QAbstractItemModel::dataChanged, this, &CGroupComboBox::OnDataChanged);
    const QModelIndex firstGroup = groupModel->index(0, 0);
    if (firstGroup.isValid() && groupModel->rowCount(firstGroup) > 0)
        SetCurrentIndex(groupModel->index(0, 0, firstGroup));
}

QModelIndex CGroupComboBox::GetCurrentIndex() const
{
    // The group row can be set while the camera row is still -1, as after a first group arrives
    // without a current camera, so both are tested.
    if (!m_pModel || m_nGroupRow == -1 || m_nCameraRow == -1)
        return QModelIndex();
    return m_pModel->index(m_nCameraRow, 0, m_pModel->index(m_nGroupRow, 0));
}

void CGroupComboBox::ShowCamera(const QModelIndex& index)
{
    clear();
    addItem(index.data(Qt::DisplayRole).toString());
}

void CGroupComboBox::SetCurrentIndex(const QModelIndex& index)
{
    // Rows are meaningful in the bound model alone, so an index of another model is ignored, as
    // are groups and invalid indexes.
    if (!IsCamera(index) || index.model() != m_pModel)
        return;
    if (index.parent().row() == m_nGroupRow && index.row() == m_nCameraRow)
        return;
    m_nGroupRow = index.parent().row();
    m_nCameraRow = index.row();
    ShowCamera(index);
    m_pTree->setCurrentIndex(index);
    emit SignalCurrentIndexChanged(index);
}

void CGroupComboBox::SetCurrentIndex(int groupRow, int cameraRow)
{
    if (!m_pModel)
        return;
    const QModelIndex group = m_pModel->index(groupRow, 0);
    if (!group.isValid() || m_pModel->rowCount(group) == 0)
        return;
    SetCurrentIndex(m_pModel->index(cameraRow, 0, group));
}

int CGroupComboBox::GetExpandState() const
{
    return m_pTree->GetExpandState();
}

void CGroupComboBox::OnPressed(const QModelIndex& index)
{
    if (!index.isValid() || index.model() != m_pModel)
        return;
    if (!IsCamera(index)) {
        // A group opens or closes under the click; the popup stays open.
        m_pTree->setExpanded(index, !m_pTree->isExpanded(index));
        return;
    }
    hidePopup();
    const QString text = index.data(Qt::DisplayRole).toString();
    // Compared by text, not by row, so the name is also restored when the box shows something else
    // while the pressed camera is already the current one.
    if (currentText() != text)
        ShowCamera(index);
    // Pressing the current camera again closes the popup but sends neither signal.
    if (index.parent().row() == m_nGroupRow && index.row() == m_nCameraRow)
        return;
    m_nGroupRow = index.parent().row();
    m_nCameraRow = index.row();
    emit SignalPressed(index);
    emit SignalCurrentIndexChanged(index);
}

void CGroupComboBox::OnRowsInserted(const QModelIndex& parent, int first, int last)
{
    const int count = last - first + 1;
    if (parent.row() == -1) {  // groups
        // The first group to arrive is remembered without a camera; OnRowsInserted then takes the
        // first camera added under it.
        if (m_nGroupRow == -1)
            m_nGroupRow = first;
        else if (first <= m_nGroupRow)
            m_nGroupRow += count;
        return;
    }
    const int group = parent.row();
    // Cameras of another group cannot move the current one. With no group remembered, any group
    // may supply the first camera.
    if (m_nGroupRow != -1 && group != m_nGroupRow)
        return;
    if (m_nCameraRow == -1 || m_nGroupRow == -1) {
        m_nGroupRow = group;
        m_nCameraRow = first;
        const QModelIndex camera = m_pModel->index(first, 0, parent);
        ShowCamera(camera);
        emit SignalCurrentIndexChanged(camera);
    } else {
        m_nGroupRow = group;
        // The same camera stays current, so no signal is sent: camera 4 becomes 6 when rows 2 to 3
        // are inserted.
        if (first <= m_nCameraRow)
            m_nCameraRow += count;
    }
}

void CGroupComboBox::OnRowsRemoved(const QModelIndex& parent, int first, int last)
{
    const int count = last - first + 1;
    if (parent.row() < 0 || parent.column() < 0 || !parent.model()) {  // groups
        // With no current group the row is -1, which is below every first, so that case ends here
        // too.
        if (m_nGroupRow < first)
            return;
        if (m_nGroupRow > last) {
            m_nGroupRow -= count;
            return;
        }
        // The model has already dropped the rows, so rowCount() is the new count; when no group is
        // left this gives -1.
        m_nGroupRow = qMin(m_pModel->rowCount() - 1, first);
        // Without this reset, losing group 0 while its camera 0 was current would make
        // SetCurrentIndex take the new group 0, camera 0 for the old choice and return early.
        m_nCameraRow = -1;
        clear();
        const QModelIndex firstGroup = m_pModel->index(0, 0);
        if (firstGroup.isValid() && m_pModel->rowCount(firstGroup) > 0)
            SetCurrentIndex(m_pModel->index(0, 0, firstGroup));
        else
            emit SignalCurrentIndexChanged(QModelIndex());
        return;
    }
    if (parent.row() != m_nGroupRow || m_nCameraRow == -1 || m_nCameraRow < first)
        return;
    if (m_nCameraRow > last) {
        m_nCameraRow -= count;
        return;
    }
    // Both rows are forgotten first because the substitute often gets the same row number, which
    // SetCurrentIndex would treat as no change.
    m_nGroupRow = -1;
    m_nCameraRow = -1;
    // Takes the camera that moved into the gap, or the new last one. Of five cameras with 2
    // current, removing 2 to 3 leaves three and gives min(2, 2) = 2; removing a current 4 gives
    // min(3, 4) = 3. An emptied group gives -1.
    const int next = qMin(m_pModel->rowCount(parent) - 1, first);
    if (next == -1) {
        clear();
        emit SignalCurrentIndexChanged(QModelIndex());
    } else {
        SetCurrentIndex(m_pModel->index(next, 0, parent));
    }
}

void CGroupComboBox::OnDataChanged(const QModelIndex& topLeft, const QModelIndex&)
{
    // Two invalid indexes compare equal, so validity is tested as well for the time when no camera
    // is current.
    if (topLeft != GetCurrentIndex() || !topLeft.isValid())
        return;
    const QString text = topLeft.data(Qt::DisplayRole).toString();
    if (text != currentText())
        setItemText(0, text);
}

void CGroupComboBox::OnItemRightClicked(const QModelIndex& index)
{
    if (index.parent().isValid())
        return;
    QMenu menu(this);
    menu.addAction(m_pExpandAction);
    menu.addAction(m_pShrinkAction);
    // Refreshes the marks once after either action, without depending on a signal for each row
    // that expandAll or collapseAll changes.
    connect(&menu, &QMenu::triggered, this, &CGroupComboBox::OnExpandStateChanged);
    menu.exec(QCursor::pos());
}

// State 2 marks the expand action and 0 the shrink action; a partly open tree, state 1, marks
// neither.
void CGroupComboBox::OnExpandStateChanged()
{
    const int state = GetExpandState();
    m_pExpandAction->setIcon(qZelvio::CachedIcon(QString::fromLatin1(state == 2 ? kChecked : kUnchecked)));
    m_pShrinkAction->setIcon(qZelvio::CachedIcon(QString::fromLatin1(state == 0 ? kChecked : kUnchecked)));
}
