/*
 * Answers whether the current user holds a right, asking a replacement check first and the user
 * manager when none is set.
 */
#include "NVRRights.h"

#include "InfoMgr/UserMgr/CUserMgr.h"

namespace NVRRights {

namespace {

Check& Override()
{
    static Check check;
    return check;
}

}  // namespace

bool May(PermissionType type, unsigned int streamKey)
{
    if (Override())
        return Override()(type, streamKey);
    return Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(type, streamKey);
}

void Replace(Check check)
{
    Override() = std::move(check);
}

}  // namespace NVRRights
