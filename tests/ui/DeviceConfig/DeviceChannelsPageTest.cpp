// The Channels page over the device stand-in: which IP channels it lists and
// which buttons a selection allows, analog channels switched, channels added
// and removed, camera passwords and the save with what the device refuses.
#include "DeviceConfig/DeviceConfigFixture.h"

#include "DeviceConfig/CIPCParameter.h"
#include "DeviceConfig/CIPCPawwsord.h"
#include "DeviceConfig/IpChannelRecords.h"
#include "DeviceConfig/Pages/CDeviceChannelsPage.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "UiTestSupport.h"
#include "Widget/CPushButton.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace ZelvioTest {
namespace {

using Log = Zelvio::tagOperationLog;

// A recorder whose digital channels start at 17: 4 analog inputs and 8 IP
// slots.
std::string ChannelsWorld()
{
    return R"(<world domain="zelvio.sim">
  <device id="nvr8" name="Yard NVR" type="2202" profile="dvr" serial="ZV-CH-NVR8" address="127.0.0.71" port="8000"
          password="Secret-1" analog="4" ip="8" firstChannel="1" firstIpChannel="17"/>
</world>)";
}

// The slots as the tests want them: 0 on entry 1, 1 alone on entry 2, 2 and
// 3 two channels of the camera of entry 3, 4 on a foreign protocol; 5 to 7
// free.
void ShapeChannels()
{
    CORLINK_IPPARACFG_V40 record {};
    // An ASSERT leaves only this helper, but since it runs within SetUp the fatal failure makes
    // gtest skip the test body.
    ASSERT_TRUE(CorlinkSim_GetConfig("nvr8", CORLINK_GET_IPPARACFG_V40, -1, &record, sizeof record));
    // Slots and entries are cleared before they are filled, so those not named below end up empty
    // whatever the record held before.
    for (int s = 0; s < 8; ++s)
        record.streamMode[s] = CORLINK_STREAM_MODE {};
    for (int e = 0; e < 8; ++e)
        record.ipDevice[e] = CORLINK_IPDEVINFO {};
    // Entries are counted from 1, as ipDeviceId refers to them, so entry 3 is stored in
    // ipDevice[2]. That leaves the id 0 free to mean a slot without a camera.
    const auto camera = [&](int entry, const char* address, uint8_t protocol) {
        CORLINK_IPDEVINFO& device = record.ipDevice[entry - 1];
        device.inUse = 1;
        device.protocol = protocol;
        strcpy(device.userName, "admin");
        strcpy(device.password, "Cam-Pass1");
        strcpy(device.address, address);
        device.port = 8000;
    };
    // The slot index counts from 0 while the entry counts from 1: slot(3, 3, 2) makes the fourth
    // slot show channel 2 of the camera in ipDevice[2].
    const auto slot = [&](int s, int entry, int channel) {
        record.streamMode[s].direct.enabled = 1;
        record.streamMode[s].direct.ipDeviceId = uint8_t(entry);
        record.streamMode[s].direct.channel = uint8_t(channel);
    };
    camera(1, "10.1.0.11", 0);
    camera(2, "10.1.0.12", 0);
    camera(3, "10.1.0.13", 0);
    // Entry 4 stays free between used ones, so the add test can tell the first free entry, 4, from
    // the one after the last used, 6. Protocol 1 is what later keeps the network and password
    // buttons off for slot 4.
    camera(5, "10.1.0.15", 1);
    slot(0, 1, 1);
    slot(1, 2, 1);
    slot(2, 3, 1);
    slot(3, 3, 2);
    slot(4, 5, 1);
    ASSERT_TRUE(CorlinkSim_SetConfig("nvr8", CORLINK_GET_IPPARACFG_V40, -1, &record, sizeof record));
}

CORLINK_IPPARACFG_V40 DeviceRecord()
{
    CORLINK_IPPARACFG_V40 record {};
    EXPECT_TRUE(CorlinkSim_GetConfig("nvr8", CORLINK_GET_IPPARACFG_V40, -1, &record, sizeof record));
    return record;
}

