/*
 * Declares the calendar panel that pages embed, with setters for date, range, limits, look and
 * marks, and signals that report what the user did. The setters pass most of their values to the
 * model or the view, so little state lives in the widget itself: the day marks and two flags. The
 * protected slots receive the signals of the view, the buttons and the navigator and turn them
 * into the public signals.
 */
#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QTextCharFormat>
#include <QWidget>

// Pointers need no more than these names, so a page including this header does not pull in the
// helper classes.
class CCalendarDelegate;
class CCalendarModel;
class CCalendarTextNavigator;
class CCalendarView;
class QItemSelectionModel;
class QLabel;
class QToolButton;

// The month calendar of the client: a 183 x 200 panel with a navigation bar
// above six weeks of days. Besides picking a day it selects a run of days by
// dragging, marks days with small triangles (kind 0: days with recordings)
// and reports when the pointer has left it. GUI thread only: pages that find
// marked days on a worker set the marks from GUI-thread slots.
class CCalendarWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QDate SelectedDate READ SelectedDate WRITE SetSelectedDate)
    Q_PROPERTY(QDate MinimumDate READ MinimumDate WRITE SetMinimumDate)
    Q_PROPERTY(QDate MaximumDate READ MaximumDate WRITE SetMaximumDate)
    Q_PROPERTY(Qt::DayOfWeek FirstDayOfWeek READ FirstDayOfWeek WRITE SetFirstDayOfWeek)
    Q_PROPERTY(bool gridVisible READ IsGridVisible WRITE SetGridVisible)
    Q_PROPERTY(SelectionMode GetSelectionMode READ GetSelectionMode WRITE SetSelectionMode)
    Q_PROPERTY(HorizontalHeaderFormat GetHorizontalHeaderFormat READ GetHorizontalHeaderFormat WRITE
                   SetHorizontalHeaderFormat)
    Q_PROPERTY(VerticalHeaderFormat GetVerticalHeaderFormat READ GetVerticalHeaderFormat WRITE
                   SetVerticalHeaderFormat)
    Q_PROPERTY(bool headerVisible READ IsHeaderVisible WRITE SetHeaderVisible DESIGNABLE false)
    Q_PROPERTY(bool navigationBarVisible READ IsHeaderVisible WRITE SetNavigationBarVisible)
    Q_PROPERTY(bool dateEditEnabled READ IsDateEditEnabled WRITE SetDateEditEnabled)
    Q_PROPERTY(int DateEditAcceptDelay READ DateEditAcceptDelay WRITE SetDateEditAcceptDelay)

public:
    // The values have to stay equal to those of QAbstractItemView::SelectionMode, because the
    // getter and setter cast between the two.
    enum SelectionMode { NoSelection = 0, SingleSelection = 1, MultiSelection = 2 };
    Q_ENUM(SelectionMode)
    enum HorizontalHeaderFormat { NoHorizontalHeader = 0, SingleLetterDayNames, ShortDayNames, LongDayNames };
    Q_ENUM(HorizontalHeaderFormat)
    enum VerticalHeaderFormat { NoVerticalHeader = 0, ISOWeekNumbers };
    Q_ENUM(VerticalHeaderFormat)
    // Kinds of day marks; the client marks days with recordings as kind 0.
    enum DayTickType { DayTick0 = 0, DayTick1, DayTick2, DayTick3 };
    Q_ENUM(DayTickType)

    explicit CCalendarWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~CCalendarWidget() override;

    QDate SelectedDate() const;
    // Selects a run of days and makes begin the selected date. If either date is invalid the call
    // is ignored.
    void SetSelectedDate(const QDate& begin, const QDate& end);
    // The last range released with the mouse or set with the two-date setter.
    void GetSelectedDate(QDate& begin, QDate& end) const;
    int YearShown() const;
    int MonthShown() const;
    QDate MinimumDate() const;
    void SetMinimumDate(const QDate& date);
    QDate MaximumDate() const;
    void SetMaximumDate(const QDate& date);
    Qt::DayOfWeek FirstDayOfWeek() const;
    void SetFirstDayOfWeek(Qt::DayOfWeek day);
    SelectionMode GetSelectionMode() const;
    void SetSelectionMode(SelectionMode mode);
    bool IsGridVisible() const;
    HorizontalHeaderFormat GetHorizontalHeaderFormat() const;
    void SetHorizontalHeaderFormat(HorizontalHeaderFormat format);
    VerticalHeaderFormat GetVerticalHeaderFormat() const;
    void SetVerticalHeaderFormat(VerticalHeaderFormat format);
    // Tells what was last asked for, even while the whole calendar is hidden.
    bool IsHeaderVisible() const { return m_bHeaderVisible; }
    void SetHeaderVisible(bool visible);
    bool IsDateEditEnabled() const { return m_bDateEditEnabled; }
    void SetDateEditEnabled(bool enable);
    int DateEditAcceptDelay() const;
    void SetDateEditAcceptDelay(int delay);
    void SetOtherDayShown(bool show);
    QTextCharFormat GetHeaderTextFormat() const;
    void SetHeaderTextFormat(const QTextCharFormat& format);
    QTextCharFormat WeekdayTextFormat(Qt::DayOfWeek day) const;
    void SetWeekdayTextFormat(Qt::DayOfWeek day, const QTextCharFormat& format);
    QMap<QDate, QTextCharFormat> DateTextFormat() const;
    QTextCharFormat DateTextFormat(const QDate& date) const;
    // A null date removes every date format.
    void SetDateTextFormat(const QDate& date, const QTextCharFormat& format);

    // A date may carry several kinds; the lowest one is reported and painted.
    void SetDayTick(const QDate& date, DayTickType type);
    // Takes away one entry per call, from the lowest kind that holds the date.
    void RemoveDayTick(const QDate& date);
    void RemoveAllDayTick(DayTickType type);
    bool IsHasDayTick(const QDate& date) const;
    // Gives the kind as a number, or -1 for a day without a mark.
    int GetDayTickType(const QDate& date) const;
    static QColor GetColorByTickType(DayTickType type);

