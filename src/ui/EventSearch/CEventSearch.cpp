#include "CEventSearch.h"

#include "CAlarmInputModel.h"
#include "CEventPlaybackPlayWnd.h"
#include "CEventSearchForm.h"
#include "HandleTarget.h"

#include "BusinessRelated/DiskSpace.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "ClientConfig/ClientRestoreMgr.h"
#include "Dialog/CWarningDlg.h"
#include "Dialog/ChaseDialog.h"
#include "Event/CCustomEvent.h"
#include "Event/CUpdateEvent.h"
#include "Event/LocalLogEvent.h"
#include "Event/PostEvent.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/CModelManager.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"
#include "Public/Table/GroupComboModel.h"
#include "Public/Table/StreamComboModel.h"
#include "Public/TimeSlider/CTimeSlider.h"
#include "Widget/CIntervalSlider.h"
#include "Widget/CPushButton.h"
#include "Widget/CVolumeButton.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CSingleton.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItem>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

using Zelvio::CAlarmIn;
using Zelvio::CChannel;
using Zelvio::CDevice;
using Zelvio::CGroup;
using Zelvio::CHandle;
using Zelvio::CStream;

namespace {

constexpr int kUpdateEvent = 1100;
constexpr int kPlaybackNoFile = 16;

QString ObjectText(const char* source)
{
    return QCoreApplication::translate("QObject", source);
}

}  // namespace

CEventSearch::CEventSearch(QWidget* parent) : CEventSearch(parent, FormLater())
{
    EnsureForm();
}

CEventSearch::CEventSearch(QWidget* parent, FormLater later)
    : CBaseFrame(parent, later), m_ui(std::make_unique<Ui_CEventSearchClass>())
{
    setObjectName(QStringLiteral("CEventSearchClass"));
    m_searchThread.m_pPlaybackEvent = &m_playbackEvent;
}

