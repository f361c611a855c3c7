// The Files page over the device stand-in: record files searched by camera,
// lock state and time and played, pictures searched by type and time and
// stepped through in the viewer, their refusals, cancels and the close.
#include "DeviceConfig/RemoteSearchFixture.h"

#include "DeviceConfig/AlarmRows.h"
#include "DeviceConfig/Dialogs/DiskDialogChannels.h"
#include "DeviceConfig/Pages/CDeviceFilesPage.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "Dialog/CProgress.h"
#include "Playback/CPicturePlayWnd.h"
#include "Playback/CPlaybackPicture.h"
#include "Playback/CRemotePlayWnd.h"
#include "Public/CDateTimeEdit.h"
#include "Public/Table/CTableView.h"
#include "RemoteFiles/RemoteFileSearchThread.h"
#include "RemoteFiles/RemoteSnapshotSearchThread.h"
#include "UiTestSupport.h"
#include "Widget/CPushButton.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace ZelvioTest {
namespace {

using Log = Zelvio::tagOperationLog;

std::string FilesPageWorld()
{
    const std::string start = std::to_string(Today(1));
    const std::string end = std::to_string(Today(3));
    return R"(<world domain="zelvio.sim">
  <device id="rec" name="Rec" type="186" profile="dvr" serial="ZV-F-REC" address="127.0.0.91" port="8000"
          password="Secret-1" analog="2" ip="2" firstChannel="1" firstIpChannel="33">
    <recordings channels="1 33" length="60" start=")" + start + R"(" end=")" + end + R"(" lockEvery="3"/>
  </device>
  <device id="plain" name="Plain" type="1" profile="dvr" serial="ZV-F-PLAIN" address="127.0.0.92" port="8000"
          password="Secret-1" analog="1">
    <recordings channels="1" length="600" start=")" + start + R"(" end=")" + end + R"("/>
  </device>
  <device id="nvr" name="Nvr" type="2301" profile="dvr" serial="ZV-F-NVR" address="127.0.0.93" port="8000"
          password="Secret-1" ip="2" firstChannel="1" firstIpChannel="1">
    <recordings channels="1" length="600" start=")" + start + R"(" end=")" + end + R"(" lockEvery="2"/>
  </device>
  <device id="wide" name="Wide" type="186" profile="dvr" serial="ZV-F-WIDE" address="127.0.0.94" port="8000"
          password="Secret-1" analog="2" ip="4" firstChannel="1" firstIpChannel="33">
    <set command="1062" offset="16" u32="2147483647"/>
  </device>
</world>)";
}

class DeviceFilesPageTest : public RemoteSearchPageTest<CDeviceFilesPage, CDeviceConfig::kRowFiles> {
protected:
    const char* World() const override
    {
        static const std::string world = FilesPageWorld();
        return world.c_str();
    }

    CDeviceFilesPage& Open(const std::string& id = "rec", const char* address = "127.0.0.91")
    {
        return OpenOn(id, address);
    }
    CTableView* Files() { return Ui().m_pFileTableView; }
    CTableView* Pictures() { return Ui().m_pSnapshotFileList; }