public slots:
    void SetSelectedDate(QDate date);
    void SetDateRange(QDate minDate, QDate maxDate);
    // Shows a month without changing the selected date; an invalid year or month is ignored.
    void SetCurrentPage(int iYear, int iMonth);
    void SetGridVisible(bool bShow);
    void SetNavigationBarVisible(bool bVisible);
    void ShowNextMonth();
    void ShowPreviousMonth();
    void ShowNextYear();
    void ShowPreviousYear();
    void ShowSelectedDate();
    void ShowToDay();
    // Can be called at any time to check the pointer; it emits LeaveCalendar when the pointer is
    // outside the widget's rectangle.
    void OnCallJudgePos();

signals:
    // The single-date setter, a limit that moves the date and user input emit this; the two-date
    // setter does not.
    void SelectionChanged();
    void clicked(QDate date);
    // Carries the selected date when the view or the navigator reports the end of editing, whether
    // or not the date has changed.
    void activated(QDate date);
    void SignalDateChanged(QDate dt);
    void SignalSelectDate(QDate dtBegin, QDate dtEnd);
    // Comes once per change of page, before the highlight is redrawn, so a slot can set marks for
    // the new month here.
    void CurrentPageChanged(int iYear, int iMonth);
    // Sent for each check that finds the pointer outside, so it may arrive more than once.
    void LeaveCalendar();

protected:
    bool event(QEvent* event) override;
    // An override that still wants the day and its mark drawn has to call this base version.
    virtual void paintCell(QPainter* painter, const QRect& rect, const QDate& date) const;

protected slots:
    void OnShowDate(QDate date);
    void OnChangeDate(QDate date);
    void OnChangeDate(QDate date, bool changeMonth, bool bChangeDate = false);
    void OnSlotSelectDate(QDate dtBegin, QDate dtEnd);
    void OnEditingFinished();
    void OnPrevMonthClicked();
    void OnNextMonthClicked();
    void OnPrevYearClicked();
    void OnNextYearClicked();

private:
    // Gives the delegate access to the protected paintCell and the private members.
    friend class CCalendarDelegate;

    void Update();
    void UpdateCell(const QDate& date);
    void UpdateCells();
    void UpdateNavigationBar();
    void UpdateMenu();
    void UpdateButtonIcons();
    void UpdateCurrentPage(const QDate& date);
    void ShowMonth(int year, int month);
    QDate GetCurrentDate() const;
    void SetNavigatorEnabled(bool on);
    void CreateNavigationBar(QWidget* parent);
    // Repaints the grid after a change of its look.
    void RefreshView();
    void AfterLimitChange(const QDate& old);

    // Sorted by kind, which is what lets the lowest kind win. Each list keeps its dates in the
    // order they were added.
    QMap<DayTickType, QList<QDate>> m_mapDayTicks;
    CCalendarModel* m_pModel = nullptr;
    CCalendarView* m_pView = nullptr;
    CCalendarDelegate* m_pDelegate = nullptr;
    // Belongs to the view and is valid as long as the view keeps the model it was given in the
    // constructor.
    QItemSelectionModel* m_pSelectionModel = nullptr;
    CCalendarTextNavigator* m_pNavigator = nullptr;
    // The wish of the caller; the navigator is really on only if the selection mode also allows
    // it.
    bool m_bDateEditEnabled = false;
    QToolButton* m_pNextMonth = nullptr;
    QToolButton* m_pPrevMonth = nullptr;
    QLabel* m_pMonthLabel = nullptr;
    QToolButton* m_pNextYear = nullptr;
    QToolButton* m_pPrevYear = nullptr;
    QLabel* m_pYearLabel = nullptr;
    QWidget* m_pNavBarBackground = nullptr;
    bool m_bHeaderVisible = true;
};
