#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

// The receiver of the control keyboard's messages: the message callback
// posts each one as event 1106 to it, and it carries the command out on the
// GUI thread, where it lives. Its thread does no work.
class CKBMsgProcThread : public QThread {
    Q_OBJECT
public:
    explicit CKBMsgProcThread(QObject* parent = nullptr);
    ~CKBMsgProcThread() override;

    void StartNow();
    void stop();

    // The keyboard's mode: false PTZ control, true window selection.
    bool IsWindowMode() const { return m_bMode; }

protected:
    void run() override {}
    void customEvent(QEvent* event) override;

private:
    void SwitchMode();

    bool m_bStop = false;
    QWaitCondition m_condition;
    QMutex m_mutex;
    int m_iLastPtzCommand = -1;
    bool m_bMode = false;
};