    static void Select(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
    }
    void SearchFiles(const QString& camera = "Camera 01", const QString& attribute = "All")
    {
        Select(Ui().m_pcomboBoxChannel, camera);
        if (Ui().m_pcomboBoxAttribute->isVisibleTo(m_window.get()))
            Select(Ui().m_pcomboBoxAttribute, attribute);
        m_progress.clear();
        m_page->QueryRemoteFile();
        EXPECT_TRUE(WaitForUi([this] { return !m_page->FileThread().isRunning(); }));
        QCoreApplication::processEvents();
    }
    // Camera 02 records nothing, so it holds only the pictures a test adds.
    void SearchPictures(const QString& type = "All", const QString& camera = "Camera 02")
    {
        Select(Ui().m_pSnapshotChannelCmb, camera);
        Select(Ui().m_pSnapshotTypeCmb, type);
        m_progress.clear();
        m_page->OnSnapshotSearchClick();
        EXPECT_TRUE(WaitForUi([this] { return !m_page->SnapshotThread().isRunning(); }));
        QCoreApplication::processEvents();
    }
    static std::vector<CorlinkSim_RecordFile> Held(const std::string& id, int32_t channel)
    {
        std::vector<CorlinkSim_RecordFile> files;
        CorlinkSim_RecordFiles(id, channel, Today(0), Today(23, 59, 59), &files);
        return files;
    }
    static QStringList Names(const std::vector<CorlinkSim_RecordFile>& files, int locked = -1)
    {
        QStringList names;
        for (const CorlinkSim_RecordFile& file : files)
            if (locked < 0 || file.locked == (locked == 1))
                names << QString::fromStdString(file.name);
        return names;
    }
    static CorlinkSim_Picture Picture(int i, uint8_t type = CORLINK_PICTURE_ALARM)
    {
        CorlinkSim_Picture picture;
        picture.channel = 2;
        picture.name = "PIC" + std::to_string(100000 + i);
        picture.time = Today(5) + i;
        picture.type = type;
        return picture;
    }
    // The playback rows of the current user, oldest first.
    static std::vector<Log> PlaybackRows()
    {
        Zelvio::tagUserData user;
        EXPECT_TRUE(Users()->GetCurrentUserData(user));
        std::vector<Log> rows;
        Zelvio::COperationLogDataProcess::Select(rows, Log::CategoryPlayback, { user.LSH }, uint32_t(-1),
                                                 uint32_t(-1), 0, 0x7fffffff, 100);
        std::sort(rows.begin(), rows.end(), [](const Log& a, const Log& b) { return a.LSH < b.LSH; });
        return rows;
    }
    static std::string PlaybackLogs()
    {
        std::string text;
        for (const Log& row : PlaybackRows())
            text += (text.empty() ? "" : "|") + std::to_string(int(row.LogType)) + ":" + row.Content;
        return text;
    }
    // A mouse click on a cell of the shown table.
    static void ClickCell(CTableView* table, int row, int column)
    {
        const QModelIndex index = table->SetIndex(row, column);
        table->scrollTo(index);
        const QRect cell = table->visualRect(index);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
};

// ---------------------------------------------------- IP channel numbers

// A device whose IP parameters name a first digital channel no device type
// has: the record is refused where it is read, and the page lists the
// analog cameras as before.
TEST_F(DeviceFilesPageTest, AFirstDigitalChannelBeyondTheDeviceTypeIsRefusedAndTheAnalogCamerasStay)
{
    Open("wide", "127.0.0.94");
    tagCORLINK_IPPARACFG_V40 record {};
    EXPECT_NE(Zelvio::CDeviceCfgBusiness().GetIPParametersV40(m_users["wide"], &record), 0);
    QStringList cameras;
    for (int i = 0; i < Ui().m_pcomboBoxChannel->count(); ++i)
        cameras << Ui().m_pcomboBoxChannel->itemText(i);
    EXPECT_EQ(cameras, QStringList({ "Camera 01", "Camera 02" }));
}

// Records built by hand bypass that check: the lists still number their
// channels without overflowing, and leave out what has no number.
TEST(IpChannelNumbersTest, ListsNumberChannelsNearTheEndsOfTheRangeWithoutOverflow)
{
    struct Case {
        uint32_t first;
        std::vector<int> ipSlots;  // the item data of the IP cameras listed
    };
    const int top = std::numeric_limits<int>::max();
    const Case cases[] = {
        { 33, { 32, 33, 34, 35 } },
        { uint32_t(top), { top - 1, top } },
        { uint32_t(top) + 1, { top } },
        { std::numeric_limits<uint32_t>::max(), {} },
    };
    for (const Case& c : cases) {
        auto record = std::make_unique<CORLINK_IPPARACFG_V40>();
        record->firstDigitalChannel = c.first;
        for (int k = 0; k < 4; ++k)
            reinterpret_cast<CORLINK_STREAM_MODE_DIRECT*>(record->streamMode[k].data)->ipDeviceId = uint8_t(k + 1);
        std::vector<int> numbers;
        for (const DiskDialogChannel& channel : ListDiskDialogChannels(2, record.get(), "Camera ", "IP Camera "))
            if (channel.name.startsWith("IP"))
                numbers.push_back(channel.slot);
        EXPECT_EQ(numbers, c.ipSlots) << c.first;
        // The alarm actions keep only the channels their flags can hold.
        for (const AlarmRows::Row& row : AlarmRows::ChannelRows(2, record.get(), nullptr))
            EXPECT_TRUE(row.flag >= 0 && row.flag < AlarmRows::kChannelFlags) << c.first;
    }
}

// ----------------------------------------------------------- record files

TEST(RemoteFileRowsTest, SizesCountWholeUnitsAndAtLeastOne)
{
    struct Case {
        uint32_t bytes;
        const char* file;
        const char* picture;
    };
    const Case cases[] = {
        { 512 * 1024, "1M", "512K" },
        { 1024 * 1024, "1M", "1024K" },
        { 5 * 1024 * 1024 + 512 * 1024, "5M", "5632K" },
        { 700, "1M", "1K" },
        { 1024, "1M", "1K" },
    };
    for (const Case& c : cases) {
        CORLINK_FINDDATA_V30 file {};
        file.fileSize = c.bytes;
        std::unique_ptr<CTreeViewItem> row(RemoteFileSearchThread::MakeRow(file, 1, true));
        EXPECT_EQ(row->data(2, Qt::DisplayRole).toString(), QLatin1String(c.file)) << c.bytes;
        Zelvio::CPictureFile picture("p", 0, c.bytes, 255, "");
        std::unique_ptr<CTreeViewItem> pictureRow(RemoteSnapshotSearchThread::MakeRow(&picture, 1));
        EXPECT_EQ(pictureRow->data(3, Qt::DisplayRole).toString(), QLatin1String(c.picture)) << c.bytes;
    }
}

TEST_F(DeviceFilesPageTest, OneHundredAndTwentyFilesArriveInPagesOfFiftyWithTheirRecords)
{
    ASSERT_EQ(Held("rec", 1).size(), 120u);
    Open();
    CorlinkSim_SetSearchBusy("rec", 3);
    SearchFiles();
    EXPECT_EQ(Percentages(), std::vector<int>({ 41, 83, 100 }));
    ASSERT_EQ(Files()->GetRowCount(), 120);
    QStringList ids;
    for (int i = 1; i <= 120; ++i)
        ids << QString::number(i);
    EXPECT_EQ(Column(Files(), 0), ids);
    EXPECT_EQ(Column(Files(), 1), Names(Held("rec", 1)));
    EXPECT_EQ(Files()->GetUserDefineData(0, 0, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    const QVariant record = Files()->GetUserDefineData(119, RemoteFileSearchThread::kRecordColumn);
    ASSERT_TRUE(record.canConvert<CORLINK_FINDDATA_V30>());
    EXPECT_EQ(QString::fromLatin1(record.value<CORLINK_FINDDATA_V30>().fileName), Files()->GetText(119, 1));
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
    EXPECT_EQ(m_page->RecordChannel(), 1);

    // Exactly one page: the first fifty minutes.
    Ui().m_pFileStopDateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(Today(1, 49, 0)));
    SearchFiles();
    EXPECT_EQ(Percentages(), std::vector<int>({ 100 }));
    EXPECT_EQ(Files()->GetRowCount(), 50);
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
}

TEST_F(DeviceFilesPageTest, TheAttributeAndTheCameraChooseWhatIsListed)
{
    Open();
    QStringList cameras;
    for (int i = 0; i < Ui().m_pcomboBoxChannel->count(); ++i)
        cameras << Ui().m_pcomboBoxChannel->itemText(i);
    EXPECT_EQ(cameras, QStringList({ "Camera 01", "Camera 02", "IP Camera 01", "IP Camera 02" }));
    EXPECT_EQ(Ui().m_pSnapshotChannelCmb->count(), 4);

    struct Case {
        const char* attribute;
        int locked;
    };
    for (const Case& c : { Case { "All", -1 }, Case { "Unlocked", 0 }, Case { "Locked", 1 } }) {
        SearchFiles("Camera 01", c.attribute);
        EXPECT_EQ(Column(Files(), 1), Names(Held("rec", 1), c.locked)) << c.attribute;
        QStringList status;
        for (const CorlinkSim_RecordFile& file : Held("rec", 1))
            if (c.locked < 0 || file.locked == (c.locked == 1))
                status << (file.locked ? "Locked" : "Unlocked");
        EXPECT_EQ(Column(Files(), 5), status) << c.attribute;
    }
    SearchFiles("IP Camera 01");
    EXPECT_EQ(Column(Files(), 1), Names(Held("rec", 33)));
    EXPECT_EQ(m_page->RecordChannel(), 33);
}

TEST_F(DeviceFilesPageTest, RefusalsSayWhyOnceAndWriteNoLog)
{
    Open();
    const size_t logs = DeviceParamLogs().size();
    Ui().m_pFileStartDateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(Today(12)));
    Ui().m_pFileStopDateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(Today(11)));
    CorlinkSim_ResetCallCounts();
    SearchFiles();
    EXPECT_EQ(Toast(), "The start time should be earlier than end time.");
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindFile_V30"), 0u);

