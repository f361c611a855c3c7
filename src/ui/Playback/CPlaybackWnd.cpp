#include "CPlaybackWnd.h"

#include "CPlaybackDownLoad.h"
#include "CPlaybackEditTag.h"
#include "CPlaybackTagToolBar.h"
#include "CPlayWndDrawRegistry.h"
#include "CPlayBackWidgetPrivate.h"
#include "CPlaybackWndPrivate.h"
#include "CSmartMenu.h"
#include "CTagMenu.h"

#include "EventSearch/HandleTarget.h"
#include "Public/GuiHelper.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"
#include "Widget/CSlider.h"
#include "Widget/CSpeedLabel.h"
#include "liveview/CInterfaceSplitManager.h"
#include "liveview/CPlayWndBottom.h"
#include "liveview/CVideoSurfaceFrame.h"

#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Playback/CPlaybackRemote.h"
#include "PreviewEx/COtherWorkState.h"
#include "Public/CSingleton.h"

#include <QAction>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

using Zelvio::CHandle;
using Zelvio::CPlaybackRemote;
using Zelvio::CStream;

namespace {

const char* const kPlayBarStyle
    = "QToolButton{border-image:url(:/images/MainView/PlayBack/playbar_normal.png); border: none;}\n"
      "QToolButton:hover{border-image:url(:/images/MainView/PlayBack/playbar_hover.png); border: none;}";
const char* const kSmallButtonStyle
    = " QToolButton{border: transparent;color: rgb(255, 255, 255);}QToolButton:hover{border-image: "
      "url(:/images/MainView/Preview/hover.png);}";
const char* const kDrawAreaOnStyle = "QToolButton{border-image: url(:/images/MainView/Preview/hover.png);}";
const char* const kEmptyTime = "0000-00-00 00:00:00";
constexpr int kTimeWidth = 125;
constexpr int kSpeedWidth = 44;
constexpr int kSpeedHeight = 28;

const char* const kIconPlay = ":/images/MainView/PlayBack/play.png";
const char* const kIconPause = ":/images/MainView/PlayBack/pause.png";
const char* const kIconStop = ":/images/MainView/PlayBack/stop.png";
const char* const kIconFast = ":/images/MainView/PlayBack/playfastly.png";
const char* const kIconSlow = ":/images/MainView/PlayBack/playslowly.png";
const char* const kIconFrame = ":/images/MainView/PlayBack/forwardplay.png";
const char* const kIconZoom = ":/images/MainView/Preview/eZoom.png";
const char* const kIconDownLoad = ":/images/MainView/Preview/DownLoad.png";
const char* const kIconCapture = ":/images/MainView/Preview/snapshot.png";
const char* const kIconRecord = ":/images/MainView/Preview/record.png";
const char* const kIconSound = ":/images/public/Volume/CloseSound.png";

using Slot = void (CPlaybackWnd::*)();

// The strip's buttons in the order of CPlaybackWnd's tools, and what a click
// on each does.
struct ToolLook {
    const char* icon;
    const char* tip;
    bool playBar;
    Slot slot;
};
const ToolLook kToolLooks[] = {
    {kIconPlay, QT_TRANSLATE_NOOP("CPlaybackWnd", "Play"), true, &CPlaybackWnd::OnPlay},
    {kIconPause, QT_TRANSLATE_NOOP("CPlaybackWnd", "Pause"), true, &CPlaybackWnd::OnPause},
    {kIconStop, QT_TRANSLATE_NOOP("CPlaybackWnd", "Stop"), true, &CPlaybackWnd::OnStop},
    {kIconSlow, QT_TRANSLATE_NOOP("CPlaybackWnd", "Slow"), true, &CPlaybackWnd::OnSlowPlay},
    {kIconFast, QT_TRANSLATE_NOOP("CPlaybackWnd", "Fast"), true, &CPlaybackWnd::OnFastPlay},
    {kIconFrame, QT_TRANSLATE_NOOP("CPlaybackWnd", "Single Frame"), true, &CPlaybackWnd::OnSingleFrame},
    {kIconZoom, QT_TRANSLATE_NOOP("CPlaybackWnd", "Digital Zoom"), true, &CPlaybackWnd::OnDigitalZoom},
    {":/images/Playback/ShowTagToolBar.png", QT_TRANSLATE_NOOP("CPlaybackWnd", "Tag Control"), false,
     &CPlaybackWnd::OnOpenTag},
    {":/images/Playback/SwitchDynamicAnalysis.png", QT_TRANSLATE_NOOP("CPlaybackWnd", "Smart Search"), false,
     &CPlaybackWnd::OnOpenDynamic},
    {kIconCapture, QT_TRANSLATE_NOOP("CPlaybackWnd", "Capture"), false, &CPlaybackWnd::OnSnapshot},
    {kIconRecord, QT_TRANSLATE_NOOP("CPlaybackWnd", "Start Recording"), false, &CPlaybackWnd::OnRecord},
    {kIconDownLoad, QT_TRANSLATE_NOOP("CPlaybackWnd", "Download"), false, &CPlaybackWnd::OnDownLoad},
    {kIconSound, QT_TRANSLATE_NOOP("CPlaybackWnd", "Open Sound"), false, &CPlaybackWnd::OnOpenVoice},
};
static_assert(std::size(kToolLooks) == CPlaybackWndPrivate::kToolCount);

}  // namespace

