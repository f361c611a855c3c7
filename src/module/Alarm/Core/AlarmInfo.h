#pragma once

#include "Public/StringResource.h"

#include <zorp/Zorp.h>

#include <boost/pool/pool.hpp>

#include <cstdint>
#include <ctime>
#include <new>
#include <string>

namespace Zelvio {

// The alarm type as the device SDK's messages number it, also the LogType of
// an alarm-log row. 11 has no record.
namespace AlarmType {
enum Type : uint32_t {
    Semaphore = 0,
    HDDFull = 1,
    SignalLoss = 2,
    MotionDetection = 3,
    HDDNotFormatted = 4,
    HDDReadAndWriteFailed = 5,
    MaskAlarm = 6,
    VideoStandardNotMatch = 7,
    IllegalAccess = 8,
    VidoSignalExcepted = 9,
    RecordExcepted = 10,
    RaidExcepted = 12,
    ResolutionNotMatch = 13,
};
}  // namespace AlarmType

// One mutex-guarded pool of storage for T, growing by chunks of 32. The pools
// are made on first use and never destroyed: records may still be held by
// singletons and threads while the program ends. Storage goes back to the
// front of the free list: a burst of thousands of records given back costs
// one step each, not a walk over the free list to keep it in address order.
template <class T>
class CAlarmInfoMemPoolBase {
public:
    // Raw storage for one T; throws std::bad_alloc.
    static void* SafeMalloc()
    {
        Pool& pool = GetPool();
        void* storage;
        {
            ZORP_Guard guard(pool.mutex);
            storage = pool.storage.malloc();
        }
        if (!storage)
            throw std::bad_alloc();
        return storage;
    }

    // Runs T's destructor and gives the storage back; false for null.
    static bool Destruct(T* object)
    {
        if (!object)
            return false;
        Pool& pool = GetPool();
        ZORP_Guard guard(pool.mutex);
        struct GiveBack {
            Pool& pool;
            T* object;
            ~GiveBack() { pool.storage.free(object); }
        } giveBack { pool, object };
        object->~T();
        return true;
    }

protected:
    // Storage from SafeMalloc on which no T was built.
    static void Release(void* storage)
    {
        Pool& pool = GetPool();
        ZORP_Guard guard(pool.mutex);
        pool.storage.free(storage);
    }

private:
    struct Pool {
        boost::pool<> storage { sizeof(T), 32, 0 };
        ZORP_Mutex mutex;
    };
    static Pool& GetPool()
    {
        static Pool* pool = new Pool;
        return *pool;
    }
};

// An alarm as it travels from the factory through the centre to the
// listeners. Never changed once built, so any thread may read one it holds.
class CAlarmInfo {
public:
    enum Source : int32_t { SOURCE_DEVICE = 0, SOURCE_NVR = 1, SOURCE_DECODER = 2 };
    static constexpr unsigned int s_uNPOS = static_cast<unsigned int>(-1);

    virtual AlarmType::Type GetAlarmType() const = 0;
    virtual unsigned int GetDeviceLSH() const { return m_uOwner; }
    virtual unsigned int GetChannelLSH() const { return s_uNPOS; }
    virtual time_t GetAlarmTime() const { return m_time; }
    // The translated name of the type; the same pointer for a whole class.
    virtual const char* GetContent() const = 0;
    // A copy from the class's pool, released with Destruct.
    virtual CAlarmInfo* Duplicate() const = 0;
    virtual ~CAlarmInfo() = default;

    Source GetSource() const { return m_source; }
    const std::string& GetDetail() const { return m_strDetail; }

    // Gives any record back to its class's pool; false for null or a code
    // without a class.
    static bool Destruct(CAlarmInfo* info);

protected:
    CAlarmInfo(Source source, unsigned int owner, const std::string& detail);
    CAlarmInfo(const CAlarmInfo&) = default;
    CAlarmInfo& operator=(const CAlarmInfo&) = delete;

private:
    Source m_source;
    unsigned int m_uOwner;
    time_t m_time;
    std::string m_strDetail;
};

using TextField = char (StringResource::*)[257];

// What the thirteen record classes share: the type code, the content text,
// the pool and whether a channel key follows the common fields.
template <class T, AlarmType::Type Code, TextField Content>
class CAlarmInfoOf : public CAlarmInfo, public CAlarmInfoMemPoolBase<T> {
public:
    AlarmType::Type GetAlarmType() const override { return Code; }
    const char* GetContent() const override { return g_struStrResource.*Content; }
    CAlarmInfo* Duplicate() const override { return Make(static_cast<const T&>(*this)); }

