// E-mail through a local SMTP server: the mail as it arrives, the outcome
// the operator reads and the operation log, and the client going on while a
// server keeps a mail waiting.
#include "DBTestSupport.h"
#include "SmtpTestServer.h"

#include "BusinessRelated/CMailSender.h"
#include "BusinessRelated/SendEmail.h"
#include "Toast/CInformationDlg.h"

#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CPasswordHash.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace ZelvioTest;
using Zelvio::tagOperationLog;

namespace {

using Zelvio::CUserMgr;

class SendEmailTest : public UiDBTest {
protected:
    void SetUp() override
    {
        UiDBTest::SetUp();
        Zelvio::CSystemCfgMgr::Instance()->InitSystemMgr();
        m_presenter.emplace(&m_events);
        // An operator allowed to send e-mail, logged in.
        Zelvio::CPasswordHash::SetLimits(0, 0);
        CUserMgr::Instance()->InitUserMgr();
        ASSERT_NE(CUserMgr::Instance()->RegisterSuperAdmin("root", "Root-Pass-1"), nullptr);
        Zelvio::CUser* mailer = CUserMgr::Instance()->RegisterUser("mailer", "Mail-Pass-1", Zelvio::tagUserData::Operator);
        ASSERT_NE(mailer, nullptr);
        m_user = mailer->GetLSH();
        ASSERT_EQ(mailer->SetAssignedPermises({{Zelvio::tagPermissionData::SendEmail, {}}}), 0);
        ASSERT_TRUE(CUserMgr::Instance()->Login("mailer", "Mail-Pass-1"));
        Zelvio::CEmailCfg* email = Email();
        email->SetSMTPAddr("127.0.0.1");
        email->SetSMTPPort(m_server.Port());
        email->SetSMTPUserName("alarm-user");
        email->SetSMTPPwd("Secret-7");
        email->SetEmailFrom("client@zelvio.test");
        email->SetEmailTo("guard@zelvio.test");
        email->SetSSL(false);
    }
    void TearDown() override
    {
        CUserMgr::Instance()->UninitUserMgr();
        Zelvio::CPasswordHash::ResetLimits();
        m_presenter.reset();
        Zelvio::CSystemCfgMgr::Instance()->UninitSystemMgr();
        UiDBTest::TearDown();
    }

    static Zelvio::CEmailCfg* Email() { return Zelvio::CSystemCfgMgr::Instance()->GetEmailCfg(); }
    std::vector<tagOperationLog> Logs() const
    {
        std::vector<tagOperationLog> rows;
        Zelvio::COperationLogDataProcess::Select(rows, tagOperationLog::CategorySendEmail, {m_user}, uint32_t(-1),
                                                 uint32_t(-1), 0, 0x7fffffff, 100);
        return rows;
    }
    // The toast's text once the queued show has run.
    static QString Toast()
    {
        WaitForUi([] { return CInformationDlg::Instance() != nullptr; }, 2000);
        return ZelvioTest::Toast();
    }
    // The sends so far have ended and their outcomes were shown.
    static bool Ended() { return MailSendsEnded(30000); }
    // The event loop has turned once more since the call.
    static bool LoopTurns()
    {
        bool turned = false;
        QTimer::singleShot(0, [&turned] { turned = true; });
        return WaitForUi([&turned] { return turned; });
    }
    QString File(const std::string& name, const std::string& content)
    {
        WriteFile(m_dir.Path() / name, content);
        return AppFile(name);
    }

    SmtpTestServer m_server;
    std::vector<QString> m_events;
    std::optional<Presenter> m_presenter;
    uint32_t m_user = uint32_t(-1);
};

}  // namespace

TEST_F(SendEmailTest, MailWithAttachmentsArrivesAndTheSuccessIsLogged)
{
    const QString snapshot = File("gate.jpg", "JPEG picture of the gate");
    const QString details = File("alarm.txt", "motion 12:00");
    SendEmail("Motion alarm", "Motion at the gate", {snapshot, details}, nullptr);
    ASSERT_TRUE(Ended());

    const auto mails = m_server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    const SmtpTestServer::Mail& mail = mails[0];
    EXPECT_EQ(mail.from, "MAIL FROM:<client@zelvio.test>");
    ASSERT_EQ(mail.to.size(), 1u);
    EXPECT_EQ(mail.to[0], "RCPT TO:<guard@zelvio.test>");
    // The login uses the configured user name.
    const std::string login = QByteArray::fromBase64(QByteArray::fromStdString(mail.auth)).toStdString();
    EXPECT_EQ(login, std::string("\0alarm-user\0Secret-7", 20));
    EXPECT_NE(mail.data.find("Subject: Motion alarm"), std::string::npos) << mail.data;
    EXPECT_NE(mail.data.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(mail.data.find(QByteArray("Motion at the gate").toBase64().toStdString()), std::string::npos);
    EXPECT_NE(mail.data.find("filename=\"gate.jpg\""), std::string::npos);
    EXPECT_NE(mail.data.find(QByteArray("JPEG picture of the gate").toBase64().toStdString()), std::string::npos);
    EXPECT_NE(mail.data.find("filename=\"alarm.txt\""), std::string::npos);

    EXPECT_EQ(Toast(), QString("Email send successful."));
    EXPECT_TRUE(m_events.empty()) << "a success is a toast only";
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].LogType, tagOperationLog::EmailSendSuccess);
    EXPECT_STREQ(logs[0].Content, "Email send success");
    EXPECT_EQ(logs[0].DeviceLSH, uint32_t(-1));
    EXPECT_EQ(logs[0].StreamLSH, uint32_t(-1));
}

