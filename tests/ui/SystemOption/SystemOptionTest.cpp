// The client's settings dialog: what it shows of the stored settings, what
// Save checks and writes, the folder question, the rights and the test mail.
#include "../BusinessRelated/SmtpTestServer.h"
#include "HangGuard.h"
#include "StuckFifo.h"
#include "MainViewBusiness/LiveViewFixture.h"
#include "UiTestSupport.h"

#include "Dialog/CWarningDlg.h"
#include "Public/CPathComboBox.h"
#include "SystemOption/CSystemOptionWidget.h"
#include "ToolTip/CToolTip.h"
#include "Widget/CRankButton.h"

#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"

#include <corlink/CorlinkSim.h>
#include <utilo/UtiloSim.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <filesystem>

using namespace ZelvioTest;
using Zelvio::tagSystemParamData;

namespace {

// Each test works on a dialog that is built only when first asked for. That lets a test change the
// stored settings, drop m_dialog, and have the next Dialog() or Find() build a new one that reads
// them. SetUp leaves known values behind: root logged in, a mail account pointing at the local
// server and a log retention of 15.
class SystemOptionTest : public LiveViewTest {
protected:
    void SetUp() override
    {
        LiveViewTest::SetUp();
        ASSERT_TRUE(Zelvio::CUserMgr::Instance()->Login("root", "Root-Pass-1"));
        // 100 * 2^30 is 102400 times the 2^20 that the folder test gives its short folders, so
        // other saves into this directory do not meet the question about missing space.
        UtiloSim_SetFreeSpace(m_dir.Dir().c_str(), 100ull << 30);
        Zelvio::CEmailCfg* email = Email();
        email->SetSMTPAddr("127.0.0.1");
        // The server is a member and therefore exists before SetUp runs; its port is only known at
        // run time and has to be asked for.
        email->SetSMTPPort(m_server.Port());
        email->SetSMTPUserName("alarm-user");
        email->SetSMTPPwd("Secret-7");
        email->SetEmailFrom("client@zelvio.test");
        email->SetEmailTo("guard@zelvio.test");
        email->Save();
        // The refusal test relies on this 15: it expects to read it back after every refused save.
        Settings()->SetLogRetentionTime(15);
        Settings()->Save();
    }
    void TearDown() override
    {
        // The dialog goes first, so that it is no longer alive while the base fixture takes its
        // own state down.
        m_dialog.reset();
        // The tip is static state that outlives the dialog; one left showing would be read by
        // Tip() in the next test.
        CToolTip::HideTipImmediately();
        LiveViewTest::TearDown();
    }
    static Zelvio::CSystemCfg* Settings() { return Zelvio::CSystemCfgMgr::Instance()->GetSystemCfg(); }
    static Zelvio::CEmailCfg* Email() { return Zelvio::CSystemCfgMgr::Instance()->GetEmailCfg(); }
    // Builds the dialog on first use and shows it, because several tests check isVisible() on it
    // or on its children. The reference is good only until m_dialog is reset.
    CSystemOptionWidget& Dialog()
    {
        if (!m_dialog) {
            m_dialog = std::make_unique<CSystemOptionWidget>();
            m_dialog->show();
        }
        return *m_dialog;
    }
    // Looks a child up by object name, building the dialog if there is none. A wrong name is
    // recorded as a failure without ending the test, and callers use the pointer at once, so names
    // must match the dialog's. Pointers kept from here dangle once m_dialog is reset.
    template <class Widget>
    Widget* Find(const char* name)
    {
        Widget* widget = Dialog().findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The test mail, its outcome shown.
    void TestMail()
    {
        // The click handler only starts the mail; the wait, at most 30000 ms, lets the outcome
        // arrive before the caller looks at toast, tip or events. It must also succeed when
        // nothing was sent, as with an empty port.
        Dialog().OnBtnTestEmailClicked();
        EXPECT_TRUE(MailSendsEnded(30000));
    }
    // A hidden tip gives an empty string, so comparing with "" checks that no tip is showing.
    QString Tip() const { return CToolTip::isVisible() ? CToolTip::text() : QString(); }
    // The text of the next question, answered with the button.
    void AnswerQuestion(QString* asked, int answer)
    {
        // Has to be called before the action that raises the question, since that action does not
        // return until the box is closed. The string behind asked must still exist then; if no
        // question comes it stays empty and the caller's comparison fails.
        AnswerNextModal<CWarningDlg>([asked, answer](CWarningDlg* box) {
            *asked = box->findChild<QLabel*>("m_pInfoLabel")->text();
            // The answer becomes the result of the box: the tests pass 1 to agree and 0 to
            // decline.
            box->done(answer);
        });
    }

    SmtpTestServer m_server;
    std::unique_ptr<CSystemOptionWidget> m_dialog;
};

}  // namespace

TEST_F(SystemOptionTest, StoredValuesShowAndThoseOutsideTheListsAreKept)
{
    // The first three values have a list entry. 40 has none: the field shows an empty text, the
    // dialog still counts as unchanged, and saving must leave 40 stored instead of replacing it
    // with some entry.
    struct Case {
        unsigned int retention;
        QString shown;
        unsigned int saved;
    } cases[] = {{7, "A Week", 7}, {15, "Hafe A Month", 15}, {30, "A Month", 30}, {40, "", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retention);
        Settings()->SetLogRetentionTime(c.retention);
        Settings()->Save();
        // The stored value was changed behind the dialog's back, so the old dialog is dropped and
        // the next Find() builds one that reads it.
        m_dialog.reset();
        EXPECT_EQ(Find<QComboBox>("m_pCmbLogRemainTime")->currentText(), c.shown);
        EXPECT_FALSE(Dialog().IsChanged());
        ASSERT_TRUE(Dialog().OnSave());
        EXPECT_EQ(Settings()->GetSystemParamData().LogRetentionTime, c.saved);
    }

    // A dwell time between two entries shows the next one: changed at once,
    // so closing asks.
    Settings()->SetTVWallCycleTime(25);
    Settings()->Save();
    m_dialog.reset();
    EXPECT_EQ(Find<QComboBox>("m_pCmbTvwallCycleTime")->currentText(), QStringLiteral("30s"));
    // The field says 30 while 25 is stored, so the dialog differs from the settings although
    // nobody touched it.
    EXPECT_TRUE(Dialog().IsChanged());
    QString asked;
    // Declining must leave the stored 25 alone; agreeing would have written the 30 on show.
    AnswerQuestion(&asked, 0);
    Dialog().OnClose();
    EXPECT_EQ(asked, QStringLiteral("Do you want to save the modified system settings?"));
    EXPECT_EQ(Settings()->GetSystemParamData().TVWallCycleTime, 25u);

    // The time of day only with its box.
    m_dialog.reset();
    // setChecked() does not emit clicked(), so the handler is called by hand here. The click()
    // further down turns the box on again and goes through the dialog's own connection.
    Find<QCheckBox>("m_pChkAutoSyncTime")->setChecked(false);
    Dialog().OnChkAutoSyncTime();
    EXPECT_FALSE(Find<QTimeEdit>("m_pEditSyncTime")->isEnabled());
    Find<QCheckBox>("m_pChkAutoSyncTime")->click();
    EXPECT_TRUE(Find<QTimeEdit>("m_pEditSyncTime")->isEnabled());
}

TEST_F(SystemOptionTest, NetworkPerformanceSetsTheConnectTimeAndSavingLogsOnlyChanges)
{
    // No change: the notice, no log.
    Dialog().OnSave();
    EXPECT_EQ(Toast(), QStringLiteral("Save successful."));
    // The count rises by one for each save that changed something: 0 here, 3 after the three ranks
    // below, 4 after the new server.
    EXPECT_EQ(Logs(1800), "0");

    // The stored value runs against the rank, 3 minus rank: rank 1 is stored as 2, rank 3 as 0,
    // rank 2 as 1. Each row differs from the one before it, so every save is a real change and
    // adds its log entry.
    struct Case {
        unsigned int rank;
        int stored;
        uint32_t timeout;
    } cases[] = {{1, 2, 30000}, {3, 0, 3000}, {2, 1, 15000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        Find<CRankButton>("m_pRankBtnNetworkPerformance")->SetRank(c.rank);
        ASSERT_TRUE(Dialog().OnSave());
        EXPECT_EQ(int(Settings()->GetSystemParamData().NetworkPerformance), c.stored);
        // Storing the setting is not enough: the save must also hand the connect time to the
        // library, whose simulation reports it here.
        EXPECT_EQ(CorlinkSim_ConnectTime(), c.timeout);
        EXPECT_EQ(Toast(), QStringLiteral("Save successful.The network performance modified, please re-preview."));
    }
    EXPECT_EQ(Logs(1800), "3");

    // Only the server changed: saved and logged.
    Find<QLineEdit>("m_pEditSmtpServer")->setText("mail.zelvio.test");
    ASSERT_TRUE(Dialog().OnSave());
    EXPECT_EQ(std::string(Email()->GetEmailData().SMTPAddr), "mail.zelvio.test");
    EXPECT_EQ(Toast(), QStringLiteral("Save successful."));
    EXPECT_EQ(Logs(1800), "4");
    // The stored password is not put into its field, so an empty field has to mean "unchanged";
    // otherwise each save of another setting would wipe it.
    EXPECT_EQ(std::string(Email()->GetEmailData().SMTPPwd), "Secret-7") << "an empty field keeps the password";
    EXPECT_TRUE(Find<QLineEdit>("m_pEditPassword")->text().isEmpty()) << "the password is never shown";
}

TEST_F(SystemOptionTest, ChecksRefuseTheWholeSaveAtTheirField)
{
    // Each of the first three rows breaks one check and leaves the other fields good. The last
    // shows that a colon, refused in the server name, is allowed in the password. It must stay
    // last: it saves a retention of 30, while the refused rows expect 15 to be stored still.
    struct Case {
        const char* port;
        const char* server;
        const char* password;
        QString tip;
    } cases[] = {
        {"", "127.0.0.1", "", "SMTP port No. ranges from 1 to 65535."},
        {"25", "127.0.0.1", "pa'ss", "Password contain the following symbol (')."},
        {"25", "smtp:25", "", "SMTP cannot contain the following symbol (')."},
        {"25", "127.0.0.1", "pa:ss", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip.toStdString());
        // A new dialog for each row, so that no input or page of a refused row carries over into
        // the next.
        m_dialog.reset();
        // Without this the tip of the previous row could be taken for the tip of this one.
        CToolTip::HideTipImmediately();
        // A valid change on another page, entry 2 being 30 days. If pages were written before all
        // checks had passed, the stored 15 would turn into 30 and give it away.
        Find<QComboBox>("m_pCmbLogRemainTime")->setCurrentIndex(2);
        Find<QLineEdit>("m_pEditSmtpPort")->setText(c.port);
        Find<QLineEdit>("m_pEditSmtpServer")->setText(c.server);
        Find<QLineEdit>("m_pEditPassword")->setText(c.password);
        const bool saved = Dialog().OnSave();
        EXPECT_EQ(saved, c.tip.isEmpty());
        EXPECT_EQ(Tip(), c.tip);
        if (!saved) {
            // The refusal has to bring the page with the faulty field to the front, whichever page
            // was open.
            EXPECT_EQ(Find<QStackedWidget>("m_pStackedWidget")->currentIndex(), CSystemOptionWidget::kEmailPage);
            EXPECT_EQ(Settings()->GetSystemParamData().LogRetentionTime, 15u) << "no page saved";
        }
    }
    // Only the last row was accepted, so its password is the one stored.
    EXPECT_EQ(std::string(Email()->GetEmailData().SMTPPwd), "pa:ss");

    // Saving from the closing question: a refused field keeps the dialog
    // open on it, with the input.
    Find<QLineEdit>("m_pEditSmtpPort")->clear();
    QString asked;
    // The answer 1 agrees to save; the save then fails on the emptied port, and closing must stop
    // there.
    AnswerQuestion(&asked, 1);
    Dialog().OnClose();
    EXPECT_EQ(asked, QStringLiteral("Do you want to save the modified system settings?"));
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_EQ(Tip(), QStringLiteral("SMTP port No. ranges from 1 to 65535."));
}

TEST_F(SystemOptionTest, TwoShortFoldersAskOnceAndCancelKeepsThemWhileTheRestIsSaved)
{
    const std::string video = m_dir.File("short-video");
    const std::string pictures = m_dir.File("short-pictures");
    std::filesystem::create_directories(video);
    std::filesystem::create_directories(pictures);
    // 2^20 for each folder is little enough to raise the question for both.
    UtiloSim_SetFreeSpace(video.c_str(), 1ull << 20);
    UtiloSim_SetFreeSpace(pictures.c_str(), 1ull << 20);
    // The stored paths are read before the save, as the values that declining has to bring back.
    const QString storedVideo = QString::fromLatin1(Settings()->GetSystemParamData().VideoFile);
    const QString storedPictures = QString::fromLatin1(Settings()->GetSystemParamData().CaptureFile);
    // The first item added to an emptied combo box becomes its current one, so the short folder
    // counts as chosen without setting an index.
    Find<QComboBox>("m_pCmbVideoSavePath")->clear();
    Find<QComboBox>("m_pCmbVideoSavePath")->addItem(QString::fromStdString(video));
    Find<QComboBox>("m_pCmbPicSavePath")->clear();
    Find<QComboBox>("m_pCmbPicSavePath")->addItem(QString::fromStdString(pictures));
    Find<QComboBox>("m_pCmbLogRemainTime")->setCurrentIndex(2);

    QString asked;
    // This answers a single question, so the one text must name both folders.
    AnswerQuestion(&asked, 0);
    // Declining the paths is not a failed save: OnSave() still returns true and writes the other
    // settings.
    ASSERT_TRUE(Dialog().OnSave());
    EXPECT_EQ(asked, QStringLiteral("Video files directory space is not enough. Picture files directory space is not "
                                    "enough. Do you still want to save the path(s)?"));
    EXPECT_EQ(Find<QComboBox>("m_pCmbVideoSavePath")->currentText(), storedVideo);
    EXPECT_EQ(Find<QComboBox>("m_pCmbPicSavePath")->currentText(), storedPictures);
    EXPECT_EQ(QString::fromLatin1(Settings()->GetSystemParamData().VideoFile), storedVideo);
    EXPECT_EQ(Settings()->GetSystemParamData().LogRetentionTime, 30u);
}

TEST_F(SystemOptionTest, ANewDisplayScaleIsAnnouncedOnSaveNotBefore)
{
    // The spy is attached before the choice is made, so an announcement made too early, on
    // choosing, would be counted.
    QSignalSpy announced(&Dialog(), &CSystemOptionWidget::SignalDisplayScaleChanged);
    Find<QComboBox>("m_pCmbDisplayScale")->setCurrentIndex(2);
    EXPECT_EQ(announced.count(), 0);
    ASSERT_TRUE(Dialog().OnSave());
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(int(Settings()->GetSystemParamData().DisplayScale), 2);
    // The count is not reset: it stays at 1 only if this second save, with the scale already
    // stored, emits nothing.
    Dialog().OnSave();
    EXPECT_EQ(announced.count(), 1) << "an unchanged scale says nothing";
}

TEST_F(SystemOptionTest, TheTestMailUsesTheTypedValuesAndReportsARefusedLogin)
{
    // Typed, not saved: another recipient.
    Find<QLineEdit>("m_pEditEmailTo")->setText("night@zelvio.test");
    TestMail();
    ASSERT_EQ(m_server.Mails().size(), 1u);
    const SmtpTestServer::Mail mail = m_server.Mails()[0];
    EXPECT_NE(mail.to[0].find("night@zelvio.test"), std::string::npos);
    EXPECT_NE(mail.data.find("Subject: Email Test"), std::string::npos) << mail.data;
    EXPECT_NE(mail.data.find("charset=utf-8"), std::string::npos);
    // The body travels in base64, so the encoded text is searched for. The sentence has 27 bytes,
    // nine whole groups of three, and encodes to 36 characters without padding; it is therefore
    // found even when more text follows it.
    EXPECT_NE(mail.data.find(QByteArray("Email test send successful.").toBase64().toStdString()), std::string::npos);
    EXPECT_EQ(Toast(), QStringLiteral("Email test send successful."));
    // The mail went to the typed address, but sending it must not store that address; the dialog
    // still counts as changed.
    EXPECT_EQ(std::string(Email()->GetEmailData().EmailTo), "guard@zelvio.test");
    EXPECT_TRUE(Dialog().IsChanged());

    // No port: the tip and no connection.
    const int sessions = m_server.Sessions();
    Find<QLineEdit>("m_pEditSmtpPort")->clear();
    TestMail();
    EXPECT_EQ(Tip(), QStringLiteral("SMTP port No. ranges from 1 to 65535."));
    // An unchanged session count shows that the check came before any connection, not merely that
    // no mail arrived.
    EXPECT_EQ(m_server.Sessions(), sessions);

    // Refusing stays switched on to the end of the test; the "login refused" row further down
    // depends on it.
    m_server.RefuseLogins(true);
    Find<QLineEdit>("m_pEditSmtpPort")->setText(QString::number(m_server.Port()));
    // Emptied before each mail, so that the last event belongs to this one.
    m_events.clear();
    TestMail();
    ASSERT_FALSE(m_events.empty());
    EXPECT_TRUE(m_events.back().startsWith("Local Parameters Settings ")) << m_events.back().toStdString();
    EXPECT_TRUE(m_events.back().contains("Send email failed.")) << m_events.back().toStdString();
    EXPECT_EQ(m_server.Port(), Email()->GetEmailData().SMTPPort);

    // The failure names the server and why it failed, not a code alone.
    struct Case {
        const char* what;
        QString port;
        const char* reason;
    };
    // The second row relies on port 1 of the local host having no listener.
    const Case cases[] = {
        { "login refused", QString::number(m_server.Port()), "Login denied" },
        { "nobody listening", QStringLiteral("1"), "Couldn't connect to server" },
    };
    for (const Case& c : cases) {
        Find<QLineEdit>("m_pEditSmtpPort")->setText(c.port);
        m_events.clear();
        TestMail();
        ASSERT_FALSE(m_events.empty()) << c.what;
        EXPECT_TRUE(m_events.back().endsWith(QStringLiteral("Send email failed. (%1:%2: %3)")
                                                 .arg(Find<QLineEdit>("m_pEditSmtpServer")->text(), c.port,
                                                      QLatin1String(c.reason))))
            << c.what << ": " << m_events.back().toStdString();
    }
}

// While a test mail waits for a server that says nothing, the dialog goes
// on working and its button starts no second one; the outcome comes once
// the server has spoken, also when the dialog was closed meanwhile.
TEST_F(SystemOptionTest, TheTestMailWaitsForItsServerWithoutTheDialog)
{
    auto* button = Find<QPushButton>("pTestEmailBtn");
    auto* pages = Find<QStackedWidget>("m_pStackedWidget");
    Dialog().OnShowSystemOption(CSystemOptionWidget::kEmailPage);
    // The server takes the connection but keeps quiet until Release(), which keeps the mail under
    // way for as long as the checks need.
    m_server.Hold();
    button->click();
    // Waits until the server really holds the session; checking earlier could pass before the mail
    // was under way.
    ASSERT_TRUE(WaitForUi([this] { return m_server.Held() == 1; }));
    EXPECT_FALSE(button->isEnabled());
    // Showing a page sets its widgets' enabled state, so leaving the mail page and coming back is
    // the way the button might be wrongly enabled again.
    Dialog().OnShowSystemOption(0);
    EXPECT_EQ(pages->currentIndex(), 0);
    Dialog().OnShowSystemOption(CSystemOptionWidget::kEmailPage);
    EXPECT_FALSE(button->isEnabled()) << "showing the page again does not give the button back";
    // Clicking a disabled button does nothing in Qt, so one send stays pending; the session count
    // after the release confirms it from the server's side.
    button->click();
    EXPECT_EQ(CMailSender::Pending(), 1);

    m_server.Release();
    ASSERT_TRUE(MailSendsEnded(30000));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(Toast(), QStringLiteral("Email test send successful."));
    EXPECT_EQ(m_server.Sessions(), 1);
    EXPECT_EQ(m_server.Mails().size(), 1u);

    // Closed before the outcome: the notice comes without the dialog.
    m_server.Hold();
    button->click();
    ASSERT_TRUE(WaitForUi([this] { return m_server.Held() == 1; }));
    // The dialog is destroyed with its mail still under way, so the outcome must not reach for it.
    // The button and pages pointers are invalid from here on.
    m_dialog.reset();
    // Cleared after the dialog has gone, so the single event expected below is the outcome of the
    // mail.
    m_events.clear();
    // Released with false, the held session ends in a failure, which is reported as an event.
    m_server.Release(false);
    ASSERT_TRUE(MailSendsEnded(30000));
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].startsWith("Local Parameters Settings ")) << m_events[0].toStdString();
    EXPECT_TRUE(m_events[0].contains("Send email failed. (127.0.0.1:")) << m_events[0].toStdString();
}

