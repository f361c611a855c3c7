#pragma once

// A schedule day row of 576 by 14 pixels in its view, driven by mouse events
// at view pixels (which are the row's columns).
#include "Public/Schedule/CGraphicsView.h"
#include "Public/Schedule/ScheduleDayScene.h"
#include "Public/Schedule/ScheduleTimeItem.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTime>

#include <gtest/gtest.h>

namespace ZelvioTest {

class ScheduleRow {
public:
    ScheduleRow() : scene(0, 0, 576, 14), view(&scene)
    {
        view.setFixedSize(576, 14);
        view.m_bLocked = false;
        view.show();
    }

    void Press(int x, Qt::MouseButton button = Qt::LeftButton) { Send(QEvent::MouseButtonPress, x, button, button); }
    void Move(int x) { Send(QEvent::MouseMove, x, Qt::NoButton, m_buttons); }
    void Release(int x) { Send(QEvent::MouseButtonRelease, x, m_lastButton, Qt::NoButton); }
    void Drag(int from, int to)
    {
        Press(from);
        Move(to);
        Release(to);
    }

    // Placed at whole columns, as the row itself places them.
    ScheduleTimeItem* Add(int x, int width, ScheduleTimeItem::ScheduleItemType type = ScheduleTimeItem::Continuous)
    {
        const int before = scene.TimeItems().size();
        scene.AddTimeItem(Time(x), Time(x + width), type);
        return scene.TimeItems().size() > before ? scene.TimeItems().last() : nullptr;
    }
    // The time of a column that maps back onto it.
    static QTime Time(int column)
    {
        if (column >= 576)
            return QTime(23, 59, 59);
        return QTime(0, 0).addSecs(column * 150 - (column * 150) % 60);
    }

    static int X(const ScheduleTimeItem* item) { return int(item->scenePos().x()); }

    ScheduleDayScene scene;
    CGraphicsView view;

private:
    void Send(QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget* port = view.viewport();
        const QPoint at(x, 7);
        QMouseEvent event(type, QPointF(at), QPointF(port->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &event);
        if (type == QEvent::MouseButtonPress)
            m_lastButton = button;
        m_buttons = buttons;
    }

    Qt::MouseButtons m_buttons = Qt::NoButton;
    Qt::MouseButton m_lastButton = Qt::LeftButton;
};

}  // namespace ZelvioTest
