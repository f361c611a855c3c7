// The forced change of a factory password, and the whole road of a new
// camera from the LAN search to its own password.
#include "DeviceDialogFixture.h"

#include "DeviceManage/CAddDvrDialog.h"
#include "DeviceManage/CModifyPasswordDialog.h"
#include "Dialog/CWarningDlg.h"
#include "Log/LogService.h"
#include "vydr/QtVydr.h"
#include "vydr/QtVydrItemModel.h"

#include <QDirIterator>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <functional>

using namespace ZelvioTest;
using Zelvio::CHandle;
using Zelvio::CDevice;

namespace {

class ModifyPasswordTest : public DeviceDialogTest {
protected:
    CHandle<CDevice> Camera()
    {
        auto cam = Devices()->CreateDeviceByIP("Cam", "127.0.0.21", 8000, "admin", "418305", "");
        EXPECT_TRUE(cam->Login());
        return cam;
    }
    static void Type(CModifyPasswordDialog& dialog, const QString& fresh, const QString& again)
    {
        Edit(&dialog, "m_pNewPasswordLEdit")->setText(fresh);
        Edit(&dialog, "m_pConfirmPasswordLEdit")->setText(again);
    }
    // Answers the next message box, keeping its text.
    static void AnswerBox(QString* text)
    {
        AnswerNextModal<CWarningDlg>([text](CWarningDlg* box) {
            *text = box->findChild<QLabel*>("m_pInfoLabel")->text();
            box->accept();
        });
    }
    static bool Logs(const char* address, const char* password)
    {
        const int32_t user = CORLINK_Login_V30(address, 8000, "admin", password, nullptr);
        if (user >= 0)
            CORLINK_Logout_V30(user);
        return user >= 0;
    }
};

}  // namespace

TEST_F(ModifyPasswordTest, TheNewPasswordIsCheckedInOrder)
{
    auto cam = Camera();
    CModifyPasswordDialog dialog(cam, nullptr);
    dialog.show();
    EXPECT_EQ(Edit(&dialog, "m_pNickNameLEdit")->text(), QStringLiteral("Cam"));
    EXPECT_EQ(Edit(&dialog, "m_pIpLEdit")->text(), QStringLiteral("127.0.0.21"));
    EXPECT_EQ(Edit(&dialog, "m_pUserNameLEdit")->text(), QStringLiteral("admin"));
    EXPECT_FALSE(Edit(&dialog, "m_pUserNameLEdit")->isEnabled());
    EXPECT_EQ(Edit(&dialog, "m_pNewPasswordLEdit")->maxLength(), 16);
    EXPECT_EQ(Edit(&dialog, "m_pConfirmPasswordLEdit")->maxLength(), 16);
    const struct {
        const char* fresh;
        const char* again;
        const char* focus;
        const char* at;
        const char* tip;
    } cases[] = {
        {"a'b", "a'b", "m_pNewPasswordLEdit", "m_pNewPasswordLEdit", "Password cannot contain the following symbol (')."},
        {"ab", "a'b", "m_pConfirmPasswordLEdit", "m_pConfirmPasswordLEdit",
         "Password cannot contain the following symbol (')."},
        {"", "", "m_pNewPasswordLEdit", "m_pNewPasswordLEdit", "Password cannot be empty."},
        {"Secret-9", "secret-9", "m_pConfirmPasswordLEdit", "m_pConfirmPasswordLEdit",
         "The password you typed do not match."},
        {"418305", "418305", "m_pConfirmPasswordLEdit", "m_pNewPasswordLEdit", "Please do not use original password!"},
    };
    for (const auto& c : cases) {
        Type(dialog, c.fresh, c.again);
        dialog.OnModifyPassword();
        EXPECT_EQ(Tip(), QString::fromLatin1(c.tip)) << c.tip;
        EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QWidget*>(c.focus)) << c.tip;
        EXPECT_TRUE(dialog.isVisible()) << c.tip;
        CToolTip::HideTipImmediately();
    }
    EXPECT_FALSE(dialog.IsChanged());
    EXPECT_TRUE(Logs("127.0.0.21", "418305"));
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_SetSingleUserPWD"), 0u);
}

