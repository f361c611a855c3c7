// The local files of the client started in process on the demo world: three
// snapshots and two clips taken from a live window of "Lobby", both roots of
// the group tree opened, the clip played through "Open video file", and a
// file and the pictures found on "Lobby DVR" played over the main window.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"

#include "DisplayPicture/CDisplayPicture.h"
#include "DisplayPicture/CDisplayPlayBackVideo.h"
#include "Frame/CWindowTitle.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/FileMgr/CFileMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "DisplayPicture/CPictureFilterBarForm.h"
#include "MainWindow/CMainWindow.h"
#include "Public/CDateTimeEdit.h"
#include "Playback/CBasePlayWnd.h"
#include "Playback/CPicLabel.h"
#include "Playback/CPicLabelList.h"
#include "Playback/CPicturePlayWnd.h"
#include "Playback/CPlaybackPicture.h"
#include "Playback/CRemotePlayWnd.h"
#include "Public/Table/ItemType.h"
#include "liveview/CVideoSurfaceFrame.h"

#include <corlink/Corlink.h>
#include <corlink/CorlinkSim.h>

#include <QLabel>

#include <algorithm>
#include <cstdlib>

using namespace ZelvioTest;

namespace {

// The child of the group's tree item of that kind (snapshots or clips).
QModelIndex LocalFilesRoot(CMainviewGroupModel* model, qZelvio::ItemType kind)
{
    // Only the first top-level row is searched, and only its direct children. If none of them
    // carries the kind asked for, the caller gets an invalid index.
    const QModelIndex group = model->index(0, 0);
    for (int row = 0; row < model->rowCount(group); ++row) {
        const QModelIndex child = model->index(row, 0, group);
        if (child.data(qZelvio::kItemTypeRole).toInt() == int(kind))
            return child;
    }
    return QModelIndex();
}

// The snapshot page, not the clip page that derives from it.
CDisplayPicture* SnapshotPage(QWidget* page)
{
    // findChildren also returns objects of derived classes, so the exact meta object is compared.
    // A qobject_cast would accept the clip page too.
    for (CDisplayPicture* browser : page->findChildren<CDisplayPicture*>())
        if (browser->metaObject() == &CDisplayPicture::staticMetaObject)
            return browser;
    return nullptr;
}

// False for a null or hidden page, so callers can pass the result of a lookup unchecked. The
// labels are fetched only after those two tests, and more than count of them is fine.
bool ThumbnailsLoaded(CDisplayPicture* browser, int count)
{
    QList<CPicLabel*> labels;
    return browser && browser->isVisible() && browser->Grid()->GetPicLabels(&labels) && labels.size() >= count;
}

// The screen under the window, and whether the middle of its video is
// something other than the empty play frame.
QImage LocalFilesWindowShot(QWidget* window, QWidget* video, bool* decoded)
{
    // The pixels come from the screen and not from the widget, so whatever covers the window is
    // captured too. The window has to be showing and in front when this is called.
    const QImage screen = XScreen();
    // rect() starts at the widget's own origin; adding the global position of that origin gives
    // the area in screen coordinates, which the screenshot uses.
    const QRect area = video->rect().translated(video->mapToGlobal(QPoint(0, 0)));
    *decoded = screen.pixelColor(area.center()) != kEmptyWindow;
    return screen.copy(window->frameGeometry());
}

// The first record file of the channel that the recorder finds in the last
// day.
bool FindLobbyRecording(int login, int channel, CORLINK_FINDDATA_V30& found)
{
    CORLINK_FILECOND condition = {};
    condition.channel = channel;
    condition.fileType = CORLINK_ANY_RECORD_TYPE;
    condition.lockState = CORLINK_ANY_LOCK_STATE;
    // The condition takes calendar fields in local time. struct tm counts years from 1900 and
    // months from 0, so tm_year 126 and tm_mon 0 become 2026 and 1.
    const time_t now = time(nullptr);
    auto toTime = [](time_t at) {
        struct tm local = {};
        localtime_r(&at, &local);
        return CORLINK_TIME{uint32_t(local.tm_year + 1900), uint32_t(local.tm_mon + 1), uint32_t(local.tm_mday),
                            uint32_t(local.tm_hour), uint32_t(local.tm_min), uint32_t(local.tm_sec)};
    };
    condition.startTime = toTime(now - 86400);
    condition.stopTime = toTime(now);
    // A negative handle means no search was opened, so that path returns without closing one.
    const int32_t handle = CORLINK_FindFile_V30(login, &condition);
    if (handle < 0)
        return false;
    bool ok = false;
    // A result of 1002 asks again at once, 1000 means found was filled, and any other value ends
    // the search as a failure. The bound of 1000 tries keeps a search that never gets past 1002
    // from hanging the client, whose thread runs this.
    for (int tries = 0; tries < 1000; ++tries) {
        const int result = CORLINK_FindNextFile_V30(handle, &found);
        if (result == 1002)
            continue;
        ok = result == 1000;
        break;
    }
    // Every way out of the loop passes here, so an opened search is closed whether or not a file
    // was found.
    CORLINK_FindClose_V30(handle);
    return ok;
}

// The mean difference per colour channel of two pictures, the first
// scaled to the second's size.
double MeanDifference(const QImage& picture, const QImage& shown)
{
    // The aspect ratio is ignored on purpose: both images must have exactly the same size for the
    // loop to read the same x and y from each.
    const QImage a = picture.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    const QImage b = shown.convertToFormat(QImage::Format_RGB32);
    // The sum needs 64 bits: a 3840 by 2160 picture can reach 765 * 8294400 = 6345216000, beyond a
    // 32-bit integer.
    long long sum = 0;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    // A null picture leaves the loops unentered and gives 255, the largest possible difference,
    // instead of dividing zero by zero. If every channel of every pixel is off by 12, the result
    // is 12.
    return b.isNull() ? 255.0 : double(sum) / (3.0 * b.width() * b.height());
}

class LocalFilesClientTest : public XScreenClientTest {
protected:
    SeededBusiness m_business;
};

}  // namespace

