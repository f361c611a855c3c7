// The camera page's Schedule, Motion, Tampering, Video Loss and Display
// pages on simulated recorders: the schedule hand-over, what each page reads
// and writes, the copies and the refusals.
#include "UserManage/UserFixture.h"
#include "UiTestSupport.h"
#include "XInput.h"

#include "Public/CScheduleComBoBox.h"
#include "Public/Schedule/ScheduleFrame.h"
#include "Public/Schedule/ScheduleWidget.h"
#include "Public/Table/CTableView.h"
#include "StreamConfig/AdvancedRecordCfg.h"
#include "StreamConfig/CStreamConfig.h"
#include "StreamConfig/CStreamDetectionPage.h"
#include "StreamConfig/CStreamDisplayPage.h"
#include "StreamConfig/CStreamPreviewWnd.h"
#include "StreamConfig/CStreamSchedulePage.h"
#include "StreamConfig/Form/Ui_CStreamConfigClass.h"
#include "StreamConfig/StreamCfgCopy.h"
#include "StreamConfig/StreamConfigPages.h"
#include "StreamConfig/StreamScheduleHandOver.h"
#include "ToolTip/CToolLabel.h"
#include "ToolTip/CToolTip.h"
#include "Widget/CPushButton.h"
#include "Widget/CSlider.h"
#include "Widget/CTextFrame.h"

#include "DeviceConfig/Dialogs/RecordView.h"
#include "Public/GuiHelper.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "InfoMgr/UserMgr/CUser.h"

#include <corlink/CorlinkSim.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <random>
#include <set>
#include <string>

using namespace ZelvioTest;
using Zelvio::CHandle;

namespace {

using HStream = CHandle<Zelvio::CStream>;
namespace HandOver = StreamScheduleHandOver;

// Runs the camera page against simulated recorders and compares what its controls show with the
// records the devices hold. A test usually stores records straight in the simulator, opens a page
// with Open, works its controls, saves, and reads the records back past the client.
// StreamSchedulePagesTest logs in the two copy targets, door and gate, beside the cameras of the
// dvr. Device types and records have to be stored before Open, because the page reads them when
// the camera is chosen. Modal answers have to be registered before the click that opens the
// dialog.
constexpr const char* kScheduleWorld = R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-SP-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="3" ip="1" alarmOut="2" firstChannel="1"/>
  <device id="door" type="1" profile="dvr" serial="ZV-SP-DOOR" address="127.0.0.3" port="8000"
          password="Secret-1" analog="1" firstChannel="1"/>
  <device id="gate" type="1" profile="dvr" serial="ZV-SP-GATE" address="127.0.0.4" port="8000"
          password="Secret-1" analog="1" firstChannel="1"/>
</world>)";

constexpr uint16_t kHolidayType = 204;  // holidays, snapshot schedules and settings, OSD sizes
// Under this type the record editor offers four periods a day.
constexpr uint16_t kIpType = 41;

// Reads a record straight from the simulated device, so a check does not depend on what the client
// believes it wrote. The check is non-fatal because a function returning a value cannot use the
// fatal one; after a failed read the caller gets a zeroed record. Records that belong to the whole
// device are asked for with channel -1.
template <class Record> Record Stored(const char* device, uint32_t command, int channel)
{
    Record record {};
    EXPECT_TRUE(CorlinkSim_GetConfig(device, command, channel, &record, sizeof record)) << command;
    return record;
}

// Writes behind the client's back. A failure is fatal for this helper only: the calling test is
// marked failed but runs on with the old record.
template <class Record> void Store(const char* device, uint32_t command, int channel, const Record& record)
{
    ASSERT_TRUE(CorlinkSim_SetConfig(device, command, channel, &record, sizeof record)) << command;
}

// Reads the whole device record, changes one field and stores it again, so the rest of the
// configuration stays as the simulator had it.
void SetDeviceType(const char* device, uint16_t type)
{
    auto record = Stored<CORLINK_DEVICECFG_V40>(device, 1100, -1);
    record.deviceType = type;
    Store(device, 1100, -1, record);
}

ScheduleData Period(QTime start, QTime stop, ScheduleTimeItem::ScheduleItemType type)
{
    ScheduleData period;
    period.timeStart = start;
    period.timeStop = stop;
    period.type = type;
    return period;
}


// What a device may hand the Display, Motion, Tampering and Video Loss
// pages: every byte of their records (past each record's own size word) the
// same, or drawn from a fixed seed.
struct BytePattern {
    const char* name;
    int byte;  // -1: random
};
// With one byte throughout, the fields a page will complain about can be listed beforehand. For
// random bytes the test can only ask that something is said.
constexpr BytePattern kBytePatterns[] = { { "0xFF", 0xFF }, { "'A'", 'A' }, { "random", -1 } };

// Starts at offset 4 to leave the leading size word as it was read, so the record must come from
// the device first. One random value is drawn per byte, which makes the contents depend on the
// order in which records are filled.
template <class Record> void FillPastSize(Record& record, const BytePattern& pattern, std::mt19937& random)
{
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    for (size_t i = sizeof(uint32_t); i < sizeof record; ++i)
        bytes[i] = uint8_t(pattern.byte >= 0 ? pattern.byte : int(random() & 0xFF));
}

// The records of the four pages as the camera's device stores them.
struct PatternedRecords {
    CORLINK_PICCFG picture;
    CORLINK_SHOWSTRING_V30 texts;
    CORLINK_HOLIDAY_HANDLE holiday[3];
};
// The positions match PatternedRecords::holiday, so kind 0 is the Motion record in both.
constexpr uint32_t kHolidayReads[] = { 1242, 1246, 1244 };  // Motion, Tampering, Video Loss

// One of the four pages: its button, the one field a user changes in it
// (where it lies in the picture record, the bit the box stands for, and the
// name the page logs it by), its save, and what it logs of a record of one
// byte throughout.
struct PatternedPage {
    int page;
    // The controls are kept as pointers to members because each opened page brings a new form.
    // They are resolved against the current ui when used.
    QToolButton* Ui_CStreamConfigClass::*button;
    QCheckBox* Ui_CStreamConfigClass::*changed;
    // The byte range of the picture record that a save may change. Outside it the test demands the
    // bytes the device handed over.
    size_t at, width;
    uint32_t bit;
    const char* changedField;
    CPushButton* Ui_CStreamConfigClass::*save;
    std::vector<std::string> said;
};

// Builds the table of pages and the field names expected in the log. For Display these are 20
// names: eight single fields, eight text rows and four privacy zones. The names are compared
// whole, so they have to match the pages' log wording exactly.
std::vector<PatternedPage> PatternedPages()
{
    using U = Ui_CStreamConfigClass;
    const auto rows = [](const char* row) {
        std::vector<std::string> said;
        for (int i = 0; i < 8; ++i)
            said.push_back(std::string("Display page: ") + row + " " + std::to_string(i));
        return said;
    };
    std::vector<std::string> display { "Display page: show name", "Display page: show date", "Display page: show week",
                                       "Display page: date format", "Display page: time format",
                                       "Display page: font size", "Display page: OSD attribute",
                                       "Display page: privacy enabled" };
    for (const std::string& row : rows("text row"))
        display.push_back(row);
    for (int k = 0; k < 4; ++k)
        display.push_back("Display page: privacy zone " + std::to_string(k));
    return {
        { CStreamConfig::PageDisplay, &U::btnOSD, &U::m_pcheckBox_DisplayWeek, offsetof(CORLINK_PICCFG, showWeek), 1, 1,
          "Display page: show week", &U::m_pbtnDisplaySave, display },
        { CStreamConfig::PageMotion, &U::btnMotion, &U::m_pcheckBox_Motion_Audio,
          offsetof(CORLINK_PICCFG, motion.linkage.actions), 4, CORLINK_ACTION_AUDIO, "Motion page: actions",
          &U::m_pbtnMotionSave,
          { "Motion page: detection", "Motion page: actions", "Motion page: alarm outputs",
            "Motion page: recorded channels", "Motion page: sensitivity", "Motion page: area" } },
        { CStreamConfig::PageCover, &U::btnCover, &U::m_pcheckBox_Cover_Audio,
          offsetof(CORLINK_PICCFG, hideAlarm.linkage.actions), 4, CORLINK_ACTION_AUDIO, "Tampering page: actions",
          &U::m_pbtnCoverSave,
          { "Tampering page: detection level", "Tampering page: actions", "Tampering page: alarm outputs",
            "Tampering page: area" } },
        { CStreamConfig::PageVideoLoss, &U::btnVideoLoss, &U::m_pcheckBox_VideoLoss_Audio,
          offsetof(CORLINK_PICCFG, videoLost.linkage.actions), 4, CORLINK_ACTION_AUDIO, "Video Loss page: actions",
          &U::m_pbtnVideoLossSave,
          { "Video Loss page: detection", "Video Loss page: actions", "Video Loss page: alarm outputs" } },
    };
}

