#pragma once

#include "Event/CDeviceEvent.h"

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "Public/CHandle.h"

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QStandardItemModel>

class DeviceModel;

// One row a header action asks to change: the device and the state it
// wants (true: join the broadcast).
struct CBroadCastToggle {
    unsigned int deviceId = 0;
    bool wanted = false;
};

// The devices of the voice broadcast, one checkable row each, registered by
// the first broadcast widget that asks for it. A row names its device by the
// id in kDeviceIdRole, never by its row number: matrix encoders are left out,
// so row numbers part from the device list. GUI thread only; a header action
// runs its devices on CBroadCastThread, whose results come back here.
class DeviceBroadCastModel : public QStandardItemModel {
    Q_OBJECT
public:
    using HDevice = Zelvio::CHandle<Zelvio::CDevice>;
    using Handles = QMap<unsigned int, int>;
    static constexpr int kDeviceIdRole = 139;

    explicit DeviceBroadCastModel(QObject* parent = nullptr);
    ~DeviceBroadCastModel() override;

    void SetBroadCastHandle(const Handles& handles) { m_handles = handles; }
    const Handles& BroadCastHandle() const { return m_handles; }
    bool IsDeviceBroadcast(unsigned int deviceId) const;
    static bool IsBroadcastStarted();
    // The broadcast is started or a voice talk runs: a user switch waits.
    static bool IsVoiceRunning();

    // Starts the capture when needed and adds the device: its member handle,
    // -1 on failure (the broadcast control keeps the error).
    static int AddBroadCast(const HDevice& device);
    // Takes the device out of handles and the broadcast, stops the capture
    // when no member is left, and logs "Stop Broadcast". Nothing for an id
    // without entry. Any thread, on handles of its own.
    static void DelBroadCast(Handles& handles, unsigned int deviceId);
    // The microphone is never live without a member.
    static void StopWhenEmpty(const Handles& handles);
    static void WriteLog(unsigned int deviceId, const QString& content);
    void DelBroadCast(unsigned int deviceId) { DelBroadCast(m_handles, deviceId); }
    // Unchecks every row, which takes each device out.
    void Clear();

    // The row of the device, -1 when it has none.
    int RowOfDevice(unsigned int deviceId) const;
    unsigned int DeviceIdOfRow(int row) const;
    // What the last header click asked for.
    const QList<CBroadCastToggle>& ToggleList() const { return m_toggles; }
    bool HeaderActionRunning() const { return m_bHeaderAction; }
    // Whether a window serves the header actions.
    bool HasServer() const;

    // A worker's result for one device, applied by its id.
    void ApplyRowResult(unsigned int deviceId, bool checked);
    // The end of a header action: the worker's handles, then what the
    // device list asked meanwhile; single rows act again.
    void EndHeaderAction(const Handles& handles);

signals:
    void SignalBeginThread();

public slots:
    void OnSlotDataChanged(const QModelIndex& miIndexBegin, const QModelIndex& miIndexEnd);
    void OnHeadClicked(int iChecked);
    void OnSlotRowsInserted(const QModelIndex& miParent, int iFirst, int iLast);
    void OnSlotRowsAboutToBeRemoved(const QModelIndex& miParent, int iFirst, int iLast);
    void OnSlotDeviceDataChanged(const QModelIndex& miIndexBegin, const QModelIndex& miIndexEnd);
    void OnSlotDeviceEvent(const qZelvio::CDeviceEvent& deviceEvent);

private:
    void AppendDeviceRow(const QString& text, unsigned int deviceId);
    void ConnectSingleRow();
    void DisconnectSingleRow();
    // Sets a row's check state without a single-row action.
    void SetRowChecked(int row, bool checked);
    // Takes a device out now, or after the running header action.
    void TakeOut(unsigned int deviceId);
    void AddSingleRow(int row, unsigned int deviceId);

    Handles m_handles;
    DeviceModel* m_pDeviceList = nullptr;
    QList<CBroadCastToggle> m_toggles;
    QMetaObject::Connection m_singleRow;
    bool m_bHeaderAction = false;
    QList<unsigned int> m_deferred;
};