class DeviceChannelsPageTest : public DeviceConfigTest {
protected:
    const char* World() const override
    {
        // Static, because the caller gets a bare pointer into the string; a local one would be
        // gone when the function returns.
        static const std::string world = ChannelsWorld();
        return world.c_str();
    }
    void SetUp() override
    {
        DeviceConfigTest::SetUp();
        ShapeChannels();
    }

    // The window over the recorder with the Channels row read.
    std::unique_ptr<CDeviceConfig> OpenChannels()
    {
        // One login serves the whole test: a second call finds m_user set and opens another window
        // over the same user. The value -1 means not logged in yet.
        if (m_user < 0)
            m_user = LogIn("nvr8", "127.0.0.71");
        DeviceConfigPageList pages;
        pages.push_back({ CDeviceConfig::kRowChannels, [this](const CDeviceConfigPage::Context& context) {
                             auto page = std::make_unique<CDeviceChannelsPage>(context);
                             m_page = page.get();
                             return page;
                         } });
        auto window = std::make_unique<CDeviceConfig>(m_user, nullptr, std::move(pages));
        EXPECT_TRUE(window->ShowDeviceInfo());
        // Choosing the row is what makes the window read it. The check comes directly after, with
        // no event loop between, so the read has to be complete when setCurrentRow returns.
        window->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowChannels);
        EXPECT_TRUE(window->IsRowRead(CDeviceConfig::kRowChannels));
        return window;
    }
    static QStringList Texts(QListWidget* list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
    // A negative row leaves the list with nothing selected. Otherwise the row is made current and
    // also selected by hand, because in Qt what setCurrentRow does to the selection depends on the
    // list's selection mode.
    static void Select(QListWidget* list, int row)
    {
        list->clearSelection();
        if (row >= 0) {
            list->setCurrentRow(row);
            list->item(row)->setSelected(true);
        }
    }
    static int Writes(uint32_t command, int32_t channel = -1)
    {
        const std::vector<CorlinkSim_Call> log = CorlinkSim_CallLog();
        return int(std::count_if(log.begin(), log.end(), [command, channel](const CorlinkSim_Call& call) {
            return call.command == command && call.function == "CORLINK_SetDVRConfig"
                && (channel < 0 || call.channel == channel);
        }));
    }
    // The query narrows by category and current user only; rows of other types within that
    // category are dropped afterwards, so the counts in the tests cover channel parameter entries
    // alone.
    static std::vector<Log> ChannelLogs()
    {
        Zelvio::tagUserData user;
        EXPECT_TRUE(Users()->GetCurrentUserData(user));
        std::vector<Log> rows;
        Zelvio::COperationLogDataProcess::Select(rows, Log::CategoryDeviceParam, { user.LSH }, uint32_t(-1),
                                                 uint32_t(-1), 0, 0x7fffffff, 100);
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [](const Log& row) { return row.LogType != Log::ChannelParamConfig; }),
                   rows.end());
        return rows;
    }
    // Confirms the next warning box and keeps its text.
    void AnswerBox(int result)
    {
        // Has to be armed before the click that opens the box, because a modal box holds that
        // click until done() ends it. The text is copied first, while the box still exists.
        AnswerNextModal<CWarningDlg>([this, result](CWarningDlg* box) {
            m_boxes.push_back(box->findChild<QLabel*>("m_pInfoLabel")->text());
            box->done(result);
        });
    }

    // Owned by the window that OpenChannels returned, so it is valid only while that window lives;
    // each further OpenChannels points it at the new page.
    CDeviceChannelsPage* m_page = nullptr;
    int m_user = -1;
    std::vector<QString> m_boxes;
};

}  // namespace

