// The dialogs of the Channels page, driven by the records their opener hands
// in: an IP channel added, a camera's address and password, the custom
// protocols.
#include "SettingsDialogHarness.h"

#include "DeviceConfig/CIPCConfig.h"
#include "DeviceConfig/CIPCCustomProtocol.h"
#include "DeviceConfig/CIPCParameter.h"
#include "DeviceConfig/CIPCPawwsord.h"
#include "Dialog/CWarningDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using namespace ZelvioTest;

// Finds a line edit by its object name. A miss is recorded as a non-fatal failure that carries the
// name, and null is still returned. The tests chain straight on the result, so the names here must
// match the object names the dialogs set.
QLineEdit* Edit(QWidget& dialog, const char* name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(name));
    EXPECT_NE(edit, nullptr) << name;
    return edit;
}

// Entry 1 is 10.1.0.11:8000 of the maker's protocol, seen on slot 0 as its
// channel 1; the other slots are free.
std::unique_ptr<CORLINK_IPPARACFG_V40> OneCamera()
{
    auto record = std::make_unique<CORLINK_IPPARACFG_V40>();
    // Starting from zero bytes leaves the other slots and device entries unused, and gives the
    // later memcmp checks a fully known record to compare with.
    memset(record.get(), 0, sizeof *record);
    record->firstDigitalChannel = 33;
    CORLINK_IPDEVINFO& device = record->ipDevice[0];
    device.inUse = 1;
    strcpy(device.userName, "admin");
    strcpy(device.address, "10.1.0.11");
    device.port = 8000;
    record->streamMode[0].direct.enabled = 1;
    // Device ids count from 1 while the array counts from 0: id 1 means ipDevice[0]. The add
    // further down shows the same step, where slot 1 gets id 2 for ipDevice[1].
    record->streamMode[0].direct.ipDeviceId = 1;
    record->streamMode[0].direct.channel = 1;
    return record;
}

class IPChannelDialogsTest : public testing::Test {
protected:
    // A refusal leaves its tooltip up. Hiding it here keeps one test's tip from being read as the
    // refusal of the next.
    void TearDown() override { CToolTip::HideTipImmediately(); }

    // The add dialog of a type-2202 recorder with eight slots over the record.
    static void OpenAdd(CIPCParameter& dialog, const CORLINK_IPPARACFG_V40& record)
    {
        // These fields are what an opener would hand in, so they are set before
        // ShowIPCParameterInfo fills the form. A test that needs another device type or slot count
        // has to change them ahead of that call.
        dialog.m_iDialogMode = CIPCParameter::kAdd;
        dialog.m_iStartDChan = 33;
        dialog.m_wDevType = 2202;
        dialog.m_iMaxIPChannels = 8;
        dialog.m_struProtoList.count = 2;
        dialog.m_struProtoList.protocol[0] = { 0, "TVX" };
        dialog.m_struProtoList.protocol[1] = { 1, "STD-STREAM" };
        // The record is copied in, so the caller's own one stays untouched and serves as the
        // reference that the dialog's record is compared with after the confirm.
        dialog.Record() = record;
        dialog.ShowIPCParameterInfo();
    }
};

}  // namespace

