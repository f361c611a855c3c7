#include "CPlayBackWidget.h"

#include "CPlayBackWidgetPrivate.h"
#include "CPlaybackGroupModel.h"
#include "CPlaybackGroupView.h"
#include "CPlaybackTagToolBar.h"
#include "CPlaybackWidgetForm.h"
#include "CPlaybackWnd.h"
#include "CRecordFileTypeModel.h"

#include "CBusinessInterfaceMgr.h"
#include "CheckRemoteFileExistThread/CCheckRemoteFileExistThread.h"
#include "Dialog/CWarningDlg.h"
#include "EventSearch/HandleTarget.h"
#include "Public/CComboBox.h"
#include "Public/CLocationViewWidget.h"
#include "Public/CModelManager.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CStreamItem.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"
#include "Widget/CFullScreenWidget.h"
#include "Widget/CPushButton.h"
#include "Widget/CVolumeButton.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "Playback/CPlaybackRemote.h"
#include "Playback/SynPlaybackRemote.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <algorithm>
#include <vector>

using Zelvio::CHandle;
using Zelvio::CPlaybackRemote;
using Zelvio::CStream;
using Split = CInterfaceSplitManager::SplitType;

namespace {

const char* const kCheckedIcon = ":/images/public/CheckBox/checkbox.png";
const char* const kUncheckedIcon = ":/images/public/CheckBox/uncheckbox.png";

QIcon ExpandIcon(bool checked)
{
    return qZelvio::CachedIcon(QString::fromLatin1(checked ? kCheckedIcon : kUncheckedIcon));
}

time_t DayStart(const QDate& day)
{
    return time_t(QDateTime(day, QTime(0, 0, 0)).toSecsSinceEpoch());
}

time_t DayEnd(const QDate& day)
{
    return time_t(QDateTime(day, QTime(23, 59, 59)).toSecsSinceEpoch());
}

// The device type of the camera's device; false for a camera, channel or
// device gone meanwhile.
bool DeviceTypeOf(const CHandle<CStream>& camera, unsigned short& type)
{
    try {
        CStream* stream = qZelvio::HandleTarget(camera);
        if (!stream)
            return false;
        CHandle<Zelvio::CChannel> channel = stream->m_hChannel;
        if (channel.Empty())
            return false;
        type = channel->GetHostDeviceData().DVRType;
        return true;
    } catch (const Zelvio::CHandleException&) {
        return false;
    }
}

// The span of the engine's last record search, 0 and 0 before any.
void SearchedSpan(const CPlaybackRemote& engine, long& from, long& to)
{
    int type = 0;
    Zelvio::LockedType::Type locked = Zelvio::LockedType::All;
    std::string card;
    engine.GetFindRecordCondition(from, to, type, locked, card);
}

}  // namespace

CPlayBackWidget::CPlayBackWidget(QWidget* parent) : CPlayBackWidget(parent, FormLater())
{
    EnsureForm();
}

CPlayBackWidget::CPlayBackWidget(QWidget* parent, FormLater later)
    : CBaseFrame(parent, later), m_pPrivate(new CPlayBackWidgetPrivate), ui(std::make_unique<Ui_CPlaybackWidgetClass>())
{
}