    Ui().m_pFileStartDateTimeEdit->setDateTime(QDateTime::fromSecsSinceEpoch(Today(0)));
    CorlinkSim_FailCall("rec", "CORLINK_FindFile_V30", 13);
    m_events.clear();
    SearchFiles();
    EXPECT_EQ(m_events, std::vector<QString>({ "rec No query file privilege." }));
    EXPECT_TRUE(m_progress.empty());
    CorlinkSim_FailCall("rec", "CORLINK_FindFile_V30", 0);
    EXPECT_EQ(DeviceParamLogs().size(), logs);

    // Nothing on the second camera.
    SearchFiles("Camera 02");
    EXPECT_EQ(Toast(), "No file found!");
    EXPECT_EQ(Percentages(), std::vector<int>({ 100 }));
    EXPECT_EQ(Files()->GetRowCount(), 0);
    EXPECT_TRUE(WaitForUi([&] { return DeviceParamLogs().size() == logs + 1; }, 3000));
    EXPECT_EQ(QString::fromLocal8Bit(DeviceParamLogs().front().Content), "Remote File Query");
    EXPECT_EQ(DeviceParamLogs().front().LogType, Log::RemoteFileQuery);
}

TEST_F(DeviceFilesPageTest, ACancelAmidBusyAnswersShowsNothingAndClosesTheSearch)
{
    Open();
    CorlinkSim_SetSearchBusy("rec", CORLINK_SIM_ALWAYS);
    AnswerNextModal<CProgress>([](CProgress* progress) {
        WaitForUi([] { return CorlinkSim_CallCount("CORLINK_FindNextFile_V30") > 3; });
        progress->reject();
    });
    CorlinkSim_ResetCallCounts();
    const QString before = Toast();
    SearchFiles();
    WaitForUi([] { return false; }, 50);
    EXPECT_EQ(Files()->GetRowCount(), 0);
    EXPECT_TRUE(m_progress.empty());
    EXPECT_EQ(Toast(), before);
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FindClose_V30"), 1u);
}

