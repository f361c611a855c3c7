#pragma once

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "Public/CHandle.h"
#include "vydr/UiVydrDeviceInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>

// Adds the devices (or NVRs) picked on the LAN, all with one user name and
// password, and imports each added device's cameras into the group named
// after it. Runs off the GUI thread: every change of a model the views show
// is made on the GUI thread by a blocking queued call, so the opener keeps
// an event loop running until the thread has finished. Reports only by its
// three end signals, emitted by the same blocking call on the GUI thread.
class CAddDeviceThread : public QThread {
    Q_OBJECT
public:
    enum Kind { KindDevice = 0, KindNVR = 2 };
    static constexpr int kMaxDevices = 256;
    static constexpr int kMaxNVRs = 16;

    CAddDeviceThread(const QList<UiVYDR_DEVICE_INFO>& list, const QString& userName, const QString& password,
        int kind, bool import);
    // Stops, then waits for the thread with the event loop running.
    ~CAddDeviceThread() override;

    void stop();
    bool IsStopped() const { return m_bStop.load(); }
    // Waits until run has returned, serving the thread's queued calls.
    void WaitServing();
    // Runs the thread behind a cancellable wait dialog on the parent and
    // waits for it. A cancelled run reports nothing: the end signals are cut
    // off first. False when cancelled.
    bool RunBehindWait(QWidget* parent, const QString& text);
    // The report of a batch that did not add everything: the failed
    // addresses, and the limit when it stopped the batch even without a
    // failure. Empty for a full success.
    static QString FailureReport(const QStringList& failed, bool limit);

signals:
    void SignalAddEnd(QList<uint> listAddedDevlsh, QStringList addFailedList, bool bMax);
    void SignalImportEnd(QStringList importFailedList);
    void SignalOver();

public slots:
    void OnStopThread();

protected:
    void run() override;

private:
    void AddDVR();
    void AddNVR();
    // The records in order, up to the model's limit.
    void AddRecords(int model, int limit, int logType, const char* logText);
    void SkipFrom(int first);
    bool AddDev(const QString& name, const QString& address, unsigned short port, const QString& userName,
        const QString& password);
    bool AddOneDevice(const QString& name, const QString& address, unsigned short port, const QString& userName,
        const QString& password);
    bool AddOneNVR(const QString& name, const QString& address, unsigned short port, const QString& userName,
        const QString& password);
    void ImportDeviceToGroup(const Zelvio::CHandle<Zelvio::CDevice>& device);
    static int ModelRows(int number);

    const QList<UiVYDR_DEVICE_INFO> m_devList;
    const QString m_strUserName;
    const QString m_strPassword;
    const int m_nKind;
    const bool m_bImport;
    // Written by the GUI thread, read before every record.
    std::atomic<bool> m_bStop { false };
    unsigned int m_nLastDevLsh = unsigned(-1);
    bool m_bMax = false;
    QList<uint> m_listAddedDevlsh;
    QStringList m_addFailedList;
    QStringList m_importFailedList;
    QString m_strErrPrefix;
};