void CPlayBackWidget::MakeForm()
{
    ui->setupUi(this);
    CPlayBackWidgetPrivate* state = m_pPrivate;
    state->m_pPlaybackWidget = this;
    ui->m_pSyncBtn->hide();
    state->m_pMultiTimeSlider = ui->m_pMultiTimeSlider;
    state->m_pVolumeBtn = ui->m_pVolumeBtn;
    state->m_pFullScreenBtn = ui->m_pFullScreenBtn;
    state->m_pLabelConnectMode = ui->m_pLabelConnectMode;

    ui->m_pMultiTimeSlider->SetTimeSliderCount(CPlayBackWidgetPrivate::kWindowCount);
    state->m_pSynPlayback = new Zelvio::SynPlaybackRemote;
    ui->m_pCardLEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,32}")), ui->m_pCardLEdit));
    ui->m_pCalendarWidget->SetSelectionMode(CCalendarWidget::MultiSelection);

    CPlaybackGroupView* tree = ui->m_pPlayBackTreeView;
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->SetViewDragEnable(true);
    tree->SetDragRootItemEnable(false);
    tree->SetMimeType(QString::fromLatin1(CPlaybackWnd::kMimeType));
    ui->m_pFilterWidget->SetView(tree);

    m_pRecordTypeModel = new CRecordFileTypeModel(this);
    ui->m_pRecordTypeComboBox->setModel(m_pRecordTypeModel);

    // Before the windows: their smart menus steer the panel's slider.
    BuildToolFrames();
    state->m_pSplitManager = new CInterfaceSplitManager;
    const int scale = ReadDisplayScale();
    QStringList rowNames;
    QList<QWidget*> windows;
    for (int index = 0; index < CPlayBackWidgetPrivate::kWindowCount; ++index) {
        const QString name = QStringLiteral("pPlaybackWnd") + QString::number(index);
        auto* window = new CPlaybackWnd(state, ui->m_pPlayAreaWidget, name);
        window->setObjectName(name);
        window->SetId(unsigned(index));
        state->m_vecPlaybackWnd.append(window);
        windows.append(window);
        rowNames << tr("Window") + (index + 1 < 10 ? QStringLiteral("0") : QString()) + QString::number(index + 1);
        window->SetScaleType(scale);
        connect(window, &CPlaybackWnd::SignalSearchSelected, this, &CPlayBackWidget::OnSearchSelected);
        connect(window, &CPlaybackWnd::SignalSetPlaybackTime, this, &CPlayBackWidget::OnStartPlayback);
        connect(window, &CPlaybackWnd::SignalSelected, this, &CPlayBackWidget::OnSelectedPlaybackWnd);
        ConnectToolFrames(window);
    }
    ui->m_pMultiTimeSlider->SetChartNames(rowNames);
    connect(ui->m_pMultiTimeSlider, &CMultiTimeSlider::MouseClick, this, &CPlayBackWidget::OnStartPlayback);
    state->SetSelectWnd(0);
    state->m_pSplitManager->Init(QStringLiteral(":/template/Default.xml"), ui->m_pPlayAreaWidget, windows,
                                 Split::SPLIT_2X2_4);

    m_pCheckThread = new CCheckRemoteFileExistThread;
    m_pCheckThread->InitThread();

    const int expand = tree->GetExpandState();
    m_pExpandAllAction = new QAction(ExpandIcon(expand == 2), tr("All Expand"), this);
    m_pCollapseAllAction = new QAction(ExpandIcon(expand == 0), tr("All Shrink"), this);
    connect(m_pExpandAllAction, &QAction::triggered, tree, &QTreeView::expandAll);
    connect(m_pCollapseAllAction, &QAction::triggered, tree, &QTreeView::collapseAll);

    // A tree of every camera: made when the page first shows, unless made
    // already.
    if (auto* cameras = qobject_cast<CPlaybackGroupModel*>(
            CModelManager::Instance()->FindModel(CModelManager::PlaybackGroup)))
        AttachCameraTree(cameras);
    connect(tree, &CGroupTreeView::ItemRightClicked, this, &CPlayBackWidget::OnItemRightClicked);
    connect(tree, &QTreeView::expanded, this, &CPlayBackWidget::OnExpandStateChanged);
    connect(tree, &QTreeView::collapsed, this, &CPlayBackWidget::OnExpandStateChanged);
    connect(ui->m_pVolumeBtn, &CVolumeButton::SignalVolumeValueChanged, this, &CPlayBackWidget::OnVolumeChanged);
    connect(ui->m_pVolumeBtn, &CVolumeButton::SignalVoiceOpened, this, &CPlayBackWidget::OnOpenVoice);
    connect(ui->m_pCardCkBox, &QCheckBox::toggled, m_pRecordTypeModel, &CRecordFileTypeModel::OnEnableCard);
    connect(ui->m_pSynchronousChkBox, &QCheckBox::toggled, this, &CPlayBackWidget::OnSynchronous);
    connect(ui->m_pCalendarWidget, &CCalendarWidget::SignalSelectDate, this, &CPlayBackWidget::OnCheckRemoteFile);
    connect(ui->m_pCalendarWidget, &CCalendarWidget::clicked, this, &CPlayBackWidget::OnClickedCalendar);
    connect(ui->m_pCalendarWidget, &CCalendarWidget::CurrentPageChanged, this, &CPlayBackWidget::OnCheckRemoteFile);
    connect(ui->m_pFullScreenBtn, &QToolButton::clicked, ui->m_pPlayAreaWidget, &CFullScreenWidget::OnChangeScreen);
    connect(ui->m_pStopAllBtn, &QToolButton::clicked, this, &CPlayBackWidget::OnStopAllPlayback);
    connect(ui->m_pSearchBtn, &QPushButton::clicked, this, &CPlayBackWidget::OnSearchPlayback);
    connect(ui->m_pOneCutBtn, &QToolButton::clicked, this, &CPlayBackWidget::OnOneCut);
    connect(ui->m_pFourCutBtn, &QToolButton::clicked, this, &CPlayBackWidget::OnFourCut);
    connect(ui->m_pNineBtn, &QToolButton::clicked, this, &CPlayBackWidget::OnNineCut);
    connect(ui->m_pMoreCutBtn, &QToolButton::clicked, this, &CPlayBackWidget::OnMoreCut);
    connect(m_pCheckThread, &CCheckRemoteFileExistThread::SignalCheckFinish, this,
            &CPlayBackWidget::OnRemoteCheckFinish);
    ui->m_pFullScreenBtn->hide();
}