// RunClient calls the lambda again and again while the client runs. Each pass does at most one
// stage's work and returns, so the client's event loop can draw, record and play in between.
// Results go into the locals captured by reference and are checked once the client has ended.
TEST_F(LocalFilesClientTest, SnapshotsAndClipsBrowsedAndPlayedAndFilesOfTheRecorderPlayed)
{
    // The stages run in this order with two exceptions: Recording goes back to Live once for the
    // second clip, and Remote skips RemoteSeek when no remote player was opened.
    enum Stage { Waiting, Live, Recording, Snapshots, Clips, Player, Remote, RemoteSeek, RemoteBroken, Pictures, Done };
    ClientStages<Stage> stages(Waiting);
    CMainViewMulit* page = nullptr;
    int snapshots = 0;
    int clipsRecorded = 0;
    QDateTime searchFrom;
    QDateTime searchTo;
    QStringList clipPaths;
    QStringList playedPaths;
    bool samePlayer = false;
    // Without a remote player both values stay -1 and the two seek checks hold trivially;
    // remoteDecoded and remoteStopped are what report that case.
    long seekShown = -1;
    long seekAsked = -1;
    bool remoteStopped = false;
    int snapshotRecords = 0;
    int clipRecords = 0;
    bool snapshotsShown = false;
    bool clipsShown = false;
    bool playerDecoded = false;
    bool remoteDecoded = false;
    bool picturesShown = false;
    QString playerTime;
    QString remoteTotal;
    CRemotePlayWnd* remote = nullptr;
    CPicturePlayWnd* pictures = nullptr;
    // The picture window is given this object's address and stays open over several passes, so it
    // lives outside the lambda.
    Zelvio::CPlaybackPicture search;
    // The live window's picture when the first snapshot was taken, and how
    // far the saved pictures are from it.
    QImage liveShown;
    // Stays -1 until a saved picture has been compared, which lets the check for at least 0 tell
    // "nothing compared" from "a perfect match".
    double snapshotDifference = -1;

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
        // The limit for a stage that never gets what it waits for. It must stay above the waits
        // inside the stages, the longest being 10000. A run given up here is also finished with
        // Done, so it is the checks on the collected values that tell it from a complete one.
        if (!stages.At(Waiting) && stages.Stood(40000)) {
            stages.Finish(Done, window);
            return;
        }
        CMainviewGroupModel* model = GroupModel();
        switch (stages.Current()) {
        case Waiting:
            window->showMaximized();
            page = ShowFirstPage();
            stages.Next(Live);
            return;
        case Live: {
            if (!page || page->GetHeldPlayWnds().isEmpty())
                return;
            CPreviewPlayWnd* live = page->GetHeldPlayWnds()[0];
            // Ten presented frames show that the stream is really running before anything is
            // captured from it.
            if (live->GetPreviewFrame()->PresentedCount() < 10)
                return;
            if (snapshots < 3) {
                // One a pass, so each names a picture of its own.
                if (stages.Stood(400 * (snapshots + 1))) {
                    // The three snapshots fall due 400, 800 and 1200 ms into the stage. On the
                    // second visit to Live the count is already 3 and this block is skipped.
                    live->Snapshot();
                    if (snapshots == 0) {
                        // The screen is copied in the same pass as the first snapshot, so that the
                        // reference and the saved picture lie as close in time as possible.
                        const QRect video = live->GetVideoRect().translated(live->mapToGlobal(QPoint(0, 0)));
                        liveShown = XScreen().copy(video);
                    }
                    ++snapshots;
                }
                return;
            }
            // On the first visit this has already passed, as the third snapshot came at 1200 ms.
            // It takes effect on the second visit, where it makes the pause between the clips.
            if (!stages.Stood(1000))
                return;
            live->LocalRecord();
            stages.Next(Recording);
            return;
        }
        case Recording:
            // Two clips of three seconds, a second apart.
            if (!stages.Stood(3000))
                return;
            // The same call that started the recording in Live ends it here.
            page->GetHeldPlayWnds()[0]->LocalRecord();
            if (++clipsRecorded < 2) {
                stages.Next(Live);
                return;
            }
            stages.Next(Snapshots);
            page->OnGroupSelectionChanged(LocalFilesRoot(model, qZelvio::ItemSnapShots));
            if (CDisplayPicture* browser = SnapshotPage(page)) {
                // Read as soon as the page is opened and before anything touches the fields, so
                // these are the page's default search times.
                searchFrom = browser->FilterBar()->m_pEditStartDateTime->dateTime();
                searchTo = browser->FilterBar()->m_pEditStopDateTime->dateTime();
            }
            return;
        case Snapshots: {
            CDisplayPicture* browser = SnapshotPage(page);
            // Waits for three thumbnails, but goes on after 10 seconds without them, so that a
            // shortfall shows up in the recorded values and not as a stuck stage.
            if (!ThumbnailsLoaded(browser, 3) && !stages.Stood(10000))
                return;
            if (!stages.Stood(1500))
                return;
            snapshotRecords = browser ? browser->Keys().size() : 0;
            for (uint key : browser ? browser->Keys() : QList<uint>()) {
                const QImage saved(browser->Item(key)->GetData(CDisplayPicture::RolePath).toString());
                // Keeps the worst match of all the pictures, so one wrong snapshot is enough to
                // exceed the limit. A file that does not load is left out of the comparison.
                if (!saved.isNull() && !liveShown.isNull())
                    snapshotDifference = std::max(snapshotDifference, MeanDifference(saved, liveShown));
            }
            Keep(XScreen(), QStringLiteral("local-snapshots.png"));
            // Asked again because the wait above may have ended by its time limit.
            snapshotsShown = ThumbnailsLoaded(browser, 3);
            page->OnGroupSelectionChanged(LocalFilesRoot(model, qZelvio::ItemClips));
            stages.Next(Clips);
            return;
        }
        case Clips: {
            auto* browser = page->findChild<CDisplayPlayBackVideo*>();
            // One thumbnail is enough to go on, while two are expected below; the 1500 ms wait
            // gives the second one time to arrive.
            if (!ThumbnailsLoaded(browser, 1) && !stages.Stood(10000))
                return;
            if (!stages.Stood(1500))
                return;
            clipRecords = browser ? browser->Keys().size() : 0;
            Keep(XScreen(), QStringLiteral("local-clips.png"));
            clipsShown = ThumbnailsLoaded(browser, 2);
            // A double click on each clip: the page's one player plays each
            // clip's own file.
            CBasePlayWnd* first = nullptr;
            for (uint key : browser ? browser->Keys() : QList<uint>()) {
                // A path is added here for each clip, but to playedPaths only when a player
                // exists. The lists therefore match only if every clip was opened, in the same
                // order.
                clipPaths << browser->Item(key)->GetData(CDisplayPicture::RolePath).toString();
                // The slot is called by name through the meta object. Being on the same thread it
                // runs before the call returns, so the player can be read right after it.
                QMetaObject::invokeMethod(browser, "OnLabelDbClicked", Q_ARG(uint, key));
                if (CBasePlayWnd* played = browser->Player()) {
                    playedPaths << QString::fromStdString(played->GetPlayFileName());
                    // Each clip's player is compared with the previous one and the result
                    // overwritten. With the two clips expected there is just one such comparison;
                    // the first clip merely sets it to true.
                    samePlayer = !first || first == played;
                    first = played;
                }
            }
            if (first)
                first->close();
            auto* title = window->findChild<CWindowTitle*>();
            if (title)
                QMetaObject::invokeMethod(title, "OnOpenVideoFile");
            // Looked up below the title bar and not below the window, since the clip page has a
            // player of the same type.
            auto* player = title ? title->findChild<CBasePlayWnd*>() : nullptr;
            if (player && browser && !browser->Keys().isEmpty()) {
                const QString clip = browser->Item(browser->Keys().first())->GetData(CDisplayPicture::RolePath).toString();
                player->SetPlayFileNameQStr(clip);
                player->move(window->geometry().center() - QPoint(180, 200));
                player->OnStartPlay();
            }
            stages.Next(Player);
            return;
        }
        case Player: {
            auto* title = window->findChild<CWindowTitle*>();
            auto* player = title ? title->findChild<CBasePlayWnd*>() : nullptr;
            if (!player || !stages.Stood(2500))
                return;
            const QImage shot = LocalFilesWindowShot(player, player->Form()->m_pVideoSurface, &playerDecoded);
            // The shot and the time are both taken before the player is closed.
            playerTime = player->Form()->m_pLabelState->text();
            Keep(shot, QStringLiteral("local-player.png"));
            player->close();

            Zelvio::CHandle<Zelvio::CDevice> dvr =
                Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->FindDevice(std::string("Lobby DVR"));
            // With no such device the login is -1, and the remote player is neither searched for
            // nor created.
            const int login = dvr.Empty() ? -1 : dvr->m_lUserID.load();
            CORLINK_FINDDATA_V30 found = {};
            if (login >= 0 && FindLobbyRecording(login, 1, found)) {
                remote = new CRemotePlayWnd(window);
                remote->show();
                remote->move(window->geometry().center() - QPoint(180, 200));
                remote->OnStopPlay();
                remote->SetParams(login, "", unsigned(-1), unsigned(-1), 1);
                remote->SetPlaybackFile(found);
                remote->OnStartPlay();
                // Read straight after the start, while the position is still zero, so the text
                // should begin with "00:00:00/" followed by the file's length.
                remoteTotal = remote->Form()->m_pLabelState->text();
            }
            stages.Next(Remote);
            return;
        }
        case Remote: {
            if (remote && !stages.Stood(3000))
                return;
            if (remote) {
                Keep(LocalFilesWindowShot(remote, remote->Form()->m_pVideoSurface, &remoteDecoded),
                     QStringLiteral("remote-player.png"));
                // A release in the middle of the slider asks for the middle
                // of the file.
                seekAsked = remote->PlaybackFile()->GetStreamBegTime()
                            + (remote->PlaybackFile()->GetStreamEndTime() - remote->PlaybackFile()->GetStreamBegTime()) / 2;
                // The argument is a percentage of the file. For a stream from 1000 to 1600,
                // seekAsked is 1000 + 600 / 2 = 1300.
                QMetaObject::invokeMethod(remote, "OnSliderChanged", Q_ARG(int, 50));
                stages.Next(RemoteSeek);
                return;
            }
            stages.Next(RemoteBroken);
            return;
        }
        case RemoteSeek:
            if (!stages.Stood(2000))
                return;
            // The position has to be read before the next line breaks the playback.
            seekShown = long(remote->Player().GetOSDTime());
            CorlinkSim_BreakPlaybacks("dvr");
            stages.Next(RemoteBroken);
            return;
        case RemoteBroken: {
            if (remote) {
                // Looked at on every pass until the play button is back, for at most 10 seconds.
                // After that the stage goes on and remoteStopped stays false.
                remoteStopped = remote->Form()->m_pBtnPlay->isVisible();
                if (!remoteStopped && !stages.Stood(10000))
                    return;
                remote->close();
            }
            Zelvio::CHandle<Zelvio::CDevice> dvr =
                Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->FindDevice(std::string("Lobby DVR"));
            std::vector<Zelvio::CPictureFile*> found;
            search.SetParams(dvr.Empty() ? -1 : dvr->m_lUserID.load(), 1);
            const time_t now = time(nullptr);
            // Covers the last seven days. If nothing is found, pictures stays null, the next stage
            // ends the run at once and picturesShown remains false.
            if (search.FindPicFiles(found, long(now - 7 * 86400), long(now), 255, "")) {
                pictures = new CPicturePlayWnd(window);
                pictures->SetParams(&search);
                pictures->StartPlayByIndex(0);
                pictures->show();
                pictures->move(window->geometry().center() - QPoint(180, 180));
                pictures->StartPlayByIndex(0);
            }
            stages.Next(Pictures);
            return;
        }
        case Pictures:
            if (pictures && !stages.Stood(1000))
                return;
            if (pictures) {
                Keep(LocalFilesWindowShot(pictures, pictures->Form()->m_pPlayLabel, &picturesShown),
                     QStringLiteral("picture-player.png"));
                // The screen pixel alone could be some other colour for another reason, so the
                // label must hold a picture as well.
                picturesShown = picturesShown && !pictures->Form()->m_pPlayLabel->pixmap().isNull();
                pictures->close();
            }
            stages.Finish(Done, window);
            return;
        case Done:
            return;
        }
    }), 0);

    // Stops the test here if the client ended before the stages did, as the values below would
    // then mean little.
    ASSERT_EQ(stages.Current(), Done);
    EXPECT_EQ(snapshotRecords, 3);
    // Each snapshot is the picture on screen, taken by the recorder at its
    // own size: its time and frame number apart, no other picture.
    EXPECT_GE(snapshotDifference, 0.0);
    EXPECT_LT(snapshotDifference, 12.0) << snapshotDifference;
    EXPECT_TRUE(snapshotsShown);
    EXPECT_EQ(searchFrom, QDateTime(QDate::currentDate(), QTime(0, 0, 0)));
    EXPECT_EQ(searchTo, QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
    EXPECT_EQ(clipRecords, 2);
    EXPECT_EQ(playedPaths, clipPaths);
    EXPECT_TRUE(samePlayer);
    EXPECT_GE(seekShown, seekAsked) << "the picture after the seek is of the middle of the file";
    // Playback goes on after the seek, so a small advance is allowed: for an asked time of 1300,
    // anything from 1300 to 1329 passes.
    EXPECT_LT(seekShown, seekAsked + 30);
    EXPECT_TRUE(remoteStopped) << "a broken playback ends in the stopped look";
    EXPECT_TRUE(clipsShown);
    EXPECT_TRUE(playerDecoded);
    // Holds as soon as either the position or the total has left zero.
    EXPECT_NE(playerTime, QStringLiteral("00:00:00/00:00:00"));
    EXPECT_TRUE(remoteDecoded);
    EXPECT_TRUE(remoteTotal.startsWith(QStringLiteral("00:00:00/"))) << remoteTotal.toStdString();
    EXPECT_TRUE(picturesShown);
}
