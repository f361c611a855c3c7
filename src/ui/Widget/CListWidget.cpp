#include "CListWidget.h"

#include "CListWidgetStyle.h"

#include <QMouseEvent>

CListWidget::CListWidget(QWidget* parent)
    : QListWidget(parent)
{
    // Each list owns its style; a style is not a child object, so the list
    // deletes it when it goes.
    auto* style = new CListWidgetStyle;
    style->setParent(this);
    setStyle(style);
}

bool CListWidget::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return true;
    return QListWidget::event(event);
}

void CListWidget::mousePressEvent(QMouseEvent* event)
{
    // Other buttons would select the item on press.
    if (event->button() == Qt::LeftButton)
        QListWidget::mousePressEvent(event);
}

void CListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        QListWidget::mouseReleaseEvent(event);
}

bool CListWidget::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave) {
        emit LeaveWidget();
        return true;
    }
    return QListWidget::viewportEvent(event);
}