// The lines the pages write to the client's log for values their controls
// cannot give back, each as the field it names.
class KeptAsReadLog {
public:
    // The fields said since the log began or was last told to forget.
    std::vector<std::string> Fields()
    {
        // Drops the entries counted at the last Forget. The smaller of the two numbers is used, so
        // a log that has become shorter gives an empty list and not an invalid range.
        std::vector<std::string> all = AllFields();
        all.erase(all.begin(), all.begin() + long(std::min(m_forgotten, all.size())));
        return all;
    }
    // Nothing is deleted from the log. The present number of entries is remembered and Fields
    // skips that many.
    void Forget() { m_forgotten = AllFields().size(); }

private:
    std::vector<std::string> AllFields()
    {
        static const std::string kTag = "[AsReadFields]";
        std::vector<std::string> fields;
        for (const std::string& line : m_log.Lines()) {
            const size_t begin = line.find(kTag);
            const size_t at = line.find(" holds ");
            // A line counts when it has the tag, " holds " and "kept as read". The field is the
            // text between the first two: "[AsReadFields]Motion page: area holds 5, kept as read"
            // would give "Motion page: area".
            if (begin != std::string::npos && at != std::string::npos && line.find("kept as read") != std::string::npos)
                fields.push_back(line.substr(begin + kTag.size(), at - begin - kTag.size()));
        }
        return fields;
    }

    // Captures from construction on, so the object has to exist before the page whose loading it
    // should hear.
    ClientLogCapture m_log;
    size_t m_forgotten = 0;
};

// Gives each test its own simulated world, two extra recorders as copy targets and at most one
// open page. m_targets[0] is the door and m_targets[1] the gate.
class StreamSchedulePagesTest : public UserSeedTest {
protected:
    void SetUp() override
    {
        UserSeedTest::SetUp();
        // Released first because the assignment below would otherwise build the new world while
        // the old one still exists.
        m_world.reset();
        m_world = std::make_unique<SimWorld>(kScheduleWorld, false);
        Seed();
        for (const char* address : { "127.0.0.3", "127.0.0.4" }) {
            auto device = Zelvio::CDeviceMgr::Instance()->CreateDeviceByIP(address, address, 8000, "admin",
                                                                           "Secret-1", "");
            ASSERT_TRUE(device->Login());
            // The size is read before the new handle is added, so the door gets 3 and the gate 4.
            m_targets.push_back(m_lobby->CreateStream(device->GetChannel(0), int(m_targets.size()) + 3));
        }
    }
    void TearDown() override
    {
        // The page goes first, while the cameras it shows and the simulated devices are still
        // there.
        m_page.reset();
        m_targets.clear();
        UserSeedTest::TearDown();
    }

    // The client's pages on a camera, then the page's button; before runs
    // ahead of the camera's choice.
    void Open(const HStream& camera, int page, const std::function<void()>& before = {})
    {
        m_page = std::make_unique<CStreamConfig>(nullptr, StreamConfigPages());
        m_page->resize(1005, 706);
        // The form belongs to the page just built. Once m_page is reset, ui must not be used until
        // the next Open sets it again.
        ui = m_page->Form();
        m_page->ShowInTab();
        QCoreApplication::processEvents();
        if (before)
            before();
        // A failure here leaves Open but not the calling test.
        ASSERT_TRUE(m_page->ChangeToStream(camera));
        QCoreApplication::processEvents();
        QToolButton* const buttons[] = { ui->btnPicture, ui->btnQuality, ui->btnShedule, ui->btnOSD,
                                         ui->btnMotion, ui->btnCover, ui->btnVideoLoss };
        // Page numbers start at 1 and follow the order of this array, so page 3 presses
        // btnShedule. A page added or moved has to keep both in step.
        buttons[page - 1]->click();
        QCoreApplication::processEvents();
    }
    // The cast is unchecked: the page number must belong to the class asked for.
    template <class Page> Page& Logic(int page) { return static_cast<Page&>(m_page->PageLogic(page)); }
    // Takes the controls' present values into the page's edited record and then compares it with
    // what was loaded. Calling it is therefore not a pure question: the edited record follows the
    // controls.
    bool Changed(int page)
    {
        CStreamConfigPage& logic = m_page->PageLogic(page);
        logic.Capture();
        return logic.Differs();
    }
    // Ticks exactly the named cameras and unticks the other rows, then confirms. The answer is
    // registered before the click because the modal dialog keeps the click from returning until it
    // is closed.
    void ChooseCopies(QPushButton* copy, const std::set<std::string>& ticked)
    {
        AnswerNextModal<StreamCfgCopy>([ticked](StreamCfgCopy* dialog) {
            auto* table = dialog->findChild<CTableView*>("m_ptableWidgetStream");
            for (int row = 0; row < table->GetRowCount(); ++row)
                table->SetCheckState(row, 0, ticked.count(table->GetText(row, 0).toStdString()) > 0);
            dialog->findChild<QPushButton*>("m_pConfirmBtn")->click();
        });
        copy->click();
    }
    // The record editor answered with a week, or its week taken and cancelled.
    void AnswerEditor(const std::function<void(ScheduleWidget*)>& action, CScheduleComBoBox* box)
    {
        // Emitting ShowDialog stands for the user opening the editor from the box. The action has
        // to close the editor itself, by reject or done, or the emit does not return.
        AnswerNextModal<ScheduleWidget>(action);
        emit box->ShowDialog();
        QCoreApplication::processEvents();
    }
    // Stops the preview if it runs. Tests use this when the areas and texts in the records should
    // be saved without a running preview, and before a page is closed.
    void StopPreview()
    {
        if (m_page->GetSelectedPlayWnd()->IsPreviewing())
            m_page->GetSelectedPlayWnd()->StopPreview();
    }
    static std::string Name(const HStream& camera) { return camera->GetStreamData().Name; }
    static int Channel(const HStream& camera) { return int(camera->m_hChannel->m_struChannel.ChannelNo); }
    // The newest event text, or an empty string when nothing was reported.
    std::string LastEvent() const { return m_events.empty() ? std::string() : m_events.back().toStdString(); }
    // The first camera's records of the four pages filled with the pattern,
    // on a device type with holidays and font sizes; what was stored.
    std::unique_ptr<PatternedRecords> StorePatterned(const BytePattern& pattern)
    {
        SetDeviceType("dvr", kHolidayType);
        const int channel = Channel(m_cams[0]);
        // Seeded anew on every call, so the same pattern gives the same bytes each time and a
        // failure can be repeated.
        std::mt19937 random(159);
        auto stored = std::make_unique<PatternedRecords>();
        // Read before filling, since the fill leaves the size word alone and a record without it
        // would not be what the device stores.
        stored->picture = Stored<CORLINK_PICCFG>("dvr", 1002, channel);
        stored->texts = Stored<CORLINK_SHOWSTRING_V30>("dvr", 1030, channel);
        FillPastSize(stored->picture, pattern, random);
        FillPastSize(stored->texts, pattern, random);
        Store("dvr", 1002, channel, stored->picture);
        Store("dvr", 1030, channel, stored->texts);
        for (int kind = 0; kind < 3; ++kind) {
            stored->holiday[kind] = Stored<CORLINK_HOLIDAY_HANDLE>("dvr", kHolidayReads[kind], channel);
            FillPastSize(stored->holiday[kind], pattern, random);
            Store("dvr", kHolidayReads[kind], channel, stored->holiday[kind]);
        }
        // The caller gets exactly what was stored and uses it as the reference for the bytes after
        // a save.
        return stored;
    }

    // Motion, Tampering and Video Loss of the first camera stored off, with
    // no arm schedule.
    void StoreDetectionOff()
    {
        auto picture = Stored<CORLINK_PICCFG>("dvr", 1002, Channel(m_cams[0]));
        // Zeroes the whole block, so linkage, outputs and areas are cleared along with the switch.
        // The rest of the picture record goes back as read.
        picture.motion = CORLINK_MOTION_V30 {};
        picture.hideAlarm = CORLINK_HIDEALARM_V30 {};
        picture.videoLost = CORLINK_VILOST_V30 {};
        Store("dvr", 1002, Channel(m_cams[0]), picture);
    }

    std::vector<HStream> m_targets;
    std::unique_ptr<CStreamConfig> m_page;
    Ui_CStreamConfigClass* ui = nullptr;
};

// The pages on the X screen, where clicks come through the X server.
class StreamPagesXScreenTest : public StreamSchedulePagesTest {
protected:
    void SetUp() override
    {
        // Checked ahead of the base SetUp, so on another platform no simulated world is built and
        // the test body does not run.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "the clicks go through the X server";
        StreamSchedulePagesTest::SetUp();
    }
};