CPlayBackWidget::~CPlayBackWidget()
{
    CloseOnce();
    // The windows go before the state they point to.
    QVector<CPlaybackWnd*> windows;
    windows.swap(m_pPrivate->m_vecPlaybackWnd);
    qDeleteAll(windows);
    delete m_pPrivate->m_pSplitManager;
    m_pPrivate->m_pSplitManager = nullptr;
    delete m_pPrivate;
    m_pPrivate = nullptr;
    delete m_pCheckThread;
    m_pCheckThread = nullptr;
}

int CPlayBackWidget::ReadDisplayScale()
{
    const Zelvio::CSystemCfg* settings = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetSystemCfg();
    return settings ? int(settings->GetSystemParamData().DisplayScale) : 0;
}

void CPlayBackWidget::CloseOnce()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    if (m_pCheckThread)
        m_pCheckThread->UninitThread();
    OnStopAllPlayback();
    m_pPrivate->Clear();
    delete m_pPrivate->m_pSynPlayback;
    m_pPrivate->m_pSynPlayback = nullptr;
}

void CPlayBackWidget::OnClose()
{
    CloseOnce();
}

bool CPlayBackWidget::IsEnableSwitch()
{
    for (CPlaybackRemote* engine : m_pPrivate->EnginesSnapshot()) {
        if (CPlayBackWidgetPrivate::IsPlaying(engine))
            return false;
    }
    return true;
}

bool CPlayBackWidget::IsClose()
{
    // Nothing was searched or played without a form.
    if (!IsFormMade())
        return true;
    if (!IsEnableSwitch()
        && CWarningDlg::CheckMessageInfo(tr("Information"), tr("Do you want to stop playback?"), this) != 1)
        return false;
    Reset();
    return true;
}

void CPlayBackWidget::StopWorking()
{
    StopAllDownLoad();
    OnStopAllPlayback();
}

void CPlayBackWidget::OnUpdate()
{
    StopAllDownLoad();
}

