#pragma once

#include <QThread>

#include <memory>

class ChaseDialog;

// Owns a wait dialog that callers open and close by signals.
class ChaseDialogThread : public QThread {
    Q_OBJECT
public:
    ChaseDialogThread(QWidget* parent, const QString& moviePath, const QString& title, bool showCancel);
    ~ChaseDialogThread() override;

    ChaseDialog* Dialog() const { return m_pDialog.get(); }

public slots:
    void OnImmediatelyStartChase();
    void OnImmediatelyStopChase();

private:
    std::unique_ptr<ChaseDialog> m_pDialog;
};
