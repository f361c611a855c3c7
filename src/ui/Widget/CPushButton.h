#pragma once

#include <QPushButton>

// The push button of every form: reports the pointer entering and leaving,
// and its whole rectangle counts as clickable.
class CPushButton : public QPushButton {
    Q_OBJECT
public:
    explicit CPushButton(QWidget* parent = nullptr);
    CPushButton(const QString& text, QWidget* parent = nullptr);
    CPushButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

signals:
    void SignalMouseEnter();
    void SignalMouseLeave();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};
