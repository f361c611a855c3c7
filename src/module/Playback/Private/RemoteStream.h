#pragma once

#include "CObservableRemoteStream.h"

#include "Playback/CPlaybackFile.h"
#include "Public/CBaseErrorCode.h"

#include <corlink/Corlink.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Zelvio {

class CNetworkDriveMapper;

// The device a PC recorder is asked to play a recording of.
struct NVRParamEx {
    int iPort = 0;  // the low 16 bits are sent
    std::string strDevAddr;
    std::string strSerialNo;
};

// The stream of one found recording for a stream player or downloader: from
// a device by time or name, from a PC recorder, or from a network disk
// through its mapped share (from the device when the share cannot be
// mapped). Every block goes to the owner's one data callback on the
// library's thread: type 1 the header, type 2 stream data. The owner
// serialises every call; it polls the position (100 the end, 200 broken).
class CRemoteStream : public CObservableRemoteStream, public CBaseErrorCode {
public:
    typedef void (*DataCallBack)(int handle, unsigned int dataType, unsigned char* data, unsigned int length,
                                 unsigned int user);

    CRemoteStream();
    // Stops an open stream: once it returns no callback can reach the owner.
    ~CRemoteStream() override;
    CRemoteStream(const CRemoteStream&) = delete;
    CRemoteStream& operator=(const CRemoteStream&) = delete;

    // Once, before any start; blocks are dropped while the user value is 0.
    void SetCallBack(DataCallBack callback, unsigned int user);

    bool StartByTime(const std::shared_ptr<CPlaybackFile>& file, int userID, unsigned int channelNo);
    // From a PC recorder that holds the recordings of the device described.
    bool StartByTime(const std::shared_ptr<CPlaybackFile>& file, int userID, unsigned int channelNo,
                     const NVRParamEx& recorder);
    bool StartByFileName(const std::shared_ptr<CPlaybackFile>& file, int userID);

    // 0-100 delivered, 200 broken, 0 when nothing is open.
    int GetStreamPos();
    bool SetStreamSpeed(unsigned int speed);
    void Stop();

    // The SDK's or the library's stream handle; -1 when nothing is open.
    int GetStreamHandle() const { return m_iStreamHandle; }
    bool IsFromRecordFileLibrary() const { return m_bFromLibrary; }

    // The recording-file library's data callback; user is the remote stream.
    static void NasCallBack(int32_t handle, uint32_t dataType, uint8_t* data, uint32_t length, void* user);
    // The one mapper of the process, which every remote stream uses.
    static CNetworkDriveMapper& NetworkDriveMapper();

private:
    // The common tail of the SDK paths: data callback, then start.
    void StartDeviceStream(int handle);
    void Opened(int handle, const std::shared_ptr<CPlaybackFile>& file, bool fromLibrary);
    bool PlayFromDevice(const std::shared_ptr<CPlaybackFile>& file, int userID, unsigned int channelNo,
                        bool afterNasFailure);
    bool PlayFromNas(const std::shared_ptr<CPlaybackFile>& file, const std::string& folder);

    int m_iStreamHandle = -1;
    std::shared_ptr<CPlaybackFile> m_pFile;
    DataCallBack m_fnCallBack = nullptr;
    unsigned int m_uUser = 0;
    bool m_bFromLibrary = false;
};

static_assert(std::is_same<CRemoteStream::DataCallBack, CORLINK_PLAYDATA_CALLBACK>::value,
              "the owner's callback goes to the SDK as it is");

}  // namespace Zelvio
