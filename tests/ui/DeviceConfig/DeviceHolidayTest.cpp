// The Holiday page and its dialog over the device stand-in, the rights per
// camera of the device account dialog, and the encoding dialog.
#include "DeviceConfig/DeviceConfigFixture.h"
#include "DeviceConfig/SettingsDialogHarness.h"

#include "DeviceConfig/CRemoteUser.h"
#include "DeviceConfig/Dialogs/CHolidayConfig.h"
#include "DeviceConfig/Dialogs/CSCEServerCfgDlg.h"
#include "DeviceConfig/Pages/CDeviceHolidayPage.h"
#include "DeviceConfig/Pages/CHolidayTempModel.h"
#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "Public/CComboBox.h"
#include "Public/CDateEdit.h"
#include "Public/Table/CTreeView.h"
#include "UiTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstring>

namespace ZelvioTest {
namespace {

CORLINK_HOLIDAY_PARAM Holiday(const char* name, uint8_t mode, std::initializer_list<uint8_t> dates, bool on = true)
{
    CORLINK_HOLIDAY_PARAM h {};
    h.enabled = on ? 1 : 0;
    h.dateMode = mode;
    std::copy(dates.begin(), dates.end(), h.dates);
    strncpy(h.name, name, sizeof h.name);
    return h;
}

CORLINK_HOLIDAY_PARAM ByDay(int y1, int m1, int d1, int y2, int m2, int d2, bool on = true)
{
    return Holiday("day", CHolidayTempModel::kByDay,
                   { uint8_t(y1 & 0xFF), uint8_t(y1 >> 8), uint8_t(m1), uint8_t(d1), uint8_t(y2 & 0xFF),
                     uint8_t(y2 >> 8), uint8_t(m2), uint8_t(d2) },
                   on);
}

class DeviceHolidayTest : public DeviceConfigTest {
protected:
    void SetUp() override
    {
        DeviceConfigTest::SetUp();
        m_user = LogIn("rec", "127.0.0.41");
        ASSERT_GE(m_user, 0);
    }
    void Seed(std::initializer_list<std::pair<int, CORLINK_HOLIDAY_PARAM>> holidays)
    {
        CORLINK_HOLIDAY_PARAM_CFG table {};
        table.size = sizeof table;
        memset(table.reserved, 0x5A, sizeof table.reserved);
        for (const auto& [row, holiday] : holidays)
            table.holiday[row] = holiday;
        ASSERT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_HOLIDAY_PARAM_CFG, -1, &table, sizeof table));
    }
    static CORLINK_HOLIDAY_PARAM_CFG Stored()
    {
        CORLINK_HOLIDAY_PARAM_CFG table {};
        EXPECT_TRUE(CorlinkSim_GetConfig("rec", CORLINK_GET_HOLIDAY_PARAM_CFG, -1, &table, sizeof table));
        return table;
    }
    std::unique_ptr<CDeviceConfig> OpenHoliday()
    {
        DeviceConfigPageList pages;
        pages.push_back({ CDeviceConfig::kRowHoliday, [this](const CDeviceConfigPage::Context& context) {
                             auto page = std::make_unique<CDeviceHolidayPage>(context);
                             m_page = page.get();
                             return page;
                         } });
        auto window = std::make_unique<CDeviceConfig>(m_user, nullptr, std::move(pages));
        EXPECT_TRUE(window->ShowDeviceInfo());
        EXPECT_FALSE(RowHidden(*window, CDeviceConfig::kRowHoliday));
        window->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowHoliday);
        return window;
    }
    static int HolidayLogs()
    {
        Zelvio::tagUserData user;
        EXPECT_TRUE(Users()->GetCurrentUserData(user));
        std::vector<Zelvio::tagOperationLog> rows;
        Zelvio::COperationLogDataProcess::Select(rows, Zelvio::tagOperationLog::CategoryDeviceParam, { user.LSH },
                                                 uint32_t(-1), uint32_t(-1), 0, 0x7fffffff, 100);
        return int(std::count_if(rows.begin(), rows.end(), [](const Zelvio::tagOperationLog& row) {
            return row.LogType == Zelvio::tagOperationLog::HolidayParamConfig;
        }));
    }

    int m_user = -1;
    CDeviceHolidayPage* m_page = nullptr;
};

