#pragma once

#include "CNVRRecordsPage.h"

// The Schedule row: each channel's weekly record schedule, read channel by
// channel at the first selection. The channel's template name shows in the
// template box, whose editor edits the week; "Copy to" copies the segments
// to other channels. Both need the schedule right. A save writes every read
// channel in use, recording on.
class CNVRSchedulePage : public CNVRRecordsPage {
    Q_OBJECT
public:
    explicit CNVRSchedulePage(const Context& context);

    void FirstSelection() override;
    void Save() override;

    void ShowDeviceInfo_Schedule();

public slots:
    void GetChannelSchedule();
    void OnShowRecordTempNVR();
    void ClickedCopytoBtn();

private:
    // The current item's schedule index, its all-day days spread.
    int CurrentSchedule();
    bool MayEdit() const;
    void ShowTemplateName(const QString& name);
    int MaxSegments() const;
};
