// The device page of the client started in process on the demo world, as a
// new user meets it: an NVR typed in by address and by domain is turned away
// with one message and leaves no row, an added recorder's log row names it,
// and a modified recorder keeps its offered firmware update.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"

#include "DeviceManage/CAddDvrDialog.h"
#include "DeviceManage/CDeviceManage.h"
#include "DeviceManage/CModifyPasswordDialog.h"
#include "Frame/CViewStoregeManager.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/DeviceModel.h"
#include "Toast/CInformationDlg.h"

#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>

using namespace ZelvioTest;

namespace {

// The super user's business with a step of the test's own at start.
class SeedingBusiness : public SuperUserBusiness {
public:
    // Optional: the first test leaves it empty, so that run adds nothing to what the base class
    // sets up. It is read when the client starts, so set it before RunDevicePage.
    std::function<void()> onStart;
    void StartModules(int sdkLogLevel) override
    {
        // The base goes first because the step may use the device manager, as the second test's
        // does when it looks up and stores a recorder.
        SuperUserBusiness::StartModules(sdkLogLevel);
        if (onStart)
            onStart();
    }
};

// Both tests drive the client as a small state machine: a function called again and again looks at
// the window and the modal, does at most one stage's work and returns. The checks come after the
// run, on what the stages collected.
class DevicePageClientTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp at once, so neither the base set-up nor the test body runs
        // without the X screen.
        if (!OnXScreen())
            GTEST_SKIP() << "the pictures come from the X screen";
        ClientRunTest::SetUp();
    }
    // Runs the client on the device page; step gets the page, once shown,
    // and the modal up. Every toast shown meanwhile lands in m_toasts.
    template <typename Stage>
    void RunDevicePage(ClientStages<Stage>& stages, const std::function<void(CDeviceManage*, QWidget*)>& step,
                       std::function<bool(QWidget*)> leave)
    {
        RunClient(
            m_business, 20,
            [&]() {
                CMainWindow* window = ShownMainWindow();
                // Once Done is reached, later calls must do nothing, or a stage would act on a
                // window that is closing.
                if (!window || stages.At(Stage::Done))
                    return;
                // A toast stays up over many calls, so its text is stored only when it differs
                // from the last one stored. After m_toasts is cleared, a toast still visible would
                // be stored anew.
                if (CInformationDlg::Instance() && CInformationDlg::Instance()->isVisible()) {
                    const QString toast = Toast();
                    if (m_toasts.empty() || m_toasts.back() != toast)
                        m_toasts.push_back(toast);
                }
                QWidget* modal = QApplication::activeModalWidget();
                // A stage that stands for 30 seconds fails the test. An open dialog is rejected
                // first, so that its modal loop does not outlive the run.
                if (stages.Stood(30000)) {
                    ADD_FAILURE() << "stopped at stage " << int(stages.Current());
                    if (auto* dialog = qobject_cast<QDialog*>(modal))
                        dialog->reject();
                    stages.Finish(Stage::Done, window);
                    return;
                }
                auto* page = window->findChild<CDeviceManage*>();
                // The view is asked for again on each call until the page is visible, so step
                // never gets a null or hidden page.
                if (!page || !page->isVisible()) {
                    window->showMaximized();
                    Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowView(9);
                    return;
                }
                step(page, modal);
                if (stages.At(Stage::Done))
                    window->close();
            },
            {}, std::move(leave));
    }
    // Finds the field by its object name, and gives null when there is none; the callers use the
    // result directly, so the names must match the dialog's.
    static QLineEdit* Edit(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QLineEdit*>(QLatin1String(name));
    }
    // The add dialog filled in the IP/DDNS mode and confirmed.
    static void AddByAddress(CAddDvrDialog* add, const QString& name, const QString& address)
    {
        add->findChild<QRadioButton*>(QStringLiteral("m_pRadioBtnIP"))->click();
        Edit(add, "m_pNickNameLEdit")->setText(name);
        Edit(add, "m_pIpLEdit")->setText(address);
        Edit(add, "m_pPortLEdit")->setText(QStringLiteral("8000"));
        Edit(add, "m_pUserNameLEdit")->setText(QStringLiteral("admin"));
        Edit(add, "m_pPasswordLEdit")->setText(QStringLiteral("Demo12345"));
        // The click has to come after this function returns: the second test still replaces port
        // 8000 with 8010 after the call.
        ClickSoon(add->findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn")));
    }
    // Reads column 0 through the proxy, so the names come in the order the table shows them, not
    // the order they were stored.
    static QStringList Rows(CDeviceManage* page)
    {
        QStringList names;
        for (int row = 0; row < page->Proxy()->rowCount(); ++row)
            names << page->Proxy()->index(row, 0).data().toString();
        return names;
    }
    // The query narrows the log to the current user's device management entries; the loop then
    // keeps the additions, in the order the query gave them.
    static std::vector<Zelvio::tagOperationLog> AddDeviceRows()
    {
        Zelvio::tagUserData user;
        Zelvio::CUserMgr::Instance()->GetCurrentUserData(user);
        std::vector<Zelvio::tagOperationLog> rows;
        Zelvio::COperationLogDataProcess::Select(rows, Zelvio::tagOperationLog::CategoryDeviceManage, { user.LSH },
                                                 uint32_t(-1), uint32_t(-1), 0, 0x7fffffff, 100);
        std::vector<Zelvio::tagOperationLog> added;
        for (const Zelvio::tagOperationLog& row : rows) {
            if (row.LogType == Zelvio::tagOperationLog::AddDevice)
                added.push_back(row);
        }
        return added;
    }

    SeedingBusiness m_business;
    // Outlives the run so that the checks can read it; the stages clear it where a new attempt
    // begins.
    std::vector<QString> m_toasts;
};

