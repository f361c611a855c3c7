/*
 * Drives the player window's common form and turns its controls into calls on an engine that
 * derived classes supply through virtual hooks. The constructor wires the buttons, slider, timer
 * and event filters; FinishSetup() completes the work once the engine exists and starts observing
 * it. Engine notifications enter through Update(), which brings the state code to the window's
 * thread before OnEngineState() sees it. The zoom flag is shared with the draw registry, which
 * holds its address for as long as the window is registered.
 */
#include "CFilePlayWnd.h"

#include "CPlayWndDrawRegistry.h"

#include "Public/CObservable.h"
#include "Public/GuiHelper.h"
#include "Widget/CPushButton.h"
#include "Widget/CVolumeButton.h"
#include "liveview/CPlaySlider.h"
#include "liveview/CPlayWndFrame.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QThread>
#include <QTimer>

CFilePlayWnd::CFilePlayWnd(QWidget* parent, Ui_CPlayWndForm::Kind kind)
    : CBaseDialog(parent, false, true, true, false, true), m_pUi(std::make_unique<Ui_CPlayWndForm>()),
      m_iWindowHeightCif(408), m_iWindowHeight4Cif(696)
{
    Ui_CPlayWndForm& ui = *m_pUi;
    ui.setupUi(GetSetUpUiWidget(), kind);
    SetTitle(tr("Player"));
    SetShowCloseBtn(true);

    CifButton()->show();
    Cif4Button()->show();
    connect(CifButton(), &QAbstractButton::clicked, this, &CFilePlayWnd::OnCifBtnClicked);
    connect(Cif4Button(), &QAbstractButton::clicked, this, &CFilePlayWnd::On4CifBtnClicked);
    // Called directly so that the window opens in the CIF size with the buttons already matching
    // it.
    OnCifBtnClicked();

    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &CFilePlayWnd::OnTimer);

    connect(ui.m_pBtnPlay, &QAbstractButton::clicked, this, &CFilePlayWnd::OnStartPlay);
    connect(ui.m_pBtnNormal, &QAbstractButton::clicked, this, &CFilePlayWnd::OnNormal);
    connect(ui.m_pBtnPause, &QAbstractButton::clicked, this, &CFilePlayWnd::OnPause);
    connect(ui.m_pBtnStop, &QAbstractButton::clicked, this, &CFilePlayWnd::OnStopPlay);
    connect(ui.m_pBtnSlow, &QAbstractButton::clicked, this, &CFilePlayWnd::OnSlow);
    connect(ui.m_pBtnFast, &QAbstractButton::clicked, this, &CFilePlayWnd::OnFast);
    connect(ui.m_pBtnFrame, &QAbstractButton::clicked, this, &CFilePlayWnd::OnFrame);
    connect(ui.m_pBtnZoom, &QAbstractButton::clicked, this, &CFilePlayWnd::OnEnableZoom);
    connect(ui.m_pBtnSnapshot, &QAbstractButton::clicked, this, &CFilePlayWnd::OnSnapshot);
    // Both volume buttons send the same signal, so each has its own slot: the first acts on true,
    // to open the sound, the second on false, to close it.
    connect(ui.m_pBtnToOpenSound, &CVolumeButton::SignalVoiceOpened, this, &CFilePlayWnd::OnOpenVoiceClicked);
    connect(ui.m_pBtnToCloseSound, &CVolumeButton::SignalVoiceOpened, this, &CFilePlayWnd::OnCloseVoiceClicked);
    connect(ui.m_pBtnToCloseSound, &CVolumeButton::SignalVolumeValueChanged, this, &CFilePlayWnd::OnVolumeChanged);
    connect(ui.m_pSlider, &CPlaySlider::SliderMousePress, this, &CFilePlayWnd::OnMousePressSlider);
    connect(ui.m_pSlider, &CPlaySlider::SliderMouseRelease, this, &CFilePlayWnd::SliderChanged);

    ui.m_pBtnToOpenSound->SetPopupIcon(qZelvio::CachedIcon(QStringLiteral(":/images/public/Volume/CloseSound.png")));
    ui.m_pBtnToCloseSound->SetPopupIcon(qZelvio::CachedIcon(QStringLiteral(":/images/public/Volume/OpenSound.png")));
    ui.m_pBtnToOpenSound->SetVoiceOpened(false);
    ui.m_pBtnToCloseSound->SetVoiceOpened(true);

    // The frame is watched for the end of a zoom drag and for resizing, the window itself for the
    // pointer entering and leaving.
    ui.m_pFramePlayWnd->installEventFilter(this);
    installEventFilter(this);

    // Above the video, in the content frame, where the play frame had it.
    const QPoint speedPos = ui.m_pLabelSpeed->pos();
    // A new parent puts a widget at (0, 0) and hides it, which is why the position is read
    // beforehand and set again afterwards.
    ui.m_pLabelSpeed->setParent(ui.frameContent);
    ui.m_pLabelSpeed->move(speedPos);
    ui.m_pLabelSpeed->raise();
    ui.m_pLabelSpeed->hide();
    ui.m_pLabelState->setText(QStringLiteral("00:00:00/00:00:00"));
    // The registry keeps a pointer to m_bZoom, so the flag must stay at this address until
    // Remove() is called with the number returned here.
    m_iDrawUser = CPlayWndDrawRegistry::Add(ui.m_pFramePlayWnd, &m_bZoom);
}

