// The users page and the user dialog with its permission trees, for the
// super user, an administrator and an operator; the permission and level
// texts they show.
#include "UserFixture.h"

#include "BusinessRelated/UserLevelText.h"
#include "CErrorInfoMgr.h"
#include "Dialog/CWarningDlg.h"
#include "Public/CValidateLineEdit.h"
#include "Public/Table/CHeaderView.h"
#include "Public/Table/CTreeView.h"
#include "UserLogin/LoginFormSupport.h"
#include "UserManage/CUserConfig.h"
#include "UserManage/CUserManagement.h"
#include "UserManage/CUserPerModel.h"
#include "UserManage/CUserPerTargetModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ZelvioTest;

namespace {

// Drives the page and the dialog through their named child widgets and reads the result from the
// models behind them. Most helpers are static and take the page or dialog, so a test can have
// several open.
class UserManagementTest : public UserSeedTest {
protected:
    void SetUp() override
    {
        UserSeedTest::SetUp();
        // Every test of this fixture begins with the five seeded users and admin logged in;
        // LoginAs() changes that where needed.
        Seed();
    }

    static QPushButton* PageButton(QWidget& page, const char* name)
    {
        return page.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QTreeView* UserTable(CUserManagement& page)
    {
        return page.findChild<QTreeView*>(QStringLiteral("m_pUserTreeView"));
    }
    // Reads the name column of the rows the view shows. The shared model also holds rows that the
    // page hides from the current user, so counting the model's rows would give too many.
    static QStringList ShownNames(CUserManagement& page)
    {
        QTreeView* table = UserTable(page);
        QStringList names;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (!table->isRowHidden(row, QModelIndex()))
                names << table->model()->index(row, 1).data().toString();
        }
        return names;
    }
    static void SelectNames(CUserManagement& page, const QStringList& names)
    {
        QTreeView* table = UserTable(page);
        // clear() drops the current index along with the selection, so the buttons afterwards
        // depend on the rows picked here and not on where the page stood before.
        table->selectionModel()->clear();
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            // Hidden rows are not left out: for op1 this selects op2 although the page does not
            // show him, which is how the test gets at a selection he has no rights over.
            if (names.contains(table->model()->index(row, 1).data().toString()))
                table->selectionModel()->select(table->model()->index(row, 1),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // "123": Add, Modify, Remove enabled; "-" for a disabled one.
    static std::string Buttons(CUserManagement& page)
    {
        std::string state;
        state += PageButton(page, "pAddBtn")->isEnabled() ? 'A' : '-';
        state += PageButton(page, "pModifyBtn")->isEnabled() ? 'M' : '-';
        state += PageButton(page, "pRemoveBtn")->isEnabled() ? 'R' : '-';
        return state;
    }

    static QComboBox* Levels(CUserConfig& dialog)
    {
        return dialog.findChild<QComboBox*>(QStringLiteral("pUserComboBox"));
    }
    static QStringList LevelTexts(CUserConfig& dialog)
    {
        QStringList texts;
        for (int i = 0; i < Levels(dialog)->count(); ++i)
            texts << Levels(dialog)->itemText(i);
        return texts;
    }
    // Counts full ticks only; a partially checked row adds nothing.
    static int Ticked(const QStandardItemModel& rows)
    {
        int ticked = 0;
        for (int row = 0; row < rows.rowCount(); ++row)
            ticked += rows.item(row)->checkState() == Qt::Checked ? 1 : 0;
        return ticked;
    }
    // Tells whether the user at the screen may change a row at all, whatever its tick.
    static int Tickable(const QStandardItemModel& rows)
    {
        int tickable = 0;
        for (int row = 0; row < rows.rowCount(); ++row)
            tickable += rows.item(row)->isCheckable() ? 1 : 0;
        return tickable;
    }
    // Returns null for a row that the chosen level does not have; the model's rows change with the
    // level, so look the item up again after changing it.
    static QStandardItem* PermissionRow(CUserConfig& dialog, const char* text)
    {
        CUserPerModel* rows = dialog.PermissionModel();
        for (int row = 0; row < rows->rowCount(); ++row) {
            if (rows->item(row)->text() == QString::fromLatin1(text))
                return rows->item(row);
        }
        return nullptr;
    }
    // Makes the permission row current, which loads its targets.
    static void ChooseRow(CUserConfig& dialog, const char* text)
    {
        QStandardItem* row = PermissionRow(dialog, text);
        ASSERT_NE(row, nullptr) << text;
        // Goes through the view, as a click would, because it is the change of its current row
        // that fills the target model.
        dialog.findChild<QTreeView*>(QStringLiteral("m_pLeftTreeView"))->setCurrentIndex(row->index());
    }
    // Searches the targets of the permission row chosen last, so ChooseRow() has to come first.
    // Groups are on the top level and cameras below them; null means that the row has no such
    // target.
    QStandardItem* Target(CUserConfig& dialog, unsigned int id) const
    {
        CUserPerTargetModel* targets = dialog.TargetModel();
        for (int row = 0; row < targets->rowCount(); ++row) {
            QStandardItem* group = targets->item(row);
            if (group->data(CUserPerTargetModel::kIdRole).toUInt() == id)
                return group;
            for (int child = 0; child < group->rowCount(); ++child) {
                if (group->child(child)->data(CUserPerTargetModel::kIdRole).toUInt() == id)
                    return group->child(child);
            }
        }
        return nullptr;
    }
    static bool SaveEnabled(CUserConfig& dialog)
    {
        return dialog.findChild<QPushButton*>(QStringLiteral("pSaveBtn"))->isEnabled();
    }
    // The 64-bit code packs two numbers: the upper half goes in first, the lower half second.
    // 0x0000000500000007 is looked up as 5 and 7.
    static QString ErrorText(uint64_t code)
    {
        return Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetErrorInfo(uint32_t(code >> 32), uint32_t(code));
    }
};

}  // namespace

TEST(UserLevelTextTest, PermissionAndLevelTextsBothWays)
{
    using P = Zelvio::tagPermissionData;
    // Two kinds of nothing: a known permission without a text gives an empty string, a value
    // outside the list a null one.
    EXPECT_TRUE(PermissionTypeToString(P::VoiceBroadcast).isEmpty());
    EXPECT_TRUE(PermissionTypeToString(P::PermissionType(6)).isNull());
    EXPECT_EQ(PermissionTypeToString(P::ImportExportConfigurationFile), QString("Import | Export Configuration File"));
    EXPECT_EQ(PermissionTypeToString(P::NoPermission), QString("NoPermission"));
    // The text read for 0 has a blank in it, the text written has none, so going there and back
    // ends at OperatorAllUsers. The loop below leaves 0 out for that reason.
    EXPECT_EQ(StringToPermissionType("No Permission"), P::NoPermission);
    EXPECT_EQ(StringToPermissionType("NoPermission"), P::OperatorAllUsers) << "not the inverse for 0";
    for (P::PermissionType type : {P::Preview, P::SetRecordSchedule, P::DeviceParameterConfiguration, P::NVRManagement,
                                   P::OperatorAllLogs, P::OperatorAllUsers})
        EXPECT_EQ(StringToPermissionType(PermissionTypeToString(type)), type) << type;
    // An empty text falls back to the lowest level rather than to one with more rights.
    EXPECT_EQ(StringToUserLevel(""), Zelvio::tagUserData::Operator);
    EXPECT_EQ(StringToUserLevel("Administrator"), Zelvio::tagUserData::Admin);
    EXPECT_EQ(StringToUserLevel(UserLevelToString(0)), Zelvio::tagUserData::SuperAdmin);
    // The three levels have texts; 3 is none of them and gives an empty one.
    EXPECT_TRUE(UserLevelToString(3).isEmpty());
}

TEST_F(UserManagementTest, EachLevelIsOfferedTheRowsAndButtonsItMayUse)
{
    struct Case {
        const char* user;
        QStringList rows;
        std::string buttons;        // with the first row current: himself
        std::string onAnOperator;   // with "op2" selected (where shown)
    };
    // Nobody can remove himself, so the first column of buttons has no R. For op1 the row of op2
    // is hidden, and selecting it all the same enables nothing.
    const Case cases[] = {
        {"admin", {"admin", "chief", "op1", "op2", "op3"}, "AM-", "AMR"},
        {"chief", {"chief", "op1", "op2", "op3"}, "AM-", "AMR"},
        {"op1", {"op1"}, "-M-", "---"},
    };
    for (const Case& c : cases) {
        LoginAs(c.user);
        CUserManagement page;
        EXPECT_EQ(ShownNames(page), c.rows) << c.user;
        // Read before anything is selected by the test, so this is the state in which the page
        // opens.
        EXPECT_EQ(Buttons(page), c.buttons) << c.user;
        SelectNames(page, {"op2"});
        EXPECT_EQ(Buttons(page), c.onAnOperator) << c.user;
        SelectNames(page, {"op2", QString::fromLatin1(c.user)});
        // The third character is the Remove button: "AM-" leaves "-". One's own row within a
        // larger selection is enough to disable it, although op2 alone could be removed by an
        // administrator.
        EXPECT_EQ(Buttons(page).substr(2), "-") << c.user << ": never himself";
    }
}

// The open page follows a user switch as it would a fresh login, also when
// the new user's only row was the one selected.
TEST_F(UserManagementTest, AUserSwitchAppliesTheNewUsersButtons)
{
    struct Case {
        const char* from;
        const char* selected;
        const char* to;
        std::string buttons;
    };
    const Case cases[] = {
        {"admin", "op1", "op1", "-M-"},
        {"admin", "chief", "op1", "-M-"},
        {"op1", "op1", "chief", "AM-"},
    };
    // The page is built before the switch and stays open through it; a page built afterwards would
    // get the right buttons anyway and prove nothing.
    for (const Case& c : cases) {
        LoginAs(c.from);
        CUserManagement page;
        SelectNames(page, {c.selected});
        CUserLoginDialog dialog(CUserLoginDialog::SwitchUser, nullptr);
        // Uses the dialog and not LoginAs(), because it is the dialog that tells the open pages
        // about the new user.
        FillLoginForm(&dialog, c.to, QString::fromStdString(Password(c.to)))->click();
        ASSERT_EQ(Current(), c.to);
        // The new user's own row is the first one shown, also for chief, from whom admin's row is
        // hidden.
        EXPECT_EQ(ShownNames(page).first(), QString::fromLatin1(c.to)) << c.from << " to " << c.to;
        EXPECT_EQ(Buttons(page), c.buttons) << c.from << " to " << c.to;
    }
}

TEST_F(UserManagementTest, FiftyOneUsersDisableAdd)
{
    // Five seeded users and 46 more make 51.
    for (int i = 0; i < 46; ++i)
        ASSERT_NE(Users()->RegisterUser("extra" + std::to_string(i), "x", Zelvio::tagUserData::Operator), nullptr);
    CUserManagement page;
    EXPECT_EQ(Buttons(page), "-M-");
    // Back to 50 users, and Add is enabled again; so 50 are still within the limit and 51 are not.
    ASSERT_TRUE(Users()->UnregisterUser("extra0"));
    SelectNames(page, {"op1"});
    EXPECT_EQ(Buttons(page), "AMR");
}

// A stored user whose level is none of the three is listed; the super user
// opens it, gives it a level, and it holds that level's rights from then on.
TEST_F(UserManagementTest, AUserOfAnUnknownLevelIsListedAndTheSuperUserGivesItALevel)
{
    // Written past the manager, which would not register such a level. The manager has to be
    // started again afterwards to read the row.
    ASSERT_EQ(ExecSQL(m_dir.File("ZorIvo.db"), "UPDATE TInfo_User SET Type = 7 WHERE Name = 'op2'"), "");
    Users()->UninitUserMgr();
    Users()->InitUserMgr();
    LoginAs("admin");
    CUserManagement page;
    EXPECT_TRUE(ShownNames(page).contains("op2"));
    // An unknown level grants nothing until the super user assigns a real one.
    EXPECT_FALSE(User("op2")->VerifyPermis(P::Preview, Cam(0)));
    CUserConfig dialog(nullptr, User("op2"));
    // The dialog does not offer the unknown level; the super user has to pick one of the two he
    // can give.
    EXPECT_EQ(LevelTexts(dialog), QStringList({"Administrator", "Operator"}));
    Levels(dialog)->setCurrentText("Operator");
    dialog.OnSave();
    EXPECT_EQ(User("op2")->GetUserData().Type, Zelvio::tagUserData::Operator);
}

TEST_F(UserManagementTest, RemovingSeveralUsersTakesThemAllAndLogsEach)
{
    CUserManagement page;
    SelectNames(page, {"op1", "op2", "op3"});
    // One question covers the whole selection, so one prepared answer is enough for three users.
    AnswerNextModal<CWarningDlg>([](CWarningDlg* box) { box->accept(); });
    PageButton(page, "pRemoveBtn")->click();
    EXPECT_EQ(User("op1"), nullptr);
    EXPECT_EQ(User("op3"), nullptr);
    // One record for each user removed, not one for the action.
    EXPECT_EQ(OperationLogs(), "1901:Delete User,1901:Delete User,1901:Delete User");
    EXPECT_EQ(ShownNames(page), QStringList({"admin", "chief"}));
    // Counted in the model, hidden rows included: two names are shown, yet the current row may be
    // number 2.
    EXPECT_EQ(UserTable(page)->currentIndex().row(), 2);

    // A cancelled question removes nothing.
    SelectNames(page, {"chief"});
    AnswerNextModal<CWarningDlg>([](CWarningDlg* box) { box->reject(); });
    PageButton(page, "pRemoveBtn")->click();
    EXPECT_NE(User("chief"), nullptr);
}

// The number of permission rows follows the level being edited: 22 for the super user, 20 for an
// administrator and 14 for an operator. A new administrator starts with everything ticked, a new
// operator with nothing.
TEST_F(UserManagementTest, TheDialogStartsFromWhatTheLevelsAllow)
{
    {
        // The super user on himself: everything, nothing to tick.
        CUserConfig dialog(nullptr, User("admin"));
        EXPECT_EQ(LevelTexts(dialog), QStringList({"Super User"}));
        EXPECT_FALSE(Levels(dialog)->isEnabled());
        EXPECT_FALSE(dialog.findChild<QLineEdit*>(QStringLiteral("pUserName"))->isEnabled());
        EXPECT_EQ(dialog.PermissionModel()->rowCount(), 22);
        EXPECT_EQ(Ticked(*dialog.PermissionModel()), 22);
        EXPECT_EQ(Tickable(*dialog.PermissionModel()), 0);
    }
    {
        // A null user opens the dialog for adding one, with the highest level that may be given
        // preselected.
        CUserConfig dialog(nullptr, nullptr);
        EXPECT_EQ(Levels(dialog)->currentText(), QString("Administrator"));
        EXPECT_EQ(dialog.PermissionModel()->rowCount(), 20);
        EXPECT_EQ(Ticked(*dialog.PermissionModel()), 20);
        // A ticked row stands for all its targets, here the three seeded cameras.
        EXPECT_EQ(dialog.PermissionModel()->GetLshByPermissionType(P::Preview).size(), 3u);
        Levels(dialog)->setCurrentText("Operator");
        EXPECT_EQ(dialog.PermissionModel()->rowCount(), 14);
        EXPECT_EQ(Ticked(*dialog.PermissionModel()), 0);
        EXPECT_TRUE(dialog.PermissionModel()->Permissions().empty());
        // Changing the level sets the ticks to the level's defaults anew; the empty operator rows
        // seen in between are not carried over.
        Levels(dialog)->setCurrentText("Administrator");
        EXPECT_EQ(Ticked(*dialog.PermissionModel()), 20);
    }
    LoginAs("chief");
    CUserConfig dialog(nullptr, nullptr);
    // An administrator can create operators only, so there is a single level and nothing to
    // choose.
    EXPECT_EQ(LevelTexts(dialog), QStringList({"Operator"}));
    EXPECT_FALSE(Levels(dialog)->isEnabled());
    EXPECT_EQ(dialog.PermissionModel()->rowCount(), 14);
    EXPECT_EQ(Ticked(*dialog.PermissionModel()), 0);
}

TEST_F(UserManagementTest, ModifyingSavesOnlyAfterAnEditAndGrantsSingleCameras)
{
    CUserConfig dialog(nullptr, User("op1"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("pUserName"));
    EXPECT_FALSE(SaveEnabled(dialog));
    name->setText("op1x");
    EXPECT_TRUE(SaveEnabled(dialog));
    // Compared with the stored name after cutting off the blanks, so " op1 " is no change and Save
    // goes off again.
    name->setText(" op1 ");
    EXPECT_FALSE(SaveEnabled(dialog));
    // Return is a second way to save and must respect the same condition as the button.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(OperationLogs(), "") << "Return with nothing changed";

    // One camera ticked ticks its row, and only that camera.
    ChooseRow(dialog, "Preview");
    QStandardItem* camera = Target(dialog, Cam(1));
    ASSERT_NE(camera, nullptr);
    camera->setCheckState(Qt::Checked);
    EXPECT_EQ(PermissionRow(dialog, "Preview")->checkState(), Qt::Checked);
    EXPECT_EQ(Ticked(*dialog.PermissionModel()), 1);
    // The row is ticked although it covers one camera of three; which ones are granted is told by
    // this list, not by the tick.
    EXPECT_EQ(dialog.PermissionModel()->GetLshByPermissionType(P::Preview), std::vector<unsigned int>{Cam(1)});
    // The parent is Lobby, with one of its two cameras ticked.
    EXPECT_EQ(camera->parent()->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(SaveEnabled(dialog));
    dialog.OnSave();
    EXPECT_TRUE(User("op1")->VerifyPermis(P::Preview, Cam(1)));
    EXPECT_FALSE(User("op1")->VerifyPermis(P::Preview, Cam(0)));
    EXPECT_EQ(OperationLogs(), "1902:Modify User");
    EXPECT_EQ(Toast(), QString("Save succeed!"));
    // What was saved becomes the new state to compare with, so Save waits for another edit.
    EXPECT_FALSE(SaveEnabled(dialog));

    // Its last camera unticked unticks the row.
    Target(dialog, Cam(1))->setCheckState(Qt::Unchecked);
    // The tick of a row follows its targets in both directions, so no right without a camera stays
    // behind.
    EXPECT_EQ(PermissionRow(dialog, "Preview")->checkState(), Qt::Unchecked);
    EXPECT_FALSE(dialog.PermissionModel()->HasPerType(P::Preview, CUserPerModel::kNoResource));
}

// Starts from a row with one camera ticked, so the box in the header also has to complete a half
// granted right, not just tick empty rows.
TEST_F(UserManagementTest, TheAllBoxGrantsEveryRightOnEveryTarget)
{
    CUserConfig dialog(nullptr, User("op1"));
    dialog.show();
    ChooseRow(dialog, "Snapshot");
    Target(dialog, Cam(0))->setCheckState(Qt::Checked);
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("m_pLeftTreeView"));
    auto* header = qobject_cast<CHeaderView*>(tree->header());
    ASSERT_NE(header, nullptr);
    // grab() makes the header paint itself, as the place of its check box is known only after
    // that. The assertion below stops the test before it clicks into an empty rectangle.
    header->grab();
    ASSERT_FALSE(header->CheckBoxRect().isEmpty());
    // Sent to the viewport, which is the widget that receives a header's mouse events.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->CheckBoxRect().center());
    EXPECT_EQ(Ticked(*dialog.PermissionModel()), 14);
    for (P::PermissionType type : {P::Snapshot, P::Preview})
        EXPECT_EQ(dialog.PermissionModel()->GetLshByPermissionType(type).size(), 3u) << type;
    // This right applies to devices and not to cameras, so its one target is the recorder.
    EXPECT_EQ(dialog.PermissionModel()->GetLshByPermissionType(P::DeviceParameterConfiguration),
              std::vector<unsigned int>{DeviceKey()});
    // Rights without targets are held under kNoResource.
    EXPECT_TRUE(dialog.PermissionModel()->HasPerType(P::SendEmail, CUserPerModel::kNoResource));

    // Painted again before the second click, so that the rectangle belongs to the header's present
    // state.
    header->grab();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->CheckBoxRect().center());
    EXPECT_EQ(Ticked(*dialog.PermissionModel()), 0);
    EXPECT_TRUE(dialog.PermissionModel()->Permissions().empty());
}

TEST_F(UserManagementTest, AddingRefusesATakenNameAndRegistersTheRest)
{
    CUserConfig dialog(nullptr, nullptr);
    Levels(dialog)->setCurrentText("Operator");
    ChooseRow(dialog, "Send Email");
    PermissionRow(dialog, "Send Email")->setCheckState(Qt::Checked);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("pUserName"));
    name->setText("op2");
    // The refusal keeps the dialog open with its level and ticks, so the second attempt only has
    // to change the name.
    dialog.OnSave();
    EXPECT_EQ(CToolTip::text(), QString("This user name already exist."));
    EXPECT_EQ(dialog.result(), 0);
    name->setText(" op4 ");
    dialog.OnSave();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    ASSERT_NE(User("op4"), nullptr);
    EXPECT_EQ(User("op4")->GetLevel(), Zelvio::tagUserData::Operator);
    // The tick set before the refused attempt still reaches the user registered by the second one.
    EXPECT_TRUE(User("op4")->VerifyPermis(P::SendEmail, CUserPerModel::kNoResource));
    EXPECT_TRUE(User("op4")->CheckPassword("")) << "an empty password is a password";
}

// The seeded name holds dots, which are allowed; the slash is what gets refused.
TEST_F(UserManagementTest, AForbiddenCharacterInTheModifiedNameLeavesTheName)
{
    ASSERT_NE(Users()->RegisterUser("....etcpasswd", "x", Zelvio::tagUserData::Operator), nullptr);
    CUserConfig dialog(nullptr, User("....etcpasswd"));
    dialog.show();
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("pUserName"));
    // The click and End put the cursor behind the last character, so an accepted slash would show
    // at the end of the name. Keys are used because the refusal concerns typing.
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, "/");
    EXPECT_EQ(name->text(), QString("....etcpasswd"));
    EXPECT_EQ(CToolTip::text(), CValidateLineEdit::DefaultTip());
    // The text never changed, so there is nothing to save.
    EXPECT_FALSE(SaveEnabled(dialog));
}

