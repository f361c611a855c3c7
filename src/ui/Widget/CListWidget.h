#pragma once

#include <QListWidget>

// The client's icon list: left clicks only, no keyboard, a signal when the
// mouse leaves, and its own item highlight (CListWidgetStyle).
class CListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit CListWidget(QWidget* parent = nullptr);

signals:
    // The mouse left the list's viewport.
    void LeaveWidget();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
};
