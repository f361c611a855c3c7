/*
 * Makes the events that carry alarm copies and counts those alive, atomically, since they are
 * created and destroyed on different threads.
 */
#include "CAlarmInfoEvent.h"

#include "Alarm/Core/AlarmInfo.h"

#include <atomic>

namespace {

std::atomic<int> g_live{0};

}  // namespace

CAlarmInfoEvent::CAlarmInfoEvent(int type, Zelvio::CAlarmInfo* copy) : QEvent(QEvent::Type(type)), m_pInfo(copy)
{
    ++g_live;
}

CAlarmInfoEvent::~CAlarmInfoEvent()
{
    Zelvio::CAlarmInfo::Destruct(m_pInfo);
    m_pInfo = nullptr;
    --g_live;
}

int CAlarmInfoEvent::LiveCount()
{
    return g_live.load();
}

std::unique_ptr<CAlarmInfoEvent> CAlarmInfoEvent::PushedOut(int count)
{
    // Without a copy IsRaisedAlarm() stays false, although the type is kRaised.
    auto event = std::make_unique<CAlarmInfoEvent>(kRaised, nullptr);
    event->m_iPushedOut = count;
    return event;
}