TEST_F(UserManagementTest, WhoIsNoAdministratorGetsNothingToChange)
{
    LoginAs("op1");
    {
        CUserConfig dialog(nullptr, User("op1"));
        // An operator may open his own entry, but the permissions, the level and the defaults
        // button are all locked.
        EXPECT_FALSE(dialog.PermissionModel()->IsEditable());
        EXPECT_EQ(Tickable(*dialog.PermissionModel()), 0);
        EXPECT_FALSE(Levels(dialog)->isEnabled());
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("pDefaultBtn"))->isEnabled());
    }
    // Asks the manager directly: the refusal holds below the page as well, where no disabled
    // button is in the way.
    EXPECT_FALSE(Users()->UnregisterUser("op2"));
    EXPECT_NE(User("op2"), nullptr);
    EXPECT_TRUE(ErrorText(Users()->GetLastErrorCode()).endsWith("No privilege.")) << ErrorText(Users()->GetLastErrorCode()).toStdString();
}

// Checks the rule twice, in the dialog, where targets can't be ticked, and in the user object,
// which refuses them by itself.
TEST_F(UserManagementTest, AnAdministratorGrantsOnlyWhatHeHolds)
{
    LoginAs("chief");
    CUserConfig dialog(nullptr, User("op2"));
    ChooseRow(dialog, "Preview");
    // Seed() left chief with Preview on camera 0 only, so camera 1 in the same group can't be
    // passed on.
    EXPECT_TRUE(Target(dialog, Cam(0))->isCheckable());
    EXPECT_FALSE(Target(dialog, Cam(1))->isCheckable());
    EXPECT_TRUE(PermissionRow(dialog, "Snapshot")->isCheckable());

    Zelvio::CUser* op2 = User("op2");
    // Returns -1 and sets the error when a target is beyond the rights of the user logged in; 0
    // means that the rights were taken over.
    EXPECT_EQ(op2->SetAssignedPermises({{P::Preview, {Cam(1)}}}), -1);
    EXPECT_TRUE(ErrorText(op2->GetLastErrorCode()).endsWith("No privilege."));
    EXPECT_EQ(op2->SetAssignedPermises({{P::Preview, {Cam(0)}}}), 0);
    EXPECT_TRUE(op2->VerifyPermis(P::Preview, Cam(0)));
}
