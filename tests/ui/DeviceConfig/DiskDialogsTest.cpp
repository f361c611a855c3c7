// The disk page's dialogs, driven by the records their opener hands in: a
// disk's group and attribute, the disk groups' channels, the network disks
// and the channel quotas.
#include "SettingsDialogHarness.h"

#include "DeviceConfig/Dialogs/CDiskQuotaCfg.h"
#include "DeviceConfig/Dialogs/CHDDAttribute.h"
#include "DeviceConfig/Dialogs/CHDDGroupAttribute.h"
#include "DeviceConfig/Dialogs/CNFSSettings.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "SimWorld.h"
#include "Public/Table/CTableView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

namespace {

using namespace ZelvioTest;

// Finds a child by object name. gtest's ASSERT macros need a void function, so this one uses
// EXPECT and still returns the pointer: a misspelt name is logged first, and the caller then
// dereferences null.
template <class Widget>
Widget* DiskDialogChild(QWidget& dialog, const QString& name)
{
    // findChild matches both the type and the object name, so a widget of that name but another
    // class also comes back as null.
    auto* widget = dialog.findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

// IP parameters with the given IP channels (0-based) bound to a device.
std::unique_ptr<CORLINK_IPPARACFG_V40> DiskDialogIpParameters(uint32_t firstIpChannel, std::initializer_list<int> bound)
{
    auto parameters = std::make_unique<CORLINK_IPPARACFG_V40>();
    memset(parameters.get(), 0, sizeof(*parameters));
    parameters->firstDigitalChannel = firstIpChannel;
    // A non-zero ipDeviceId is what makes the dialogs list an IP channel; the rest stay 0 from the
    // memset. For example { 0, 40 } yields ids 1 and 41, shown as IP Camera 01 and IP Camera 41.
    for (int k : bound)
        reinterpret_cast<CORLINK_STREAM_MODE_DIRECT*>(parameters->streamMode[k].data)->ipDeviceId = uint8_t(k + 1);
    return parameters;
}

// Common base of the dialog fixtures. A fixture that overrides TearDown has to call this one as
// well, or a tip left by one test could still be up in the next.
class DiskDialogsTest : public testing::Test {
protected:
    void TearDown() override { CToolTip::HideTipImmediately(); }
};

// ----------------------------------------------------------- disk attribute

TEST_F(DiskDialogsTest, TheDiskAttributeDialogShowsAndReturnsTheGroupAndTheAttributeInGroupMode)
{
    // Each case runs from the values handed in, through an optional choice, to the values after
    // confirming. The second case starts at group 3 with attribute 0, picks item 6 and Read Only,
    // and so ends at group 7 with attribute 2. Group 17 has no item, so confirming without a
    // choice stores 0.
    const struct {
        int group, attribute, mode;
        int chooseGroup;        // item to choose, -1 none
        const char* chooseRadio;  // radio to check, null none
        int checkedShown;       // radio shown checked, -1 none
        int groupAfter, attributeAfter;
    } cases[] = {
        { 3, 1, 0, -1, nullptr, 1, 3, 1 },
        { 3, 0, 0, 6, "radioButton_ReadOnly", 0, 7, 2 },
        { 0, 0, 0, -1, nullptr, 0, 0, 0 },     // no group selected: confirming stores 0
        { 17, 2, 0, -1, nullptr, 2, 0, 2 },
        { 2, 7, 0, -1, nullptr, -1, 2, 7 },    // an unknown attribute checks nothing and stays
        { 2, 1, 1, 3, nullptr, -1, 4, 1 },     // quota mode: only the two rows
        { 2, 1, 2, -1, nullptr, -1, 2, 1 },
    };
    // A fresh dialog for each case keeps a choice made in one from showing up in the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << " " << c.attribute << " " << c.mode);
        CHDDAttribute dialog(nullptr);
        dialog.m_nHDDIndex = 4;
        dialog.m_nGroupNo = c.group;
        dialog.m_nAttribute = c.attribute;
        dialog.m_nStorageMode = c.mode;
        // The four fields have to be set before this call, which fills the controls from them.
        dialog.ShowHDDAttribute();
        ShowSettingsDialog(dialog);
        auto* disk = DiskDialogChild<QComboBox>(dialog, QStringLiteral("m_pcomboBoxHDD"));
        auto* group = DiskDialogChild<QComboBox>(dialog, QStringLiteral("m_pcomboBoxGroup"));
        // The disk index is 0-based and the text 1-based, so index 4 reads 5. The combo is
        // disabled: the disk is given by the opener and is not a choice.
        EXPECT_EQ(Texts(disk), QStringList { QStringLiteral("5") });
        EXPECT_FALSE(disk->isEnabled());
        EXPECT_EQ(group->count(), 16);
        // Groups 1 to 16 map to items 0 to 15. Anything outside that range, such as 0 or 17,
        // selects no item.
        EXPECT_EQ(group->currentIndex(), c.group >= 1 && c.group <= 16 ? c.group - 1 : -1);
        // The position in this array is the attribute value: 0 default, 1 redundant, 2 read only.
        // The loop below relies on that order when it compares i with checkedShown.
        const char* radios[] = { "radioButton_Default", "radioButton_Redundant", "radioButton_ReadOnly" };
        for (int i = 0; i < 3; ++i) {
            auto* radio = DiskDialogChild<QRadioButton>(dialog, QLatin1String(radios[i]));
            // isVisibleTo asks about the radio relative to the dialog, so the answer does not
            // depend on whether the dialog itself is on screen.
            EXPECT_EQ(radio->isVisibleTo(&dialog), c.mode == 0);
            EXPECT_EQ(radio->isChecked(), i == c.checkedShown) << radios[i];
        }
        EXPECT_EQ(DiskDialogChild<QLabel>(dialog, QStringLiteral("label_1"))->isVisibleTo(&dialog), c.mode == 0);
        if (c.chooseGroup >= 0)
            group->setCurrentIndex(c.chooseGroup);
        if (c.chooseRadio)
            DiskDialogChild<QRadioButton>(dialog, QLatin1String(c.chooseRadio))->setChecked(true);
        // The members are read back after an accepted confirm. A refusal ends the test here, as
        // the two comparisons below would then mean nothing.
        ASSERT_TRUE(ConfirmSettings(dialog).accepted);
        EXPECT_EQ(dialog.m_nGroupNo, c.groupAfter);
        EXPECT_EQ(dialog.m_nAttribute, c.attributeAfter);
    }

    // A disk index of -1 stands for no disk: the call returns with the group combo still empty,
    // instead of the 16 items seen above.
    CHDDAttribute none(nullptr);
    none.m_nHDDIndex = -1;
    none.ShowHDDAttribute();
    EXPECT_EQ(DiskDialogChild<QComboBox>(none, QStringLiteral("m_pcomboBoxGroup"))->count(), 0);
}

// ------------------------------------------------------------ disk groups

class DiskGroupDialogTest : public DiskDialogsTest {
protected:
    // Record 0 free, groups 3 and 7 in records 1 and 2, bytes 68-75 of every
    // record and the head patterned.
    static CORLINK_HDGROUP_CFG Groups()
    {
        // The pattern gives the bytes outside number and channel values that a dialog clearing or
        // rebuilding the record would destroy, which the comparisons later detect.
        auto groups = PatternedRecord<CORLINK_HDGROUP_CFG>();
        for (CORLINK_SINGLE_HDGROUP& group : groups.group) {
            group.number = 0;
            memset(group.channel, 0, sizeof(group.channel));
        }
        groups.group[1].number = 3;
        groups.group[1].channel[0] = 1;
        // Slot 32 belongs to the first IP channel: m_ip numbers it 33, and slots are 0-based.
        groups.group[1].channel[32] = 1;
        groups.group[1].channel[2] = 2;  // neither 0 nor 1: unchecked
        groups.group[2].number = 7;
        groups.group[2].channel[1] = 1;
        // Group 12 is listed but not selected by the tests, so its flag of 2 shows whether a group
        // that was not visited is left alone.
        groups.group[5].number = 12;
        groups.group[5].channel[3] = 2;
        return groups;
    }