void CEventSearch::MakeForm()
{
    m_ui->setupUi(this);
    // The registry exists once the business modules run; a page made before
    // (the page table's own checks) shows no groups.
    if (CModelManager::Exists())
        m_pGroupModel = qobject_cast<CGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::Group));

    m_ui->m_pVolumeBtn->setEnabled(false);
    connect(m_ui->m_pVolumeBtn, &CVolumeButton::SignalVolumeValueChanged, this, &CEventSearch::OnVolumeChanged);
    connect(m_ui->m_pVolumeBtn, &CVolumeButton::SignalVoiceOpened, this, &CEventSearch::OnOpenVoice);
    m_ui->frameTimeSlider->ShowNormalSize();

    m_pGroupComboModel = std::make_unique<GroupComboModel>(false);
    m_pGroupComboModel->LoadGroupModel(m_pGroupModel);
    m_ui->m_pCmbGroup->setModel(m_pGroupComboModel.get());
    m_pStreamComboModel = std::make_unique<StreamComboModel>(false);
    m_pStreamComboModel->LoadStreamInfo(m_pGroupModel, 0);
    m_ui->m_pCmbStream->setModel(m_pStreamComboModel.get());
    m_pAlarmInputModel = new CAlarmInputModel(this);
    m_ui->m_pCmbIO->setModel(m_pAlarmInputModel);

    m_ui->m_pTimeStop->setDateTime(QDateTime(m_ui->m_pTimeStart->date(), QTime(23, 59, 59)));
    m_ui->m_pTableEvent->SetHeaderLabels({tr("Time"), tr("Type")});
    // 140 at the least, and room for a whole date and time in the table's font.
    CTableView* table = m_ui->m_pTableEvent;
    table->ensurePolished();
    const QFontMetrics metrics = table->fontMetrics();
    const int timeWidth = qMax(140, metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 24);
    table->setColumnWidth(0, timeWidth);
    // The left frame is as wide as its widest box, which short camera names
    // leave narrow: the list keeps room for either kind beside the time, and
    // for the scroll bar a long list shows.
    const int typeWidth = qMax(metrics.horizontalAdvance(CEventSearchThread::TypeText(true)),
                               metrics.horizontalAdvance(CEventSearchThread::TypeText(false))) + 24;
    const int bar = table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    table->setMinimumWidth(qMax(100, timeWidth + typeWidth + bar + 2 * table->frameWidth()));
    SetEventSearchType(MotionDetection);

    m_playWnds = {m_ui->framePlayArea1, m_ui->framePlayArea2, m_ui->framePlayArea3, m_ui->framePlayArea4};
    m_wndGroup.AddPlay(m_playWnds);
    m_wndGroup.NextSelectState(m_ui->framePlayArea1);
    connect(&m_wndGroup, &CPlayWndGroup::Clicked, this, &CEventSearch::OnClickPlayWnd);

    const Zelvio::CSystemCfg* settings = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg();
    const int scale = settings ? int(settings->GetSystemParamData().DisplayScale) : 0;
    for (CEventPlaybackPlayWnd* window : m_playWnds) {
        window->SetScaleType(scale);
        window->SetPlayBackEvent(&m_playbackEvent);
        m_wndIds.push_back(reinterpret_cast<void*>(window->GetPlayWndId()));
        connect(window, &CEventPlaybackPlayWnd::DoubleClicked, this, QOverload<int>::of(&CEventSearch::OnDoubleClicked));
        connect(window, &CEventPlaybackPlayWnd::SignalVoiceEnableChanded, this, &CEventSearch::OnVoiceEnableChanded);
        connect(window, &CEventPlaybackPlayWnd::SignalVoiceStateChanged, this, &CEventSearch::OnVoiceStateChanged);
        connect(window, &CEventPlaybackPlayWnd::FullScreenCtrl, this, &CEventSearch::OnFullScreenCtrl);
        connect(m_ui->m_pBtnPause, &QToolButton::clicked, window, &CEventPlaybackPlayWnd::OnPause);
    }

    connect(&m_updateTimer, &QTimer::timeout, this, &CEventSearch::OnUpdateTime);
    Reset();

    m_ui->framePlayArea->installEventFilter(this);
    connect(m_ui->frameTimeSlider, &CTimeSlider::MouseEnter, this, &CEventSearch::EnterTimeSliderArea);
    connect(m_ui->frameTimeSlider, &CTimeSlider::MouseLeave, this, &CEventSearch::LeaveTimeSliderArea);
    connect(m_ui->frameTimeSlider, QOverload<time_t>::of(&CTimeSlider::MouseClick), this,
            &CEventSearch::OnStartPlayback);
    connect(m_ui->m_pSlider, &CIntervalSlider::SetMultiple, this, &CEventSearch::OnMultiple);
    connect(m_ui->m_pRBtnMotion, &QRadioButton::toggled, this, &CEventSearch::OnEventSearchTypeChanged);
    connect(m_ui->m_pRBtnInput, &QRadioButton::toggled, this, &CEventSearch::OnEventSearchTypeChanged);
    connect(m_ui->m_pCmbGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CEventSearch::GroupComboSelected);
    connect(m_ui->m_pSearchBtn, &QPushButton::clicked, this, &CEventSearch::OnSearchEvent);

    connect(&m_searchThread, &CEventSearchThread::SetInfoToView, this, &CEventSearch::OnSetInfoToView);
    connect(&m_searchThread, &CEventSearchThread::SetTimeToView, this, &CEventSearch::OnSetTimeToView);
    connect(&m_searchThread, &CEventSearchThread::SendSearchError, this, &CEventSearch::OnSearchError);
    connect(m_ui->m_pTableEvent, &QAbstractItemView::doubleClicked, this,
            QOverload<const QModelIndex&>::of(&CEventSearch::OnDoubleClicked));
    connect(m_ui->m_pBtnPlay, &QToolButton::clicked, this, &CEventSearch::OnPlay);
    connect(m_ui->m_pBtnPause, &QToolButton::clicked, this, &CEventSearch::OnPause);
    connect(m_ui->m_pBtnStop, &QToolButton::clicked, this, &CEventSearch::OnStopAll);
    connect(m_ui->m_pBtnStepPlay, &QToolButton::clicked, this, &CEventSearch::OnStepPlay);
    connect(m_ui->m_pBtnFullScreen, &QToolButton::clicked, this, &CEventSearch::OnFullScreenCtrl);
    if (m_pGroupModel)
        connect(m_pGroupModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CEventSearch::OnRowsRemoved);
    connect(m_pAlarmInputModel, &CAlarmInputModel::SignalAlarmRemoved, this, &CEventSearch::OnAlarmRemoved);
    m_ui->m_pBtnFullScreen->hide();
}