TEST_F(DeviceFilesPageTest, OnlyThePlayIconPlaysAndASecondRowPlaysInTheSameWindow)
{
    Open();
    m_window->resize(900, 660);
    m_window->show();
    SearchFiles();
    ASSERT_GE(Files()->GetRowCount(), 2);
    for (int column : { 0, 1, 3 })
        ClickCell(Files(), 0, column);
    EXPECT_EQ(m_page->RemotePlayer(), nullptr);
    ClickCell(Files(), 0, RemoteFileSearchThread::kPlayColumn);
    CRemotePlayWnd* player = m_page->RemotePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isVisible());
    ASSERT_NE(player->PlaybackFile(), nullptr);
    EXPECT_EQ(QString::fromStdString(player->PlaybackFile()->FileName), Files()->GetText(0, 1));
    // Each start and stop of the player is in the operation log, on the device.
    EXPECT_TRUE(WaitForUi([] { return PlaybackLogs() == "800:Start Remote Playback"; })) << PlaybackLogs();
    ClickCell(Files(), 1, RemoteFileSearchThread::kPlayColumn);
    EXPECT_EQ(m_page->RemotePlayer(), player);
    EXPECT_EQ(QString::fromStdString(player->PlaybackFile()->FileName), Files()->GetText(1, 1));
    player->OnStopPlay();
    const char* const all = "800:Start Remote Playback|801:Stop Remote Playback|800:Start Remote Playback|"
                            "801:Stop Remote Playback";
    EXPECT_TRUE(WaitForUi([&] { return PlaybackLogs() == all; })) << PlaybackLogs();
    const std::vector<Log> rows = PlaybackRows();
    ASSERT_FALSE(rows.empty());
    const Zelvio::CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(m_users["rec"]);
    ASSERT_FALSE(device.Empty());
    for (const Log& row : rows)
        EXPECT_EQ(row.DeviceLSH, device->m_struDevice.LSH);
}

