#include "NVRMgr/ServerPagesFixture.h"

#include "DeviceConfig/SettingsDialogHarness.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/DataProcess/CStreamDataProcess.h"
#include "PreviewEx/Private/CRealStreamMgr.h"
#include "Public/Table/CTableView.h"
#include "SMSMgr/CAddSMSDlg.h"
#include "SMSMgr/CSMSConfigDlg.h"
#include "SMSMgr/CSMSManage.h"

#include <corlink/CorlinkSim.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace ZelvioTest {
namespace {

class SMSManageTest : public ServerPagesTest {
protected:
    static void FillServer(QDialog& dialog, const QString& name, const QString& ip, const QString& port)
    {
        Edit(&dialog, "m_pNickLEdit")->setText(name);
        Edit(&dialog, "m_pIpLEdit")->setText(ip);
        Edit(&dialog, "m_pPortLEdit")->setText(port);
    }
    static void FillPorts(QDialog& dialog, const QString& listen, const QString& upper, const QString& lower)
    {
        Edit(&dialog, "m_pListenLEdit")->setText(listen);
        Edit(&dialog, "m_pUPoolLEdit")->setText(upper);
        Edit(&dialog, "m_pLPoolLEdit")->setText(lower);
    }
    static CTableView* Cameras(QDialog& dialog) { return dialog.findChild<CTableView*>("m_ptableCamera"); }
    static void Tick(QDialog& dialog, int row, bool on) { Cameras(dialog)->SetCheckState(row, 0, on); }
    static uint32_t StoredServerKey(const HStream& camera)
    {
        Zelvio::tagStreamData row;
        Zelvio::CStreamDataProcess::SelectByLSH(row, camera->GetStreamData().LSH);
        return row.SMSLSH;
    }
    static void SelectRows(CSMSManage& page, const std::vector<int>& rows)
    {
        auto* table = page.findChild<CTableView*>("m_pTreeView");
        table->selectionModel()->clearSelection();
        for (int row : rows)
            table->selectionModel()->select(
                page.Proxy()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static QPushButton* Button(CSMSManage& page, const char* name) { return page.findChild<QPushButton*>(name); }
    static unsigned int KeyOf(const HSMS& server) { return server->m_struSMS.LSH; }
    // Four cameras of the lobby recorder in the group "Lobby".
    std::vector<HStream> LobbyCameras()
    {
        const HDevice lobby = Stored("Lobby", "127.0.0.31");
        const HGroup group = Filled("Lobby", lobby, 4);
        return m_groups->GetStreams(0);
    }
};

TEST_F(SMSManageTest, TheServerDialogRefusesInputAtTheFieldAtFault)
{
    ListedServer("Relay", "127.0.0.20");
    struct Case {
        const char* what;
        const char *name, *ip, *port;
        const char* message;
        const char* field;
    };
    const Case cases[] = {
        { "port 553", "New", "127.0.0.25", "553", "Port No. ranges from 554 to 65535.", "m_pPortLEdit" },
        { "empty port", "New", "127.0.0.25", "", "Port No. ranges from 554 to 65535.", "m_pPortLEdit" },
        { "address ending in 0", "New", "1.2.3.0", "554", "IP Address is not correct.", "m_pIpLEdit" },
        { "a used address, another port", "New", "127.0.0.20", "8554", "This IP already exist.", "m_pIpLEdit" },
        { "a taken name", "Relay", "127.0.0.25", "554", "This nick name already exist.", "m_pNickLEdit" },
        { "no name", " ", "127.0.0.25", "554", "Nick name cannot be empty.", "m_pNickLEdit" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAddSMSDlg dialog(HSMS(), nullptr);
        FillServer(dialog, c.name, c.ip, c.port);
        const SettingsOutcome outcome = ConfirmSettings(dialog);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.refusal.text, c.message);
        ASSERT_NE(outcome.refusal.anchor, nullptr);
        EXPECT_EQ(outcome.refusal.anchor->objectName(), c.field);
        EXPECT_EQ(m_servers->rowCount(), 1);
    }
    CAddSMSDlg lowest(HSMS(), nullptr);
    EXPECT_EQ(Edit(&lowest, "m_pPortLEdit")->text(), "554");
    FillServer(lowest, "Bob's spare", " 127.0.0.25 ", "554");
    EXPECT_TRUE(ConfirmSettings(lowest, Qt::Key_Return).accepted);
    EXPECT_EQ(Column(m_servers, 1), (std::vector<std::string> { "127.0.0.20", "127.0.0.25" }));
    // Names are bound values: stored and found as typed.
    EXPECT_FALSE(SMSMgr()->FindSMSByName("Bob's spare").Empty());
}

TEST_F(SMSManageTest, ModifyLooksUpOnlyWhatChanged)
{
    const HSMS relay = ListedServer("Relay", "127.0.0.20");
    ListedServer("Spare", "127.0.0.25");
    {
        // Its own name and address would be found: they are not looked up.
        CAddSMSDlg dialog(relay, nullptr);
        Edit(&dialog, "m_pPortLEdit")->setText("8554");
        EXPECT_TRUE(ConfirmSettings(dialog).accepted);
        EXPECT_EQ(relay->m_struSMS.Port, 8554);
    }
    CAddSMSDlg dialog(relay, nullptr);
    Edit(&dialog, "m_pNickLEdit")->setText("Spare");
    EXPECT_EQ(ConfirmSettings(dialog).refusal.text, "This name already exist.");
    FillServer(dialog, "Relay 2", "127.0.0.25", "554");
    EXPECT_EQ(ConfirmSettings(dialog).refusal.text, "This IP already exist.");
    FillServer(dialog, "Relay 2", "127.0.0.26", "554");
    EXPECT_TRUE(ConfirmSettings(dialog).accepted);
    EXPECT_EQ(Column(m_servers), (std::vector<std::string> { "Relay 2", "Spare" }));
    EXPECT_EQ(m_servers->index(0, 1).data(SMSModel::kSortRole).toString(), "127.000.000.026");
}

TEST_F(SMSManageTest, TheConfigChecksThePortsBeforeAnythingIsStoredOrSent)
{
    const HSMS relay = ListedServer("Relay", "127.0.0.20");
    const std::vector<HStream> cameras = LobbyCameras();
    struct Case {
        const char* what;
        const char *listen, *upper, *lower;
        const char* message;
    };
    const Case cases[] = {
        { "a pool of 199", "554", "10199", "10000", "PortPool interval can not be less than 200." },
        { "equal limits", "554", "10000", "10000", "Save port pool parameters failed!" },
        { "the private port", "11119", "12000", "10000", "Listen port cannot be same as private port." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSMSConfigDlg dialog(relay, nullptr);
        ShowSettingsDialog(dialog);
        Tick(dialog, 0, true);
        FillPorts(dialog, c.listen, c.upper, c.lower);
        dialog.findChild<QTabWidget*>("m_ptabWidget")->setCurrentIndex(1);
        EXPECT_FALSE(ConfirmSettings(dialog).accepted);
        EXPECT_EQ(Toast(), c.message);
        EXPECT_EQ(dialog.findChild<QTabWidget*>("m_ptabWidget")->currentIndex(), 0);
        EXPECT_EQ(StoredServerKey(cameras[0]), uint32_t(-1));
    }
    CSMSConfigDlg dialog(relay, nullptr);
    FillPorts(dialog, "553", "12000", "10000");
    const SettingsOutcome outcome = ConfirmSettings(dialog);
    EXPECT_EQ(outcome.refusal.text, "Port No. ranges from 554 to 65535.");
    EXPECT_EQ(outcome.refusal.anchor, Edit(&dialog, "m_pListenLEdit"));
    uint16_t ports[4] = {};
    ASSERT_TRUE(CorlinkSim_GetStreamServerPorts("Relay", &ports[0], &ports[1], &ports[2], &ports[3]));
    EXPECT_EQ(ports[0], 554);
}

TEST_F(SMSManageTest, AnUnreachableServerOpensWithZerosAndAFailedCheckStoresNothing)
{
    const HSMS relay = ListedServer("Relay", "127.0.0.20");
    const std::vector<HStream> cameras = LobbyCameras();
    ASSERT_TRUE(CorlinkSim_SetStreamServerOnline("Relay", false));
    CSMSConfigDlg dialog(relay, nullptr);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events.front().startsWith("Relay ")) << m_events.front().toStdString();
    for (const char* field : { "m_pListenLEdit", "m_pUPoolLEdit", "m_pLPoolLEdit" })
        EXPECT_EQ(Edit(&dialog, field)->text(), "0") << field;
    Tick(dialog, 1, true);
    EXPECT_FALSE(ConfirmSettings(dialog).accepted);
    EXPECT_EQ(Toast(), "Save port pool parameters failed!");
    EXPECT_EQ(StoredServerKey(cameras[1]), uint32_t(-1));
}

TEST_F(SMSManageTest, ASavedConfigSendsThePortsStoresTheListenPortAndRelaysTheTickedCameras)
{
    const HSMS relay = ListedServer("Relay", "127.0.0.20");
    const std::vector<HStream> cameras = LobbyCameras();
    // Another server's camera, left unticked, stays with it.
    const HSMS spare = ListedServer("Spare", "127.0.0.25");
    cameras[3]->SetSMS(spare);
    CSMSConfigDlg dialog(relay, nullptr);
    EXPECT_EQ(Edit(&dialog, "m_pListenLEdit")->text(), "554");
    Tick(dialog, 0, true);
    Tick(dialog, 2, true);
    FillPorts(dialog, "8554", "12200", "10000");
    EXPECT_TRUE(ConfirmSettings(dialog).accepted);
    EXPECT_EQ(Toast(), "Save successful. It will take effect after reconnecting.");
    EXPECT_EQ(relay->m_struSMS.Port, 8554);
    uint16_t listen = 0, control = 0, lower = 0, upper = 0;
    ASSERT_TRUE(CorlinkSim_GetStreamServerPorts("Relay", &listen, &control, &lower, &upper));
    EXPECT_EQ(listen, 8554);
    EXPECT_EQ(StoredServerKey(cameras[0]), KeyOf(relay));
    EXPECT_EQ(StoredServerKey(cameras[1]), uint32_t(-1));
    EXPECT_EQ(StoredServerKey(cameras[2]), KeyOf(relay));
    EXPECT_EQ(StoredServerKey(cameras[3]), KeyOf(spare));

    // Unticking gives the camera back to its device; nothing else changed.
    CSMSConfigDlg again(relay, nullptr);
    EXPECT_EQ(Cameras(again)->SetIndex(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    Tick(again, 0, false);
    EXPECT_TRUE(ConfirmSettings(again).accepted);
    EXPECT_EQ(StoredServerKey(cameras[0]), uint32_t(-1));
    EXPECT_EQ(StoredServerKey(cameras[2]), KeyOf(relay));
}

TEST_F(SMSManageTest, RemovingARelayingServerAsksThePreviewQuestionAndFreesItsCameras)
{
    const HSMS relay = ListedServer("Relay", "127.0.0.20");
    ListedServer("Spare", "127.0.0.25");
    const std::vector<HStream> cameras = LobbyCameras();
    cameras[0]->SetSMS(relay);
    cameras[1]->SetSMS(relay);
    // A live stream relayed by it.
    Zelvio::RealStreamParam param;
    param.iMode = Zelvio::RealStreamParam::MODE_SMS;
    param.struSMS = relay->m_struSMS;
    Zelvio::CRealStream* stream = Zelvio::CSingleton<Zelvio::CRealStreamMgr>::Instance()->CreateRealStream(param);

    CSMSManage page;
    SelectRows(page, { 0, 1 });
    QString asked;
    AnswerNextModal<CWarningDlg>([&asked](CWarningDlg* box) {
        asked = box->findChild<QLabel*>("m_pInfoLabel")->text();
        box->done(QDialog::Rejected);
    });
    page.on_m_pRemoveBtn_clicked();
    EXPECT_EQ(asked, "There are some cameras at preview by Stream Media Server. Are you sure to delete?");
    EXPECT_EQ(m_servers->rowCount(), 2);
    AnswerNextModal<CWarningDlg>([](CWarningDlg* box) { box->done(QDialog::Accepted); });
    page.on_m_pRemoveBtn_clicked();
    Zelvio::CSingleton<Zelvio::CRealStreamMgr>::Instance()->DestroyRealStream(stream);
    EXPECT_EQ(m_servers->rowCount(), 0);
    EXPECT_EQ(Toast(), "Delete successful. It will take effect after reconnecting.");
    EXPECT_EQ(StoredServerKey(cameras[0]), uint32_t(-1));
    EXPECT_EQ(StoredServerKey(cameras[1]), uint32_t(-1));
    EXPECT_EQ(LoggedTypes(), (std::vector<int> { 10, 10 }));
}

TEST_F(SMSManageTest, ThePageAddsUpToSixteenSortsByAddressAndKeepsItsCurrentRow)
{
    for (int i = 0; i < CSMSManage::kMaxServers - 1; ++i)
        ListedServer("S" + std::to_string(i), "10.0.0." + std::to_string(i + 1));
    CSMSManage page;
    page.OnSortTable(1);
    page.findChild<CTableView*>("m_pTreeView")->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(page.Proxy()->index(8, 1).data().toString(), "10.0.0.9");
    EXPECT_EQ(page.Proxy()->index(9, 1).data().toString(), "10.0.0.10");
    AnswerNextModal<CAddSMSDlg>([](CAddSMSDlg* dialog) {
        FillServer(*dialog, "S15", "10.0.0.200", "554");
        dialog->Confirm();
    });
    page.on_m_pAddBtn_clicked();
    EXPECT_EQ(m_servers->rowCount(), CSMSManage::kMaxServers);
    EXPECT_EQ(LoggedTypes(), std::vector<int> { 8 });
    page.OnSearchDev("S1");
    page.on_m_pAddBtn_clicked();
    EXPECT_EQ(Toast(), "Stream Media Servers number already achieved maximum.");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    page.OnSearchDev("");
    SelectRows(page, { 3 });
    AnswerNextModal<CWarningDlg>([](CWarningDlg* box) { box->done(QDialog::Accepted); });
    page.on_m_pRemoveBtn_clicked();
    EXPECT_EQ(page.findChild<CTableView*>("m_pTreeView")->currentIndex().row(), 2);
}

TEST_F(SMSManageTest, WithoutTheRightNothingOpensWhateverTheWay)
{
    const HSMS relay = ListedServer("Relay", "127.0.0.20");
    for (const auto& [name, level] : { std::pair { "chief", Zelvio::tagUserData::Admin },
             std::pair { "op1", Zelvio::tagUserData::Operator } }) {
        SCOPED_TRACE(name);
        LogInAs(name, level);
        CSMSManage page;
        SelectRows(page, { 0 });
        for (const char* button : { "m_pAddBtn", "m_pModifyBtn", "m_pRemoveBtn", "m_pConfigBtn" })
            EXPECT_FALSE(Button(page, button)->isEnabled()) << button;
        EXPECT_FALSE(OpensAModal([&page] {
            page.OnDoubleClicked(page.Proxy()->index(0, 0));
            page.on_m_pAddBtn_clicked();
            page.on_m_pModifyBtn_clicked();
            page.on_m_pRemoveBtn_clicked();
            page.on_m_pConfigBtn_clicked();
        }));
        EXPECT_EQ(m_servers->rowCount(), 1);
    }
}

}  // namespace
}  // namespace ZelvioTest