CEventSearch::~CEventSearch()
{
    // No device notification after this point.
    UnregisterAll();
    m_updateTimer.stop();
    if (IsFormMade())
        Reset();
    m_searchThread.StopThread();
    m_searchThread.wait();
    // The windows outlive the engine by a moment: they let its players go now.
    for (CEventPlaybackPlayWnd* window : m_playWnds)
        window->SetPlayBackEvent(nullptr);
    m_wndGroup.Clear();
}

// ------------------------------------------------------------ page life

Ui_CEventSearchClass* CEventSearch::Form() const
{
    const_cast<CEventSearch*>(this)->EnsureForm();
    return m_ui.get();
}

CAlarmInputModel* CEventSearch::AlarmInputModel() const
{
    const_cast<CEventSearch*>(this)->EnsureForm();
    return m_pAlarmInputModel;
}

CPlayWndGroup& CEventSearch::WindowGroup()
{
    EnsureForm();
    return m_wndGroup;
}

const std::vector<CEventPlaybackPlayWnd*>& CEventSearch::Windows() const
{
    const_cast<CEventSearch*>(this)->EnsureForm();
    return m_playWnds;
}

bool CEventSearch::IsClose()
{
    // Nothing was searched or played on a form not made yet.
    if (!IsFormMade())
        return true;
    if (m_playbackEvent.IsPlaying()
        && CWarningDlg::CheckMessageInfo(tr("Information"), tr("Do you want to stop playback?"), this) != 1)
        return false;
    Reset();
    m_playbackEvent.Clear();
    m_ui->m_pBtnPlay->setEnabled(false);
    return true;
}

bool CEventSearch::IsEnableSwitch()
{
    return !m_playbackEvent.IsPlaying();
}

void CEventSearch::StopDownloads()
{
    for (unsigned long window = 0; window < Zelvio::CPlaybackEvent::MAX_WINDOWS; ++window) {
        if (Zelvio::CStreamDownloader* downloader = m_playbackEvent.GetStreamDownloader(window))
            downloader->StopDownload(false);
    }
}

void CEventSearch::StopWorking()
{
    StopDownloads();
    StopPlayback();
}

void CEventSearch::OnUpdate()
{
    StopDownloads();
    if (IsFormMade())
        ReParseChannelPermisson();
}

void CEventSearch::OnClose()
{
    if (!IsFormMade())
        return;
    StoppedState();
    StopPlayback();
}

void CEventSearch::Update()
{
    // Any thread: only a post.
    qZelvio::PostEvent(this, new qZelvio::CUpdateEvent(kUpdateEvent));
}

// ------------------------------------------------------------ helpers

void CEventSearch::Toast(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, false);
}

void CEventSearch::ToastAndEvent(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(text, this, false);
}

void CEventSearch::WriteLog(int type, const QString& text)
{
    Zelvio::tagOperationLog row = qZelvio::MakeOperationLog(Zelvio::tagOperationLog::LogTypeEnum(type), text,
                                                            m_uLogGroupLSH, m_uLogStreamLSH);
    qZelvio::AddOperationLog(row);
}

Zelvio::CStreamPlayer* CEventSearch::PlayerOf(int window)
{
    return window >= 0 ? m_playbackEvent.GetStreamPlayer(unsigned(window)) : nullptr;
}

void CEventSearch::UnobserveDevice()
{
    if (CDevice* device = qZelvio::HandleTarget(m_hDevice))
        UnregisterWith(device);
    m_hDevice = CHandle<CDevice>();
}

void CEventSearch::StoppedState()
{
    m_ui->m_pBtnStop->setEnabled(false);
    m_ui->m_pBtnPlay->setEnabled(true);
    m_ui->m_pBtnPause->setEnabled(false);
    m_ui->m_pBtnStepPlay->setEnabled(false);
    m_ui->m_pSlider->Reset();
    m_ui->m_pSlider->setEnabled(false);
    m_updateTimer.stop();
}

// ------------------------------------------------------------ search type and group

void CEventSearch::OnEventSearchTypeChanged(bool checked)
{
    if (!checked)
        return;
    SetEventSearchType(sender() == m_ui->m_pRBtnMotion ? MotionDetection : AlarmInput);
}