// A detection page's button, detection box, schedule box and Save.
struct DetectionPage {
    int page;
    QToolButton* Ui_CStreamConfigClass::*button;
    QCheckBox* Ui_CStreamConfigClass::*detection;
    CScheduleComBoBox* Ui_CStreamConfigClass::*schedule;
    CPushButton* Ui_CStreamConfigClass::*save;
};
// One row per detection page, so the same test can run over Motion, Tampering and Video Loss.
const DetectionPage kDetectionPages[] = {
    { CStreamConfig::PageMotion, &Ui_CStreamConfigClass::btnMotion, &Ui_CStreamConfigClass::m_pcheckBox_Motion,
      &Ui_CStreamConfigClass::m_pcomboBox_MotionSchedule, &Ui_CStreamConfigClass::m_pbtnMotionSave },
    { CStreamConfig::PageCover, &Ui_CStreamConfigClass::btnCover, &Ui_CStreamConfigClass::m_pcheckBox_Cover,
      &Ui_CStreamConfigClass::m_pcomboBox_CoverSchedule, &Ui_CStreamConfigClass::m_pbtnCoverSave },
    { CStreamConfig::PageVideoLoss, &Ui_CStreamConfigClass::btnVideoLoss, &Ui_CStreamConfigClass::m_pcheckBox_VideoLoss,
      &Ui_CStreamConfigClass::m_pcomboBox_VideoLossSchedule, &Ui_CStreamConfigClass::m_pbtnVideoLossSave },
};

}  // namespace

TEST(StreamScheduleHandOver, AllDayFlagsEndsOfDayAndTypeCodesCrossBothWays)
{
    CORLINK_RECORD_V30 record {};
    // The view works on the record's own bytes: what SetUInt writes is in the record itself. Day
    // 0's segments start at byte 36 and each day takes 64 bytes, eight segments of eight. A
    // segment holds start hour, start minute, stop hour, stop minute and type.
    RecordView view = RecordView::Of(record);
    // Day 0 all day with type 3 whatever its first segment holds; day 1
    // 08:00-23:59 of type 1.
    view.SetUInt(8, 2, 1);
    view.SetUInt(10, 1, 3);
    view.SetUInt(36, 1, 6);
    view.SetUInt(38, 1, 7);
    view.SetUInt(36 + 64, 1, 8);
    view.SetUInt(36 + 64 + 2, 1, 23);
    view.SetUInt(36 + 64 + 3, 1, 59);
    view.SetUInt(36 + 64 + 4, 1, 1);
    ScheduleWeek week;
    HandOver::ToWeek(view, HandOver::kRecordDays, 0, false, week);
    ASSERT_EQ(week.size(), 7);
    // The all-day flag wins over the 06:00 to 07:00 segment. A QTime cannot hold 24:00, so the end
    // of the day is written as 23:59:59; this keeps it apart from day 1's real stop at 23:59.
    EXPECT_EQ(week[0].front(), Period(QTime(0, 0), QTime(23, 59, 59), ScheduleTimeItem::Event));
    EXPECT_EQ(week[1].front(), Period(QTime(8, 0), QTime(23, 59), ScheduleTimeItem::Event));
    // A day comes back with its eight segments, the unused ones included.
    EXPECT_EQ(week[1].size(), 8u);

    // A local recorder tells motion (1) and alarm (2) apart from events.
    ScheduleWeek local;
    HandOver::ToWeek(view, HandOver::kRecordDays, 0, true, local);
    // The same type byte 1 that was read as an event above is motion when the flag for a local
    // recorder is set.
    EXPECT_EQ(local[1].front().type, ScheduleTimeItem::Motion);

    week[1] = { Period(QTime(8, 0), QTime(23, 59), ScheduleTimeItem::EventCommand),
                Period(QTime(1, 0), QTime(23, 59, 59), ScheduleTimeItem::Other) };
    // The way back: 23:59:59 becomes hour 24, minute 0, while 23:59 stays 23:59. If both were
    // written alike, a schedule would change by being opened and saved.
    HandOver::FromWeek(week, 0, HandOver::kRecordDays, HandOver::RecordCode, view);
    EXPECT_EQ(view.UInt(8, 2), 0u) << "the flag is cleared";
    EXPECT_EQ(view.UInt(10, 1), 3u) << "its type stays";
    // Day 0 was read from the flag, so it is now spelled out as a first segment from 0:00 to 24:00
    // of type 3.
    EXPECT_EQ(std::vector<uint32_t>({ view.UInt(36, 1), view.UInt(37, 1), view.UInt(38, 1), view.UInt(39, 1),
                                      view.UInt(40, 1) }),
              std::vector<uint32_t>({ 0, 0, 24, 0, 3 }));
    const size_t day1 = 36 + 64;
    EXPECT_EQ(view.UInt(day1 + 2, 1), 23u);
    EXPECT_EQ(view.UInt(day1 + 3, 1), 59u);
    EXPECT_EQ(view.UInt(day1 + 4, 1), 0u) << "event or command is written as 0";
    // The second segment lies eight bytes after the first, and its stop at 23:59:59 comes out as
    // hour 24.
    EXPECT_EQ(view.UInt(day1 + 8 + 2, 1), 24u);
    EXPECT_EQ(view.UInt(day1 + 8 + 4, 1), 13u);

    struct Codes {
        ScheduleTimeItem::ScheduleItemType type;
        uint8_t record, capture;
    };
    // Recordings keep motion, alarm and the other events apart as 1, 2 and 13. Captures write the
    // same three as 5.
    for (const Codes& c : { Codes { ScheduleTimeItem::Continuous, 0, 0 }, Codes { ScheduleTimeItem::Event, 3, 3 },
                            Codes { ScheduleTimeItem::Command, 5, 5 }, Codes { ScheduleTimeItem::Motion, 1, 5 },
                            Codes { ScheduleTimeItem::Alarm, 2, 5 }, Codes { ScheduleTimeItem::Other, 13, 5 } }) {
        EXPECT_EQ(HandOver::RecordCode(c.type), c.record) << c.type;
        EXPECT_EQ(HandOver::CaptureCode(c.type), c.capture) << c.type;
    }
}

// Opens the record editor under three device types in turn. The page is closed between them
// because the device type has to be in place before the camera is chosen.
TEST_F(StreamSchedulePagesTest, TheRecordEditorLimitsIPCamerasAndKeepsHolidaysAndRefusesLocalRecorderTypes)
{
    // An IP camera's editor holds four periods a day.
    SetDeviceType("dvr", kIpType);
    Open(m_cams[0], CStreamConfig::PageSchedule);
    // Starts at a value no editor gives here, so a dialog that was not answered fails the check
    // below.
    int limit = 0;
    AnswerEditor([&limit](ScheduleWidget* editor) {
        limit = editor->GetScheduleFrame()->GetMaxItemNum();
        editor->reject();
    }, ui->m_pcomboBox_RecordSchedule);
    EXPECT_EQ(limit, 4);
    m_page.reset();

    // Holidays supported but none enabled: no holiday row, and accepting
    // leaves the holiday record cleared.
    SetDeviceType("dvr", kHolidayType);
    CORLINK_HOLIDAY_RECORD holiday {};
    // One stored holiday period from 1:00 to 2:00. After the save its stop hour must be 0.
    holiday.segment[0] = { { 1, 0, 2, 0 }, 0, {} };
    Store("dvr", 1252, Channel(m_cams[0]), holiday);
    Open(m_cams[0], CStreamConfig::PageSchedule);
    int rows = 0;
    AnswerEditor([&rows](ScheduleWidget* editor) {
        rows = editor->GetRecordParameters().size();
        editor->done(QDialog::Accepted);
    }, ui->m_pcomboBox_RecordSchedule);
    // Seven weekdays. A holiday row would make it eight.
    EXPECT_EQ(rows, 7);
    ui->m_pbtnScheduleSave->click();
    EXPECT_EQ(Stored<CORLINK_HOLIDAY_RECORD>("dvr", 1252, Channel(m_cams[0])).segment[0].time.stopHour, 0);
    m_page.reset();

    // A local recorder's stored motion period opens as motion and is refused.
    SetDeviceType("dvr", HandOver::kLocalRecorder);
    auto record = Stored<CORLINK_RECORD_V30>("dvr", 1004, Channel(m_cams[0]));
    RecordView view = RecordView::Of(record);
    // Without clearing the all-day flag the segment written next would be ignored on loading.
    view.SetUInt(8, 2, 0);
    view.SetUInt(36, 1, 1);
    view.SetUInt(38, 1, 2);
    view.SetUInt(40, 1, 1);
    Store("dvr", 1004, Channel(m_cams[0]), record);
    Open(m_cams[0], CStreamConfig::PageSchedule);
    const QString name = ui->m_pcomboBox_RecordSchedule->currentText();
    // Set to a type other than the expected one, so an editor that was never opened cannot pass
    // for a correct reading.
    ScheduleTimeItem::ScheduleItemType opened = ScheduleTimeItem::Continuous;
    AnswerEditor([&opened](ScheduleWidget* editor) {
        opened = editor->GetRecordParameters().value(0).front().type;
        editor->done(QDialog::Accepted);
    }, ui->m_pcomboBox_RecordSchedule);
    EXPECT_EQ(opened, ScheduleTimeItem::Motion);
    EXPECT_EQ(LastEvent(), "Unsupported record type.");
    // A refused week changes nothing: the box keeps its text and the edited record still holds the
    // motion code 1.
    EXPECT_EQ(ui->m_pcomboBox_RecordSchedule->currentText(), name);
    EXPECT_EQ(RecordView::Of(Logic<CStreamSchedulePage>(CStreamConfig::PageSchedule).EditedRecord()).UInt(40, 1), 1u);
}