TEST_F(DeviceHolidayTest, TheTableShowsEachDateModeAndTheLanguageForms)
{
    Seed({ { 1, Holiday("Xmas", CHolidayTempModel::kByMonth, { 12, 25, 12, 26 }) },
        { 2, Holiday("Spring", CHolidayTempModel::kByWeek, { 3, 5, 1, 3, 5, 7 }, false) },
        { 3, ByDay(2014, 1, 5, 2014, 1, 6) } });
    CHolidayTempModel model(m_user, nullptr);
    ASSERT_EQ(model.rowCount(), 32);
    ASSERT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Holiday Name");
    const auto cell = [&model](int row, int column) { return model.index(row, column).data().toString(); };
    EXPECT_EQ(cell(0, 0), "1");
    EXPECT_EQ(cell(0, 2), "Close");
    EXPECT_EQ(cell(31, 0), "32");
    EXPECT_EQ(cell(1, 1), "Xmas");
    EXPECT_EQ(cell(1, 2), "Open");
    EXPECT_EQ(cell(1, 3), "25.Dec");
    EXPECT_EQ(cell(1, 4), "26.Dec");
    EXPECT_EQ(cell(2, 3), "March The Last Week Monday");
    EXPECT_EQ(cell(2, 4), "March The Last Week Sunday");
    EXPECT_EQ(cell(3, 3), "2014-1-5");
    EXPECT_TRUE(model.index(3, 5).data(CHolidayTempModel::kEditRole).toBool());
    // A holiday never set (all zeros) shows no date, not "0.".
    EXPECT_EQ(cell(4, 2), "Close");
    EXPECT_EQ(cell(4, 3), "");
    EXPECT_EQ(cell(4, 4), "");

    EXPECT_EQ(CHolidayTempModel::GetMonthDayName(QLocale(QLocale::German), 12, 25), "Dezember 25");
    EXPECT_EQ(CHolidayTempModel::GetIndexOfWeek(6), "");

    // A refused read leaves the table empty.
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_GET_HOLIDAY_PARAM_CFG, 23));
    CHolidayTempModel unread(m_user, nullptr);
    EXPECT_EQ(unread.rowCount(), 0);
    EXPECT_EQ(unread.columnCount(), 0);
}

