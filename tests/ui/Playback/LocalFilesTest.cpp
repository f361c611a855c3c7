// The local snapshot and clip pages and the three players: the local file
// player on recordings of the simulated format, the remote player's file
// record and the picture player's stepping over pictures of a search.
#include "../DBTestSupport.h"
#include "DBFileSupport.h"

#include "DisplayPicture/CCopyFileThread.h"
#include "DisplayPicture/CDisplayPicture.h"
#include "DisplayPicture/CDisplayPlayBackVideo.h"
#include "DisplayPicture/CPictureFilterBarForm.h"
#include "InfoMgr/FileMgr/CFileMgr.h"
#include "Playback/CBasePlayWnd.h"
#include "Playback/CPicLabel.h"
#include "Playback/CPicLabelList.h"
#include "Playback/CPicturePlayWnd.h"
#include "Playback/CPlaybackPicture.h"
#include "Playback/CRemotePlayWnd.h"
#include "Public/CDateTimeEdit.h"
#include "Public/CSingleton.h"
#include "Dialog/CWarningDlg.h"
#include "Widget/CVolumeButton.h"
#include "liveview/CPlaySlider.h"

#include <rendra/RendraSim.h>
#include <simstream/Encoder.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include <fstream>

using namespace ZelvioTest;

namespace {

// A recording of the simulated format lasting the seconds given.
void WriteLocalRecording(const std::string& path, uint32_t seconds)
{
    // The header goes out once, then 25 frames for each second: a 5 second file holds 125 frames.
    // The frame buffer is reused, and the stream closes the file on return, so a player can open
    // it straight away.
    SimStream::Encoder::Source source;
    source.cameraName = "Lobby";
    source.start = LocalTime(2026, 12, 17, 9, 30, 0);
    uint8_t header[SimStream::kHeaderSize];
    SimStream::WriteHeader(source.info, header);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    std::vector<uint8_t> frame;
    for (uint32_t n = 0; n < seconds * 25; ++n) {
        SimStream::Encoder::Frame(source, n, &frame);
        file.write(reinterpret_cast<const char*>(frame.data()), std::streamsize(frame.size()));
    }
}

int OperationLogsOfType(const std::string& db, int type)
{
    return std::stoi(ScalarSQL(db, "SELECT count(*) FROM TLog_Operation WHERE LogType = " + std::to_string(type)));
}

class LocalFilesTest : public UiDBTest {
protected:
    void SetUp() override
    {
        UiDBTest::SetUp();
        // With the manual clock the playing position does not run on by itself, so labels and
        // buttons can be compared with fixed values. The clock is shared by the whole process,
        // which is why TearDown sets it back to real even if a test switched it in between.
        RendraSim_SetClock(RENDRA_CLOCK_MANUAL);
    }
    void TearDown() override
    {
        RendraSim_SetClock(RENDRA_CLOCK_REAL);
        UiDBTest::TearDown();
    }
    std::string Db() const { return m_dir.File("ZorIvo.db"); }
    Zelvio::CFileMgr* Files() const { return Zelvio::CSingleton<Zelvio::CFileMgr>::Instance(); }
    // The last event-list entry, once one came through the presenter's queue.
    QString LastEvent()
    {
        // This waits only for the list to be non-empty, so an older entry satisfies it at once.
        // Tests that expect a new entry after earlier ones clear m_events first. If nothing comes
        // within the wait, the result is an empty string.
        WaitForUi([this] { return !m_events.empty(); }, 5000);
        return m_events.empty() ? QString() : m_events.back();
    }
    // Must stay declared before m_presenter, which takes its address: members are destroyed in
    // reverse order, so the presenter goes before the list it writes to.
    std::vector<QString> m_events;
    Presenter m_presenter{&m_events};
};

// Plays both halves of a drag: the drop is sent only if the window accepted the enter event, as
// the platform would do. sendEvent returns after the handler has run, so the mime data on the
// stack outlives both events.
void SendLocalDrop(QWidget& window, const QString& path, bool* accepted)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    *accepted = enter.isAccepted();
    if (*accepted) {
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
    }
}

