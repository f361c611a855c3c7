/*
 * Passes alarm records from the receiver it owns on to the map as its own signals, one for new
 * alarms and one for finished ones.
 */
#include "CEMapAlarm.h"

#include "CEMapAlarmReceiver.h"

#include "Alarm/Core/CAlarmMgr.h"

CEMapAlarm::CEMapAlarm(QObject* parent) : QObject(parent), m_pReceiver(std::make_unique<CEMapAlarmReceiver>())
{
    // A queued connection has to copy the record, which requires its type to be known to Qt's
    // meta-type system.
    qRegisterMetaType<EMAP_AlARM_INFO>("EMAP_AlARM_INFO");
    connect(m_pReceiver.get(), &CEMapAlarmReceiver::AlarmSignal, this, &CEMapAlarm::ProcessAlarm);
    connect(m_pReceiver.get(), &CEMapAlarmReceiver::ClearAlarmSignal, this, &CEMapAlarm::OnCleanAlarm);
}

// The receiver leaves the alarm centre first, while it is still whole; only then is it
// disconnected and deleted.
CEMapAlarm::~CEMapAlarm()
{
    Unregister();
    disconnect(m_pReceiver.get(), nullptr, this, nullptr);
    m_pReceiver.reset();
}

void CEMapAlarm::Register()
{
    Zelvio::CAlarmMgr::Instance()->RegisterListener(m_pReceiver.get());
}

void CEMapAlarm::Unregister()
{
    Zelvio::CAlarmMgr::Instance()->UnregisterListener(m_pReceiver.get());
}

void CEMapAlarm::ProcessAlarm(EMAP_AlARM_INFO struAlarmInfo)
{
    emit SendAlarmSignal(struAlarmInfo);
}

void CEMapAlarm::OnCleanAlarm(EMAP_AlARM_INFO struAlarmInfo)
{
    emit SendCleanAlarmSignal(struAlarmInfo);
}
