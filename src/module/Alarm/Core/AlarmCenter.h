#pragma once

#include "AlarmFactory.h"
#include "AlarmInfo.h"

#include "Public/CBaseThread.h"
#include "Public/CSingleton.h"

#include <zorp/Zorp.h>

#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Zelvio {

// Receives new and finished alarms that pass its filters. Receive runs with
// the centre's lock held and must return quickly (a listener that keeps the
// record takes a Duplicate); ReceiveFinishAlarm runs with it released.
class CAlarmListener {
public:
    static constexpr unsigned int s_uNPOS = static_cast<unsigned int>(-1);

    explicit CAlarmListener(unsigned int deviceFilter = s_uNPOS, unsigned int channelFilter = s_uNPOS);
    // A derived listener unregisters in its own destructor: a finish notice
    // under way would otherwise reach a half-destroyed object.
    virtual ~CAlarmListener();
    CAlarmListener(const CAlarmListener&) = delete;
    CAlarmListener& operator=(const CAlarmListener&) = delete;

    virtual void Receive(const CAlarmInfo* info) = 0;
    virtual void ReceiveFinishAlarm(const CAlarmInfo* /*info*/) {}
    // True keeps alarms of the type from the listener.
    virtual bool FilterAlarmType(AlarmType::Type /*type*/) { return false; }

    unsigned int GetDeviceFilter() const { return m_uDeviceFilter; }
    unsigned int GetChannelFilter() const { return m_uChannelFilter; }
    bool IsRegistered() const { return m_bRegistered.load(); }

private:
    friend class CAlarmCenter;
    const unsigned int m_uDeviceFilter;
    const unsigned int m_uChannelFilter;
    std::atomic<bool> m_bRegistered { false };
};

// The application's listener: every new alarm into the alarm log while a
// user is logged in.
class CAlarmAppLog : public CAlarmListener {
public:
    using CAlarmListener::CAlarmListener;
    ~CAlarmAppLog() override;
    void Receive(const CAlarmInfo* info) override;
};

// Keeps the active alarms, folds repeats into them, ends those that are not
// repeated for about ten seconds and tells the listeners.
class CAlarmCenter : public CSingleton<CAlarmCenter>, public CBaseThread {
public:
    CAlarmCenter() = default;
    ~CAlarmCenter() override;

    bool StartCenter();
    void Close();
    void ProcessAlarm(const AlarmInfoList& records);
    void RegisterListener(CAlarmListener* listener);
    void UnregisterListener(CAlarmListener* listener);
    void ClearAlarms();

    // The number of active alarms now.
    size_t ActiveCount() const;

protected:
    bool InitInstance() override;
    void ExitInstance() override;
    bool Run() override;

private:
    // What makes a record a repeat of an active alarm; the alarm time is
    // not part of it.
    struct ActiveKey {
        CAlarmInfo::Source source;
        AlarmType::Type type;
        unsigned int device;
        unsigned int channel;
        std::string detail;
        // Made once with the key: a new alarm's key is looked up, then
        // stored, and looked up again when the alarm ends.
        size_t hash;

        explicit ActiveKey(const CAlarmInfo& record);
        bool operator==(const ActiveKey& other) const;
    };
    struct ActiveKeyHash {
        size_t operator()(const ActiveKey& key) const;
    };
    // An active alarm and the run-time second it was last raised or
    // refreshed in; key is its entry's in the index.
    struct Active {
        AlarmInfoPtr alarm;
        uint32_t stamp;
        const ActiveKey* key;
    };
    using Listeners = std::vector<CAlarmListener*>;

    // Refreshes the active alarm the key belongs to; false when none does.
    bool FilterAlarmInfo(const ActiveKey& key);
    // Takes the least recently refreshed alarm out of the lists and the
    // index; the lock is held and the list is not empty.
    AlarmInfoPtr PopOldest();
    // Whether the record passes the listener's filters.
    static bool Passes(CAlarmListener* listener, const CAlarmInfo& record);
    // Finish notices with the centre's lock released, each under the
    // delivery guard so that an unregistered listener hears nothing more.
    void DeliverFinish(const AlarmInfoPtr& record);
    bool IsListed(CAlarmListener* listener) const;

    // Least recently refreshed first; one node for an alarm and its stamp.
    std::list<Active> m_alarms;
    // Every active alarm by its key, kept in step with the list under the
    // same lock: a burst of distinct alarms costs one lookup each instead of
    // a walk over all the others. A key is active at most once, as a record
    // equal to an active alarm is folded into it, so the entry found is the
    // one a walk in list order would meet first.
    std::unordered_map<ActiveKey, std::list<Active>::iterator, ActiveKeyHash> m_index;
    // Replaced, never changed in place: a walk holds the list as it was
    // when the walk began, so a burst of new alarms copies no list, and a
    // listener that registers or unregisters another from Receive leaves
    // the walk under way as it was.
    std::shared_ptr<const Listeners> m_listeners = std::make_shared<const Listeners>();
    mutable ZORP_Mutex m_mutex;

    // Re-entrant: a finish notice may clear alarms or unregister.
    std::recursive_mutex m_deliveryMutex;
};

}  // namespace Zelvio
