#pragma once

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "Public/CHandle.h"

// One channel whose picture is wanted, with its device.
struct tagChannelSnapshot {
    Zelvio::CHandle<Zelvio::CDevice> hDevice;
    Zelvio::CHandle<Zelvio::CChannel> hChannel;
};