CPlaybackWnd::CPlaybackWnd(CPlayBackWidgetPrivate* page, QWidget* parent, const QString& name)
    : CPlayerFrame(parent, name), d(std::make_unique<CPlaybackWndPrivate>(this, page))
{
    m_bShowBottom = false;
    setAcceptDrops(true);

    m_pTitlelabel = new QLabel(this);
    m_pTitlelabel->setObjectName(QStringLiteral("m_pTitlelabel"));
    m_pTitlelabel->setStyleSheet(QStringLiteral(
        "QLabel#m_pTitlelabel{border-image:url(:/images/title/title_bg.png);color:rgb(255,255,255);}"));
    m_pTimeLabel = new QLabel(QString::fromLatin1(kEmptyTime), this);
    m_pTimeLabel->setObjectName(QStringLiteral("m_pTimeLabel"));
    m_pTimeLabel->setStyleSheet(QStringLiteral("QLabel#m_pTimeLabel{border-image:url(:/images/title/title_bg.png);"
                                               "color:rgb(0,255,0);font-size:11px;}"));
    // A window of its own, so the natively drawn video does not cover it.
    m_pSpeedLabel = new CSpeedLabel(this, Qt::Dialog | Qt::FramelessWindowHint);
    m_pSpeedLabel->setAlignment(Qt::AlignCenter);
    m_pSpeedLabel->hide();
    m_pSpeedLabel->setObjectName(QStringLiteral("m_pSpeedLabel"));
    m_pSpeedLabel->setStyleSheet(
        QStringLiteral("QLabel{background-color:rgb(0,0,0);color:rgb(255,255,255);font-size:14px;}"));

    SetShowSlider(false);
    m_pPlayWnd->setObjectName(QStringLiteral("m_pframePlay"));
    m_pPlayWnd->setStyleSheet(QStringLiteral("QFrame#m_pframePlay{background-color: rgb(77,82 ,86);}"));

    // The strip and its buttons come when first shown or asked for: the
    // tool bars are off as the client ships, and sixteen strips of thirteen
    // buttons are a good part of a start. Play and pause start enabled,
    // pause hidden.
    d->m_toolStates[ToolPlay].enabled = true;
    d->m_toolStates[ToolPause].enabled = true;
    d->m_toolStates[ToolPause].visible = false;

    m_pTagMenu = new CTagMenu(this);
    m_pTagMenu->setEnabled(false);
    m_pSmartMenu = new CSmartMenu(this);
    m_pSmartMenu->setEnabled(false);
    if (d->m_pPagePrivate->m_pSensitivitySlider)
        connect(m_pSmartMenu, &CSmartMenu::SignalSensitivityChanged, d->m_pPagePrivate->m_pSensitivitySlider,
                &CSlider::OnSetLevel);

    connect(m_pPlayWnd, &QWidget::customContextMenuRequested, this, &CPlaybackWnd::OnRightMouseResponse);

    m_pActPlay = NewAction(kIconPlay, tr("Play"));
    m_pActPause = NewAction(kIconPause, tr("Pause"));
    m_pActStop = NewAction(kIconStop, tr("Stop"));
    m_pActSlow = NewAction(kIconSlow, tr("Slow"));
    m_pActFast = NewAction(kIconFast, tr("Fast"));
    m_pActFrame = NewAction(kIconFrame, tr("Single Frame"));
    m_pActZoom = NewAction(kIconZoom, tr("Digital Zoom"));
    m_pActDownLoad = NewAction(kIconDownLoad, tr("DownLoad"));
    m_pActSnapshot = NewAction(kIconCapture, tr("Snapshot"));
    m_pActRecord = NewAction(kIconRecord, tr("Start Recording"));
    m_pActSound = NewAction(kIconSound, tr("Open Sound"));
    m_pActFullScreen = new QAction(qZelvio::CachedIcon(QStringLiteral(":/images/MenuBar/FullScreen.png")), tr("Full Screen"), this);
    if (QToolButton* fullScreen = d->m_pPagePrivate->m_pFullScreenBtn)
        connect(m_pActFullScreen, &QAction::triggered, fullScreen, &QToolButton::clicked);

    OnSelectedThis();
    ClearArea();
    m_pOSDTimer = new QTimer(this);
    m_pPlayWnd->installEventFilter(this);

    connect(m_pOSDTimer, &QTimer::timeout, this, &CPlaybackWnd::OnUpdateOSDTime);
    ConnectCommands();
    ConnectTools();
    d->m_iDrawUser = CPlayWndDrawRegistry::Add([this](void* context) { DrawRectWithOpenGL(context); });

    qZelvio::CPlaybackRemoteEvent::RegisterMetaType();
    connect(this, &CPlaybackWnd::SignalPlaybackRemoteEvent, this, &CPlaybackWnd::OnPlaybackRemoteEvent,
            Qt::QueuedConnection);
}

