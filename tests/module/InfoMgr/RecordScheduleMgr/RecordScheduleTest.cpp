/*
 * Checks the recording schedule templates against a test database: how they load, how periods and
 * names are stored, and how a given week is matched to a template. The tests change a template
 * held by the manager, then read the rows with SQL or build a second CRecordSchedule to compare
 * what is stored with what the object keeps. The manager counts templates from index 0, while the
 * constructor and the SQL use the template number, one higher: index 9 is number 10. Errors raised
 * by the database are provoked with triggers, and a RecordingHandler decides whether they come
 * back as false or as a CError.
 */
#include "../DataProcess/DBFixture.h"

#include "InfoMgr/DataProcess/CRecordScheduleTemplateDataProcess.h"
#include "InfoMgr/RecordScheduleMgr/CRecordScheduleMgr.h"
#include "Public/CError.h"
#include "Public/TimeString.h"

#include <thread>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

using Day = std::vector<CRecordingTime>;
using Week = std::vector<Day>;
using Type = tagRecordingTimeData::RecordTypeEnum;

// A local time of day on a date of its own; only the time of day counts.
long At(int hour, int minute, int second = 0, int day = 2)
{
    return static_cast<long>(ZelvioTest::LocalTime(2010, 1, day, hour, minute, second));
}

// Both ends fall on the same date and on a full hour. The type takes part in comparisons, so
// Period(5, 9) differs from the same hours given as Alarm.
CRecordingTime Period(int beginHour, int endHour, Type type = tagRecordingTimeData::Continuous)
{
    return CRecordingTime(At(beginHour, 0), At(endHour, 0), type);
}

// A week whose Monday is the given day and whose other days are empty.
Week MondayOnly(const Day& monday, size_t days = 7)
{
    // Needs at least one day, because element 0 is written next. Tests pass 6, 8 or 9 to get weeks
    // of other lengths.
    Week week(days);
    week[0] = monday;
    return week;
}

// The manager keeps its templates for the whole process; every test sets
// the days it relies on.
class RecordScheduleTest : public DBTest {
public:
    void SetUp() override
    {
        DBTest::SetUp();
        m_mgr = CSingleton<CRecordScheduleMgr>::Instance();
    }

    CRecordSchedule* Template(unsigned long index)
    {
        CRecordSchedule* schedule = m_mgr->GetRecordSchedule(index);
        // ASSERT_NE works only in functions returning void, so a missing template is reported here
        // and the pointer is still returned.
        EXPECT_NE(schedule, nullptr);
        return schedule;
    }

    void SetWeek(unsigned long index, const Week& week)
    {
        CRecordSchedule* schedule = Template(index);
        // Days the given week doesn't have are set to empty, so periods left by an earlier test
        // can't disturb a comparison.
        for (size_t day = 0; day < tagRecordScheduleData::DaysOfWeek; ++day)
            schedule->SetRecordingTimes(day < week.size() ? week[day] : Day(),
                                        static_cast<tagRecordScheduleData::Week>(day));
    }

    CRecordScheduleMgr* m_mgr = nullptr;
};

TEST_F(RecordScheduleTest, TheTemplatesLoadOnceAndAreFoundByIndex)
{
    // Two threads ask for the same template at once, and equal pointers show that both were given
    // the same object. The results go into separate slots and are checked only after both joins.
    CRecordSchedule* first[2] = {};
    std::thread a([&] { first[0] = m_mgr->GetRecordSchedule(0); });
    std::thread b([&] { first[1] = m_mgr->GetRecordSchedule(0); });
    a.join();
    b.join();
    ASSERT_NE(first[0], nullptr);
    EXPECT_EQ(first[0], first[1]);
    EXPECT_EQ(first[0]->GetTemplateNo(), 1u);
    // There are 66 templates, at indexes 0 to 65 with numbers 1 to 66, so 66 is the first index
    // that must give null.
    EXPECT_EQ(m_mgr->GetRecordSchedule(66), nullptr);

    std::vector<CRecordSchedule*> all;
    m_mgr->GetRecordSchedule(all);
    ASSERT_EQ(all.size(), 66u);
    EXPECT_EQ(all[0], first[0]);
    EXPECT_EQ(all[65]->GetTemplateNo(), 66u);

    // The shipped working-hours template records on working days only.
    Day monday, saturday;
    all[1]->GetRecordingTimes(monday, tagRecordScheduleData::Monday);
    all[1]->GetRecordingTimes(saturday, tagRecordScheduleData::Saturday);
    ASSERT_EQ(monday.size(), 1u);
    EXPECT_EQ(StdTimeToStringTime(monday[0].m_begin), "08:00:00");
    EXPECT_EQ(StdTimeToStringTime(monday[0].m_end), "17:59:59");
    EXPECT_TRUE(saturday.empty());
}

