// What the client writes to a device stays on it across a restart of the
// client: the simulated devices keep it in their state file, as real ones
// do. The client runs twice in process on one application directory, the
// world read again from its file in between.
#include "AppTestSupport.h"
#include "UiTestSupport.h"

#include "DeviceManage/CModifyPasswordDialog.h"
#include "Dialog/ChaseDialog.h"
#include "MainWindow/CMainWindow.h"

#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Public/CSingleton.h"

#include "SimWorld.h"

#include <corlink/CorlinkSim.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <cstring>
#include <vector>

using namespace ZelvioTest;

namespace {

// "New camera" of the demo, on its factory password.
constexpr const char* kName = "New camera";
constexpr const char* kAddress = "127.0.0.6";
constexpr const char* kFactory = "418305";
constexpr const char* kChanged = "Gate-House-7";
constexpr const char* kChannelName = "Front door";

// The shipped business layer with the demo's new camera stored on the
// first start; the stored devices log in in the background.
class CameraBusiness : public SuperUserBusiness {
public:
    void StartModules(int sdkLogLevel) override
    {
        SuperUserBusiness::StartModules(sdkLogLevel);
        Zelvio::CDeviceMgr* devices = Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance();
        if (devices->FindDevice(kName).Empty())
            devices->CreateDeviceByIP(kName, kAddress, 8000, "admin", kFactory, "");
    }
};

Zelvio::CHandle<Zelvio::CDevice> Camera()
{
    return Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->FindDevice(kName);
}

bool Online(const Zelvio::CHandle<Zelvio::CDevice>& device)
{
    return !device.Empty() && device->m_bOnline.load() && device->m_lUserID.load() >= 0;
}

std::string ChannelName(const Zelvio::CHandle<Zelvio::CDevice>& device)
{
    Zelvio::_tagOSDParameters osd {};
    if (Zelvio::CStreamCfgBusiness().GetOSDParameters(device->m_lUserID.load(), 1, &osd) != 0)
        return "(not read)";
    return std::string(osd.channelName, strnlen(osd.channelName, sizeof osd.channelName));
}

class DeviceStateRestartTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        ClientRunTest::SetUp();
        Restart();
    }
    void TearDown() override
    {
        CorlinkSim_Reset();
        ClientRunTest::TearDown();
    }
    // The devices as after a power cycle: the world file, with what they kept.
    void Restart()
    {
        std::string error;
        ASSERT_TRUE(CorlinkSim_LoadWorldFile(DemoWorldPath(), &error)) << error;
        ASSERT_TRUE(CorlinkSim_UseStateFile(m_dir.File("SimState.xml"), &error)) << error;
    }
    // Runs the client until step() answers true on the GUI thread (or 60 s
    // pass), then quits it; false when it gave up.
    bool Run(const std::function<bool(CMainWindow&)>& step)
    {
        bool done = false;
        QElapsedTimer clock;
        clock.start();
        RunClient(
            m_business, 20,
            [&]() {
                CMainWindow* window = ShownMainWindow();
                if (!window || done)
                    return;
                if (step(*window) || clock.elapsed() > 60000) {
                    done = clock.elapsed() <= 60000;
                    clock.invalidate();
                    window->close();
                }
            },
            [](const ModalSeen& seen) { return seen.text == QLatin1String("Password changed successfully!"); },
            // The dialog is the test's; the wait while the camera logs in again ends by itself.
            [](QWidget* modal) {
                return qobject_cast<CModifyPasswordDialog*>(modal) != nullptr || qobject_cast<ChaseDialog*>(modal) != nullptr;
            });
        return done;
    }

    CameraBusiness m_business;
};

}  // namespace