void CPlayBackWidget::showEvent(QShowEvent* event)
{
    if (!m_bTreeAttached) {
        if (auto* cameras = qobject_cast<CPlaybackGroupModel*>(
                CModelManager::Instance()->GetModel(CModelManager::PlaybackGroup)))
            AttachCameraTree(cameras);
    }
    CBaseFrame::showEvent(event);
}

void CPlayBackWidget::AttachCameraTree(CPlaybackGroupModel* cameras)
{
    m_bTreeAttached = true;
    m_pGroupModel = cameras;
    CPlaybackGroupView* tree = ui->m_pPlayBackTreeView;
    tree->setModel(cameras);
    if (QItemSelectionModel* selection = tree->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this, &CPlayBackWidget::OnSelectionChanged);
    connect(cameras, &QAbstractItemModel::dataChanged, this, &CPlayBackWidget::OnCheckBoxChanged);
    connect(cameras, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CPlayBackWidget::OnRowsRemoved);
    OnExpandStateChanged();
}

void CPlayBackWidget::hideEvent(QHideEvent* event)
{
    if (m_pPrivate->m_pDynamicFrame)
        m_pPrivate->m_pDynamicFrame->hide();
    if (m_pPrivate->m_pTagToolBar)
        m_pPrivate->m_pTagToolBar->hide();
    CBaseFrame::hideEvent(event);
}

void CPlayBackWidget::ShowCut(Split split, bool syncEnabled)
{
    m_pPrivate->m_pSplitManager->ReDisplay(split);
    ui->m_pSynchronousChkBox->setEnabled(syncEnabled);
    // Read as unsigned, no selection (-1) lies beyond every layout.
    const int shown = CInterfaceSplitManager::GetWndCountByType(split);
    if (unsigned(m_pPrivate->m_iSelectedWnd) >= unsigned(shown))
        m_pPrivate->SetSelectWnd(0);
}

void CPlayBackWidget::OnOneCut()
{
    ShowCut(Split::SPLIT_1X1_1, false);
}

void CPlayBackWidget::OnFourCut()
{
    ShowCut(Split::SPLIT_2X2_4, true);
}

void CPlayBackWidget::OnNineCut()
{
    ShowCut(Split::SPLIT_3X3_9, false);
}

void CPlayBackWidget::OnMoreCut()
{
    ShowCut(Split::SPLIT_4X4_16, false);
}

void CPlayBackWidget::SetPlaybackCut(Split split)
{
    EnsureForm();
    switch (split) {
    case Split::SPLIT_1X1_1:
    case Split::SPLIT_2X2_4:
    case Split::SPLIT_3X3_9:
    case Split::SPLIT_4X4_16:
        ShowCut(split, split == Split::SPLIT_2X2_4);
        break;
    default:
        ui->m_pSynchronousChkBox->setEnabled(false);
        m_pPrivate->m_pSplitManager->ReDisplay(split);
        m_pPrivate->SetSelectWnd(0);
        break;
    }
}

void CPlayBackWidget::OnSynchronous(bool on)
{
    for (QToolButton* button : {ui->m_pOneCutBtn, ui->m_pFourCutBtn, ui->m_pNineBtn, ui->m_pMoreCutBtn})
        button->setEnabled(!on);
    Zelvio::SynPlaybackRemote* group = m_pPrivate->m_pSynPlayback;
    if (!group)
        return;
    if (!on) {
        group->StopSyncPlayback();
        return;
    }
    if (!group->IsRunning())
        group->StartSyncPlayback();
    CPlaybackRemote* selected = m_pPrivate->GetSelectedPlaybackRemote();
    if (!selected)
        return;
    if (!group->SetSyncPlaybackTime(long(selected->GetPlayer().GetOSDTime()))) {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowLastErrorInfo(group, QString(), tr("Set Synchronizing playback failed!"), this);
        return;
    }
    const int speed = selected->GetPlayer().GetSpeed();
    for (int index = 0; index < CPlayBackWidgetPrivate::kSyncWindows; ++index) {
        CPlaybackRemote* engine = m_pPrivate->GetPlaybackRemote(index);
        if (engine && engine != selected)
            engine->GetPlayer().SetSpeedTo(speed);
    }
}

