#pragma once

#include "ScheduleData.h"
#include "ScheduleTimeItem.h"

#include "InfoMgr/RecordScheduleMgr/CRecordingTime.h"

#include <QFrame>
#include <QList>
#include <QPoint>
#include <QTime>
#include <QVector>

class CGraphicsView;
class QFormLayout;
class QLineEdit;
class QPushButton;
class ScheduleDayScene;

namespace Zelvio {
class CRecordSchedule;
}

// The weekly grid of the schedule editor: a day button and a 24-hour row for
// Monday to Sunday and, when asked, the holiday. It keeps the working copies
// of the eleven stored templates of one schedule kind and of the custom
// schedule, converts them to and from the template manager's periods, copies
// one day onto another and floats a label with the times of the segment
// being dragged. Errors of the template manager never leave it: they go to
// the registered error handlers.
class ScheduleFrame : public QFrame {
    Q_OBJECT
public:
    static constexpr int kTemplateCount = 11;
    static constexpr int kCustomTemplate = 1000;

    explicit ScheduleFrame(QWidget* parent = nullptr);
    ~ScheduleFrame() override;

    void LoadHoliday();
    void InitScheduleWeek(int row);
    void SetMaxItemNum(int n);
    int GetMaxItemNum() const { return m_iMaxItemNum; }
    void SetEnableEdit(bool enable);
    bool IsEnableEdit() const { return m_bEnableEdit; }
    // Every row view and the mirror the editor keeps here.
    void SetViewsLocked(bool locked);
    bool IsViewsLocked() const { return m_bViewsLocked; }

    void GetAllTemplateData(int base);
    void LoadTempFromDatabase(int i);
    ScheduleWeek GetRecordParameters() const;
    void SetRecordParameters(const ScheduleWeek& week);
    void LoadCustomTemp();
    bool CheckForSave();
    void UpdateTemplateData();
    void Clear();
    void SetSelectScene(ScheduleDayScene* scene);
    static int IntToWeek(int row);

    // True when the last save of stored templates left one unwritten; it
    // then stays modified for another try.
    bool IsSaveFailed() const { return m_bSaveFailed; }
    bool IsTemplateModified(int i) const { return i >= 0 && i < m_listModified.size() && m_listModified[i]; }
    int GetCurrentTemplate() const { return m_iCurTemplate; }
    int GetSelectedRow() const { return m_iSelectRow; }
    int RowCount() const { return m_vecScene.size(); }
    ScheduleDayScene* Scene(int row) const { return m_vecScene.value(row); }
    CGraphicsView* View(int row) const { return m_vecView.value(row); }
    QPushButton* DayButton(int row) const { return m_vecDayBtn.value(row); }
    QLineEdit* TimeLabel() const { return m_pTimeLabel; }
    // The stored template at an index, or null; the manager's error on a
    // damaged table is handed to the error handlers once, and later calls
    // give null without asking again.
    Zelvio::CRecordSchedule* GetSchedule(int index);

    // A segment as a stored period on 2 January 2010 (local time), the end
    // one second before the stop unless the stop is in 23:59; and back.
    static Zelvio::CRecordingTime ToRecordingTime(const ScheduleData& segment);
    static ScheduleData FromRecordingTime(const Zelvio::CRecordingTime& period);
    static Zelvio::tagRecordingTimeData::RecordTypeEnum ToRecordType(int itemType);
    static ScheduleTimeItem::ScheduleItemType ToItemType(int recordType);

signals:
    void SignalTypeChange(ScheduleTimeItem::ScheduleItemType type);
    void SignalDeleteSelectItem();
    void SetSaveBtnEnable(bool bEnabled);
    void SignalScenceSelected(bool bSel);

public slots:
    void OnTimeItemChange(QTime timeStart, QTime timeStop, QPoint ptMouse);
    void OnCopy(int iForm, int iTo);
    void OnSave(bool bEditMode);
    void OnSceneSelectChaned();
    void OnCheckdDay(int iDay);
    void TimeItemDeleteSelect();
    void OnBtnClickedDay();
    void OnLoadTemp(int iType);

private:
    void ShowWeek(const ScheduleWeek& week, bool passEditing);
    void StyleDayButton(int row, bool selected);
    int EntryOf(int templateNumber) const;

    QVector<QPushButton*> m_vecDayBtn;
    QVector<ScheduleDayScene*> m_vecScene;
    QVector<CGraphicsView*> m_vecView;
    QLineEdit* m_pTimeLabel = nullptr;
    int m_iSelectRow = -1;
    int m_iTemplateBase = -1;
    int m_iMaxItemNum = 8;
    bool m_bViewsLocked = true;
    bool m_bEnableEdit = false;
    int m_iCurTemplate = -1;
    QFormLayout* m_pFormLayout = nullptr;
    ScheduleWeek m_recordParameters;
    QList<ScheduleWeek> m_listTemplateData;
    QList<bool> m_listModified;
    bool m_bSaveFailed = false;
    bool m_bDamaged = false;
};
