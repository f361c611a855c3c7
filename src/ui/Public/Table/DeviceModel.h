#pragma once

#include "CLinkWatch.h"
#include "DeviceInfo.h"

#include "Event/CDeviceEvent.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "Public/CObserver.h"

#include <QList>
#include <QStandardItemModel>

#include <memory>
#include <vector>

class QTreeView;

// The shared table of all devices: nick name, address, serial and the
// firmware update cell. Device notices arrive on login, exception and GUI
// threads as queued events; rows change only on the GUI thread.
class DeviceModel : public QStandardItemModel, public Zelvio::CObserver {
    Q_OBJECT
public:
    using HDevice = Zelvio::CHandle<Zelvio::CDevice>;

    static constexpr int kSortRole = Qt::UserRole + 202;
    static constexpr int kButtonRole = 134;

    explicit DeviceModel(QTreeView* parent = nullptr);
    ~DeviceModel() override;

    // The model hears its devices through one watch each.
    void Update() override {}
    virtual bool AddDevice(const HDevice& device);
    bool ModifyDevice(const HDevice& device);
    // Removes the row, then the device and all the business layer keeps of it.
    bool RemoveDevice(int row);

    int GetDeviceRowIndex(const HDevice& device) const;
    HDevice GetDevice(int row) const;
    HDevice GetDevice(const QModelIndex& index) const;
    bool GetDeviceInfo(int row, tagDevInfo* info);
    bool GetDeviceInfo(int row, tagDevInfo* info, QList<tagCamraInfo>& channels);

signals:
    void DeviceLogin();
    void SignalDeviceEvent(const qZelvio::CDeviceEvent& event);

public slots:
    virtual void OnDeviceEvent(const qZelvio::CDeviceEvent& event);

private:
    using Watch = CLinkWatch<Zelvio::CDevice>;

    void Notice(const HDevice& device);
    // Watched and listed; true when the device already offers an update.
    bool Track(const HDevice& device);
    void AppendRow(const HDevice& device);
    // The row's upgrade button; told as a notice and event entry too.
    void ShowUpdateOffer(int row, const HDevice& device, bool tell);
    void SetAddress(QStandardItem* item, const Zelvio::tagDeviceData& data);
    void InvertChanged(int row);
    void ReplaceUpgradeCell(int row, QStandardItem* cell);
    static bool ReadData(const HDevice& device, Zelvio::tagDeviceData& data);

    std::vector<HDevice> m_devices;
    std::vector<std::unique_ptr<Watch>> m_watches;
    std::vector<std::unique_ptr<Watch>> m_retired;
};