    // Hands the dialog its input in the order an opener must: analog count, groups and IP
    // parameters first, then ShowHDDGroupInfo, which builds the list and the rows from them. The
    // dialog gets a raw pointer to m_ip, so the fixture has to keep that record alive while the
    // dialog is in use.
    void Open(CHDDGroupAttribute& dialog, const CORLINK_HDGROUP_CFG& groups)
    {
        dialog.m_byAnalogChanNum = 4;
        dialog.m_HDGroupCfg = groups;
        dialog.m_pIPParaCfg = m_ip.get();
        dialog.ShowHDDGroupInfo();
        ShowSettingsDialog(dialog);
        // Rows, Marks and Mark work through these two pointers, so they need Open, or a modal
        // answer that sets both, to have run first.
        m_combo = DiskDialogChild<QComboBox>(dialog, QStringLiteral("m_pcomboBoxGroup"));
        m_table = DiskDialogChild<CTableView>(dialog, QStringLiteral("m_ptableWidget_Channel"));
    }
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < m_table->GetRowCount(); ++row)
            rows << m_table->GetText(row, 0);
        return rows;
    }
    std::vector<bool> Marks() const
    {
        std::vector<bool> marks;
        // Despite its name, SetIndex is used here to get the cell's model index; the check state
        // is then read through the Qt role and nothing is changed.
        for (int row = 0; row < m_table->GetRowCount(); ++row)
            marks.push_back(m_table->SetIndex(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked);
        return marks;
    }
    void Mark(int row, bool checked) { m_table->SetCheckState(row, 0, checked); }

    // IP channel 0 (and 40, beyond the 64 slots) bound; the first IP channel is 33.
    std::unique_ptr<CORLINK_IPPARACFG_V40> m_ip = DiskDialogIpParameters(33, { 0, 40 });
    // Both point into the dialog opened last and dangle once it is destroyed, so each test sets
    // them again for its own dialog.
    QComboBox* m_combo = nullptr;
    CTableView* m_table = nullptr;
};

