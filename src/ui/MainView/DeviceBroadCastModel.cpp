#include "DeviceBroadCastModel.h"

DeviceBroadCastModel::DeviceBroadCastModel(QObject* parent) : QStandardItemModel(parent) {}

DeviceBroadCastModel::~DeviceBroadCastModel() = default;
