#include "CFilterViewContainer.h"

#include "CLocationViewWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

CFilterViewContainer::CFilterViewContainer(QAbstractItemView* view, bool showSearch, QWidget* parent,
                                           Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_pLayout(new QVBoxLayout(this))
    , m_bShowSearch(showSearch)
{
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    SetView(view);
}

void CFilterViewContainer::SetView(QAbstractItemView* view)
{
    if (!view)
        return;
    if (!m_pSearch) {
        m_pSearch = new CLocationViewWidget(this);
        m_pLayout->insertWidget(0, m_pSearch);
    }
    m_pSearch->SetView(view);
    m_pSearch->setVisible(m_bShowSearch);
    if (view == m_pView)
        return;
    if (m_pView) {
        disconnect(m_pView, nullptr, this, nullptr);
        delete m_pView;
    }
    m_pView = view;
    view->setParent(this);
    view->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_pLayout->insertWidget(1, view);
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(view, &QAbstractItemView::pressed, this, &CFilterViewContainer::SignalPressed);
    connect(view, &QAbstractItemView::clicked, this, &CFilterViewContainer::SignalClicked);
}

// A popup sees presses outside itself too: one on the box's arrow (or anywhere
// on a box without text field) closes the popup without opening it again.
void CFilterViewContainer::mousePressEvent(QMouseEvent* event)
{
    auto* combo = qobject_cast<QComboBox*>(parentWidget());
    if (!combo)
        return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_ComboBoxArrow;
    const QPoint pos = combo->mapFromGlobal(event->globalPosition().toPoint());
    const QStyle::SubControl hit = combo->style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, pos, combo);
    if ((combo->isEditable() && hit == QStyle::SC_ComboBoxArrow) || (!combo->isEditable() && hit != QStyle::SC_None))
        setAttribute(Qt::WA_NoMouseReplay);
    hide();
}