TEST_F(IPChannelDialogsTest, TheIPChannelDialogRefusesBadInputAndDuplicatesWithoutWritingAnything)
{
    Presenter presenter;
    const std::unique_ptr<CORLINK_IPPARACFG_V40> before = OneCamera();
    // One row is one confirm. A refusal arrives either as a tooltip or as a notice, so a row fills
    // one of the two texts and leaves the other empty.
    struct Case {
        const char* what;
        const char* address;
        const char* port;
        const char* user;
        const char* channel;
        QString refusal;  // a tooltip; empty for a notice or an acceptance
        QString notice;
    };
    // Each row spoils one thing in an otherwise acceptable entry. The numbers sit right outside
    // their ranges: 0 and 65536 around 1 to 65535, and 65 above 64. The last row repeats the
    // address and channel that slot 0 already holds, and is answered by a notice instead of a
    // tooltip.
    const Case cases[] = {
        { "port 0", "10.1.0.20", "0", "admin", "1", "Port range is 1 to 65535.", "" },
        { "port 65536", "10.1.0.20", "65536", "admin", "1", "Port range is 1 to 65535.", "" },
        { "channel 65", "10.1.0.20", "8000", "admin", "65", "Channel No. ranges from 1 to 64.", "" },
        { "an apostrophe in the user", "10.1.0.20", "8000", "ad'min", "1",
            "User name cannot contain the following symbol (').", "" },
        { "a bad address", "10.1.0.0", "8000", "admin", "1", "IP address is not correct.", "" },
        { "the same camera and channel", "10.1.0.11", "8000", "admin", "1", "", "This IP channel already exist." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each row, so text typed for one case cannot carry over into the next.
        CIPCParameter dialog(nullptr);
        OpenAdd(dialog, *before);
        Edit(dialog, "m_plineEditAddr")->setText(c.address);
        Edit(dialog, "m_plineEditPort")->setText(c.port);
        Edit(dialog, "m_plineEditName")->setText(c.user);
        Edit(dialog, "m_plineEditChannelNO")->setText(c.channel);
        const SettingsOutcome outcome = ConfirmSettings(dialog);
        EXPECT_FALSE(outcome.accepted);
        // Compared for the duplicate row too, where the expected text is empty: that case must
        // raise its notice and no tooltip.
        EXPECT_EQ(outcome.refusal.text, c.refusal);
        // The notice may appear only after events have been processed, so it is waited for, up to
        // two seconds, instead of being read at once.
        if (!c.notice.isEmpty()) {
            EXPECT_TRUE(WaitForUi([&] { return Toast() == c.notice; }, 2000)) << Toast().toStdString();
        }
        // The whole record is compared, not just the new slot, so a refusal that had already
        // stored part of the entry would be noticed.
        EXPECT_EQ(memcmp(&dialog.Record(), before.get(), sizeof *before), 0);
    }

    // Another channel of the same camera gets an entry of its own.
    CIPCParameter dialog(nullptr);
    OpenAdd(dialog, *before);
    // Slot 0 is taken in OneCamera, so the form must offer the next free one, which is shown as
    // number 02.
    EXPECT_EQ(dialog.findChild<QComboBox*>("m_pcomboBoxChannel")->currentText(), "IP Camera 02");
    // The add form opens with a password already filled in. It is replaced below so that the
    // stored bytes can be told from this preset.
    EXPECT_EQ(Edit(dialog, "m_plineEditPass")->text(), "70629");
    // The address is the one entry 1 already has; the channel alone differs. The confirm must
    // pass, which shows that the duplicate check looks at address and channel together.
    Edit(dialog, "m_plineEditAddr")->setText("10.1.0.11");
    Edit(dialog, "m_plineEditChannelNO")->setText("2");
    Edit(dialog, "m_plineEditPass")->setText("0123456789abcdef");
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    EXPECT_EQ(dialog.m_iSlot, 1);
    const CORLINK_IPPARACFG_V40& after = dialog.Record();
    // The new slot points at device entry 2, which is ipDevice[1]. Although the address is the
    // same, the add does not reuse entry 1.
    EXPECT_EQ(after.streamMode[1].direct.ipDeviceId, 2);
    EXPECT_EQ(after.streamMode[1].direct.channel, 2);
    EXPECT_EQ(after.streamMode[1].kind, 0);
    EXPECT_EQ(after.ipDevice[1].inUse, 1);
    EXPECT_STREQ(after.ipDevice[1].address, "10.1.0.11");
    // Sixteen characters fill the field without an end.
    EXPECT_EQ(memcmp(after.ipDevice[1].password, "0123456789abcdef", 16), 0);
    // A numeric address was typed, so it lands in the address field and the domain field stays
    // empty.
    EXPECT_EQ(after.ipDevice[1].domain[0], 0);
}

TEST_F(IPChannelDialogsTest, AnAddWithEveryDeviceEntryInUseIsRefused)
{
    Presenter presenter;
    std::unique_ptr<CORLINK_IPPARACFG_V40> full = OneCamera();
    // Just the device entries are filled up; the stream slots after the first stay free. The
    // refusal therefore has to come from the device table, not from a lack of channels.
    for (CORLINK_IPDEVINFO& device : full->ipDevice)
        device.inUse = 1;
    CIPCParameter dialog(nullptr);
    OpenAdd(dialog, *full);
    // An address that is not in the record, so the duplicate notice cannot be the reason for the
    // refusal.
    Edit(dialog, "m_plineEditAddr")->setText("10.1.0.30");
    EXPECT_FALSE(ConfirmSettings(dialog).accepted);
    EXPECT_TRUE(WaitForUi([] { return Toast() == "Channel number already achieved maximum."; }, 2000));
    EXPECT_EQ(memcmp(&dialog.Record(), full.get(), sizeof *full), 0);
}

TEST_F(IPChannelDialogsTest, TheNetworkDialogTakesOnlyAValidNewAddressAndPort)
{
    struct Case {
        const char* address;
        const char* port;
        QString refusal;
    };
    // The lower port limit here is 2000, against 1 in the add dialog, so 1999 is the nearest
    // refused value. The addresses fail on a first octet of 0, on the multicast range that starts
    // at 224, and on 10.0.0.0. Empty fields have messages of their own.
    const Case cases[] = {
        { "10.1.0.11", "1999", "Port numbers range from 2000 to 65535." },
        { "0.1.2.3", "8000", "IP address is not correct." },
        { "224.0.0.1", "8000", "IP address is not correct." },
        { "10.0.0.0", "8000", "IP address is not correct." },
        { "10.1.0.11", "", "Port cannot be empty." },
        { "", "8000", "IP cannot be empty." },
    };
    for (const Case& c : cases) {
        // The std::string in the middle is needed: two plain char pointers cannot be joined with a
        // plus sign.
        SCOPED_TRACE(c.address + std::string(" ") + c.port);
        CIPCConfig dialog(nullptr);
        dialog.GetNetAndName("10.1.0.11", "8000", "IP Camera 01");
        dialog.ShowIPCInfo();
        Edit(dialog, "m_plineEdit_IP")->setText(c.address);
        Edit(dialog, "m_plineEdit_Port")->setText(c.port);
        const SettingsOutcome outcome = ConfirmSettings(dialog);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.refusal.text, c.refusal);
        // m_byChanged tells the opener whether there is anything to send, so a refused confirm
        // must leave it at 0.
        EXPECT_EQ(dialog.m_byChanged, 0);
    }

    const CORLINK_IPC_NETCFG zero {};
    CIPCConfig unchanged(nullptr);
    unchanged.GetNetAndName("10.1.0.11", "8000", "IP Camera 01");
    unchanged.ShowIPCInfo();
    // Confirming without an edit is accepted but stores nothing: the flag stays 0 and m_struNetCfg
    // stays all zero. The record therefore holds a usable address only when m_byChanged is 1.
    EXPECT_TRUE(ConfirmSettings(unchanged).accepted);
    EXPECT_EQ(unchanged.m_byChanged, 0);
    EXPECT_EQ(memcmp(&unchanged.m_struNetCfg, &zero, sizeof zero), 0);

    CIPCConfig moved(nullptr);
    moved.GetNetAndName("10.1.0.11", "8000", "IP Camera 01");
    moved.ShowIPCInfo();
    // The blanks around the address must be gone from the stored text, and 2000 is the lowest port
    // that passes.
    Edit(moved, "m_plineEdit_IP")->setText(" 10.1.0.99 ");
    Edit(moved, "m_plineEdit_Port")->setText("2000");
    EXPECT_TRUE(ConfirmSettings(moved).accepted);
    EXPECT_EQ(moved.m_byChanged, 1);
    EXPECT_STREQ(moved.m_struNetCfg.address, "10.1.0.99");
    EXPECT_EQ(moved.m_struNetCfg.port, 2000);
    // Both ends of a range count: bytes 4 to 19 are sixteen bytes, and 148 to 149 are two. The
    // port 2000 is 0x07D0, so both of its bytes differ from zero. Everything outside these ranges
    // has to stay zero.
    EXPECT_TRUE(ChangedOnlyWithin(zero, moved.m_struNetCfg, { { 4, 19 }, { 148, 149 } }));
}