// An empty list gives an empty string, and two entries "a" and "b" give "a | b", so one comparison
// checks both the texts and their number.
std::string Joined(const QStringList& texts)
{
    return texts.join(QStringLiteral(" | ")).toStdString();
}

std::string Joined(const std::vector<QString>& texts)
{
    return Joined(QStringList(texts.begin(), texts.end()));
}

// Tells the run which modal belongs to the test. It covers the modify dialog too, which is of the
// same class, and a null modal gives false.
bool IsAddDialog(QWidget* modal)
{
    return qobject_cast<CAddDvrDialog*>(modal) != nullptr;
}

}  // namespace

TEST_F(DevicePageClientTest, TheDemoNVRIsTurnedAwayByAddressAndByDomainAlikeAndLeavesNoRow)
{
    enum class Stage { Add, Fill, Told, Done };
    ClientStages<Stage> stages(Stage::Add);
    const QStringList addresses = { QStringLiteral("127.0.0.10"), QStringLiteral("nvr.zelvio.sim") };
    int next = 0;
    std::vector<QStringList> rowsAfter;
    std::vector<std::vector<QString>> told;
    RunDevicePage(
        stages,
        [&](CDeviceManage* page, QWidget* modal) {
            switch (stages.Current()) {
            case Stage::Add:
                if (modal)
                    return;
                m_toasts.clear();
                ClickSoon(page->findChild<QPushButton*>(QStringLiteral("m_pAddBtn")));
                stages.Next(Stage::Fill);
                return;
            case Stage::Fill:
                if (auto* add = qobject_cast<CAddDvrDialog*>(modal); add && add->isVisible()) {
                    AddByAddress(add, QStringLiteral("Central NVR"), addresses[next]);
                    stages.Next(Stage::Told);
                }
                return;
            case Stage::Told:
                // The dialog must be gone and 1.5 seconds must pass, so that a late toast or a row
                // added after all is still counted.
                if (modal || !stages.Stood(1500))
                    return;
                Keep(XScreen(), QStringLiteral("device-page-nvr-%1.png").arg(next));
                rowsAfter.push_back(Rows(page));
                told.push_back(m_toasts);
                // Both addresses expect the same text. Left visible, the first toast would be
                // stored again for the second address and could pass for its answer.
                if (CInformationDlg::Instance())
                    CInformationDlg::Instance()->hide();
                // After the first address next becomes 1, below 2, and the round starts again;
                // after the second it becomes 2 and the run ends.
                stages.Next(++next < addresses.size() ? Stage::Add : Stage::Done);
                return;
            case Stage::Done:
                return;
            }
        },
        IsAddDialog);
    // A run that stopped early has fewer entries. rowsAfter grows together with told, so this
    // check covers the indexing of both below.
    ASSERT_EQ(told.size(), 2u);
    const std::string message = "Central NVR The device is not encoding equipment. Add NVRs in Camera Configuration.";
    for (size_t i = 0; i < told.size(); ++i) {
        // Equality also proves that there was just one message: a second would be joined on behind
        // a bar.
        EXPECT_EQ(Joined(told[i]), message) << addresses[int(i)].toStdString();
        EXPECT_EQ(Joined(rowsAfter[i]), "") << addresses[int(i)].toStdString();
    }
    EXPECT_TRUE(AddDeviceRows().empty());
}

