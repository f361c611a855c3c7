#pragma once

#include "CBusinessInterfaceMgr.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "Public/CHandle.h"
#include "Public/CHandleException.h"

// What the play window's source files share.
namespace PlayWndShared {

inline CBusinessInterfaceMgr* Presenter()
{
    return CBusinessInterfaceMgr::m_sInstance;
}

// The camera's row key; -1 for none or a camera deleted meanwhile.
inline unsigned int KeyOf(const Zelvio::CHandle<Zelvio::CStream>& camera)
{
    try {
        return camera.Empty() ? unsigned(-1) : camera->GetStreamData().LSH;
    } catch (const Zelvio::CHandleException&) {
        return unsigned(-1);
    }
}

}  // namespace PlayWndShared