TEST_F(DeviceHolidayTest, OverlapsCountOnlyBetweenEnabledHolidaysOfOneMode)
{
    struct Case {
        const char* name;
        CORLINK_HOLIDAY_PARAM stored, typed;
        bool overlaps;
    };
    const CORLINK_HOLIDAY_PARAM week = Holiday("w", CHolidayTempModel::kByWeek, { 5, 1, 1, 5, 2, 7 });
    const Case cases[] = {
        { "a shared day", ByDay(2014, 1, 1, 2014, 1, 10), ByDay(2014, 1, 10, 2014, 1, 20), true },
        { "the day after", ByDay(2014, 1, 1, 2014, 1, 9), ByDay(2014, 1, 10, 2014, 1, 20), false },
        { "inside", ByDay(2014, 1, 5, 2014, 1, 6), ByDay(2014, 1, 1, 2014, 1, 20), true },
        { "by week", week, week, false },
        { "stored one off", ByDay(2014, 1, 1, 2014, 1, 10, false), ByDay(2014, 1, 10, 2014, 1, 20), false },
        { "typed one off", ByDay(2014, 1, 1, 2014, 1, 10), ByDay(2014, 1, 10, 2014, 1, 20, false), false },
        { "29 February", Holiday("m", CHolidayTempModel::kByMonth, { 2, 28, 2, 29 }),
            Holiday("m", CHolidayTempModel::kByMonth, { 2, 29, 3, 1 }), true },
        { "other modes", ByDay(2014, 1, 1, 2014, 1, 10),
            Holiday("m", CHolidayTempModel::kByMonth, { 1, 1, 1, 10 }), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seed({ { 4, c.stored } });
        CHolidayTempModel model(m_user, nullptr);
        EXPECT_EQ(model.SetHolidayParm(7, c.typed), !c.overlaps);
        EXPECT_EQ(model.HasPendingChanges(), !c.overlaps);
        // The holiday's own row never counts against it.
        CHolidayTempModel fresh(m_user, nullptr);
        EXPECT_TRUE(fresh.SetHolidayParm(4, c.typed));
    }
}

TEST_F(DeviceHolidayTest, TheDialogChecksInOrderAndWritesOnlyItsModesBytes)
{
    Seed({ { 0, ByDay(2014, 1, 1, 2014, 1, 10) }, { 5, ByDay(2020, 5, 1, 2021, 5, 2) } });
    CHolidayTempModel model(m_user, nullptr);
    const auto edit = [&model](int row) { return std::make_unique<CHolidayConfig>(&model, row, nullptr); };
    struct Case {
        const char* name;
        const char* dates;  // "" keeps them
        const char* toast;  // "" when the refusal is a tip at the name
        const char* tip;
    };
    const QString tooLong = QString(33, QLatin1Char('x'));
    const Case cases[] = {
        { "   ", "", "", "Holiday name cannot be empty." },
        { "50%", "", "", "Holiday name cannot contain the following symbol (')." },
        { "it's", "", "", "Holiday name cannot contain the following symbol (')." },
        { "x33", "", "", "Holiday name is too long." },
        // A letter the device's code page lacks would reach it as "?".
        { "Hall\xC3\xAF", "", "", "This text contains characters the device cannot store." },
        { "Feb", "month 2 30 3 1", "Holiday date error!", "" },
        { "Week", "week 3 5 1 3 1 5", "Holiday date error!", "" },
        { "Order", "day 2014-01-10 2014-01-09", "The start time should be earlier than  end time.", "" },
        { "Cross", "day 2014-01-10 2014-01-20", "The time cross.", "" },
        // Lists left without a choice (0) would store an enabled holiday on
        // month or day 0, which is no day; refused at the first empty list.
        { "No dates", "month 0 0 0 0", "", "Holiday date error!" },
        { "No end day", "month 5 1 5 0", "", "Holiday date error!" },
        { "No weekday", "week 3 1 0 3 2 1", "", "Holiday date error!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete CInformationDlg::Instance();
        auto dialog = edit(3);
        auto* name = dialog->findChild<QLineEdit*>("m_pLEditHolidayName");
        // The field's validator keeps typing within 32 bytes; the dialog checks
        // again whatever the field holds.
        if (QString::fromLatin1(c.name) == "x33")
            name->setValidator(nullptr);
        name->setText(QString::fromLatin1(c.name) == "x33" ? tooLong : QString::fromUtf8(c.name));
        dialog->findChild<QCheckBox*>("m_pChkBoxEnableHoliday")->setChecked(true);
        const QStringList d = QString::fromLatin1(c.dates).split(' ', Qt::SkipEmptyParts);
        auto* mode = dialog->findChild<CComboBox*>("m_pComboBoxMode");
        const auto box = [&dialog](const char* object) { return dialog->findChild<CComboBox*>(object); };
        if (!d.isEmpty() && d[0] == "month") {
            mode->setCurrentIndex(0);
            box("m_pStartMonthComboBox")->setCurrentIndex(d[1].toInt() - 1);
            box("m_pStartDayComboBox")->setCurrentIndex(d[2].toInt() - 1);
            box("m_pEndMonthComboBox")->setCurrentIndex(d[3].toInt() - 1);
            box("m_pEndDayComboBox")->setCurrentIndex(d[4].toInt() - 1);
        } else if (!d.isEmpty() && d[0] == "week") {
            mode->setCurrentIndex(1);
            const char* boxes[] = { "m_pStartWeekMonthComboBox", "m_pStartIndexComboBox", "m_pStartWeekComboBox",
                "m_pEndWeekMonthComboBox", "m_pEndIndexComboBox", "m_pEndWeekComboBox" };
            for (int i = 0; i < 6; ++i)
                box(boxes[i])->setCurrentIndex(d[i + 1].toInt() - 1);
        } else if (!d.isEmpty()) {
            mode->setCurrentIndex(2);
            dialog->findChild<CDateEdit*>("m_pStartDateEdit")->setDate(QDate::fromString(d[1], Qt::ISODate));
            dialog->findChild<CDateEdit*>("m_pEndDateEdit")->setDate(QDate::fromString(d[2], Qt::ISODate));
        }
        const SettingsOutcome outcome = ConfirmSettings(*dialog);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.refusal.text, c.tip);
        if (*c.tip && d.isEmpty()) {
            EXPECT_EQ(outcome.refusal.anchor, name);
        } else if (*c.tip) {
            auto* list = qobject_cast<CComboBox*>(outcome.refusal.anchor);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->currentIndex(), -1);
            EXPECT_TRUE(list->isVisibleTo(dialog.get()));
        }
        EXPECT_TRUE(WaitForUi([&c] { return Toast() == c.toast; }, 1000)) << Toast().toStdString();
        EXPECT_FALSE(model.HasPendingChanges());
    }

    // Off, a holiday without dates means nothing to the device and is kept.
    {
        auto off = edit(3);
        off->findChild<QLineEdit*>("m_pLEditHolidayName")->setText("Later");
        ASSERT_TRUE(ConfirmSettings(*off).accepted);
        EXPECT_EQ(model.index(3, 1).data().toString(), "Later");
    }

    // By day to by month: only the month and day bytes change, the end year
    // stays; the window's table shows the result at once.
    auto dialog = edit(5);
    EXPECT_EQ(dialog->findChild<CDateEdit*>("m_pEndDateEdit")->date(), QDate(2021, 5, 2));
    dialog->findChild<CComboBox*>("m_pComboBoxMode")->setCurrentIndex(0);
    EXPECT_FALSE(dialog->findChild<CDateEdit*>("m_pStartDateEdit")->isVisibleTo(dialog.get()));
    EXPECT_TRUE(dialog->findChild<CComboBox*>("m_pStartDayComboBox")->isVisibleTo(dialog.get()));
    dialog->findChild<CComboBox*>("m_pStartMonthComboBox")->setCurrentIndex(1);
    dialog->findChild<CComboBox*>("m_pStartDayComboBox")->setCurrentIndex(28);
    dialog->findChild<CComboBox*>("m_pEndMonthComboBox")->setCurrentIndex(2);
    dialog->findChild<CComboBox*>("m_pEndDayComboBox")->setCurrentIndex(0);
    const CORLINK_HOLIDAY_PARAM before = *model.GetHolidayParm(5);
    ASSERT_TRUE(ConfirmSettings(*dialog).accepted);
    const CORLINK_HOLIDAY_PARAM& after = *model.GetHolidayParm(5);
    EXPECT_EQ(after.dateMode, CHolidayTempModel::kByMonth);
    const uint8_t dates[] = { 2, 29, 3, 1, before.dates[4], before.dates[5], before.dates[6], before.dates[7] };
    EXPECT_EQ(memcmp(after.dates, dates, sizeof dates), 0);
    EXPECT_EQ(model.index(5, 3).data().toString(), "29.Feb");
}