TEST_F(RecordScheduleTest, ADayIsReplacedAndReadBackInBeginOrder)
{
    CRecordSchedule* schedule = Template(9);
    // The later period comes first on purpose. The object hands the list back in the order given,
    // while a fresh load gives 08:30 before 12:00.
    const Day given = { CRecordingTime(At(12, 0), At(13, 0), tagRecordingTimeData::Motion),
                        CRecordingTime(At(8, 30), At(17, 45), tagRecordingTimeData::Event) };
    schedule->SetRecordingTimes(given, tagRecordScheduleData::Tuesday);
    Day day;
    schedule->GetRecordingTimes(day, tagRecordScheduleData::Tuesday);
    EXPECT_EQ(day, given);

    // Index 9 is template number 10. The new object has to get its periods from the database, so
    // it shows what was really stored.
    CRecordSchedule reloaded(10, "");
    reloaded.GetRecordingTimes(day, tagRecordScheduleData::Tuesday);
    EXPECT_EQ(day, Day({ given[1], given[0] }));
    reloaded.GetRecordingTimes(day, tagRecordScheduleData::Wednesday);
    EXPECT_TRUE(day.empty());

    // An empty list clears the day. The count spans the whole template, so it also relies on the
    // other days of number 10 having no periods.
    schedule->SetRecordingTimes({}, tagRecordScheduleData::Tuesday);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TCfg_RecordingTime t JOIN TCfg_RecordSchedule s "
                     "ON t.RecordScheduleLSH = s.LSH WHERE s.TemplateNo = 10;"),
              "0");
}

TEST_F(RecordScheduleTest, NamesAreWrittenOnlyWhenTheyChange)
{
    CRecordSchedule* schedule = Template(4);
    // The apostrophe would end the SQL text early if the name were put into the statement
    // unescaped.
    ASSERT_TRUE(schedule->SetTemplateName("Night's watch"));
    EXPECT_EQ(Scalar("SELECT Name FROM TCfg_RecordScheduleTemplate WHERE No = 5;"), "Night's watch");
    // The row is changed behind the template's back. Setting the same name again must succeed
    // without writing, which shows that the comparison is made with the name in memory and not
    // with the row.
    Exec("UPDATE TCfg_RecordScheduleTemplate SET Name = 'changed elsewhere' WHERE No = 5;");
    EXPECT_TRUE(schedule->SetTemplateName("Night's watch"));
    EXPECT_EQ(Scalar("SELECT Name FROM TCfg_RecordScheduleTemplate WHERE No = 5;"), "changed elsewhere");
}