void CPlaybackWnd::ConnectCommands()
{
    for (const auto& [action, slot] : std::initializer_list<std::pair<QAction*, Slot>>{
             {m_pActPlay, &CPlaybackWnd::OnPlay},
             {m_pActPause, &CPlaybackWnd::OnPause},
             {m_pActStop, &CPlaybackWnd::OnStop},
             {m_pActFast, &CPlaybackWnd::OnFastPlay},
             {m_pActSlow, &CPlaybackWnd::OnSlowPlay},
             {m_pActFrame, &CPlaybackWnd::OnSingleFrame},
             {m_pActSnapshot, &CPlaybackWnd::OnSnapshot},
             {m_pActRecord, &CPlaybackWnd::OnRecord},
             {m_pActSound, &CPlaybackWnd::OnOpenVoice},
             {m_pActDownLoad, &CPlaybackWnd::OnDownLoad},
         })
        connect(action, &QAction::triggered, this, slot);
}

void CPlaybackWnd::StripMade(CPlayWndBottom& strip)
{
    QList<QAbstractButton*> leading;
    QList<QAbstractButton*> trailing;
    for (int tool = 0; tool < ToolCount; ++tool) {
        const ToolLook& look = kToolLooks[tool];
        const CPlaybackWndPrivate::ToolState& state = d->m_toolStates[size_t(tool)];
        auto* button = new QToolButton(strip.ButtonParent());
        button->setFixedSize(look.playBar ? QSize(36, 22) : QSize(22, 22));
        button->setStyleSheet(QString::fromLatin1(look.playBar ? kPlayBarStyle : kSmallButtonStyle));
        button->setIcon(state.icon.isNull() ? qZelvio::CachedIcon(QString::fromLatin1(look.icon)) : state.icon);
        button->setToolTip(state.tip.isNull() ? tr(look.tip) : state.tip);
        button->setEnabled(state.enabled);
        if (state.highlighted)
            SetButtonLook(button, true);
        if (!state.visible)
            strip.KeepHidden(button, true);
        if (tool == ToolPlay)
            connect(button, &QToolButton::clicked, this, &CPlaybackWnd::OnSelectedThis);
        connect(button, &QToolButton::clicked, this, look.slot);
        d->m_tools[size_t(tool)] = button;
        (look.playBar ? leading : trailing).append(button);
    }
    strip.AddButtons(leading, trailing);
    strip.LayoutAll();
}

QToolButton* CPlaybackWnd::ToolButton(Tool tool)
{
    GetPlayBottom();
    return d->m_tools[size_t(tool)];
}

void CPlaybackWnd::SetToolEnabled(Tool tool, bool on)
{
    d->m_toolStates[size_t(tool)].enabled = on;
    if (QToolButton* button = d->m_tools[size_t(tool)])
        button->setEnabled(on);
}

void CPlaybackWnd::EnableTool(Tool tool, QAction* action, bool on)
{
    SetToolEnabled(tool, on);
    action->setEnabled(on);
}

