/*
 * Drives the NVR list the way a user does, through the add and modify dialog and the management
 * page, and checks what reaches the shared model m_nvrs, the event list, the operation log and the
 * stored settings. Tests put NVRs in place with ListedNVR or through a filled and confirmed
 * dialog, then act on the page by its selection and its slots. The page shows m_nvrs through a
 * sorting and filtering proxy, so displayed rows and model rows can differ. Answers to modal
 * dialogs have to be arranged before the call that opens them.
 */
#include "NVRMgr/ServerPagesFixture.h"

#include "DeviceConfig/SettingsDialogHarness.h"
#include "DeviceManage/CAddDeviceThread.h"
#include "Dialog/CWarningDlg.h"
#include "NVRMgr/CAddNvrDialog.h"
#include "NVRMgr/CNVRManage.h"
#include "Public/Table/CTableView.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>

#include <gtest/gtest.h>

namespace ZelvioTest {
namespace {

class NVRManageTest : public ServerPagesTest {
protected:
    // The defaults make up a complete, valid form, so a case spells out only the values it is
    // about.
    struct NvrForm {
        NvrForm(const char* name, const char* address, const char* port = "8000", const char* user = "admin",
            const char* password = "Secret-1", const char* identification = "", bool privateDomain = false)
            : name(name), address(address), port(port), user(user), password(password),
              identification(identification), privateDomain(privateDomain)
        {
        }
        QString name, address, port, user, password, identification;
        bool privateDomain;
    };
    static void Fill(CAddNvrDialog& dialog, const NvrForm& form)
    {
        // The check box first: a change empties the address and resets the port.
        dialog.findChild<QCheckBox*>("m_pCheckDNS")->setChecked(form.privateDomain);
        Edit(&dialog, "m_pNickNameLEdit")->setText(form.name);
        Edit(&dialog, "m_pIpLEdit")->setText(form.address);
        Edit(&dialog, "m_pPortLEdit")->setText(form.port);
        Edit(&dialog, "m_pUserNameLEdit")->setText(form.user);
        Edit(&dialog, "m_pPasswordLEdit")->setText(form.password);
        Edit(&dialog, "m_pDSLEdit")->setText(form.identification);
    }
    static CTableView* Table(CNVRManage& page) { return page.findChild<CTableView*>("m_pTreeView"); }
    static QPushButton* Button(CNVRManage& page, const char* name) { return page.findChild<QPushButton*>(name); }
    // Row numbers are those of the proxy, as displayed after sorting and filtering. An empty list
    // leaves nothing selected, and the current index is not moved.
    static void SelectRows(CNVRManage& page, const std::vector<int>& rows)
    {
        QItemSelectionModel* selection = Table(page)->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(page.Proxy()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // To be called before the slot that asks, because the question blocks that slot until it is
    // answered.
    static void AnswerQuestion(int answer)
    {
        AnswerNextModal<CWarningDlg>([answer](CWarningDlg* box) { box->done(answer); });
    }
    // Reads the password exactly as it was written to the settings. A missing entry gives an empty
    // string.
    static QString StoredPassword()
    {
        return QSettings(QStringLiteral("Temporary"), QStringLiteral("DeviceDialogTest"))
            .value(QStringLiteral("NVR/Password"))
            .toString();
    }
};

TEST_F(NVRManageTest, TheDialogRefusesInputAtTheFieldAtFault)
{
    // This entry is what the name and address cases collide with, and the row count of 1 below is
    // measured from it.
    ListedNVR("Taken", "10.0.0.1");
    struct Case {
        const char* what;
        NvrForm form;
        const char* message;
        const char* field;
    };
    // Each form has a single fault, so the message and the field can only come from that one
    // check. An empty port is treated like one out of range.
    const Case cases[] = {
        { "port below 2000", { "N", "10.0.0.2", "1999" }, "Port No. ranges from 2000 to 65535.", "m_pPortLEdit" },
        { "empty port", { "N", "10.0.0.2", "" }, "Port No. ranges from 2000 to 65535.", "m_pPortLEdit" },
        { "taken name", { "Taken", "10.0.0.2" }, "This nick name already exist.", "m_pNickNameLEdit" },
        { "same address and port", { "N", "10.0.0.1" }, "This NVR already exist.", "m_pIpLEdit" },
        { "a mistyped address", { "N", "999.1.1.1" }, "IP address is not correct.", "m_pIpLEdit" },
        { "private domain without id", { "N", "127.0.0.60", "8000", "admin", "Secret-1", "", true },
            "Device identification cannot be empty.", "m_pDSLEdit" },
        { "apostrophe in the user", { "N", "10.0.0.2", "8000", "ad'min" },
            "User name cannot contain the following symbol (').", "m_pUserNameLEdit" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty handle makes the dialog add an NVR instead of changing one. A fresh dialog for
        // each case keeps earlier input out.
        CAddNvrDialog dialog(HNVR(), nullptr);
        ShowSettingsDialog(dialog);
        Fill(dialog, c.form);
        const SettingsOutcome outcome = ConfirmSettings(dialog);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.refusal.text, c.message);
        // Checked with an assertion because the next line goes through the pointer.
        ASSERT_NE(outcome.refusal.anchor, nullptr);
        EXPECT_EQ(outcome.refusal.anchor->objectName(), c.field);
        EXPECT_EQ(dialog.focusWidget(), outcome.refusal.anchor);
        // A refused form leaves the list as it was.
        EXPECT_EQ(m_nvrs->rowCount(), 1);
    }
    // Another port on the same address is another NVR.
    CAddNvrDialog other(HNVR(), nullptr);
    Fill(other, { "Other port", "10.0.0.1", "8001" });
    EXPECT_TRUE(ConfirmSettings(other).accepted);
    EXPECT_EQ(m_nvrs->rowCount(), 2);
}

TEST_F(NVRManageTest, ModifyKeepsTheNVRsOwnNameAndAddressAndRefusesAnothers)
{
    const HNVR first = ListedNVR("First", "10.0.0.1");
    ListedNVR("Second", "10.0.0.2");
    // Given an existing NVR, the dialog modifies it and starts from its values.
    CAddNvrDialog own(first, nullptr);
    EXPECT_EQ(Edit(&own, "m_pNickNameLEdit")->text(), "First");
    Edit(&own, "m_pPortLEdit")->setText("8000");
    // The name and address are already in the list, but on the NVR being edited, so they are no
    // duplicates.
    EXPECT_TRUE(ConfirmSettings(own).accepted);

    CAddNvrDialog taken(first, nullptr);
    Edit(&taken, "m_pNickNameLEdit")->setText("Second");
    EXPECT_EQ(ConfirmSettings(taken).refusal.text, "This nick name already exist.");
    // The name is put right again, which leaves the address as the only clash. The dialog remains
    // usable after a refusal.
    Edit(&taken, "m_pNickNameLEdit")->setText("First");
    Edit(&taken, "m_pIpLEdit")->setText("10.0.0.2");
    EXPECT_EQ(ConfirmSettings(taken).refusal.text, "This NVR already exist.");
    // Refused edits must not have touched the NVR behind the dialog.
    EXPECT_EQ(std::string(first->m_struNVR.Address), "10.0.0.1");
}

TEST_F(NVRManageTest, AnNVRIsRegisteredByAddressByDomainOrThroughTheResolutionServer)
{
    struct Case {
        const char* what;
        NvrForm form;
        int loginType;
        bool online;
    };
    // A dotted address gives login type 0, a domain name 1, and the private domain box 2. The
    // first two cases do not get online yet are accepted, since being listed does not depend on a
    // successful login.
    const Case cases[] = {
        { "dotted address", { "By IP", "1.2.3.4" }, 0, false },
        // A name is a bound value: an apostrophe in it is stored as typed.
        { "apostrophe in the name", { "O'Neil's NVR", "1.2.3.5" }, 0, false },
        { "domain", { "By domain", "nvr.zelvio.sim" }, 1, true },
        { "resolution server", { "By server", "127.0.0.60", "8000", "admin", "Secret-1", "north-nvr", true }, 2, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAddNvrDialog dialog(HNVR(), nullptr);
        Fill(dialog, c.form);
        ASSERT_TRUE(ConfirmSettings(dialog).accepted);
        // Looking the NVR up by the name as typed also shows that the apostrophe came through
        // unchanged.
        const HNVR nvr = NVRMgr()->FindNVR(c.form.name.toStdString());
        ASSERT_FALSE(nvr.Empty());
        EXPECT_EQ(nvr->m_struNVR.LoginType, c.loginType);
        EXPECT_EQ(nvr->GetUserID() >= 0, c.online);
        EXPECT_GE(m_nvrs->GetNVRRowIndex(nvr), 0);
        // Gone again: the next case reaches the same NVR, serial and all.
        m_nvrs->RemoveNVR(m_nvrs->GetNVRRowIndex(nvr));
    }
}

TEST_F(NVRManageTest, ADeviceThatIsNoNVRIsReportedAndStaysListed)
{
    CAddNvrDialog dialog(HNVR(), nullptr);
    Fill(dialog, { "Encoder", "127.0.0.44" });
    // Acceptance covers the form only. That the device is of the wrong kind is reported as an
    // event, and the entry stays.
    ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events.front().startsWith("Encoder ")) << m_events.front().toStdString();
    EXPECT_TRUE(m_events.front().contains("The device is not NVR.")) << m_events.front().toStdString();
    EXPECT_EQ(Column(m_nvrs), std::vector<std::string> { "Encoder" });
}

TEST_F(NVRManageTest, TheNextDialogShowsTheLastAccountAndTheStoreHoldsNoClearPassword)
{
    {
        CAddNvrDialog failed(HNVR(), nullptr);
        // The empty name gets the form refused, so this account must not be remembered.
        Fill(failed, { "", "10.0.0.1", "8000", "never", "Never-1" });
        EXPECT_FALSE(ConfirmSettings(failed).accepted);
    }
    // Read after the dialog is gone, so neither the refusal nor its closing has stored a password.
    EXPECT_TRUE(StoredPassword().isEmpty());
    {
        CAddNvrDialog dialog(HNVR(), nullptr);
        Fill(dialog, { "North", "127.0.0.41", "8000", "admin", "Secret-1" });
        ASSERT_TRUE(ConfirmSettings(dialog).accepted);
    }
    CAddNvrDialog next(HNVR(), nullptr);
    EXPECT_EQ(Edit(&next, "m_pUserNameLEdit")->text(), "admin");
    // The password comes back readable in the dialog although the stored text does not contain it.
    EXPECT_EQ(Edit(&next, "m_pPasswordLEdit")->text(), "Secret-1");
    EXPECT_FALSE(StoredPassword().isEmpty());
    EXPECT_FALSE(StoredPassword().contains("Secret-1"));
}

TEST_F(NVRManageTest, ABatchStopsAtTheLimitNamesItsFailuresAndLogsEachAddition)
{
    // The list is filled up to two free places, while the batch below brings five devices.
    for (int i = 0; i < CNVRManage::kMaxNVRs - 2; ++i)
        ListedNVR("N" + std::to_string(i), "10.0.0." + std::to_string(i + 1));
    {
        CAddNvrDialog dialog(HNVR(), nullptr);
        dialog.SetBatchMode();
        dialog.SetBatchDevData({ Found("127.0.0.41"), Found("127.0.0.42"), Found("127.0.0.43"),
            Found("127.0.0.50"), Found("127.0.0.51") });
        Edit(&dialog, "m_pUserNameLEdit")->setText("admin");
        Edit(&dialog, "m_pPasswordLEdit")->setText("Secret-1");
        dialog.OnBatchAddNVR();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(m_nvrs->rowCount(), CNVRManage::kMaxNVRs);
    ASSERT_FALSE(m_events.empty());
    EXPECT_EQ(m_events.back(), "Add failed! Devices number already achieved maximum. The failed device(s) are:");
    // Two entries for the two devices that still found room. The NVRs listed beforehand are not
    // logged.
    EXPECT_EQ(LoggedTypes(), (std::vector<int> { 4, 4 }));
    EXPECT_FALSE(StoredPassword().contains("Secret-1"));

    // One already stored, with room for it.
    m_nvrs->RemoveNVR(0);
    // Two places are free again, so the limit cannot be the reason for the failure that follows.
    m_nvrs->RemoveNVR(0);
    m_events.clear();
    CAddNvrDialog again(HNVR(), nullptr);
    again.SetBatchMode();
    again.SetBatchDevData({ Found("127.0.0.41") });
    Edit(&again, "m_pUserNameLEdit")->setText("admin");
    again.OnBatchAddNVR();
    ASSERT_EQ(m_events.size(), 1u);
    // The device from the first batch is still listed, so it is named as failed by its address.
    EXPECT_EQ(m_events.front(), "Add failed! The failed device(s) are:\n127.0.0.41");
}

TEST_F(NVRManageTest, AddIsRefusedAtSixteenWhateverTheSearchShows)
{
    for (int i = 0; i < CNVRManage::kMaxNVRs; ++i)
        ListedNVR("N" + std::to_string(i), "10.0.0." + std::to_string(i + 1));
    CNVRManage page;
    // The names run from N0 to N15, so the search leaves one visible row of sixteen. The limit has
    // to be counted on the whole list and not on what the page shows.
    page.OnSearchDev("N15");
    ASSERT_EQ(page.Proxy()->rowCount(), 1);
    page.OnAddBtn();
    // The refusal comes before any dialog opens, otherwise OnAddBtn would not have returned.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Toast(), "NVR number already achieved maximum.");
}

TEST_F(NVRManageTest, TheButtonsFollowTheSelection)
{
    ListedNVR("One", "10.0.0.1");
    ListedNVR("Two", "10.0.0.2");
    struct Case {
        std::vector<int> rows;
        bool modify, remove;
    };
    // Modify and Config need exactly one selected row, Remove needs at least one, and the two
    // buttons checked first need none.
    for (const Case& c : { Case { {}, false, false }, Case { { 0 }, true, true }, Case { { 0, 1 }, false, true } }) {
        SCOPED_TRACE(c.rows.size());
        CNVRManage page;
        SelectRows(page, c.rows);
        EXPECT_TRUE(Button(page, "m_pAddBtn")->isEnabled());
        EXPECT_TRUE(Button(page, "m_pVYDRBtn")->isEnabled());
        EXPECT_EQ(Button(page, "m_pModifyBtn")->isEnabled(), c.modify);
        EXPECT_EQ(Button(page, "m_pConfigBtn")->isEnabled(), c.modify);
        EXPECT_EQ(Button(page, "m_pRemoveBtn")->isEnabled(), c.remove);
    }
}

TEST_F(NVRManageTest, RemovingTakesExactlyTheSelectedRowsWhateverTheSort)
{
    for (const char* name : { "A", "B", "C", "D", "E", "F", "G" })
        ListedNVR(name, std::string("10.0.1.") + std::to_string(int(name[0])));
    CNVRManage page;
    // Descending order shows G to A while the model keeps A to G, so displayed row 0 is the
    // model's last row.
    Table(page)->header()->setSortIndicator(0, Qt::DescendingOrder);
    Table(page)->sortByColumn(0, Qt::DescendingOrder);
    SelectRows(page, { 0, 2, 5 });  // G, E and B
    AnswerQuestion(QDialog::Accepted);
    page.OnRemoveBtn();
    // Each removal shifts the rows after it, so the selection has to be resolved to its NVRs and
    // not used as fixed row numbers.
    EXPECT_EQ(Column(m_nvrs), (std::vector<std::string> { "A", "C", "D", "F" }));
    EXPECT_EQ(Table(page)->currentIndex().row(), 0);

    // A single row: the one above it is current afterwards.
    SelectRows(page, { 3 });
    AnswerQuestion(QDialog::Accepted);
    page.OnRemoveBtn();
    EXPECT_EQ(Table(page)->currentIndex().row(), 2);
    // Removing writes no log.
    EXPECT_TRUE(LoggedTypes().empty());
}

TEST_F(NVRManageTest, TheAddressColumnSortsByItsNumbers)
{
    ListedNVR("Ten", "10.0.0.10");
    ListedNVR("Nine", "10.0.0.9");
    CNVRManage page;
    page.OnSortTable(1);
    Table(page)->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(Column(page.Proxy(), 1), (std::vector<std::string> { "10.0.0.9", "10.0.0.10" }));
}

TEST_F(NVRManageTest, ConfigOnAnNVRWhoseLoginFailsTellsItsNameAndTheError)
{
    ListedNVR("Gone", "127.0.0.99");
    CNVRManage page;
    SelectRows(page, { 0 });
    page.OnConfigBtn();
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events.front().startsWith("Gone Login failed!")) << m_events.front().toStdString();
    // The event is longer than this beginning, so the error itself follows it.
    EXPECT_GT(m_events.front().size(), QString("Gone Login failed!").size());
}

TEST_F(NVRManageTest, WithoutTheRightNothingOpensWhateverTheWay)
{
    ListedNVR("One", "10.0.0.1");
    struct Case {
        const char* name;
        Zelvio::tagUserData::UserLevel level;
    };
    for (const Case& c : { Case { "chief", Zelvio::tagUserData::Admin }, Case { "op1", Zelvio::tagUserData::Operator } }) {
        SCOPED_TRACE(c.name);
        // The user changes before the page is built, so the page starts out with that user's
        // rights.
        LogInAs(c.name, c.level);
        CNVRManage page;
        // With one row selected the buttons would otherwise be enabled, so it is the missing right
        // that disables them.
        SelectRows(page, { 0 });
        for (const char* button : { "m_pAddBtn", "m_pModifyBtn", "m_pRemoveBtn", "m_pConfigBtn", "m_pVYDRBtn" })
            EXPECT_FALSE(Button(page, button)->isEnabled()) << button;
        // The slots are called directly, past the disabled buttons, so each has to check the right
        // by itself.
        EXPECT_FALSE(OpensAModal([&page] {
            page.OnDoubleClicked(page.Proxy()->index(0, 0));
            page.OnAddBtn();
            page.OnModifyBtn();
            page.OnRemoveBtn();
            page.OnConfigBtn();
            page.OnShowVYDR();
        }));
        EXPECT_EQ(m_nvrs->rowCount(), 1);
        // Still -1, so neither the double click nor Config has logged in to the NVR.
        EXPECT_EQ(NVRMgr()->FindNVR("One")->GetUserID(), -1);
    }
}


// The new row is selected, not only current, wherever the sort or the
// search puts it: Modify and Config work on it without a click, and never on
// a neighbour.
TEST_F(NVRManageTest, AnAddedNVRIsSelectedSoModifyAndConfigWorkAtOnce)
{
    struct Case {
        const char* what;
        std::vector<std::string> listed;
        bool sorted;
        const char* search;
        const char* selected;  // empty: nothing selected
    };
    // Sorted by name, "Vault" lands between "Alpha" and "Zeta" in one case and ahead of "Wolf" in
    // another. The search "Al" lets only "Alpha" through, so there the new row has nowhere to be
    // selected.
    const Case cases[] = {
        { "alone", {}, false, "", "Vault" },
        { "after the others", { "Zeta", "Alpha" }, false, "", "Vault" },
        { "sorted between two", { "Zeta", "Alpha" }, true, "", "Vault" },
        { "sorted first", { "Zeta", "Wolf" }, true, "", "Vault" },
        { "hidden by the search", { "Zeta", "Alpha" }, true, "Al", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int address = 1;
        for (const std::string& name : c.listed)
            ListedNVR(name, "10.0.2." + std::to_string(address++));
        CNVRManage page;
        if (c.sorted)
            Table(page)->sortByColumn(0, Qt::AscendingOrder);
        page.OnSearchDev(c.search);
        // Set only if the dialog really opened and took the form. Without it a click that did
        // nothing could go unnoticed.
        bool answered = false;
        AnswerNextModal<CAddNvrDialog>([&](CAddNvrDialog* dialog) {
            Fill(*dialog, { "Vault", "1.2.3.4" });
            answered = ConfirmSettings(*dialog).accepted;
        });
        page.OnAddBtn();
        ASSERT_TRUE(answered);
        ASSERT_EQ(m_nvrs->rowCount(), int(c.listed.size()) + 1);
        // selectedRows() returns only rows selected in full, so a row that is merely current does
        // not count.
        const QModelIndexList selected = Table(page)->selectionModel()->selectedRows();
        if (*c.selected) {
            ASSERT_EQ(selected.size(), 1);
            EXPECT_EQ(selected.front().data().toString(), c.selected);
            // Selection and current index must agree on the new row, or the buttons and the
            // keyboard would work on different NVRs.
            EXPECT_EQ(Table(page)->currentIndex().row(), selected.front().row());
        } else {
            EXPECT_TRUE(selected.isEmpty());
        }
        EXPECT_EQ(Button(page, "m_pModifyBtn")->isEnabled(), *c.selected != 0);
        EXPECT_EQ(Button(page, "m_pConfigBtn")->isEnabled(), *c.selected != 0);
        EXPECT_EQ(Button(page, "m_pRemoveBtn")->isEnabled(), *c.selected != 0);
        // The list outlives the page, and the next case adds the same name and address again,
        // which would be refused as a duplicate.
        while (m_nvrs->rowCount() > 0)
            m_nvrs->RemoveNVR(0);
    }
}

}  // namespace
}  // namespace ZelvioTest
