#include "RemoteStream.h"

#include "DeviceTime.h"
#include "NetworkDriveMapper.h"

#include "Log/LogService.h"
#include "Playback/CNASContinuousFile.h"
#include "Public/CError.h"

#include <filoran/Filoran.h>

#include <cstring>
#include <ctime>

namespace Zelvio {

namespace {

// Serves every remote stream; its destructor releases the mappings at exit.
CNetworkDriveMapper g_networkDriveMapper;

// Written to the log with the error.
const char* const kUnknownSource
    = "Unknown stream data source type";

const CErrorMgr::ErrorMgrMainModule kPlayback = CErrorMgr::MAIN_PLAYBACK;

bool IsDeviceType(int type)
{
    return type == CPlaybackFile::SimplePlayback || type == CPlaybackFile::DVRContinuous
        || type == CPlaybackFile::DVREvent || type == CPlaybackFile::DVRLabel
        || type == CPlaybackFile::NVRContinuous;
}

}  // namespace

CNetworkDriveMapper& CRemoteStream::NetworkDriveMapper()
{
    return g_networkDriveMapper;
}

CRemoteStream::CRemoteStream() = default;

CRemoteStream::~CRemoteStream()
{
    try {
        Stop();
    } catch (const CError&) {
        // The stream was closed before the throw; nothing is left open.
    }
}

void CRemoteStream::SetCallBack(DataCallBack callback, unsigned int user)
{
    m_fnCallBack = callback;
    m_uUser = user;
}

void CRemoteStream::StartDeviceStream(int handle)
{
    CORLINK_SetPlayDataCallBack(handle, m_fnCallBack, m_uUser);
    CORLINK_PlayBackControl(handle, CORLINK_PLAYSTART, 0, nullptr);
}

void CRemoteStream::Opened(int handle, const std::shared_ptr<CPlaybackFile>& file, bool fromLibrary)
{
    m_iStreamHandle = handle;
    m_pFile = file;
    m_bFromLibrary = fromLibrary;
}

bool CRemoteStream::PlayFromDevice(const std::shared_ptr<CPlaybackFile>& file, int userID, unsigned int channelNo,
                                   bool afterNasFailure)
{
    const CORLINK_TIME begin = ToDeviceTime(file->GetStreamBegTime());
    const CORLINK_TIME end = ToDeviceTime(file->GetStreamEndTime());
    const int handle = CORLINK_PlayBackByTime(userID, int32_t(channelNo), &begin, &end, nullptr);
    if (handle == -1) {
        const uint32_t error = CORLINK_GetLastError();
        SetLastErrorCode(kPlayback, CErrorMgr::SUB_DEVICE_SDK, error);
        if (afterNasFailure)
            ZLOG(ERR, "[ov][CRemoteStream::StartByTime]failed to NAS mapping, and CORLINK_PlayBackByTime failure, "
                      "error code: [%d]", int(error));
        else
            ZLOG(ERR, "[ov][CRemoteStream::StartByTime]CORLINK_PlayBackByTime failure, error code: [%d]", int(error));
        return false;
    }
    StartDeviceStream(handle);
    Opened(handle, file, false);
    return true;
}

bool CRemoteStream::PlayFromNas(const std::shared_ptr<CPlaybackFile>& file, const std::string& folder)
{
    const auto* nas = static_cast<const CNASContinuousFile*>(file.get());
    HD_FILE_SOURCE source = {};
    source.folder = folder.c_str();
    const int handle = HD_FILE_GetStreamByTimeEx(&source, time_t(file->GetStreamBegTime()),
                                                 time_t(file->GetStreamEndTime()), nas->DiskNo,
                                                 HD_FILE_MODE_BY_TIME, NasCallBack, this);
    if (handle == -1) {
        const uint32_t error = HD_FILE_GetLastError();
        SetLastErrorCode(kPlayback, CErrorMgr::SUB_RECORD_FILE, error);
        ZLOG(ERR, "[ov][CRemoteStream::StartByTime]HD_FILE_GetStreamByTimeEx failure, error code: [%d]", int(error));
        g_networkDriveMapper.DeleteNetworkDrive(nas->ShareAddress);
        return false;
    }
    Opened(handle, file, true);
    return true;
}

bool CRemoteStream::StartByTime(const std::shared_ptr<CPlaybackFile>& file, int userID, unsigned int channelNo)
{
    Stop();
    if (!file)
        return false;
    const int type = file->GetFileType();
    if (IsDeviceType(type))
        return PlayFromDevice(file, userID, channelNo, false);
    if (type != CPlaybackFile::NASContinuous)
        return false;  // a smart search hit has no stream of its own

    const auto* nas = static_cast<const CNASContinuousFile*>(file.get());
    const std::string folder = g_networkDriveMapper.CreateNetworkDrive(nas->ShareAddress);
    if (folder.empty()) {
        ZLOG(INF, "[ovt][CRemoteStream::StartByTime]NAS mapping failed, call CORLINK_PlayBackByTime to get stream "
                  "from device! Device iUserID = %d, uChannelNo = %d!", userID, channelNo);
        return PlayFromDevice(file, userID, channelNo, true);
    }
    return PlayFromNas(file, folder);
}

bool CRemoteStream::StartByTime(const std::shared_ptr<CPlaybackFile>& file, int userID, unsigned int channelNo,
                                const NVRParamEx& recorder)
{
    Stop();
    if (!file)
        return false;
    CORLINK_PLAYCOND_LOCREC condition;
    memset(&condition, 0, sizeof(condition));
    condition.size = sizeof(condition);
    CopyDeviceText(recorder.strDevAddr, condition.address, 16);
    condition.port = uint16_t(recorder.iPort & 0xffff);
    CopyDeviceText(recorder.strSerialNo, condition.serialNumber, sizeof(condition.serialNumber));
    condition.channel = int32_t(channelNo);
    condition.start = ToDeviceTime(file->GetStreamBegTime());
    condition.stop = ToDeviceTime(file->GetStreamEndTime());
    const int handle = CORLINK_PlayBackByTime_LOCREC(userID, &condition);
    if (handle == -1) {
        SetLastErrorCode(kPlayback, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
        return false;
    }
    StartDeviceStream(handle);
    Opened(handle, file, false);
    return true;
}

bool CRemoteStream::StartByFileName(const std::shared_ptr<CPlaybackFile>& file, int userID)
{
    Stop();
    if (!file)
        return false;
    const int type = file->GetFileType();
    if (type == CPlaybackFile::NASContinuous) {
        SetLastErrorCode(kPlayback, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
        return false;
    }
    if (type != CPlaybackFile::DVRContinuous && type != CPlaybackFile::NVRContinuous) {
        SetLastErrorCode(kPlayback, CErrorMgr::SUB_OWN, 8);
        return false;
    }
    char name[100] = {};
    CopyDeviceText(file->FileName, name, sizeof(name));
    const int handle = CORLINK_PlayBackByName(userID, name, nullptr);
    if (handle == -1) {
        SetLastErrorCode(kPlayback, CErrorMgr::SUB_DEVICE_SDK, CORLINK_GetLastError());
        return false;
    }
    StartDeviceStream(handle);
    Opened(handle, file, false);
    return true;
}

int CRemoteStream::GetStreamPos()
{
    if (m_iStreamHandle == -1 || !m_pFile)
        return 0;
    const int type = m_pFile->GetFileType();
    if (type == CPlaybackFile::NASContinuous && m_bFromLibrary)
        return HD_FILE_GetPos(m_iStreamHandle);
    if (!IsDeviceType(type) && type != CPlaybackFile::NASContinuous)
        throw CError(2, kUnknownSource, 0);
    uint32_t position = 0;
    if (!CORLINK_PlayBackControl_V40(m_iStreamHandle, CORLINK_PLAYGETPOS, nullptr, 0, &position, nullptr)) {
        ZLOG(ERR, "[ov]CORLINK_PlayBackControl_V40 error, return 200, error code: [%d]", int(CORLINK_GetLastError()));
        return 200;
    }
    return int(position);
}

bool CRemoteStream::SetStreamSpeed(unsigned int speed)
{
    if (m_iStreamHandle == -1 || !m_pFile) {
        SetLastErrorCode(kPlayback, CErrorMgr::SUB_OWN, 0);
        return false;
    }
    // The recording-file library has no speed of its own to set.
    if (m_bFromLibrary)
        return true;
    const uint32_t value = speed;
    if (!CORLINK_PlayBackControl_V40(m_iStreamHandle, CORLINK_PLAYSETSPEED, &value, sizeof(value), nullptr,
                                     nullptr)) {
        const uint32_t error = CORLINK_GetLastError();
        // The code and its reason.
        ZLOG(ERR, "[ov]CRemoteStream::SetDownloadSpeed Setting the download speed failed, error code: [%d], reason: [%s]", int(error),
             CORLINK_GetErrorMsg(error));
        SetLastErrorCode(kPlayback, CErrorMgr::SUB_DEVICE_SDK, error);
        return false;
    }
    return true;
}

void CRemoteStream::Stop()
{
    if (m_iStreamHandle == -1 || !m_pFile)
        return;
    const int handle = m_iStreamHandle;
    const std::shared_ptr<CPlaybackFile> file = m_pFile;
    const bool fromLibrary = m_bFromLibrary;
    m_iStreamHandle = -1;
    m_pFile.reset();
    m_bFromLibrary = false;

    const int type = file->GetFileType();
    if (type == CPlaybackFile::NASContinuous && fromLibrary) {
        HD_FILE_Stop(handle);
        g_networkDriveMapper.DeleteNetworkDrive(static_cast<const CNASContinuousFile*>(file.get())->ShareAddress);
        return;
    }
    // Only the SDK opens streams of other kinds (the recorder path takes any
    // file): closed first, so a stream of a kind not known never stays open.
    CORLINK_StopPlayBack(handle);
    if (!IsDeviceType(type) && type != CPlaybackFile::NASContinuous)
        throw CError(2, kUnknownSource, 0);
}

void CRemoteStream::NasCallBack(int32_t handle, uint32_t dataType, uint8_t* data, uint32_t length, void* user)
{
    auto* self = static_cast<CRemoteStream*>(user);
    if (self && self->m_uUser != 0 && self->m_fnCallBack)
        self->m_fnCallBack(handle, dataType, data, length, self->m_uUser);
}

}  // namespace Zelvio
