#pragma once

// A fresh application directory, a screen of a chosen size, business
// services with a fake user side, and an answerer of modal dialogs.
#include "DBFileSupport.h"
#include "TestEnvironment.h"
#include "TestSupport.h"

#include "Dialog/CBaseDialog.h"
#include "LoginDevice/CLoginDevice.h"
#include "MainWindow/CMainWindow.h"
#include "ZelvioApplication/CModuleShellBusiness.h"
#include "ZelvioApplication/CZelvioApplication.h"
#include "ZelvioApplication/ZelvioMain.h"

#include "InfoMgr/DataProcess/CBaseProcess.h"

#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CPasswordHash.h"
#include "Public/CSingleton.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ZelvioTest {

// The settings and the system log are the business layer's own; the user
// side answers as the test says.
class TestBusiness : public CModuleShellBusiness {
public:
    bool autoLogin = true;
    bool mayClose = true;
    std::function<void()> onStart;
    std::function<void()> onStop;
    std::function<void()> onDeviceLogins;
    std::atomic<int> deviceLoginStarts{0};
    std::atomic<int> deviceLoginStops{0};

    void StartModules(int sdkLogLevel) override
    {
        CModuleShellBusiness::StartModules(sdkLogLevel);
        if (onStart)
            onStart();
    }
    void StopModules() override
    {
        if (onStop)
            onStop();
        onStop = nullptr;
        CModuleShellBusiness::StopModules();
    }
    // The automatic login is faked; the login dialog's goes through the
    // user manager.
    bool LoginLastUser() override { return m_loggedIn = autoLogin; }
    // A user of the test's own, beside the user manager's.
    bool Login(const std::string& name, const std::string& password) override
    {
        return m_loggedIn = (name == "admin" && password == "Secret-1");
    }
    bool HasCurrentUser() override { return m_loggedIn || CModuleShellBusiness::HasCurrentUser(); }
    uint32_t CurrentUserLSH() override { return m_loggedIn ? 1u : CModuleShellBusiness::CurrentUserLSH(); }
    bool VerifyCurUserPermission(int) override { return HasCurrentUser() && mayClose; }
    void StartDeviceLogins() override
    {
        ++deviceLoginStarts;
        if (onDeviceLogins)
            onDeviceLogins();
    }
    void StopDeviceLogins() override { ++deviceLoginStops; }

private:
    bool m_loggedIn = false;
};

// The business layer as shipped, with the super user registered on the
// first start and logged in at every start.
class SuperUserBusiness : public CModuleShellBusiness {
public:
    bool IsAutoLoginEnabled() override { return true; }
    bool LoginLastUser() override
    {
        Zelvio::CUserMgr* users = Zelvio::CUserMgr::Instance();
        if (!HasUsers() && !users->RegisterSuperAdmin("root", "Root-Pass-1"))
            return false;
        return users->Login("root", "Root-Pass-1");
    }
};

// Stores a simulated recorder as the device page would and logs it in (as
// the account given, else the administrator), so its channels are known;
// returns its first count channels that are not zero channels.
inline std::vector<Zelvio::CHandle<Zelvio::CChannel>> StoreRecorder(const std::string& name,
                                                                    const std::string& address,
                                                                    unsigned short port, size_t count,
                                                                    const std::string& account = "admin",
                                                                    const std::string& password = "Demo12345")
{
    Zelvio::CHandle<Zelvio::CDevice> device = Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->CreateDeviceByIP(
        name, address, port, account, password, "");
    device->Login();
    std::vector<Zelvio::CHandle<Zelvio::CChannel>> all;
    device->GetAllChannels(all);
    std::vector<Zelvio::CHandle<Zelvio::CChannel>> chosen;
    for (const auto& channel : all) {
        if (channel->m_struChannel.ChannelType != 2 && chosen.size() < count)
            chosen.push_back(channel);
    }
    return chosen;
}

// Whether no group is stored yet: a test's business seeds its groups on the
// first start only.
inline bool NoGroupsYet()
{
    std::vector<Zelvio::CHandle<Zelvio::CGroup>> stored;
    Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->GetAllGroups(stored);
    return stored.empty();
}

// A new group of these cameras, in their order.
inline void StoreGroup(const std::string& name, const std::vector<Zelvio::CHandle<Zelvio::CChannel>>& cameras)
{
    Zelvio::CHandle<Zelvio::CGroup> group = Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->CreateGroup(name);
    for (const auto& camera : cameras)
        group->CreateStream(camera, static_cast<unsigned long>(-1));
}

// The business layer as shipped, with the super user logged in at start and,
// on the first start, the demo's two recorders stored with the groups
// "Lobby" (four cameras) and "All" (sixteen), as the device pages would
// leave them.
class SeededBusiness : public SuperUserBusiness {
public:
    void StartModules(int sdkLogLevel) override
    {
        CModuleShellBusiness::StartModules(sdkLogLevel);
        if (!NoGroupsYet())
            return;
        const auto lobby = StoreRecorder("Lobby DVR", "127.0.0.2", 8000, 8);
        auto all = StoreRecorder("Branch DVR", "127.0.0.5", 8010, 8);
        all.insert(all.begin(), lobby.begin(), lobby.end());
        StoreGroup("Lobby", {lobby.begin(), lobby.begin() + long(std::min<size_t>(4, lobby.size()))});
        StoreGroup("All", all);
        SeedMore();
    }

protected:
    // What a test's world adds on the first start, after the demo's seeding.
    virtual void SeedMore() {}
};

