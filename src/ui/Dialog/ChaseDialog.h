#pragma once

#include "CBaseDialog.h"

class CBaseProcessThread;
class QLabel;
class QMovie;
class QTimer;

// The modal wait dialog in front of a worker's long job. The worker closes it
// by queued signals: at once, or at the next check every 500 ms, where the
// last request given since the previous check wins. Its closing says nothing
// about the worker: the caller stops or waits for the worker before it reads
// the worker's results. Return, Enter and Select do not end it: the hidden
// confirm button would report a job as finished that still runs.
class ChaseDialog : public CBaseDialog {
    Q_OBJECT
public:
    ChaseDialog(QWidget* parent, const QString& moviePath, const QString& title, bool showCancel);
    ~ChaseDialog() override;

    // Starts the worker and holds a splash wait dialog until the worker ends
    // it. The worker may still run on return: wait for it before reading it.
    static void RunBehind(CBaseProcessThread& thread, const QString& moviePath, const QString& title,
                          QWidget* parent = nullptr);

    // -1 none, 0 reject, 1 accept at the next check.
    int CloseRequest() const { return m_iCloseRequest; }
    void SetCloseRequest(int request) { m_iCloseRequest = request; }

    // For a dialog kept to be shown again, once the last wait's worker is
    // done: no close request left from it, queued or given, and centred on
    // its parent again as a new one would be.
    void ReadyForNextWait();

    static constexpr int kCheckIntervalMs = 500;

signals:
    void SignalCancel();

public slots:
    void OnImmediatelyStopChase();
    void SetStopChase();
    void OnSlotRejectChase();
    void OnImmediatelyStartChase();
    void UpdateInfo();

protected:
    void OnConfirmKey() override;
    // The picture moves only while the dialog is seen.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_iCloseRequest = -1;
    QTimer* m_pCheckTimer = nullptr;
    QLabel* m_pMovieLabel = nullptr;
    QMovie* m_pMovie = nullptr;
};