// Shows the page, so that the grid makes the thumbnails of its page.
bool ShowLocalFilesPage(CDisplayPicture& page)
{
    page.resize(900, 600);
    page.show();
    // Each poll asks with a fresh list, and a grid that answers but has no labels yet counts as
    // not ready. On a timeout the caller gets false and stops before it touches an item.
    return WaitForUi([&page] {
        QList<CPicLabel*> labels;
        return page.Grid()->GetPicLabels(&labels) && !labels.isEmpty();
    });
}

}  // namespace

TEST_F(LocalFilesTest, TheLocalPlayerShowsTheFileItsSpeedsAndItsEnd)
{
    const std::string file = m_dir.File("a.mp4");
    WriteLocalRecording(file, 90);
    CBasePlayWnd window(nullptr, true);
    Ui_CPlayWndForm& ui = *window.Form();
    EXPECT_EQ(window.size(), QSize(360, 408));
    EXPECT_EQ(ui.m_pLabelState->text(), QStringLiteral("00:00:00/00:00:00"));
    // Starting fails with no name set, and again with a name of 256 characters. Neither failure
    // may spoil the valid start that follows.
    EXPECT_EQ(window.OnStartPlay(), -1);
    window.SetPlayFileName(std::string(256, 'x'));
    EXPECT_EQ(window.OnStartPlay(), -1);

    window.SetPlayFileName(file);
    window.show();
    ASSERT_EQ(window.OnStartPlay(), 0);
    // 90 seconds of 25 frames are 2250 frames, shown as one minute thirty; the position is still
    // zero because the clock is manual.
    EXPECT_EQ(ui.m_pLabelState->text(), QStringLiteral("00:00:00/00:01:30"));
    EXPECT_TRUE(ui.m_pBtnPause->isVisibleTo(&window));
    EXPECT_FALSE(ui.m_pBtnPlay->isVisibleTo(&window));
    // Exactly one row of the start type also shows that the two refused starts logged nothing.
    EXPECT_EQ(OperationLogsOfType(Db(), 1000), 1);

    QStringList speeds;
    // Each click doubles the speed from 1, giving 2, 4 and 8; the fourth click stays at 8. One
    // click on slow then halves it to 4.
    for (int i = 0; i < 4; ++i) {
        ui.m_pBtnFast->click();
        speeds << ui.m_pLabelSpeed->text();
    }
    EXPECT_EQ(speeds, (QStringList{"X2", "X4", "X8", "X8"}));
    window.findChild<QAbstractButton*>(QStringLiteral("m_pBtnSlow"))->click();
    EXPECT_EQ(ui.m_pLabelSpeed->text(), QStringLiteral("X4"));

    // Return hides the window and the file plays on.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_FALSE(window.isVisible());
    // Hiding must not close the engine, unlike close(), which the drop test shows to end the
    // playback.
    EXPECT_TRUE(window.Engine().m_bOpen.load());
    window.show();
    EXPECT_TRUE(ui.m_pBtnPause->isVisible());

    // A snapshot while paused writes nothing and tells nothing.
    ui.m_pBtnPause->click();
    EXPECT_TRUE(ui.m_pBtnNormal->isVisible());
    // A disabled button ignores click(), so it is enabled by hand to make sure the click reaches
    // the snapshot code.
    ui.m_pBtnSnapshot->setEnabled(true);
    window.findChild<QAbstractButton*>(QStringLiteral("m_pBtnSnapshot"))->click();
    EXPECT_EQ(Toast(), QString());
    ui.m_pBtnNormal->click();
    // Leaving the pause through this button also drops the X4 set above back to normal speed.
    EXPECT_EQ(ui.m_pLabelSpeed->text(), QStringLiteral("X1"));

    // A failed sound shows the engine's error after the text.
    RendraSim_FailNextSound(RENDRA_ERR_ORDER);
    emit ui.m_pBtnToOpenSound->SignalVoiceOpened(true);
    const QString sound = LastEvent();
    // Only the beginning is compared, since the engine's own error text follows it.
    EXPECT_TRUE(sound.startsWith(QStringLiteral("The video file does not support voice. "))) << sound.toStdString();
    EXPECT_TRUE(ui.m_pBtnToOpenSound->isVisible());

    // The end of the file, on the decoder's thread, gives the stopped look
    // and one stop log.
    ASSERT_TRUE(window.Engine().SetPlayPos(98));
    RendraSim_SetClock(RENDRA_CLOCK_UNPACED);
    ASSERT_TRUE(WaitForUi([&] { return ui.m_pBtnPlay->isVisible(); }, 20000));
    EXPECT_FALSE(ui.m_pSlider->isEnabled());
    EXPECT_EQ(ui.m_pLabelState->text(), QStringLiteral("00:00:00/00:00:00"));
    // Reaching the end writes one stop row, without any click on a stop button.
    EXPECT_EQ(OperationLogsOfType(Db(), 1001), 1);
}

