/*
 * Turns the device SDK's last error into the operator's sentence and singles out the two codes
 * that mean a refused right.
 */
#include "DeviceSdkError.h"

#include "CErrorInfoMgr.h"
#include "Public/CErrorMgr.h"
#include "Public/CSingleton.h"

#include <corlink/Corlink.h>

namespace DeviceSdkError {

bool IsRightRefused(uint32_t error)
{
    return error == 2 || error == 13;
}

QString LastErrorText()
{
    // Fetched first, because a later SDK call could replace it.
    const uint32_t error = CORLINK_GetLastError();
    const uint32_t module =
        Zelvio::CErrorMgr::CreateModuleCode(Zelvio::CErrorMgr::MAIN_PTZ_AND_CONFIG, Zelvio::CErrorMgr::SUB_DEVICE_SDK);
    return Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetErrorInfo(module, error);
}

}  // namespace DeviceSdkError