TEST_F(DeviceFilesPageTest, TheDeviceTypeDecidesTheViewsAndTheAttributeFilter)
{
    Open("plain", "127.0.0.92");
    EXPECT_FALSE(Ui().m_pRecordFileRadio->isVisibleTo(m_window.get()));
    EXPECT_FALSE(Ui().m_pSnapshotFileRadio->isVisibleTo(m_window.get()));
    EXPECT_EQ(Ui().m_pFileStackWidget->currentIndex(), 0);
    EXPECT_FALSE(Ui().m_pBtnExportPic->isVisibleTo(m_window.get()));

    Open("rec");
    EXPECT_TRUE(Ui().m_pSnapshotFileRadio->isVisibleTo(m_window.get()));
    Ui().m_pSnapshotFileRadio->click();
    EXPECT_EQ(Ui().m_pFileStackWidget->currentIndex(), 1);
    EXPECT_FALSE(m_page->IsRecordFileView());
    EXPECT_TRUE(Ui().m_pBtnExportPic->isVisibleTo(m_window.get()));
    Ui().m_pRecordFileRadio->click();
    EXPECT_TRUE(m_page->IsRecordFileView());

    Open("nvr", "127.0.0.93");
    EXPECT_FALSE(Ui().m_pcomboBoxAttribute->isVisibleTo(m_window.get()));
    EXPECT_FALSE(Ui().label_20->isVisibleTo(m_window.get()));
    SearchFiles("IP Camera 01");
    EXPECT_TRUE(Column(Files(), 5).contains("Locked"));
    EXPECT_TRUE(Column(Files(), 5).contains("Unlocked"));
}

// --------------------------------------------------------------- pictures