TEST_F(IPChannelDialogsTest, ThePasswordDialogWantsTheKeptPasswordAndAMatchingNewOne)
{
    struct Case {
        const char* old;
        const char* fresh;
        const char* confirm;
        QString refusal;
    };
    // The kept password is Cam-Pass1. The entry Ca'm is wrong as well, yet the symbol message is
    // expected, so that check comes before the comparison with the kept one. Blanks around each of
    // the three entries are ignored, sixteen characters fit, and an empty new password is
    // accepted.
    const Case cases[] = {
        { "Wrong", "New-1", "New-1", "The old password you typed do not match." },
        { "Ca'm", "New-1", "New-1", "Password cannot contain the following symbol (')." },
        { "Cam-Pass1", "New-1", "New-2", "The password you typed do not match." },
        { "Cam-Pass1", "Ne'w", "Ne'w", "Password cannot contain the following symbol (')." },
        { " Cam-Pass1 ", " New-1", "New-1 ", "" },
        { "Cam-Pass1", "0123456789abcdef", "0123456789abcdef", "" },
        { "Cam-Pass1", "", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old + std::string("/") + c.fresh);
        CIPCPawwsord dialog(nullptr);
        dialog.ShowIPCInfo("IP Camera 01", "Cam-Pass1");
        Edit(dialog, "m_plineEdit_OldPassword")->setText(c.old);
        Edit(dialog, "m_plineEdit_NewPassword")->setText(c.fresh);
        Edit(dialog, "m_plineEdit_ConfirmPassword")->setText(c.confirm);
        const SettingsOutcome outcome = ConfirmSettings(dialog);
        // An empty refusal text in the table marks a row that must be accepted.
        EXPECT_EQ(outcome.accepted, c.refusal.isEmpty());
        EXPECT_EQ(outcome.refusal.text, c.refusal);
        if (outcome.accepted) {
            EXPECT_EQ(dialog.GetNewPassword(), QString::fromLatin1(c.fresh).trimmed());
        }
    }
}

