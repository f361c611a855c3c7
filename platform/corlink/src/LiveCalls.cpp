// The live-view calls of the device SDK stand-in.
#include "corlink/Corlink.h"
#include "corlink/CorlinkSim.h"
#include "corlink/CorlinkWorld.h"

#include "SdkState.h"

using namespace CorlinkSim;

int32_t CORLINK_RealPlay_V40(int32_t, const CORLINK_PREVIEWINFO*, CORLINK_REALDATA_CALLBACK, void*)
{
    return Fail(23) - 1;
}

int32_t CORLINK_ZeroStartPlay(int32_t, const CORLINK_CLIENTINFO*, CORLINK_REALDATA_CALLBACK, void*, int32_t)
{
    return Fail(23) - 1;
}

int CORLINK_StopRealPlay(int32_t)
{
    return Fail(12);
}

int CORLINK_ZeroStopPlay(int32_t)
{
    return Fail(12);
}

int CORLINK_SetRealDataCallBack(int32_t, CORLINK_REALDATA_CALLBACK, void*)
{
    return Fail(12);
}

int CORLINK_PreviewRequest(int32_t, int32_t, const CORLINK_PREVIEW_REQUEST*, uint32_t)
{
    return Fail(23);
}

int CORLINK_SetPreviewResponseCallBack(CORLINK_PREVIEW_RESPONSE_CALLBACK, void*)
{
    return Fail(23);
}

int CORLINK_MakeKeyFrame(int32_t, int32_t)
{
    return Fail(23);
}

int CORLINK_MakeKeyFrameSub(int32_t, int32_t)
{
    return Fail(23);
}

int CORLINK_ZeroMakeKeyFrame(int32_t, int32_t)
{
    return Fail(23);
}

bool CorlinkSim_StallStream(const std::string&, int32_t, int, bool)
{
    return false;
}

bool CorlinkSim_ChangeStreamHeader(const std::string&, int32_t, int, uint16_t, uint16_t)
{
    return false;
}

bool CorlinkSim_FailNextLiveOpen(const std::string&, uint32_t)
{
    return false;
}

int64_t CorlinkSim_KeyFrameRequestCount(const std::string&, int32_t, int)
{
    return -1;
}

int CorlinkSim_LiveHandleCount(const std::string&, int32_t, int)
{
    return -1;
}

int CorlinkSim_RelayCount(const std::string&)
{
    return -1;
}

bool CorlinkSim_SetStreamPace(const std::string&, double)
{
    return false;
}

bool CorlinkSim_AdvanceStreamTime(const std::string&, uint32_t)
{
    return false;
}

bool CorlinkSim_SetHandlePace(int32_t, double)
{
    return false;
}

bool CorlinkSim_AdvanceHandleTime(int32_t, uint32_t)
{
    return false;
}

int64_t CorlinkSim_HandleFramesSent(int32_t)
{
    return -1;
}

uint32_t CorlinkWorld_FindRtspServer(const char*, uint16_t)
{
    return CORLINK_WORLD_RELAY_NO_SERVER;
}

int32_t CorlinkWorld_OpenRelay(const CorlinkWorld_RelayTarget*, CorlinkWorld_RelayCallback, void*, uint32_t* error)
{
    if (error)
        *error = CORLINK_WORLD_RELAY_NO_SERVER;
    return -1;
}

uint32_t CorlinkWorld_CloseRelay(int32_t)
{
    return CORLINK_WORLD_RELAY_NO_HANDLE;
}
