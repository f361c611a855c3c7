#pragma once

#include "PreviewEx/CObservableCRealStream.h"
#include "PreviewEx/RealStreamParam.h"

#include "Public/CBaseThread.h"
#include "Public/CNoncopyable.h"
#include "Public/CSimpleErrorCode.h"

#include <corlink/Corlink.h>
#include <zorp/Zorp.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Zelvio {

class CRealStreamImpl;

// One live stream of one device channel in one stream type, fetched once and
// handed to every consumer (CRealStreamMgr finds it for them). Its worker
// connects on its first pass and reconnects whenever no data came for the
// silence limit; each attempt is notified as state 1 or 2.
//
// Locks: the take lock (joining, leaving, the count) before the data lock
// (the consumers, the late joiners and the header cache; held while data is
// handed out on the library's thread). The connect lock guards the
// connection alone and is never held while notifying.
class CRealStream : public CObservableCRealStream,
                    public CBaseThread,
                    public CSimpleErrorCode,
                    private CNoncopyable {
public:
    static constexpr int MAX_CONSUMERS = 65;
    static constexpr int HEADER_SIZE = 40;
    // Own codes (source 0).
    static constexpr uint32_t ERROR_REFUSED = 1;
    // The device's user name or password holds ":", "/" or "@", which would
    // shift the fields of the relay's URL.
    static constexpr uint32_t ERROR_URL_CREDENTIALS = 34;
    // Stream-media client codes (source 3).
    static constexpr uint32_t ERROR_SMS_OPEN = 50;
    static constexpr uint32_t ERROR_SMS_PLAY = 0;

    explicit CRealStream(const RealStreamParam& param);
    // Ends the worker, then the connection.
    ~CRealStream() override;

    // taken: the consumer was added (false also for one already there);
    // false only for a refusal: a full stream or an unknown mode.
    bool StartTakeStream(bool& taken, CRealStreamImpl* consumer);
    // Returns when no delivery to the consumer runs any more; the last one
    // ends the worker and the connection.
    void StopTakeStream(CRealStreamImpl* consumer);
    bool MakeKeyFrame() const;

    // value goes out with the notification of the attempt.
    bool Connect(void* value);
    void Disconnect();

    // One block from a library's data callback, handed to every consumer.
    void InputData(int handle, unsigned int dataType, const unsigned char* data, unsigned int length, void* user);

    const RealStreamParam& GetParam() const { return m_struParam; }
    int GetStreamHandle() const { return m_iStreamHandle.load(); }
    void GetHeader(unsigned char (&header)[HEADER_SIZE]) const;
    int GetConsumerCount() const;

    // The mode-1 URL, or false when the credentials cannot be carried in it.
    static bool BuildRtspUrl(const RealStreamParam& param, std::string& url);

    static void NetSDKRSCallBack(int handle, unsigned int dataType, unsigned char* data, unsigned int length,
                                 void* user);
    static void NetSDKRSCallBackForPush(int handle, unsigned int dataType, unsigned char* data,
                                        unsigned int length, void* user);
    static int SMSRSCallBack(int handle, void* user, int dataType, char* data, int length);
    static int SMSMsgCallBack(int player, int message, int value, int reserved);
    static int PreviewResponseCallBack(int userID, int handle, tagCORLINK_PREVIEWCALLBACKPARAM* param, void* user);

protected:
    bool InitInstance() override { return true; }
    void ExitInstance() override {}
    bool Run() override;

private:
    // What an attempt comes to, notified once the connect lock is released.
    struct Attempt {
        StateType state = STATE_CONNECT_FAILED;
        CErrorMgr::ErrorMgrSubModule source = CErrorMgr::SUB_OWN;
        int code = 0;
    };

    Attempt ConnectDevice();
    Attempt ConnectSMS();
    Attempt ConnectPush();
    bool RequestKeyFrame() const;
    void StampData();

    const RealStreamParam m_struParam;
    // Milliseconds of the last data block or connection attempt; the worker
    // connects at once while it is CONNECT_AT_ONCE.
    static constexpr int64_t CONNECT_AT_ONCE = INT64_MIN;
    std::atomic<int64_t> m_lastDataMs{CONNECT_AT_ONCE};
    std::atomic<int32_t> m_iStreamHandle{-1};
    unsigned char m_header[HEADER_SIZE] = {};
    int m_iCount = 0;
    mutable ZORP_Mutex m_takeMutex;
    ZORP_Mutex m_connectMutex;
    std::vector<CRealStreamImpl*> m_consumers;
    std::vector<CRealStreamImpl*> m_lateJoiners;
    mutable ZORP_Mutex m_dataMutex;
};

}  // namespace Zelvio