// A recording flag the device holds as 2 shows ticked; left alone the page
// does not ask to save, and only a change of the box is written back.
TEST_F(StreamSchedulePagesTest, AnOutOfRangeRecordFlagLeftAloneIsNoChangeAndStaysAsRead)
{
    auto record = Stored<CORLINK_RECORD_V30>("dvr", 1004, Channel(m_cams[0]));
    record.enable = 2;
    Store("dvr", 1004, Channel(m_cams[0]), record);
    Open(m_cams[0], CStreamConfig::PageSchedule);
    EXPECT_TRUE(ui->m_pcheckBox_DVR->isChecked());
    EXPECT_FALSE(Changed(CStreamConfig::PageSchedule));
    // The box can only say 0 or 1. Saving it untouched has to send the 2 back and not turn it into
    // 1.
    ui->m_pbtnScheduleSave->click();
    EXPECT_EQ(Stored<CORLINK_RECORD_V30>("dvr", 1004, Channel(m_cams[0])).enable, 2u);
    ui->m_pcheckBox_DVR->setChecked(false);
    EXPECT_TRUE(Changed(CStreamConfig::PageSchedule));
    ui->m_pbtnScheduleSave->click();
    EXPECT_EQ(Stored<CORLINK_RECORD_V30>("dvr", 1004, Channel(m_cams[0])).enable, 0u);
}

// A camera whose records hold what no control of these pages offers: each
// page loaded and left untouched asks nothing and says once per field what
// it keeps; a change of one field saves that field, every other byte goes
// back as the device handed it, and the next load says the rest again.
TEST_F(StreamSchedulePagesTest, UntouchedPagesOfOutOfRangeRecordsAskNothingAndSaveThemBackAsRead)
{
    // Runs four pages against three patterns. Each round stores fresh records, opens the page,
    // leaves and re-enters it, changes one box, saves, and finally loads the camera a second time.
    const int channel = Channel(m_cams[0]);
    for (const PatternedPage& page : PatternedPages()) {
        for (const BytePattern& pattern : kBytePatterns) {
            SCOPED_TRACE(std::string("page ") + std::to_string(page.page) + ", bytes " + pattern.name);
            const auto stored = StorePatterned(pattern);
            std::set<std::string> said(page.said.begin(), page.said.end());
            if (pattern.byte == 0xFF)
                said.erase("Motion page: sensitivity");  // 255 is the slider's lowest

            KeptAsReadLog log;
            Open(m_cams[0], page.page);
            // The page exchanges areas and text boxes with a running preview, so the comparison
            // below has to include what comes back from it.
            ASSERT_TRUE(WaitForUi([&] { return m_page->GetSelectedPlayWnd()->IsPreviewing(); }));
            // The preview's areas and boxes as the page hands them over.
            m_page->InitDrawFunctionAndControl(page.page);
            EXPECT_FALSE(Changed(page.page));
            // Leaving for Picture and coming back both pass the point where the page would ask to
            // save.
            EXPECT_FALSE(OpensAModal([&] { ui->btnPicture->click(); }));
            EXPECT_FALSE(OpensAModal([&] { (ui->*page.button)->click(); }));
            EXPECT_FALSE(Changed(page.page));
            const std::vector<std::string> fields = log.Fields();
            // A set drops duplicates, so equal sizes mean that no field was named twice.
            EXPECT_EQ(std::set<std::string>(fields.begin(), fields.end()).size(), fields.size())
                << "a field is said once a load: " << testing::PrintToString(fields);
            if (pattern.byte >= 0)
                EXPECT_EQ(std::set<std::string>(fields.begin(), fields.end()), said);
            else
                EXPECT_FALSE(fields.empty());

            // One field changed: only it is written changed.
            QCheckBox* changed = ui->*page.changed;
            // Toggled, not set, because the pattern decides whether the box starts ticked.
            changed->setChecked(!changed->isChecked());
            EXPECT_TRUE(Changed(page.page));
            (ui->*page.save)->click();
            EXPECT_EQ(Toast(), "Save successful.");
            const auto picture = Stored<CORLINK_PICCFG>("dvr", 1002, channel);
            const RecordView written = RecordView::Of(picture);
            const RecordView handed = RecordView::Of(stored->picture);
            std::vector<size_t> differing;  // the first few bytes written otherwise
            // Skips the size word and the range the changed field may touch. The list stops at
            // eight offsets, enough to locate a fault without flooding the message.
            for (size_t i = sizeof(uint32_t); i < sizeof picture && differing.size() < 8; ++i) {
                if ((i < page.at || i >= page.at + page.width) && written.UInt(i, 1) != handed.UInt(i, 1))
                    differing.push_back(i);
            }
            EXPECT_EQ(differing, std::vector<size_t>());
            // Inside the permitted range only the one bit is checked. An actions word is built
            // anew from the boxes after a change, so its other bits may differ.
            EXPECT_EQ((written.UInt(page.at, page.width) & page.bit) != 0, changed->isChecked());
            const auto texts = Stored<CORLINK_SHOWSTRING_V30>("dvr", 1030, channel);
            EXPECT_EQ(memcmp(&texts.line, &stored->texts.line, sizeof texts.line), 0);
            for (int kind = 0; kind < 3; ++kind) {
                const auto holiday = Stored<CORLINK_HOLIDAY_HANDLE>("dvr", kHolidayReads[kind], channel);
                EXPECT_EQ(memcmp(reinterpret_cast<const char*>(&holiday) + 4,
                                 reinterpret_cast<const char*>(&stored->holiday[kind]) + 4, sizeof holiday - 4),
                          0)
                    << "holiday record " << kHolidayReads[kind];
            }
            // Neither the comparisons nor the save may repeat a message. Fields are announced per
            // load.
            EXPECT_EQ(log.Fields().size(), fields.size()) << "nothing more said for the same load";

            // Another camera and back: a new load says again what was kept.
            ASSERT_TRUE(m_page->ChangeToStream(m_cams[1]));
            // Called after the switch to the second camera, so what that load says is dropped too
            // and only the coming load is counted.
            log.Forget();
            ASSERT_TRUE(m_page->ChangeToStream(m_cams[0]));
            const std::vector<std::string> again = log.Fields();
            EXPECT_EQ(std::set<std::string>(again.begin(), again.end()).size(), again.size());
            if (pattern.byte >= 0) {
                // After the save the changed field holds a value its control can express, so the
                // next load has no reason to name it.
                said.erase(page.changedField);
                EXPECT_EQ(std::set<std::string>(again.begin(), again.end()), said);
            }
            StopPreview();
            m_page.reset();
        }
    }
}

// The same pages left as a user leaves them, with clicks through the X
// server on the page buttons of the page shown on the screen: one walk from
// Display through Motion, Tampering and Video Loss to Picture asks nothing.
TEST_F(StreamPagesXScreenTest, LeavingUntouchedPagesOfOutOfRangeRecordsWithTheMouseAsksNothing)
{
    XInput input;
    ASSERT_TRUE(input.IsOpen());
    for (const BytePattern& pattern : kBytePatterns) {
        SCOPED_TRACE(std::string("bytes ") + pattern.name);
        StorePatterned(pattern);
        // Starts on Picture, so the first real click is the one that enters Display.
        Open(m_cams[0], CStreamConfig::PagePicture);
        m_page->move(0, 0);
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
        ASSERT_TRUE(WaitForUi([&] { return m_page->GetSelectedPlayWnd()->IsPreviewing(); }));
        // A question is answered No and remembered.
        QStringList asked;
        QTimer answer;
        answer.setInterval(5);
        // The timer also fires inside a modal dialog's own event loop. Without it an unexpected
        // question would block the click's handling and the walk would hang instead of failing.
        QObject::connect(&answer, &QTimer::timeout, [&asked] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                QString question = modal->windowTitle();
                for (const QLabel* label : modal->findChildren<QLabel*>())
                    question = label->text().contains(QLatin1String("modified")) ? label->text() : question;
                asked << question;
                modal->close();
            }
        });
        answer.start();
        // Each click leaves the page the one before it opened, so the closing step to Picture is
        // what tests leaving Video Loss.
        const std::pair<QToolButton*, int> walk[] = { { ui->btnOSD, CStreamConfig::PageDisplay },
                                                      { ui->btnMotion, CStreamConfig::PageMotion },
                                                      { ui->btnCover, CStreamConfig::PageCover },
                                                      { ui->btnVideoLoss, CStreamConfig::PageVideoLoss },
                                                      { ui->btnPicture, CStreamConfig::PagePicture } };
        for (const auto& [button, page] : walk) {
            const std::string name = button->objectName().toStdString();
            input.Click(button);
            EXPECT_TRUE(WaitForUi([&] { return m_page->CurrentPage() == page; }, 5000)) << name;
            if (page == CStreamConfig::PageDisplay && pattern.byte == 0xFF) {
                // The page as the device's bytes show it, once painted.
                SettleLayouts();
                QCoreApplication::processEvents();
                Keep(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                     QStringLiteral("cam-display-out-of-range.png"));
            }
            EXPECT_TRUE(asked.isEmpty()) << "the way to " << name << " asked " << asked.join('/').toStdString();
            // Emptied after each step so that a question is blamed on the click that raised it.
            asked.clear();
        }
        StopPreview();
        m_page.reset();
    }
}