TEST_F(DevicePageClientTest, AnAddedRecordersLogRowNamesItAndAModifyKeepsItsOfferedUpdate)
{
    // The Lobby DVR, stored before, has a firmware update to offer.
    m_business.onStart = []() {
        // Stored only when missing, so a start on a directory that already has the recorder adds
        // no second one.
        if (Zelvio::CDeviceMgr::Instance()->FindDevice("Lobby DVR").Empty())
            StoreRecorder("Lobby DVR", "127.0.0.2", 8000, 0);
    };
    enum class Stage { Offered, Add, Fill, Listed, Modify, Rename, Renamed, Done };
    ClientStages<Stage> stages(Stage::Offered);
    QStringList rows;
    bool offeredBefore = false, offeredAfter = false;
    std::vector<Zelvio::tagOperationLog> added;
    uint32_t key = uint32_t(-1);
    // The prefix fits the recorder both as "Lobby DVR" and, after the change, as "Lobby Recorder";
    // -1 means it is not listed.
    const auto lobbyRow = [](CDeviceManage* page) {
        for (int row = 0; row < page->Proxy()->rowCount(); ++row) {
            if (page->Proxy()->index(row, 0).data().toString().startsWith(QLatin1String("Lobby")))
                return row;
        }
        return -1;
    };
    const auto offered = [&lobbyRow](CDeviceManage* page) {
        // With no Lobby row the index is built from row -1 and is invalid, so the answer is false.
        const QModelIndex cell = page->Proxy()->index(lobbyRow(page), 3);
        return cell.isValid() && cell.data(DeviceModel::kButtonRole).toBool();
    };
    RunDevicePage(
        stages,
        [&](CDeviceManage* page, QWidget* modal) {
            switch (stages.Current()) {
            case Stage::Offered:
                // Nothing offers it before a login of the add dialog's.
                if (modal || lobbyRow(page) < 0)
                    return;
                offeredBefore = offered(page);
                stages.Next(Stage::Add);
                return;
            case Stage::Add:
                m_toasts.clear();
                ClickSoon(page->findChild<QPushButton*>(QStringLiteral("m_pAddBtn")));
                stages.Next(Stage::Fill);
                return;
            case Stage::Fill:
                if (auto* add = qobject_cast<CAddDvrDialog*>(modal); add && add->isVisible()) {
                    AddByAddress(add, QStringLiteral("Branch DVR"), QStringLiteral("127.0.0.5"));
                    Edit(add, "m_pPortLEdit")->setText(QStringLiteral("8010"));
                    stages.Next(Stage::Listed);
                }
                return;
            case Stage::Listed: {
                // Two rows are the stored Lobby DVR and the new Branch DVR.
                if (modal || page->Proxy()->rowCount() != 2)
                    return;
                added = AddDeviceRows();
                // The log entry may come later than the table row, so it is read again for up to 5
                // seconds. After that the run goes on, and the size check at the end reports the
                // missing entry.
                if (added.empty() && !stages.Stood(5000))
                    return;
                key = Zelvio::CDeviceMgr::Instance()->FindDevice("Branch DVR")->m_struDevice.LSH;
                const QModelIndex lobby = page->Proxy()->index(lobbyRow(page), 0);
                auto* table = page->findChild<CTableView*>(QStringLiteral("m_pTreeView"));
                table->setCurrentIndex(lobby);
                // Selects the whole row and drops any other selection, so that Modify works on the
                // Lobby DVR and not on the recorder just added.
                table->selectionModel()->select(lobby, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                stages.Next(Stage::Modify);
                return;
            }
            case Stage::Modify:
                ClickSoon(page->findChild<QPushButton*>(QStringLiteral("m_pModifyBtn")));
                stages.Next(Stage::Rename);
                return;
            case Stage::Rename:
                if (auto* modify = qobject_cast<CAddDvrDialog*>(modal); modify && modify->isVisible()) {
                    // Only the name changes; the other fields stay as the dialog filled them.
                    Edit(modify, "m_pNickNameLEdit")->setText(QStringLiteral("Lobby Recorder"));
                    ClickSoon(modify->findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn")));
                    stages.Next(Stage::Renamed);
                }
                return;
            case Stage::Renamed:
                // Read before the conditions, so that if the new name never appears the failed
                // comparison still shows the last list seen.
                rows = Rows(page);
                // The extra 1.5 seconds give the renamed device's notice time to show and any
                // refresh of the row time to remove the button.
                if (modal || !rows.contains(QStringLiteral("Lobby Recorder")) || !stages.Stood(1500))
                    return;
                offeredAfter = offered(page);
                Keep(XScreen(), QStringLiteral("device-page-modified.png"));
                stages.Next(Stage::Done);
                return;
            case Stage::Done:
                return;
            }
        },
        IsAddDialog);
    EXPECT_EQ(Joined(rows), "Lobby Recorder | Branch DVR");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].DeviceLSH, key) << "the row names no device";
    EXPECT_FALSE(offeredBefore);
    // Searched for rather than compared as a whole, since the add and the change may show toasts
    // of their own.
    EXPECT_TRUE(std::find(m_toasts.begin(), m_toasts.end(),
                          QStringLiteral("Device(Lobby Recorder):New firmware update is available!"))
                != m_toasts.end())
        << Joined(m_toasts);
    EXPECT_TRUE(offeredAfter) << "the Upgrade button went while the notice shows";
}
