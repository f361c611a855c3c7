#pragma once

#include <QStandardItemModel>

// The devices of the voice broadcast, registered by the first broadcast
// widget that asks for it.
class DeviceBroadCastModel : public QStandardItemModel {
    Q_OBJECT
public:
    explicit DeviceBroadCastModel(QObject* parent = nullptr);
    ~DeviceBroadCastModel() override;

    // The key of a row's device, in column 0.
    static constexpr int kDeviceKeyRole = Qt::UserRole + 1;
    // True when the device takes part in the broadcast now.
    bool IsDeviceBroadcast(unsigned int deviceKey) const;

signals:
    void SignalBeginThread();
};