// Each detection page switched on, saved and opened again with clicks
// through the X server, as a user does it: the schedule box names the
// template it named before the save.
TEST_F(StreamPagesXScreenTest, ADetectionScheduleSavedWithTheMouseNamesItsTemplateWhenOpenedAgain)
{
    XInput input;
    ASSERT_TRUE(input.IsOpen());
    StoreDetectionOff();
    // Opens on Picture and reaches the wanted page by a real click. It returns false on failure so
    // that the caller can stop with a fatal check, which a lambda returning a value cannot
    // contain.
    const auto showPage = [&](const DetectionPage& c) {
        Open(m_cams[0], CStreamConfig::PagePicture);
        m_page->move(0, 0);
        m_page->show();
        if (!QTest::qWaitForWindowExposed(m_page.get()))
            return false;
        input.Click(ui->*c.button);
        return WaitForUi([&] { return m_page->CurrentPage() == c.page; }, 5000);
    };
    for (const DetectionPage& c : kDetectionPages) {
        SCOPED_TRACE(::testing::Message() << "page " << c.page);
        ASSERT_TRUE(showPage(c));
        QCheckBox* detection = ui->*c.detection;
        // On its box: a check box wider than its text takes no click beside it.
        QStyleOptionButton box;
        // Fills the option with the widget's size and state, from which the style works out where
        // the indicator is drawn.
        box.initFrom(detection);
        input.Click(detection, detection->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, detection).center());
        ASSERT_TRUE(WaitForUi([&] { return detection->isChecked(); }, 5000));
        // Remembered before the save, to be compared with what a page built from the device's
        // records names.
        const QString set = (ui->*c.schedule)->currentText();
        EXPECT_EQ(set, QStringLiteral("Day Template"));
        input.Click(ui->*c.save);
        EXPECT_TRUE(WaitForUi([&] { return Toast() == QLatin1String("Save successful."); }, 5000)) << LastEvent();
        StopPreview();
        m_page.reset();

        // A new page knows nothing of the earlier choice, so the template's name has to be
        // recovered from the stored week.
        ASSERT_TRUE(showPage(c));
        EXPECT_TRUE((ui->*c.detection)->isChecked());
        EXPECT_EQ((ui->*c.schedule)->currentText(), set);
        if (c.page == CStreamConfig::PageCover) {
            SettleLayouts();
            QCoreApplication::processEvents();
            Keep(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), QStringLiteral("cam-tampering-template.png"));
        }
        StopPreview();
        m_page.reset();
    }
}

// Saves one schedule to its own camera and three copies: one on the same recorder, one on the door
// and one on the gate. The camera's own expiry of 90 days stays, while copies are written with 60.
TEST_F(StreamSchedulePagesTest, ASavedScheduleKeepsItsExpiryAndCopiesSixtyDaysNamingEachFailedTargetOnce)
{
    SetDeviceType("dvr", kHolidayType);
    auto record = Stored<CORLINK_RECORD_V30>("dvr", 1004, Channel(m_cams[0]));
    record.recorderDuration = 90;
    Store("dvr", 1004, Channel(m_cams[0]), record);
    Open(m_cams[0], CStreamConfig::PageSchedule);
    EXPECT_FALSE(Changed(CStreamConfig::PageSchedule));
    ChooseCopies(ui->m_pbtnScheduleCopy, { Name(m_cams[1]), Name(m_targets[0]), Name(m_targets[1]) });
    // The door fails everything, the gate only its capture schedule.
    ASSERT_TRUE(CorlinkSim_FailCommand("door", 0, 23));
    ASSERT_TRUE(CorlinkSim_FailCommand("gate", 1283, 23));
    // The gate needs the type with snapshot schedules, or its prepared capture failure would not
    // be reached.
    SetDeviceType("gate", kHolidayType);
    ui->m_pbtnScheduleSave->click();
    EXPECT_EQ(Stored<CORLINK_RECORD_V30>("dvr", 1004, Channel(m_cams[0])).recorderDuration, 90u);
    EXPECT_EQ(Stored<CORLINK_RECORD_V30>("dvr", 1004, Channel(m_cams[1])).recorderDuration, 60u);
    // The gate's record schedule did arrive. It is still named below, once, because its capture
    // schedule failed.
    EXPECT_EQ(Stored<CORLINK_RECORD_V30>("gate", 1004, 1).recorderDuration, 60u);
    EXPECT_EQ(LastEvent(), "Record configuration Save failed! Failed Camera:" + Name(m_targets[0]) + " "
                               + Name(m_targets[1]) + " ");
    // Two entries for four cameras: a target with a failed part does not show up as a success.
    EXPECT_EQ(OperationLogs(), "601:Record configuration,601:Record configuration");
    // The copy choice is used up by the save, even though two targets failed, so a second save
    // does not repeat it.
    EXPECT_FALSE(m_page->IsCopyPending(CStreamConfig::CopySchedule));

    // A refused record write leaves the page asking.
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", 1005, 23));
    // Toggled so that the page certainly has something to save when the write is refused.
    ui->m_pcheckBox_DVR->setChecked(!ui->m_pcheckBox_DVR->isChecked());
    ui->m_pbtnScheduleSave->click();
    EXPECT_EQ(LastEvent(), "Record configuration Save failed! Failed Camera:" + Name(m_cams[0]) + " ");
    EXPECT_TRUE(Changed(CStreamConfig::PageSchedule));
}

// The advanced record options reach the device with the page's save; a
// refused write keeps them and the next save sends them again.
TEST_F(StreamSchedulePagesTest, AdvancedRecordOptionsGoOutWithTheSchedulesSave)
{
    SetDeviceType("dvr", kHolidayType);
    auto record = Stored<CORLINK_RECORD_V30>("dvr", 1004, Channel(m_cams[0]));
    record.preRecord = 0;
    Store("dvr", 1004, Channel(m_cams[0]), record);
    Open(m_cams[0], CStreamConfig::PageSchedule);
    QString title;
    AnswerNextModal<AdvancedRecordCfg>([&title](AdvancedRecordCfg* dialog) {
        title = dialog->GetTitle();
        auto* pre = dialog->findChild<QComboBox*>("m_pcomboBox_PreRecord");
        // Chosen by its text, so the test does not depend on the entry's position in the list.
        pre->setCurrentIndex(pre->findText("10s"));
        dialog->findChild<QPushButton*>("m_pConfirmBtn")->click();
    });
    ui->m_pBtnAdvanced->click();
    EXPECT_EQ(title, QStringLiteral("Advanced Settings"));
    // Confirming the dialog changes the page's edited record and nothing on the device.
    EXPECT_TRUE(Changed(CStreamConfig::PageSchedule));

    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", 1005, 23));
    ui->m_pbtnScheduleSave->click();
    EXPECT_EQ(LastEvent(), "Record configuration Save failed! Failed Camera:" + Name(m_cams[0]) + " ");
    EXPECT_EQ(Stored<CORLINK_RECORD_V30>("dvr", 1004, Channel(m_cams[0])).preRecord, 0u);
    EXPECT_TRUE(Changed(CStreamConfig::PageSchedule));

    // Error code 0 lifts the failure set above.
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", 1005, 0));
    ui->m_pbtnScheduleSave->click();
    CORLINK_RECORD_V30 stored {};
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", 1004, Channel(m_cams[0]), &stored, sizeof stored));
    // The choice "10s" is stored as 2 in the four bytes at offset 488. That is a code, not the
    // number of seconds.
    EXPECT_EQ(RecordView::Of(stored).UInt(488, 4), 2u);
    EXPECT_FALSE(Changed(CStreamConfig::PageSchedule));
}