void CPlayBackWidget::OnVolumeChanged(int value)
{
    CPlaybackRemote* engine = m_pPrivate->GetSelectedPlaybackRemote();
    if (!engine || engine->SetVolume(static_cast<unsigned short>(value)))
        return;
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowLastErrorInfo(engine, QString(), tr("Set volume failed!"), this);
}

void CPlayBackWidget::OnOpenVoice(bool open)
{
    CPlaybackRemote* engine = m_pPrivate->GetSelectedPlaybackRemote();
    if (!engine)
        return;
    if (open)
        engine->OpenSound();
    else
        engine->GetPlayer().GetPlayStream().CloseSound();
}

void CPlayBackWidget::OnStopAllPlayback()
{
    for (CPlaybackRemote* engine : m_pPrivate->EnginesSnapshot()) {
        if (CPlayBackWidgetPrivate::IsPlaying(engine))
            engine->StopPlayback();
    }
}

void CPlayBackWidget::StopAllDownLoad()
{
    for (CPlaybackRemote* engine : m_pPrivate->EnginesSnapshot()) {
        if (CPlayBackWidgetPrivate::IsDownloading(engine))
            engine->StopDownload();
    }
}

void CPlayBackWidget::OnSearchFinished()
{
    CMultiTimeSlider* slider = ui->m_pMultiTimeSlider;
    slider->ClearAllTimeRectSeries();
    slider->AddTime(m_pPrivate->m_mapRecordPeriods);
    slider->AddTime(m_pPrivate->m_mapSmartPeriods);
    slider->AddTime(m_pPrivate->m_mapTagPeriods);
}

void CPlayBackWidget::OnClickedCalendar(const QDate& date)
{
    CPlaybackRemote* engine = m_pPrivate->GetSelectedPlaybackRemote();
    if (!engine || engine->GetStream().Empty())
        return;
    long begin = 0;
    long end = 0;
    SearchedSpan(*engine, begin, end);
    long at = long(QDateTime(date, QTime(12, 0, 0)).toSecsSinceEpoch());
    if (at < begin)
        at = begin;
    if (at >= end)
        at = end;
    const QDate day = QDateTime::fromSecsSinceEpoch(at).date();
    ui->m_pMultiTimeSlider->OnPlayTime(QDateTime(day, QTime(12, 0, 0)));
}

void CPlayBackWidget::GetRangDate(QDate& begin, QDate& end)
{
    EnsureForm();
    QDate first;
    QDate last;
    ui->m_pCalendarWidget->GetSelectedDate(first, last);
    time_t from = DayStart(first);
    time_t to = DayEnd(last);
    const QMap<unsigned int, CPlaybackRemote*> engines = m_pPrivate->EnginesSnapshot();
    for (auto it = engines.constBegin(); it != engines.constEnd(); ++it) {
        if (int(it.key()) == m_pPrivate->m_iSelectedWnd || !it.value())
            continue;
        long searchedFrom = 0;
        long searchedTo = 0;
        SearchedSpan(*it.value(), searchedFrom, searchedTo);
        if (searchedFrom == 0 || searchedTo == 0)
            continue;
        to = std::max<time_t>(to, time_t(searchedTo));
        from = std::min<time_t>(from, time_t(searchedFrom));
    }
    begin = QDateTime::fromSecsSinceEpoch(from).date();
    end = QDateTime::fromSecsSinceEpoch(to).date();
}

CPlaybackGroupModel* CPlayBackWidget::GroupModel() const
{
    return m_pGroupModel;
}