// Follows the marks through a change of group. Choosing another group stores the rows into the
// record of the group being left and loads those of the new one; confirming stores the group still
// on show.
TEST_F(DiskGroupDialogTest, ListsTheUsedGroupsAndTheChannelsWithTheMarksOfTheGroupShown)
{
    CHDDGroupAttribute dialog(nullptr);
    Open(dialog, Groups());
    // Items appear for records with a non-zero number, in record order. Item 0 is therefore record
    // 1 and item 2 is record 5: an item's position is not its record's index.
    EXPECT_EQ(Texts(m_combo),
              (QStringList { QStringLiteral("HDD Group 03"), QStringLiteral("HDD Group 07"),
                  QStringLiteral("HDD Group 12") }));
    EXPECT_EQ(Rows(),
              (QStringList { QStringLiteral("Camera 01"), QStringLiteral("Camera 02"), QStringLiteral("Camera 03"),
                  QStringLiteral("Camera 04"), QStringLiteral("IP Camera 01"), QStringLiteral("IP Camera 41") }));
    // Each row carries its 0-based channel slot. For IP channels that is the first IP channel
    // minus 1 plus the IP index: 33 - 1 + 0 = 32 and 33 - 1 + 40 = 72.
    EXPECT_EQ(m_table->GetUserDefineData(4, 0).toInt(), 32);
    EXPECT_EQ(m_table->GetUserDefineData(5, 0).toInt(), 72);
    // Record 0 is free: the list shows group 3 and so do the marks.
    EXPECT_EQ(m_combo->currentIndex(), 0);
    // Slots 0 and 32 are set in group 3, which are rows 0 and 4. Slot 2 holds the value 2 and
    // shows unchecked, since just the value 1 counts as a mark.
    EXPECT_EQ(Marks(), (std::vector<bool> { true, false, false, false, true, false }));

    m_combo->setCurrentIndex(1);
    EXPECT_EQ(Marks(), (std::vector<bool> { false, true, false, false, false, false }));
    // Row 5 stands for slot 72, while a record has 64 channel bytes. Storing it would write past
    // the array into the reserved bytes or the next record.
    m_table->SetCheckState(5, 0, true);  // a slot beyond 63 is never stored
    Mark(3, true);
    m_combo->setCurrentIndex(0);
    // Rows 0 to 4 are loaded again from group 3. Row 5 has no slot to load from, so the check set
    // while group 7 was shown is still there.
    EXPECT_EQ(Marks(), (std::vector<bool> { true, false, false, false, true, true }));
    // No change of group follows this edit, so it reaches the record through the confirm alone.
    Mark(0, false);
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);

    // Groups() builds the same bytes on each call, so a second call serves as the record as it was
    // handed in.
    const CORLINK_HDGROUP_CFG before = Groups();
    const CORLINK_HDGROUP_CFG& after = dialog.m_HDGroupCfg;
    EXPECT_EQ(after.group[1].channel[0], 0);
    EXPECT_EQ(after.group[1].channel[2], 0);  // stored: the odd flag became 0
    EXPECT_EQ(after.group[1].channel[32], 1);
    EXPECT_EQ(after.group[2].channel[3], 1);
    EXPECT_EQ(after.group[5].channel[3], 2);  // never shown: as it was
    // Only channel parts of the groups visited changed; sizes, counts,
    // numbers and bytes 68-75 of each record as handed in.
    const size_t group1 = offsetof(CORLINK_HDGROUP_CFG, group) + sizeof(CORLINK_SINGLE_HDGROUP);
    const size_t group2 = group1 + sizeof(CORLINK_SINGLE_HDGROUP);
    // The ranges include both ends. A record begins with its 4-byte number, so bytes 4 to 67 are
    // the 64 channel flags and 68 to 75 the reserved tail.
    EXPECT_TRUE(ChangedOnlyWithin(before, after, { { group1 + 4, group1 + 67 }, { group2 + 4, group2 + 67 } }));
    for (int g = 0; g < 16; ++g)
        EXPECT_EQ(memcmp(before.group[g].reserved, after.group[g].reserved, 8), 0) << g;
}

// Edits are made in two groups, one already stored by the change of group, and then the dialog is
// closed. The opener's record must come out byte for byte as it went in.
TEST_F(DiskGroupDialogTest, CancelDropsTheEditsOfEveryGroupAndTheHeaderMarksAllRows)
{
    CORLINK_HDGROUP_CFG page = Groups();
    CHDDGroupAttribute dialog(nullptr);
    // The answer is set up before the dialog opens, because OpenSettingsDialog does not return
    // until the dialog has been closed.
    AnswerNextModal<CHDDGroupAttribute>([this](CHDDGroupAttribute* shown) {
        m_combo = DiskDialogChild<QComboBox>(*shown, QStringLiteral("m_pcomboBoxGroup"));
        m_table = DiskDialogChild<CTableView>(*shown, QStringLiteral("m_ptableWidget_Channel"));
        Mark(1, true);
        // The change of group moves the mark just made into the dialog's own record, so cancelling
        // has more to drop than the rows on show.
        m_combo->setCurrentIndex(1);
        m_table->SetHeaderCheckState(0, true);
        SettingsButton(*shown, "m_pCloseBtn")->click();
    });
    // The member pointer names the record that page is copied into and, on acceptance, back from.
    // The lambda therefore sets just the remaining inputs before it calls ShowHDDGroupInfo.
    EXPECT_FALSE(OpenSettingsDialog(
        dialog, QStringLiteral("HDD Group Settings"), page, &CHDDGroupAttribute::m_HDGroupCfg,
        [this](CHDDGroupAttribute& d) {
            d.m_byAnalogChanNum = 4;
            d.m_pIPParaCfg = m_ip.get();
            d.ShowHDDGroupInfo();
        }));
    const CORLINK_HDGROUP_CFG handedIn = Groups();
    EXPECT_EQ(memcmp(&page, &handedIn, sizeof(page)), 0);
    EXPECT_EQ(dialog.GetTitle(), QStringLiteral("HDD Group Settings"));
}