TEST_F(LocalFilesTest, ADropTakesOneFileEndingInLowerCaseMp4)
{
    const std::string upper = m_dir.File("A.MP4");
    const std::string lower = m_dir.File("a.mp4");
    // On a file system that ignores case both names are one file. The two writes have the same
    // content, so the test holds there too: what decides is the spelling of the dropped path.
    WriteLocalRecording(upper, 5);
    WriteLocalRecording(lower, 5);
    CBasePlayWnd window(nullptr, true);
    window.show();
    // Starts as true so that the false expected after the first drop must have been written by the
    // helper.
    bool accepted = true;
    SendLocalDrop(window, QString::fromStdString(upper), &accepted);
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(window.Engine().m_bOpen.load());
    SendLocalDrop(window, QString::fromStdString(lower), &accepted);
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(window.Engine().m_bOpen.load());
    EXPECT_EQ(window.GetPlayFileName(), lower);

    // Closing stops, forgets the file and returns to the CIF size.
    window.Form()->m_pBtnZoom->click();
    window.close();
    EXPECT_FALSE(window.Engine().m_bOpen.load());
    EXPECT_EQ(window.GetPlayFileName(), std::string());
    EXPECT_EQ(window.size(), QSize(360, 408));
}

TEST_F(LocalFilesTest, TheRemotePlayerTakesAFoundFileOnlyWithTimesInOrder)
{
    CRemotePlayWnd window(nullptr);
    CORLINK_FINDDATA_V30 record = {};
    // Every byte is filled, so no terminator marks the end. The player has to stop at the end of
    // the array, which gives a name of exactly 100 characters.
    std::memset(record.fileName, 'f', sizeof record.fileName);  // not terminated
    record.startTime = {2026, 12, 17, 10, 0, 0};
    record.stopTime = {2026, 12, 17, 10, 30, 0};
    record.fileSize = 1000;
    ASSERT_TRUE(window.SetPlaybackFile(record));
    ASSERT_NE(window.PlaybackFile(), nullptr);
    EXPECT_EQ(window.PlaybackFile()->FileName, std::string(100, 'f'));
    // From 10:00 to 10:30 is 1800 seconds, the length the stored record must keep.
    EXPECT_EQ(window.PlaybackFile()->GetStreamEndTime() - window.PlaybackFile()->GetStreamBegTime(), 1800);

    CORLINK_FINDDATA_V30 equal = record;
    // Equal times give a span of zero, which is refused like a reversed one would be out of order:
    // the start must be strictly earlier. The refused record must not replace the earlier one, so
    // the span is still 1800.
    equal.stopTime = equal.startTime;
    EXPECT_FALSE(window.SetPlaybackFile(equal));
    EXPECT_EQ(window.PlaybackFile()->GetStreamEndTime() - window.PlaybackFile()->GetStreamBegTime(), 1800);
    // Taking a record only stores it; the label stays at zero because nothing has been started.
    EXPECT_EQ(window.Form()->m_pLabelState->text(), QStringLiteral("00:00:00/00:00:00"));
    EXPECT_FALSE(window.Form()->m_pBtnSnapshot->isVisibleTo(&window));
    EXPECT_EQ(window.size(), QSize(360, 408));
}

