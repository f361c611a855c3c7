#pragma once

#include <QTabBar>

// A tab bar that switches tabs by the wheel only while the pointer is over it.
class CTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit CTabBar(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
