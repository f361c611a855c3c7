#pragma once

#include <QBasicTimer>
#include <QToolButton>

// A tool button that can swallow clicks following too soon after the last one.
class CToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit CToolButton(QWidget* parent = nullptr);

    void SetClickIntervalEnable(bool enable) { m_bIntervalCheck = enable; }
    void SetClickInterval(int ms) { m_iInterval = ms; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer m_intervalTimer;
    bool m_bIntervalCheck = false;
    int m_iInterval = 0;
};