// Rows the database refuses: a template's week is written whole or not at
// all, and the template keeps what the database keeps.
TEST_F(RecordScheduleTest, ARefusedWeekKeepsTheOldPeriodsStoredAndKept)
{
    const Day before = { Period(1, 2), Period(3, 4, tagRecordingTimeData::Motion) };
    SetWeek(7, Week{ before, before });
    CRecordSchedule* schedule = Template(7);
    // Two days with two periods each make the 4 expected before and after the refused writes.
    const std::string countTemplate8 = "SELECT COUNT(*) FROM TCfg_RecordingTime t JOIN TCfg_RecordSchedule s "
                                       "ON t.RecordScheduleLSH = s.LSH WHERE s.TemplateNo = 8;";
    ASSERT_EQ(Scalar(countTemplate8), "4");
    // The second day's new period is refused, after the first day was written.
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON TCfg_RecordingTime WHEN NEW.BeginTime = '20:00:00' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Monday passes the trigger and Tuesday's 20:00:00 is aborted. Wednesday had no periods
    // before, so finding it empty later shows that the object took nothing from the new week.
    const Week after = { { Period(5, 6) }, { Period(20, 21) }, { Period(9, 10) } };

    struct Case {
        const char* name;
        bool handled;
    };
    // A refused write leaves everything as it was, so the second round starts from the same state
    // as the first.
    for (const Case& c : { Case{ "a handler takes the error", true }, Case{ "no handler", false } }) {
        SCOPED_TRACE(c.name);
        // With a handler that takes the error the setter returns false and one error is counted;
        // otherwise the CError reaches the caller.
        RecordingHandler handler(c.handled);
        if (c.handled) {
            EXPECT_FALSE(schedule->SetRecordingTimes(after));
            EXPECT_EQ(handler.received, 1);
        } else {
            EXPECT_THROW(schedule->SetRecordingTimes(after), CError);
        }
        EXPECT_EQ(Scalar(countTemplate8), "4");
        Day day;
        schedule->GetRecordingTimes(day, tagRecordScheduleData::Monday);
        EXPECT_EQ(day, before);
        schedule->GetRecordingTimes(day, tagRecordScheduleData::Wednesday);
        EXPECT_TRUE(day.empty());
        // The checks above look at the object in memory; this load looks at the rows, on the day
        // whose new period was refused.
        CRecordSchedule reloaded(8, "");
        reloaded.GetRecordingTimes(day, tagRecordScheduleData::Tuesday);
        EXPECT_EQ(day, before);
    }

    // A single day goes the same way; an accepted week is written whole.
    {
        RecordingHandler handler;
        EXPECT_FALSE(schedule->SetRecordingTimes(after[1], tagRecordScheduleData::Tuesday));
    }
    // The trigger has to go first, because the week written next still holds the period starting
    // at 20:00:00.
    Exec("DROP TRIGGER refuse;");
    ASSERT_TRUE(schedule->SetRecordingTimes(after));
    Day day;
    schedule->GetRecordingTimes(day, tagRecordScheduleData::Tuesday);
    EXPECT_EQ(day, after[1]);
    CRecordSchedule reloaded(8, "");
    for (size_t i = 0; i < after.size(); ++i) {
        reloaded.GetRecordingTimes(day, static_cast<tagRecordScheduleData::Week>(i));
        EXPECT_EQ(day, after[i]) << i;
    }
    // Nine days are more than a week has. This is refused by the return value alone, with no
    // handler in place.
    EXPECT_FALSE(schedule->SetRecordingTimes(Week(9)));
}

