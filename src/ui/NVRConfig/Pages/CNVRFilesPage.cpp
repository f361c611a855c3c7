/*
 * Searches the NVR's recordings by channel and time and fills the file table. QueryRemoteFile
 * opens a search handle, gives it to the search thread and waits in a progress dialog. The
 * thread's rows come back through OnFileRows, which posts them to the window's relay, and the
 * relay's wake callback starts the thread again. The flag m_bAcceptFiles marks whether a search
 * still wants its rows; EndFileSearch clears it, for a cancel as well as for Stop. A click on a
 * row plays that file.
 */
#include "CNVRFilesPage.h"

#include "DeviceConfig/DeviceSdkError.h"
#include "NVRConfig/Channels/NVRChannelEntries.h"

#include "DeviceConfig/Dialogs/RecordView.h"
#include "DeviceConfig/Pages/RemoteSearchSupport.h"
#include "Dialog/CProgress.h"
#include "Event/RemoteSearchEvents.h"
#include "NVRConfig/CNVRConfig.h"
#include "NVRConfig/CNVRConfigState.h"
#include "NVRConfig/Form/Ui_NVRWndConfig.h"
#include "Playback/CRemotePlayWnd.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"
#include "RemoteFiles/CSearchRowsRelay.h"
#include "Widget/CPushButton.h"

#include <QLabel>

#include <algorithm>
#include <cstring>

using namespace RemoteSearchSupport;

namespace {

// Counted from 0, so 5 is the sixth header, "Status".
constexpr int kStatusColumn = 5;

// The lock filter of an attribute item: "Unlocked" 0, "Locked" 1, "All" both.
uint32_t LockFilter(int attribute)
{
    switch (attribute) {
    case 1: return 0;
    case 2: return 1;
    default: return CORLINK_ANY_LOCK_STATE;
    }
}

}  // namespace

CNVRFilesPage::CNVRFilesPage(const Context& context) : CNVRConfigPage(context)
{
    CTableView* table = m_ui.m_pFileTableView;
    table->SetHeaderLabels({ CNVRConfig::tr("ID"), CNVRConfig::tr("File Name"), CNVRConfig::tr("Size"),
        CNVRConfig::tr("Start Time"), CNVRConfig::tr("Stop Time"), CNVRConfig::tr("Status"), CNVRConfig::tr("View") });
    // A column narrower than a time in the shown font widens to it.
    const QString time = QStringLiteral(" 0000-00-00 00:00:00 ");
    table->SetColumnWidths({ 50, 180, 50, 130, 130, 50, 50 }, { {}, {}, {}, time, time });
    // The record column past the headers hands the file over; nothing shows in it.
    for (int column = table->model()->columnCount(); column <= RemoteFileSearchThread::kRecordColumn; ++column)
        table->SetHeaderLabel(column, QString());
    for (int column : { kStatusColumn, int(RemoteFileSearchThread::kRecordColumn) })
        table->setColumnHidden(column, true);
    table->SetOpenMouseState(true);
    table->setUniformRowHeights(true);
    // A longer file name widens its column; the play column stays in sight.
    table->SetColumnsFollowRows(true);
    table->SetColumnsInSight(true);

    // The NVR's files are searched locked and unlocked alike.
    for (const auto& item : { std::make_pair(CNVRConfig::tr("All"), 0), std::make_pair(CNVRConfig::tr("Unlocked"), 1),
                              std::make_pair(CNVRConfig::tr("Locked"), 2) })
        m_ui.m_pcomboBoxAttribute->addItem(item.first, item.second);
    m_ui.m_pcomboBoxAttribute->hide();
    m_ui.label_20->hide();
    const QDate today = QDate::currentDate();
    m_ui.m_pFileStartDateTimeEdit->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    m_ui.m_pFileStopDateTimeEdit->setDateTime(QDateTime(today, QTime(23, 59, 59)));

    m_fileThread.SetSupportRemoteBackup(false);
    connect(m_ui.m_pFileSearchBtn, &QPushButton::clicked, this, &CNVRFilesPage::QueryRemoteFile);
    connect(table, &CTableView::ClickedBtn, this, &CNVRFilesPage::OnRecordFileListClick);
}

// The window stopped the search; the thread's destructor waits again.
CNVRFilesPage::~CNVRFilesPage() = default;

CRemotePlayWnd* CNVRFilesPage::RemotePlayer() const
{
    return m_pRemotePlayWnd;
}

// A null record lists analogCount cameras, numbered "01" for index 0 and so on. With a record, the
// entries come from the listing code in NVRChannelEntries.
std::vector<CNVRFilesPage::Channel> CNVRFilesPage::ListChannels(int analogCount,
                                                               const tagCORLINK_IPPARACFG_V40* ipParameters)
{
    std::vector<Channel> channels;
    if (!ipParameters) {
        for (int i = 0; i < analogCount; ++i)
            channels.push_back({ CNVRConfig::tr("Camera") + QString::asprintf("%02d", i + 1), i });
        return channels;
    }
    // One numbering with the Channels and Schedule rows: the item is entry k,
    // the channel searched k + 1.
    for (const NVRChannelEntries::Item& item :
        NVRChannelEntries::ListItems(*ipParameters, analogCount, CNVRConfig::tr("Camera"), CNVRConfig::tr("IP Camera")))
        channels.push_back({ item.text, item.entry });
    return channels;
}

void CNVRFilesPage::FirstSelection()
{
    ShowDeviceInfo_File();
}