// The client's main window once it is on screen, else null.
inline CMainWindow* ShownMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<CMainWindow*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// The title and the texts of a modal dialog, and the dialog while it lives.
struct ModalSeen {
    QString title;
    QString text;
    QPointer<QWidget> widget;
};

inline ModalSeen Describe(QWidget* modal)
{
    ModalSeen seen;
    seen.widget = modal;
    if (auto* dialog = qobject_cast<CBaseDialog*>(modal))
        seen.title = dialog->GetTitle();
    QStringList texts;
    for (QLabel* label : modal->findChildren<QLabel*>()) {
        if (!label->text().isEmpty() && label->text() != seen.title)
            texts << label->text();
    }
    seen.text = texts.join(QLatin1Char('|'));
    return seen;
}

// Watches for modal dialogs while the application runs and answers each
// once: accepted when the rule says so, else rejected; a dialog the rule
// answered itself (through its own buttons) is left as it is, and so is one
// that leave picks out for the test to fill in.
class ModalAnswerer : public QObject {
public:
    // Each dialog seen goes into seen, which outlives the answerer.
    ModalAnswerer(std::function<bool(const ModalSeen&)> accept, std::vector<ModalSeen>& seen, QObject* parent,
                  std::function<bool(QWidget*)> leave = {})
        : QObject(parent), m_accept(std::move(accept)), m_leave(std::move(leave)), m_seen(seen)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this]() {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == m_last)
                return;
            m_last = modal;
            const ModalSeen seen = Describe(modal);
            m_seen.push_back(seen);
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (!dialog || (m_leave && m_leave(modal)))
                return;
            const bool accept = m_accept(seen);
            if (!dialog->isVisible())
                return;
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        m_timer.start();
    }

private:
    std::function<bool(const ModalSeen&)> m_accept;
    std::function<bool(QWidget*)> m_leave;
    std::vector<ModalSeen>& m_seen;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

inline QStringList Texts(const std::vector<ModalSeen>& seen)
{
    QStringList texts;
    for (const ModalSeen& one : seen)
        texts << one.text;
    return texts;
}

inline std::vector<std::string> FileNames(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline const char* const kQuitText = "Are you sure you want to exit?";

// The whole client run in process on a fresh application directory made from
// the template database. Under the virtual X server the X screen is kept (a
// test may grab it), else a large offscreen screen stands in.
class ClientRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!OnXScreen())
            UseOffscreenScreen(m_dir.Dir(), 1280, 1024);
        std::filesystem::create_directory(m_dir.Path() / "maintain");
        std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, m_dir.File("maintain/ZorIvo.db.benchmark"));
        Zelvio::CPasswordHash::SetLimits(0, 0);
        // The client's login worker asks every device for new firmware in
        // the first minute of each hour: a run in that minute would see
        // updates offered that no step of the test asked for. Its clock is
        // held off that minute.
        m_loginTiming = CLoginDevice::GetTiming();
        CLoginDevice::Timing timing = m_loginTiming;
        timing.now = [] {
            const time_t now = time(nullptr);
            struct tm local {};
            return localtime_r(&now, &local) && local.tm_min == 0 ? now + 60 : now;
        };
        CLoginDevice::SetTiming(timing);
    }
    void TearDown() override
    {
        CLoginDevice::SetTiming(m_loginTiming);
        Zelvio::CPasswordHash::ResetLimits();
        Zelvio::CBaseProcess::CloseSQLite3Conn();
    }

    // The live view's video frames are native windows; the offscreen
    // platform crashes when it destroys them with their main window, so the
    // tests that show them run under the virtual X server only.
    static bool OnXScreen() { return qgetenv("QT_QPA_PLATFORM") == "xcb"; }

    // Runs the client until it quits; pass() runs every intervalMs on the
    // GUI thread and closes the main window when it is done. The quit
    // question is answered yes (and whatever accept takes), the dialogs
    // leave picks are left to pass(), every modal seen is kept in m_seen.
    int RunClient(CModuleShellBusiness& business, int intervalMs, std::function<void()> pass,
                  std::function<bool(const ModalSeen&)> accept = {}, std::function<bool(QWidget*)> leave = {})
    {
        return RunClientIn(m_dir.Dir(), business, intervalMs, std::move(pass), std::move(accept), std::move(leave));
    }
    // The same on another application directory.
    int RunClientIn(const std::string& appDir, CModuleShellBusiness& business, int intervalMs,
                    std::function<void()> pass, std::function<bool(const ModalSeen&)> accept = {},
                    std::function<bool(QWidget*)> leave = {})
    {
        ZelvioStartOptions options;
        options.appDir = QString::fromStdString(appDir);
        options.business = &business;
        options.onApplication = [&](CZelvioApplication& app) {
            new ModalAnswerer(
                [accept](const ModalSeen& seen) { return seen.text == kQuitText || (accept && accept(seen)); },
                m_seen, &app, leave);
            auto* timer = new QTimer(&app);
            timer->setInterval(intervalMs);
            QObject::connect(timer, &QTimer::timeout, &app, pass);
            timer->start();
        };
        char name[] = "Zelvio";
        char* argv[] = {name, nullptr};
        return ZelvioMain(1, argv, options);
    }

    PlatformRestore m_platform;
    TempDir m_dir;
    std::vector<ModalSeen> m_seen;
    CLoginDevice::Timing m_loginTiming;
};

// A client run whose video reaches native windows: on the X screen only.
class XScreenClientTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        if (!OnXScreen())
            GTEST_SKIP() << "native video windows need the X screen";
        ClientRunTest::SetUp();
    }
};

}  // namespace ZelvioTest
