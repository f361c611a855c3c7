#pragma once

#include "CPushButton.h"

#include <QBasicTimer>

// Reports a release only once the button has stayed unchecked for two seconds
// after the last release.
class CDelayButton : public CPushButton {
    Q_OBJECT
public:
    explicit CDelayButton(QWidget* parent = nullptr);
    CDelayButton(const QString& text, QWidget* parent = nullptr);
    CDelayButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

    static constexpr int kDelayMs = 2000;

signals:
    void SignalDelayRelease();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer m_delayTimer;
};
