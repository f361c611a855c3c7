// The road of a new user through the client started in process on the demo
// world, on the X screen, and a burst of alarms through it: the super user is registered, the device page
// finds the new camera on the LAN, adds it into a group of its name and
// replaces its factory password, the main view plays that group live; then
// the armed camera sees motion, the strip under the main window shows the
// red row, the tone plays, the automatic preview shows the camera live, the
// alarm finishes about ten seconds after its last repeat and the alarm log
// holds one row.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"

#include "AlarmEvent/CAlarmEvent.h"
#include "AlarmEvent/CAlarmModel.h"
#include "AlarmEvent/CAlarmPreview.h"
#include "AlarmEvent/CAlarmSoundPlayer.h"
#include "DeviceManage/CAddDvrDialog.h"
#include "DeviceManage/CDeviceManage.h"
#include "DeviceManage/CModifyPasswordDialog.h"
#include "Dialog/ChaseDialog.h"
#include "Frame/CViewStoregeManager.h"
#include "Guide/CGuideDialog.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "MainWindow/CMainWindow.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Public/CModelManager.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Public/Table/CTableView.h"
#include "UserLogin/LoginFormSupport.h"
#include "liveview/CVideoSurfaceFrame.h"
#include "vydr/QtVydr.h"
#include "vydr/QtVydrItemModel.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CClock.h"
#include "Public/CTimeLimits.h"
#include "SimWorld.h"

#include <corlink/CorlinkSim.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

using namespace ZelvioTest;

namespace {

const char* const kFreshSerial = "ZV-IPC0100-2026A0007";
// One name serves two purposes: the add dialog gives it to the device, and the group is then
// looked up under the same name.
const char* const kCameraName = "New camera";
// This is typed into both fields of the password dialog and later used for a direct login to the
// simulated camera.
const char* const kCameraPassword = "Camera-Pass-7";

// The tick only grows, so the alarm centre's clock never runs back.
std::atomic<uint32_t> g_tick{7000000};

class FakeSound : public CAlarmSoundPlayer {
public:
    // The base class isn't called, so nothing sounds. The files are kept in the order they were
    // asked for.
    void Play(const QString& file) override { played.push_back(file); }
    std::vector<QString> played;
};

// The demo world without the new camera's own motion script, whose real
// time would refresh the alarm behind the test clock.
std::string DemoWorldWithoutScriptedAlarms()
{
    std::ifstream in(DemoWorldPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The space after the element's name and the ban on a closing bracket inside the match keep
    // each removal within one self-closing alarm tag. An element whose name merely begins with the
    // same letters stays.
    return QString::fromStdString(text.str())
        .remove(QRegularExpression(QStringLiteral("<alarm [^>]*/>")))
        .toStdString();
}

QPushButton* Confirm(QWidget* dialog)
{
    return dialog->findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn"));
}

QLineEdit* Edit(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QLatin1String(name));
}

// The row of the alarm list with the content, -1 when none.
int RowOf(const CAlarmModel* model, const QString& content)
{
    // The search runs from the top, where the list has its newest alarm, so the newest row with
    // the text is found. The text must match in full.
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, CAlarmModel::ColContent).data().toString() == content)
            return row;
    return -1;
}

// Where the road stood and what it saw on the way.
struct RoadSeen {
    // The device part.
    bool registered = false;
    // Besides being checked at the end, this keeps the guide from being cancelled twice and holds
    // the road back until the guide has been seen.
    bool guided = false;
    bool importChecked = false;
    // This is the text the add dialog showed by itself; the test doesn't write to that field.
    QString factoryPasswordOffered;
    bool passwordAsked = false;
    QStringList toasts;
    QString groupShown;
    bool previewing = false;
    bool ownCamera = false;
    // Zero also means that no picture has been counted yet, which is how the Live stage tells its
    // first measurement from its second.
    quint64 firstFrames = 0;
    quint64 laterFrames = 0;
    bool onScreen = false;
    bool newPasswordLogsIn = false;
    // The alarm part.
    int repeats = 0;
    // Both times are values of the test's tick in milliseconds, so their difference is the alarm's
    // age in the centre's time, however long the test really took.
    uint32_t lastRepeat = 0;
    uint32_t finishedAt = 0;
    QString startText;
    QColor startColour;
    // Once true it stays true, even if the preview closes or loses its picture before the alarm
    // ends.
    bool previewLive = false;
    bool finished = false;
    // The alarm list's numbers and times as wide as they need to be.
    int narrowColumn = -1;
};

