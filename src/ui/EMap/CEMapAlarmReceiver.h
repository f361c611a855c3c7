#pragma once

#include "EmapAlarmInfo.h"

#include "Alarm/Core/AlarmCenter.h"

#include <QObject>

// The map's listener in the alarm centre. It is called on the centre's
// threads, so it only turns the alarm into a record and emits it; it never
// calls back into the centre, which may hold its listener lock.
class CEMapAlarmReceiver : public QObject, public Zelvio::CAlarmAppLog {
    Q_OBJECT
public:
    CEMapAlarmReceiver();
    ~CEMapAlarmReceiver() override;

    void Receive(const Zelvio::CAlarmInfo* info) override;
    void ReceiveFinishAlarm(const Zelvio::CAlarmInfo* info) override;

    static EMAP_AlARM_INFO MakeRecord(const Zelvio::CAlarmInfo& info);

signals:
    void AlarmSignal(EMAP_AlARM_INFO struAlarmInfo);
    void ClearAlarmSignal(EMAP_AlARM_INFO struAlarmInfo);
};
