#pragma once

#include <QLabel>

// A label that reports a double click.
class CLabel : public QLabel {
    Q_OBJECT
public:
    explicit CLabel(QWidget* parent = nullptr);

signals:
    void SignalDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
