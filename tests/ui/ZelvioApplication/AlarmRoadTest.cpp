// The road of an alarm through the client started in process on the demo
// world: an armed recorder's camera sees motion, the strip under the main
// window shows the red row, the tone plays, the automatic preview shows the
// camera live, the alarm finishes about ten seconds after its last repeat
// and the alarm log holds one row.
#include "AppTestSupport.h"
#include "UiTestSupport.h"

#include "AlarmEvent/CAlarmEvent.h"
#include "AlarmEvent/CAlarmModel.h"
#include "AlarmEvent/CAlarmPreview.h"
#include "AlarmEvent/CAlarmSoundPlayer.h"
#include "MainWindow/CMainWindow.h"
#include "ZelvioApplication/CModuleShellBusiness.h"
#include "ZelvioApplication/CZelvioApplication.h"
#include "ZelvioApplication/ZelvioMain.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/DataProcess/CBaseProcess.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CClock.h"
#include "Public/CPasswordHash.h"
#include "Public/CSingleton.h"
#include "Public/CTimeLimits.h"

#include <corlink/CorlinkSim.h>

#include <QElapsedTimer>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <atomic>

using namespace ZelvioTest;

namespace {

// The tick only grows, so the alarm centre's clock never runs back.
std::atomic<uint32_t> g_tick{7000000};

class FakeSound : public CAlarmSoundPlayer {
public:
    void Play(const QString& file) override { played.push_back(file); }
    std::vector<QString> played;
};

// The business layer as shipped, with the super user logged in at start and
// the demo recorder stored, its first camera in "Hall" and the recorder armed,
// as the device page would leave them.
class RoadBusiness : public SuperUserBusiness {
public:
    void StartModules(int sdkLogLevel) override
    {
        CModuleShellBusiness::StartModules(sdkLogLevel);
        Zelvio::CHandle<Zelvio::CDevice> dvr = Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->CreateDeviceByIP(
            "Lobby DVR", "127.0.0.2", 8000, "admin", "Demo12345", "");
        // Its channels are known once it has logged in.
        dvr->Login();
        Zelvio::CHandle<Zelvio::CGroup> hall = Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->CreateGroup("Hall");
        camera = hall->CreateStream(dvr->GetChannel(0), static_cast<unsigned long>(-1));
        Zelvio::CAlarmMgr::Instance()->OnGuard(dvr);
    }
    void StopModules() override
    {
        camera = Zelvio::CHandle<Zelvio::CStream>();
        CModuleShellBusiness::StopModules();
    }
    Zelvio::CHandle<Zelvio::CStream> camera;
};

// What the screen shows: the main window and the windows over it.
QImage Screen(CMainWindow* window)
{
    QImage screen(1280, 1024, QImage::Format_RGB32);
    screen.fill(QColor(40, 44, 52));
    QPainter painter(&screen);
    painter.drawImage(window->frameGeometry().topLeft(), window->grab().toImage());
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != window && widget->isVisible() && !widget->isMinimized())
            painter.drawImage(widget->frameGeometry().topLeft(), widget->grab().toImage());
    return screen;
}

// The row of the alarm list with the content, -1 when none.
int RowOf(const CAlarmModel* model, const QString& content)
{
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, CAlarmModel::ColContent).data().toString() == content)
            return row;
    return -1;
}

class AlarmRoadTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        ClientRunTest::SetUp();
        Zelvio::CClock::SetTimeTick([] { return g_tick.load(); });
        Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::ALARM_CENTER_PASS, 1);
        Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::ALARM_FACTORY_PASS, 1);
        CAlarmSoundPlayer::SetCurrent(&m_sound);
    }
    void TearDown() override
    {
        CAlarmSoundPlayer::SetCurrent(nullptr);
        Zelvio::CTimeLimits::Restore();
        Zelvio::CClock::SetTimeTick({});
        ClientRunTest::TearDown();
    }

    RoadBusiness m_business;
    FakeSound m_sound;
};

}  // namespace

