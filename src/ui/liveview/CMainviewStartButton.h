#pragma once

#include <QToolButton>

// The main view page's button that starts or stops live view of all its
// windows; it only shows the state the page gives it.
class CMainviewStartButton : public QToolButton {
    Q_OBJECT
public:
    // 0 live view can be started, 1 it runs.
    enum StateType : int { Start = 0, Stop = 1 };

    explicit CMainviewStartButton(QWidget* parent = nullptr);

    // Values other than Start and Stop change nothing.
    void SetState(StateType state);
    StateType GetState() const { return m_state; }

private:
    StateType m_state = Start;
};
