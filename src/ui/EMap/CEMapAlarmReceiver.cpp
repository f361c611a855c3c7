/*
 * Turns the alarm centre's notices into Qt signals. Each notice becomes a record of device,
 * channel and one text line, which is emitted by way of PostToGuiThread; a null notice is dropped.
 */
#include "CEMapAlarmReceiver.h"

#include "Alarm/Core/AlarmInfo.h"
#include "Alarm/Core/CAlarmMgr.h"
#include "Event/PostEvent.h"
#include "Public/GuiHelper.h"

#include <QDateTime>

CEMapAlarmReceiver::CEMapAlarmReceiver() = default;

CEMapAlarmReceiver::~CEMapAlarmReceiver()
{
    // A notice under way must not reach the half-destroyed receiver.
    if (IsRegistered())
        Zelvio::CAlarmMgr::Instance()->UnregisterListener(this);
}

EMAP_AlARM_INFO CEMapAlarmReceiver::MakeRecord(const Zelvio::CAlarmInfo& info)
{
    EMAP_AlARM_INFO record;
    record.uDeviceID = info.GetDeviceLSH();
    record.uChannelID = info.GetChannelLSH();
    // Local time without the date, so the finished line reads like "14:05:09 Motion", and alarms
    // of different days cannot be told apart by it.
    const QString time = QDateTime::fromSecsSinceEpoch(qint64(info.GetAlarmTime())).toString(QStringLiteral("hh:mm:ss"));
    record.strAlarmInfo = time + QLatin1Char(' ') + qZelvio::ConvertToUnicode(info.GetContent(), false);
    return record;
}

void CEMapAlarmReceiver::Receive(const Zelvio::CAlarmInfo* info)
{
    if (!info)
        return;
    const EMAP_AlARM_INFO record = MakeRecord(*info);
    qZelvio::PostToGuiThread([&] { emit AlarmSignal(record); });
}

void CEMapAlarmReceiver::ReceiveFinishAlarm(const Zelvio::CAlarmInfo* info)
{
    if (!info)
        return;
    const EMAP_AlARM_INFO record = MakeRecord(*info);
    qZelvio::PostToGuiThread([&] { emit ClearAlarmSignal(record); });
}