// The groups the simulated recorder gives, edited and written back: the
// recorder holds the new marks and the bytes the dialog does not own.
TEST_F(DiskGroupDialogTest, TheRecordersGroupsGoThroughTheDialogAndBack)
{
    // The first disk names no group and the second names group 3. The dialog later lists groups 01
    // and 03, so the first disk counts as a member of group 1.
    SimWorld world(R"(<world domain="zelvio.sim">
  <device id="dvr" type="186" profile="dvr" serial="ZV-G-DVR" address="127.0.0.2" port="8000" password="Secret-1"
          analog="4" ip="2">
    <disk capacity="1500" free="1000"/><disk capacity="2500" free="100" group="3"/>
  </device>
</world>)",
                   false);
    CORLINK_DEVICEINFO_V30 info {};
    const int user = CORLINK_Login_V30("127.0.0.2", 8000, "admin", "Secret-1", &info);
    ASSERT_GE(user, 0);
    // Bytes the client never owns, as some firmware leaves them.
    CORLINK_HDGROUP_CFG held {};
    // These calls reach the simulated recorder's stored record directly, without the login.
    // Reading first and changing just the reserved bytes keeps the groups the world was built
    // with.
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", CORLINK_GET_HDGROUP_CFG, -1, &held, sizeof(held)));
    // A non-zero filler is needed: if the dialog or the business layer sent a freshly zeroed
    // record, zeros in these bytes would go unnoticed.
    for (CORLINK_SINGLE_HDGROUP& group : held.group)
        memset(group.reserved, 0xA5, sizeof(group.reserved));
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", CORLINK_GET_HDGROUP_CFG, -1, &held, sizeof(held)));

    Zelvio::CDeviceCfgBusiness business;
    CORLINK_HDGROUP_CFG page {};
    ASSERT_EQ(business.GetHDGroupParameters(user, &page), 0);
    auto ip = std::make_unique<CORLINK_IPPARACFG_V40>();
    ip->size = sizeof(*ip);
    ASSERT_TRUE(CORLINK_GetDVRConfig(user, CORLINK_GET_IPPARACFG_V40, 0, ip.get(), sizeof(*ip), nullptr));
    // Replaces the fixture's invented IP channels with those the recorder reports, so the rows
    // match the device's 4 analog and 2 IP channels.
    m_ip = std::move(ip);

    CHDDGroupAttribute dialog(nullptr);
    AnswerNextModal<CHDDGroupAttribute>([this](CHDDGroupAttribute* shown) {
        m_combo = DiskDialogChild<QComboBox>(*shown, QStringLiteral("m_pcomboBoxGroup"));
        m_table = DiskDialogChild<CTableView>(*shown, QStringLiteral("m_ptableWidget_Channel"));
        EXPECT_EQ(Texts(m_combo),
                  (QStringList { QStringLiteral("HDD Group 01"), QStringLiteral("HDD Group 03") }));
        // All six channels start out in group 1, which is the first item and so the one on show.
        EXPECT_EQ(Marks(), std::vector<bool>(6, true));
        Mark(1, false);             // Camera 02 leaves group 1
        m_combo->setCurrentIndex(1);
        Mark(1, true);              // and records into group 3
        Mark(5, true);              // as does IP Camera 02
        SettingsButton(*shown, "m_pConfirmBtn")->click();
    });
    ASSERT_TRUE(OpenSettingsDialog(dialog, QStringLiteral("HDD Group Settings"), page,
                                   &CHDDGroupAttribute::m_HDGroupCfg, [this](CHDDGroupAttribute& d) {
                                       d.m_byAnalogChanNum = 4;
                                       d.m_pIPParaCfg = m_ip.get();
                                       d.ShowHDDGroupInfo();
                                   }));
    // The accepted edits are now in page, and this sends the whole record back, including the
    // bytes the dialog carried along unread.
    ASSERT_EQ(business.SetHDGroupParameters(user, &page), 0);

    // The result is read from the recorder's own store and not from page, so it also shows that
    // the write arrived.
    CORLINK_HDGROUP_CFG after {};
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", CORLINK_GET_HDGROUP_CFG, -1, &after, sizeof(after)));
    EXPECT_EQ(after.group[0].channel[1], 0);
    EXPECT_EQ(after.group[1].channel[1], 1);
    // IP Camera 02 is row 5 and slot 33: the first IP channel sits in slot 32, one more gives 33.
    EXPECT_EQ(after.group[1].channel[33], 1);
    EXPECT_EQ(after.group[0].channel[32], 1);
    EXPECT_EQ(after.groupCount, 2u);
    // The reserved bytes have passed through the read, the dialog and the write by now. Comparing
    // as QByteArray makes a failure print the bytes, and g names the record.
    for (int g = 0; g < 16; ++g)
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(after.group[g].reserved), 8), QByteArray(8, char(0xA5)))
            << g;
    CORLINK_Logout_V30(user);
}

// ----------------------------------------------------------- network disks

class NfsDialogTest : public DiskDialogsTest {
protected:
    struct Row {
        const char* ip;
        const char* path;
        int type = 0;
    };

    // The dialog gets a copy, so m_record stays as the untouched reference the tests compare with.
    void Open(CNFSSettings& dialog, bool ipSan = true)
    {
        dialog.m_NetDiskCfg = *m_record;
        dialog.ShowNFSInfo(ipSan);
        ShowSettingsDialog(dialog);
    }
    // Rows are 0-based in the tests and 1-based in the object names, so row 0 is m_plineEdit_IP_1.
    // Path and Type follow the same rule.
    static QLineEdit* Ip(QWidget& dialog, int row)
    {
        return DiskDialogChild<QLineEdit>(dialog, QStringLiteral("m_plineEdit_IP_%1").arg(row + 1));
    }
    static QLineEdit* Path(QWidget& dialog, int row)
    {
        return DiskDialogChild<QLineEdit>(dialog, QStringLiteral("m_plineEdit_Path_%1").arg(row + 1));
    }
    static QComboBox* Type(QWidget& dialog, int row)
    {
        return DiskDialogChild<QComboBox>(dialog, QStringLiteral("m_pNetDiskTypeCmb%1").arg(row + 1));
    }
    // Fills every row of the dialog and blanks those not given, so no text or type from an earlier
    // case survives when one dialog is used for several.
    static void Enter(QWidget& dialog, const std::vector<Row>& rows)
    {
        for (int k = 0; k < CNFSSettings::kRows; ++k) {
            const Row row = k < int(rows.size()) ? rows[size_t(k)] : Row { "", "" };
            Ip(dialog, k)->setText(QString::fromUtf8(row.ip));
            Path(dialog, k)->setText(QString::fromUtf8(row.path));
            // The type value is kept as item data, so the item is found through findData and does
            // not depend on the order of the combo.
            Type(dialog, k)->setCurrentIndex(Type(dialog, k)->findData(row.type));
        }
    }

    // Every byte patterned, slot 0 a NAS of 127.0.0.70 at a path.
    std::unique_ptr<CORLINK_NET_DISKCFG> m_record = [] {
        auto record = std::make_unique<CORLINK_NET_DISKCFG>(PatternedRecord<CORLINK_NET_DISKCFG>());
        // Address, path and type are cleared so that the fields load as readable text; the other
        // bytes of each slot keep the pattern.
        for (CORLINK_SINGLE_NET_DISK_INFO& disk : record->disk) {
            memset(disk.ipAddress, 0, sizeof(disk.ipAddress));
            memset(disk.path, 0, sizeof(disk.path));
            disk.type = 0;
        }
        // The lengths leave out the terminator: 10 and 18 characters are copied, and the zeros
        // written just above end the strings.
        memcpy(record->disk[0].ipAddress, "127.0.0.70", 10);
        memcpy(record->disk[0].path, "/export/recordings", 18);
        // Slot 1 is an IP SAN and slot 2 has a type the combo does not offer, to check how each is
        // shown and then written.
        record->disk[1].type = 1;
        record->disk[2].type = 3;
        // Slot 9 lies beyond the eight rows, so its address has to survive a confirm unchanged.
        memcpy(record->disk[9].ipAddress, "10.0.0.9", 8);
        return record;
    }();
};