void CEventSearch::SetEventSearchType(int type)
{
    EnsureForm();
    const bool motion = type == MotionDetection;
    m_ui->m_pLabelIO->setVisible(!motion);
    m_ui->m_pCmbIO->setVisible(!motion);
    m_ui->m_pLabelStream->setVisible(motion);
    m_ui->m_pCmbStream->setVisible(motion);
    GroupComboSelected(m_ui->m_pCmbGroup->currentIndex());
}

void CEventSearch::GroupComboSelected(int row)
{
    if (!m_pGroupModel)
        return;
    if (m_ui->m_pRBtnMotion->isChecked()) {
        m_pStreamComboModel->LoadStreamInfo(m_pGroupModel, row);
        m_ui->m_pCmbStream->setModel(m_pStreamComboModel.get());
    } else {
        m_pAlarmInputModel->LoadAlarmInfo(m_pGroupModel, row);
        m_ui->m_pCmbIO->setModel(m_pAlarmInputModel);
    }
}

// ------------------------------------------------------------ search

void CEventSearch::OnSearchEvent()
{
    const QDateTime from = m_ui->m_pTimeStart->dateTime();
    const QDateTime to = m_ui->m_pTimeStop->dateTime();
    if (to < from) {
        Toast(ObjectText("The start time should be earlier than  end time."));
        return;
    }
    if (from.addSecs(86399) < to) {
        Toast(ObjectText("Only support the Remote Recording Files query within one day period."));
        return;
    }
    if (m_playbackEvent.IsPlaying()
        && CWarningDlg::CheckMessageInfo(tr("Information"), tr("Do you want to stop playback and go on?"), this)
               != 1)
        return;
    Clear();
    // Until a new assignment, the previous one no longer plays.
    m_bChannelFound = false;
    m_wndChannels.clear();
    m_permittedChannels.clear();

    const unsigned groupKey = m_ui->m_pCmbGroup->currentData(Qt::UserRole).toUInt();
    m_hGroup = Zelvio::CGroupMgr::Instance()->FindGroup(groupKey);
    if (m_hGroup.Empty())
        return;
    const long begin = long(from.toSecsSinceEpoch());
    const long end = long(to.toSecsSinceEpoch());

    auto chase = std::make_unique<ChaseDialog>(this, QStringLiteral(":/images/Loading.gif"), tr("Search..."), true);
    connect(&m_searchThread, &CEventSearchThread::SendWriteOver, chase.get(), &ChaseDialog::SetStopChase);
    connect(&m_searchThread, &CEventSearchThread::SignalSearchFail, chase.get(), &ChaseDialog::OnSlotRejectChase);
    connect(chase.get(), &ChaseDialog::SignalCancel, this, &CEventSearch::OnCancelEventSearch);
    if (m_searchThread.isRunning())
        return;
    UnobserveDevice();

    int comingType = 0;
    if (m_ui->m_pRBtnMotion->isChecked()) {
        const int groupRow = m_ui->m_pCmbGroup->currentIndex();
        const int cameraRow = m_ui->m_pCmbStream->currentIndex();
        m_hStream = cameraRow < 0 ? CHandle<CStream>() : m_hGroup->GetStream(static_cast<unsigned long>(cameraRow));
        m_pStreamItem = nullptr;
        if (m_pGroupModel && groupRow >= 0 && cameraRow >= 0) {
            const QModelIndex group = m_pGroupModel->index(groupRow, 0);
            m_pStreamItem = m_pGroupModel->itemFromIndex(m_pGroupModel->index(cameraRow, 0, group));
        }
        CStream* stream = qZelvio::HandleTarget(m_hStream);
        if (!stream)
            return;
        m_uLogStreamLSH = stream->GetStreamData().LSH;
        CChannel* channel = qZelvio::HandleTarget(stream->m_hChannel);
        // A camera without a channel has nothing to search.
        if (!channel)
            return;
        if (channel->m_struChannel.ChannelType == 2) {
            Toast(tr("Zero channel does not support this function."));
            return;
        }
        m_hDevice = Zelvio::CDeviceMgr::Instance()->FindDevice(stream->m_hChannel);
        if (m_hDevice.Empty())
            return;
        m_searchThread.SetEventInfo(stream->m_hChannel, begin, end);
        comingType = MotionDetection;
    } else {
        const int row = m_ui->m_pCmbIO->currentIndex();
        const QModelIndex cell = m_pAlarmInputModel->index(row, 0);
        m_hDevice = Zelvio::CDeviceMgr::Instance()->FindDevice(cell.data(CAlarmInputModel::kDeviceRole).toUInt());
        CDevice* device = qZelvio::HandleTarget(m_hDevice);
        if (!cell.isValid() || !device) {
            m_hDevice = CHandle<CDevice>();
            return;
        }
        const unsigned number = cell.data(CAlarmInputModel::kNumberRole).toUInt();
        std::vector<CHandle<CAlarmIn>> inputs;
        device->GetAlarmIns(inputs);
        CHandle<CAlarmIn> chosen;
        for (const CHandle<CAlarmIn>& input : inputs) {
            CAlarmIn* target = qZelvio::HandleTarget(input);
            if (target && target->m_uNumber == number) {
                chosen = input;
                break;
            }
        }
        // An input the device no longer has is not searched.
        if (chosen.Empty()) {
            m_hDevice = CHandle<CDevice>();
            return;
        }
        m_hAlarmIn = chosen;
        m_searchThread.SetEventInfo(m_hAlarmIn, begin, end);
        comingType = AlarmInput;
    }

    CDevice* device = qZelvio::HandleTarget(m_hDevice);
    RegisterWith(device);
    if (!device->m_bOnline)
        device->Login();
    m_uLogGroupLSH = m_hGroup->GetGroupData().LSH;
    WriteLog(Zelvio::tagOperationLog::StartRemotePlayback, tr("Remote Recording Files Query"));
    m_searchThread.StartThread();
    m_iSearchType = comingType;

    if (chase->exec() == QDialog::Accepted) {
        if (!m_playbackEvent.ChannelFiles.empty())
            ReParseChannelPermisson();
        else
            Toast(tr("No files to find."));
    }
}

