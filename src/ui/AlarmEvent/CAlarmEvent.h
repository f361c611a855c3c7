#pragma once

#include "Frame/CBaseFrame.h"

#include <QItemSelection>
#include <QModelIndex>
#include <QPointer>
#include <QRegularExpression>
#include <QString>

#include <memory>

class CAlarmDataBackup;
class CAlarmModel;
class CAlarmPreview;
class QAbstractItemModel;
class QSortFilterProxyModel;
class QTimer;
namespace Ui {
class CAlarmEventClass;
}

// The alarm panel under the main window's pages, and page 15 when maximised
// into a tab: a header bar that is always there and a list area that opens
// and closes, showing the alarm list or the event list. From the alarm list
// the operator previews an alarm's camera, sends it by e-mail, comments it
// into the alarm log, filters by kind and clears it.
class CAlarmEvent : public CBaseFrame {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 30;
    static constexpr int kRaisedHeight = 215;

    explicit CAlarmEvent(QWidget* parent = nullptr);
    ~CAlarmEvent() override;

    FrameType GetType() override { return qZelvio::struFrameTypeData::AlarmEvent; }
    // Closes the alarm preview when one is open.
    void OnUpdate() override;
    // The list area is open.
    bool IsRaise() const { return m_bRaise; }

    CAlarmModel* GetAlarmModel() const { return m_pAlarmModel; }
    CAlarmPreview* FindPreview() const;
    bool IsAlarmListShown() const { return m_bAlarmList; }
    bool IsAutoHide() const { return m_bAutoHide; }
    int GetTabState() const { return m_iTabState; }

signals:
    void Raise(bool bRaised);
    void ShowMaxSize();
    void ShowAlarmToTab(int iType);

public slots:
    // Opens (true) or closes the list area.
    void SetRaise(bool bRaise);
    void on_btnShowHideContent_clicked();
    void OnVoiceBtnClicked();
    void on_btnMaxsize_clicked();
    void OnMaxsizeState();
    void OnCloseTab();
    void OnStateChanged(int state);
    void OnClickAction(const QModelIndex& index);
    void RightMouseResponse(const QPoint& pos);
    void OnClear();
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnAlarmRowInserted(const QModelIndex& parent, int first, int last);
    void OnEventRowInserted(const QModelIndex& parent, int first, int last);
    void OnEditingFinished(const QModelIndex& index);
    void OnAutoPreviewBtnClicked();
    void OnAutoPreview();
    void OnSortTable(int column);
    void OnDoubleClicked(const QModelIndex& index);
    void OnLock();
    void OnAutoHide();
    void OnEventBtnClicked();
    void OnAlarmbtnClicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupTables();
    void SetListStyle(bool alarmList);
    // The shown list's column widths, once it shows.
    void FitColumns();
    void ShowAlarmEventList();
    void HideAlarmEventList();
    // The maximised state, told to nobody.
    void Maximise();
    void OpenPreview(unsigned int alarm);
    void SendAlarmEmail(int row);
    // A finished row takes the comment kept for its alarm (source model row).
    void RestoreComment(const QModelIndex& parent, int first, int last);

    std::unique_ptr<Ui::CAlarmEventClass> m_pUi;
    bool m_bRaise = false;
    bool m_bAlarmList = true;
    bool m_bWidthsPending = false;
    int m_iTabState = 0;
    CAlarmModel* m_pAlarmModel = nullptr;
    // Shared; the registry empties itself at shut-down before the panel goes.
    QPointer<QAbstractItemModel> m_pEventModel;
    QSortFilterProxyModel* m_pAlarmProxy = nullptr;
    QSortFilterProxyModel* m_pEventProxy = nullptr;
    QRegularExpression m_typeFilter;
    QString m_strLastAlarm;
    QString m_strLastEvent;
    bool m_bAutoHide = false;
    QTimer* m_pHideTimer = nullptr;
    std::unique_ptr<CAlarmDataBackup> m_pBackup;
};