// Goes through the refusals with a single dialog, which stays open after each one. Confirming must
// report the message at the field at fault, put the focus there and leave the record alone.
TEST_F(NfsDialogTest, EachRefusalNamesItsFieldAndSendsNothing)
{
    const struct {
        std::vector<Row> rows;
        QString message;
        int row;
        const char* field;  // "ip", "path" or "type"
    } cases[] = {
        { { { "", "/a" } }, QStringLiteral("Please input the IP address"), 0, "ip" },
        { { { "0.0.0.0", "/a" } }, QStringLiteral("Please input the IP address"), 0, "ip" },
        { { { "10.0.0.1", "" } }, QStringLiteral("Please input file path."), 0, "path" },
        { { { "10.0.0.1", "/a" }, { "0.10.0.1", "/b" } }, QStringLiteral("IP Address is not correct."), 1, "ip" },
        { { { "224.0.0.1", "/a" } }, QStringLiteral("IP Address is not correct."), 0, "ip" },
        { { { "10.0.0.0", "/a" } }, QStringLiteral("IP Address is not correct."), 0, "ip" },
        { { { "10.0.0", "/a" } }, QStringLiteral("IP Address is not correct."), 0, "ip" },
        { { { "10.0.0.256", "/a" } }, QStringLiteral("IP Address is not correct."), 0, "ip" },
        { { { "nas.local", "/a" } }, QStringLiteral("IP Address is not correct."), 0, "ip" },
        { { { "", "" }, { "10.0.0.2", "/x" }, { "", "" }, { "", "" }, { "10.0.0.2", "/x" } },
            QStringLiteral("NFS already exists."), 4, "path" },
        { { { "10.0.0.2", " /x " }, { " 10.0.0.2", "/x" } }, QStringLiteral("NFS already exists."), 1, "path" },
        { { { "10.0.0.1", "/it's" } }, QStringLiteral("File Path cannot contain the following symbol (')."), 0,
            "path" },
        { { { "10.0.0.1", "/a", 1 }, { "", "", 0 }, { "", "", 1 } }, QStringLiteral("Only support 1 IP SAN."), 2,
            "type" },
    };
    CNFSSettings dialog(nullptr);
    Open(dialog);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " row " + std::to_string(c.row));
        Enter(dialog, c.rows);
        const SettingsOutcome outcome = ConfirmSettings(dialog);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.refusal.text, c.message);
        // A conditional expression needs one common type, and QLineEdit* and QComboBox* do not
        // convert to each other, hence the casts to QWidget*.
        QWidget* anchor = std::string(c.field) == "ip" ? static_cast<QWidget*>(Ip(dialog, c.row))
            : std::string(c.field) == "path"           ? static_cast<QWidget*>(Path(dialog, c.row))
                                                       : static_cast<QWidget*>(Type(dialog, c.row));
        EXPECT_EQ(outcome.refusal.anchor, anchor);
        EXPECT_EQ(dialog.focusWidget(), anchor);
        EXPECT_EQ(memcmp(&dialog.m_NetDiskCfg, m_record.get(), sizeof(*m_record)), 0);
    }
}

TEST_F(NfsDialogTest, AcceptedRowsAreWrittenTrimmedAndZeroFilledAndTheRestIsCarried)
{
    CNFSSettings dialog(nullptr);
    Open(dialog);
    EXPECT_EQ(Ip(dialog, 0)->text(), QStringLiteral("127.0.0.70"));
    EXPECT_EQ(Path(dialog, 0)->text(), QStringLiteral("/export/recordings"));
    EXPECT_EQ(Type(dialog, 1)->currentData().toInt(), 1);
    EXPECT_EQ(Type(dialog, 2)->currentData().toInt(), 0);  // type 3 shows as NAS
    EXPECT_TRUE(Type(dialog, 0)->isVisibleTo(&dialog));
    EXPECT_EQ(Ip(dialog, 0)->maxLength(), 15);

    Enter(dialog, { { " 10.0.0.5 ", "  /share one  ", 1 }, { "0.0.0.0", "" }, { "", "" },
                      { "10.0.0.5", "/share two" } });
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    const CORLINK_NET_DISKCFG& after = dialog.m_NetDiskCfg;
    // The full field is compared because the new address is shorter than the old one: 8 characters
    // replace 10, and without the zero fill the last two would remain behind the new text.
    EXPECT_EQ(QByteArray(after.disk[0].ipAddress, 16), QByteArray("10.0.0.5").leftJustified(16, '\0'));
    EXPECT_EQ(QByteArray(after.disk[0].path, 128), QByteArray("/share one").leftJustified(128, '\0'));
    EXPECT_EQ(after.disk[0].type, 1);
    EXPECT_EQ(QByteArray(after.disk[1].ipAddress, 16), QByteArray("0.0.0.0").leftJustified(16, '\0'));
    EXPECT_EQ(after.disk[1].type, 0);
    EXPECT_EQ(QByteArray(after.disk[2].ipAddress, 16), QByteArray(16, '\0'));
    EXPECT_EQ(QByteArray(after.disk[2].path, 128), QByteArray(128, '\0'));
    EXPECT_EQ(after.disk[2].type, 0);
    // Outside the eight rows' type, address and path, every byte as handed in.
    std::vector<std::pair<size_t, size_t>> rows;
    // Both ends of a range count. Within a slot the type is byte 0, the address bytes 4 to 19 (16
    // bytes) and the path bytes 148 to 275 (128 bytes).
    for (size_t k = 0; k < 8; ++k) {
        const size_t slot = offsetof(CORLINK_NET_DISKCFG, disk) + k * sizeof(CORLINK_SINGLE_NET_DISK_INFO);
        rows.push_back({ slot, slot });
        rows.push_back({ slot + 4, slot + 19 });
        rows.push_back({ slot + 148, slot + 275 });
    }
    EXPECT_TRUE(ChangedOnlyWithin(*m_record, after, rows));
    // Compares everything from slot 8 to the end of the record in one go, which takes in the
    // address placed in slot 9.
    const size_t slot8 = offsetof(CORLINK_NET_DISKCFG, disk) + 8 * sizeof(CORLINK_SINGLE_NET_DISK_INFO);
    EXPECT_EQ(memcmp(reinterpret_cast<const char*>(&after) + slot8, reinterpret_cast<const char*>(m_record.get()) + slot8,
                     sizeof(after) - slot8),
              0);
}

