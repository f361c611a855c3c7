#include "CPreviewPlayBottom.h"

#include "Public/GuiHelper.h"

#include <QIcon>
#include <QToolButton>

namespace {

// One sheet for the strip's buttons, told apart by a property: a sheet of
// each button's own would be parsed and polished for every button of the
// 64 live windows.
const char* const kButtonLooks
    = "QToolButton[look=\"tool\"]{border: transparent; color: rgb(255, 255, 255)}\n"
      "QToolButton[look=\"tool\"]:hover{border-image: url(:/images/MainView/Preview/hover.png);}\n"
      "QToolButton[look=\"play\"]{border-image:url(:/images/MainView/PlayBack/playbar_normal.png); border: none;}\n"
      "QToolButton[look=\"play\"]:hover{border-image:url(:/images/MainView/PlayBack/playbar_hover.png); border: none;}";

QString StripSheet(bool borderless)
{
    const QString looks = QString::fromLatin1(kButtonLooks);
    return borderless ? QStringLiteral("*{border: none;}\n") + looks : looks;
}

}  // namespace

CPreviewPlayBottom::CPreviewPlayBottom(QWidget* parent, Qt::WindowFlags flags, bool borderless)
    : CPlayWndBottom(parent, flags, StripSheet(borderless))
{
    CreateButtons();
    m_state = Live;
    SetPlayState(Live, false);
}

QToolButton* CPreviewPlayBottom::MakeButton(const QString& tip, const QString& icon, bool playControl)
{
    auto* button = new QToolButton(this);
    // Before the first polish: the strip's sheet picks the look by it.
    button->setProperty("look", playControl ? "play" : "tool");
    if (playControl)
        button->setFixedSize(36, 22);
    else
        button->setFixedSize(25, 25);
    button->setIcon(qZelvio::CachedIcon(icon));
    button->setToolTip(tip);
    return button;
}

void CPreviewPlayBottom::CreateButtons()
{
    m_pBtnQuickAddTag = MakeButton(tr("Quick Add Tag"), ":/images/MainView/Preview/QuickAddTag.png", false);
    m_pBtnCustomAddTag = MakeButton(tr("Custom Add Tag"), ":/images/MainView/Preview/CustomAddTag.png", false);
    m_pBtnDownLoadTag = MakeButton(tr("DownLoad Tag"), ":/images/MainView/Preview/DownLoadTag.png", false);
    m_pBtnSnapshot = MakeButton(tr("Snapshot"), ":/images/MainView/Preview/snapshot.png", false);
    m_pBtnRecord = MakeButton(tr("Start Recording"), ":/images/MainView/Preview/record.png", false);
    m_pBtnEZoom = MakeButton(tr("Digital Zoom"), ":/images/MainView/Preview/eZoom.png", false);
    m_pBtnPTZ = MakeButton(tr("PTZ"), ":/images/MainView/Preview/PTZ.png", false);
    m_pBtnStreamState = MakeButton(tr("Camera State"), ":/images/MainView/Preview/StreamState.png", false);
    m_pBtnStreamConfig = MakeButton(tr("Camera Configure"), ":/images/MainView/Preview/stream_configure.png", false);
    m_pBtnStopPreview = MakeButton(tr("Stop Preview"), ":/images/MainView/ButtonIcon/StopViewing.png", false);
    m_pBtnSwitch = MakeButton(tr("Switch"), ":/images/MainView/Preview/playback.png", false);
    m_pBtnSound = MakeButton(tr("Open Sound"), ":/images/public/Volume/CloseSound.png", false);
    m_pBtnPlaybackVoice = MakeButton(tr("Open Voice"), ":/images/public/Volume/CloseSound.png", false);
    m_pBtnPlaybackRecord = MakeButton(tr("Start Recording"), ":/images/MainView/Preview/record.png", false);
    m_pBtnPlaybackSnapshot = MakeButton(tr("Snapshot"), ":/images/MainView/Preview/snapshot.png", false);
    m_pBtnPlay = MakeButton(tr("Play"), ":/images/MainView/PlayBack/play.png", true);
    m_pBtnStop = MakeButton(tr("Stop"), ":/images/MainView/PlayBack/stop.png", true);
    m_pBtnFast = MakeButton(tr("Fast"), ":/images/MainView/PlayBack/playfastly.png", true);
    m_pBtnSlow = MakeButton(tr("Slow"), ":/images/MainView/PlayBack/playslowly.png", true);
    m_pBtnFrame = MakeButton(tr("Single Frame"), ":/images/MainView/PlayBack/forwardplay.png", true);
    m_pBtnQuickAddTag->setEnabled(false);
    m_pBtnCustomAddTag->setEnabled(false);
}

void CPreviewPlayBottom::HideAllBtns()
{
    for (QToolButton* button :
         {m_pBtnQuickAddTag, m_pBtnCustomAddTag, m_pBtnDownLoadTag, m_pBtnSnapshot, m_pBtnRecord, m_pBtnEZoom,
          m_pBtnPTZ, m_pBtnStreamState, m_pBtnStreamConfig, m_pBtnStopPreview, m_pBtnSwitch, m_pBtnSound,
          m_pBtnPlaybackVoice, m_pBtnPlaybackRecord, m_pBtnPlaybackSnapshot, m_pBtnPlay, m_pBtnStop, m_pBtnFast,
          m_pBtnSlow, m_pBtnFrame})
        button->hide();
}

void CPreviewPlayBottom::SetPlayState(State state, bool showTagButtons)
{
    HideAllBtns();
    QList<QAbstractButton*> leading;
    QList<QAbstractButton*> trailing;
    if (state == Live) {
        trailing = {m_pBtnSnapshot, m_pBtnRecord,        m_pBtnEZoom,  m_pBtnPTZ,  m_pBtnStreamState,
                    m_pBtnStreamConfig, m_pBtnStopPreview, m_pBtnSwitch, m_pBtnSound};
    } else {
        leading = {m_pBtnPlay, m_pBtnStop, m_pBtnSlow, m_pBtnFast, m_pBtnFrame};
        if (showTagButtons)
            trailing = {m_pBtnQuickAddTag, m_pBtnCustomAddTag, m_pBtnDownLoadTag};
        trailing += QList<QAbstractButton*>{m_pBtnPlaybackSnapshot, m_pBtnPlaybackRecord, m_pBtnSwitch,
                                            m_pBtnPlaybackVoice};
    }
    AddButtons(leading, trailing);
    LayoutAll();
    m_state = state;
}