void CPlayBackWidget::OnRowsRemoved(const QModelIndex& parent, int first, int last)
{
    CPlaybackGroupView* tree = ui->m_pPlayBackTreeView;
    if (tree->selectionModel() && !tree->selectionModel()->hasSelection()) {
        tree->clearSelection();
        ui->m_pCalendarWidget->RemoveAllDayTick(CCalendarWidget::DayTick0);
    }
    if (!m_pGroupModel)
        return;
    // The rows are still there, the model's camera lists no longer: the
    // cameras leaving are read from the rows' items.
    std::vector<const CStream*> leaving;
    const auto noteRow = [&](QStandardItem* row) {
        if (auto* camera = dynamic_cast<CStreamItem*>(row))
            leaving.push_back(qZelvio::HandleTarget(camera->GetStream()));
    };
    for (int row = first; row <= last; ++row) {
        QStandardItem* item = m_pGroupModel->itemFromIndex(m_pGroupModel->index(row, 0, parent));
        if (!item)
            continue;
        if (parent.isValid()) {
            noteRow(item);
            continue;
        }
        for (int child = 0; child < item->rowCount(); ++child)
            noteRow(item->child(child));
    }
    const QMap<unsigned int, CPlaybackRemote*> engines = m_pPrivate->EnginesSnapshot();
    for (auto it = engines.constBegin(); it != engines.constEnd(); ++it) {
        const CHandle<CStream> camera = it.value()->GetStream();
        const QModelIndex at = camera.Empty() ? QModelIndex() : m_pGroupModel->GetStreamIndex(camera);
        const bool gone = std::find(leaving.begin(), leaving.end(), qZelvio::HandleTarget(camera)) != leaving.end();
        if (at.isValid() && at.row() >= 0 && at.column() >= 0 && !gone)
            continue;
        if (CPlaybackWnd* window = m_pPrivate->m_vecPlaybackWnd.value(int(it.key()), nullptr))
            window->Reset();
        m_pPrivate->ClearOne(int(it.key()));
    }
}

void CPlayBackWidget::OnExpandStateChanged()
{
    const int state = ui->m_pPlayBackTreeView->GetExpandState();
    m_pExpandAllAction->setIcon(ExpandIcon(state == 2));
    m_pCollapseAllAction->setIcon(ExpandIcon(state == 0));
}

void CPlayBackWidget::OnItemRightClicked(QModelIndex& index)
{
    if (index.parent().isValid())
        return;
    QMenu menu(this);
    menu.addAction(m_pExpandAllAction);
    menu.addAction(m_pCollapseAllAction);
    connect(&menu, &QMenu::triggered, this, &CPlayBackWidget::OnExpandStateChanged);
    menu.exec(QCursor::pos());
}

void CPlayBackWidget::OnSensitivity(int level)
{
    m_pPrivate->m_iSensitivity = level + 1;
}

void CPlayBackWidget::OnHideDynamicFrame()
{
    if (m_pPrivate->m_pDynamicFrame)
        m_pPrivate->m_pDynamicFrame->hide();
    m_pPrivate->m_mapToolMode[m_pPrivate->m_iSelectedWnd] = 0;
}

void CPlayBackWidget::OnHideTagToolBar()
{
    if (m_pPrivate->m_pTagToolBar)
        m_pPrivate->m_pTagToolBar->hide();
    m_pPrivate->m_mapToolMode[m_pPrivate->m_iSelectedWnd] = 0;
}

void CPlayBackWidget::OnDisplayScaleChanged()
{
    const int scale = ReadDisplayScale();
    for (CPlaybackWnd* window : m_pPrivate->m_vecPlaybackWnd)
        window->SetScaleType(scale);
}

void CPlayBackWidget::UncheckAllCameras()
{
    if (!m_pGroupModel)
        return;
    for (const QModelIndex& camera : m_pGroupModel->CheckedCameras())
        m_pGroupModel->setData(camera, Qt::Unchecked, Qt::CheckStateRole);
}