TEST_F(ModifyPasswordTest, SixteenCharactersGoInFullAndTheDeviceLogsInWithThem)
{
    auto cam = Camera();
    CModifyPasswordDialog dialog(cam, nullptr);
    dialog.show();
    const QString sixteen = QStringLiteral("Sixteen-Chars-Pw");
    QLineEdit* fresh = Edit(&dialog, "m_pNewPasswordLEdit");
    fresh->clear();
    QTest::keyClicks(fresh, sixteen + "X");
    EXPECT_EQ(fresh->text(), sixteen);
    Edit(&dialog, "m_pConfirmPasswordLEdit")->setText(sixteen);
    QString box;
    AnswerBox(&box);
    dialog.OnModifyPassword();
    EXPECT_EQ(box, QStringLiteral("Password changed successfully!"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.IsChanged());
    EXPECT_TRUE(Logs("127.0.0.21", "Sixteen-Chars-Pw"));
    EXPECT_FALSE(Logs("127.0.0.21", "418305"));
    EXPECT_STREQ(Row(cam).UserPwd, "Sixteen-Chars-Pw");
    EXPECT_TRUE(cam->m_bOnline.load());
}

TEST_F(ModifyPasswordTest, ARefusalKeepsTheFactoryPasswordAndTheEventCarriesTheSdkText)
{
    auto cam = Camera();
    ASSERT_TRUE(CorlinkSim_FailCall("cam", "CORLINK_SetSingleUserPWD", 401));
    CModifyPasswordDialog dialog(cam, nullptr);
    dialog.show();
    Type(dialog, "Secret-9", "Secret-9");
    QString box;
    AnswerBox(&box);
    dialog.OnModifyPassword();
    EXPECT_EQ(box, QStringLiteral("Password changed failed!"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.IsChanged());
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0], QStringLiteral("Password changed failed!Not enough permissions."));
    EXPECT_STREQ(Row(cam).UserPwd, "418305");
    EXPECT_TRUE(Logs("127.0.0.21", "418305"));
}

TEST_F(ModifyPasswordTest, WhileTheFactoryPasswordStaysTheChangeIsAskedAgainAfterAddAndModify)
{
    // A device that refuses every change: asked again after each refusal,
    // but not for ever, and the add still ends with the device listed.
    ASSERT_TRUE(CorlinkSim_FailCall("cam", "CORLINK_SetSingleUserPWD", 401));
    int asked = 0;
    std::function<void()> answer = [&] {
        AnswerNextModal<CModifyPasswordDialog>([&](CModifyPasswordDialog* change) {
            ++asked;
            Type(*change, "Secret-9", "Secret-9");
            QString box;
            AnswerBox(&box);
            change->OnModifyPassword();
            EXPECT_EQ(box, QStringLiteral("Password changed failed!"));
            if (asked < CAddDvrDialog::kPasswordChangeTries)
                answer();
        });
    };
    answer();
    CAddDvrDialog add(CHandle<CDevice>(), nullptr);
    add.ShowIPAndPort(QStringLiteral("127.0.0.21"), QStringLiteral("8000"));
    Edit(&add, "m_pNickNameLEdit")->setText("Cam");
    add.OnAddDVR();
    EXPECT_EQ(add.result(), QDialog::Accepted);
    EXPECT_EQ(asked, CAddDvrDialog::kPasswordChangeTries);
    CHandle<CDevice> cam = Devices()->FindDevice(std::string("Cam"));
    ASSERT_FALSE(cam.Empty());
    EXPECT_GE(m_model->GetDeviceRowIndex(cam), 0);
    EXPECT_STREQ(Row(cam).UserPwd, "418305");

    // A modify that logs in on the factory password asks too.
    ASSERT_TRUE(CorlinkSim_FailCall("cam", "CORLINK_SetSingleUserPWD", 0));
    bool forced = false;
    AnswerNextModal<CModifyPasswordDialog>([&](CModifyPasswordDialog* change) {
        forced = true;
        Type(*change, "Secret-9", "Secret-9");
        QString box;
        AnswerBox(&box);
        change->OnModifyPassword();
    });
    CAddDvrDialog modify(cam, nullptr);
    Edit(&modify, "m_pNickNameLEdit")->setText("Hall camera");
    modify.OnModifyDVR();
    EXPECT_EQ(modify.result(), QDialog::Accepted);
    EXPECT_TRUE(forced);
    EXPECT_STREQ(Row(cam).Name, "Hall camera");
    EXPECT_STREQ(Row(cam).UserPwd, "Secret-9");
    EXPECT_TRUE(Logs("127.0.0.21", "Secret-9"));
}

