#pragma once

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "Public/CHandle.h"

#include <cstdint>

// What the camera import page is handed of a device and its channels.

struct tagDevInfo {
    char NickName[68] = {0};
    char UserName[36] = {0};
    char Password[20] = {0};
    char Address[16] = {0};
    uint16_t Port = 0;
    Zelvio::CHandle<Zelvio::CDevice> hDevice;
};

struct tagCamraInfo {
    uint8_t ChannelNo = 255;
    uint8_t Reserved[3] = {0, 0, 0};
    char PicturePath[256] = {0};
    Zelvio::CHandle<Zelvio::CChannel> hChannel;
};