void CNVRFilesPage::ShowDeviceInfo_File()
{
    const bool ip = !m_state.unread[CNVRConfigState::kIpParameters] && m_state.ipParameters.Allocated();
    // The analog count of the IP parameters: an NVR's device record counts
    // its IP channels there.
    const NVRChannelEntries::Record* record = ip ? &m_state.ipParameters.Edited() : nullptr;
    // The count comes from the device, so it is capped at the first digital entry: if First gives
    // 32, a count of 40 becomes 32. Taking the minimum while still unsigned keeps a huge count
    // from turning negative in the cast to int.
    const int analog = record ? int(std::min<uint32_t>(record->analogChannelCount,
                                                       uint32_t(NVRChannelEntries::First(*record))))
                              : 0;
    const std::vector<Channel> channels = ListChannels(analog, record);
    QComboBox* box = m_ui.m_pcomboBoxChannel;
    box->clear();
    for (const Channel& channel : channels)
        box->addItem(QIcon(), channel.name, channel.index);
    // A unique connection, since this method may run again to refill the box; a second plain one
    // would handle each page of rows twice.
    connect(&m_fileThread, &RemoteFileSearchThread::SetFileInfoToView, this, &CNVRFilesPage::OnFileRows,
            Qt::UniqueConnection);
    connect(&m_fileThread, &RemoteFileSearchThread::SetFileInfoNullToView, this,
            &CNVRFilesPage::OnSetFileInfoNullToView, Qt::UniqueConnection);
}

void CNVRFilesPage::Stop()
{
    EndFileSearch();
}

// The order matters. The flag goes first, so rows still on their way are no longer wanted; then
// the wake callback, which would start the thread again; and last comes the wait for the thread.
void CNVRFilesPage::EndFileSearch()
{
    m_bAcceptFiles = false;
    m_window.SearchRelay().SetWake(RemoteFileEvent::kType, nullptr);
    m_fileThread.StopAndWait();
}

void CNVRFilesPage::QueryRemoteFile()
{
    m_ui.m_pFileTableView->Clear();
    // Owned by this call, so each return below also destroys the dialog. Cancelling it ends the
    // search.
    const std::unique_ptr<CProgress> progress = SearchProgress(m_window, [this] { OnCancelFindFile(); });
    CORLINK_FILECOND condition;
    memset(&condition, 0, sizeof condition);
    // The device counts channels from 1: entry 32 is searched as channel 33.
    condition.channel = m_ui.m_pcomboBoxChannel->currentData(Qt::UserRole).toInt() + 1;
    condition.fileType = CORLINK_ANY_RECORD_TYPE;
    condition.lockState = LockFilter(m_ui.m_pcomboBoxAttribute->currentData(Qt::UserRole).toInt());
    const QDateTime from = m_ui.m_pFileStartDateTimeEdit->dateTime();
    const QDateTime to = m_ui.m_pFileStopDateTimeEdit->dateTime();
    condition.startTime = DeviceTime(from);
    condition.stopTime = DeviceTime(to);
    // Equal times pass; a stop before the start is turned away before a handle is opened.
    if (to < from) {
        m_window.ShowToast(QObject::tr("The start time should be earlier than end time."));
        return;
    }
    const int handle = CORLINK_FindFile_V30(m_state.userId, &condition);
    // The error code is read straight after the failed call, before another SDK call can replace
    // it.
    if (handle < 0 && DeviceSdkError::IsRightRefused(CORLINK_GetLastError())) {
        m_window.ShowNVREvent(CNVRConfig::tr("No privilege to query files."));
        return;
    }
    if (m_fileThread.isRunning()) {
        // The thread still works on an earlier search and cannot take this handle, so it is closed
        // here.
        if (handle >= 0)
            CORLINK_FindClose_V30(handle);
        return;
    }
    // A handle that failed for another reason finds nothing.
    m_fileThread.SetFileInfo(handle);
    // The flag and the wake callback are set before the thread starts, so that its first page
    // already finds both.
    m_bAcceptFiles = true;
    m_window.SearchRelay().SetWake(RemoteFileEvent::kType, [this] { m_fileThread.StartNow(); });
    if (m_fileThread.StartSearch())
        progress->exec();
    // Kept for playback. The early returns above skip it, but by then the table has been cleared.
    m_lRecordChannel = condition.channel;
}

void CNVRFilesPage::OnCancelFindFile()
{
    EndFileSearch();
}

void CNVRFilesPage::OnFileRows(QList<CTreeViewItem*> rows, int delivered, int total)
{
    // TakePage gets the flag along with the rows, and they go on to the relay just when it returns
    // true.
    if (TakePage(m_fileThread, rows, m_bAcceptFiles))
        m_window.SearchRelay().Post(RemoteFileEvent::kType, rows, delivered, total);
}

void CNVRFilesPage::OnSetFileInfoNullToView()
{
    if (!m_bAcceptFiles)
        return;
    // One of one reports the progress as complete, as no rows will arrive to do so.
    emit m_window.SetProgressChanged(ProgressInfo { 1, 1 });
    m_window.ShowToast(CNVRConfig::tr("No file found!"));
}

void CNVRFilesPage::OnRecordFileListClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Plays from the channel that was searched, not the one now in the box, which may have been
    // changed since.
    PlayRecordFile(m_pRemotePlayWnd, m_window, *m_ui.m_pFileTableView, index.row(), m_state.userId, unsigned(-1),
                   m_lRecordChannel);
}
