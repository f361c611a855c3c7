#pragma once

#include "CStreamConfigPage.h"

#include "DeviceConfig/ConfigRecord.h"
#include "Public/Schedule/ScheduleData.h"

#include "InfoMgr/CapabilitySet/JpegCaptureAbility.h"

#include <corlink/Corlink.h>

#include <memory>

class ScheduleWidget;

// The Schedule page: when the device records the camera (the weekly record
// schedule with its holiday row, the record options of the advanced
// dialog) and when it takes snapshots (the weekly capture schedule and the
// JPEG capture settings). Saved to the camera and copied to chosen ones.
class CStreamSchedulePage : public CStreamConfigPage {
    Q_OBJECT
public:
    explicit CStreamSchedulePage(const Context& context);
    ~CStreamSchedulePage() override;

    void Clear() override;
    void Read(const StreamConfigTarget& current) override;
    void Show() override;
    // The NVR the camera's channel is on, into the (hidden) NVR label.
    void ShowNVRName();
    void Capture() override;
    bool Differs() const override;
    void Restore() override;
    void Save() override;
    SaveRules Rules() const override;
    bool WriteCurrent(const StreamConfigTarget& current) override;
    bool CopyTo(const StreamConfigTarget& chosen) override;

    bool IsSupportSnapshotSched() const;
    bool IsSupportSnapshotConfig() const;
    // The user's right 203 to change record schedules.
    static bool MayEditSchedules();

    const CORLINK_RECORD_V30& EditedRecord() const { return m_record.Edited(); }

private:
    void SetRecordState();
    void OnSlotEnableSnapshotTemp();
    void SetSnapshotCfgVisiable();
    void OnShowRecordTemp();
    void OnShowSnapshotTemp();
    void OnBtnAdvRecordCfgClick();
    void OnBtnAdvSnapshotCfgClick();

    std::unique_ptr<ScheduleWidget> MakeEditor(int kind, bool holidays, bool other) const;
    ScheduleWeek RecordWeek(bool holidayRow, bool localRecorder) const;
    ScheduleWeek CaptureWeek(bool holidayRow, bool localRecorder) const;

    ConfigRecord<CORLINK_RECORD_V30> m_record;
    ConfigRecord<CORLINK_STREAM_CABAC> m_cabac;
    ConfigRecord<CORLINK_HOLIDAY_RECORD> m_holiday;
    ConfigRecord<CORLINK_SCHED_CAPTURECFG> m_capture;
    ConfigRecord<CORLINK_JPEG_CAPTURE_CFG> m_jpeg;
    Zelvio::JpegCaptureAbility m_jpegAbility;
    uint32_t m_jpegAbilityError = 0;
};