// Two windows are opened in turn over one login. The inner block ends the first before the record
// is changed on the device, so the second list comes from a fresh read and not from edits in a
// window.
TEST_F(DeviceChannelsPageTest, TheListsShowTheChannelsAndASelectionAllowsWhatItsCameraTakes)
{
    {
        std::unique_ptr<CDeviceConfig> window = OpenChannels();
        const Ui_DeviceWndConfig& ui = window->Form();
        EXPECT_EQ(Texts(ui.m_pAnalogView), QStringList({ "Camera 01", "Camera 02", "Camera 03", "Camera 04" }));
        EXPECT_EQ(Texts(ui.m_pDigitalView),
                  QStringList({ "IP Camera 01", "IP Camera 02", "IP Camera 03", "IP Camera 04", "IP Camera 05" }));

        struct Case {
            const char* what;
            int row;
            bool modify, net;
        };
        const Case cases[] = {
            { "nothing selected", -1, false, false },
            { "a camera of the maker", 0, true, true },
            { "a camera on a foreign protocol", 4, true, false },
        };
        // Modify and remove go together, as do the network and password buttons, so two flags
        // cover four buttons. Row 4 is slot 4 on entry 5: it can be changed or removed, but not
        // configured as a camera.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Select(ui.m_pDigitalView, c.row);
            EXPECT_EQ(ui.m_pDigitalModifyBtn->isEnabled(), c.modify);
            EXPECT_EQ(ui.m_pDigitalRemBtn->isEnabled(), c.modify);
            EXPECT_EQ(ui.m_pIPCNetCfgBtn->isEnabled(), c.net);
            EXPECT_EQ(ui.m_pIPCPasswordCfgBtn->isEnabled(), c.net);
        }

        // The chosen channel's name stays readable under its picture.
        window->show();
        for (QListWidget* list : { ui.m_pAnalogView, ui.m_pDigitalView }) {
            Select(list, 0);
            const QImage image = list->viewport()->grab().toImage();
            // Its name takes the two lines under the picture.
            QRect label = list->visualItemRect(list->item(0));
            // QRect counts its bottom row as inside, hence the + 1. With a bottom of 119 and a
            // font height of 15 the top becomes 119 - 30 + 1 = 90, and rows 90 to 119 are exactly
            // the 30 pixels of two lines.
            label.setTop(label.bottom() - 2 * list->fontMetrics().height() + 1);
            EXPECT_GE(Contrast::TextContrast(image, label), 3.0) << list->objectName().toStdString();
        }
    }

    // Slot 1 without a device is skipped; a server slot without a server at
    // 3 ends the list, whatever follows.
    CORLINK_IPPARACFG_V40 record = DeviceRecord();
    record.streamMode[1].direct.ipDeviceId = 0;
    // The slot is reset before it gets its new kind, so no setting of its former direct camera
    // remains in it.
    record.streamMode[3] = CORLINK_STREAM_MODE {};
    record.streamMode[3].kind = IpChannels::kKindServer;
    strcpy(record.streamMode[3].server.server, "0.0.0.0");
    ASSERT_TRUE(CorlinkSim_SetConfig("nvr8", CORLINK_GET_IPPARACFG_V40, -1, &record, sizeof record));
    std::unique_ptr<CDeviceConfig> window = OpenChannels();
    // Slots 0 and 2 are left: slot 1 is passed over, and slot 4 is lost behind slot 3 although its
    // camera is still set. The names follow the slot number and not the row, so the second row
    // reads 03.
    EXPECT_EQ(Texts(window->Form().m_pDigitalView), QStringList({ "IP Camera 01", "IP Camera 03" }));
}

