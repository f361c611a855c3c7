#pragma once

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "Public/CSingleton.h"

#include <mutex>
#include <shared_mutex>

namespace ZelvioTest {

// Empties the model in memory, groups first, leaving the rows stored.
inline void ClearModel()
{
    Zelvio::CGroupMgr* groups = Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance();
    std::unique_lock<std::shared_mutex> lock(groups->m_mutex);
    groups->ClearWithoutDB(lock);
    lock.unlock();
    Zelvio::CSingleton<Zelvio::CSMSMgr>::Instance()->UninitSMSMgr();
    Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->UninitDeviceMgr();
}

}  // namespace ZelvioTest