TEST_F(SendEmailTest, NonAsciiTextsAndALongSenderAndNoAttachments)
{
    Email()->SetEmailFrom(std::string(88, 'a') + "@zelvio.test");
    SendEmail(QString::fromUtf8("Alarm \xc3\xa9t\xc3\xa9"), QString::fromUtf8("Kamera \xc4\x8d. 3"), {}, nullptr);
    ASSERT_TRUE(Ended());
    const auto mails = m_server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    // Cut to the 63 bytes of the address field.
    EXPECT_EQ(mails[0].from, "MAIL FROM:<" + std::string(63, 'a') + ">");
    EXPECT_NE(mails[0].data.find("Subject: =?utf-8?B?"), std::string::npos) << mails[0].data;
    EXPECT_NE(mails[0].data.find(QByteArray("Kamera \xc4\x8d. 3").toBase64().toStdString()), std::string::npos);
    EXPECT_EQ(mails[0].data.find("filename="), std::string::npos);
    ASSERT_EQ(Logs().size(), 1u);
}

TEST_F(SendEmailTest, EachFailingStepShowsItsTextAndLogsTheFailure)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool missingFile;
        const char* text;
    };
    const Case cases[] = {
        {"construct", [] { Zelvio::CSystemCfgMgr::Instance()->GetEmailCfg()->SetEmailTo("a@b\r\nBcc: x@y"); },
         false, "Construct mail failed."},
        {"attachment", [] {}, true, "Add accessories failed."},
        // SMTP over TLS against a server that talks plain SMTP.
        {"ssl", [] { Zelvio::CSystemCfgMgr::Instance()->GetEmailCfg()->SetSSL(true); }, false,
         "Send email failed."},
        {"no server", [] { Zelvio::CSystemCfgMgr::Instance()->GetEmailCfg()->SetSMTPAddr(""); }, false,
         "Send email failed."},
    };
    size_t logged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Email()->SetEmailTo("guard@zelvio.test");
        Email()->SetSSL(false);
        Email()->SetSMTPAddr("127.0.0.1");
        c.prepare();
        m_events.clear();
        QStringList files {File("gate.jpg", "picture")};
        if (c.missingFile)
            files << AppFile("gone.jpg");
        SendEmail("Alarm", "Body", files, nullptr);
        ASSERT_TRUE(Ended());
        ASSERT_EQ(m_events.size(), 1u);
        EXPECT_TRUE(m_events[0].contains("Error code is")) << m_events[0].toStdString();
        // A send failure goes on with the server and its reason.
        EXPECT_TRUE(m_events[0].endsWith(c.text) || m_events[0].contains(QLatin1String(c.text) + " (127.0.0.1:")
                    || m_events[0].contains(QLatin1String(c.text) + " (:"))
            << m_events[0].toStdString();
        const auto logs = Logs();
        ASSERT_EQ(logs.size(), ++logged);
        EXPECT_EQ(logs.back().LogType, tagOperationLog::EmailSendFailed);
        EXPECT_STREQ(logs.back().Content, "Email send failed");
    }
    EXPECT_TRUE(m_server.Mails().empty());
}

