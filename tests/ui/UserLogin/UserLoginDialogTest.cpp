#include "UserLogin/CUserLoginDialog.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The dialog over a user store of the test's own: empty until a super user
// registers.
class UserLoginDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CUserLoginDialog::SetLoginCheck(
            [this](const std::string& name, const std::string& password) {
                return !m_registered.empty() && name == m_registered[0] && password == m_registered[1];
            },
            [this](const std::string& text) { m_records.push_back(text); });
        CUserLoginDialog::SetRegistration([this] { return !m_registered.empty(); },
                                          [this](const std::string& name, const std::string& password) {
                                              m_registered = {name, password};
                                              return true;
                                          });
    }
    void TearDown() override
    {
        CUserLoginDialog::SetLoginCheck(nullptr, nullptr);
        CUserLoginDialog::SetRegistration(nullptr, nullptr);
    }
    static void Fill(CUserLoginDialog& dialog, const char* field, const char* text)
    {
        auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->setText(QString::fromLatin1(text));
    }

    std::vector<std::string> m_registered;
    std::vector<std::string> m_records;
};

}  // namespace

TEST_F(UserLoginDialogTest, WithoutUsersEveryModeRegistersTheSuperUserFirst)
{
    for (auto type : {CUserLoginDialog::StartUp, CUserLoginDialog::SwitchUser, CUserLoginDialog::Unlock}) {
        CUserLoginDialog dialog(type, nullptr);
        EXPECT_TRUE(dialog.IsRegistration());
        EXPECT_EQ(dialog.GetTitle(), QString("Register Administrator"));
    }

    CUserLoginDialog dialog(CUserLoginDialog::StartUp, nullptr);
    // An empty name and a verification that differs keep the dialog open.
    Fill(dialog, "pPassword", "Root-Pass-1");
    Fill(dialog, "pVerPassword", "Root-Pass-1");
    dialog.OnLogin();
    Fill(dialog, "pUserName", "root");
    Fill(dialog, "pVerPassword", "Root-Pass-2");
    dialog.OnLogin();
    EXPECT_TRUE(m_registered.empty());
    EXPECT_EQ(dialog.result(), 0);

    Fill(dialog, "pVerPassword", "Root-Pass-1");
    dialog.OnLogin();
    EXPECT_EQ(m_registered, (std::vector<std::string>{"root", "Root-Pass-1"}));
    EXPECT_EQ(m_records, std::vector<std::string>{"User Login"});
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));

    // Once a user exists the dialog logs in.
    CUserLoginDialog login(CUserLoginDialog::StartUp, nullptr);
    EXPECT_FALSE(login.IsRegistration());
    EXPECT_EQ(login.GetTitle(), QString("Login"));
}