TEST_F(LocalFilesTest, ThePicturePlayerWrapsBothWaysAndKeepsItsSizes)
{
    struct Caller : QWidget {
        int next = 0;
        int before = 0;
    };
    // Declared before both windows, which get its address through SetParams, so it is destroyed
    // after them.
    Zelvio::CPlaybackPicture source;
    CPicturePlayWnd empty(nullptr);
    empty.SetParams(&source);
    // With no pictures there is no index to start at or to wrap to, so all three calls report
    // false.
    EXPECT_FALSE(empty.StartPlayByIndex(0));
    EXPECT_FALSE(empty.Next());
    EXPECT_FALSE(empty.Before());

    source.UserID = 1;
    source.ChannelNo = 0;
    for (int i = 0; i < 3; ++i) {
        const std::string path = m_dir.File("p" + std::to_string(i) + ".jpg");
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(40 * i, 90, 200));
        ASSERT_TRUE(picture.save(QString::fromStdString(path)));
        // Pictures and PicturePaths run in parallel: entry i of one belongs to entry i of the
        // other, so both must grow together.
        source.Pictures.push_back(new Zelvio::CPictureFile("p" + std::to_string(i), 0, 0, 0, ""));
        source.PicturePaths.push_back(path);
    }
    CPicturePlayWnd window(nullptr);
    window.SetParams(&source);
    EXPECT_EQ(window.GetPictureSize(), 3);
    ASSERT_TRUE(window.StartPlayByIndex(2));
    // Next from index 2 of 3 wraps to 0, and Before from 0 wraps to 2. The counter ends at one,
    // because only the Next click may emit this signal.
    int nexts = 0;
    QObject::connect(&window, &CPicturePlayWnd::SignalNextPicture, [&] { ++nexts; });
    window.Form()->m_pBtnNext->click();
    EXPECT_EQ(window.CurrentIndex(), 0);
    window.Form()->m_pBtnBefore->click();
    EXPECT_EQ(window.CurrentIndex(), 2);
    EXPECT_EQ(nexts, 1);
    // With three pictures the last valid index is 2. A refused index leaves the current picture in
    // place.
    EXPECT_FALSE(window.StartPlayByIndex(3));
    EXPECT_EQ(window.CurrentIndex(), 2);

    window.show();
    EXPECT_EQ(window.size(), QSize(360, 359));
    window.Cif4Button()->click();
    EXPECT_EQ(window.size(), QSize(712, 667));
    ASSERT_FALSE(window.Form()->m_pPlayLabel->pixmap().isNull());
    // The picture is only 64 pixels wide, so a width of 700 or more proves it was scaled up to the
    // larger window.
    EXPECT_GE(window.Form()->m_pPlayLabel->pixmap().width(), 700);
    // The larger size belongs to one showing: after a close the window opens small again.
    window.close();
    window.show();
    EXPECT_EQ(window.size(), QSize(360, 359));
}

