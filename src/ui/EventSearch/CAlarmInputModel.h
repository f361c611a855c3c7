#pragma once

#include "Event/CDeviceEvent.h"

#include "InfoMgr/DeviceMgr/CAlarmIn.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"
#include "Public/CObserver.h"

#include <QList>
#include <QPointer>
#include <QStandardItemModel>

#include <memory>
#include <mutex>
#include <vector>

class CAlarmInputPropty;
class QStandardItem;

// The alarm inputs of the devices that have cameras in one group, as flat
// combo rows, following the group's cameras and the devices' states.
// Records and rows live on the GUI thread; Update only posts.
class CAlarmInputModel : public QStandardItemModel, public Zelvio::CObserver {
    Q_OBJECT
public:
    static constexpr int kDeviceRole = Qt::UserRole + 107;
    static constexpr int kNumberRole = Qt::UserRole + 113;

    explicit CAlarmInputModel(QObject* parent = nullptr);
    ~CAlarmInputModel() override;

    bool LoadAlarmInfo(QAbstractItemModel* source, int groupRow);
    bool HasAlarmIn(const Zelvio::CHandle<Zelvio::CAlarmIn>& alarmIn) const;
    CAlarmInputPropty* GetAlarmInputPropty(const Zelvio::CHandle<Zelvio::CDevice>& device) const;
    void Clear();
    int RecordCount() const { return int(m_records.size()); }

    void Update() override;

signals:
    void SignalAlarmRemoved();
    void SignalDeviceEvent(const qZelvio::CDeviceEvent& event);

public slots:
    void OnDeviceEvent(const qZelvio::CDeviceEvent& event);
    void OnRowsInserted(const QModelIndex& parent, int first, int last);
    void OnRowsRemoved(const QModelIndex& parent, int first, int last);

private:
    // The record of the camera's device, made (observed, logged in, rows
    // prepared) when missing; null for a camera without a device.
    CAlarmInputPropty* RecordFor(const Zelvio::CHandle<Zelvio::CStream>& camera, QList<QStandardItem*>& rows);
    static void PrepareRows(const Zelvio::CHandle<Zelvio::CDevice>& device, QList<QStandardItem*>& rows);
    void AppendRows(const QList<QStandardItem*>& rows);
    void RemoveDeviceRows(unsigned int deviceKey);
    void Observe(const Zelvio::CHandle<Zelvio::CDevice>& device);

    QPointer<QAbstractItemModel> m_pSource;
    int m_iGroupRow = -1;
    std::vector<std::unique_ptr<CAlarmInputPropty>> m_records;
    // The devices observed, for Update on the notifying thread.
    mutable std::mutex m_observedMutex;
    std::vector<Zelvio::CHandle<Zelvio::CDevice>> m_observed;
};