void CPlayBackWidget::Reset()
{
    EnsureForm();
    OnStopAllPlayback();
    m_pPrivate->Clear();
    ui->m_pMultiTimeSlider->Reset();
    ui->m_pMultiTimeSlider->ClearAllTimeLevel();
    UncheckAllCameras();
    InitSearchCondition();
    ui->m_pSynchronousChkBox->setChecked(false);
    ui->m_pSynchronousChkBox->setEnabled(true);
    m_pPrivate->m_pSplitManager->ReDisplay(Split::SPLIT_2X2_4);
    if (unsigned(m_pPrivate->m_iSelectedWnd) >= unsigned(CPlayBackWidgetPrivate::kSyncWindows))
        m_pPrivate->SetSelectWnd(0);
}

void CPlayBackWidget::OnCheckBoxChanged(const QModelIndex&, const QModelIndex&)
{
    InitCardCheckBox();
}

void CPlayBackWidget::InitCardCheckBox()
{
    EnsureForm();
    ui->m_pCardCkBox->setEnabled(false);
    ui->m_pCardLEdit->setEnabled(false);
    bool nonATM = false;
    if (m_pGroupModel) {
        const Zelvio::CDeviceAbilityMgr* abilities = Zelvio::CSingleton<Zelvio::CDeviceAbilityMgr>::Instance();
        for (const QModelIndex& camera : m_pGroupModel->CheckedCameras()) {
            unsigned short type = 0;
            if (!DeviceTypeOf(m_pGroupModel->GetHStreamByIndex(camera), type))
                continue;
            if (!abilities->IsATMDevice(type)) {
                nonATM = true;
                break;
            }
        }
    }
    if (nonATM) {
        ui->m_pCardCkBox->setChecked(false);
        ui->m_pCardLEdit->clear();
        ui->m_pCardLEdit->setEnabled(false);
        return;
    }
    ui->m_pCardCkBox->setEnabled(true);
    ui->m_pCardLEdit->setEnabled(ui->m_pCardCkBox->isChecked());
}

void CPlayBackWidget::InitSearchCondition()
{
    EnsureForm();
    CPlaybackGroupView* tree = ui->m_pPlayBackTreeView;
    if (tree->model() && tree->selectionModel() && !tree->currentIndex().isValid())
        tree->setCurrentIndex(tree->model()->index(0, 0));
    ui->m_pCardCkBox->setChecked(false);
    ui->m_pCardLEdit->clear();
    ui->m_pRecordTypeComboBox->setCurrentIndex(0);
    const QDate today = QDate::currentDate();
    ui->m_pCalendarWidget->SetSelectedDate(today, today);
}

void CPlayBackWidget::OnSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    if (selected.isEmpty()) {
        ui->m_pCalendarWidget->RemoveAllDayTick(CCalendarWidget::DayTick0);
        return;
    }
    OnCheckRemoteFile();
}

void CPlayBackWidget::OnCheckRemoteFile()
{
    CCalendarWidget* calendar = ui->m_pCalendarWidget;
    const QModelIndex current = ui->m_pPlayBackTreeView->currentIndex();
    const CHandle<CStream> camera
        = m_pGroupModel && current.isValid() ? m_pGroupModel->GetHStreamByIndex(current) : CHandle<CStream>();
    if (camera.Empty()) {
        calendar->RemoveAllDayTick(CCalendarWidget::DayTick0);
        return;
    }
    if (!m_pCheckThread)
        return;
    const QDate selected = calendar->SelectedDate();
    int year = selected.year();
    int month = selected.month();
    if (year != calendar->YearShown() || month != calendar->MonthShown()) {
        year = calendar->YearShown();
        month = calendar->MonthShown();
    }
    const QDate first(year, month, 1);
    m_pCheckThread->StartCheck(first, first.addMonths(1).addDays(-1), camera, false);
}

void CPlayBackWidget::OnRemoteCheckFinish()
{
    CCalendarWidget* calendar = ui->m_pCalendarWidget;
    calendar->RemoveAllDayTick(CCalendarWidget::DayTick0);
    std::vector<QDate> days;
    m_pCheckThread->GetExistFileDate(days);
    for (const QDate& day : days)
        calendar->SetDayTick(day, CCalendarWidget::DayTick0);
}