TEST_F(DeviceHolidayTest, ASaveWritesTheTableAndARefusalIsReportedAndSentAgain)
{
    Seed({ { 0, ByDay(2014, 1, 1, 2014, 1, 10) } });
    std::unique_ptr<CDeviceConfig> window = OpenHoliday();
    CHolidayTempModel* model = m_page->Model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(window->Form().m_pHolidayTreeView->model(), model);

    // Unchanged: nothing sent, still logged.
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), CORLINK_SET_HOLIDAY_PARAM_CFG), 0);
    EXPECT_EQ(HolidayLogs(), 1);

    ASSERT_TRUE(model->SetHolidayParm(2, ByDay(2015, 2, 1, 2015, 2, 3)));
    EXPECT_TRUE(m_page->HasPendingChanges());
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_SET_HOLIDAY_PARAM_CFG, 23));
    delete CInformationDlg::Instance();
    window->ClickSaveBtn();
    EXPECT_TRUE(WaitForUi([] { return Toast().contains("Holiday "); }, 2000)) << Toast().toStdString();
    EXPECT_TRUE(m_page->HasPendingChanges());
    EXPECT_EQ(Stored().holiday[2].enabled, 0);
    EXPECT_EQ(HolidayLogs(), 1);

    ASSERT_TRUE(CorlinkSim_FailCommand("rec", CORLINK_SET_HOLIDAY_PARAM_CFG, 0));
    window->ClickSaveBtn();
    const CORLINK_HOLIDAY_PARAM_CFG stored = Stored();
    EXPECT_EQ(memcmp(&stored.holiday[2], model->GetHolidayParm(2), sizeof stored.holiday[2]), 0);
    EXPECT_EQ(stored.reserved[0], 0x5A);
    EXPECT_FALSE(m_page->HasPendingChanges());
    EXPECT_EQ(HolidayLogs(), 2);
}