// Both tests run the client in this process against a simulated world. The clock, the time limits
// and the sound player are replaced globally, so what SetUp installs has to be taken back in
// TearDown.
class ClientRoadTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        // The skip comes before the base SetUp. The framework calls TearDown even then, which is
        // why TearDown makes the same check and leaves a fixture that was never set up alone.
        if (!OnXScreen())
            GTEST_SKIP() << "native video windows need the X screen";
        ClientRunTest::SetUp();
        // The simulator's state belongs to the process, so it is reset before the world is loaded,
        // or an earlier test's state could remain.
        CorlinkSim_Reset();
        std::string error;
        ASSERT_TRUE(CorlinkSim_LoadWorld(DemoWorldWithoutScriptedAlarms(), &error)) << error;
        // From here on the centre's time moves only when a test adds to the tick. Ten seconds of
        // alarm ageing therefore need no ten seconds of waiting.
        Zelvio::CClock::SetTimeTick([] { return g_tick.load(); });
        Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::ALARM_CENTER_PASS, 1);
        Zelvio::CTimeLimits::Set(Zelvio::CTimeLimits::ALARM_FACTORY_PASS, 1);
        CAlarmSoundPlayer::SetCurrent(&m_sound);
    }
    void TearDown() override
    {
        if (!OnXScreen())
            return;
        // The player was set to a member of this fixture, so the pointer must be cleared before
        // the fixture is destroyed.
        CAlarmSoundPlayer::SetCurrent(nullptr);
        Zelvio::CTimeLimits::Restore();
        Zelvio::CClock::SetTimeTick({});
        ClientRunTest::TearDown();
    }

    // The dialogs of the road are filled in by the pass; the questions on
    // the way are answered yes.
    int RunRoad(std::function<void()> pass)
    {
        return RunClient(
            m_business, 20, std::move(pass),
            [](const ModalSeen& seen) {
                // The texts are compared in full, so a question worded differently isn't covered
                // by this rule.
                return seen.text == QLatin1String("Are you sure you want to add this device?")
                    || seen.text == QLatin1String("Password changed successfully!");
            },
            [](QWidget* modal) {
                // These are the dialogs that the passes handle themselves. A further dialog that a
                // stage fills in has to be added here too.
                return qobject_cast<CUserLoginDialog*>(modal) || qobject_cast<CGuideDialog*>(modal)
                    || qobject_cast<QtVydr*>(modal)
                    || qobject_cast<CAddDvrDialog*>(modal) || qobject_cast<CModifyPasswordDialog*>(modal)
                    || qobject_cast<ChaseDialog*>(modal);
            });
    }

    // The group of the new camera and its one camera, once imported.
    static Zelvio::CHandle<Zelvio::CStream> ImportedCamera()
    {
        // A missing group, an empty one and one with several cameras all give an empty handle. The
        // Import stage takes that as not ready and tries again on the next pass.
        Zelvio::CHandle<Zelvio::CGroup> group = Zelvio::CGroupMgr::Instance()->FindGroup(kCameraName);
        if (group.Empty())
            return {};
        std::vector<Zelvio::CHandle<Zelvio::CStream>> cameras;
        group->GetAllStreams(cameras);
        return cameras.size() == 1 ? cameras.front() : Zelvio::CHandle<Zelvio::CStream>();
    }

    CModuleShellBusiness m_business;
    FakeSound m_sound;
};

}  // namespace