void CEventSearch::OnSearchError(const QString& text)
{
    ToastAndEvent(text);
}

void CEventSearch::OnSetInfoToView(QList<CTreeViewItem*> items, int delivered, int total)
{
    m_searchThread.ClaimBatch(items);
    qZelvio::PostEvent(this, new LocalLogEvent(items, delivered, total));
}

void CEventSearch::OnSetTimeToView(QList<CDateTimePair> periods)
{
    m_ui->frameTimeSlider->AddTime(periods);
}

void CEventSearch::OnCancelEventSearch()
{
    m_searchThread.StopThread();
    m_searchThread.wait();
}

// ------------------------------------------------------------ channels

void CEventSearch::ReParseChannelPermisson()
{
    if (m_playbackEvent.ChannelFiles.empty() || m_hGroup.Empty())
        return;
    m_bChannelFound = false;
    m_wndChannels.clear();
    m_permittedChannels.clear();
    for (CEventPlaybackPlayWnd* window : m_playWnds)
        window->Reset();

    std::vector<CHandle<CStream>> cameras;
    m_hGroup->GetAllStreams(cameras);
    const unsigned deviceKey = qZelvio::HandleTarget(m_hDevice) ? qZelvio::HandleTarget(m_hDevice)->m_struDevice.LSH
                                                                 : unsigned(-1);
    const QString groupName = m_ui->m_pCmbGroup->currentText();
    std::vector<std::string> names;
    std::vector<unsigned> keys;
    for (const auto& found : m_playbackEvent.ChannelFiles) {
        const unsigned channelNo = found.first;
        for (const CHandle<CStream>& camera : cameras) {
            CStream* stream = qZelvio::HandleTarget(camera);
            CChannel* channel = stream ? qZelvio::HandleTarget(stream->m_hChannel) : nullptr;
            if (!channel || channel->m_struChannel.DeviceLSH != deviceKey || channel->m_struChannel.ChannelType == 2
                || channel->m_struChannel.ChannelNo != channelNo)
                continue;
            m_bChannelFound = true;
            const Zelvio::tagStreamData data = stream->GetStreamData();
            if (Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(Zelvio::tagPermissionData::PlaybackRemoteFile,
                                                                 data.LSH)) {
                if (m_wndChannels.size() < m_playWnds.size()) {
                    CEventPlaybackPlayWnd* window = m_playWnds[m_wndChannels.size()];
                    window->SetStream(camera);
                    window->SetGroupAndStreamName(groupName, qZelvio::ConvertToUnicode(data.Name, false));
                    m_wndChannels.push_back(channelNo);
                    names.push_back(data.Name);
                    keys.push_back(data.LSH);
                }
                m_permittedChannels.push_back(channelNo);
            }
            break;
        }
    }
    m_wndGroup.SetAllPerIndex(m_permittedChannels, cameras);
    const std::vector<void*> ids(m_wndIds.begin(), m_wndIds.begin() + long(m_wndChannels.size()));
    m_playbackEvent.SetPlayChannels(m_wndChannels, ids, names, qZelvio::ConvertFromUnicodeQString(groupName),
                                    keys);
    m_ui->m_pTableEvent->setCurrentIndex(m_ui->m_pTableEvent->model()->index(0, 0));
    m_ui->m_pBtnPlay->setEnabled(true);
}