TEST_F(SendEmailTest, WithoutThePermissionNothingIsSentOrLogged)
{
    ASSERT_TRUE(CUserMgr::Instance()->Login("root", "Root-Pass-1"));
    ASSERT_EQ(CUserMgr::Instance()->FindUserByName("mailer")->SetAssignedPermises({}), 0);
    ASSERT_TRUE(CUserMgr::Instance()->Login("mailer", "Mail-Pass-1"));
    SendEmail("Alarm", "Body", {}, nullptr);
    EXPECT_EQ(m_events, std::vector<QString>{QString("No email privilege.")});
    EXPECT_EQ(Toast(), QString("No email privilege."));
    EXPECT_EQ(m_server.Sessions(), 0);
    EXPECT_TRUE(Logs().empty());

    // Nobody logged in: refused as well.
    CUserMgr::Instance()->UninitUserMgr();
    CUserMgr::Instance()->InitUserMgr();
    m_events.clear();
    SendEmail("Alarm", "Body", {}, nullptr);
    EXPECT_EQ(m_events, std::vector<QString>{QString("No email privilege.")});
    EXPECT_EQ(m_server.Sessions(), 0);
}

// A server that takes the connection and says nothing holds the mail, not the
// client: the GUI thread goes on, and the outcome is shown once the server
// has answered, after the sending window has closed, for the operator who
// sent it and with the settings as they were when it left.
TEST_F(SendEmailTest, ASilentServerKeepsTheMailWaitingNotTheClient)
{
    auto window = std::make_unique<QWidget>();
    window->show();
    m_server.Hold();
    SendEmail("Motion alarm", "Motion at the gate", {File("gate.jpg", "picture")}, window.get());
    ASSERT_TRUE(WaitForUi([this] { return m_server.Held() == 1; }));
    ASSERT_TRUE(LoopTurns());
    EXPECT_EQ(m_server.Held(), 1);
    EXPECT_EQ(CInformationDlg::Instance(), nullptr) << "no outcome before the server has spoken";
    EXPECT_TRUE(Logs().empty());

    window.reset();
    ASSERT_TRUE(CUserMgr::Instance()->Login("root", "Root-Pass-1"));
    Email()->SetEmailTo("night@zelvio.test");
    m_server.Release();
    ASSERT_TRUE(Ended());
    const auto mails = m_server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, std::vector<std::string>{"RCPT TO:<guard@zelvio.test>"});
    EXPECT_NE(mails[0].data.find("filename=\"gate.jpg\""), std::string::npos);
    ASSERT_EQ(Toast(), QString("Email send successful."));
    EXPECT_EQ(CInformationDlg::Instance()->parentWidget(), nullptr);
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u) << "logged for the operator who sent it";
    EXPECT_EQ(logs[0].LogType, tagOperationLog::EmailSendSuccess);
}

// Two mails at once, one held by a silent server and one refused at once:
// each has its own outcome and reason, the second does not wait for the first.
TEST_F(SendEmailTest, TwoSendsAtOnceEachGetTheirOwnOutcome)
{
    m_server.Hold();
    SendEmail("First", "held", {}, nullptr);
    ASSERT_TRUE(WaitForUi([this] { return m_server.Held() == 1; }));
    Email()->SetSMTPPort(1);
    SendEmail("Second", "refused", {}, nullptr);
    ASSERT_TRUE(WaitForUi([this] { return !m_events.empty(); }));
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].endsWith("Send email failed. (127.0.0.1:1: Couldn't connect to server)"))
        << m_events[0].toStdString();
    EXPECT_EQ(m_server.Held(), 1);

    m_server.Release();
    ASSERT_TRUE(Ended());
    const auto mails = m_server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_NE(mails[0].data.find("Subject: First"), std::string::npos);
    EXPECT_EQ(Toast(), QString("Email send successful."));
    EXPECT_EQ(m_events.size(), 1u) << "the success is a toast only";
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 2u);
    std::vector<int> types {logs[0].LogType, logs[1].LogType};
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<int> {tagOperationLog::EmailSendSuccess, tagOperationLog::EmailSendFailed}));
}

// The client's end gives up a send under way: no outcome is shown or logged
// afterwards, and sends after it work as before.
TEST_F(SendEmailTest, AtTheClientsEndASendUnderWayIsGivenUp)
{
    m_server.Hold();
    SendEmail("Alarm", "Body", {}, nullptr);
    ASSERT_TRUE(WaitForUi([this] { return m_server.Held() == 1; }));
    EXPECT_EQ(CMailSender::Close(0), 1);
    EXPECT_EQ(CMailSender::Pending(), 0);
    m_server.Release(false);
    ASSERT_TRUE(WaitForUi([] { return CMailSender::Running() == 0; }, 30000));
    // Anything it posted came before this.
    ASSERT_TRUE(LoopTurns());
    EXPECT_EQ(CInformationDlg::Instance(), nullptr);
    EXPECT_TRUE(m_events.empty());
    EXPECT_TRUE(Logs().empty());

    SendEmail("Alarm", "Body", {}, nullptr);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Toast(), QString("Email send successful."));
    EXPECT_EQ(m_server.Mails().size(), 1u);
}