// The typed SSL choice against servers speaking TLS: from the first byte, or
// after STARTTLS on a plain connection; a certificate the client does not
// trust gets no login and no mail.
TEST_F(SystemOptionTest, TheTestMailGoesOverTlsAndOnlyToATrustedCertificate)
{
    // Two certificates of the same kind; what sets them apart is that only the first is named in
    // the trust file set below.
    const TestCertificate trusted(m_dir.File("trusted.pem"));
    const TestCertificate stranger(m_dir.File("stranger.pem"));
    using Tls = SmtpTestServer::Tls;
    // Both ways into TLS are tried with both certificates. In the plain rows the SSL box is off,
    // yet the connection must still move to TLS once the server offers STARTTLS.
    const struct {
        const char* what;
        Tls tls;
        bool sslBox;
        const TestCertificate* served;
        bool delivered;
    } cases[] = {
        { "SSL to a server talking TLS at once", Tls::Implicit, true, &trusted, true },
        { "plain to a server offering STARTTLS", Tls::StartTls, false, &trusted, true },
        { "SSL to an untrusted certificate", Tls::Implicit, true, &stranger, false },
        { "STARTTLS with an untrusted certificate", Tls::StartTls, false, &stranger, false },
    };
    // OpenSSL reads its trusted certificates from the file this variable names. It has to be set
    // before the first mail goes out.
    setenv("SSL_CERT_FILE", trusted.Path().c_str(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A server for each row, so the count of one session belongs to that row alone. TestMail()
        // waits for the send to end, so the server outlives the connection.
        SmtpTestServer server(c.tls, c.served);
        Find<QLineEdit>("m_pEditSmtpPort")->setText(QString::number(server.Port()));
        Find<QCheckBox>("m_pSslCbox")->setChecked(c.sslBox);
        m_events.clear();
        TestMail();
        // Holds for the untrusted rows too: the client does connect, and turns away only on seeing
        // the certificate.
        EXPECT_EQ(server.Sessions(), 1);
        const std::vector<SmtpTestServer::Mail> mails = server.Mails();
        if (c.delivered) {
            EXPECT_EQ(mails.size(), 1u);
            // The failure is already recorded; going on would index a mail that may not be there.
            if (mails.size() != 1)
                continue;
            // A STARTTLS connection begins in plain text, so these two flags show that login and
            // mail came after the switch to TLS.
            EXPECT_TRUE(mails[0].loggedInOverTls);
            EXPECT_TRUE(mails[0].sentOverTls);
            EXPECT_FALSE(mails[0].auth.empty());
            EXPECT_NE(mails[0].data.find("Subject: Email Test"), std::string::npos);
            EXPECT_EQ(Toast(), QStringLiteral("Email test send successful."));
        } else {
            EXPECT_TRUE(mails.empty());
            ASSERT_FALSE(m_events.empty());
            EXPECT_TRUE(m_events.back().contains("Send email failed.")) << m_events.back().toStdString();
        }
    }
    unsetenv("SSL_CERT_FILE");
}

TEST_F(SystemOptionTest, WithoutLocalSettingsRightsOnlyTheTestMailFollowsItsOwnRight)
{
    Zelvio::CUser* op = Zelvio::CUserMgr::Instance()->RegisterUser("op1", "Op-Pass-1", Zelvio::tagUserData::Operator);
    ASSERT_NE(op, nullptr);
    ASSERT_EQ(op->SetAssignedPermises({{Zelvio::tagPermissionData::SendEmail, {}}}), 0);
    // Replaces the root login from SetUp. It comes before the first Dialog() call, so the dialog
    // is built under the operator's rights.
    ASSERT_TRUE(Zelvio::CUserMgr::Instance()->Login("op1", "Op-Pass-1"));
    Dialog().OnShowSystemOption(0);
    EXPECT_FALSE(Find<QWidget>("page")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("m_pSaveBtn")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("m_pDefaultBtn")->isEnabled());
    Dialog().OnShowSystemOption(1);
    EXPECT_FALSE(Find<QWidget>("page_2")->isEnabled());
    Dialog().OnShowSystemOption(2);
    EXPECT_FALSE(Find<QWidget>("page_3")->isEnabled());
    Dialog().OnShowSystemOption(3);
    // The first three pages are disabled as a whole. This one cannot be: in Qt the children of a
    // disabled widget are disabled too, and the test button, which follows its own right, sits
    // among these fields. So the fields are checked one by one.
    EXPECT_FALSE(Find<QLineEdit>("m_pEditSmtpServer")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>("m_pSslCbox")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("pTestEmailBtn")->isEnabled());
}

// Each page's fields follow its caption; the room left over stays below them.
TEST_F(SystemOptionTest, EachPagesFieldsStartJustBelowItsCaption)
{
    auto* pages = Find<QStackedWidget>("m_pStackedWidget");
    ASSERT_NE(pages, nullptr);
    const char* captions[] = { "m_pGeneralInfoLabel", "m_pFileInfoLabel", "m_pAlarmSoundInfoLabel",
                               "m_pEmailInfoLabel" };
    // The captions are matched to pages by index, so a page added or moved in the dialog needs the
    // same change in this list.
    ASSERT_EQ(pages->count(), int(std::size(captions)));
    for (int index = 0; index < pages->count(); ++index) {
        SCOPED_TRACE(captions[index]);
        pages->setCurrentIndex(index);
        QWidget* page = pages->currentWidget();
        // Lets the layout of the page just shown take effect; positions read before that could be
        // stale.
        QCoreApplication::processEvents();
        auto* caption = page->findChild<QLabel*>(QString::fromLatin1(captions[index]));
        ASSERT_NE(caption, nullptr);
        // Starts at the page's full height, which any visible child inside the page undercuts; the
        // loop then keeps the topmost one.
        int first = page->height();
        for (QWidget* child : page->findChildren<QWidget*>())
            if (child != caption && child->isVisible())
                first = std::min(first, child->mapTo(page, QPoint()).y());
        // A caption ending at 30 with its first field at 50 leaves 20 and passes; if spare room
        // pushed that field down to 90, the gap of 60 would fail.
        EXPECT_LE(first - caption->geometry().bottom(), 32);
    }
}

// The Alarm Sound page with a text file chosen for Video Abnormal: the Motion,
// Video Abnormal and Alarm Input tones played a moment apart, then the dialog
// closed. It closes; the text file plays nothing, says why and stays chosen.
TEST_F(SystemOptionTest, ClosingAfterPlayingATextFileAsATone)
{
    const QString dir = QString::fromStdString(m_dir.Dir());
    const QString shipped = QCoreApplication::applicationDirPath() + "/Sound/";
    ASSERT_TRUE(QFile::copy(shipped + "Motion.wav", dir + "motion.wav"));
    ASSERT_TRUE(QFile::copy(shipped + "AlarmInput.wav", dir + "input.wav"));
    const QString text = dir + "bad.wav";
    {
        // The block closes the file, so its text is on disk before the dialog opens it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a wav\n");
    }
    Dialog().OnShowSystemOption(2);
    for (auto [name, path] : {std::pair{"m_pCmbMotionSound", dir + "motion.wav"},
                              std::pair{"m_pCmbVideoAbnormalSound", text},
                              std::pair{"m_pCmbAlarmInputSound", dir + "input.wav"}}) {
        QComboBox* box = Find<QComboBox>(name);
        box->clear();
        box->addItem(path);
    }

    // Covers everything from here to the end of the test, so a close that never returns is caught
    // after 60 seconds.
    HangGuard guard("closing the settings dialog after a text file was played as a tone", std::chrono::seconds(60));
    for (const char* button : {"pBtnMotion", "pBtnVideo", "pBtnAlarm"}) {
        Find<QPushButton>(button)->click();
        // qWait() keeps the event loop running, so players and notices go on working between
        // clicks; a plain sleep would hold them up.
        QTest::qWait(500);
    }
    EXPECT_FALSE(Toast().contains(QStringLiteral("File does not exist.")));
    EXPECT_TRUE(Toast().contains(QStringLiteral("The file is not a wave file that can be played.")))
        << Toast().toStdString();
    EXPECT_EQ(Find<QComboBox>("m_pCmbVideoAbnormalSound")->currentText(), text);
    // Dropped here instead of in TearDown, so that the close happens while the guard is watching.
    m_dialog.reset();
}

// A tone chosen through the field's chooser: a file that is no whole wave is
// refused at the field, which keeps its tone; a wave is taken.
TEST_F(SystemOptionTest, TheChooserRefusesAToneThatCannotPlay)
{
    const QString dir = QString::fromStdString(m_dir.Dir());
    const QString wave = dir + "chime.wav";
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/Sound/Motion.wav", wave));
    const QString cut = dir + "cut.wav";
    {
        QFile whole(wave);
        QFile file(cut);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && file.open(QIODevice::WriteOnly));
        // Keeps the first half only. The file still begins like a wave, so looking at its opening
        // bytes is not enough to refuse it.
        file.write(whole.read(whole.size() / 2));
    }
    const QString text = dir + "notes.wav";
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a wav\n");
    }
    Dialog().OnShowSystemOption(2);
    auto* box = Find<CPathComboBox>("m_pCmbMotionSound");
    const QString before = box->currentText();
    // The wave comes last: the refused rows expect the field to hold the tone it had before the
    // loop.
    const struct {
        QString chosen;
        bool taken;
    } cases[] = {{text, false}, {cut, false}, {wave, true}};
    for (const auto& one : cases) {
        // Both refused rows give the same tip, so one left over would let the second pass unearned
        // and the accepted wave fail.
        CToolTip::HideTipImmediately();
        // Set up before showPopup(), which opens the chooser and comes back only when it has been
        // answered.
        AnswerNextModal<QFileDialog>([&one](QFileDialog* chooser) {
            chooser->selectFile(one.chosen);
            // accept() is protected in QFileDialog, but as a slot it can be called by name.
            QMetaObject::invokeMethod(chooser, "accept");
        });
        box->showPopup();
        EXPECT_EQ(box->currentText(), one.taken ? one.chosen : before) << one.chosen.toStdString();
        EXPECT_EQ(Tip(), one.taken ? QString() : QStringLiteral("The file is not a wave file that can be played."))
            << one.chosen.toStdString();
    }
    // A FIFO in the tone's place: its play button says why, without
    // waiting for a writer.
    StuckFifo fifo(m_dir.File("pipe.wav"));
    ASSERT_TRUE(fifo.Made());
    box->clear();
    box->addItem(QString::fromStdString(fifo.Path()));
    // Opening a FIFO for reading blocks until something opens it for writing, and nothing does
    // here; a click that opened it plainly would hang the interface.
    EXPECT_TRUE(fifo.ReturnsAlone([&] { Find<QPushButton>("pBtnMotion")->click(); }));
    EXPECT_TRUE(Toast().contains(QStringLiteral("The file is not a wave file that can be played.")))
        << Toast().toStdString();
}