void CPlaybackWnd::SetToolVisible(Tool tool, bool visible)
{
    d->m_toolStates[size_t(tool)].visible = visible;
    QToolButton* button = d->m_tools[size_t(tool)];
    if (!button)
        return;
    // Kept hidden through the strip's next layouts too, which show the rest.
    GetPlayBottom()->KeepHidden(button, !visible);
    button->setVisible(visible);
}

void CPlaybackWnd::SetToolLook(Tool tool, const QIcon& icon, const QString& tip)
{
    CPlaybackWndPrivate::ToolState& state = d->m_toolStates[size_t(tool)];
    state.icon = icon;
    state.tip = tip;
    if (QToolButton* button = d->m_tools[size_t(tool)]) {
        button->setIcon(icon);
        button->setToolTip(tip);
    }
}

void CPlaybackWnd::SetToolHighlighted(Tool tool, bool on)
{
    d->m_toolStates[size_t(tool)].highlighted = on;
    SetButtonLook(d->m_tools[size_t(tool)], on);
}

QToolButton* CPlaybackWnd::DownLoadButton()
{
    return ToolButton(ToolDownLoad);
}

void CPlaybackWnd::ConnectTools()
{
    connect(m_pActZoom, &QAction::triggered, this, &CPlaybackWnd::OnDigitalZoom);
    connect(m_pTagMenu, &CTagMenu::SignalDefaultAddTag, this, &CPlaybackWnd::OnAddDefaultTag);
    connect(m_pTagMenu, &CTagMenu::SignalCustomAddTag, this, &CPlaybackWnd::OnAddCustomTag);
    connect(m_pTagMenu, &CTagMenu::SignalEditTag, this, &CPlaybackWnd::OnEditTag);
    connect(m_pSmartMenu, &CSmartMenu::SignalDrawArea, this, &CPlaybackWnd::OnDrawArea);
    connect(m_pSmartMenu, &CSmartMenu::SignalDrawAllArea, this, &CPlaybackWnd::OnDrawFullScreen);
    connect(m_pSmartMenu, &CSmartMenu::SignalClearArea, this, &CPlaybackWnd::OnClearScreen);
    connect(m_pSmartMenu, &CSmartMenu::SignalStartSearch, this, &CPlaybackWnd::OnAnalysis);
    connect(m_pSmartMenu, &CSmartMenu::SignalPreEvent, this, &CPlaybackWnd::OnDynamicPrevious);
    connect(m_pSmartMenu, &CSmartMenu::SignalNextEvent, this, &CPlaybackWnd::OnDynamicNext);
}

// The engines belong to the page state; no notice and no drawing may reach
// a window half gone.
CPlaybackWnd::~CPlaybackWnd()
{
    CPlayWndDrawRegistry::Remove(d->m_iDrawUser);
    UnregisterAll();
    for (unsigned int stream : d->m_streamsInUse)
        Zelvio::COtherWorkState::DelStreamWorkState(stream);
}

QAction* CPlaybackWnd::NewAction(const char* icon, const QString& text)
{
    auto* action = new QAction(qZelvio::CachedIcon(QString::fromLatin1(icon)), text, this);
    action->setEnabled(false);
    return action;
}

QWidget* CPlaybackWnd::PlayFrame() const
{
    return m_pPlayWnd;
}

const unsigned char (&CPlaybackWnd::SmartMask() const)[64][96]
{
    return d->m_szSmartMask;
}

CPlaybackRemote* CPlaybackWnd::Engine() const
{
    return d->m_pPagePrivate->GetPlaybackRemote(int(m_uWndId));
}

bool CPlaybackWnd::EngineIsPlaying() const
{
    return CPlayBackWidgetPrivate::IsPlaying(Engine());
}

void CPlaybackWnd::SetId(unsigned int id)
{
    m_uWndId = id;
    const QString number = QString::number(id + 1);
    m_strWndName = QStringLiteral(" ") + tr("Window") + (id <= 8 ? QStringLiteral("0") : QString()) + number
                   + QStringLiteral(":");
    m_strTitle = m_strWndName;
    ShowTitle();
}

void CPlaybackWnd::setObjectName(const QString& name)
{
    QObject::setObjectName(name);
    // The border's style sheet is keyed by the object name.
    SetBorderColor(0);
}