// The account dialog's rights: which rows it lists and who may tick them,
// rights ticked from the account, and channels that follow their right.
TEST_F(DeviceHolidayTest, TheAccountDialogsRightsFollowTheModeAndReachEveryChannel)
{
    CORLINK_USER_V30 list {};
    strncpy(list.user[0].userName, "admin", 32);
    list.user[0].level = CRemoteUser::kLevelAdministrator;
    CORLINK_USER_INFO_V30 anna {};
    strncpy(anna.userName, "anna", 32);
    anna.level = CRemoteUser::kLevelOperator;
    anna.remoteRight[7] = 1;
    anna.channelRights[0][1] = 1;
    list.user[1] = anna;
    tagCORLINK_IPPARACFG_V40 ip {};
    RecordView view = RecordView::Of(ip);
    view.SetUInt(16, 4, 33);
    view.SetUInt(19028 + 5, 1, 1);  // IP channel 1, position 32
    view.SetUInt(19028 + 496 * 40, 1, 2);  // IP channel 41 by its source kind: position 72, never stored

    struct Case {
        int mode;
        unsigned short type;
        bool editable;
        const char* previewText;
    };
    const Case cases[] = {
        { CRemoteUser::kModeUser, 186, true, "Remote Preview" },
        { CRemoteUser::kModeAdministrator, 186, false, "Remote Preview" },
        { CRemoteUser::kModeOwnAccount, 2301, false, "Preview" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CRemoteUser dialog(nullptr);
        dialog.m_iMode = c.mode;
        dialog.m_wDevType = c.type;
        dialog.m_byAnalogChanNum = 4;
        dialog.m_bIPParaV40 = true;
        dialog.m_struIPParaV40 = ip;
        dialog.m_struUserCfg = list;
        dialog.m_struUserInfo = c.mode == CRemoteUser::kModeAdministrator ? list.user[0] : anna;
        dialog.ShowRemoteUserInfo();
        auto* rights = dialog.findChild<CTreeView*>("m_pLeftTreeView");
        auto* channels = dialog.findChild<CTreeView*>("m_pRightTreeView");
        ASSERT_EQ(rights->GetRowCount(), 23);
        ASSERT_EQ(channels->GetRowCount(), 6);
        EXPECT_EQ(channels->GetText(4, 0), "IP Camera 01");
        EXPECT_TRUE(channels->isColumnHidden(0));
        int preview = -1;
        for (int row = 0; row < rights->GetRowCount(); ++row) {
            if (rights->GetUserDefineData(row, 0).toInt() == 17)
                preview = row;
            EXPECT_EQ(bool(rights->GetFlags(row, 0) & Qt::ItemIsUserCheckable), c.editable);
        }
        ASSERT_GE(preview, 0);
        EXPECT_EQ(rights->GetText(preview, 0), c.previewText);
        if (c.mode == CRemoteUser::kModeAdministrator)
            continue;
        const auto checked = [](CTreeView* view, int row) {
            return view->SetIndex(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        };
        EXPECT_TRUE(checked(rights, preview));

        // Choosing the preview right shows its channels as the account has them.
        rights->setCurrentIndex(rights->SetIndex(preview, 0));
        EXPECT_FALSE(channels->isColumnHidden(0));
        EXPECT_TRUE(checked(channels, 1));
        EXPECT_FALSE(checked(channels, 0));
        if (!c.editable)
            continue;

        // Ticking "Remote Playback" grants it on every channel; OK writes them.
        int playback = -1;
        for (int row = 0; row < rights->GetRowCount(); ++row)
            if (rights->GetText(row, 0) == "Remote Playback")
                playback = row;
        ASSERT_GE(playback, 0);
        rights->setCurrentIndex(rights->SetIndex(playback, 0));
        rights->SetCheckState(playback, 0, true);
        // The listed channel past the arrays has no byte to follow.
        for (int row = 0; row < channels->GetRowCount(); ++row)
            EXPECT_EQ(checked(channels, row), row != 5) << row;
        ASSERT_TRUE(ConfirmSettings(dialog).accepted);
        const CORLINK_USER_INFO_V30& entry = dialog.m_struUserInfo;
        EXPECT_EQ(entry.remoteRight[2], 1);
        EXPECT_EQ(entry.remoteRight[7], 1);
        for (int position : { 0, 1, 2, 3, 32 })
            EXPECT_EQ(entry.channelRights[2][position], 1) << position;
        EXPECT_EQ(entry.channelRights[2][4], 0);
        EXPECT_EQ(entry.channelRights[0][1], 1);
    }
}

// The encoding dialog offers what the capability allows and writes the
// three fields, a custom rate with its flag.
TEST_F(DeviceHolidayTest, TheEncodingDialogOffersTheDevicesRatesAndWritesACustomOne)
{
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument("rec", CORLINK_ABILITY_AV_COMPRESSION_CHANNEL,
        "<AudioVideoCompressInfo><VideoCompressInfo><ChannelList><ChannelEntry><ChannelNumber>1</ChannelNumber>"
        "<MainChannel><VideoResolutionList>"
        "<VideoResolutionEntry><Index>3</Index><Name>CIF</Name></VideoResolutionEntry>"
        "<VideoResolutionEntry><Index>27</Index><Name>1080p</Name></VideoResolutionEntry>"
        "<VideoResolutionEntry><Index>5</Index><Name>odd</Name></VideoResolutionEntry>"
        "</VideoResolutionList><VideoBitrate><Min>32</Min><Max>4096</Max></VideoBitrate>"
        "<VideoFrameRate><Range>0,3,14,17</Range></VideoFrameRate></MainChannel>"
        "</ChannelEntry></ChannelList></VideoCompressInfo></AudioVideoCompressInfo>"));
    CORLINK_COMPRESSIONCFG_V30 stored = PatternedRecord<CORLINK_COMPRESSIONCFG_V30>();
    stored.size = sizeof stored;
    stored.mainRecord.resolution = 27;
    stored.mainRecord.videoBitrate = 0x80000000u + 512u * 1024u;
    stored.mainRecord.frameRate = 14;
    ASSERT_TRUE(CorlinkSim_SetConfig("rec", 1040, 1, &stored, sizeof stored));

    CSCEServerCfgDlg dialog(nullptr);
    dialog.Init(m_user);
    dialog.Show();
    const auto items = [&dialog](const char* name) {
        QStringList texts;
        auto* box = dialog.findChild<CComboBox*>(name);
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    EXPECT_EQ(items("m_pComboResolution"), QStringList({ "Low", "High" }));
    EXPECT_EQ(items("m_pComboMaxBitrate"), QStringList({ "Customize(32-16384)", "2048", "4096" }));
    EXPECT_EQ(items("m_pComboFrameRate"), QStringList({ "25", "15", "30" }));
    EXPECT_EQ(dialog.findChild<CComboBox*>("m_pComboResolution")->currentText(), "High");
    EXPECT_EQ(dialog.findChild<CComboBox*>("m_pComboFrameRate")->currentText(), "15");
    EXPECT_EQ(dialog.findChild<CComboBox*>("m_pComboMaxBitrate")->currentIndex(), 0);
    auto* custom = dialog.findChild<QLineEdit*>("m_plineEditCustomiseMaxBitRate");
    EXPECT_EQ(custom->text(), "512");
    EXPECT_TRUE(custom->isVisibleTo(&dialog));

    struct Case {
        const char* typed;
        bool accepted;
    };
    for (const Case& c : { Case { "31", false }, Case { "32", true }, Case { "16384", true } }) {
        SCOPED_TRACE(c.typed);
        custom->setText(c.typed);
        const SettingsOutcome outcome = ConfirmSettings(dialog);
        EXPECT_EQ(outcome.accepted, c.accepted);
        CORLINK_COMPRESSIONCFG_V30 held {};
        ASSERT_TRUE(CorlinkSim_GetConfig("rec", 1040, 1, &held, sizeof held));
        if (!c.accepted) {
            EXPECT_EQ(outcome.refusal.text, "Max bit rate ranges from 32 to 16384.");
            EXPECT_EQ(held.mainRecord.videoBitrate, stored.mainRecord.videoBitrate);
            continue;
        }
        EXPECT_EQ(held.mainRecord.videoBitrate, 0x80000000u + uint32_t(atoi(c.typed)) * 1024u);
        EXPECT_EQ(held.mainRecord.resolution, 27);
        EXPECT_EQ(held.mainRecord.pictureQuality, 0xA5);
        EXPECT_TRUE(WaitForUi([] { return Toast() == "Save successful."; }, 1000));
    }

    // Nothing read, nothing sent.
    ASSERT_TRUE(CorlinkSim_FailCommand("rec", 1040, 23));
    CSCEServerCfgDlg unread(nullptr);
    unread.Init(m_user);
    unread.Show();
    CorlinkSim_ClearCallLog();
    EXPECT_FALSE(ConfirmSettings(unread).accepted);
    EXPECT_EQ(Calls(CorlinkSim_CallLog(), 1041), 0);
    EXPECT_TRUE(WaitForUi([] { return Toast() == "Save failed."; }, 1000));
}

}  // namespace
}  // namespace ZelvioTest