TEST_F(NfsDialogTest, WithoutIpSanTheTypeIsHiddenAndWrittenAsNas)
{
    CNFSSettings dialog(nullptr);
    Open(dialog, false);
    EXPECT_FALSE(Type(dialog, 1)->isVisibleTo(&dialog));
    EXPECT_FALSE(DiskDialogChild<QLabel>(dialog, QStringLiteral("m_pNetDiskTypeLabel"))->isVisibleTo(&dialog));
    // The record holds type 1 in this slot, yet the combo is loaded with 0 when the recorder
    // offers no IP SAN.
    EXPECT_EQ(Type(dialog, 1)->currentData().toInt(), 0);
    // Hidden combos set to IP SAN do not count.
    Type(dialog, 3)->setCurrentIndex(1);
    // With the type visible, two rows set to IP SAN would be refused with "Only support 1 IP SAN."
    Type(dialog, 4)->setCurrentIndex(1);
    // Confirms with the keypad's Enter, which Qt reports as a different key from Return.
    ASSERT_TRUE(ConfirmSettings(dialog, Qt::Key_Enter).accepted);
    // Slots 1 and 2 came in as types 1 and 3, so the zeros here were written by the confirm and
    // not merely carried.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(dialog.m_NetDiskCfg.disk[k].type, 0) << k;
    EXPECT_EQ(QByteArray(dialog.m_NetDiskCfg.disk[0].path), QByteArray("/export/recordings"));
}

// ---------------------------------------------------------------- quotas

class QuotaDialogTest : public DiskDialogsTest {
protected:
    // Prepares 64 patterned channel records and two counted disks. Channels 0 to 7 start with
    // quotas of zero, so the sums in the tests come from what each test sets.
    void SetUp() override
    {
        m_presenter.emplace(&m_events);
        m_quotas = std::make_unique<std::array<tagCORLINK_DISK_QUOTA_CFG, 64>>();
        for (auto& quota : *m_quotas)
            quota = PatternedRecord<tagCORLINK_DISK_QUOTA_CFG>();
        m_disks = PatternedRecord<CORLINK_HDCFG>();
        m_disks.diskCount = 2;
        // Capacities are in MB: 2 x 5 x 1024 = 10240 MB, or 10 GB. The third disk would add 1024
        // GB if the count were ignored.
        m_disks.disk[0].capacity = 5 * 1024;  // 10 GB in all
        m_disks.disk[1].capacity = 5 * 1024;
        m_disks.disk[2].capacity = 1024 * 1024;  // beyond the count
        for (int c = 0; c < 8; ++c)
            SetQuota(c, 0, 0);
    }
    // The presenter writes to m_events through a pointer, so it is removed first, while the vector
    // still exists. The base version is not called by itself once overridden.
    void TearDown() override
    {
        m_presenter.reset();
        DiskDialogsTest::TearDown();
    }

    // Splits a signed 64-bit number of MB into the record's two 32-bit halves. 1500 gives 0 and
    // 1500; -5 gives 0xFFFFFFFF and 0xFFFFFFFB, which RecordMB and PictureMB join back into -5.
    void SetQuota(int channel, int64_t recordMB, int64_t pictureMB)
    {
        auto& q = (*m_quotas)[size_t(channel)];
        q.recordQuotaHigh = uint32_t(uint64_t(recordMB) >> 32);
        q.recordQuotaLow = uint32_t(recordMB);
        q.pictureQuotaHigh = uint32_t(uint64_t(pictureMB) >> 32);
        q.pictureQuotaLow = uint32_t(pictureMB);
    }
    static int64_t RecordMB(const tagCORLINK_DISK_QUOTA_CFG& q)
    {
        // The high half is widened before the shift, because shifting a 32-bit value by 32 is
        // undefined.
        return int64_t(uint64_t(q.recordQuotaHigh) << 32 | q.recordQuotaLow);
    }
    static int64_t PictureMB(const tagCORLINK_DISK_QUOTA_CFG& q)
    {
        return int64_t(uint64_t(q.pictureQuotaHigh) << 32 | q.pictureQuotaLow);
    }

    // Passes the quota table, IP parameters and disks in a single call and then looks up the
    // controls the tests use. The IP parameters may be null, as the case without channels shows.
    void Open(CDiskQuotaCfg& dialog, unsigned char analog = 4)
    {
        dialog.SetQuotaInfo(7, m_quotas->data(), analog, m_ip.get(), m_disks);
        ShowSettingsDialog(dialog);
        m_combo = DiskDialogChild<QComboBox>(dialog, QStringLiteral("m_pChannelCmb"));
        m_record = DiskDialogChild<QLineEdit>(dialog, QStringLiteral("m_pRecordQuotaEdit"));
        m_picture = DiskDialogChild<QLineEdit>(dialog, QStringLiteral("m_pSnapshotQuotaEdit"));
    }
    // Collects the dialog's quotas in a separate zeroed array, so m_quotas remains available as
    // the input to compare with.
    std::array<tagCORLINK_DISK_QUOTA_CFG, 64> Result(const CDiskQuotaCfg& dialog) const
    {
        std::array<tagCORLINK_DISK_QUOTA_CFG, 64> out {};
        dialog.GetQuotaInfo(out.data());
        return out;
    }
    // Polls for up to 3 seconds, so the message may appear some time after the action that causes
    // it.
    bool Overflowed() const
    {
        return WaitForUi([this] {
            return Toast() == QStringLiteral("Max record & image capacity of all channels exceeds the total HDD capacity.");
        }, 3000);
    }

