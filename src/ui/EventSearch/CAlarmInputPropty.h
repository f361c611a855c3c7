#pragma once

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"

#include <vector>

// One device of the group the alarm-input list was built for, with the
// group's cameras on it and whether its inputs are rows now.
class CAlarmInputPropty {
public:
    explicit CAlarmInputPropty(const Zelvio::CHandle<Zelvio::CDevice>& device);

    Zelvio::CHandle<Zelvio::CDevice> GetDevice() const { return m_device; }
    // Once per camera object.
    void AddStream(const Zelvio::CHandle<Zelvio::CStream>& stream);
    // At least one listed camera still exists.
    bool IsExitStream() const;

    bool m_bShown = true;

private:
    Zelvio::CHandle<Zelvio::CDevice> m_device;
    std::vector<Zelvio::CHandle<Zelvio::CStream>> m_streams;
};
