#include "CWorkStateMgr.h"

#include "CWorkState.h"
#include "Private/CRealStreamMgr.h"

#include "InfoMgr/DataProcess/StringToArray.h"

namespace Zelvio {

namespace {

CWorkState* Registry()
{
    return CSingleton<CWorkState>::Instance();
}

}  // namespace

void CWorkStateMgr::InitWorkStateMgr()
{
    m_PreviewWorkState.LoadFromDB();
}

void CWorkStateMgr::UninitWorkStateMgr()
{
    m_PreviewWorkState.Save();
}

void CWorkStateMgr::ClearSpecifiedGroup(unsigned int groupLSH)
{
    m_PreviewWorkState.ClearStreamsByGroup(groupLSH);
    Registry()->ClearStreamGroupByGroup(groupLSH);
}

bool CWorkStateMgr::IsStreamWork(unsigned int streamLSH) const
{
    return Registry()->IsStreamWork(streamLSH);
}

bool CWorkStateMgr::IsGroupWork(unsigned int groupLSH) const
{
    return Registry()->IsGroupWork(groupLSH);
}

bool CWorkStateMgr::IsDeviceWork(unsigned int deviceLSH) const
{
    return Registry()->IsDeviceWork(deviceLSH) || m_PreviewWorkState.IsDeviceWorkingWithGroup(deviceLSH);
}

bool CWorkStateMgr::IsSMSWork(unsigned int smsLSH) const
{
    // Streams straight from a device carry no server, which reads as -1.
    if (smsLSH == static_cast<unsigned int>(-1))
        return false;
    return CSingleton<CRealStreamMgr>::Instance()->IsSMSWork(smsLSH);
}

std::string CWorkStateMgr::Log() const
{
    std::string text = "Group cycling: \n";
    for (const CPreviewWorkState::GroupWorkState& state : m_PreviewWorkState.GetGroupStates()) {
        std::string values;
        ArrayToString<int32_t>(values, state.values, ',');
        text += "Group LSH: " + std::to_string(state.group) + "\n";
        text += "Cycline time and windows: " + values + "\n";
    }
    text += "Stream work state: \n";
    text += Registry()->Log();
    return text;
}

}  // namespace Zelvio