TEST_F(DeviceStateRestartTest, TheNewCameraKeepsItsChangedPasswordAndItsSettingsAcrossARestart)
{
    // First start: the factory password is replaced in the client's dialog
    // and the camera's name on the picture changed through its settings.
    bool asked = false, changed = false, renamed = false;
    EXPECT_TRUE(Run([&](CMainWindow& window) {
        Zelvio::CHandle<Zelvio::CDevice> camera = Camera();
        if (!asked) {
            if (!Online(camera))
                return false;
            asked = true;
            QTimer::singleShot(0, &window, [camera, &window] { CModifyPasswordDialog::ChangeWhileFactory(camera, &window); });
            return false;
        }
        if (auto* dialog = qobject_cast<CModifyPasswordDialog*>(QApplication::activeModalWidget())) {
            if (dialog->isVisible() && !changed) {
                dialog->findChild<QLineEdit*>(QStringLiteral("m_pNewPasswordLEdit"))->setText(kChanged);
                dialog->findChild<QLineEdit*>(QStringLiteral("m_pConfirmPasswordLEdit"))->setText(kChanged);
                dialog->OnModifyPassword();
                changed = dialog->IsChanged();
            }
            return false;
        }
        if (!changed || QApplication::activeModalWidget() || !Online(camera))
            return false;
        if (!renamed) {
            Zelvio::_tagOSDParameters osd {};
            const int userId = camera->m_lUserID.load();
            if (Zelvio::CStreamCfgBusiness().GetOSDParameters(userId, 1, &osd) != 0)
                return false;
            std::memset(osd.channelName, 0, sizeof osd.channelName);
            std::strncpy(osd.channelName, kChannelName, sizeof osd.channelName);
            renamed = Zelvio::CStreamCfgBusiness().SetOSDParameters(userId, 1, &osd, false) == 0;
        }
        return renamed;
    }));
    ASSERT_TRUE(changed);
    ASSERT_TRUE(renamed);

    // The devices restart from their world file and what they kept; so does
    // the client, and the camera logs in with the password it was given.
    Restart();
    std::string shown;
    int32_t factoryLogin = 0;
    EXPECT_TRUE(Run([&](CMainWindow&) {
        Zelvio::CHandle<Zelvio::CDevice> camera = Camera();
        if (!Online(camera))
            return false;
        shown = ChannelName(camera);
        // The device itself: the factory password no longer opens it.
        CORLINK_DEVICEINFO_V30 info {};
        factoryLogin = CORLINK_Login_V30(kAddress, 8000, "admin", kFactory, &info);
        return true;
    }));
    EXPECT_EQ(shown, kChannelName);
    EXPECT_LT(factoryLogin, 0);
}

// The camera's picture levels, sent as the Picture page sends them, are
// still on it after a restart; and the client's log of the first run, which
// could have ended in a freeze, is still beside the second run's.
TEST_F(DeviceStateRestartTest, ThePictureLevelsAndTheFirstRunsLogAreStillThereAfterARestart)
{
    const Zelvio::_tagPictureColor set { 8, 3, 9, 2 };
    bool sent = false;
    EXPECT_TRUE(Run([&](CMainWindow&) {
        Zelvio::CHandle<Zelvio::CDevice> camera = Camera();
        if (!Online(camera))
            return false;
        sent = Zelvio::CStreamCfgBusiness().SetVideoPictureParameters(camera->m_lUserID.load(), 1, &set) == 0;
        return true;
    }));
    ASSERT_TRUE(sent);
    const std::string firstLog = ReadFile(m_dir.Path() / "Log" / "ClientLog_1_W.log");
    ASSERT_FALSE(firstLog.empty());

    Restart();
    Zelvio::_tagPictureColor read {};
    bool answered = false;
    EXPECT_TRUE(Run([&](CMainWindow&) {
        Zelvio::CHandle<Zelvio::CDevice> camera = Camera();
        if (!Online(camera))
            return false;
        answered = Zelvio::CStreamCfgBusiness().GetVideoPictureParameters(camera->m_lUserID.load(), 1, &read) == 0;
        return true;
    }));
    ASSERT_TRUE(answered);
    EXPECT_EQ(std::vector<uint32_t>({ read.brightness, read.contrast, read.saturation, read.hue }),
              std::vector<uint32_t>({ 8, 3, 9, 2 }));
    EXPECT_EQ(ReadFile(m_dir.Path() / "Log" / "ClientLog_1_Prev.log"), firstLog);
    const std::string secondLog = ReadFile(m_dir.Path() / "Log" / "ClientLog_1_W.log");
    EXPECT_FALSE(secondLog.empty());
    EXPECT_EQ(secondLog.find(firstLog), std::string::npos) << "each run writes a file of its own";
}