void CPlaybackWnd::SetStream(const CHandle<CStream>& camera)
{
    CPlaybackRemote* engine = Engine();
    if (!engine)
        return;
    engine->SetStream(camera);
    if (CMultiTimeSlider* slider = d->m_pPagePrivate->m_pMultiTimeSlider)
        slider->ClearTime(int(m_uWndId));
    CStream* stream = qZelvio::HandleTarget(camera);
    if (!stream) {
        EnableTool(ToolDownLoad, m_pActDownLoad, false);
        m_bShowBottom = false;
        m_pActPlay->setEnabled(false);
        m_strState.clear();
        m_strGroupName.clear();
        m_strStreamName.clear();
        m_nStreamLsh = -1;
        m_nGroupLsh = -1;
        SetToolEnabled(ToolTag, false);
        m_pTagMenu->setEnabled(false);
        if (QWidget* tagBar = d->m_pPagePrivate->m_pTagToolBar)
            tagBar->hide();
        m_pPlayWnd->setUpdatesEnabled(true);
        m_pPlayWnd->update();
    } else {
        m_bShowBottom = true;
        EnableTool(ToolDownLoad, m_pActDownLoad, true);
        m_pActPlay->setEnabled(true);
        const Zelvio::tagStreamData row = stream->GetStreamData();
        CHandle<Zelvio::CGroup> group = Zelvio::CGroupMgr::Instance()->FindGroup(camera);
        if (Zelvio::CGroup* holder = qZelvio::HandleTarget(group))
            m_strGroupName = qZelvio::ConvertToUnicode(holder->GetGroupData().Name);
        else
            m_strGroupName.clear();
        m_strStreamName = qZelvio::ConvertToUnicode(row.Name);
        m_nStreamLsh = int(row.LSH);
        m_nGroupLsh = int(row.GroupLSH);
    }
    UpdateTitleName();
    UpdateTagToolBar();
}

CPlaybackDownLoad* CPlaybackWnd::DownLoadDialog() const
{
    return m_pDownLoadDlg.data();
}

void CPlaybackWnd::Reset()
{
    d->m_pPagePrivate->m_mapToolMode[int(m_uWndId)] = 0;
    HideEvent();
    if (m_pEditTagDlg) {
        m_pEditTagDlg->hide();
        m_pEditTagDlg->deleteLater();
        m_pEditTagDlg = nullptr;
    }
    if (m_pDownLoadDlg) {
        m_pDownLoadDlg->OnStopDonload();
        m_pDownLoadDlg->hide();
        m_pDownLoadDlg->Reset();
    }
    SetStream(CHandle<CStream>());
}

void CPlaybackWnd::SetScaleType(int type)
{
    m_iScaleType = type;
    SetViewWindowSize(width() - 2 * m_iBorderWidth, height() - 2 * m_iBorderHeight - kTitleHeight);
}

void CPlaybackWnd::SetViewWindowSize(int width, int height)
{
    int ratioW = -1;
    int ratioH = -1;
    if (m_iScaleType == 1) {
        ratioW = 4;
        ratioH = 3;
    } else if (m_iScaleType == 2) {
        ratioW = 16;
        ratioH = 9;
    }
    int w = std::max(width, 0);
    int h = std::max(height, 0);
    if (ratioW > 0)
        qZelvio::GetShowWindowsSize(ratioW, ratioH, std::max(width, 0), std::max(height, 0), w, h);
    m_pPlayWnd->setGeometry(m_iBorderWidth + (width - w) / 2, m_iBorderHeight + kTitleHeight + (height - h) / 2,
                            std::max(w, 0), std::max(h, 0));
}

void CPlaybackWnd::UpdateTitleName()
{
    m_strTitle = TitleText(m_strWndName, m_strGroupName, m_strStreamName, m_strState);
    ShowTitle();
}

void CPlaybackWnd::ShowTitle()
{
    // Four windows a row leave a group and camera name too little room. The
    // cameras of one device differ at their names' end, so the title is cut
    // in its middle, and shows whole in its tool tip.
    qZelvio::SetElidedText(m_pTitlelabel, m_strTitle, Qt::ElideMiddle);
}

QString CPlaybackWnd::SpeedText(int step)
{
    static const char* const kTexts[] = {"1/8x", "1/4x", "1/2x", "1x", "2x", "4x", "8x"};
    if (step < -3 || step > 3)
        return QString();
    return QString::fromLatin1(kTexts[step + 3]);
}

