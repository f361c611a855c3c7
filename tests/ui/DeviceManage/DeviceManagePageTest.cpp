#include "ImportRelated/ImportFixture.h"

#include "DeviceManage/CConfirmUpgradeDialog.h"
#include "DeviceConfig/SettingsDialogHarness.h"
#include "DeviceManage/CAddDvrDialog.h"
#include "DeviceManage/CDeviceManage.h"
#include "InfoMgr/UserMgr/CUser.h"
#include "PreviewEx/COtherWorkState.h"
#include "Dialog/CWarningDlg.h"
#include "Public/Table/CTableView.h"

#include <corlink/Corlink.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTimer>

#include <gtest/gtest.h>

namespace ZelvioTest {
namespace {

using Zelvio::tagPermissionData;

class DeviceManagePageTest : public ImportTest {
protected:
    // A stored device that is never logged in.
    HDevice Offline(const std::string& name, const std::string& address)
    {
        HDevice device = Devices()->CreateDeviceByIP(name, address, 8000, "admin", "Secret-1", "");
        EXPECT_FALSE(device.Empty());
        m_model->AddDevice(device);
        return device;
    }
    static CTableView* Table(CDeviceManage& page) { return page.findChild<CTableView*>("m_pTreeView"); }
    static QPushButton* Button(CDeviceManage& page, const char* name) { return page.findChild<QPushButton*>(name); }
    static void SelectRows(CDeviceManage& page, const std::vector<int>& rows)
    {
        QItemSelectionModel* selection = Table(page)->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(page.Proxy()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static std::vector<std::string> Shown(CDeviceManage& page, int column = 0)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < page.Proxy()->rowCount(); ++row)
            texts.push_back(page.Proxy()->index(row, column).data().toString().toStdString());
        return texts;
    }
    // Closes a modal left open by a fault, so that the test fails rather
    // than hangs.
    static void Guard(QObject* context)
    {
        QTimer::singleShot(3000, context, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    }
    // An operator with only the device parameter right for one device.
    void LogInOperator(unsigned int deviceLsh)
    {
        Zelvio::CUser* user = Users()->RegisterUser("op", "Op-Pass-1", Zelvio::tagUserData::Operator);
        ASSERT_NE(user, nullptr);
        user->DelAllPermises();
        ASSERT_TRUE(user->SetPermis(tagPermissionData::DeviceParameterConfiguration, deviceLsh));
        ASSERT_TRUE(Users()->Login("op", "Op-Pass-1"));
    }
};

TEST_F(DeviceManagePageTest, AddIsRefusedAtTheLimitWhateverTheSearchShows)
{
    for (int i = 0; i < CDeviceManage::kMaxDevices; ++i)
        Offline("D" + std::to_string(i), "10.0." + std::to_string(i / 200) + "." + std::to_string(i % 200 + 1));
    CDeviceManage page;
    page.OnSearchDev("D255");
    ASSERT_EQ(page.Proxy()->rowCount(), 1);
    Guard(&page);
    page.on_m_pAddBtn_clicked();
    EXPECT_EQ(Toast(), "Devices number already achieved maximum.");
    EXPECT_EQ(m_model->rowCount(), CDeviceManage::kMaxDevices);
}

TEST_F(DeviceManagePageTest, TheButtonsFollowTheRightsAndTheSelection)
{
    Offline("One", "10.0.0.1");
    const HDevice two = Offline("Two", "10.0.0.2");
    struct Case {
        const char* name;
        bool superUser;
        std::vector<int> rows;
        bool add, modify, remove, config, online;
    };
    const Case cases[] = {
        { "none selected", true, {}, true, false, false, false, true },
        { "one selected", true, { 1 }, true, true, true, true, true },
        { "two selected", true, { 0, 1 }, true, false, true, false, true },
        { "operator, its device", false, { 1 }, false, false, false, true, false },
        { "operator, another device", false, { 0 }, false, false, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.superUser && !Users()->FindUserByName("op"))
            LogInOperator(two->m_struDevice.LSH);
        CDeviceManage page;
        SelectRows(page, c.rows);
        EXPECT_EQ(Button(page, "m_pAddBtn")->isEnabled(), c.add);
        EXPECT_EQ(Button(page, "m_pModifyBtn")->isEnabled(), c.modify);
        EXPECT_EQ(Button(page, "m_pRemoveBtn")->isEnabled(), c.remove);
        EXPECT_EQ(Button(page, "m_pConfigBtn")->isEnabled(), c.config);
        EXPECT_EQ(Button(page, "m_pVYDRBtn")->isEnabled(), c.online);
    }
    // The handlers check the right themselves: nothing opens, nothing goes.
    CDeviceManage page;
    Guard(&page);
    page.on_m_pAddBtn_clicked();
    page.OnShowVYDR();
    SelectRows(page, { 0 });
    page.on_m_pRemoveBtn_clicked();
    EXPECT_EQ(m_model->rowCount(), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DeviceManagePageTest, TheSearchMatchesNickNamesAndTheAddressColumnSortsAsNumbers)
{
    Offline("Cam1", "10.0.0.10");
    Offline("MyCAMERA", "10.0.0.9");
    Offline("Gate", "10.0.0.100");
    Offline("Door", "192.168.0.1");
    m_model->setData(m_model->index(3, 1), "cam.example");
    CDeviceManage page;
    page.OnSearchDev(" cam ");
    EXPECT_EQ(Shown(page), (std::vector<std::string> { "Cam1", "MyCAMERA" }));
    page.OnSearchDev("");
    page.OnSortTable(1);
    Table(page)->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(Shown(page, 0), (std::vector<std::string> { "MyCAMERA", "Cam1", "Gate", "Door" }));
}

TEST_F(DeviceManagePageTest, RemovalAsksTheInUseQuestionOnceAndMovesTheCurrentRowUp)
{
    std::vector<HDevice> devices;
    for (int i = 0; i < 6; ++i)
        devices.push_back(Offline("D" + std::to_string(i), "10.0.0." + std::to_string(i + 1)));
    const HDevice lobby = Stored("Lobby", "127.0.0.31");
    const HGroup group = Filled("Lobby", lobby, 1);
    const unsigned int used = group->GetStream(0)->GetStreamData().LSH;
    ASSERT_TRUE(Zelvio::COtherWorkState::AddStreamWorkState(group->GetStream(0)));
    struct Release {
        unsigned int lsh;
        ~Release() { Zelvio::COtherWorkState::DelStreamWorkState(lsh); }
    } release { used };
    CDeviceManage page;
    std::vector<QString> asked;
    auto answer = [&asked](int result) {
        AnswerNextModal<CWarningDlg>([&asked, result](CWarningDlg* box) {
            asked.push_back(box->findChild<QLabel*>("m_pInfoLabel")->text());
            box->done(result);
        });
    };

    // Lobby in use among three: one question, Cancel keeps all.
    SelectRows(page, { 4, 5, 6 });
    answer(QDialog::Rejected);
    page.on_m_pRemoveBtn_clicked();
    EXPECT_EQ(m_model->rowCount(), 7);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].contains("There is some channel at preview or playback in this device."));