TEST_F(ClientRoadTest, ANewCameraIsAddedWatchedLiveAndItsMotionAlarmReachesTheStripThePreviewAndTheLog)
{
    // The order counts beyond the switch: the checks compare the stage given up at with Live to
    // tell the device part from the alarm part. A new stage has to go in on the correct side of
    // Live.
    enum Stage { Register, Guide, Page, Search, Add, Password, Import, Live, Armed, Raising, Marking, Ageing, Shot, Done };
    ClientStages<Stage> stages(Register);
    int gaveUpAt = -1;
    RoadSeen seen;
    QElapsedTimer clock;
    // This clock measures the whole road, while the waits inside a stage use the time that stage
    // has stood.
    clock.start();
    QImage alarmScreen;
    int ageingPasses = 0;
    // The handle is filled in by Import. Live and Ageing then compare it with the stream being
    // shown, to prove that it is this camera and not another of the demo world.
    Zelvio::CHandle<Zelvio::CStream> camera;
    CMainViewMulit* page = nullptr;
    CorlinkSim_Alarm motion;
    // The same number selects the motion rows in the alarm log at the end. The disk alarm has
    // another type, so it isn't counted there.
    motion.type = 3;
    motion.channels = {1};
    CorlinkSim_Alarm disk;
    disk.type = 1;
    disk.disks = {1};

    EXPECT_EQ(RunRoad([&]() {
        QWidget* modal = QApplication::activeModalWidget();
        CMainWindow* window = ShownMainWindow();
        if (!stages.At(Done) && clock.elapsed() > 120000) {
            // The stage is noted before Done replaces it. An open modal dialog is rejected first
            // and the main window closed after it, so that the client can end.
            gaveUpAt = stages.Current();
            stages.Next(Done);
            if (modal)
                qobject_cast<QDialog*>(modal)->reject();
            if (window)
                window->close();
            return;
        }
        switch (stages.Current()) {
        case Register:
            // A fresh folder has no user: the first start registers one.
            if (auto* login = qobject_cast<CUserLoginDialog*>(modal); login && login->isVisible()) {
                // The flag alone doesn't move the road on. While the dialog is visible each pass
                // returns above, so Guide begins only after the dialog has gone.
                seen.registered = true;
                ClickSoon(FillLoginForm(login, QStringLiteral("root"), QStringLiteral("Root-Pass-1")));
                return;
            }
            if (seen.registered)
                stages.Next(Guide);
            return;
        case Guide:
            // Without a camera in a group the guide welcomes the user, who
            // leaves it and goes to the device page.
            if (auto* guide = qobject_cast<CGuideDialog*>(modal); guide && guide->isVisible() && !seen.guided) {
                // The flag is set before the click, so a pass that still finds the guide open
                // doesn't press its button again.
                seen.guided = true;
                ClickSoon(guide->findChild<QPushButton*>(QStringLiteral("m_pCancelBtn")));
                return;
            }
            if (!window || modal || !seen.guided)
                return;
            window->showMaximized();
            stages.Next(Page);
            return;
        case Page: {
            // The guide's end shows the main view, perhaps after this pass.
            auto* devices = window->findChild<CDeviceManage*>();
            if (!devices || !devices->isVisible()) {
                // The request is repeated on each pass until the page is visible, since the main
                // view may come to the front after an earlier request.
                Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowView(9);
                return;
            }
            ClickSoon(devices->findChild<QPushButton*>(QStringLiteral("m_pVYDRBtn")));
            stages.Next(Search);
            return;
        }
        case Search: {
            auto* search = qobject_cast<QtVydr*>(modal);
            if (!search)
                return;
            QtVydrItemModel* rows = search->ItemModel();
            int row = -1;
            // The camera is found by its serial number, so the order in which devices answer the
            // search doesn't matter. Until it is listed, each pass looks again.
            for (int i = 0; i < rows->rowCount(); ++i)
                if (rows->index(i, QtVydrItemModel::SerialNumber).data().toString() == kFreshSerial)
                    row = i;
            if (row < 0)
                return;
            auto* table = search->findChild<QTreeView*>(QStringLiteral("tableWidgetDevice"));
            // The model can have the row before the view has laid it out. Without a valid
            // rectangle there is no point to click, so the stage waits.
            const QRect cell = table->visualRect(rows->index(row, 0));
            if (!cell.isValid())
                return;
            // An item view takes its mouse events on the viewport, and visualRect is in the
            // viewport's coordinates, so the two fit together.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            QCoreApplication::processEvents();
            Keep(XScreen(), QStringLiteral("road-vydr.png"));
            ClickSoon(search->findChild<QPushButton*>(QStringLiteral("pushButtonSelectDev")));
            stages.Next(Add);
            return;
        }
        case Add: {
            auto* add = qobject_cast<CAddDvrDialog*>(modal);
            if (!add)
                return;
            Edit(add, "m_pNickNameLEdit")->setText(QString::fromLatin1(kCameraName));
            // A user name the dialog already offers is kept, and only an empty field is filled in.
            if (Edit(add, "m_pUserNameLEdit")->text().isEmpty())
                Edit(add, "m_pUserNameLEdit")->setText(QStringLiteral("admin"));
            // The password and the import box are read before the confirmation, while the dialog
            // still shows what it offered by itself.
            seen.factoryPasswordOffered = Edit(add, "m_pPasswordLEdit")->text();
            seen.importChecked = add->findChild<QCheckBox*>(QStringLiteral("m_pImportCheck"))->isChecked();
            ClickSoon(Confirm(add));
            stages.Next(Password);
            return;
        }
        case Password: {
            auto* change = qobject_cast<CModifyPasswordDialog*>(modal);
            if (!change)
                return;
            seen.passwordAsked = true;
            Edit(change, "m_pNewPasswordLEdit")->setText(QString::fromLatin1(kCameraPassword));
            Edit(change, "m_pConfirmPasswordLEdit")->setText(QString::fromLatin1(kCameraPassword));
            QCoreApplication::processEvents();
            Keep(XScreen(), QStringLiteral("road-password.png"));
            ClickSoon(Confirm(change));
            stages.Next(Import);
            return;
        }
        case Import: {
            // Toasts are collected before the early returns below, since one may vanish while the
            // stage is still waiting. Each text is kept once.
            if (!Toast().isEmpty() && !seen.toasts.contains(Toast()))
                seen.toasts << Toast();
            camera = ImportedCamera();
            // The camera may already be imported while a question or dialog is still open, so the
            // road also waits for the last modal window to go.
            if (modal || camera.Empty())
                return;
            page = ShowFirstPage();
            CMainviewGroupModel* groups = GroupModel();
            if (!page || !groups)
                return;
            for (int row = 0; row < groups->rowCount(); ++row) {
                const QModelIndex group = groups->index(row, 0);
                if (group.data().toString() != QLatin1String(kCameraName))
                    continue;
                seen.groupShown = group.data().toString();
                // The group is played from the first window on, which is why Live looks at window
                // 0 for the camera.
                PlayFromFirstWindow(page, group);
            }
            // The group can exist in the manager before the view's model lists it. The stage then
            // stays here and nothing has been played yet.
            if (seen.groupShown.isEmpty())
                return;
            stages.Next(Live);
            return;
        }
        case Live: {
            CPreviewPlayWnd* wnd = page->GetHeldPlayWnds()[0];
            const quint64 frames = wnd->GetPreviewFrame()->PresentedCount();
            // Two counts are taken. If the first pass with pictures finds 12 frames, 12 is kept
            // and the stage's time restarts; a second later the count must be above 12. With no
            // picture at all the value stays 0, and the road ends here at the overall limit.
            if (seen.firstFrames == 0) {
                seen.firstFrames = frames;
                if (frames == 0 && !stages.Stood(15000))
                    return;
                stages.Restart();
                return;
            }
            // A second on, the pictures have moved on.
            if (!stages.Stood(1000))
                return;
            seen.laterFrames = frames;
            seen.previewing = wnd->IsPreviewing();
            seen.ownCamera = wnd->GetPreviewStream() == camera;
            const QImage screen = XScreen();
            Keep(screen, QStringLiteral("road-live.png"));
            seen.onScreen = ShowsPicture(screen, wnd);
            // The login goes straight to the simulated camera, past the client, so it shows that
            // the device itself took the new password. A negative result is a refusal, and a
            // session that was opened is closed again.
            const int32_t user = CORLINK_Login_V30("127.0.0.6", 8000, "admin", kCameraPassword, nullptr);
            seen.newPasswordLogsIn = user >= 0;
            if (user >= 0)
                CORLINK_Logout_V30(user);
            stages.Next(Armed);
            return;
        }
        case Armed: {
            auto* panel = window->findChild<CAlarmEvent*>();
            // A count of one means the client has opened its alarm channel to the camera. Alarms
            // are raised only after that, or there would be no one to receive them.
            if (!panel || CorlinkSim_AlarmChannelCount("fresh") != 1)
                return;
            // Sound and automatic preview are switched before the first alarm, as the tone at the
            // start and the preview are both checked.
            panel->findChild<QToolButton*>(QStringLiteral("m_pVoiceBtn"))->click();
            panel->findChild<QToolButton*>(QStringLiteral("m_pAlarmAutoPreviewBtn"))->click();
            panel->SetRaise(true);
            stages.Next(Raising);
            return;
        }
        case Raising:
            // One message a second of the centre's time, for 20 s.
            CorlinkSim_AlarmBurst("fresh", motion, 1);
            CorlinkSim_FlushAlarms();
            seen.lastRepeat = g_tick;
            // With the first message at tick T, the twentieth goes out at T + 19000. The last pass
            // returns before the tick is moved, so the time of the last repeat is still the
            // current tick when Marking begins.
            if (++seen.repeats == 20) {
                // A disk alarm behind the last repeat shows it went through.
                CorlinkSim_AlarmBurst("fresh", disk, 1);
                CorlinkSim_FlushAlarms();
                stages.Next(Marking);
                return;
            }
            g_tick += 1000;
            return;
        case Marking: {
            CAlarmModel* model = window->findChild<CAlarmEvent*>()->GetAlarmModel();
            const int row = RowOf(model, "Motion Detection Alarm Start");
            // The tick stands still until both rows are there. The disk row came after the
            // twentieth motion message, so ageing doesn't begin with repeats still on their way.
            if (row < 0 || RowOf(model, "HDD Full Alarm Start") < 0)
                return;
            seen.startText = model->index(row, CAlarmModel::ColContent).data().toString();
            seen.startColour =
                model->index(row, CAlarmModel::ColContent).data(Qt::ForegroundRole).value<QColor>();
            stages.Next(Ageing);
            return;
        }
        case Ageing: {
            auto* panel = window->findChild<CAlarmEvent*>();
            CAlarmPreview* preview = panel->FindPreview();
            seen.previewLive = seen.previewLive
                || (preview && preview->GetPreview()->IsPreviewing() && preview->HasPicture()
                    && preview->GetPreview()->GetStream() == camera);
            // Each pass adds 500 ms once the preview has been live, so an age of 10 s takes 20
            // passes. If it never gets live, time starts to move after 1000 passes, so the alarm
            // can still end and only the preview check fails.
            if (RowOf(panel->GetAlarmModel(), "Motion Detection Alarm Stop") < 0) {
                // The centre's time waits for the live picture, a while.
                if (seen.previewLive || ++ageingPasses > 1000)
                    g_tick += 500;
                return;
            }
            // This is the tick when a pass saw the row, which may be a few steps later than when
            // the centre wrote it.
            seen.finishedAt = g_tick;
            seen.finished = true;
            // Aside, so that the rows under it show too.
            if (preview) {
                const QRect screen = QGuiApplication::primaryScreen()->geometry();
                preview->window()->move(screen.right() - preview->window()->frameGeometry().width(), 0);
            }
            stages.Next(Shot);
            return;
        }
        case Shot:
            // The X server shows the windows under the moved one again.
            if (!stages.Stood(500))
                return;
            alarmScreen = XScreen();
            // The view is held as its abstract base because sizeHintForColumn is public there but
            // protected in QTreeView; the width of a column is known only to QTreeView, hence the
            // cast. A column whose widest cell needs more than its width is noted.
            if (auto* view = window->findChild<CAlarmEvent*>()->findChild<QAbstractItemView*>("pAlarmView"))
                for (int column : {int(CAlarmModel::ColId), int(CAlarmModel::ColTime)})
                    if (view->sizeHintForColumn(column) > static_cast<QTreeView*>(view)->columnWidth(column))
                        seen.narrowColumn = column;
            stages.Finish(Done, window);
            return;
        case Done:
            return;
        }
    }), 0);

    // A road given up in the alarm part still has its device part checked. Giving up at Add stops
    // the test here, while giving up at Marking passes this line and stops at the check that opens
    // the alarm part.
    ASSERT_TRUE(gaveUpAt < 0 || gaveUpAt > Live)
        << "given up at stage " << gaveUpAt << "; modals: " << Texts(m_seen).join(" / ").toStdString();
    // The device page's road.
    EXPECT_TRUE(seen.guided);
    EXPECT_TRUE(seen.importChecked) << "the super user may group, so the import is offered";
    EXPECT_EQ(seen.factoryPasswordOffered, QStringLiteral("418305"));
    EXPECT_TRUE(seen.passwordAsked);
    EXPECT_TRUE(Texts(m_seen).contains(QStringLiteral("Password changed successfully!")));
    EXPECT_TRUE(seen.toasts.contains(QStringLiteral("Import succeed!"))) << seen.toasts.join(" / ").toStdString();
    EXPECT_EQ(seen.groupShown, QString::fromLatin1(kCameraName));
    EXPECT_TRUE(seen.previewing);
    EXPECT_TRUE(seen.ownCamera);
    EXPECT_GT(seen.firstFrames, 0u);
    EXPECT_GT(seen.laterFrames, seen.firstFrames) << "live frames advance";
    EXPECT_TRUE(seen.onScreen) << "the picture reaches the screen";
    EXPECT_TRUE(seen.newPasswordLogsIn);
    const std::string db = m_dir.File("ZorIvo.db");
    // The database is read after the client has ended, so the rows are what it left on disk.
    EXPECT_EQ(ScalarSQL(db, "SELECT Name || ':' || Address FROM TInfo_Device"), "New camera:127.0.0.6");
    // The join goes through the group, so the camera is counted only if its stored stream really
    // belongs to the new group.
    EXPECT_EQ(ScalarSQL(db, "SELECT count(*) FROM TInfo_Stream s JOIN TInfo_Group g ON s.GroupLSH = g.LSH"
                            " WHERE g.Name = 'New camera'"),
              "1");

    // The alarm's road.
    ASSERT_EQ(gaveUpAt, -1);
    ASSERT_TRUE(seen.finished) << "no Stop row; start text: " << seen.startText.toStdString();
    EXPECT_EQ(seen.startText, "Motion Detection Alarm Start");
    EXPECT_EQ(seen.startColour, QColor(255, 0, 0));
    EXPECT_TRUE(seen.previewLive) << "the automatic preview never showed the camera";
    EXPECT_EQ(seen.narrowColumn, -1) << "a column of the alarm list cuts its cells";
    // The centre ends it between 9 and about 10.5 s after the last repeat.
    EXPECT_GE(seen.finishedAt - seen.lastRepeat, 9000u);
    // The limit lies a second above the centre's own, because the tick moves in steps of 500 ms
    // and may advance again before a pass sees the row.
    EXPECT_LE(seen.finishedAt - seen.lastRepeat, 11500u);
    const QString motionTone = QString::fromStdString(m_dir.Dir()) + "Sound/Motion.wav";
    // The first element is read next, which is undefined on an empty list, so this has to stop the
    // test.
    ASSERT_FALSE(m_sound.played.empty());
    EXPECT_EQ(m_sound.played.front(), motionTone);
    // Twenty messages were sent, so a count of two also shows that a repeat doesn't play the tone
    // again. Other tones, such as one for the disk alarm, aren't counted.
    EXPECT_EQ(std::count(m_sound.played.begin(), m_sound.played.end(), motionTone), 2) << "start and stop";
    // The text joins the number of rows and the user. One row means that the repeats were merged
    // into a single alarm.
    EXPECT_EQ(ScalarSQL(db, "SELECT count(*) || ':' || CurrentUserLSH FROM TLog_Alarm WHERE LogType = 3"), "1:1");
    Keep(alarmScreen, "road-alarm.png");
}

