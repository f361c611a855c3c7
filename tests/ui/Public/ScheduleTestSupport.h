#pragma once

// Schedule editor tests over a fresh database: the template manager keeps
// its templates for the whole process, so each test writes the templates
// and names it relies on.
#include "DBTestSupport.h"

#include "InfoMgr/RecordScheduleMgr/CRecordScheduleMgr.h"
#include "Public/CErrorImpl.h"
#include "Public/CErrorImplMgr.h"
#include "Public/Schedule/ScheduleData.h"
#include "Public/Schedule/ScheduleFrame.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace ZelvioTest {

inline ScheduleData Segment(QTime start, QTime stop,
                            ScheduleTimeItem::ScheduleItemType type = ScheduleTimeItem::Continuous)
{
    ScheduleData segment;
    segment.timeStart = start;
    segment.timeStop = stop;
    segment.type = type;
    return segment;
}

// A week of seven days, all empty.
inline ScheduleWeek EmptyWeek(int days = 7)
{
    ScheduleWeek week;
    for (int day = 0; day < days; ++day)
        week.insert(day, {});
    return week;
}

// The shipped working hours: 08:00 to 18:00 on Monday to Friday.
inline ScheduleWeek WorkingHours()
{
    ScheduleWeek week = EmptyWeek();
    for (int day = 0; day < 5; ++day)
        week[day] = {Segment(QTime(8, 0), QTime(18, 0))};
    return week;
}

// A mouse event at a pixel of a row's view.
inline void SendMouse(QWidget* port, QEvent::Type type, int x, Qt::MouseButtons buttons)
{
    const QPoint at(x, 7);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(port->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &event);
}

inline void DragOn(QWidget* port, int from, int to)
{
    SendMouse(port, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendMouse(port, QEvent::MouseMove, to, Qt::LeftButton);
    SendMouse(port, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Takes every error while it lives.
class TakingHandler : public Zelvio::CErrorImpl {
public:
    TakingHandler() { Zelvio::CSingleton<Zelvio::CErrorImplMgr>::Instance()->AddErrorImpl(this); }
    ~TakingHandler() { Zelvio::CSingleton<Zelvio::CErrorImplMgr>::Instance()->DelErrorImpl(this); }
    TakingHandler(const TakingHandler&) = delete;
    TakingHandler& operator=(const TakingHandler&) = delete;

    bool Receive(const Zelvio::CError*) override
    {
        ++received;
        return true;
    }

    int received = 0;
};

class ScheduleDBTest : public UiDBTest {
protected:
    static Zelvio::CRecordSchedule* Template(int index)
    {
        return Zelvio::CSingleton<Zelvio::CRecordScheduleMgr>::Instance()->GetRecordSchedule(
            static_cast<unsigned long>(index));
    }

    // Writes a week (eight days; the days missing stay empty) into a template.
    static void WriteTemplate(int index, const ScheduleWeek& week)
    {
        std::vector<std::vector<Zelvio::CRecordingTime>> days(8);
        for (int day = 0; day < 8; ++day)
            for (const ScheduleData& segment : week.value(day))
                days[day].push_back(ScheduleFrame::ToRecordingTime(segment));
        Zelvio::CRecordSchedule* schedule = Template(index);
        ASSERT_NE(schedule, nullptr);
        ASSERT_TRUE(schedule->SetRecordingTimes(days));
    }

    // The kind's templates with no stored names.
    static void ClearNames(int base)
    {
        for (int i = 0; i < 11; ++i)
            ASSERT_TRUE(Template(base + i)->SetTemplateName(""));
    }

    static std::vector<Zelvio::CRecordingTime> Stored(int index, int day)
    {
        std::vector<Zelvio::CRecordingTime> periods;
        Template(index)->GetRecordingTimes(periods, static_cast<Zelvio::tagRecordScheduleData::Week>(day));
        return periods;
    }

    // The stored periods of a template's day as "begin-end/type" texts, read
    // through a connection of the test's own.
    std::string Rows(int templateNo, int day)
    {
        return Query("SELECT group_concat(t.BeginTime || '-' || t.EndTime || '/' || t.RecordType, ' ') FROM "
                     "(SELECT t.* FROM TCfg_RecordingTime t JOIN TCfg_RecordSchedule s ON t.RecordScheduleLSH = "
                     "s.LSH WHERE s.TemplateNo = " +
                     std::to_string(templateNo) + " AND s.DayOfWeek = " + std::to_string(day) +
                     " ORDER BY t.BeginTime) t;");
    }

    std::string Query(const std::string& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open(m_dir.File("ZorIvo.db").c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        std::string value = "<error>";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                value = text ? reinterpret_cast<const char*>(text) : "";
            }
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    void Exec(const std::string& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open(m_dir.File("ZorIvo.db").c_str(), &db);
        char* error = nullptr;
        const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        const std::string text = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(result, SQLITE_OK) << text;
    }
};

}  // namespace ZelvioTest
