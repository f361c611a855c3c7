#pragma once

#include "EmapAlarmInfo.h"

#include <QObject>

#include <memory>

class CEMapAlarmReceiver;

// Owns the map's alarm listener and hands its records on in the GUI thread.
// The receiver emits on the alarm centre's threads; this object lives in the
// GUI thread, so the records arrive here queued.
class CEMapAlarm : public QObject {
    Q_OBJECT
public:
    explicit CEMapAlarm(QObject* parent = nullptr);
    // Takes the receiver out of the alarm centre before it goes.
    ~CEMapAlarm() override;

    CEMapAlarmReceiver* GetReceiver() const { return m_pReceiver.get(); }
    // Registration replays the alarms active now. Unregistering returns once
    // no call of the centre can reach the receiver any more.
    void Register();
    void Unregister();

signals:
    void SendAlarmSignal(EMAP_AlARM_INFO struAlarmInfo);
    void SendCleanAlarmSignal(EMAP_AlARM_INFO struAlarmInfo);

public slots:
    void ProcessAlarm(EMAP_AlARM_INFO struAlarmInfo);
    void OnCleanAlarm(EMAP_AlARM_INFO struAlarmInfo);

private:
    std::unique_ptr<CEMapAlarmReceiver> m_pReceiver;
};