TEST_F(DeviceChannelsPageTest, AnAnalogChannelSwitchedOffRebootsTheDeviceOnlyAmongTheFirst32)
{
    std::unique_ptr<CDeviceConfig> window = OpenChannels();
    const Ui_DeviceWndConfig& ui = window->Form();
    window->show();
    Select(ui.m_pAnalogView, 2);
    EXPECT_EQ(ui.m_pAnalogChannelBtn->text(), "Disable");
    // The click alters the edited copy and turns the button's text round; the device's record
    // changes only with the save that follows.
    ui.m_pAnalogChannelBtn->click();
    EXPECT_EQ(ui.m_pAnalogChannelBtn->text(), "Enable");
    window->ClickSaveBtn();
    EXPECT_TRUE(WaitForUi([] { return Toast() == "Save settings successful. Device is rebooting now..."; }, 2000))
        << Toast().toStdString();
    EXPECT_EQ(DeviceRecord().analogEnable[2], 0);
    EXPECT_EQ(ChannelLogs().size(), 1u);
    // The size check above does not end the test when it fails, so front() is kept from an empty
    // vector here.
    if (!ChannelLogs().empty()) {
        EXPECT_EQ(QString::fromLocal8Bit(ChannelLogs().front().Content), "Channel Param Configuration");
    }

    // Channel 40 lies beyond what the device restarts for.
    const_cast<CDeviceConfigState&>(window->State()).ipParaV40.Edited().analogEnable[39] = 1;
    m_page->Save();
    EXPECT_EQ(DeviceRecord().analogEnable[39], 1);
    EXPECT_FALSE(window->State().bRebooting);
}

TEST_F(DeviceChannelsPageTest, RemovingAChannelFreesItsCameraOnlyWhenNoOtherChannelUsesIt)
{
    // Bytes the page does not know must reach the device as they came.
    CORLINK_IPPARACFG_V40 seeded = DeviceRecord();
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(86);
    // This points into seeded itself: writing through it changes the record to be sent, and the
    // comparison after the save reads the same memory as the expected value.
    auto* bytes = reinterpret_cast<uint8_t*>(&seeded);
    // The group count: the device's own word, unknown to the client.
    for (size_t i = 4; i < 8; ++i)
        bytes[i] = uint8_t(random());
    for (uint8_t& b : seeded.reserved)
        b = uint8_t(random());
    for (uint8_t& b : seeded.ipDevice[1].reserved2)
        b = uint8_t(random());
    // Slot 2 is about to be removed and slot 3 stays, so the bytes are followed through both a
    // cleared and an untouched slot. Filling from byte 40 leaves the settings at the front as
    // ShapeChannels made them.
    for (int s : { 2, 3 })
        for (size_t i = 40; i < sizeof seeded.streamMode[s].data; ++i)
            seeded.streamMode[s].data[i] = uint8_t(random());
    seeded.firstDigitalChannel = 17;
    ASSERT_TRUE(CorlinkSim_SetConfig("nvr8", CORLINK_GET_IPPARACFG_V40, -1, &seeded, sizeof seeded));

    std::unique_ptr<CDeviceConfig> window = OpenChannels();
    const Ui_DeviceWndConfig& ui = window->Form();
    // Row 1 is taken twice because the rows below move up: once 02 has gone, row 1 holds 03.
    for (int row : { 1, 1 }) {  // slot 1 (entry 2 alone), then slot 2 (entry 3 shared with slot 3)
        Select(ui.m_pDigitalView, row);
        AnswerBox(1);
        ui.m_pDigitalRemBtn->click();
    }
    EXPECT_EQ(Texts(ui.m_pDigitalView), QStringList({ "IP Camera 01", "IP Camera 04", "IP Camera 05" }));
    m_page->Save();
    const CORLINK_IPPARACFG_V40 stored = DeviceRecord();
    // Index 1 is entry 2, whose last user has gone, so it is emptied. Index 2 is entry 3, which
    // slot 3 still refers to, so its address has to survive the removal of slot 2.
    EXPECT_EQ(stored.ipDevice[1].inUse, 0);
    EXPECT_EQ(stored.ipDevice[1].address[0], 0);
    EXPECT_EQ(stored.ipDevice[2].inUse, 1);
    EXPECT_STREQ(stored.ipDevice[2].address, "10.1.0.13");
    EXPECT_EQ(stored.streamMode[2].direct.ipDeviceId, 0);
    EXPECT_EQ(stored.streamMode[3].direct.ipDeviceId, 3);
    EXPECT_EQ(memcmp(bytes + 4, reinterpret_cast<const uint8_t*>(&stored) + 4, 4), 0);
    EXPECT_EQ(memcmp(stored.reserved, seeded.reserved, sizeof stored.reserved), 0);
    EXPECT_EQ(memcmp(stored.streamMode[3].data, seeded.streamMode[3].data, sizeof stored.streamMode[3].data), 0);
    // The removed slot keeps what lies past the 36 bytes it cleared.
    EXPECT_EQ(memcmp(stored.streamMode[2].data + 36, seeded.streamMode[2].data + 36, 492 - 36), 0);
}

