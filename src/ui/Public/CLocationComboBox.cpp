/*
 * Replaces the combo box's own popup with a separate container window, and routes view and model
 * access to the view inside it. showPopup leads to ShowCompletionList, which computes a rectangle
 * and shows the container there; hidePopup, the closing keys, a press on the arrow and a mirrored
 * click hide it again. A container must be set before the view, key or mouse code runs, which is
 * why the protected constructor leaves that to the derived class.
 */
#include "CLocationComboBox.h"

#include "CComboBoxTreeView.h"
#include "CFilterViewContainer.h"
#include "PopupPlacement.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

CLocationComboBox::CLocationComboBox(QWidget* parent, bool mirror)
    : CComboBox(parent)
    , m_bMirror(mirror)
{
    setEditable(true);
    SetViewContainer(new CFilterViewContainer(new CComboBoxTreeView, false, nullptr, Qt::ToolTip));
}

CLocationComboBox::CLocationComboBox(QWidget* parent, OwnPopup) : CComboBox(parent), m_bMirror(false) {}

CLocationComboBox::~CLocationComboBox()
{
    // The member is a QPointer, so a container that something else destroyed first reads as null
    // and is not deleted twice.
    delete m_pContainer;
}

void CLocationComboBox::SetViewContainer(CFilterViewContainer* container)
{
    // Setting the current container again must stop here, or the code below would delete it and
    // then keep using it.
    if (!container || container == m_pContainer)
        return;
    if (m_pContainer) {
        disconnect(m_pContainer, nullptr, this, nullptr);
        delete m_pContainer;
    }
    m_pContainer = container;
    container->hide();
    if (m_bMirror)
        connect(container, &CFilterViewContainer::SignalClicked, this, &CLocationComboBox::OnSetCurrentIndex);
}

void CLocationComboBox::setView(QAbstractItemView* view)
{
    m_pContainer->SetView(view);
}

QAbstractItemView* CLocationComboBox::view() const
{
    return m_pContainer->View();
}

QAbstractItemModel* CLocationComboBox::model() const
{
    return view() ? view()->model() : nullptr;
}

void CLocationComboBox::setModel(QAbstractItemModel* model)
{
    // A mirrored box takes the model too, so a row number clicked in the popup means the same row
    // in the box. Otherwise the box keeps its own items.
    if (m_bMirror)
        QComboBox::setModel(model);
    if (view())
        view()->setModel(model);
}

void CLocationComboBox::SetViewSize(int width, int height)
{
    m_nWidth = width;
    m_nHeight = height;
}

bool CLocationComboBox::IsAtValidRect() const
{
    // The cursor is given in screen coordinates, so both rectangles are mapped to the screen
    // before the test.
    const QPoint cursor = QCursor::pos();
    if (QRect(mapToGlobal(QPoint(0, 0)), size()).contains(cursor))
        return true;
    return m_pContainer && QRect(m_pContainer->mapToGlobal(QPoint(0, 0)), m_pContainer->size()).contains(cursor);
}

void CLocationComboBox::showPopup()
{
    ShowCompletionList();
}

void CLocationComboBox::hidePopup()
{
    if (m_pContainer)
        m_pContainer->hide();
    QComboBox::hidePopup();
}

void CLocationComboBox::ShowCompletionList()
{
    QAbstractItemView* list = view();
    if (!list || !list->model())
        return;
    const QRect geometry =
        qZelvio::PopupGeometry(this, list, list->model()->rowCount(), QRect(), m_nWidth, m_nHeight);
    if (geometry.isNull())
        return;
    list->setFixedWidth(geometry.width());
    m_pContainer->setGeometry(geometry);
    // Lays the contents out for the new size now, before the window is shown.
    m_pContainer->layout()->activate();
    // A popup that is already open is just moved and resized.
    if (m_pContainer->isHidden()) {
        m_pContainer->show();
        m_pContainer->update();
    }
}

QModelIndex CLocationComboBox::ParseModel(const QAbstractItemModel* model, const QModelIndex& parent,
                                          const QString& text)
{
    if (!model)
        return QModelIndex();
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(Qt::DisplayRole).toString().contains(text, Qt::CaseSensitive))
            return index;
        const QModelIndex below = ParseModel(model, index, text);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

void CLocationComboBox::OnLocationViewItem()
{
    QAbstractItemView* list = view();
    if (!list)
        return;
    // Every string contains the empty string, so without this case an empty box would select the
    // first item of the tree.
    if (currentText().isEmpty())
        list->setCurrentIndex(QModelIndex());
    else
        list->setCurrentIndex(ParseModel(list->model(), QModelIndex(), currentText()));
}

void CLocationComboBox::OnSetCurrentIndex(const QModelIndex& index)
{
    setCurrentIndex(index.row());
    m_pContainer->hide();
}

bool CLocationComboBox::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_pContainer->hide();
            // The key is consumed even when the popup is already hidden, so neither the base class
            // nor a surrounding dialog acts on it.
            return true;
        }
    }
    return CComboBox::event(event);
}

void CLocationComboBox::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, event->position().toPoint(), this);
    // Handing this press to the base class would ask for the popup again right after it was
    // closed.
    if (m_pContainer->isVisible() && hit == QStyle::SC_ComboBoxArrow) {
        m_pContainer->hide();
        return;
    }
    CComboBox::mousePressEvent(event);
}