TEST_F(DeviceFilesPageTest, TwelveHundredPicturesArriveInPagesOfFiveHundred)
{
    for (int i = 0; i < 1200; ++i)
        ASSERT_TRUE(CorlinkSim_AddPicture("rec", Picture(i, i % 2 ? CORLINK_PICTURE_ALARM : 10)));
    Open();
    const size_t logs = DeviceParamLogs().size();
    SearchPictures();
    EXPECT_EQ(m_page->SnapshotThread().PictureType(), 255);
    EXPECT_EQ(Percentages(), std::vector<int>({ 41, 83, 100 }));
    ASSERT_EQ(Pictures()->GetRowCount(), 1200);
    EXPECT_EQ(Pictures()->GetText(1199, 0), "1200");
    EXPECT_EQ(Pictures()->GetText(0, 1), "PIC100000");
    EXPECT_EQ(Pictures()->GetText(0, 2),
              QDateTime::fromSecsSinceEpoch(Today(5)).toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(Pictures()->GetText(0, 3), "64K");
    auto* picture = Pictures()->GetUserDefineData(7, RemoteSnapshotSearchThread::kPictureColumn)
                        .value<Zelvio::CPictureFile*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->FileName, "PIC100007");
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);

    // Both types of code 10 search the same pictures.
    for (const char* type : { "PIR Alarm", "Capture" }) {
        SearchPictures(type);
        EXPECT_EQ(m_page->SnapshotThread().PictureType(), 10) << type;
        EXPECT_EQ(Pictures()->GetRowCount(), 600) << type;
    }
    EXPECT_TRUE(WaitForUi([&] { return DeviceParamLogs().size() == logs + 3; }, 3000));
    EXPECT_EQ(QString::fromLocal8Bit(DeviceParamLogs().front().Content), "Remote SnapshotFile Query");
}

// The pictures' columns scroll sideways for what the window cannot show:
// picture searches one after another, each bringing a longer name, leave the
// window as wide as the file search left it (the files of a device are named
// alike, their columns stay in sight).
TEST_F(DeviceFilesPageTest, PictureSearchesLeaveTheWindowItsWidthAndTheTableScrolls)
{
    Open();
    m_window->show();
    QCoreApplication::processEvents();
    SearchFiles();
    ASSERT_EQ(Files()->GetRowCount(), 120);
    QCoreApplication::processEvents();
    const int width = m_window->width();
    Ui().m_pSnapshotFileRadio->click();
    QCoreApplication::processEvents();
    std::vector<int> widths;
    for (int search = 1; search <= 4; ++search) {
        CorlinkSim_Picture picture = Picture(search);
        picture.name = std::string(16 * search, 'P');
        ASSERT_TRUE(CorlinkSim_AddPicture("rec", picture));
        SearchPictures();
        ASSERT_EQ(Pictures()->GetRowCount(), search);
        QCoreApplication::processEvents();
        widths.push_back(m_window->width());
    }
    EXPECT_EQ(widths, std::vector<int>(4, width));
    EXPECT_GT(Pictures()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(Pictures()->GetText(3, 1), QString(64, 'P'));
}

TEST_F(DeviceFilesPageTest, NoPicturesOrACancelledSearchSaySo)
{
    Open();
    SearchPictures("All", "IP Camera 02");
    EXPECT_EQ(Toast(), "No file found.");
    EXPECT_EQ(Percentages(), std::vector<int>({ 100 }));

    ASSERT_TRUE(CorlinkSim_AddPicture("rec", Picture(1)));
    CorlinkSim_SetSearchBusy("rec", CORLINK_SIM_ALWAYS);
    AnswerNextModal<CProgress>([](CProgress* progress) {
        WaitForUi([] { return CorlinkSim_CallCount("CORLINK_FindNextPicture") > 3; });
        progress->reject();
    });
    CorlinkSim_ResetCallCounts();
    SearchPictures();
    EXPECT_TRUE(WaitForUi([] { return Toast() == "Query remote snapshot file failed!"; }, 3000)) << Toast().toStdString();
    EXPECT_EQ(Pictures()->GetRowCount(), 0);
    EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0);
}