void CPlaybackWnd::ShowSpeedText()
{
    if (!m_bToolBarShown || !EngineIsPlaying())
        return;
    m_pSpeedLabel->setText(SpeedText(Engine()->GetPlayer().GetSpeed()));
    m_pSpeedLabel->show();
}

QRectF CPlaybackWnd::DragArea(const QPointF& press, const QPointF& now, const QSizeF& frame)
{
    const double w = frame.width() > 0 ? frame.width() : 1.0;
    const double h = frame.height() > 0 ? frame.height() : 1.0;
    return QRectF(QPointF(press.x() / w, press.y() / h),
                  QPointF(std::clamp(now.x() / w, 0.0, 1.0), std::clamp(now.y() / h, 0.0, 1.0)));
}

void CPlaybackWnd::ClearArea()
{
    m_dAreaLeft = m_dAreaTop = m_dAreaRight = m_dAreaBottom = -1.0;
    m_bFullArea = false;
    update();
    PublishOverlay();
}

void CPlaybackWnd::PlaceSpeedLabel()
{
    const QPoint place = mapToGlobal(QPoint(width() - 2 * m_iBorderWidth - kSpeedWidth, m_iBorderHeight + 18));
    m_pSpeedLabel->setGeometry(place.x(), place.y(), kSpeedWidth, kSpeedHeight);
}

void CPlaybackWnd::ShowEvent()
{
    PlaceSpeedLabel();
    m_bToolBarShown = true;
    ShowSpeedText();
}

void CPlaybackWnd::HideEvent()
{
    m_bToolBarShown = false;
    m_pSpeedLabel->hide();
    setCursor(Qt::ArrowCursor);
}

QString CPlaybackWnd::GetTitle() const
{
    return m_strTitle;
}

QString CPlaybackWnd::GetTimeText() const
{
    return m_pTimeLabel->text();
}

QString CPlaybackWnd::GetSpeedText() const
{
    return m_pSpeedLabel->text();
}

void CPlaybackWnd::OnSelectedThis()
{
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    if (int(m_uWndId) == page->m_iSelectedWnd)
        return;
    page->SetSelectWnd(int(m_uWndId));
    UpdateTagToolBar();
    emit SignalSelected(int(m_uWndId));
    if (page->m_pDrawAreaBtn)
        page->m_pDrawAreaBtn->setStyleSheet(QString::fromLatin1(m_bDrawArea ? kDrawAreaOnStyle : kPlayBarStyle));
}

void CPlaybackWnd::OnRightMouseResponse(const QPoint&)
{
    QMenu menu(this);
    menu.addAction(m_pActPlay);
    menu.addAction(m_pActPause);
    menu.addAction(m_pActStop);
    menu.addAction(m_pActSlow);
    menu.addAction(m_pActFast);
    menu.addAction(m_pActFrame);
    menu.addSeparator();
    menu.addAction(m_pActZoom);
    menu.addSeparator();
    menu.addMenu(m_pTagMenu);
    menu.addMenu(m_pSmartMenu);
    m_pSmartMenu->OnSensitivity(d->m_pPagePrivate->m_iSensitivity - 1);
    menu.addSeparator();
    menu.addAction(m_pActSnapshot);
    menu.addAction(m_pActRecord);
    menu.addAction(m_pActDownLoad);
    menu.addAction(m_pActSound);
    menu.exec(QCursor::pos());
}

void CPlaybackWnd::Update()
{
    // On the engine's thread: the state is read now, shown on the GUI thread.
    qZelvio::CPlaybackRemoteEvent event
        = d->m_pPagePrivate->GetPlaybackRemoteEvent(int(m_uWndId), unsigned(m_nGroupLsh), unsigned(m_nStreamLsh));
    if (event.GetState() == 0)
        return;
    if (event.GetState() >= 21 && event.GetState() <= 26) {
        emit SignalPlaybackDownLoadEvent(event);
        return;
    }
    emit SignalPlaybackRemoteEvent(event);
}