    std::vector<QString> m_events;
    // Optional so that SetUp can create it and TearDown remove it at a chosen moment, not at the
    // fixture's construction and destruction.
    std::optional<Presenter> m_presenter;
    // IP channels 1 and 3 attached, the first IP channel 5.
    std::unique_ptr<CORLINK_IPPARACFG_V40> m_ip = DiskDialogIpParameters(5, { 0, 2 });
    std::unique_ptr<std::array<tagCORLINK_DISK_QUOTA_CFG, 64>> m_quotas;
    CORLINK_HDCFG m_disks {};
    QComboBox* m_combo = nullptr;
    QLineEdit* m_record = nullptr;
    QLineEdit* m_picture = nullptr;
};

TEST_F(QuotaDialogTest, ListsAnalogAndAttachedIpChannelsAndTotalsTheCountedDisks)
{
    // Neither value is a whole number of GB from 0 up, so a confirm that wrote the displayed text
    // back would alter both.
    SetQuota(0, 1500, -5);
    CDiskQuotaCfg dialog(nullptr);
    Open(dialog);
    EXPECT_EQ(Texts(m_combo),
              (QStringList { QStringLiteral("Camera 01"), QStringLiteral("Camera 02"), QStringLiteral("Camera 03"),
                  QStringLiteral("Camera 04"), QStringLiteral("IP Camera 01"), QStringLiteral("IP Camera 03") }));
    EXPECT_EQ(dialog.GetChannelIndex(4), 4);
    // Row 5 is the second attached IP channel, with IP index 2: 5 - 1 + 2 = 6. Rows and channel
    // indexes part here because IP channel 2 is not attached and is skipped.
    EXPECT_EQ(dialog.GetChannelIndex(5), 6);
    EXPECT_EQ(dialog.GetTotalSpace(), 10);
    EXPECT_EQ(DiskDialogChild<QLabel>(dialog, QStringLiteral("m_pTotalLabel"))->text(), QStringLiteral("10"));
    // 1500 MB shows as 1, a negative quota as 0.
    EXPECT_EQ(m_record->text(), QStringLiteral("1"));
    EXPECT_EQ(m_picture->text(), QStringLiteral("0"));

    // Untouched, the channel keeps its exact MB; the listed channel that was
    // shown but not changed too; channels not listed are carried.
    m_combo->setCurrentIndex(5);
    m_record->setText(QStringLiteral("2"));
    // An empty field counts as 0 GB and is not refused.
    m_picture->clear();
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    const auto result = Result(dialog);
    // Writing the displayed 1 back would give 1024 MB and lose 476, so a quota is stored anew just
    // when its text was changed.
    EXPECT_EQ(RecordMB(result[0]), 1500);
    EXPECT_EQ(PictureMB(result[0]), -5);
    EXPECT_EQ(RecordMB(result[6]), 2048);
    EXPECT_EQ(PictureMB(result[6]), 0);
    // Channel 1 is listed but was not selected; 5, 7 and 63 are not in the list. All must match
    // their input in every byte.
    for (size_t c : { size_t(1), size_t(5), size_t(7), size_t(63) })
        EXPECT_EQ(memcmp(&result[c], &(*m_quotas)[c], sizeof(result[c])), 0) << c;
    // The ranges are inclusive, 8 bytes each: the two halves of the record quota and those of the
    // picture quota.
    EXPECT_TRUE(ChangedOnlyWithin(result[6], (*m_quotas)[6], { { 12, 19 }, { 60, 67 } }));

    // More disks than the table holds count as its 33.
    m_disks.diskCount = 200;
    // With 1 GB per disk, the total in GB is the number of disks counted.
    for (auto& disk : m_disks.disk)
        disk.capacity = 1024;
    CDiskQuotaCfg many(nullptr);
    Open(many);
    EXPECT_EQ(many.GetTotalSpace(), 33);
}

// Covers both places where the sum over the channels is checked: leaving a channel and confirming.
// A sum equal to the total passes; a larger one keeps the user on the channel with the typed text
// intact.
TEST_F(QuotaDialogTest, ASumAboveTheTotalIsRefusedOnAChannelChangeAndOnConfirm)
{
    CDiskQuotaCfg dialog(nullptr);
    Open(dialog);
    m_record->setText(QStringLiteral("6"));
    m_combo->setCurrentIndex(5);  // IP Camera 03, channel 6
    m_record->setText(QStringLiteral("3"));
    m_picture->setText(QStringLiteral("1"));  // 6 + 3 + 1 = 10: the total passes
    // Leaving channel 6 brings its new values into the sum, which at 10 of 10 GB lets the change
    // through.
    m_combo->setCurrentIndex(1);
    EXPECT_EQ(m_combo->currentIndex(), 1);
    EXPECT_EQ(Toast(), QString());

    m_picture->setText(QStringLiteral("1"));  // one GB more
    // The sum is now 6 + 3 + 1 + 1 = 11, above 10, so the combo goes back to row 1.
    m_combo->setCurrentIndex(4);
    EXPECT_TRUE(Overflowed());
    // Comparing the whole vector also proves that the refusal was announced once; putting the
    // combo back must not trigger a second check and message.
    EXPECT_EQ(m_events, std::vector<QString> { QStringLiteral(
                            "Max record & image capacity of all channels exceeds the total HDD capacity.") });
    EXPECT_EQ(m_combo->currentIndex(), 1);
    EXPECT_EQ(m_picture->text(), QStringLiteral("1"));

    // Back on the IP channel, then over again: the combo returns to its row.
    m_picture->setText(QStringLiteral("0"));
    m_combo->setCurrentIndex(5);
    m_record->setText(QStringLiteral("4"));
    // 6 + 4 + 1 = 11 is refused again. The combo must return to row 5, not to the channel index 6,
    // which would be past its last row.
    m_combo->setCurrentIndex(0);
    EXPECT_EQ(m_combo->currentIndex(), 5);
    EXPECT_EQ(m_record->text(), QStringLiteral("4"));

    // Confirming runs the same check on the channel on show, so the 4 GB still in the field is
    // refused here too.
    const SettingsOutcome over = ConfirmSettings(dialog, Qt::Key_Return);
    EXPECT_FALSE(over.accepted);
    EXPECT_TRUE(dialog.isVisible());
    // Back to 6 + 3 + 1 = 10, which is accepted without closing or reloading the dialog in
    // between.
    m_record->setText(QStringLiteral("3"));
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    const auto result = Result(dialog);
    // The fields take GB while the records hold MB, hence the factor of 1024.
    EXPECT_EQ(RecordMB(result[0]), 6 * 1024);
    EXPECT_EQ(RecordMB(result[6]), 3 * 1024);
    EXPECT_EQ(PictureMB(result[6]), 1024);
}