CFilePlayWnd::~CFilePlayWnd()
{
    UnregisterAll();
    // Withdrawn while m_bZoom, to which the entry points, still exists.
    CPlayWndDrawRegistry::Remove(m_iDrawUser);
}

void CFilePlayWnd::FinishSetup(Zelvio::CObservable* engine)
{
    // EngineVolume() is pure virtual here, so this can't run in the base constructor; a derived
    // class calls it once its own part and the engine are ready. Observing comes last, after the
    // stopped look is in place.
    m_pUi->ShowStopped(EngineVolume());
    // A new window's slider stays enabled at 0.
    m_pUi->m_pSlider->setEnabled(true);
    engine->RegisterObserver(this);
}

void CFilePlayWnd::Update()
{
    // Read at once on the notifying thread: by the time a queued call runs, the engine may have
    // moved on, and each notification should deliver its own code. The queued call is bound to
    // this window and is dropped if the window is destroyed first.
    const int code = EngineState();
    if (QThread::currentThread() == thread())
        OnEngineState(code);
    else
        QMetaObject::invokeMethod(this, [this, code]() { OnEngineState(code); }, Qt::QueuedConnection);
}

void CFilePlayWnd::ShowStartedLook(int totalSeconds)
{
    // Set before TotalText() reads it below. A length of 3725 seconds becomes 01:02:05.
    m_totalTime = QTime(0, 0, 0).addSecs(totalSeconds);
    m_pUi->ShowStarted(EngineVolume(), TotalText());
    m_pTimer->start(1000);
}

void CFilePlayWnd::ShowStoppedLook(int volume)
{
    m_pUi->ShowStopped(volume);
    m_pTimer->stop();
}

void CFilePlayWnd::AdjustPlayWndSize(PlayWndSizeLevel level)
{
    Ui_CPlayWndForm::ApplySize(this, m_pUi->m_pFramePlayWnd, m_iWindowHeightCif, m_iWindowHeight4Cif, level);
}

void CFilePlayWnd::OnCifBtnClicked()
{
    Ui_CPlayWndForm::ShowSizeButtons(CifButton(), Cif4Button(), PlayWndSizeCif);
    AdjustPlayWndSize(PlayWndSizeCif);
}

void CFilePlayWnd::On4CifBtnClicked()
{
    Ui_CPlayWndForm::ShowSizeButtons(CifButton(), Cif4Button(), PlayWndSize4Cif);
    AdjustPlayWndSize(PlayWndSize4Cif);
}

int CFilePlayWnd::OnMousePressSlider(int)
{
    // Raised here and not lowered anywhere in this base; that is left to the derived player, which
    // handles the release in SliderChanged().
    m_bSliderDragging = true;
    return 0;
}

int CFilePlayWnd::OnEnableZoom()
{
    m_bZoom = !m_bZoom;
    m_pUi->ShowZoom(m_bZoom);
    // On leaving zoom the engine gets an all-zero region in place of the last rectangle drawn.
    if (!m_bZoom)
        EngineDisplayRegion(0, 0, 0, 0);
    m_pUi->m_pFramePlayWnd->SetZoomCursor(m_bZoom);
    return 0;
}

void CFilePlayWnd::LeaveZoom()
{
    // OnEnableZoom() toggles, so without this check the call would switch zoom on.
    if (m_bZoom)
        OnEnableZoom();
}

void CFilePlayWnd::OnOpenVoiceClicked(bool bOpen)
{
    if (!bOpen)
        return;
    // The volume pop-up appears only when the engine did open the sound; a failure goes to the
    // derived player's report instead.
    if (EngineOpenSound())
        m_pUi->m_pBtnToCloseSound->ShowVolumeWidget();
    else
        ReportSoundFailure();
}

void CFilePlayWnd::OnCloseVoiceClicked(bool bClose)
{
    if (!bClose)
        EngineCloseSound();
    m_pUi->m_pBtnToOpenSound->ShowVolumeWidget();
}

void CFilePlayWnd::OnVolumeChanged(int iValue)
{
    EngineSetVolume((unsigned short)iValue);
    m_pUi->m_pBtnToCloseSound->SetVolumeValue(iValue);
}

bool CFilePlayWnd::eventFilter(QObject* watched, QEvent* event)
{
    Ui_CPlayWndForm& ui = *m_pUi;
    if (watched == ui.m_pFramePlayWnd) {
        // Read before the frame's own filter forgets the rectangle on release.
        if (event->type() == QEvent::MouseButtonRelease && m_bZoom) {
            CPlayWndFrame* frame = ui.m_pFramePlayWnd;
            EngineDisplayRegion(float(frame->StartX()), float(frame->StartY()), float(frame->EndX()),
                                float(frame->EndY()));
        } else if (event->type() == QEvent::Resize) {
            // Keeps the label at the right edge: a frame 704 wide and a label 60 wide give x =
            // 644.
            ui.m_pLabelSpeed->move(ui.m_pFramePlayWnd->width() - ui.m_pLabelSpeed->width(), 0);
        }
    } else if (watched == this) {
        // Leaving hides the label whatever the engine does; entering shows it only during
        // playback.
        if (event->type() == QEvent::Leave)
            ui.m_pLabelSpeed->hide();
        else if (event->type() == QEvent::Enter && EnginePlaying())
            ui.m_pLabelSpeed->show();
    }
    // Nothing is swallowed here: watched events still go through the base class's filter.
    return CBaseDialog::eventFilter(watched, event);
}