TEST_F(DeviceChannelsPageTest, AnIPCameraAddedThroughTheDialogTakesTheFirstFreeSlotAndEntry)
{
    std::unique_ptr<CDeviceConfig> window = OpenChannels();
    const Ui_DeviceWndConfig& ui = window->Form();
    window->show();
    QString channelOffered;
    // The lambda captures locals by reference, which works because the modal dialog is answered
    // while the click below is still running. The offered channel is read before anything is
    // typed.
    AnswerNextModal<CIPCParameter>([&](CIPCParameter* dialog) {
        channelOffered = dialog->findChild<QComboBox*>("m_pcomboBoxChannel")->currentText();
        dialog->findChild<QLineEdit*>("m_plineEditAddr")->setText("10.1.0.40");
        dialog->findChild<QLineEdit*>("m_plineEditChannelNO")->setText("2");
        dialog->Confirm();
    });
    ui.m_pDigitalAddBtn->click();
    EXPECT_EQ(channelOffered, "IP Camera 06");
    // An ASSERT, since currentItem() on the next line is dereferenced and needs a row to be there.
    ASSERT_EQ(ui.m_pDigitalView->count(), 6);
    EXPECT_EQ(ui.m_pDigitalView->currentItem()->text(), "IP Camera 06");
    window->ClickSaveBtn();
    const CORLINK_IPPARACFG_V40 stored = DeviceRecord();
    // Slot and entry are searched separately: slot 5 is the first free slot, while entry 4 fills
    // the gap between entries 3 and 5.
    EXPECT_EQ(stored.streamMode[5].direct.ipDeviceId, 4);
    EXPECT_EQ(stored.streamMode[5].direct.channel, 2);
    EXPECT_STREQ(stored.ipDevice[3].address, "10.1.0.40");
    EXPECT_EQ(stored.ipDevice[3].port, 8000);
    // No password was typed in the test, so this is the one the client puts in by itself. The
    // comparison stops at 16 bytes, as a password that fills the field leaves no room for a
    // terminating zero.
    EXPECT_EQ(strncmp(stored.ipDevice[3].password, "70629", 16), 0);

    // Full: the eight slots are the recorder's maximum.
    for (int more = 0; more < 2; ++more) {
        AnswerNextModal<CIPCParameter>([&](CIPCParameter* dialog) {
            dialog->findChild<QLineEdit*>("m_plineEditAddr")->setText(QStringLiteral("10.1.0.%1").arg(50 + more));
            dialog->Confirm();
        });
        ui.m_pDigitalAddBtn->click();
    }
    ASSERT_EQ(ui.m_pDigitalView->count(), 8);
    // No dialog answer is armed for this ninth add: the page has to refuse with the toast before
    // it opens a dialog.
    ui.m_pDigitalAddBtn->click();
    EXPECT_TRUE(WaitForUi([] { return Toast() == "Channel number already achieved maximum."; }, 2000))
        << Toast().toStdString();
}