// ------------------------------------------------------------ playing

void CEventSearch::OnStartPlayback(time_t time)
{
    if (!m_bChannelFound) {
        Toast(tr("All channels are not available."));
        return;
    }
    if (m_wndChannels.empty()) {
        Toast(tr("All channels no remote playback privilege."));
        return;
    }
    m_ui->m_pSlider->setEnabled(true);
    m_ui->m_pBtnPlay->setEnabled(false);
    m_ui->m_pBtnPause->setEnabled(true);
    m_ui->m_pBtnStop->setEnabled(true);
    m_ui->m_pBtnStepPlay->setEnabled(true);
    bool started;
    if (m_playbackEvent.IsPlaying()) {
        started = m_playbackEvent.SetPlaybackTime(long(time));
    } else {
        if (!m_updateTimer.isActive())
            m_updateTimer.start(500);
        started = m_playbackEvent.StartPlayback(long(time));
    }
    if (started) {
        WriteLog(Zelvio::tagOperationLog::StartRemotePlayback, tr("Start Remote Playback"));
        return;
    }
    if (uint32_t(m_playbackEvent.GetLastErrorCode()) == kPlaybackNoFile)
        return;
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowLastErrorInfo(&m_playbackEvent, QString(), tr("Start remote playback failed!"), this);
}

void CEventSearch::OnDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QModelIndex first = index.sibling(index.row(), 0);
    const QDateTime at = QDateTime::fromString(first.data().toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    OnStartPlayback(time_t(at.toSecsSinceEpoch()));
}

void CEventSearch::OnPlay()
{
    if (!m_playbackEvent.IsPlaying()) {
        OnDoubleClicked(m_ui->m_pTableEvent->currentIndex());
        return;
    }
    if (m_playbackEvent.Normal()) {
        m_ui->m_pSlider->setEnabled(true);
        m_ui->m_pSlider->Reset();
        m_ui->m_pBtnPlay->setEnabled(false);
        m_ui->m_pBtnPause->setEnabled(true);
        m_ui->m_pBtnStop->setEnabled(true);
        m_ui->m_pBtnStepPlay->setEnabled(true);
    } else {
        ShowErrorCode();
    }
}

void CEventSearch::OnPause()
{
    if (m_playbackEvent.Pause(true)) {
        m_ui->m_pSlider->setEnabled(false);
        m_ui->m_pBtnPlay->setEnabled(true);
        m_ui->m_pBtnPause->setEnabled(false);
        m_ui->m_pBtnStop->setEnabled(true);
        m_ui->m_pBtnStepPlay->setEnabled(false);
    } else {
        ShowErrorCode();
    }
}

void CEventSearch::OnStepPlay()
{
    if (m_playbackEvent.Frame()) {
        m_ui->m_pBtnPlay->setEnabled(true);
        m_ui->m_pBtnPause->setEnabled(false);
        m_ui->m_pSlider->Reset();
        m_ui->m_pSlider->setEnabled(false);
    } else {
        ShowErrorCode();
    }
}

void CEventSearch::OnMultiple(int position)
{
    m_playbackEvent.SetSpeedTo(position - 3);
}

void CEventSearch::OnStopAll()
{
    StoppedState();
    StopPlayback();
}

void CEventSearch::StopPlayback()
{
    if (!m_playbackEvent.IsPlaying())
        return;
    WriteLog(Zelvio::tagOperationLog::StopRemotePlayback, tr("Stop Remote Playback"));
    m_playbackEvent.StopPlayback();
}

void CEventSearch::ShowErrorCode()
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowLastErrorInfo(&m_playbackEvent, QString(), QString(), this);
}