TEST_F(LocalFilesTest, TheSnapshotPageChecksItsSpanAndShowsSizesAndTimes)
{
    CDisplayPicture page;
    Ui_CPictureFilterBar& bar = *page.FilterBar();
    const QDateTime start(QDate(2024, 1, 31), QTime(0, 0, 0));
    // The limit is a calendar month, not a number of days. One month after 31 January 2024 is 29
    // February, the last day of that leap month, so midnight passes and one second later is
    // refused. The third span ends one second before its start and gets the message about order.
    const struct {
        QDateTime stop;
        QString toast;
    } spans[] = {
        {QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0)), QString()},
        {QDateTime(QDate(2024, 2, 29), QTime(0, 0, 1)),
         QStringLiteral("Only support the snapshot query within one month period.")},
        {QDateTime(QDate(2024, 1, 30), QTime(23, 59, 59)),
         QStringLiteral("The start time should be earlier than  end time.")},
    };
    for (const auto& span : spans) {
        SCOPED_TRACE(span.stop.toString().toStdString());
        // The information dialog of the previous case is dropped so that its text cannot be read
        // as the toast of this one; the first span expects no text at all.
        delete CInformationDlg::Instance();
        bar.m_pEditStartDateTime->setDateTime(start);
        bar.m_pEditStopDateTime->setDateTime(span.stop);
        page.OnSearch();
        EXPECT_EQ(Toast(), span.toast);
    }

    // Sizes are in units of 1024 bytes with 1 as the smallest: 1000 and 1023 bytes both show 1
    // rather than 0, and 2048 / 1024 shows 2.
    const struct {
        int32_t bytes;
        const char* size;
    } sizes[] = {{1000, "Size(KB):1"}, {2048, "Size(KB):2"}, {1023, "Size(KB):1"}};
    for (const auto& size : sizes) {
        Zelvio::tagSnapshotFileData record;
        std::strcpy(record.FileName, "a.jpg");
        std::strcpy(record.FilePath, "/p/a.jpg");
        record.FileSize = size.bytes;
        record.CreateTime = LocalTime(2026, 12, 17, 9, 5, 7);
        EXPECT_EQ(page.GetPicTooltip(record),
                  QStringLiteral("Name: a.jpg\nPath: /p/a.jpg\n%1\nCreate Time: 2026-12-17 09:05:07")
                      .arg(QLatin1String(size.size)));
    }
}