bool CPlaybackWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pPlayWnd)
        return CPlayerFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            m_dPressX = press->position().x();
            m_dPressY = press->position().y();
            m_bMousePressed = true;
        }
        break;
    }
    case QEvent::MouseMove: {
        if (!EngineIsPlaying() || !m_bMousePressed || !(m_bDrawArea || m_bDigitalZoom) || m_bFullArea)
            return false;
        const QRectF area = DragArea(QPointF(m_dPressX, m_dPressY), static_cast<QMouseEvent*>(event)->position(),
                                     QSizeF(m_pPlayWnd->size()));
        m_dAreaLeft = area.left();
        m_dAreaTop = area.top();
        m_dAreaRight = area.right();
        m_dAreaBottom = area.bottom();
        update();
        PublishOverlay();
        break;
    }
    case QEvent::MouseButtonRelease: {
        CPlaybackRemote* engine = Engine();
        if (!CPlayBackWidgetPrivate::IsPlaying(engine) || !m_bMousePressed)
            return false;
        m_bMousePressed = false;
        if (m_bDigitalZoom) {
            if (!engine->SetDisplayRegion(float(m_dAreaLeft), float(m_dAreaTop), float(m_dAreaRight),
                                          float(m_dAreaBottom)))
                d->m_pPagePrivate->ShowErrorCode(int(m_uWndId));
            m_dAreaLeft = m_dAreaTop = m_dAreaRight = m_dAreaBottom = -1.0;
        }
        update();
        PublishOverlay();
        break;
    }
    case QEvent::Enter:
        if (m_bDigitalZoom) {
            m_bZoomCursor = true;
            setCursor(QCursor(QPixmap(QStringLiteral(":/images/cursor/EZoom.png")), 11, 11));
        }
        break;
    case QEvent::Leave:
        setCursor(Qt::ArrowCursor);
        m_bZoomCursor = false;
        break;
    default:
        break;
    }
    return CPlayerFrame::eventFilter(watched, event);
}

void CPlaybackWnd::mousePressEvent(QMouseEvent* event)
{
    OnSelectedThis();
    CPlayerFrame::mousePressEvent(event);
}

void CPlaybackWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    CInterfaceSplitManager* layouts = d->m_pPagePrivate->m_pSplitManager;
    if (!Engine() || !layouts) {
        CPlayerFrame::mouseDoubleClickEvent(event);
        return;
    }
    const bool maximized = layouts->Maximized(this);
    if (maximized)
        layouts->ShowNormal();
    else if (EngineIsPlaying())
        layouts->ShowMaximized(this);
}

void CPlaybackWnd::paintEvent(QPaintEvent* event)
{
    CPlaybackRemote* engine = Engine();
    if (CPlayBackWidgetPrivate::IsPlaying(engine))
        engine->RefreshPlay();
    CPlayerFrame::paintEvent(event);
}

void CPlaybackWnd::resizeEvent(QResizeEvent* event)
{
    const int w = event->size().width();
    const int h = event->size().height();
    const int margin = m_iBorderWidth;
    SetViewWindowSize(w - 2 * margin, h - 2 * margin - kTitleHeight);
    m_pTitlelabel->setGeometry(margin, margin, w - 2 * margin - kTimeWidth, kTitleHeight);
    ShowTitle();
    m_pTimeLabel->setGeometry(w - 2 * margin - kTimeWidth, margin, kTimeWidth, kTitleHeight);
    PlaceSpeedLabel();
    CPlayerFrame::resizeEvent(event);
    PublishOverlay();
    CPlayBackWidgetPrivate* page = d->m_pPagePrivate;
    if (int(m_uWndId) != page->m_iSelectedWnd)
        return;
    // An open tool frame moves with its window.
    const int mode = page->m_mapToolMode[int(m_uWndId)];
    if (mode == 1)
        emit SignalShowDynamicFrame(int(m_uWndId));
    else if (mode == 2)
        emit SignalShowTagToolBar(int(m_uWndId));
}

bool CPlaybackWnd::AcceptsDrag(const QObject* source, const QMimeData* data) const
{
    return source && source != this && data && data->hasFormat(QString::fromLatin1(kMimeType));
}

bool CPlaybackWnd::DropFrom(const QObject* source, const QMimeData* data)
{
    if (!AcceptsDrag(source, data))
        return false;
    // The page binds the cameras selected in its tree, the ones dragged.
    emit SignalSearchSelected(int(m_uWndId));
    return true;
}

void CPlaybackWnd::dragEnterEvent(QDragEnterEvent* event)
{
    if (!AcceptsDrag(event->source(), event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CPlaybackWnd::dragMoveEvent(QDragMoveEvent* event)
{
    const QObject* source = event->source();
    if (!source || source == this) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CPlaybackWnd::dropEvent(QDropEvent* event)
{
    if (!AcceptsDrag(event->source(), event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    DropFrom(event->source(), event->mimeData());
}
