// The alarm list's batch between the alarm centre's threads and the GUI
// thread: of a run of raised alarms it hands over only the last the list
// can show, behind a count of the others, and keeps everything else in
// arrival order.

#include "AlarmEvent/CAlarmBatch.h"
#include "AlarmEvent/CAlarmInfoEvent.h"

#include "Alarm/Core/AlarmInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zelvio::CAlarmInfo;

namespace {

// "R" raised, "F" finished, numbered by their place in the input; "|" takes.
std::vector<std::string> Feed(CAlarmBatch& batch, const std::string& input, std::vector<bool>* asked = nullptr)
{
    std::vector<std::string> takes;
    CAlarmBatch::Events events;
    const auto take = [&] {
        batch.Take(events);
        std::string text;
        for (const auto& event : events) {
            if (!text.empty())
                text += ' ';
            if (event->PushedOutCount() > 0)
                text += '-' + std::to_string(event->PushedOutCount());
            else
                text += (event->type() == QEvent::Type(CAlarmInfoEvent::kRaised) ? 'R' : 'F')
                    + event->GetAlarmInfo()->GetDetail();
        }
        takes.push_back(text);
    };
    int index = 0;
    for (char c : input) {
        if (c == '|') {
            take();
            continue;
        }
        CAlarmInfo* record =
            Zelvio::CMotionDetectionAlarmInfo::Construct(CAlarmInfo::SOURCE_DEVICE, 1, 2, std::to_string(index++));
        const bool turn = batch.Add(std::make_unique<CAlarmInfoEvent>(
            c == 'R' ? CAlarmInfoEvent::kRaised : CAlarmInfoEvent::kFinished, record));
        if (asked)
            asked->push_back(turn);
    }
    take();
    return takes;
}

}  // namespace

TEST(AlarmBatchTest, ARunOfRaisedAlarmsKeepsItsLastAsManyAsTheListShowsBehindACountOfTheRest)
{
    struct Case {
        const char* name;
        size_t keep;
        std::string input;
        std::vector<std::string> takes;
    };
    const std::vector<Case> cases {
        {"fewer than the list shows", 3, "RRR", {"R0 R1 R2"}},
        {"a run past the list", 3, "RRRRR", {"-2 R2 R3 R4"}},
        {"a run round the ring more than once", 3, "RRRRRRRR", {"-5 R5 R6 R7"}},
        {"a finish ends the run", 3, "RRRRFRRRRR", {"-1 R1 R2 R3 F4 -2 R7 R8 R9"}},
        {"a finish first, then raised ones", 2, "FFRRR", {"F0 F1 -1 R3 R4"}},
        {"each take starts again", 2, "RRR|RR|RRRR", {"-1 R1 R2", "R3 R4", "-2 R7 R8"}},
        {"keeping everything", 0, "RRRRRF", {"R0 R1 R2 R3 R4 F5"}},
    };
    for (const Case& test : cases) {
        CAlarmBatch batch(test.keep);
        EXPECT_EQ(Feed(batch, test.input), test.takes) << test.name;
        EXPECT_EQ(CAlarmInfoEvent::LiveCount(), 0) << test.name << ": copies left behind";
    }
}

TEST(AlarmBatchTest, OnlyTheFirstAlarmAfterATakeAsksForATurn)
{
    CAlarmBatch batch(2);
    std::vector<bool> asked;
    Feed(batch, "RRRR|FR", &asked);
    EXPECT_EQ(asked, (std::vector<bool> {true, false, false, false, true, false}));
}