// The demo world: the new camera from the search to its own password, and
// back to the factory password with its restore code.
class OnboardingTest : public ModifyPasswordTest {
protected:
    const char* World() const override { return nullptr; }
    static bool Rows(QtVydr& dialog, int rows)
    {
        return VydrSim_Flush() && WaitForUi([&] { return dialog.ItemModel()->rowCount() == rows; });
    }
    static int RowOf(QtVydr& dialog, const char* serial)
    {
        for (int row = 0; row < dialog.ItemModel()->rowCount(); ++row)
            if (dialog.ItemModel()->index(row, QtVydrItemModel::SerialNumber).data().toString() == serial)
                return row;
        return -1;
    }
    static QString AddedCell(QtVydr& dialog, int row)
    {
        return dialog.ItemModel()->index(row, QtVydrItemModel::BeAdded).data().toString();
    }
    static void Select(QtVydr& dialog, int row)
    {
        QTreeView* table = dialog.findChild<QTreeView*>("tableWidgetDevice");
        table->selectionModel()->setCurrentIndex(dialog.ItemModel()->index(row, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        dialog.OnDeviceTableClicked(dialog.ItemModel()->index(row, 0));
    }
    // Every file under the application directory, and the settings store.
    std::string Everything() const
    {
        std::string all;
        QDirIterator files(QString::fromStdString(m_dir.Dir()), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll().toStdString();
        }
        return all;
    }

    static constexpr const char* kFresh = "ZV-IPC0100-2026A0007";
};

TEST_F(OnboardingTest, TheNewCameraIsAddedOnItsFactoryPasswordAndMadeToChangeIt)
{
    // The log file beside the program and the debug lines, as the client
    // writes them, so that what reaches them can be read afterwards.
    const std::string logDir = m_dir.Dir() + "/Log/";
    QDir().mkpath(QString::fromStdString(logDir));
    ASSERT_EQ(EnableTarget(LOG_FILE, logDir.c_str(), 0, 0), LOG_OK);
    testing::internal::CaptureStderr();
    {
        QtVydr search(QtVydr::DeviceFilter, nullptr);
        search.SetTitle(QStringLiteral("Online Device"));
        search.show();
        ASSERT_TRUE(Rows(search, 3));
        const int row = RowOf(search, kFresh);
        ASSERT_GE(row, 0);
        EXPECT_EQ(AddedCell(search, row), QStringLiteral("No"));
        Select(search, row);
        EXPECT_EQ(Edit(&search, "lineEditMacAddr")->text(), QStringLiteral("02:5a:56:00:00:07"));
        EXPECT_EQ(Edit(&search, "lineEditSoftVersion")->text(), QStringLiteral("V5.5.0 build 261201"));
        // Longer than its field, the version shows from its "V".
        EXPECT_EQ(Edit(&search, "lineEditSoftVersion")->cursorPosition(), 0);
        QCoreApplication::processEvents();
        Keep(ZelvioTest::Grab(search), QStringLiteral("dm-vydr.png"));
        search.reject();
    }

    // The add dialog takes the picked device and logs in on 418305; the
    // change dialog comes up at once and is answered with a new password.
    CAddDvrDialog add(CHandle<CDevice>(), nullptr);
    // Titled as the device page opens it.
    add.SetTitle(QStringLiteral("Add DVR"));
    add.SetConfirmBtnText(QStringLiteral("Add"));
    add.show();
    add.ShowIPAndPort(QStringLiteral("127.0.0.6"), QStringLiteral("8000"));
    Edit(&add, "m_pNickNameLEdit")->setText("New camera");
    EXPECT_EQ(Edit(&add, "m_pPasswordLEdit")->text(), QStringLiteral("418305"));
    QCoreApplication::processEvents();
    Keep(ZelvioTest::Grab(add), QStringLiteral("dm-add.png"));
    bool forced = false;
    QString box;
    AnswerNextModal<CModifyPasswordDialog>([&](CModifyPasswordDialog* change) {
        forced = true;
        QCoreApplication::processEvents();
        Keep(ZelvioTest::Grab(*change), QStringLiteral("dm-password.png"));
        Type(*change, "Camera-Pass-7", "Camera-Pass-7");
        AnswerBox(&box);
        change->OnModifyPassword();
    });
    add.OnAddDVR();
    ASSERT_EQ(add.result(), QDialog::Accepted);
    EXPECT_TRUE(forced);
    EXPECT_EQ(box, QStringLiteral("Password changed successfully!"));
    CHandle<CDevice> camera = Devices()->FindDevice(std::string("New camera"));
    ASSERT_FALSE(camera.Empty());
    EXPECT_TRUE(camera->m_bOnline.load());
    EXPECT_STREQ(Row(camera).Identifier, kFresh);
    EXPECT_TRUE(Logs("127.0.0.6", "Camera-Pass-7"));
    EXPECT_FALSE(Logs("127.0.0.6", "418305"));

    {
        QtVydr search(QtVydr::DeviceFilter, nullptr);
        ASSERT_TRUE(Rows(search, 3));
        EXPECT_EQ(AddedCell(search, RowOf(search, kFresh)), QStringLiteral("Yes"));
        search.show();
        Select(search, RowOf(search, kFresh));
        Edit(&search, "m_pDefaultPwdLEdit")->setText("ZV-RESTORE-0007");
        search.OnDefaultPassword();
        EXPECT_EQ(Toast(), QStringLiteral("Restore default password succeed."));
        search.reject();
    }
    EXPECT_TRUE(Logs("127.0.0.6", "418305"));
    EXPECT_FALSE(Logs("127.0.0.6", "Camera-Pass-7"));

    // Neither password nor code is kept in the clear anywhere beside the
    // program, the log and the remembered values included, nor printed.
    DisableTarget(LOG_FILE);
    const std::string debug = testing::internal::GetCapturedStderr();
    EXPECT_NE(debug.find("[OL] Online info"), std::string::npos);
    QSettings temporary(QStringLiteral("Temporary"), QStringLiteral("DeviceDialogTest"));
    temporary.sync();
    const std::string log = ReadFile(std::filesystem::path(logDir) / "ClientLog_1_W.log");
    EXPECT_FALSE(log.empty());
    QFile store(temporary.fileName());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly)) << temporary.fileName().toStdString();
    const std::string remembered = store.readAll().toStdString();
    EXPECT_NE(remembered.find("Device"), std::string::npos);
    const std::string stored = Everything();
    for (const char* secret : {"Camera-Pass-7", "ZV-RESTORE-0007"}) {
        EXPECT_EQ(stored.find(secret), std::string::npos) << secret;
        EXPECT_EQ(debug.find(secret), std::string::npos) << secret;
        EXPECT_EQ(remembered.find(secret), std::string::npos) << secret;
    }
    EXPECT_EQ(temporary.value("Device/UserName").toString(), QStringLiteral("admin"));
    EXPECT_FALSE(temporary.value("Device/Password").toString().isEmpty());
    EXPECT_EQ(Zelvio::CSingleton<CTemporaryMgr>::Instance()->GetValue("Device/Password").toString(),
              QStringLiteral("Camera-Pass-7"));
    for (const QString& event : m_events)
        EXPECT_FALSE(event.contains("Camera-Pass-7") || event.contains("ZV-RESTORE"));
}