TEST_F(AlarmRoadTest, MotionOnAnArmedCameraReachesTheStripTheToneThePreviewAndTheLog)
{
    enum Stage { Waiting, Raising, Marking, Ageing, Done };
    Stage stage = Waiting;
    int repeats = 0;
    uint32_t lastRepeat = 0;
    uint32_t finishedAt = 0;
    QString startText;
    QColor startColour;
    bool previewLive = false;
    bool finished = false;
    int ageingPasses = 0;
    QElapsedTimer clock;
    QImage screen;
    CorlinkSim_Alarm motion;
    motion.type = 3;
    motion.channels = {1};
    CorlinkSim_Alarm disk;
    disk.type = 1;
    disk.disks = {1};

    EXPECT_EQ(RunClient(m_business, 5, [&]() {
        CMainWindow* window = ShownMainWindow();
        auto* panel = window ? window->findChild<CAlarmEvent*>() : nullptr;
        if (!panel)
            return;
        CAlarmModel* model = panel->GetAlarmModel();
        if (stage != Waiting && stage != Done && clock.elapsed() > 60000) {
            stage = Done;  // given up; the checks below say where it stood
            window->close();
            return;
        }
        switch (stage) {
        case Waiting:
            if (CorlinkSim_AlarmChannelCount("dvr") != 1)
                return;
            panel->findChild<QToolButton*>("m_pVoiceBtn")->click();
            panel->findChild<QToolButton*>("m_pAlarmAutoPreviewBtn")->click();
            panel->SetRaise(true);
            clock.start();
            stage = Raising;
            return;
        case Raising:
            // One message a second of the centre's time, for 20 s.
            CorlinkSim_AlarmBurst("dvr", motion, 1);
            CorlinkSim_FlushAlarms();
            lastRepeat = g_tick;
            if (++repeats == 20) {
                // A disk alarm behind the last repeat shows it went through.
                CorlinkSim_AlarmBurst("dvr", disk, 1);
                CorlinkSim_FlushAlarms();
                stage = Marking;
                return;
            }
            g_tick += 1000;
            return;
        case Marking: {
            const int row = RowOf(model, "Motion Detection Alarm Start");
            if (row < 0 || RowOf(model, "HDD Full Alarm Start") < 0)
                return;
            startText = model->index(row, CAlarmModel::ColContent).data().toString();
            startColour = model->index(row, CAlarmModel::ColContent).data(Qt::ForegroundRole).value<QColor>();
            stage = Ageing;
            return;
        }
        case Ageing: {
            CAlarmPreview* preview = panel->FindPreview();
            previewLive = previewLive
                || (preview && preview->GetPreview()->IsPreviewing() && preview->HasPicture()
                    && preview->GetPreview()->GetStream() == m_business.camera);
            if (RowOf(model, "Motion Detection Alarm Stop") < 0) {
                // The centre's time waits for the live picture, a while.
                if (previewLive || ++ageingPasses > 4000)
                    g_tick += 500;
                return;
            }
            finishedAt = g_tick;
            finished = true;
            screen = Screen(window);
            stage = Done;
            window->close();
            return;
        }
        case Done:
            return;
        }
    }), 0);

    ASSERT_EQ(stage, Done);
    ASSERT_TRUE(finished) << "no Stop row; start text: " << startText.toStdString();
    EXPECT_EQ(startText, "Motion Detection Alarm Start");
    EXPECT_EQ(startColour, QColor(255, 0, 0));
    EXPECT_TRUE(previewLive) << "the automatic preview never showed the camera";
    // The centre ends it between 9 and about 10.5 s after the last repeat.
    EXPECT_GE(finishedAt - lastRepeat, 9000u);
    EXPECT_LE(finishedAt - lastRepeat, 11500u);
    const QString motionTone = QString::fromStdString(m_dir.Dir()) + "Sound/Motion.wav";
    ASSERT_FALSE(m_sound.played.empty());
    EXPECT_EQ(m_sound.played.front(), motionTone);
    EXPECT_EQ(std::count(m_sound.played.begin(), m_sound.played.end(), motionTone), 2) << "start and stop";
    EXPECT_EQ(ScalarSQL(m_dir.File("ZorIvo.db"), "SELECT count(*) || ':' || CurrentUserLSH FROM TLog_Alarm WHERE LogType = 3"),
              "1:1");
    Keep(screen, "road-alarm.png");
}