TEST_F(QuotaDialogTest, ChannelsWithoutARecordAreListedButNeitherStoredNorCounted)
{
    // IP channel 0 numbered 65: index 64, beyond the table.
    m_ip = DiskDialogIpParameters(65, { 0 });
    SetQuota(0, 8 * 1024, 0);
    CDiskQuotaCfg dialog(nullptr);
    Open(dialog, 1);
    ASSERT_EQ(m_combo->count(), 2);
    // 65 - 1 + 0 = 64, one past the last record, whose index is 63.
    EXPECT_EQ(dialog.GetChannelIndex(1), 64);
    m_combo->setCurrentIndex(1);
    // There is no record to load for this row, so the field goes on showing the 8 of the channel
    // before it.
    EXPECT_EQ(m_record->text(), QStringLiteral("8"));
    m_record->setText(QStringLiteral("900"));
    // 900 GB is far above the total of 10, yet the change goes through because a channel without a
    // record is left out of the sum. The 8 shown next is loaded from channel 0.
    m_combo->setCurrentIndex(0);
    EXPECT_EQ(m_record->text(), QStringLiteral("8"));
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    EXPECT_EQ(RecordMB(Result(dialog)[0]), 8 * 1024);

    // Without channels, the fields edit channel 0.
    CDiskQuotaCfg empty(nullptr);
    // Open now hands over null IP parameters, and with 0 analog channels the combo has no rows.
    m_ip.reset();
    Open(empty, 0);
    EXPECT_EQ(m_combo->count(), 0);
    m_record->setText(QStringLiteral("2"));
    ASSERT_TRUE(ConfirmSettings(empty).accepted);
    // With no row selected the edit still lands in record 0, as 2 x 1024 MB.
    EXPECT_EQ(RecordMB(Result(empty)[0]), 2048);
}

// ------------------------------------------------------------ pictures

// The four dialogs as the Lobby DVR's disk page would open them, kept for a
// person to look at; every text must fit.
TEST_F(QuotaDialogTest, PicturesOfTheFourDialogs)
{
    CHDDAttribute attribute(nullptr);
    // The title is set by hand in this test, since the dialogs are shown directly and not through
    // OpenSettingsDialog.
    attribute.SetTitle(QStringLiteral("HDD Attribute Settings"));
    attribute.m_nHDDIndex = 1;
    attribute.m_nGroupNo = 1;
    attribute.ShowHDDAttribute();
    ShowSettingsDialog(attribute);
    Keep(Grab(attribute), QStringLiteral("hdd-attribute-dialog.png"));
    attribute.close();

    auto groups = PatternedRecord<CORLINK_HDGROUP_CFG>();
    // Clearing all the group records leaves just the two numbered below in the list; a patterned
    // number would otherwise show up as a group.
    memset(groups.group, 0, sizeof(groups.group));
    groups.group[0].number = 1;
    groups.group[1].number = 2;
    // Marks the four analog cameras. Slot 4, set next, is the first IP channel, since this
    // fixture's m_ip numbers it 5.
    memset(groups.group[0].channel, 1, 4);
    groups.group[0].channel[4] = 1;
    CHDDGroupAttribute group(nullptr);
    group.SetTitle(QStringLiteral("HDD Group Settings"));
    group.m_byAnalogChanNum = 4;
    group.m_HDGroupCfg = groups;
    group.m_pIPParaCfg = m_ip.get();
    group.ShowHDDGroupInfo();
    ShowSettingsDialog(group);
    Keep(Grab(group), QStringLiteral("hdd-group-dialog.png"));
    group.close();

    CNFSSettings nfs(nullptr);
    nfs.SetTitle(QStringLiteral("Net Disk Settings"));
    // Starts from zeros so that the rows not filled below appear empty; the zeros also end the two
    // strings copied without a terminator.
    memset(&nfs.m_NetDiskCfg, 0, sizeof(nfs.m_NetDiskCfg));
    memcpy(nfs.m_NetDiskCfg.disk[0].ipAddress, "127.0.0.70", 10);
    memcpy(nfs.m_NetDiskCfg.disk[0].path, "/export/recordings", 18);
    nfs.ShowNFSInfo(true);
    ShowSettingsDialog(nfs);
    Keep(Grab(nfs), QStringLiteral("nfs-settings-dialog.png"));
    nfs.close();

    // 3 GB for recordings and 1 GB for pictures stay within the 10 GB of the fixture's disks.
    SetQuota(0, 3 * 1024, 1024);
    CDiskQuotaCfg quota(nullptr);
    quota.SetTitle(QStringLiteral("Quota Settings"));
    Open(quota);
    Keep(Grab(quota), QStringLiteral("disk-quota-dialog.png"));
}

}  // namespace