    // OK on it removes them without the general question.
    asked.clear();
    answer(QDialog::Accepted);
    page.on_m_pRemoveBtn_clicked();
    EXPECT_EQ(m_model->rowCount(), 4);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(Logs(2), 3);

    // One row, 3 of 4: row 2 becomes current.
    SelectRows(page, { 3 });
    answer(QDialog::Accepted);
    page.on_m_pRemoveBtn_clicked();
    EXPECT_EQ(Table(page)->currentIndex().row(), 2);
}

// Rows shown sorted stand in another order than the model's: the selected devices go, no others.
TEST_F(DeviceManagePageTest, RemovalFromASortedTableTakesTheSelectedDevices)
{
    for (const char* name : { "C", "A", "D", "B" })
        Offline(name, std::string("10.0.1.") + char('0' + (name[0] - 'A' + 1)));
    CDeviceManage page;
    Table(page)->sortByColumn(0, Qt::AscendingOrder);
    ASSERT_EQ(Shown(page), (std::vector<std::string> { "A", "B", "C", "D" }));
    SelectRows(page, { 0, 2 });
    AnswerNextModal<CWarningDlg>([](CWarningDlg* box) { box->done(QDialog::Accepted); });
    page.on_m_pRemoveBtn_clicked();
    EXPECT_EQ(Shown(page), (std::vector<std::string> { "B", "D" }));
}

// The device keeps the password of each user; only the first entry of the
// login user counts.
TEST_F(DeviceManagePageTest, TheUpgradeConfirmationComparesWithTheDevicesFirstEntry)
{
    const HDevice twice = Stored("Twice", "127.0.0.34");
    struct Case {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = { { "Secret-1", true }, { "Other-2", false }, { "", false }, { "secret-1", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        delete CInformationDlg::Instance();
        CConfirmUpgradeDialog dialog(twice, nullptr);
        dialog.findChild<QLineEdit*>("m_pNewPasswordLEdit")->setText(c.typed);
        dialog.setResult(-1);
        dialog.OnConfirmUpgrade();
        EXPECT_EQ(dialog.result(), c.accepted ? int(QDialog::Accepted) : -1);
        EXPECT_EQ(Toast(), c.accepted ? QString() : QString("Password mismatch!"));
    }
    // After the device refused, its own text follows.
    twice->Logout();
    CConfirmUpgradeDialog offline(twice, nullptr);
    offline.findChild<QLineEdit*>("m_pNewPasswordLEdit")->setText("Secret-1");
    offline.setResult(-1);
    CORLINK_GetDVRConfig(12345, 1006, -1, nullptr, 0, nullptr);
    ASSERT_NE(CORLINK_GetLastError(), 0u);
    offline.OnConfirmUpgrade();
    EXPECT_EQ(offline.result(), -1);
    EXPECT_TRUE(Toast().startsWith("Password mismatch!")) << Toast().toStdString();
    EXPECT_GT(Toast().size(), QString("Password mismatch!").size());
}

TEST_F(DeviceManagePageTest, AnUpgradeClickNeedsTheColumnAndTheRight)
{
    const HDevice one = Offline("One", "10.0.0.1");
    CDeviceManage page;
    SelectRows(page, { 0 });
    Table(page)->setCurrentIndex(page.Proxy()->index(0, 0));
    Guard(&page);
    bool opened = false;
    AnswerNextModal<CConfirmUpgradeDialog>([&opened](CConfirmUpgradeDialog* dialog) {
        opened = true;
        dialog->reject();
    });
    for (int column = 0; column < 3; ++column)
        page.OnClickAction(page.Proxy()->index(0, column));
    EXPECT_FALSE(opened);
    LogInOperator(one->m_struDevice.LSH);
    page.OnClickAction(page.Proxy()->index(0, 3));
    EXPECT_FALSE(opened);
    Users()->Login("root", "Root-Pass-1");
    page.OnClickAction(page.Proxy()->index(0, 3));
    EXPECT_TRUE(WaitForUi([&opened] { return opened; }));
}


// The new row is selected, not only current, where the sort puts it: Modify
// and Config work on it without a click, and not on the last row.
TEST_F(DeviceManagePageTest, AnAddedDeviceIsSelectedSoModifyAndConfigWorkAtOnce)
{
    Offline("One", "10.0.0.1");
    Offline("Alpha", "10.0.0.2");
    CDeviceManage page;
    Table(page)->sortByColumn(0, Qt::AscendingOrder);
    bool answered = false;
    AnswerNextModal<CAddDvrDialog>([&](CAddDvrDialog* dialog) {
        dialog->findChild<QRadioButton*>("m_pRadioBtnIP")->click();
        dialog->findChild<QLineEdit*>("m_pNickNameLEdit")->setText("Lobby");
        dialog->findChild<QLineEdit*>("m_pIpLEdit")->setText("127.0.0.31");
        dialog->findChild<QLineEdit*>("m_pPortLEdit")->setText("8000");
        dialog->findChild<QLineEdit*>("m_pUserNameLEdit")->setText("admin");
        dialog->findChild<QLineEdit*>("m_pPasswordLEdit")->setText("Secret-1");
        dialog->findChild<QCheckBox*>("m_pImportCheck")->setChecked(false);
        answered = ConfirmSettings(*dialog).accepted;
    });
    Guard(&page);
    page.on_m_pAddBtn_clicked();
    ASSERT_TRUE(answered);
    ASSERT_EQ(page.Proxy()->rowCount(), 3);
    EXPECT_EQ(Shown(page), (std::vector<std::string> { "Alpha", "Lobby", "One" }));
    const QModelIndexList selected = Table(page)->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), 1);
    EXPECT_EQ(Table(page)->currentIndex().row(), 1);
    EXPECT_TRUE(Button(page, "m_pModifyBtn")->isEnabled());
    EXPECT_TRUE(Button(page, "m_pConfigBtn")->isEnabled());
}

}  // namespace
}  // namespace ZelvioTest
