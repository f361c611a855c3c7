#pragma once

#include "DeviceConfig/ConfigRecord.h"

#include <corlink/Corlink.h>

#include <QLocale>
#include <QStandardItemModel>

// The Holiday page's table over the device's 32 holidays. It reads the
// holiday record itself when made, keeps the loaded and the edited copy,
// shows one row per holiday and writes the edited copy back; a holiday the
// dialog hands in is refused when it overlaps another enabled holiday of its
// date mode. GUI thread only.
class CHolidayTempModel : public QStandardItemModel {
    Q_OBJECT
public:
    static constexpr int kHolidays = 32;
    static constexpr int kEditRole = 134;
    enum DateMode { kByMonth = 0, kByWeek = 1, kByDay = 2 };

    CHolidayTempModel(int userId, QObject* parent);

    // Holiday row of the edited copy, for the dialog to copy.
    const CORLINK_HOLIDAY_PARAM* GetHolidayParm(int row) const;
    // False, changing nothing, when the holiday overlaps another; else it
    // takes row's place in the edited copy and the table is rebuilt.
    bool SetHolidayParm(int row, const CORLINK_HOLIDAY_PARAM& holiday);
    // The edited copy to the device when it differs; true also when nothing
    // had to be written.
    bool SetHolidayParmCfg();
    // A fresh read of the record; false leaves cfg untouched.
    bool GetHolidayParmCfg(CORLINK_HOLIDAY_PARAM_CFG* cfg) const;
    bool HasPendingChanges() const { return m_record.Differs(); }
    void Reload();

    static QString GetIndexOfWeek(int week);
    static QString GetMonthDayName(const QLocale& locale, int month, int day);
    // Whether the holiday, standing at row, overlaps another enabled one.
    bool PraseCross(int row, const CORLINK_HOLIDAY_PARAM& holiday) const;

private:
    // The first (end false) or last day's text, by the holiday's date mode.
    static QString DayText(const CORLINK_HOLIDAY_PARAM& holiday, bool end, const QLocale& locale);

    const int m_iUserId;
    ConfigRecord<CORLINK_HOLIDAY_PARAM_CFG> m_record;
};
