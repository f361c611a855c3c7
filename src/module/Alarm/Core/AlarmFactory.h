#pragma once

#include "AlarmInfo.h"

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/NVRMgr/CNVR.h"
#include "Public/CBaseThread.h"
#include "Public/CHandle.h"

#include <corlink/Corlink.h>
#include <zorp/Zorp.h>

#include <boost/pool/pool.hpp>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Zelvio {

using AlarmInfoPtr = std::shared_ptr<CAlarmInfo>;
using AlarmInfoList = std::vector<AlarmInfoPtr>;

class CBaseAlarmFactory {
public:
    virtual ~CBaseAlarmFactory() = default;
    virtual void ProductAlarms() = 0;
    virtual void StopAlarms() {}
};

namespace details {

template <int N> struct Int2AlarmType;
template <> struct Int2AlarmType<CORLINK_COMMAND_ALARM_V30> { using Type = CORLINK_ALARMINFO_V30; };
template <> struct Int2AlarmType<CORLINK_COMMAND_ALARM> { using Type = CORLINK_ALARMINFO; };

template <int N> void* MallocImpl(uint32_t /*length*/)
{
    return CAlarmInfoMemPoolBase<typename Int2AlarmType<N>::Type>::SafeMalloc();
}

template <int N> bool FreeImpl(void* buffer)
{
    return CAlarmInfoMemPoolBase<typename Int2AlarmType<N>::Type>::Destruct(
        static_cast<typename Int2AlarmType<N>::Type*>(buffer));
}

void* AlarmerPoolMallocHelper(int32_t command, uint32_t length);
bool AlarmerPoolFreeHelper(int32_t command, void* buffer);

// " A1".." A32", " D1".." D128", then nothing.
std::string AlarmInputToString(uint32_t input);

// " HDD<i+1>" for every element that is 1.
template <typename T, size_t N> std::string HDDsToString(const T (&disks)[N])
{
    std::string text;
    for (size_t i = 0; i < N; ++i) {
        if (disks[i] == 1)
            text += " HDD" + std::to_string(i + 1);
    }
    return text;
}

// The enabled, non-zero channels of the device whose element is 1.
template <typename T, size_t N>
void GetAlarmChannelForDevice(const CHandle<CDevice>& device, const T (&array)[N], std::vector<unsigned int>& keys,
                              std::vector<std::string>& names);

}  // namespace details

// Turns the device SDK's alarm messages into alarm records: the SDK's thread
// only queues a copy, the factory's own thread converts and hands the
// records to the alarm centre.
class CAlarmFactoryV30 : public CBaseAlarmFactory, public CBaseThread {
public:
    struct AlarmRawData {
        int32_t command = 0;
        unsigned char alarmer[sizeof(CORLINK_ALARMER)];
        void* buffer = nullptr;
        uint32_t length = 0;
    };

    CAlarmFactoryV30() = default;
    ~CAlarmFactoryV30() override;

    void ProductAlarms() override;
    void StopAlarms() override;

    static void SDKCallback(int32_t command, CORLINK_ALARMER* alarmer, char* buffer, uint32_t length, void* user);
    // Queues one message; false when it was dropped.
    bool CreateAlarm(int32_t command, const CORLINK_ALARMER* alarmer, const char* buffer, uint32_t length);

    // True once every queued message has reached the centre.
    bool IsIdle() const;

    // The records one message gives (for the tests of the conversion).
    static void Convert(const AlarmRawData& raw, AlarmInfoList& records);

protected:
    bool InitInstance() override;
    void ExitInstance() override;
    bool Run() override;

private:
    void Process(AlarmRawData* raw);
    // The message's block and storage; the queue's lock is held.
    void GiveBack(AlarmRawData* raw);

    // The records of the message being converted, on the factory's thread
    // alone: one vector for all, not one grown for each message.
    AlarmInfoList m_records;
    std::list<AlarmRawData*> m_queue;
    // Messages taken off the queue and not yet all through the centre.
    bool m_bConverting = false;
    // Storage for queued messages, under the queue's lock; what is still
    // queued at the end is given back by the destructor.
    boost::pool<> m_rawPool { sizeof(AlarmRawData), 32, 0 };
    mutable ZORP_Mutex m_queueMutex;
};

}  // namespace Zelvio
