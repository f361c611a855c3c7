#include "DeviceBroadCastModel.h"

DeviceBroadCastModel::DeviceBroadCastModel(QObject* parent) : QStandardItemModel(parent) {}

DeviceBroadCastModel::~DeviceBroadCastModel() = default;

bool DeviceBroadCastModel::IsDeviceBroadcast(unsigned int deviceKey) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const QVariant key = index(row, 0).data(kDeviceKeyRole);
        if (key.isValid() && key.toUInt() == deviceKey)
            return true;
    }
    return false;
}