TEST_F(DeviceChannelsPageTest, RefusedWritesKeepTheEditsAndGoAgainWithTheNextSave)
{
    std::unique_ptr<CDeviceConfig> window = OpenChannels();
    const Ui_DeviceWndConfig& ui = window->Form();
    window->show();

    // The IP parameters refused: the edit stays and the next save sends it.
    ASSERT_TRUE(CorlinkSim_FailCommand("nvr8", CORLINK_SET_IPPARACFG_V40, 23));
    Select(ui.m_pAnalogView, 0);
    ui.m_pAnalogChannelBtn->click();
    window->ClickSaveBtn();
    EXPECT_TRUE(WaitForUi([] { return Toast().contains(" Save failed! Error item:Channels "); }, 2000))
        << Toast().toStdString();
    // The edited copy still differs from the loaded one, so the refused write was not taken as
    // saved. That is what lets the second save send the change without another click on the
    // channel.
    EXPECT_TRUE(window->State().ipParaV40.Differs());
    EXPECT_EQ(DeviceRecord().analogEnable[0], 1);
    // The code 0 lifts the refusal set above.
    ASSERT_TRUE(CorlinkSim_FailCommand("nvr8", CORLINK_SET_IPPARACFG_V40, 0));
    window->ClickSaveBtn();
    EXPECT_EQ(DeviceRecord().analogEnable[0], 0);

    // A camera's password refused: the box, the change kept, and Refresh
    // sends it again to the camera's channel, 17 + slot.
    ASSERT_TRUE(CorlinkSim_FailCommand("nvr8", CORLINK_SET_IPC_PASSWD, 23));
    // Cleared here so that the later counts start with this password change.
    CorlinkSim_ClearCallLog();
    Select(ui.m_pDigitalView, 1);
    // Both this dialog and the warning box are armed before the click, because the refusal may
    // bring up its box before the click returns.
    AnswerNextModal<CIPCPawwsord>([](CIPCPawwsord* dialog) {
        dialog->findChild<QLineEdit*>("m_plineEdit_OldPassword")->setText("Cam-Pass1");
        // Sixteen characters fill the field to its end without a terminating zero, so the checks
        // below use memcmp over 16 bytes and no string comparison.
        dialog->findChild<QLineEdit*>("m_plineEdit_NewPassword")->setText("0123456789abcdef");
        dialog->findChild<QLineEdit*>("m_plineEdit_ConfirmPassword")->setText("0123456789abcdef");
        dialog->Confirm();
    });
    AnswerNextModal<CWarningDlg>([this](CWarningDlg* box) {
        m_boxes.push_back(box->GetTitle() + "|" + box->findChild<QLabel*>("m_pInfoLabel")->text());
        box->done(1);
    });
    ui.m_pIPCPasswordCfgBtn->click();
    EXPECT_TRUE(WaitForUi([this] { return !m_boxes.empty(); }, 2000));
    EXPECT_EQ(m_boxes, std::vector<QString>({ "Error|Save failed! Error item:IPC Password " }));
    ASSERT_EQ(m_page->PendingPasswords().size(), 1u);
    EXPECT_EQ(Writes(CORLINK_SET_IPC_PASSWD, 18), 1);
    // A reference into the page's own map; it must not be used after Refresh below, which empties
    // the map.
    const CORLINK_IPC_PASSWD& pending = m_page->PendingPasswords().begin()->second;
    EXPECT_EQ(strncmp(pending.oldPassword, "Cam-Pass1", 16), 0);
    EXPECT_EQ(memcmp(pending.newPassword, "0123456789abcdef", 16), 0);
    // The recorder keeps the new password for the camera too.
    EXPECT_EQ(memcmp(DeviceRecord().ipDevice[1].password, "0123456789abcdef", 16), 0);

    ASSERT_TRUE(CorlinkSim_FailCommand("nvr8", CORLINK_SET_IPC_PASSWD, 0));
    ui.m_pRefreshBtn->click();
    // The call log was not cleared in between, so going from 1 to 2 means that Refresh sent the
    // password exactly once more.
    EXPECT_EQ(Writes(CORLINK_SET_IPC_PASSWD, 18), 2);
    EXPECT_TRUE(m_page->PendingPasswords().empty());
    CORLINK_IPC_PASSWD sent {};
    ASSERT_TRUE(CorlinkSim_GetConfig("nvr8", CORLINK_SET_IPC_PASSWD, 18, &sent, sizeof sent));
    EXPECT_EQ(memcmp(sent.newPassword, "0123456789abcdef", 16), 0);
}

}  // namespace ZelvioTest