TEST_F(IPChannelDialogsTest, TheCustomProtocolDialogKeepsValidProtocolsAndNamesClashOnlyWithASubStream)
{
    std::vector<QString> boxes;
    // Arms an answer for one warning box: it notes the text and then closes the box. It has to be
    // called again before each step that is expected to open a box, since a modal box would
    // otherwise wait for a user.
    const auto answerBox = [&boxes] {
        AnswerNextModal<CWarningDlg>([&boxes](CWarningDlg* box) {
            boxes.push_back(box->findChild<QLabel*>("m_pInfoLabel")->text());
            box->done(1);
        });
    };
    CIPCCustomProtocol dialog(nullptr);
    // Zeroed records stand for protocols that were never set up: no name, no ports and a type of
    // 0.
    memset(dialog.m_struCustomPro.data(), 0, sizeof dialog.m_struCustomPro);
    CORLINK_CUSTOM_PROTOCAL& second = dialog.m_struCustomPro[1];
    strcpy(second.name, "Gate");
    second.mainPort = 554;
    strcpy(second.mainPath, "/live/main");
    dialog.ShowCustomProInfo();
    ShowSettingsDialog(dialog);
    auto* protocols = dialog.findChild<QComboBox*>("m_pCustomProcomboBox");
    // The empty first slot is refused on leaving; the switch still happens.
    answerBox();
    protocols->setCurrentIndex(1);
    EXPECT_EQ(boxes, std::vector<QString>({ "Custom Protocol 1:Protocol name cannot be empty." }));
    EXPECT_EQ(Edit(dialog, "m_pProNamelineEdit")->text(), "Gate");
    // The second protocol was stored with type 0, which matches no item, so the list shows no
    // choice instead of falling back to its first one.
    EXPECT_EQ(dialog.findChild<QComboBox*>("m_pMainTypecomboBox")->currentIndex(), -1);
    EXPECT_EQ(dialog.m_struCustomPro[0].name[0], 0);

    // Protocol 3 takes the same name while its sub stream is off, not on.
    protocols->setCurrentIndex(2);
    // No answer was armed for the switch from protocol 2 to 3, so leaving the named second
    // protocol must raise no box.
    Edit(dialog, "m_pProNamelineEdit")->setText("Gate");
    Edit(dialog, "m_pMainPortlineEdit")->setText("8554");
    auto* sub = dialog.findChild<QCheckBox*>("m_pEnableSScheckBox");
    sub->setChecked(true);
    Edit(dialog, "m_pSubPortlineEdit")->setText("8555");
    answerBox();
    EXPECT_FALSE(dialog.SaveCustomPro(2));
    EXPECT_EQ(boxes.back(), "Custom Protocol 3:Protocol name already exist.");
    // The name stays Gate, the same as protocol 2. With the sub stream off the very same name is
    // accepted, and the emptied sub port is stored as 0.
    sub->setChecked(false);
    Edit(dialog, "m_pSubPortlineEdit")->clear();
    EXPECT_TRUE(dialog.SaveCustomPro(2));
    const CORLINK_CUSTOM_PROTOCAL& third = dialog.m_struCustomPro[2];
    EXPECT_STREQ(third.name, "Gate");
    EXPECT_EQ(third.mainPort, 8554);
    EXPECT_EQ(third.subPort, 0);
    EXPECT_EQ(third.subStreamEnabled, 0u);
    // This record started with types of 0 and nobody picked one. Saving still writes 1 for both
    // streams.
    EXPECT_EQ(third.mainType, 1);
    EXPECT_EQ(third.subType, 1);
    // A path never fills its last byte.
    Edit(dialog, "m_pMainPathlineEdit")->setText(QString(300, QLatin1Char('p')));
    EXPECT_TRUE(dialog.SaveCustomPro(2));
    EXPECT_EQ(strnlen(dialog.m_struCustomPro[2].mainPath, 256), 255u);

    // A name or path the device's code page cannot hold is refused, the
    // protocol kept as it was (it would reach the device as "?").
    for (const char* field : { "m_pProNamelineEdit", "m_pMainPathlineEdit" }) {
        // Both fields are set back to valid text before one of them is spoiled, so in each round
        // the refusal can come from that one field alone.
        Edit(dialog, "m_pProNamelineEdit")->setText("Gate");
        Edit(dialog, "m_pMainPathlineEdit")->setText("/live/main");
        Edit(dialog, field)->setText(QString::fromUtf8("Hall\xC3\xAF"));
        // Taken from the stored record, not from the form. In the first round the record still
        // holds the path of 255 letters saved above, while the form already shows /live/main, so a
        // partial save would make the two differ.
        const CORLINK_CUSTOM_PROTOCAL before = dialog.m_struCustomPro[2];
        answerBox();
        EXPECT_FALSE(dialog.SaveCustomPro(2)) << field;
        EXPECT_EQ(boxes.back(), "Custom Protocol 3:This text contains characters the device cannot store.") << field;
        EXPECT_EQ(memcmp(&before, &dialog.m_struCustomPro[2], sizeof before), 0) << field;
    }
}