TEST_F(RecordScheduleTest, ARefusedNameKeepsTheOldOne)
{
    CRecordSchedule* schedule = Template(6);
    ASSERT_TRUE(schedule->SetTemplateName("Kept"));
    // Created only after "Kept" is stored, since it aborts any update of the name table.
    Exec("CREATE TRIGGER refuse BEFORE UPDATE ON TCfg_RecordScheduleTemplate "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    RecordingHandler handler;
    EXPECT_FALSE(schedule->SetTemplateName("Lost"));
    EXPECT_EQ(schedule->GetTemplateName(), "Kept");
    EXPECT_EQ(Scalar("SELECT Name FROM TCfg_RecordScheduleTemplate WHERE No = 7;"), "Kept");
    EXPECT_EQ(handler.received, 1);
}

TEST_F(RecordScheduleTest, ATemplateWithoutEightDaysIsADamagedDatabase)
{
    // Days are numbered from 0, so DayOfWeek 7 is the eighth row. Seven rows remain, and the
    // constructor must throw instead of loading a partial week.
    Exec("DELETE FROM TCfg_RecordSchedule WHERE TemplateNo = 7 AND DayOfWeek = 7;");
    try {
        CRecordSchedule broken(7, "");
        FAIL() << "loaded";
    } catch (const CError& error) {
        EXPECT_EQ(error.GetLevel1(), 4);
        EXPECT_EQ(error.GetLevel2(), 0);
    }
}

TEST_F(RecordScheduleTest, WeeksMatchWholeOrByTheirFirstPeriods)
{
    // Six periods are more than the four compared below, so whole and partial matches can differ;
    // the second day has fewer than four.
    const Day six = { Period(0, 1), Period(2, 3), Period(4, 5), Period(6, 7), Period(8, 9), Period(10, 11) };
    const Day two = { Period(0, 4), Period(5, 9, tagRecordingTimeData::Alarm) };
    SetWeek(39, MondayOnly(six));
    SetWeek(40, MondayOnly(two));
    const CRecordSchedule& sixTemplate = *Template(39);
    const CRecordSchedule& twoTemplate = *Template(40);

    // Shares the first four periods and differs from the fifth on: equal for Compare with 4,
    // unequal as a whole.
    Day sixThenOther(six.begin(), six.begin() + 4);
    sixThenOther.push_back(Period(20, 21));
    Day sixOnOtherDate;
    // Moves the periods by 30 days, from 2 January to 1 February, which keeps the time of day.
    for (const CRecordingTime& period : six)
        sixOnOtherDate.emplace_back(period.m_begin + 86400 * 30, period.m_end + 86400 * 30, period.m_type);

    struct Case {
        const char* name;
        const CRecordSchedule& schedule;
        Week week;
        bool equal;
        bool firstFour;
    };
    // Seven and eight days are accepted, six and nine are not. A period missing within the first
    // four counts as a difference: three given against six stored fail at the fourth, three
    // against two at the third.
    const Case cases[] = {
        { "the same week", sixTemplate, MondayOnly(six), true, true },
        { "with the holiday", sixTemplate, MondayOnly(six, 8), true, true },
        { "the same times on another date", sixTemplate, MondayOnly(sixOnOtherDate), true, true },
        { "the first four and then others", sixTemplate, MondayOnly(sixThenOther), false, true },
        { "only three", sixTemplate, MondayOnly(Day(six.begin(), six.begin() + 3)), false, false },
        { "six days", sixTemplate, MondayOnly(six, 6), false, false },
        { "nine days", sixTemplate, MondayOnly(six, 9), false, false },
        { "a short template, whole", twoTemplate, MondayOnly(two), true, true },
        { "a short template and one more", twoTemplate, MondayOnly({ two[0], two[1], Period(12, 13) }), false,
          false },
        { "a short template, half", twoTemplate, MondayOnly({ two[0] }), false, false },
        { "another type", twoTemplate, MondayOnly({ two[0], Period(5, 9) }), false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.schedule == c.week, c.equal);
        EXPECT_EQ(c.schedule.Compare(c.week, 4), c.firstFour);
    }

    // The search covers first up to first + count, never past the last.
    const unsigned long none = static_cast<unsigned long>(-1);
    const Week unique = MondayOnly({ Period(1, 2, tagRecordingTimeData::EventAndCommand) });
    SetWeek(65, unique);
    // Indexes 33 to 43 are searched, which includes 39. Comparing four periods finds it; 0 asks
    // for the whole week, and the fifth period then rules it out.
    EXPECT_EQ(m_mgr->MathRecordSchedule(MondayOnly(sixThenOther), 33, 11, 4), 39u);
    EXPECT_EQ(m_mgr->MathRecordSchedule(MondayOnly(sixThenOther), 33, 11, 0), none);
    // 55 plus 11 is 66, so the last index searched is 65. Starting at 60 the range would run to 70
    // and has to stop at 65 too.
    EXPECT_EQ(m_mgr->MathRecordSchedule(unique, 55, 11, 0), 65u);
    EXPECT_EQ(m_mgr->MathRecordSchedule(unique, 60, 11, 0), 65u);
    EXPECT_EQ(m_mgr->MathRecordSchedule(unique, 60, none, 0), 65u);
    EXPECT_EQ(m_mgr->MathRecordSchedule(unique, 0, 11, 0), none);
    EXPECT_EQ(m_mgr->MathRecordSchedule(unique, 66, 11, 0), none);
}

}  // namespace