    using CAlarmInfoMemPoolBase<T>::Destruct;

protected:
    using CAlarmInfo::CAlarmInfo;

    template <typename... Args> static T* Make(Args&&... args)
    {
        void* storage = CAlarmInfoMemPoolBase<T>::SafeMalloc();
        try {
            return new (storage) T(std::forward<Args>(args)...);
        } catch (...) {
            CAlarmInfoMemPoolBase<T>::Release(storage);
            throw;
        }
    }
};

template <class T, AlarmType::Type Code, TextField Content>
class CDeviceAlarmInfoOf : public CAlarmInfoOf<T, Code, Content> {
public:
    static T* Construct(CAlarmInfo::Source source, unsigned int owner, const std::string& detail)
    {
        return CAlarmInfoOf<T, Code, Content>::Make(source, owner, detail);
    }

protected:
    using CAlarmInfoOf<T, Code, Content>::CAlarmInfoOf;
};

template <class T, AlarmType::Type Code, TextField Content>
class CChannelAlarmInfoOf : public CAlarmInfoOf<T, Code, Content> {
public:
    static T* Construct(CAlarmInfo::Source source, unsigned int owner, unsigned int channel,
                        const std::string& detail)
    {
        return CAlarmInfoOf<T, Code, Content>::Make(source, owner, channel, detail);
    }
    unsigned int GetChannelLSH() const override { return m_uChannel; }

protected:
    CChannelAlarmInfoOf(CAlarmInfo::Source source, unsigned int owner, unsigned int channel,
                        const std::string& detail)
        : CAlarmInfoOf<T, Code, Content>(source, owner, detail), m_uChannel(channel)
    {
    }
    CChannelAlarmInfoOf(const CChannelAlarmInfoOf&) = default;

private:
    unsigned int m_uChannel;
};

#define ZELVIO_ALARM_CLASS(Name, Kind, Code, Field)                                        \
    class Name final : public Kind<Name, AlarmType::Code, &StringResource::Field> {       \
        friend class CAlarmInfoOf<Name, AlarmType::Code, &StringResource::Field>;          \
        using Kind<Name, AlarmType::Code, &StringResource::Field>::Kind;                   \
    public:                                                                                \
        Name(const Name&) = default;                                                       \
    }

ZELVIO_ALARM_CLASS(CSemaphoreAlarmInfo, CChannelAlarmInfoOf, Semaphore, szSensorAlarm);
ZELVIO_ALARM_CLASS(CHDDFullAlarmInfo, CDeviceAlarmInfoOf, HDDFull, szHDDFullAlarm);
ZELVIO_ALARM_CLASS(CSignalLossAlarmInfo, CChannelAlarmInfoOf, SignalLoss, szVideoLostAlarm);
ZELVIO_ALARM_CLASS(CMotionDetectionAlarmInfo, CChannelAlarmInfoOf, MotionDetection, szMotionDetectionAlarm);
ZELVIO_ALARM_CLASS(CHDDNotFormattedAlarmInfo, CDeviceAlarmInfoOf, HDDNotFormatted, szHDDUnformattedAlarm);
ZELVIO_ALARM_CLASS(CHDDReadAndWriteFailedAlarmInfo, CDeviceAlarmInfoOf, HDDReadAndWriteFailed,
                   szHDDReadWriteErrorAlarm);
ZELVIO_ALARM_CLASS(CMaskAlarmAlarmInfo, CChannelAlarmInfoOf, MaskAlarm, szVideoTamperingAlarm);
ZELVIO_ALARM_CLASS(CVideoStandardNotMatchAlarmInfo, CDeviceAlarmInfoOf, VideoStandardNotMatch,
                   szVideoStandardMismatchAlarm);
ZELVIO_ALARM_CLASS(CIllegalAccessAlarmInfo, CDeviceAlarmInfoOf, IllegalAccess, szIllegalAccessAlarm);
ZELVIO_ALARM_CLASS(CVidoSignalExceptedAlarmInfo, CChannelAlarmInfoOf, VidoSignalExcepted, szVideoSignalException);
ZELVIO_ALARM_CLASS(CRecordExceptedAlarmInfo, CChannelAlarmInfoOf, RecordExcepted, szRecordErrorAlarm);
ZELVIO_ALARM_CLASS(CRaidExceptedAlarmInfo, CDeviceAlarmInfoOf, RaidExcepted, szArrayException);
ZELVIO_ALARM_CLASS(CResolutionNotMatchAlarmInfo, CChannelAlarmInfoOf, ResolutionNotMatch,
                   szResolutionMismatchAlarm);

#undef ZELVIO_ALARM_CLASS

}  // namespace Zelvio