TEST_F(DeviceFilesPageTest, TheViewerStepsRoundTheResultAndTheTableFollows)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(CorlinkSim_AddPicture("rec", Picture(i)));
    Open();
    SearchPictures();
    ASSERT_EQ(Pictures()->GetRowCount(), 3);
    m_page->OnSnapshotListClick(Pictures()->SetIndex(2, RemoteSnapshotSearchThread::kViewColumn));
    CPicturePlayWnd* viewer = m_page->PictureViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->CurrentIndex(), 2);
    viewer->Form()->m_pBtnNext->click();
    EXPECT_EQ(viewer->CurrentIndex(), 0);
    EXPECT_EQ(Pictures()->currentIndex().row(), 0);
    viewer->Form()->m_pBtnBefore->click();
    EXPECT_EQ(viewer->CurrentIndex(), 2);
    EXPECT_EQ(Pictures()->currentIndex().row(), 2);
    EXPECT_FALSE(viewer->Form()->m_pPlayLabel->pixmap().isNull());

    // A new search of five: the table is emptied first and the viewer steps
    // through the new result.
    for (int i = 3; i < 5; ++i)
        ASSERT_TRUE(CorlinkSim_AddPicture("rec", Picture(i)));
    SearchPictures();
    ASSERT_EQ(Pictures()->GetRowCount(), 5);
    viewer->Form()->m_pBtnNext->click();
    EXPECT_EQ(viewer->CurrentIndex(), 3);
    EXPECT_EQ(Pictures()->currentIndex().row(), 3);
    viewer->Form()->m_pBtnNext->click();
    viewer->Form()->m_pBtnNext->click();
    EXPECT_EQ(Pictures()->currentIndex().row(), 0);

    // After a search that found nothing a step does nothing.
    SearchPictures("All", "IP Camera 02");
    ASSERT_EQ(Pictures()->GetRowCount(), 0);
    viewer->Form()->m_pBtnNext->click();
    viewer->Form()->m_pBtnBefore->click();
    EXPECT_FALSE(Pictures()->currentIndex().isValid());
}

TEST_F(DeviceFilesPageTest, ClosingAmidEitherSearchLeavesNothingRunning)
{
    ASSERT_TRUE(CorlinkSim_AddPicture("rec", Picture(1)));
    Open();
    SearchPictures();
    const QString cache = QString::fromStdString(m_page->Pictures().GetCacheDir());
    ASSERT_TRUE(QDir(cache).exists());

    CorlinkSim_SetSearchBusy("rec", CORLINK_SIM_ALWAYS);
    for (bool pictures : { false, true }) {
        AnswerNextModal<CProgress>([this, pictures](CProgress* progress) {
            const char* next = pictures ? "CORLINK_FindNextPicture" : "CORLINK_FindNextFile_V30";
            WaitForUi([next] { return CorlinkSim_CallCount(next) > 3; });
            m_window->OnClose();
            progress->reject();
        });
        CorlinkSim_ResetCallCounts();
        m_progress.clear();
        const QString before = Toast();
        if (pictures)
            m_page->OnSnapshotSearchClick();
        else
            m_page->QueryRemoteFile();
        WaitForUi([] { return false; }, 50);
        EXPECT_FALSE(m_page->FileThread().isRunning());
        EXPECT_FALSE(m_page->SnapshotThread().isRunning());
        EXPECT_EQ(Toast(), before) << pictures;
        EXPECT_TRUE(m_progress.empty());
        EXPECT_EQ(CorlinkSim_OpenSearchCount(), 0) << pictures;
    }
    EXPECT_FALSE(QDir(cache).exists());
    EXPECT_EQ(Pictures()->GetRowCount(), 0);
}

}  // namespace
}  // namespace ZelvioTest

// The files' play picture lies on a light table row and, on the live page,
// on the dark bar: its drawing reads on both.
TEST(FilesPlayIconTest, ThePlayPictureStandsOutOnALightRowAndOnTheDarkBar)
{
    const QImage icon(QStringLiteral(":/images/MainView/ButtonIcon/StartViewing.png"));
    ASSERT_FALSE(icon.isNull());
    for (const QColor ground : {QColor(255, 255, 255), QColor(0xef, 0xf0, 0xf1), QColor(0x2b, 0x3a, 0x4a)}) {
        QImage shown(icon.size(), QImage::Format_ARGB32);
        shown.fill(ground);
        QPainter(&shown).drawImage(0, 0, icon);
        EXPECT_GE(ZelvioTest::Contrast::TextContrast(shown, shown.rect()), 3.0) << ground.name().toStdString();
    }
}
