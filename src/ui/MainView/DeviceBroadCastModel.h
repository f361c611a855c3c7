#pragma once

#include <QStandardItemModel>

// The devices of the voice broadcast, registered by the first broadcast
// widget that asks for it.
class DeviceBroadCastModel : public QStandardItemModel {
    Q_OBJECT
public:
    explicit DeviceBroadCastModel(QObject* parent = nullptr);
    ~DeviceBroadCastModel() override;

signals:
    void SignalBeginThread();
};