void CEventSearch::OnUpdateTime()
{
    const long osd = m_playbackEvent.GetOSDTime();
    if (osd != -1)
        m_ui->frameTimeSlider->OnPlayTime(unsigned(osd));
    if (m_playbackEvent.IsPlaying()) {
        for (int window = 0; window < int(m_playWnds.size()); ++window) {
            Zelvio::CStreamPlayer* player = PlayerOf(window);
            if (player && player->IsPlayback())
                m_playWnds[size_t(window)]->SetOSDTime(long(player->GetOSDTime()));
        }
    } else {
        StoppedState();
    }
    bool clips = false;
    for (unsigned long window = 0; window < Zelvio::CPlaybackEvent::MAX_WINDOWS; ++window)
        clips = clips || m_playbackEvent.IsClips(window);
    if (!clips)
        return;
    if (const uint8_t result = CheckVedioSpace(QString())) {
        for (unsigned long window = 0; window < Zelvio::CPlaybackEvent::MAX_WINDOWS; ++window)
            m_playbackEvent.StopClips(window);
        auto* event = new qZelvio::CCustomEvent(qZelvio::EventShowError);
        event->SetData(Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetUiErrorInfo(result), qZelvio::KeyErrorText);
        qZelvio::PostEvent(this, event);
    }
}

// ------------------------------------------------------------ sound and focus

void CEventSearch::OnClickPlayWnd(int id)
{
    m_iFocusWnd = id;
    Zelvio::CStreamPlayer* player = PlayerOf(id);
    m_ui->m_pVolumeBtn->setEnabled(player && player->IsPlayback());
}

void CEventSearch::OnVoiceEnableChanded(int id, bool enabled)
{
    if (id == m_iFocusWnd)
        m_ui->m_pVolumeBtn->setEnabled(enabled);
}

void CEventSearch::OnVoiceStateChanged(int id, bool open)
{
    if (id != m_iFocusWnd)
        return;
    m_ui->m_pVolumeBtn->SetVoiceOpened(open);
    m_ui->m_pVolumeBtn->setIcon(QIcon(open ? QStringLiteral(":/images/public/Volume/BigOpenSound.png")
                                           : QStringLiteral(":/images/public/Volume/BigCloseSound.png")));
}

void CEventSearch::OnVolumeChanged(int value)
{
    if (Zelvio::CStreamPlayer* player = PlayerOf(m_iFocusWnd))
        player->GetPlayStream().SetVolume(static_cast<unsigned short>(value));
}

void CEventSearch::OnOpenVoice(bool open)
{
    Zelvio::CStreamPlayer* player = PlayerOf(m_iFocusWnd);
    if (!player)
        return;
    if (open)
        player->GetPlayStream().OpenSound();
    else
        player->GetPlayStream().CloseSound();
}

// ------------------------------------------------------------ layout and full screen

void CEventSearch::OnDoubleClicked(int id)
{
    const bool anyHidden
        = std::any_of(m_playWnds.begin(), m_playWnds.end(), [](CEventPlaybackPlayWnd* w) { return w->isHidden(); });
    if (anyHidden) {
        for (CEventPlaybackPlayWnd* window : m_playWnds)
            window->show();
        return;
    }
    if (!m_playbackEvent.IsPlaying())
        return;
    for (int index = 0; index < int(m_playWnds.size()); ++index)
        m_playWnds[size_t(index)]->setVisible(index == id);
}

void CEventSearch::OnFullScreenCtrl()
{
    if (m_bFullScreen)
        ExitFullScreen();
    else
        OnFullScreen();
}

void CEventSearch::OnFullScreen()
{
    EnsureForm();
    m_pHeldWnd = CUiSingleton<ClientRestoreMgr>::Instance()->GetParentWndByValue(FrameType::EventSearch);
    if (!m_pHeldWnd)
        return;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    m_ui->framePlayArea->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    if (screen)
        m_ui->framePlayArea->move(screen->geometry().topLeft());
    m_ui->framePlayArea->showMaximized();
    m_pHeldWnd->hide();
    m_bFullScreen = true;
}

void CEventSearch::ExitFullScreen()
{
    EnsureForm();
    if (!m_pHeldWnd)
        return;
    m_ui->framePlayArea->setWindowFlags(Qt::SubWindow);
    m_ui->framePlayArea->showNormal();
    m_pHeldWnd->show();
    m_bFullScreen = false;
}