TEST_F(LocalFilesTest, SavingMailingAndRemovingSnapshots)
{
    const std::string source = m_dir.File("shot.jpg");
    WriteFile(source, std::string(1000, 'j'));
    const Zelvio::tagSnapshotFileData shot = Files()->AddSnapshotFile(1, 2, long(time(nullptr)), "shot.jpg", source, 1000);
    CDisplayPicture page;
    ASSERT_EQ(page.ShowPicList({shot}), 0);
    ASSERT_TRUE(ShowLocalFilesPage(page));
    // The grid item carries the LSH the file manager gave the record, which links a thumbnail back
    // to its stored row.
    EXPECT_EQ(page.Item(page.Keys().first())->GetData(CDisplayPicture::RoleKey).toUInt(), shot.LSH);

    // The selection is checked before the privilege: with nothing selected the toast asks for a
    // picture, although nobody is logged in.
    EXPECT_FALSE(page.SaveAs());
    EXPECT_EQ(Toast(), QStringLiteral("Please choose a picture."));
    page.Grid()->SelectAllPics();
    // Without this an older entry would satisfy LastEvent at once.
    m_events.clear();
    // Nobody is logged in: no right to back the picture up.
    EXPECT_FALSE(page.SaveAs());
    EXPECT_EQ(LastEvent(), QStringLiteral("No backup capture file privilege."));

    // The save-as core: a name without suffix gets ".jpg"; onto the source
    // itself the copy fails and leaves it whole.
    const QString copy = QString::fromStdString(m_dir.File("copy"));
    // The answer has to be set up before the call, because SaveAsFiles does not return while its
    // dialog is open.
    AnswerNextModal<QFileDialog>([copy](QFileDialog* dialog) {
        dialog->selectFile(copy);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // True means that the copy was started, not that it worked: the copy onto the source below
    // returns true as well. The outcome arrives later as a toast, hence the wait.
    EXPECT_TRUE(page.SaveAsFiles({QString::fromStdString(source)}, true, true));
    ASSERT_TRUE(WaitForUi([] { return Toast() == QStringLiteral("Save as successed."); }));
    EXPECT_EQ(ReadFile(m_dir.File("copy.jpg")), std::string(1000, 'j'));

    const QString itself = QString::fromStdString(source);
    AnswerNextModal<QFileDialog>([itself](QFileDialog* dialog) {
        // Choosing an existing file brings up a warning while the file dialog is being accepted,
        // so its answer is prepared inside the first answer and before the accept.
        AnswerNextModal<CWarningDlg>([](CWarningDlg* warning) { warning->accept(); });
        dialog->selectFile(itself);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_TRUE(page.SaveAsFiles({itself}, true, true));
    ASSERT_TRUE(WaitForUi([] { return Toast().contains(QStringLiteral("Save as failed!")); }));
    EXPECT_EQ(Toast(), QStringLiteral("Files:\nshot.jpg\nSave as failed!"));
    // A copy that opened its target for writing first would have emptied the source; all 1000
    // bytes must still be there.
    EXPECT_EQ(ReadFile(source), std::string(1000, 'j'));

    // Mail: 5 MiB in all passes the size check, one byte more is refused.
    WriteFile(source, std::string(size_t(CDisplayPicture::kMaxMailBytes) + 1, 'j'));
    delete CInformationDlg::Instance();
    EXPECT_FALSE(page.SendEmailWithFile());
    EXPECT_EQ(Toast(), QStringLiteral("The size of file(s) should be less than 5M."));
    std::filesystem::resize_file(source, size_t(CDisplayPicture::kMaxMailBytes));
    delete CInformationDlg::Instance();
    // True only says that the mail was handed on. The sending ends later, so the test waits for
    // it; it may fail for other reasons, and the check after it only rules out the size message.
    EXPECT_TRUE(page.SendEmailWithFile());
    ASSERT_TRUE(MailSendsEnded(30000));
    EXPECT_NE(Toast(), QStringLiteral("The size of file(s) should be less than 5M."));

    // A picture that cannot be removed (a folder holding a file stands in
    // its place): the message, and the grid stays as it was.
    std::filesystem::remove(source);
    // A plain remove cannot delete a folder that is not empty, which makes the failure the same on
    // any account, even one that ignores file permissions.
    std::filesystem::create_directory(source);
    WriteFile(source + "/inside", "x");
    page.Grid()->SelectAllPics();
    m_events.clear();
    // Removing asks for confirmation first; without this answer the call would wait in the dialog.
    AnswerNextModal<CWarningDlg>([](CWarningDlg* warning) { warning->accept(); });
    const bool removed = page.RemovePicture();
    EXPECT_FALSE(removed);
    const QString failed = LastEvent();
    EXPECT_TRUE(failed.startsWith(QStringLiteral("Remove file failed!"))) << failed.toStdString();
    // The thumbnail goes only when its file has gone, so the key of the failed one is still
    // listed.
    EXPECT_EQ(page.Keys().size(), 1);
}

TEST_F(LocalFilesTest, TheClipPageShowsCoversBesideTheClipsAndTheirSizes)
{
    CDisplayPlayBackVideo page;
    // Sizes are in units of 1048576 bytes with 0.01 as the smallest: 5000 bytes are about 0.005
    // and show 0.01, zero bytes show 0.01 too, and 3145728 / 1048576 shows 3.00.
    const struct {
        uint64_t bytes;
        const char* size;
    } sizes[] = {{5000, "Size(MB):0.01"}, {3145728, "Size(MB):3.00"}, {0, "Size(MB):0.01"}};
    for (const auto& size : sizes) {
        Zelvio::tagClipFileData record;
        std::strcpy(record.FileName, "cam_1.mp4");
        std::strcpy(record.FilePath, "/v/cam_1.mp4");
        record.FileSize = size.bytes;
        EXPECT_TRUE(page.GetPicTooltip(record).contains(QStringLiteral("\n%1\n").arg(QLatin1String(size.size))));
    }
    // Only a ".mp4" at the very end of the path becomes ".jpg". The same letters in the folder
    // name stay, and a path ending in ".mp4x" comes back unchanged.
    const struct {
        const char* clip;
        const char* cover;
    } covers[] = {{"/v/x.mp4.d/cam_1.mp4", "/v/x.mp4.d/cam_1.jpg"}, {"/v/a.mp4x", "/v/a.mp4x"}};
    for (const auto& cover : covers)
        EXPECT_EQ(CDisplayPlayBackVideo::CoverOf(QLatin1String(cover.clip)), QLatin1String(cover.cover));

    Zelvio::tagClipFileData clip;
    std::strcpy(clip.FileName, "cam_1.mp4");
    // The test writes neither clip nor cover at this path, so the page has to list the clip from
    // its record alone.
    std::strcpy(clip.FilePath, "/v/x.mp4.d/cam_1.mp4");
    clip.LSH = 9;
    ASSERT_EQ(page.ShowPicList({clip}), 0);
    ASSERT_TRUE(ShowLocalFilesPage(page));
    EXPECT_EQ(page.Title()->text(), QStringLiteral("Local Clips"));
    EXPECT_EQ(page.Item(page.Keys().first())->GetData(CDisplayPicture::RolePath).toString(),
              QStringLiteral("/v/x.mp4.d/cam_1.mp4"));
    page.Grid()->SelectAllPics();
    EXPECT_FALSE(page.SaveAs());
    // The clip page asks for a different right than the snapshot page, as the text shows.
    EXPECT_EQ(LastEvent(), QStringLiteral("No backup record file privilege."));
}

TEST_F(LocalFilesTest, TheCopyThreadListsWhatItCannotCopyAndStopsBetweenFiles)
{
    const std::string good = m_dir.File("good.jpg");
    WriteFile(good, "picture");
    const QString source = QString::fromStdString(good);
    const QString missing = QString::fromStdString(m_dir.File("missing.jpg"));
    // The added part alone has kMaxPathBytes characters, so the path is over the limit however
    // short the test folder is.
    const QString tooLong = QString::fromStdString(m_dir.Dir()) + QString(CCopyFileThread::kMaxPathBytes, 'x');
    // The failed list holds sources, not targets, in the order given. A missing file does not end
    // the run: the next one still reaches a.jpg. After a stop, files not yet begun count as
    // failed, so the same source is listed twice in the last case.
    const struct {
        QStringList sources;
        QStringList targets;
        bool stop;
        QStringList failed;
    } cases[] = {
        {{missing, source}, {QString::fromStdString(m_dir.File("m.jpg")), QString::fromStdString(m_dir.File("a.jpg"))},
         false, {missing}},
        {{source}, {tooLong}, false, {source}},
        {{source}, {source}, false, {source}},
        {{source, source}, {QString::fromStdString(m_dir.File("b.jpg")), QString::fromStdString(m_dir.File("c.jpg"))},
         true, {source, source}},
    };
    for (const auto& copy : cases) {
        SCOPED_TRACE(copy.targets.join(' ').toStdString());
        CCopyFileThread thread;
        // The stop comes before the copying, so it must be remembered and checked ahead of the
        // first file too.
        if (copy.stop)
            thread.OnStopCopyFileThread();
        QStringList failed;
        // Called directly on the test's thread, so the result is there on return. It is true only
        // if nothing failed, which makes it false in each of these cases.
        EXPECT_EQ(thread.CopyAllFiles(copy.sources, copy.targets, failed, true), copy.failed.isEmpty());
        EXPECT_EQ(failed, copy.failed);
        // Checked after each case because one of them copies the file onto itself.
        EXPECT_EQ(ReadFile(good), "picture");
    }
    EXPECT_EQ(ReadFile(m_dir.File("a.jpg")), "picture");
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("b.jpg")));
}