// Stores values at the edge of what the controls show, then opens, ticks and saves the three
// detection pages in turn. The previews are stopped, so areas must survive from the record as
// read.
TEST_F(StreamSchedulePagesTest, DetectionPagesShowAndStoreSensitivityActionsOutputsAndRecordedCameras)
{
    // Sensitivity 255 and two IP alarm outputs in slots 0 and 2.
    auto motion = Stored<CORLINK_PICCFG>("dvr", 1002, Channel(m_cams[0]));
    motion.motion.sensitivity = 255;
    motion.motion.enabled = 1;
    // A single marked cell, used after the save to see that the grid was not cleared.
    motion.motion.area[2][3] = 1;
    motion.motion.linkage.actions = 0x208 | 0x400;
    motion.hideAlarm.enabled = 0;
    motion.hideAlarm.x = 40;
    motion.hideAlarm.width = 100;
    motion.hideAlarm.height = 60;
    Store("dvr", 1002, Channel(m_cams[0]), motion);
    auto ipOutputs = Stored<CORLINK_IPALARMOUTCFG>("dvr", 1052, -1);
    ipOutputs.output[0].ipDeviceId = 1;
    ipOutputs.output[2].ipDeviceId = 1;
    ipOutputs.output[2].alarmOut = 1;
    Store("dvr", 1052, -1, ipOutputs);
    // An IP channel numbered past the 64 the record keeps.
    auto ip = Stored<CORLINK_IPPARACFG_V40>("dvr", 1062, -1);
    RecordView ipView = RecordView::Of(ip);
    // Channel 65 is listed under the zero-based key 64, one beyond the record's 64 entries with
    // indices 0 to 63.
    ipView.SetUInt(16, 4, 65);
    ipView.SetUInt(19033, 1, 1);
    Store("dvr", 1062, -1, ip);

    struct PageCase {
        int page;
        CTableView* Ui_CStreamConfigClass::*outputs;
        // The output flags start 32 bytes into this block, one byte per output slot.
        size_t linkage;  // where the outputs lie in the picture record
    };
    for (const PageCase& c : { PageCase { CStreamConfig::PageMotion, &Ui_CStreamConfigClass::m_ptableWidget_Motion_Alarmout,
                                          offsetof(CORLINK_PICCFG, motion) + 6152 },
                               PageCase { CStreamConfig::PageCover, &Ui_CStreamConfigClass::m_ptableWidget_Cover_Alarmout,
                                          offsetof(CORLINK_PICCFG, hideAlarm) + 16 },
                               PageCase { CStreamConfig::PageVideoLoss,
                                          &Ui_CStreamConfigClass::m_ptableWidget_VideoLoss_Alarmout,
                                          offsetof(CORLINK_PICCFG, videoLost) + 8 } }) {
        Open(m_cams[0], c.page);
        StopPreview();
        CTableView* outputs = ui->*c.outputs;
        std::vector<int> keys;
        for (int row = 0; row < outputs->GetRowCount(); ++row) {
            keys.push_back(outputs->GetUserDefineData(row, 0).toInt());
            // Ticks the IP outputs and unticks the analog ones.
            outputs->SetCheckState(row, 0, keys.back() >= 32);
        }
        // Analog outputs use keys 0 and 1. IP outputs start at 32 plus their slot, so slots 0 and
        // 2 give 32 and 34, and the empty slot 1 leaves no row.
        EXPECT_EQ(keys, std::vector<int>({ 0, 1, 32, 34 })) << c.page;
        if (c.page == CStreamConfig::PageMotion) {
            // The record's 255 stands at the slider's lowest position as -1 and has to be written
            // back as 255.
            EXPECT_EQ(ui->m_pSlider_Sensitivity->value(), -1);
            EXPECT_EQ(ui->m_plabel_Sensitivity->text(), "Sensitivity(-1) ");
            CTableView* records = ui->m_ptableWidget_Motion_Record;
            ASSERT_EQ(records->GetRowCount(), 4);
            EXPECT_EQ(records->GetText(3, 0), "IP Camera01");
            EXPECT_EQ(records->GetUserDefineData(3, 0).toInt(), 64);
            // Channel 65 can be ticked but has no place in the record. The tick on row 1 is the
            // one that must arrive.
            records->SetCheckState(3, 0, true);
            records->SetCheckState(1, 0, true);
            // A changed box: the handling word is built from the boxes.
            ui->m_pcheckBox_Motion_Audio->setChecked(true);
        }
        if (c.page == CStreamConfig::PageCover) {
            EXPECT_FALSE(ui->m_pcheckBox_Cover->isChecked());
            // Level 0 means off: the box is unticked, and the slider rests at 1. Saving must still
            // write 0 and not the slider's 1.
            EXPECT_EQ(ui->m_pSlider_Sensitivity->value(), 1);
        }
        ui->m_pcheckBox_Motion_Alarmout->setChecked(true);
        QPushButton* const saves[] = { ui->m_pbtnMotionSave, ui->m_pbtnCoverSave, ui->m_pbtnVideoLossSave };
        // Relies on Motion, Tampering and Video Loss having consecutive page numbers in this
        // order.
        saves[c.page - CStreamConfig::PageMotion]->click();
        EXPECT_EQ(Toast(), "Save successful.");
        const auto stored = Stored<CORLINK_PICCFG>("dvr", 1002, Channel(m_cams[0]));
        const RecordView view = RecordView::Of(stored);
        // The three bytes are IP output slots 0, 1 and 2; the middle slot has no output and stays
        // 0.
        EXPECT_EQ(std::vector<uint32_t>({ view.UInt(c.linkage + 32, 1), view.UInt(c.linkage + 33, 1),
                                          view.UInt(c.linkage + 34, 1) }),
                  std::vector<uint32_t>({ 1, 0, 1 }))
            << c.page;
        if (c.page == CStreamConfig::PageMotion) {
            EXPECT_EQ(stored.motion.sensitivity, 255);
            EXPECT_EQ(stored.motion.area[2][3], 1) << "a stopped preview keeps the grid";
            // The FTP box is hidden on this model: bit 9 goes, as does any
            // bit the boxes do not stand for.
            EXPECT_EQ(stored.motion.linkage.actions, 0x00Au);
            EXPECT_EQ(stored.motion.recordChannel[1], 1);
            // Counts over the whole array, so the tick for channel 65 cannot have landed on some
            // other channel.
            EXPECT_EQ(std::count(std::begin(stored.motion.recordChannel), std::end(stored.motion.recordChannel), 1), 1);
        }
        if (c.page == CStreamConfig::PageCover) {
            EXPECT_EQ(stored.hideAlarm.enabled, 0u);
            EXPECT_EQ(stored.hideAlarm.x, 40);
            EXPECT_EQ(stored.hideAlarm.width, 100) << "a stopped preview keeps the rectangle";
        }
        m_page.reset();
    }
    EXPECT_EQ(OperationLogs(), "605:Motion Detection configuration,606:Tampering Detection configuration,"
                               "607:Video Loss Detection configuration");
}

TEST_F(StreamSchedulePagesTest, TickingDetectionArmsAllDayAndARefusedWriteKeepsTheTicks)
{
    auto picture = Stored<CORLINK_PICCFG>("dvr", 1002, Channel(m_cams[0]));
    picture.motion.enabled = 0;
    // A short period on day 0 that arming must replace. The same value also shows later that the
    // device was not touched.
    picture.motion.schedule.day[0][0] = { 8, 0, 9, 0 };
    Store("dvr", 1002, Channel(m_cams[0]), picture);
    Open(m_cams[0], CStreamConfig::PageMotion);
    // With detection off, the controls of its consequences are locked.
    EXPECT_FALSE(ui->m_ptableWidget_Motion_Alarmout->isEnabled());
    ui->m_pcheckBox_Motion->setChecked(true);
    // Refers to the page's edited record, which the tick has just filled. The first period of each
    // day runs to 24:00 and the second is empty.
    const CORLINK_MOTION_V30& edited = Logic<CStreamDetectionPage>(CStreamConfig::PageMotion).EditedMotion();
    for (const auto& day : edited.schedule.day) {
        EXPECT_EQ(day[0].stopHour, 24);
        EXPECT_EQ(day[1].stopHour, 0);
    }
    // Built only to look up what the first template is called, so the expected name comes from the
    // same source as the box's text.
    ScheduleWidget names(ScheduleWidget::Options(ScheduleWidget::Option(0x22)), false, nullptr, false);
    EXPECT_EQ(ui->m_pcomboBox_MotionSchedule->currentText(), names.GetTempTextByIndex(0));
    EXPECT_EQ(Stored<CORLINK_PICCFG>("dvr", 1002, Channel(m_cams[0])).motion.schedule.day[0][0].stopHour, 9)
        << "nothing reaches the device before Save";

    ui->m_pcheckBox_Motion_Audio->setChecked(true);
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", 1003, 23));
    ui->m_pbtnMotionSave->click();
    EXPECT_EQ(LastEvent(), "Motion Detection configuration Save failed!");
    // A refused write leaves no entry in the operation log. The ticks stay and the page still
    // counts as changed, so the user can try again.
    EXPECT_EQ(OperationLogs(), "");
    EXPECT_TRUE(ui->m_pcheckBox_Motion->isChecked() && ui->m_pcheckBox_Motion_Audio->isChecked());
    EXPECT_TRUE(Changed(CStreamConfig::PageMotion));
}

// Detection switched on arms the camera all day as the kind's first
// template; the page opened again reads the week back and names the same
// template: Motion, Tampering and Video Loss, each on a recorder without
// holidays and on one with a holiday, whose holiday row belongs to the week.
TEST_F(StreamSchedulePagesTest, ASavedDetectionScheduleReadsBackAsTheTemplateItWasSetAs)
{
    for (const DetectionPage& c : kDetectionPages) {
        for (const bool holiday : { false, true }) {
            SCOPED_TRACE(::testing::Message() << "page " << c.page << (holiday ? " with a holiday" : ""));
            // Type 1 runs the round without holidays.
            SetDeviceType("dvr", holiday ? kHolidayType : uint16_t(1));
            auto table = Stored<CORLINK_HOLIDAY_PARAM_CFG>("dvr", 1240, -1);
            // The dates, 25 to 26 December, are written in both rounds. The enabled flag and the
            // device type are what differ.
            table.holiday[0].enabled = holiday ? 1 : 0;
            table.holiday[0].dates[0] = 12;
            table.holiday[0].dates[1] = 25;
            table.holiday[0].dates[2] = 12;
            table.holiday[0].dates[3] = 26;
            Store("dvr", 1240, -1, table);
            StoreDetectionOff();
            Open(m_cams[0], c.page);
            (ui->*c.detection)->setChecked(true);
            const QString set = (ui->*c.schedule)->currentText();
            EXPECT_EQ(set, QStringLiteral("Day Template"));
            (ui->*c.save)->click();
            ASSERT_EQ(Toast(), "Save successful.") << LastEvent();

            // Closed before opening again, so the second page has to build its week from the
            // device's records.
            m_page.reset();
            Open(m_cams[0], c.page);
            EXPECT_TRUE((ui->*c.detection)->isChecked());
            EXPECT_EQ((ui->*c.schedule)->currentText(), set);
            m_page.reset();
        }
    }
}

