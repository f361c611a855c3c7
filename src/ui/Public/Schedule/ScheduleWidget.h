#pragma once

#include "ScheduleData.h"
#include "ScheduleTimeItem.h"

#include "Dialog/CBaseDialog.h"

#include <QFlags>
#include <QList>
#include <QString>

#include <memory>

class CRadioEditComb;
class QPushButton;
class ScheduleDaySelect;
class ScheduleFrame;
namespace Ui {
class ScheduleWidgetClass;
}

// The weekly schedule editor of one schedule kind (record, motion,
// tampering, video loss, alarm input or output, capture): eleven stored
// templates and the custom schedule on the left, the week of the chosen one
// on the right. The custom schedule is drawn freely; the editable stored
// templates are redrawn and renamed in template-edit mode and saved through
// the template manager. The close button ends the dialog as accepted unless
// a name is refused or a save fails; the caller reads the week then shown.
class ScheduleWidget : public CBaseDialog {
    Q_OBJECT
public:
    enum Option {
        SelectUse = 0x02,
        TemplateEditUse = 0x04,
        RecordSchedule = 0x10,
        MotionSchedule = 0x20,
        TamperSchedule = 0x40,
        VideoLossSchedule = 0x80,
        AlarmSchedule = 0x100,
        CaptureSchedule = 0x200,
    };
    Q_DECLARE_FLAGS(Options, Option)

    ScheduleWidget(Options options, bool holiday, QWidget* parent, bool other);
    ScheduleWidget(Options options, QWidget* parent = nullptr);
    ~ScheduleWidget() override;

    // The type the editor of these options draws its periods in and its
    // stored templates hold (Motion 4, Tampering 5, Video Loss 6, Alarm 7,
    // Capture 1), 0 where the kind leaves it to the type buttons. A week
    // handed in must carry it, or no template of the kind matches.
    static int PeriodTypeOf(Options options);

    void SetLOCRECMode();
    void SetNoneNVRMode();
    void SetMaxItemNum(int n);
    void SetRecordParameters(const ScheduleWeek& week);
    ScheduleWeek GetRecordParameters() const;
    // The index of the first of the kind's stored templates equal to the
    // week (only the first n periods a day with a maximum n below 8), or -1.
    int CompareRecordParameters(const ScheduleWeek& week) const;
    QString GetTempText() const;
    QString GetTempTextByIndex(int id) const;

    ScheduleFrame* GetScheduleFrame() const;
    bool IsTemplateEditMode() const { return m_bTemplateEdit; }
    int GetCurrentTemplate() const { return m_iCurTemplate; }
    ScheduleDaySelect* GetDaySelect() const { return m_pDaySelect; }

signals:
    void SignalTypeChange(ScheduleTimeItem::ScheduleItemType type);
    void SignalDeleteSelectItem();
    void LoadTempByType(int iType);
    void SaveScheduleTemp(bool bEditMode);
    void SetSaveBtnEnable(bool bEnabled);

public slots:
    void OnBtnContinue();
    void OnBtnEvent();
    void OnBtnCommand();
    void OnBtnEventCommand();
    void OnBtnOther();
    void OnBtnMotion();
    void OnBtnAlarm();
    void OnBtnDelete();
    void OnBtnEmpty();
    void OnBtnCopy();
    void OnTempChanged(int iType);
    void OnScenceSelected(bool bSel);
    void OnEditTemplate();
    void OnConfirm();
    void OnCancleClicked();
    void OnCloseClicked();

private:
    void Build(bool holiday, bool other);
    void InitSchedule();
    void InitTempByType(int id);
    void ReturnToSelectionMode();
    void CancleTemplateEdit();
    bool TemplateNameModified() const;
    bool SaveTemplateName();
    // Writes the modified stored templates; false, after saying so, when one
    // could not be written (it stays modified and the mode stays).
    bool SaveTemplates();
    void ShowSaveFailure();
    void BackToInitialTemplate();
    bool IsRecordLike() const;
    // The rows below this id are fixed: chosen, never redrawn or renamed.
    int FirstEditableId() const { return IsRecordLike() ? 3 : 2; }
    QList<CRadioEditComb*> Rows() const;
    CRadioEditComb* ChosenRow() const;
    void HighlightType(QPushButton* chosen, const QList<QPushButton*>& group);

    std::unique_ptr<Ui::ScheduleWidgetClass> m_pUi;
    int m_iCurTemplate = -1;
    int m_iInitTemplate = -1;
    ScheduleDaySelect* m_pDaySelect = nullptr;
    Options m_options;
    int m_iTemplateBase = 0;
    bool m_bHoliday = false;
    bool m_bEnableEdit = false;
    int m_iType = ScheduleTimeItem::Continuous;
    bool m_bTemplateEdit = false;
    QList<QString> m_listNames;
    int m_iMaxItemNum = 8;
    bool m_bModified = false;
    bool m_bOther = false;
    bool m_bLocalRecorder = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ScheduleWidget::Options)