namespace {

constexpr int kBurstRecorders = 64;
constexpr int kBurstAlarms = 10000;

// The demo world with 64 more recorders, whose sensor inputs are many
// enough for 10,000 distinct alarms.
std::string DemoWorldWithBurstRecorders()
{
    std::string recorders;
    // The ids and addresses follow the same pattern as in the Start stage of the burst test. The
    // last part of the address runs from 10 to 73, and a change in one place has to be made in the
    // other.
    for (int i = 0; i < kBurstRecorders; ++i)
        recorders += "<device id=\"burst" + std::to_string(i) + "\" name=\"Burst " + std::to_string(i)
                     + "\" type=\"1\" profile=\"dvr\" serial=\"ZV-BURST-" + std::to_string(i)
                     + "\" address=\"127.0.3." + std::to_string(10 + i)
                     + "\" port=\"8000\" user=\"admin\" password=\"Demo12345\" analog=\"4\" firstChannel=\"1\"/>\n";
    std::string world = DemoWorldWithoutScriptedAlarms();
    // The recorders go in just before the last closing tag, so they become children of the world.
    // The tag has to be there, since inserting at npos throws.
    world.insert(world.rfind("</world>"), recorders);
    return world;
}

}  // namespace

TEST_F(ClientRoadTest, ABurstOfTenThousandAlarmsReachesTheListWhileItRunsAndEveryOneIsLogged)
{
    std::string error;
    // The larger world is loaded before the client starts, so the recorders already exist when
    // Start arms them.
    ASSERT_TRUE(CorlinkSim_LoadWorld(DemoWorldWithBurstRecorders(), &error)) << error;
    enum Stage { Start, Armed, Bursting, Done };
    ClientStages<Stage> stages(Start);
    QElapsedTimer clock;
    clock.start();
    int gaveUpAt = -1;
    // The sending thread reads this list by reference and without a lock. That holds because Start
    // fills it completely before the thread begins and nothing changes it afterwards.
    std::vector<std::string> ids;
    std::thread sender;
    QImage duringBurst;
    int newestSeenDuring = 0;
    int passesSinceFirstRows = 0;
    int newest = 0;
    int shownRows = 0;
    SuperUserBusiness business;

    EXPECT_EQ(RunClient(business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!stages.At(Done) && clock.elapsed() > 120000) {
            gaveUpAt = stages.Current();
            stages.Next(Done);
            if (window)
                window->close();
            return;
        }
        auto* panel = window ? window->findChild<CAlarmEvent*>() : nullptr;
        switch (stages.Current()) {
        case Start:
            if (!panel || QApplication::activeModalWidget())
                return;
            window->showMaximized();
            for (int i = 0; i < kBurstRecorders; ++i) {
                const std::string name = "Burst " + std::to_string(i);
                // Each recorder is stored and then looked up by its name, because arming needs the
                // handle from the device manager.
                StoreRecorder(name, "127.0.3." + std::to_string(10 + i), 8000, 0);
                Zelvio::CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDevice(name);
                ASSERT_FALSE(device.Empty()) << name;
                Zelvio::CAlarmMgr::Instance()->OnGuard(device);
                ids.push_back("burst" + std::to_string(i));
            }
            panel->SetRaise(true);
            stages.Next(Armed);
            return;
        case Armed:
            // All 64 recorders must have their alarm channel open. A single one still missing
            // holds back the burst, as its alarms would be lost and the totals would fall short.
            for (const std::string& id : ids)
                if (CorlinkSim_AlarmChannelCount(id) != 1)
                    return;
            // From a thread of its own, as devices send: the GUI thread stays free to show what comes.
            sender = std::thread([&ids] {
                for (int i = 0; i < kBurstAlarms; ++i) {
                    CorlinkSim_Alarm sensor;
                    sensor.type = 0;
                    // Recorder and input together make each alarm distinct. Alarm 130, for
                    // example, is input 2 of recorder 2. The last one, 9999, is input 156 of
                    // recorder 15, so the first 16 recorders send 157 alarms and the others 156.
                    sensor.input = uint32_t(i / kBurstRecorders);
                    CorlinkSim_AlarmBurst(ids[size_t(i % kBurstRecorders)], sensor, 1);
                }
            });
            stages.Next(Bursting);
            return;
        case Bursting: {
            CAlarmModel* model = panel->GetAlarmModel();
            // The newest alarm is in row 0 and the numbers begin at 1, so 0 stands for an empty
            // list and the number in the top row tells how many alarms have been listed.
            newest = model->rowCount() ? model->index(0, CAlarmModel::ColId).data().toInt() : 0;
            // Two passes after the first rows came, so the X server shows
            // them: at the first the list may not have reached it yet.
            if (duringBurst.isNull() && newestSeenDuring > 0 && ++passesSinceFirstRows == 2) {
                duringBurst = XScreen();
            } else if (newestSeenDuring == 0 && newest > 0) {
                // The pass that first sees rows only notes their number. The next one raises the
                // counter to 1, and the one after it raises it to 2 and takes the picture.
                newestSeenDuring = newest;
                return;
            }
            // Both are needed: a fast burst may be complete before the picture is taken, and the
            // picture usually comes before the burst is complete.
            if (newest < kBurstAlarms || duringBurst.isNull())
                return;
            // The rows are counted on the model the view itself uses, so the figure is what the
            // list shows, not what was sent.
            shownRows = panel->findChild<CTableView*>(QStringLiteral("pAlarmView"))->model()->rowCount();
            // The log writes its queue about once a second; quitting writes the rest.
            stages.Finish(Done, window);
            return;
        }
        case Done:
            return;
        }
    }), 0);
    // Destroying a thread that is still joinable ends the program. If the test gave up before the
    // burst there is no thread to join, hence the question.
    if (sender.joinable())
        sender.join();

    ASSERT_EQ(gaveUpAt, -1) << "newest alarm listed: " << newest;
    // Every alarm got its number in the list, which keeps the newest 1000.
    EXPECT_EQ(newest, kBurstAlarms);
    EXPECT_EQ(shownRows, CAlarmModel::kMaxRows);
    EXPECT_GT(newestSeenDuring, 0);
    const std::string db = m_dir.File("ZorIvo.db");
    // The query gives rows, distinct details and the lowest user in one text. Equal first and
    // second figures of 10000 mean that no alarm was lost and none was logged twice.
    EXPECT_EQ(ScalarSQL(db, "SELECT count(*) || ':' || count(DISTINCT Details) || ':' || min(CurrentUserLSH) FROM TLog_Alarm"
                            " WHERE LogType = 0"),
              std::to_string(kBurstAlarms) + ":" + std::to_string(kBurstAlarms) + ":1");
    ASSERT_FALSE(duringBurst.isNull());
    Keep(duringBurst, "al-burst.png");
}