// Follows one long name through the page's record, the device's record and a copy, and empties a
// text line that had a position.
TEST_F(StreamSchedulePagesTest, TheDisplayPageCutsNamesOnCharactersAndCopiesTheOSDWithoutNames)
{
    auto picture = Stored<CORLINK_PICCFG>("door", 1002, 1);
    // The length is bounded by the field because a name that fills it has no terminating zero.
    // Read before the save, as the reference for the copy.
    const std::string doorName(picture.channelName, strnlen(picture.channelName, sizeof picture.channelName));
    auto texts = Stored<CORLINK_SHOWSTRING_V30>("dvr", 1030, Channel(m_cams[0]));
    texts.line[2].show = 1;
    texts.line[2].length = 4;
    texts.line[2].x = 100;
    texts.line[2].y = 50;
    memcpy(texts.line[2].text, "Gate", 4);
    Store("dvr", 1030, Channel(m_cams[0]), texts);
    Open(m_cams[0], CStreamConfig::PageDisplay);
    StopPreview();
    ChooseCopies(ui->m_pbtnDisplayCopy, { Name(m_targets[0]) });
    ui->m_pcheckBox_DisplayWeek->setChecked(true);
    // 31 ASCII bytes and a character of more than one byte: never cut
    // inside it.
    const QString name = QString(31, QLatin1Char('n')) + QChar(0x00e9) + QChar(0x00e9);
    // Past the edit's own 32-byte limit, as a pasted name may come.
    ui->m_lineEdit_CameraName->setValidator(nullptr);
    ui->m_lineEdit_CameraName->setText(name);
    ui->m_ptableWidgetString->SetText(2, 0, QString());
    ui->m_pbtnDisplaySave->click();
    EXPECT_EQ(Toast(), "Save successful.");

    const CStreamDisplayPage& page = Logic<CStreamDisplayPage>(CStreamConfig::PageDisplay);
    const QByteArray kept(page.EditedOSD().channelName);
    EXPECT_LE(kept.size(), 33);
    // The page keeps up to 33 bytes. After 31 single bytes a two-byte character ends exactly at
    // byte 33, so it still fits here.
    EXPECT_EQ(RecordView::Encode(name, 33, RecordCodec::Device), kept);
    const auto current = Stored<CORLINK_PICCFG>("dvr", 1002, Channel(m_cams[0]));
    const QByteArray sent(current.channelName, int(strnlen(current.channelName, sizeof current.channelName)));
    // The device's field takes 32 bytes. The same character would be split there, so it has to be
    // dropped whole, leaving a shorter beginning of the kept name.
    EXPECT_EQ(sent, RecordView::Encode(name, 32, RecordCodec::Device));
    EXPECT_TRUE(kept.startsWith(sent));
    const auto line = Stored<CORLINK_SHOWSTRING_V30>("dvr", 1030, Channel(m_cams[0])).line[2];
    // Emptying the text also clears the place at 100, 50, so the record does not keep a position
    // for a line without text.
    EXPECT_EQ(std::vector<int>({ line.length, line.x, line.y }), std::vector<int>({ 0, 0, 0 }));

    // The copy took the OSD but kept the door's own name.
    const auto door = Stored<CORLINK_PICCFG>("door", 1002, 1);
    EXPECT_EQ(door.showWeek, 1);
    EXPECT_EQ(std::string(door.channelName, strnlen(door.channelName, sizeof door.channelName)), doorName);
    // The save on the camera logs OSD, text and privacy; the copy to the door adds just a second
    // OSD entry.
    EXPECT_EQ(OperationLogs(), "602:OSD configuration,603:Text Display configuration,604:Privacy Zone configuration,"
                               "602:OSD configuration");
}

// The device burns the name in from its own code page: a letter it lacks is
// refused at the field and nothing is written; one it holds is stored so it
// reads back as typed.
TEST_F(StreamSchedulePagesTest, TheDisplayPageRefusesANameTheDeviceCannotStore)
{
    const auto before = Stored<CORLINK_PICCFG>("dvr", 1002, Channel(m_cams[0]));
    Open(m_cams[0], CStreamConfig::PageDisplay);
    StopPreview();
    // Makes sure the sample really is outside the device's code page. If it were storable, the
    // refusal below would prove nothing.
    ASSERT_FALSE(qZelvio::DeviceCanStore(QString::fromUtf8("Hall\xC3\xAF")));
    ui->m_lineEdit_CameraName->setText(QString::fromUtf8("Hall\xC3\xAF"));
    // Emptied so that the calls checked below stem from the save, not from opening the page.
    CorlinkSim_ClearCallLog();
    ui->m_pbtnDisplaySave->click();
    EXPECT_EQ(CToolTip::text(), "This text contains characters the device cannot store.");
    // 1003 writes the picture record and 1031 the texts. Neither may go out, since a half-done
    // save would leave the two records out of step.
    for (const CorlinkSim_Call& call : CorlinkSim_CallLog())
        EXPECT_TRUE(call.command != 1003u && call.command != 1031u) << "written: " << call.command;
    EXPECT_EQ(memcmp(Stored<CORLINK_PICCFG>("dvr", 1002, Channel(m_cams[0])).channelName, before.channelName,
                     sizeof before.channelName),
              0);
    EXPECT_EQ(OperationLogs(), "");
    // Hidden so that the next check on the tip's text cannot be met by this older message.
    CToolTip::HideTipImmediately();
    // Leaving the page takes the name into the page's record before the
    // question; a yes to it is refused the same way.
    bool asked = false;
    AnswerNextModal<QDialog>([&asked](QDialog* question) {
        asked = true;
        question->accept();
    });
    ui->btnPicture->click();
    EXPECT_TRUE(asked);
    EXPECT_EQ(CToolTip::text(), "This text contains characters the device cannot store.");
    for (const CorlinkSim_Call& call : CorlinkSim_CallLog())
        EXPECT_TRUE(call.command != 1003u && call.command != 1031u) << "written: " << call.command;
    CToolTip::HideTipImmediately();
    ui->btnOSD->click();

    const QString german = QString::fromUtf8("Eingang T\xC3\xBCr");
    ui->m_lineEdit_CameraName->setText(german);
    ui->m_pbtnDisplaySave->click();
    EXPECT_EQ(Toast(), "Save successful.");
    const auto stored = Stored<CORLINK_PICCFG>("dvr", 1002, Channel(m_cams[0]));
    // Read with a bounded length and converted back from the device's code page, so the comparison
    // is with the typed text and not with bytes.
    EXPECT_EQ(qZelvio::ConvertToUnicode(
                  QByteArray(stored.channelName, int(strnlen(stored.channelName, sizeof stored.channelName)))
                      .constData(),
                  true),
              german);
}

// The text lines are burnt in the same way: a line with a letter the device
// lacks is refused at the table and nothing is written; two CJK letters are
// stored as typed.
TEST_F(StreamSchedulePagesTest, TheDisplayPageRefusesATextLineTheDeviceCannotStore)
{
    const auto before = Stored<CORLINK_SHOWSTRING_V30>("dvr", 1030, Channel(m_cams[0]));
    Open(m_cams[0], CStreamConfig::PageDisplay);
    StopPreview();
    const QString unstorable = QString::fromUtf8("Hall\xC3\xAF");
    ASSERT_FALSE(qZelvio::DeviceCanStore(unstorable));
    // The name stays valid here. One unstorable line alone must hold back the whole save.
    ui->m_ptableWidgetString->SetText(3, 0, unstorable);
    CorlinkSim_ClearCallLog();
    ui->m_pbtnDisplaySave->click();
    EXPECT_EQ(CToolTip::text(), "This text contains characters the device cannot store.");
    // Under the line's cell, not over the text typed in it.
    CTableView* lines = ui->m_ptableWidgetString;
    // The cell's rectangle is in viewport coordinates, so it is the viewport that maps it to the
    // screen. The tip is expected two pixels below the cell's lower edge.
    const QRect cell = lines->visualRect(lines->model()->index(3, 0));
    // Fatal, because the next check uses the pointer.
    ASSERT_NE(CToolLabel::Current(), nullptr);
    EXPECT_EQ(CToolLabel::Current()->pos(),
              lines->viewport()->mapToGlobal(QPoint(cell.left(), cell.top() + cell.height() + 2)));
    for (const CorlinkSim_Call& call : CorlinkSim_CallLog())
        EXPECT_TRUE(call.command != 1003u && call.command != 1031u) << "written: " << call.command;
    const auto kept = Stored<CORLINK_SHOWSTRING_V30>("dvr", 1030, Channel(m_cams[0]));
    EXPECT_EQ(memcmp(&kept, &before, sizeof kept), 0);
    EXPECT_EQ(OperationLogs(), "");
    CToolTip::HideTipImmediately();

    const QString gate = QString::fromUtf8("\xE5\xA4\xA7\xE9\x97\xA8");
    ui->m_ptableWidgetString->SetText(3, 0, gate);
    ui->m_pbtnDisplaySave->click();
    EXPECT_EQ(Toast(), "Save successful.");
    const auto line = Stored<CORLINK_SHOWSTRING_V30>("dvr", 1030, Channel(m_cams[0])).line[3];
    EXPECT_EQ(qZelvio::ConvertToUnicode(
                  QByteArray(line.text, int(strnlen(line.text, sizeof line.text))).constData(), true),
        gate);
}

