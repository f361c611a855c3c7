#pragma once

#include "CStreamConfigPage.h"

#include "DeviceConfig/ConfigRecord.h"
#include "DeviceConfig/Dialogs/AsReadFields.h"
#include "Public/Schedule/ScheduleData.h"

#include <corlink/Corlink.h>

#include <memory>

class CScheduleComBoBox;
class CTableView;
class QCheckBox;
class ScheduleWidget;

// The Motion, Tampering and Video Loss pages: one family. Each switches a
// detection of the camera on or off with its arming week (and holiday
// row), the actions and alarm outputs it triggers and, for motion, the
// cameras it records; Motion and Tampering also take their area and
// sensitivity from the preview. The detection is a part of the channel's
// picture record; its holiday row a record of its own.
class CStreamDetectionPage : public CStreamConfigPage {
    Q_OBJECT
public:
    enum Kind { Motion, Tampering, VideoLoss };

    CStreamDetectionPage(const Context& context, Kind kind);
    ~CStreamDetectionPage() override;

    // The frame's page number of a kind.
    static int PageOf(Kind kind);

    void Clear() override;
    void Read(const StreamConfigTarget& current) override;
    void Show() override;
    void Capture() override;
    bool Differs() const override;
    void Restore() override;
    void Save() override;
    void ToPreview() override;

    // The stored detection as the shared sensitivity slider shows it.
    static int SliderOfSensitivity(uint8_t stored);
    static uint8_t SensitivityOfSlider(int value);
    // The tamper level as the slider shows it.
    static int SliderOfLevel(uint32_t level);

    const CORLINK_MOTION_V30& EditedMotion() const { return m_motion.Edited(); }
    const CORLINK_HIDEALARM_V30& EditedCover() const { return m_cover.Edited(); }
    const CORLINK_VILOST_V30& EditedVideoLoss() const { return m_videoLoss.Edited(); }

private:
    struct Widgets {
        QCheckBox* detection;
        CScheduleComBoBox* schedule;
        QCheckBox* monitor;
        QCheckBox* audio;
        QCheckBox* center;
        QCheckBox* alarmOut;
        QCheckBox* email;
        QCheckBox* ftp;  // Motion only
        CTableView* outputs;
        CTableView* records;  // Motion only
        std::vector<QWidget*> labels;
    };
    struct Rules {
        int holidayRead;
        int holidayWrite;
        int option;
        Zelvio::tagOperationLog::LogTypeEnum log;
        const char* text;
    };

    void OnDetectionChanged();
    void OnShowTemp();
    void SetAlarmOutState();
    void OnSliderSensitivityValueChanged(int value);

    CORLINK_ALARM_LINKAGE& Linkage();
    CORLINK_SCHEDULE_WEEK& Schedule();
    const CORLINK_SCHEDULE_WEEK& Schedule() const;
    bool StoredDetection() const;
    bool ShowsFtp() const;
    // The handling word as the action boxes give it; whether they show a
    // word as it is; whether the monitor box counts.
    uint32_t ActionsOfBoxes() const;
    bool BoxesShow(uint32_t actions) const;
    bool MonitorTaken() const;
    std::unique_ptr<ScheduleWidget> MakeEditor(bool& holidays) const;
    ScheduleWeek Week(bool holidays) const;
    void SetScheduleText(const QString& name);
    void FillOutputs();
    void FillRecords();
    // False when the record was refused; the failure is reported.
    bool Write(const StreamConfigTarget& current);

    const Kind m_kind;
    const Widgets m_widgets;
    const Rules m_rules;
    ConfigRecord<CORLINK_MOTION_V30> m_motion;
    ConfigRecord<CORLINK_HIDEALARM_V30> m_cover;
    ConfigRecord<CORLINK_VILOST_V30> m_videoLoss;
    ConfigRecord<CORLINK_HOLIDAY_HANDLE> m_holiday;
    AsReadFields m_asRead;
};