void CEventSearch::EnterTimeSliderArea()
{
    m_ui->frameTimeSlider->ShowMaxsize();
    m_ui->m_pFrameBtn->hide();
}

void CEventSearch::LeaveTimeSliderArea()
{
    m_ui->frameTimeSlider->ShowNormalSize();
    m_ui->m_pFrameBtn->show();
}

bool CEventSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->framePlayArea && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (m_bFullScreen)
            ExitFullScreen();
        return true;
    }
    return CBaseFrame::eventFilter(watched, event);
}

// ------------------------------------------------------------ keeping the results valid

void CEventSearch::customEvent(QEvent* event)
{
    const int type = int(event->type());
    if (type == LocalLogEvent::kType) {
        if (auto* batch = dynamic_cast<LocalLogEvent*>(event)) {
            m_ui->m_pTableEvent->AddTopLevelItems(batch->TakeItems());
            m_searchThread.StartNow();
        }
    } else if (type == kUpdateEvent) {
        if (m_iSearchType == AlarmInput) {
            OnAlarmRemoved();
        } else if (m_iSearchType == MotionDetection) {
            CStream* stream = qZelvio::HandleTarget(m_hStream);
            CChannel* channel = stream ? qZelvio::HandleTarget(stream->m_hChannel) : nullptr;
            if (!channel || !channel->IsEnabled())
                Clear();
        }
    } else if (type == qZelvio::EventShowError) {
        if (auto* error = dynamic_cast<qZelvio::CCustomEvent*>(event))
            ToastAndEvent(error->GetData(qZelvio::KeyErrorText).toString());
    }
}

void CEventSearch::OnAlarmRemoved()
{
    if (m_iSearchType == MotionDetection)
        return;
    if (m_hAlarmIn.Empty() || !m_pAlarmInputModel->HasAlarmIn(m_hAlarmIn))
        Clear();
}

void CEventSearch::OnRowsRemoved(const QModelIndex& parent, int first, int last)
{
    if (m_iSearchType != MotionDetection)
        return;
    if (m_pStreamItem && !m_hStream.Empty() && m_pGroupModel && m_pGroupModel->GetStreamIndex(m_hStream).isValid()) {
        const QModelIndex item = m_pGroupModel->indexFromItem(m_pStreamItem);
        for (int row = first; row <= last; ++row) {
            if (m_pGroupModel->index(row, 0, parent) == item) {
                Clear();
                return;
            }
        }
        return;
    }
    Clear();
}

// ------------------------------------------------------------ clearing

void CEventSearch::Clear()
{
    EnsureForm();
    StoppedState();
    StopPlayback();
    m_uLogGroupLSH = unsigned(-1);
    m_uLogStreamLSH = unsigned(-1);
    m_ui->m_pTableEvent->Clear();
    m_ui->frameTimeSlider->Reset();
    // Every day of the span: one from an evening to the next morning has
    // its hits and its play time on the second day too.
    const QDate first = m_ui->m_pTimeStart->date();
    const QDate last = m_ui->m_pTimeStop->date();
    m_ui->frameTimeSlider->SetTimeRange(qMin(first, last), qMax(first, last));
    m_ui->m_pSlider->Reset();
    for (CEventPlaybackPlayWnd* window : m_playWnds)
        window->Reset();
    m_ui->m_pBtnPlay->setEnabled(false);
    m_ui->m_pBtnStepPlay->setEnabled(false);
    m_pStreamItem = nullptr;
    m_iSearchType = 0;
}

void CEventSearch::Reset()
{
    EnsureForm();
    Clear();
    m_ui->m_pRBtnMotion->setChecked(true);
    m_ui->m_pCmbGroup->setCurrentIndex(0);
    const QDate today = QDate::currentDate();
    m_ui->m_pTimeStart->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    m_ui->m_pTimeStop->setDateTime(QDateTime(today, QTime(23, 59, 59)));
}

void CEventSearch::OnDisplayScaleChanged()
{
    const Zelvio::CSystemCfg* settings = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg();
    const int scale = settings ? int(settings->GetSystemParamData().DisplayScale) : 0;
    for (CEventPlaybackPlayWnd* window : m_playWnds)
        window->SetScaleType(scale);
}
