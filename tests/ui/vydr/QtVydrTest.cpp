// The LAN discovery dialog over the search stand-in: reports to rows, the
// filter, sorting, the information panel, network change, password restore
// and the pick of devices.
#include "DeviceManage/DeviceDialogFixture.h"

#include "Dialog/CWarningDlg.h"
#include "Public/ColumnsCut.h"
#include "vydr/CIpStandardItem.h"
#include "vydr/QtVydr.h"
#include "vydr/QtVydrItemModel.h"

#include <vydr/Vydr.h>

#include <QHeaderView>
#include <QLabel>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>

#include <cstring>
#include <fstream>
#include <sstream>

using namespace ZelvioTest;

namespace {

class QtVydrTest : public DeviceDialogTest {
protected:
    // Waits until the table has the rows (and every report queued is in).
    static bool Rows(QtVydr& dialog, int rows)
    {
        return VydrSim_Flush() && WaitForUi([&] { return dialog.ItemModel()->rowCount() == rows; });
    }
    static QString Cell(QtVydr& dialog, int row, int column)
    {
        return dialog.ItemModel()->index(row, column).data().toString();
    }
    static int RowOf(QtVydr& dialog, const QString& serial)
    {
        for (int row = 0; row < dialog.ItemModel()->rowCount(); ++row)
            if (Cell(dialog, row, QtVydrItemModel::SerialNumber) == serial)
                return row;
        return -1;
    }
    static QTreeView* Table(QtVydr& dialog) { return dialog.findChild<QTreeView*>("tableWidgetDevice"); }
    static void Select(QtVydr& dialog, std::initializer_list<int> rows)
    {
        QTreeView* table = Table(dialog);
        table->selectionModel()->clear();
        for (int row : rows)
            table->selectionModel()->select(dialog.ItemModel()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (rows.size())
            table->selectionModel()->setCurrentIndex(dialog.ItemModel()->index(*rows.begin(), 0),
                                                     QItemSelectionModel::NoUpdate);
    }
    static VydrSim_Report Report(const std::string& serial, const std::string& ip, uint32_t type,
                                 int32_t result = VYDR_DEVICE_PRESENT)
    {
        VydrSim_Report report;
        report.serial = serial;
        report.address = ip;
        report.type = type;
        report.result = result;
        report.typeText = "T";
        report.startTime = "2026-12-01 00:00:00";
        return report;
    }
};

}  // namespace

TEST(VydrRecordTest, TextsAreMeasuredInsideTheirFieldsAndLongOrNullRecordsGiveNothing)
{
    UiVYDR_DEVICE_INFO copy;
    int result = 0;
    EXPECT_FALSE(CopyVydrReport(nullptr, copy, result));

    VYDR_DEVICE_INFO record {};
    memset(record.szSerial, 'S', sizeof record.szSerial);  // 48 bytes, no NUL, the MAC empty
    memset(record.szIpv4, '1', sizeof record.szIpv4);  // 16 bytes running into the mask
    strcpy(record.szMask, "255.255.255.0");
    memset(record.szGateway, 'g', sizeof record.szGateway);
    memset(record.szTypeText, 't', sizeof record.szTypeText);
    memset(record.szSoftVersion, 'v', 40);
    memset(record.szIpv6Gateway, '6', sizeof record.szIpv6Gateway);  // runs to the echo byte
    record.byEcho1 = 0x5a;
    record.byEcho2 = 0x01;
    record.iResult = 4;
    record.uType = 0x62A1;
    ASSERT_TRUE(CopyVydrReport(&record, copy, result));
    EXPECT_EQ(result, 4);
    EXPECT_EQ(std::string(copy.szSerialNum), std::string(48, 'S'));
    EXPECT_EQ(std::string(copy.szIpAddr), std::string(16, '1'));
    EXPECT_EQ(std::string(copy.szSubnetMask), "255.255.255.0");
    EXPECT_EQ(std::string(copy.szGateway), std::string(15, 'g'));
    EXPECT_EQ(std::string(copy.szTypeText), std::string(23, 't'));
    EXPECT_EQ(std::string(copy.szSoftVersion), std::string(19, 'v'));
    EXPECT_EQ(std::string(copy.szIpv6Gateway), std::string(45, '6'));
    EXPECT_EQ(copy.byValid, 1);
    EXPECT_EQ(copy.byParam1, 0x5a);
    EXPECT_EQ(copy.byParam2, 0x01);

    // Each checked text that runs to 64 characters drops the record.
    const size_t offsets[] = {0, 12, 60, 80, 96, 128, 176, 224};
    for (size_t offset : offsets) {
        VYDR_DEVICE_INFO longer {};
        memset(reinterpret_cast<char*>(&longer) + offset, 'x', 64);
        UiVYDR_DEVICE_INFO untouched;
        EXPECT_FALSE(CopyVydrReport(&longer, untouched, result)) << offset;
        EXPECT_EQ(untouched.byValid, 0) << offset;
        // One character less is a cut text, not a refusal.
        VYDR_DEVICE_INFO shorter {};
        memset(reinterpret_cast<char*>(&shorter) + offset, 'x', 63);
        EXPECT_TRUE(CopyVydrReport(&shorter, untouched, result)) << offset;
    }
}

TEST(VydrRecordTest, IpCellsSortByTheirFourNumbers)
{
    const struct {
        const char* less;
        const char* more;
    } cases[] = {
        {"192.168.1.20", "192.168.1.100"}, {"10.0.0.9", "10.0.0.10"}, {"9.255.255.255", "10.0.0.0"},
        {"1.2.3.x", "1.2.3.1"},
    };
    for (const auto& c : cases) {
        CIpStandardItem less(QString::fromLatin1(c.less)), more(QString::fromLatin1(c.more));
        EXPECT_TRUE(less < more) << c.less << " " << c.more;
        EXPECT_FALSE(more < less) << c.less << " " << c.more;
    }
    EXPECT_EQ(CIpStandardItem::SortKey("192.168.1.20"), QStringLiteral("192168001020"));
}

TEST_F(QtVydrTest, TheFiltersKeepTheirTypesAndTheWorldDeviceShowsWhetherItIsAdded)
{
    QtVydr devices(QtVydr::DeviceFilter, nullptr);
    QtVydr nvrs(QtVydr::NvrFilter, nullptr);
    const struct {
        unsigned type;
        bool devicePage;
        bool nvrPage;
    } cases[] = {
        {0x62A0, false, false}, {0x62A1, true, false}, {0x9F10, false, true}, {0x6200, false, false},
        {0x4900, false, false}, {0x59FF, false, false}, {0x9EFF, false, false}, {0x10400, false, false},
        {0x10109FF, false, false}, {0x1010A00, true, false}, {0x104FF + 1, false, false}, {9, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!devices.NeedFilter(c.type), c.devicePage) << std::hex << c.type;
        EXPECT_EQ(!nvrs.NeedFilter(c.type), c.nvrPage) << std::hex << c.type;
    }
    devices.reject();
    nvrs.reject();

    QtVydr dialog(QtVydr::DeviceFilter, nullptr);
    ASSERT_TRUE(Rows(dialog, 1));
    EXPECT_EQ(Cell(dialog, 0, QtVydrItemModel::SerialNumber), QStringLiteral("ZV-D-CAM"));
    EXPECT_EQ(Cell(dialog, 0, QtVydrItemModel::BeAdded), QStringLiteral("No"));
    ASSERT_TRUE(VydrSim_Send(Report("HIDDEN", "192.168.1.5", 0x62A0)));
    ASSERT_TRUE(VydrSim_Send(Report("SHOWN", "192.168.1.6", 0x62A1)));
    ASSERT_TRUE(VydrSim_Send(Report("NVR", "192.168.1.7", 0x9F10)));
    ASSERT_TRUE(Rows(dialog, 2));
    EXPECT_EQ(RowOf(dialog, "SHOWN"), 1);
    EXPECT_EQ(RowOf(dialog, "HIDDEN"), -1);

    // Once stored, the camera reads as added, whatever its address.
    auto cam = Devices()->CreateDeviceByIP("Cam", "127.0.0.21", 8000, "admin", "418305", "");
    ASSERT_TRUE(cam->Login());
    ASSERT_TRUE(m_model->AddDevice(cam));
    ASSERT_TRUE(VydrSim_Send(Report("ZV-D-CAM", "127.0.0.99", 9, VYDR_DEVICE_CHANGED)));
    ASSERT_TRUE(Rows(dialog, 2));
    ASSERT_TRUE(WaitForUi([&] { return Cell(dialog, 0, QtVydrItemModel::BeAdded) == QStringLiteral("Yes"); }));
    EXPECT_TRUE(dialog.ItemModel()->index(0, QtVydrItemModel::BeAdded).data(Qt::UserRole).toBool());
    EXPECT_EQ(Cell(dialog, 0, QtVydrItemModel::IP), QStringLiteral("127.0.0.99"));
    for (int column = 0; column < QtVydrItemModel::ColumnCount; ++column)
        EXPECT_FALSE(dialog.ItemModel()->index(0, column).flags() & Qt::ItemIsEditable) << column;
    dialog.reject();
    EXPECT_FALSE(VydrSim_IsRunning());
}

// The fixed least size grows to the table: every column, title and text
// whole and in sight, also when a report brings a longer one.
TEST_F(QtVydrTest, TheDevicesStayWholeAndInSight)
{
    QtVydr dialog(QtVydr::DeviceFilter, nullptr);
    dialog.SetTitle(QStringLiteral("Online Device"));
    dialog.show();
    ASSERT_TRUE(Rows(dialog, 1));
    VydrSim_Report longer = Report("ZV-IPC0100-2026A0007-0123", "192.168.100.200", 0x62A1);
    longer.typeText = "IPC-D140-WIDE-ANGLE";
    ASSERT_TRUE(VydrSim_Send(longer));
    ASSERT_TRUE(Rows(dialog, 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(ZelvioTest::ColumnsCut(*Table(dialog)), QStringList()) << dialog.width();
    dialog.reject();
}

TEST_F(QtVydrTest, DuplicateSerialsGiveTwoRowsThatGoTogetherAndBadReportsGiveNone)
{
    QtVydr dialog(QtVydr::DeviceFilter, nullptr);
    ASSERT_TRUE(Rows(dialog, 1));
    ASSERT_TRUE(VydrSim_Send(Report("TWICE", "192.168.1.100", 0x62A1)));
    ASSERT_TRUE(VydrSim_Send(Report("TWICE", "192.168.1.20", 0x62A1, VYDR_DEVICE_PRESENT_AGAIN)));
    ASSERT_TRUE(VydrSim_Send(Report("OTHER", "192.168.1.3", 0x62A1)));
    ASSERT_TRUE(Rows(dialog, 4));
    EXPECT_EQ(dialog.DeviceList().size(), 4);

    // Malformed reports: a null record, a 64-character serial, a result
    // outside 1 to 4.
    ASSERT_TRUE(VydrSim_SendNull());
    std::vector<uint8_t> longer(sizeof(VYDR_DEVICE_INFO), 0);
    memset(longer.data() + 12, 'L', 64);  // the serial runs on through the MAC
    longer[272] = 1;
    ASSERT_TRUE(VydrSim_SendRaw(longer));
    std::vector<uint8_t> raw(sizeof(VYDR_DEVICE_INFO), 0);
    memset(raw.data() + 12, 'R', 48);  // a full serial with no NUL, and no MAC
    memcpy(raw.data() + 80, "192.168.1.9", 11);
    raw[272] = 1;
    raw[112] = 0xA1;
    raw[113] = 0x62;
    ASSERT_TRUE(VydrSim_SendRaw(raw));
    VydrSim_Report odd = Report("ODD", "192.168.1.10", 0x62A1, 7);
    ASSERT_TRUE(VydrSim_Send(odd));
    ASSERT_TRUE(Rows(dialog, 5));
    EXPECT_EQ(Cell(dialog, 4, QtVydrItemModel::SerialNumber), QString(48, QLatin1Char('R')));

    // A report that the device is gone takes both its rows, one record, and
    // numbers the rest again.
    ASSERT_TRUE(VydrSim_Send(Report("TWICE", "", 0, VYDR_DEVICE_GONE)));
    ASSERT_TRUE(Rows(dialog, 3));
    EXPECT_EQ(dialog.DeviceList().size(), 4);
    EXPECT_EQ(Cell(dialog, 1, QtVydrItemModel::SerialNumber), QStringLiteral("OTHER"));
    EXPECT_EQ(Cell(dialog, 1, QtVydrItemModel::ID), QStringLiteral("002"));
    EXPECT_EQ(Cell(dialog, 2, QtVydrItemModel::ID), QStringLiteral("003"));

    // .20 sorts before .100 by the IP header.
    ASSERT_TRUE(VydrSim_Send(Report("HUNDRED", "192.168.1.100", 0x62A1)));
    ASSERT_TRUE(VydrSim_Send(Report("TWENTY", "192.168.1.20", 0x62A1)));
    ASSERT_TRUE(Rows(dialog, 5));
    Table(dialog)->header()->setSortIndicator(QtVydrItemModel::IP, Qt::AscendingOrder);
    dialog.SortTable(QtVydrItemModel::IP);
    EXPECT_LT(RowOf(dialog, "TWENTY"), RowOf(dialog, "HUNDRED"));
    EXPECT_EQ(RowOf(dialog, "ZV-D-CAM"), 0);
    EXPECT_EQ(RowOf(dialog, "OTHER"), 1);
    dialog.reject();
}

TEST_F(QtVydrTest, ThePanelFollowsTheSelectionAndARefusedNetworkChangeSaysWhy)
{
    QtVydr dialog(QtVydr::DeviceFilter, nullptr);
    dialog.show();
    ASSERT_TRUE(Rows(dialog, 1));
    QLineEdit* ip = Edit(&dialog, "lineEditIPAddr");
    QLineEdit* mask = Edit(&dialog, "lineEditIPMask");
    QLineEdit* port = Edit(&dialog, "lineEditPort");
    EXPECT_FALSE(ip->isEnabled());
    Select(dialog, {0});
    dialog.OnDeviceTableClicked(dialog.ItemModel()->index(0, 0));
    EXPECT_TRUE(ip->isEnabled());
    EXPECT_EQ(Edit(&dialog, "lineEditMacAddr")->text(), QStringLiteral("02:5a:56:00:00:21"));
    EXPECT_EQ(ip->text(), QStringLiteral("127.0.0.21"));
    EXPECT_EQ(mask->text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(port->text(), QStringLiteral("8000"));
    EXPECT_EQ(port->maxLength(), 5);
    EXPECT_EQ(Edit(&dialog, "lineEditPort_Password")->maxLength(), 16);
    EXPECT_EQ(Edit(&dialog, "m_pDefaultPwdLEdit")->maxLength(), 32);
    QString above = QStringLiteral("65536");
    int at = 5;
    EXPECT_EQ(port->validator()->validate(above, at), QValidator::Invalid);

    const struct {
        const char* ip;
        const char* mask;
        const char* port;
        QLineEdit* field;
        const char* tip;
    } refused[] = {
        {"", "255.255.255.0", "8000", ip, "IP address cannot be empty."},
        {"fe80::1", "255.255.255.0", "8000", ip, "IP Address not correct."},
        {"127.0.0.300", "255.255.255.0", "8000", ip, "IP Address not correct."},
        {"127.0.0.66", "", "8000", mask, "Subnet mask cannot be empty."},
        {"127.0.0.66", "255.255.255.254", "8000", mask, "Subnet Mask not correct."},
        {"127.0.0.66", "255.255.255.0", "1999", port, "Device port ranges from 2000 to 65535."},
    };
    for (const auto& c : refused) {
        ip->setText(c.ip);
        mask->setText(c.mask);
        port->setText(c.port);
        dialog.OnModifyNetPara();
        EXPECT_EQ(Tip(), QString::fromLatin1(c.tip)) << c.tip;
        EXPECT_EQ(dialog.focusWidget(), c.field) << c.tip;
        CToolTip::HideTipImmediately();
    }
    // The ends of the port range pass the checks; the device then refuses
    // the wrong password.
    for (const char* good : {"2000", "65535"}) {
        ip->setText("127.0.0.66");
        mask->setText("255.255.255.0");
        port->setText(good);
        Edit(&dialog, "lineEditPort_Password")->setText("wrong");
        m_events.clear();
        dialog.OnModifyNetPara();
        EXPECT_EQ(Tip(), QString()) << good;
        ASSERT_EQ(m_events.size(), 1u) << good;
        EXPECT_EQ(m_events[0], QStringLiteral("Modify network parameter failed!"));
    }
    EXPECT_EQ(Cell(dialog, 0, QtVydrItemModel::IP), QStringLiteral("127.0.0.21"));

    // A change report for a device of a locked type refills the panel and
    // disables it; a click enables it again.
    ASSERT_TRUE(VydrSim_Send(Report("LOCKED", "192.168.1.50", 0x9D10)));
    ASSERT_TRUE(Rows(dialog, 2));
    Select(dialog, {1});
    dialog.OnDeviceTableClicked(dialog.ItemModel()->index(1, 0));
    EXPECT_TRUE(ip->isEnabled());
    ASSERT_TRUE(VydrSim_Send(Report("LOCKED", "192.168.1.51", 0x9D10, VYDR_DEVICE_CHANGED)));
    ASSERT_TRUE(WaitForUi([&] { return ip->text() == QStringLiteral("192.168.1.51"); }));
    EXPECT_FALSE(ip->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("pushButtonModifyNetwork")->isEnabled());
    dialog.OnDeviceTableClicked(dialog.ItemModel()->index(1, 0));
    EXPECT_TRUE(ip->isEnabled());

    // Nothing selected: the panel empties.
    Select(dialog, {});
    dialog.OnDeviceTableClicked(QModelIndex());
    EXPECT_TRUE(ip->text().isEmpty());
    EXPECT_FALSE(ip->isEnabled());
    dialog.reject();
}

TEST_F(QtVydrTest, TheNetworkRecordMatchesItsFixtureAndTheDeviceMoves)
{
    QtVydr dialog(QtVydr::DeviceFilter, nullptr);
    dialog.show();
    ASSERT_TRUE(Rows(dialog, 1));
    Select(dialog, {0});
    dialog.OnDeviceTableClicked(dialog.ItemModel()->index(0, 0));
    Edit(&dialog, "lineEditIPAddr")->setText(" 127.0.0.66 ");
    Edit(&dialog, "lineEditIPMask")->setText("255.255.0.0");
    Edit(&dialog, "lineEditPort")->setText("8100");
    Edit(&dialog, "lineEditPort_Password")->setText("418305");
    dialog.OnModifyNetPara();
    EXPECT_EQ(Toast(), QStringLiteral("Modify network parameter succeed."));
    EXPECT_EQ(Cell(dialog, 0, QtVydrItemModel::IP), QStringLiteral("127.0.0.66"));
    EXPECT_EQ(Cell(dialog, 0, QtVydrItemModel::Port), QStringLiteral("8100"));
    EXPECT_EQ(QString::fromLatin1(dialog.DeviceList().first().szSubnetMask), QStringLiteral("255.255.0.0"));

    // The record as sent, byte for byte.
    std::ifstream file(std::string(ZELVIO_FIXTURES_DIR) + "/vydr/netparam-cam.hex");
    ASSERT_TRUE(file.good());
    std::vector<uint8_t> expected;
    for (std::string byte; file >> byte;)
        expected.push_back(uint8_t(std::stoul(byte, nullptr, 16)));
    EXPECT_EQ(VydrSim_LastNetParam(), expected);

    int32_t old = CORLINK_Login_V30("127.0.0.21", 8000, "admin", "418305", nullptr);
    EXPECT_LT(old, 0);
    int32_t moved = CORLINK_Login_V30("127.0.0.66", 8100, "admin", "418305", nullptr);
    EXPECT_GE(moved, 0);
    CORLINK_Logout_V30(moved);
    dialog.reject();
}

TEST_F(QtVydrTest, TheRestoreCodeIsAskedForAndNeverKept)
{
    QtVydr dialog(QtVydr::DeviceFilter, nullptr);
    dialog.show();
    ASSERT_TRUE(Rows(dialog, 1));
    // The view makes its first row current when it takes the focus, with
    // nothing selected; no current row is what "no device chosen" means.
    Table(dialog)->selectionModel()->clearCurrentIndex();
    dialog.OnDefaultPassword();
    EXPECT_EQ(Toast(), QStringLiteral("Please select a device."));
    Select(dialog, {0});
    dialog.OnDeviceTableClicked(dialog.ItemModel()->index(0, 0));
    dialog.OnDefaultPassword();
    EXPECT_EQ(Tip(), QStringLiteral("Password cannot be empty."));
    Edit(&dialog, "m_pDefaultPwdLEdit")->setText("wrong");
    dialog.OnDefaultPassword();
    ASSERT_FALSE(m_events.empty());
    EXPECT_EQ(m_events.back(), QStringLiteral("Restore default password failed!"));
    Edit(&dialog, "m_pDefaultPwdLEdit")->setText("CODE-21");
    dialog.OnDefaultPassword();
    EXPECT_EQ(Toast(), QStringLiteral("Restore default password succeed."));
    for (const QString& event : m_events)
        EXPECT_FALSE(event.contains("CODE-21"));
    dialog.reject();
}

TEST_F(QtVydrTest, PickingSkipsAddedDevicesAndAsksInThePlural)
{
    auto dvr = Devices()->CreateDeviceByIP("Dvr", "127.0.0.22", 8000, "admin", "Secret-1", "");
    ASSERT_TRUE(dvr->Login());
    ASSERT_TRUE(m_model->AddDevice(dvr));
    QtVydr dialog(QtVydr::DeviceFilter, nullptr);
    dialog.show();
    ASSERT_TRUE(Rows(dialog, 1));
    ASSERT_TRUE(VydrSim_Send(Report("ZV-D-DVR", "127.0.0.22", 1)));
    ASSERT_TRUE(VydrSim_Send(Report("ZV-D-DVR", "127.0.0.22", 1)));
    ASSERT_TRUE(Rows(dialog, 3));

    dialog.OnSelectDev();
    EXPECT_EQ(Toast(), QStringLiteral("Please select a device."));
    Select(dialog, {1, 2});
    dialog.OnSelectDev();
    EXPECT_EQ(Toast(), QStringLiteral("These devices already exist."));
    EXPECT_TRUE(dialog.m_selectDevList.isEmpty());
    Select(dialog, {1});
    dialog.OnSelectDev();
    EXPECT_EQ(Toast(), QStringLiteral("This device already exist."));

    // Three picked, two added: one record, after the plural question.
    QString asked;
    AnswerNextModal<CWarningDlg>([&](CWarningDlg* box) {
        asked = box->findChild<QLabel*>("m_pInfoLabel")->text();
        box->accept();
    });
    Select(dialog, {0, 1, 2});
    dialog.OnSelectDev();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(asked, QStringLiteral("Are you sure you want to add these devices?"));
    ASSERT_EQ(dialog.m_selectDevList.size(), 1);
    EXPECT_STREQ(dialog.m_selectDevList.first().szSerialNum, "ZV-D-CAM");
    EXPECT_FALSE(VydrSim_IsRunning());
}

TEST_F(QtVydrTest, AFailedStartLeavesTheTableEmptyAndSaysNothing)
{
    VydrSim_FailNextStart();
    QtVydr dialog(QtVydr::DeviceFilter, nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(VydrSim_IsRunning());
    EXPECT_EQ(dialog.ItemModel()->rowCount(), 0);
    EXPECT_TRUE(m_events.empty());
}