// First the text record cannot be read, then it can be read but not written. The first case has to
// save the rest, the second has to report the camera.
TEST_F(StreamSchedulePagesTest, AnUnreadableTextRecordIsNotWrittenAndARefusedOneNamesTheCamera)
{
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", 1030, 23));
    Open(m_cams[0], CStreamConfig::PageDisplay);
    // Locked because there is nothing valid to edit.
    EXPECT_FALSE(ui->m_ptableWidgetString->isEnabled());
    ui->m_pcheckBox_DisplayWeek->setChecked(true);
    CorlinkSim_ClearCallLog();
    ui->m_pbtnDisplaySave->click();
    EXPECT_EQ(Toast(), "Save successful.");
    // Writing texts that were never read would overwrite the device's lines with blanks.
    for (const CorlinkSim_Call& call : CorlinkSim_CallLog())
        EXPECT_NE(call.command, 1031u);
    EXPECT_EQ(Stored<CORLINK_PICCFG>("dvr", 1002, Channel(m_cams[0])).showWeek, 1);
    // The text entry 603 is missing because that part was not written.
    EXPECT_EQ(OperationLogs(), "602:OSD configuration,604:Privacy Zone configuration");
    m_page.reset();

    // Lets the read succeed again before the write is made to fail.
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", 1030, 0));
    ASSERT_TRUE(CorlinkSim_FailCommand("dvr", 1031, 23));
    Open(m_cams[0], CStreamConfig::PageDisplay);
    // Nothing was changed on this page; pressing Save sends the text record all the same and so
    // meets the failure.
    ui->m_pbtnDisplaySave->click();
    EXPECT_EQ(LastEvent(), "Save failed! Failed Camera:" + Name(m_cams[0]) + " ");
}

// The right is taken away before the login and before the page opens, so the page is built without
// it. The disabled controls are checked first, then the save itself.
TEST_F(StreamSchedulePagesTest, WithoutTheRecordScheduleRightNothingOnTheSchedulePageSavesOrOpens)
{
    ASSERT_TRUE(User("chief")->DelPermis(P::PermissionType(203), Zelvio::CUser::s_uNoneParam));
    LoginAs("chief");
    Open(m_cams[0], CStreamConfig::PageSchedule);
    for (QWidget* control : std::initializer_list<QWidget*> { ui->m_pcheckBox_DVR, ui->m_pBtnAdvanced,
                                                              ui->m_pShapshotAdvBtn, ui->m_pbtnScheduleSave,
                                                              ui->m_pChkBoxSnapshot })
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // The page frame's question may still run the save: it writes nothing.
    CorlinkSim_ClearCallLog();
    // Calls the save directly, past the disabled button. The right has to be checked inside the
    // save as well, and no configuration write of whatever command may reach a device.
    m_page->PageLogic(CStreamConfig::PageSchedule).Save();
    for (const CorlinkSim_Call& call : CorlinkSim_CallLog())
        EXPECT_NE(call.function, "CORLINK_SetDVRConfig") << call.command;
}

// The Schedule page keeps its NVR label hidden, yet names in it the NVR the
// camera's channel records on, or says there is none.
TEST_F(StreamSchedulePagesTest, TheHiddenNVRLabelNamesTheCamerasNVROrSaysThereIsNone)
{
    const CHandle<Zelvio::CNVR> nvr
        = Zelvio::CSingleton<Zelvio::CNVRMgr>::Instance()->CreateNVRByIP("Vault", "127.0.0.9", 8000, "admin", "Secret-1");
    ASSERT_FALSE(nvr.Empty());
    // Only the second camera's channel is tied to the NVR, so the first serves as the case without
    // one.
    m_cams[1]->m_hChannel->SetNVR(nvr);
    struct Case {
        int camera;
        const char* label;
    };
    for (const Case& c : { Case { 0, "Camera is not added in NVR" }, Case { 1, "Vault" } }) {
        SCOPED_TRACE(c.camera);
        Open(m_cams[size_t(c.camera)], 3);
        EXPECT_EQ(ui->label_NVRName->text(), QString(c.label));
        EXPECT_TRUE(ui->label_NVRName->isHidden());
        StopPreview();
    }
    // The manager is a singleton that outlives this test. The channel lets go of the NVR first,
    // and then the entry is removed.
    m_cams[1]->m_hChannel->SetNVR(CHandle<Zelvio::CNVR>());
    Zelvio::CSingleton<Zelvio::CNVRMgr>::Instance()->Delete(nvr);
}

// While the boxes are drawn, the arrow keys step the box pressed last, one
// preview pixel or eight with Shift, never off the picture; the save stores
// where it stopped, in device units.
TEST_F(StreamSchedulePagesTest, ArrowKeysStepTheSelectedTextBoxAndTheSaveStoresWhereItStopped)
{
    auto texts = Stored<CORLINK_SHOWSTRING_V30>("dvr", 1030, Channel(m_cams[0]));
    texts.line[2].show = 1;
    texts.line[2].length = 4;
    // Device units are twice the preview's pixels, so 100, 50 appears at 50, 25.
    texts.line[2].x = 100;
    texts.line[2].y = 50;
    memcpy(texts.line[2].text, "Gate", 4);
    Store("dvr", 1030, Channel(m_cams[0]), texts);
    Open(m_cams[0], CStreamConfig::PageDisplay);
    CStreamPreviewWnd* preview = m_page->GetSelectedPlayWnd();
    ASSERT_TRUE(WaitForUi([&] { return preview->IsPreviewing(); }));
    // Hands the page's texts and positions to the preview. Drawing them as boxes is switched on by
    // the next call.
    Logic<CStreamDisplayPage>(CStreamConfig::PageDisplay).ToPreview();
    preview->SetRegisterDrawFun(CStreamPreviewWnd::DrawOSD);
    EXPECT_EQ(preview->SelectedOSD(), CStreamPreviewWnd::kTimeBox) << "a hand-over selects the date box";
    CTextFrame* gate = preview->OSDFrame(2);
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->isVisible());
    // The press selects the box that the arrow keys will move. The release at 50, 25 sets the
    // known starting point for the steps below.
    emit gate->SignalMousePressed();
    emit gate->SignalMouseRelease(2, preview->mapToGlobal(QPoint(50, 25)));
    ASSERT_EQ(preview->SelectedOSD(), 2);

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint at;
    };
    // Each row starts from the one before: 50 + 1 is 51, then 8 more with Shift is 59; y goes 25,
    // 24, 32. A letter key must leave the position alone.
    const Step steps[] = {
        { Qt::Key_Right, Qt::NoModifier, { 51, 25 } },  { Qt::Key_Right, Qt::ShiftModifier, { 59, 25 } },
        { Qt::Key_Up, Qt::NoModifier, { 59, 24 } },     { Qt::Key_Down, Qt::ShiftModifier, { 59, 32 } },
        { Qt::Key_A, Qt::NoModifier, { 59, 32 } },      { Qt::Key_Left, Qt::NoModifier, { 58, 32 } },
    };
    for (const Step& step : steps) {
        QTest::keyClick(preview, step.key, step.modifiers);
        EXPECT_EQ(preview->OSDPosition(2), step.at) << step.key;
        EXPECT_EQ(gate->pos(), preview->mapToGlobal(step.at)) << step.key;
    }
    // Twenty steps of 8 would move 160 pixels from x 58, so the box must be held at 0 and not go
    // negative.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(preview, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(preview->OSDPosition(2), QPoint(0, 32)) << "held at the picture's edge";
    // The lowest position that keeps the whole box on the picture, which is why the box's own
    // height is taken off.
    const int bottom = preview->height() - gate->height();
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(preview, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(preview->OSDPosition(2), QPoint(0, bottom));

    // A box not shown does not move.
    preview->SetSelectedOSD(5);
    QTest::keyClick(preview, Qt::Key_Right);
    // The default point is 0, 0, where the box was before the key.
    EXPECT_EQ(preview->OSDPosition(5), QPoint());

    ui->m_pbtnDisplaySave->click();
    const auto line = Stored<CORLINK_SHOWSTRING_V30>("dvr", 1030, Channel(m_cams[0])).line[2];
    // The position is doubled back into device units. Box 2 is stored although box 5 was selected
    // last.
    EXPECT_EQ(std::vector<int>({ line.x, line.y }), std::vector<int>({ 0, bottom * 2 }));
    StopPreview();
}
