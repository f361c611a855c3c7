// The live view's device login on demand, the device clock from a camera,
// the live snapshot with its space check and the NVR login of a search.
#include "LiveViewFixture.h"

#include "MainViewBusiness/MainViewBusiness.h"

#include "PreviewEx/CPreviewStream.h"

#include <QWidget>

#include <ctime>

using namespace ZelvioTest;
using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

// The fixture has already logged the recorder in and made its camera, so a test that needs the
// device offline must log it out first.
class MainViewBusinessTest : public RecorderTest {
protected:
    int Logins() const { return CorlinkSim_LoginCount("dvr"); }

    QWidget m_page;
};

}  // namespace

TEST_F(MainViewBusinessTest, ADeviceIsLoggedInOnlyWhenOfflineAndAFailureSaysSoOnce)
{
    // The login of the setup is in the count already, so the test compares with this value and not
    // with 0.
    const int logins = Logins();
    EXPECT_TRUE(Mainview_LoginDevice(m_camera, &m_page));
    EXPECT_EQ(Logins(), logins);

    m_dvr->Logout();
    EXPECT_TRUE(Mainview_LoginDevice(m_camera, &m_page));
    EXPECT_TRUE(m_dvr->m_bOnline);
    EXPECT_TRUE(m_events.empty());

    m_dvr->Logout();
    ASSERT_TRUE(CorlinkSim_FailNextLogin("dvr", 1));
    EXPECT_FALSE(Mainview_LoginDevice(m_camera, &m_page));
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].startsWith("Lobby logins failed. ")) << m_events[0].toStdString();

    // An empty camera fails without a word; the one message is still that of the failed login.
    EXPECT_FALSE(Mainview_LoginDevice(CHandle<CStream>(), &m_page));
    EXPECT_EQ(m_events.size(), 1u);
}

TEST_F(MainViewBusinessTest, TheClockIsSetWithOneLogOfTheDeviceAlone)
{
    // Three days back, far outside the 5 seconds allowed below, so the check cannot pass unless
    // the clock was really set.
    ASSERT_TRUE(CorlinkSim_SetClock("dvr", time(nullptr) - 86400 * 3));
    ASSERT_TRUE(CheckDeviceTime(m_camera, &m_page));
    time_t clock = 0;
    ASSERT_TRUE(CorlinkSim_GetClock("dvr", &clock));
    EXPECT_LE(std::abs(double(clock - time(nullptr))), 5.0);
    EXPECT_EQ(Logs(500), "1");
    const std::string row = SQL("SELECT DeviceLSH || ' ' || GroupLSH || ' ' || StreamLSH || ' ' || Content "
                                "FROM TLog_Operation WHERE LogType = 500");
    // The log names the device, with -1 for group and camera, although the call was made with a
    // camera.
    EXPECT_EQ(row, std::to_string(m_dvr->m_struDevice.LSH) + " -1 -1 Synchronize Time");
    EXPECT_TRUE(m_events.empty());

    // Off line and the login fails: one message with the login's reason.
    m_dvr->Logout();
    ASSERT_TRUE(CorlinkSim_FailNextLogin("dvr", 1));
    EXPECT_FALSE(CheckDeviceTime(m_camera, &m_page));
    ASSERT_EQ(m_events.size(), 1u);
    // The failed login is told within the clock's own message; a separate "logins failed" notice
    // would make it two.
    EXPECT_TRUE(m_events[0].startsWith("Lobby Synchronize time failed. ")) << m_events[0].toStdString();
    EXPECT_EQ(Logs(500), "1");
}

TEST_F(MainViewBusinessTest, AFullPictureDiskTakesNoPicture)
{
    Zelvio::CSystemCfg* config = Zelvio::CSystemCfgMgr::Instance()->GetSystemCfg();
    // The pictures go below the test's directory, the path whose free space the cases set.
    ASSERT_TRUE(config->SetCaptureFile(m_dir.Dir() + "capture/"));
    Zelvio::CPreviewStream preview;
    preview.SetParem(m_camera);
    QString path;
    struct Case {
        bool unreadable;
        unsigned long long freeBytes;
        const char* text;
    };
    // The limit is 512 MiB, or 536870912 bytes: one byte less is refused here, and exactly that
    // amount passes further down. A disk that cannot be read gets a message of its own.
    const Case cases[] = {
        {false, 100ull << 20, "The space of hard drive is not enough."},
        {false, (512ull << 20) - 1, "The space of hard drive is not enough."},
        {true, 0, "Get hard device information failed."},
    };
    for (const Case& c : cases) {
        // Clears what the previous case set for the disk.
        UtiloSim_Reset();
        if (c.unreadable)
            UtiloSim_SetUnreadable(m_dir.Path().c_str());
        else
            UtiloSim_SetFreeSpace(m_dir.Path().c_str(), c.freeBytes);
        m_events.clear();
        EXPECT_FALSE(MainView_Snapshot(&preview, path, &m_page));
        ASSERT_EQ(m_events.size(), 1u);
        EXPECT_EQ(m_events[0], c.text);
    }
    EXPECT_TRUE(path.isEmpty());
    // A refused snapshot leaves no trace: the path stays empty and neither an operation log nor a
    // file row is written.
    EXPECT_EQ(Logs(204), "0");
    EXPECT_EQ(SQL("SELECT COUNT(*) FROM TInfo_SnapshotFile"), "0");

    // Enough room, but the preview shows nothing yet: the preview says why.
    UtiloSim_SetFreeSpace(m_dir.Path().c_str(), 512ull << 20);
    m_events.clear();
    EXPECT_FALSE(MainView_Snapshot(&preview, path, &m_page));
    ASSERT_EQ(m_events.size(), 1u);
    // A different text from those of the space check, and one that begins with the camera's name,
    // shows that the call got past that check.
    EXPECT_TRUE(m_events[0].startsWith("Lobby_Camera01 Snapshot failed. ")) << m_events[0].toStdString();
    // Without a page to tell, nothing is tried.
    m_events.clear();
    EXPECT_FALSE(MainView_Snapshot(&preview, path, nullptr));
    EXPECT_TRUE(m_events.empty());
}

TEST_F(MainViewBusinessTest, ACameraThatLostItsChannelOrIsRecordedByNoNVRDoesNothing)
{
    // Counts the login calls to any device, so an attempt at an NVR would show as well. The same
    // value serves both halves of the test.
    const uint64_t logins = CorlinkSim_CallCount("CORLINK_Login_V30");
    EXPECT_FALSE(g_LoginNVR(m_camera));
    EXPECT_FALSE(g_LoginNVR(CHandle<CStream>()));
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_Login_V30"), logins);

    Zelvio::CPreviewStream preview;
    // Set while the camera still has its channel, so that the snapshot below meets a preview whose
    // camera lost it afterwards.
    preview.SetParem(m_camera);
    Zelvio::CDeviceMgr::Instance()->Delete(m_dvr);
    // Deleting the device leaves the camera in place with an empty channel, the state that the
    // four calls below must answer with false, no message and no login.
    ASSERT_TRUE(m_camera->m_hChannel.Empty());
    QString path;
    EXPECT_FALSE(Mainview_LoginDevice(m_camera, &m_page));
    EXPECT_FALSE(g_LoginNVR(m_camera));
    EXPECT_FALSE(CheckDeviceTime(m_camera, &m_page));
    EXPECT_FALSE(MainView_Snapshot(&preview, path, &m_page));
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_Login_V30"), logins);
}
