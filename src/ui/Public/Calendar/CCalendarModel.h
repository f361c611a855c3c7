#pragma once

#include "CCalendarWidget.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QMap>
#include <QTextCharFormat>

class CCalendarView;

// The month grid: six weeks of day cells around the shown month, with an
// optional weekday header row and week-number column. The calendar widget is
// its only user and reads the fields directly.
class CCalendarModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CCalendarModel(QObject* parent = nullptr);
    ~CCalendarModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Only announce the change: the grid size follows from the first row and column.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetView(CCalendarView* view) { m_pView = view; }
    void SetDate(const QDate& date);
    void SetRange(const QDate& min, const QDate& max);
    void SetMinimumDate(const QDate& date);
    void SetMaximumDate(const QDate& date);
    void ShowMonth(int year, int month);
    void SetFirstColumnDay(Qt::DayOfWeek day);
    Qt::DayOfWeek FirstColumnDay() const { return m_firstDay; }
    void SetWeekNumbersShown(bool show);
    bool IsWeekNumbersShown() const { return m_bWeekNumbersShown; }
    void SetHorHeaderFormat(CCalendarWidget::HorizontalHeaderFormat format);
    void SetOtherDayShown(bool show) { m_bOtherDayShown = show; }
    bool IsOtherDayShown() const { return m_bOtherDayShown; }
    void SetSelectDate(const QDate& begin, const QDate& end);
    void InternalUpdate();

    int DayOfWeekForColumn(int column) const;
    int ColumnForDayOfWeek(Qt::DayOfWeek day) const;
    int ColumnForFirstOfMonth(const QDate& date) const;
    QDate ReferenceDate() const;
    QDate DateForCell(int row, int column) const;
    void CellForDate(const QDate& date, int* row, int* column) const;
    QString DayName(Qt::DayOfWeek day) const;
    QTextCharFormat FormatForCell(int row, int column) const;

signals:
    void SignalDateChanged(QDate dt);

public:
    int m_iFirstColumn = 1;
    int m_iFirstRow = 1;
    QDate m_date;
    QDate m_minimumDate;
    QDate m_maximumDate;
    int m_iShownYear;
    int m_iShownMonth;
    Qt::DayOfWeek m_firstDay = Qt::Sunday;
    CCalendarWidget::HorizontalHeaderFormat m_horizontalHeaderFormat = CCalendarWidget::ShortDayNames;
    bool m_bWeekNumbersShown = true;
    bool m_bOtherDayShown = true;
    QMap<Qt::DayOfWeek, QTextCharFormat> m_dayFormats;
    QMap<QDate, QTextCharFormat> m_dateFormats;
    QTextCharFormat m_headerFormat;
    CCalendarView* m_pView = nullptr;
    QDate m_selectBegin;
    QDate m_selectEnd;

private:
    // Rows the shown month starts lower, so the top row always holds days of
    // the month before.
    int Shift(int firstColumnOfMonth) const { return firstColumnOfMonth - m_iFirstColumn <= 0 ? 1 : 0; }
    void ClampDate();
};
