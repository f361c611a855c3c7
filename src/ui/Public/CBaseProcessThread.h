#pragma once

#include <QString>
#include <QThread>

// A database worker behind a modal wait dialog: run() does Process() and then
// emits SignalStopThread() as its very last step, so that once the dialog has
// closed the result and message can be read.
class CBaseProcessThread : public QThread {
    Q_OBJECT

public:
    // Waits without limit until run() has ended.
    ~CBaseProcessThread() override;

    bool GetResult() const { return m_bResult; }
    const QString& GetMessage() const { return m_strMessage; }

signals:
    void SignalStopThread();

protected:
    CBaseProcessThread() = default;

    void run() override;
    // Sets m_bResult and m_strMessage and returns the result.
    virtual bool Process() = 0;

    bool m_bResult = false;
    QString m_strMessage;
};
