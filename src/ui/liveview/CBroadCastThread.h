#pragma once

#include "MainView/DeviceBroadCastModel.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QThread>

#include <atomic>

// A header action of the broadcast window: adds or takes out many devices
// away from the GUI thread. It never touches the model: it takes the rows to
// change (device id and wanted state) and a copy of the members at its
// start, reports each device's result by a signal and hands its members
// back at the end. Every signal reaches the GUI thread queued.
class CBroadCastThread : public QThread {
    Q_OBJECT
public:
    using Handles = DeviceBroadCastModel::Handles;

    CBroadCastThread(const QList<CBroadCastToggle>& toggles, const Handles& handles, QObject* parent = nullptr);
    // Sets stop and waits until run() has returned.
    ~CBroadCastThread() override;

    void stop() { m_bStop = true; }
    QStringList FailedInfo() const { return m_failedInfo; }

signals:
    // One device done: its row's new check state, its member handle (-1 when
    // not a member) and the failure text (empty on success).
    void SignalRowDone(unsigned int deviceId, bool checked, int memberHandle, const QString& failure);
    void SignalBroadcastEnd(const QMap<unsigned int, int>& handles, const QStringList& failedInfo,
                            bool bStartBroadCast);
    void SignalOver();

public slots:
    void OnStopThread() { m_bStop = true; }

protected:
    void run() override;

private:
    void Add(unsigned int deviceId, bool& started);

    std::atomic<bool> m_bStop{false};
    QStringList m_failedInfo;
    const QList<CBroadCastToggle> m_toggles;
    Handles m_handles;
};
