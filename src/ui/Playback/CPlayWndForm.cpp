#include "CPlayWndForm.h"

#include "Widget/CPushButton.h"
#include "Widget/CVolumeButton.h"
#include "liveview/CPlaySlider.h"
#include "liveview/CPlayWndFrame.h"
#include "liveview/CVideoSurfaceFrame.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTime>
#include <QToolButton>

namespace {

struct PlayerButton {
    QAbstractButton* Ui_CPlayWndForm::*member;
    const char* name;
    const char* image;
    const char* tip;
    int localColumn;
    int remoteColumn;
};

const PlayerButton kPlayerButtons[] = {
    {&Ui_CPlayWndForm::m_pBtnPlay, "m_pBtnPlay", "Play", QT_TRANSLATE_NOOP("CBasePlayWnd", "Play"), 0, 0},
    {&Ui_CPlayWndForm::m_pBtnNormal, "m_pBtnNormal", "Play", QT_TRANSLATE_NOOP("CBasePlayWnd", "Play"), 1, 1},
    {&Ui_CPlayWndForm::m_pBtnPause, "m_pBtnPause", "Pause", QT_TRANSLATE_NOOP("CBasePlayWnd", "Pause"), 2, 2},
    {&Ui_CPlayWndForm::m_pBtnStop, "m_pBtnStop", "Stop", QT_TRANSLATE_NOOP("CBasePlayWnd", "Stop"), 3, 3},
    {&Ui_CPlayWndForm::m_pBtnSlow, "m_pBtnSlow", "SlowlyForward", QT_TRANSLATE_NOOP("CBasePlayWnd", "Slow"), 4, 4},
    {&Ui_CPlayWndForm::m_pBtnFast, "m_pBtnFast", "NextForward", QT_TRANSLATE_NOOP("CBasePlayWnd", "Fast"), 5, 5},
    {&Ui_CPlayWndForm::m_pBtnFrame, "m_pBtnFrame", "Frame", QT_TRANSLATE_NOOP("CBasePlayWnd", "Frame"), 6, 6},
    {&Ui_CPlayWndForm::m_pBtnZoom, "m_pBtnZoom", "Zoom", QT_TRANSLATE_NOOP("CBasePlayWnd", "Digital Zoom"), 8, 7},
    {&Ui_CPlayWndForm::m_pBtnSnapshot, "m_pBtnSnapshot", "Snapshot", QT_TRANSLATE_NOOP("CBasePlayWnd", "Snapshot"),
     13, 12},
    {&Ui_CPlayWndForm::m_pBtnPath, "m_pBtnPath", "Video", QT_TRANSLATE_NOOP("CBasePlayWnd", "Open file"), 14, -1},
};

QString FaceStyle(const char* kind, const QString& image)
{
    return QStringLiteral("%1{border-image: url(:/images/Player/%2.png);}%1:hover{border-image: "
                          "url(:/images/Player/%2Hover.png);}")
        .arg(QLatin1String(kind), image);
}

QString SizeButtonStyle(const char* image)
{
    return QStringLiteral("QPushButton{border: none;margin:0px;border-image:url(:/images/Player/%1);}")
        .arg(QLatin1String(image));
}

}  // namespace

void Ui_CPlayWndForm::setupUi(QWidget* content, Kind kind)
{
    const bool remote = kind == Remote;
    gridLayout = new QGridLayout(content);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    frameContent = new QFrame(content);
    frameContent->setObjectName(QStringLiteral("frameContent"));
    frameContent->setStyleSheet(QStringLiteral("QFrame{border:none}"));
    gridLayoutContent = new QGridLayout(frameContent);
    gridLayoutContent->setSpacing(0);
    gridLayoutContent->setContentsMargins(0, 0, 0, 0);

    m_pFramePlayWnd = new CPlayWndFrame(frameContent);
    m_pFramePlayWnd->setObjectName(QStringLiteral("m_pFramePlayWnd"));
    m_pFramePlayWnd->setMinimumSize(352, 288);
    m_pFramePlayWnd->setStyleSheet(QStringLiteral("background-color: rgb(77, 82, 86);"));
    auto* surfaceLayout = new QGridLayout(m_pFramePlayWnd);
    surfaceLayout->setSpacing(0);
    surfaceLayout->setContentsMargins(0, 0, 0, 0);
    m_pVideoSurface = new CVideoSurfaceFrame(m_pFramePlayWnd);
    m_pVideoSurface->setObjectName(QStringLiteral("m_pVideoSurface"));
    surfaceLayout->addWidget(m_pVideoSurface, 0, 0);

    m_pLabelSpeed = new QLabel(m_pFramePlayWnd);
    m_pLabelSpeed->setObjectName(QStringLiteral("m_pLabelSpeed"));
    m_pLabelSpeed->setGeometry(310, 0, 41, 31);
    m_pLabelSpeed->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0); color: rgb(255, 255, 255);"));
    m_pLabelSpeed->setAlignment(Qt::AlignCenter);
    m_pLabelSpeed->setText(QStringLiteral("speed"));

    frameSlider = new QFrame(frameContent);
    frameSlider->setObjectName(QStringLiteral("frameSlider"));
    frameSlider->setMaximumHeight(20);
    auto* sliderOuter = new QGridLayout(frameSlider);
    sliderOuter->setSpacing(0);
    sliderOuter->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(frameSlider);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("background-color: rgb(150, 150, 150);"));
    auto* sliderInner = new QGridLayout(frame);
    sliderInner->setHorizontalSpacing(6);
    sliderInner->setContentsMargins(7, 5, 10, 4);
    m_pSlider = new CPlaySlider(frame);
    m_pSlider->setObjectName(QStringLiteral("m_pSlider"));
    m_pSlider->setOrientation(Qt::Horizontal);
    m_pSlider->setMinimumHeight(14);
    m_pSlider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal{border-image: url(:/images/Player/Scrobar.png); height: 3px;}"
        "QSlider::handle:horizontal{image: url(:/images/Player/Thumb.png); width: 9px; margin: -3px 0px;}"
        "QSlider::handle:horizontal:hover{image: url(:/images/Player/ThumbDown.png);}"));
    sliderInner->addWidget(m_pSlider, 0, 0);
    sliderOuter->addWidget(frame, 0, 0);

    pBottomFrame = new QFrame(frameContent);
    pBottomFrame->setObjectName(QStringLiteral("pBottomFrame"));
    pBottomFrame->setMaximumHeight(40);
    pBottomFrame->setStyleSheet(QStringLiteral("QFrame#pBottomFrame{background-color: rgb(204, 204, 204)};"));
    gridLayoutBottom = new QGridLayout(pBottomFrame);
    gridLayoutBottom->setHorizontalSpacing(1);
    gridLayoutBottom->setVerticalSpacing(5);
    gridLayoutBottom->setContentsMargins(6, -1, 6, 2);

    m_buttonKind = remote ? "QPushButton" : "QToolButton";
    const char* buttonKind = m_buttonKind;
    for (const PlayerButton& entry : kPlayerButtons) {
        const int column = remote ? entry.remoteColumn : entry.localColumn;
        if (column < 0)
            continue;
        QAbstractButton* button = remote ? static_cast<QAbstractButton*>(new QPushButton(pBottomFrame))
                                         : static_cast<QAbstractButton*>(new QToolButton(pBottomFrame));
        button->setObjectName(QLatin1String(entry.name));
        button->setFixedSize(35, 24);
        button->setStyleSheet(FaceStyle(buttonKind, QLatin1String(entry.image)));
        gridLayoutBottom->addWidget(button, 4, column);
        this->*entry.member = button;
    }
    m_pBtnToOpenSound = new CVolumeButton(pBottomFrame);
    m_pBtnToOpenSound->setObjectName(QStringLiteral("m_pBtnToOpenSound"));
    m_pBtnToCloseSound = new CVolumeButton(pBottomFrame);
    m_pBtnToCloseSound->setObjectName(QStringLiteral("m_pBtnToCloseSound"));
    const struct {
        CVolumeButton* button;
        const char* image;
    } sounds[] = {{m_pBtnToOpenSound, "SoundClose"}, {m_pBtnToCloseSound, "Sound"}};
    for (const auto& sound : sounds) {
        sound.button->setFixedSize(35, 24);
        sound.button->setStyleSheet(FaceStyle("QToolButton", QLatin1String(sound.image)));
    }
    gridLayoutBottom->addWidget(m_pBtnToOpenSound, 4, remote ? 9 : 10);
    gridLayoutBottom->addWidget(m_pBtnToCloseSound, 4, remote ? 10 : 11);
    gridLayoutBottom->addItem(new QSpacerItem(345, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 4,
                              remote ? 8 : 9);

    gridLayoutContent->addWidget(m_pFramePlayWnd, remote ? 2 : 0, 0);
    gridLayoutContent->addWidget(frameSlider, remote ? 3 : 1, 0, 1, 2);
    gridLayoutContent->addWidget(pBottomFrame, remote ? 5 : 3, 0, 1, 2);

    m_pLabelState = new QLabel(content);
    m_pLabelState->setObjectName(QStringLiteral("m_pLabelState"));
    m_pLabelState->setMinimumHeight(21);
    m_pLabelState->setStyleSheet(QStringLiteral("background-color: rgb(204, 204, 204); padding-left: 6px;"));
    gridLayout->addWidget(frameContent, remote ? 1 : 0, 0);
    gridLayout->addWidget(m_pLabelState, 2, 0);

    retranslateUi();
}

void Ui_CPlayWndForm::retranslateUi()
{
    for (const PlayerButton& entry : kPlayerButtons)
        if (QAbstractButton* button = this->*entry.member)
            button->setToolTip(QCoreApplication::translate("CBasePlayWnd", entry.tip));
    m_pBtnToOpenSound->setToolTip(QCoreApplication::translate("CBasePlayWnd", "Open Sound"));
    m_pBtnToCloseSound->setToolTip(QCoreApplication::translate("CBasePlayWnd", "Close Sound"));
}

void Ui_CPlayWndForm::SetLook(Look look)
{
    const bool stopped = look == Stopped;
    const bool playing = look == Playing;
    m_pBtnPlay->setVisible(stopped);
    m_pBtnNormal->setVisible(look == Paused || look == FrameStep);
    m_pBtnPause->setVisible(playing);
    m_pBtnStop->setEnabled(!stopped);
    m_pBtnSlow->setEnabled(playing);
    m_pBtnFast->setEnabled(playing);
    m_pBtnFrame->setEnabled(playing || look == FrameStep);
    m_pBtnSnapshot->setEnabled(playing);
}

void Ui_CPlayWndForm::ShowStopped(int volume)
{
    SetLook(Stopped);
    m_pBtnToCloseSound->hide();
    m_pLabelSpeed->hide();
    m_pBtnToOpenSound->setEnabled(false);
    m_pBtnToCloseSound->setEnabled(false);
    m_pBtnZoom->setEnabled(false);
    m_pBtnToOpenSound->show();
    if (volume >= 0)
        m_pBtnToOpenSound->SetVolumeValue(volume);
    m_pFramePlayWnd->setUpdatesEnabled(true);
    m_pSlider->setValue(0);
    m_pSlider->setEnabled(false);
}

void Ui_CPlayWndForm::ShowStarted(int volume, const QString& total)
{
    SetLook(Playing);
    m_pBtnToOpenSound->setEnabled(true);
    m_pBtnToCloseSound->setEnabled(true);
    m_pBtnZoom->setEnabled(true);
    m_pBtnToCloseSound->SetVolumeValue(volume);
    // Qt must not paint over the video.
    m_pFramePlayWnd->setUpdatesEnabled(false);
    m_pSlider->setValue(0);
    m_pSlider->setEnabled(true);
    m_pLabelSpeed->setText(QStringLiteral("X1"));
    m_pLabelState->setText(QStringLiteral("00:00:00/") + total);
}

void Ui_CPlayWndForm::ShowSoundOpen(bool open, int volume)
{
    m_pBtnToOpenSound->setVisible(!open);
    m_pBtnToCloseSound->setVisible(open);
    (open ? m_pBtnToCloseSound : m_pBtnToOpenSound)->SetVolumeValue(volume);
}

void Ui_CPlayWndForm::ShowZoom(bool on)
{
    const QString kind = QLatin1String(m_buttonKind);
    m_pBtnZoom->setStyleSheet(QStringLiteral("%1{border-image: url(:/images/Player/%2.png);}%1:hover{"
                                             "border-image: url(:/images/Player/ZoomHover.png);}")
                                  .arg(kind, on ? QStringLiteral("ZoomHover") : QStringLiteral("Zoom")));
}

QString Ui_CPlayWndForm::SpeedText(int level)
{
    if (level < 0)
        return QStringLiteral("X1/%1").arg(1 << -level);
    return QStringLiteral("X%1").arg(1 << level);
}

QString Ui_CPlayWndForm::TimeText(int playedSeconds, const QString& total)
{
    return QTime(0, 0, 0).addSecs(playedSeconds).toString(Qt::TextDate) + QLatin1Char('/') + total;
}

bool Ui_CPlayWndForm::ApplySize(QWidget* window, QWidget* frame, int windowHeightCif, int windowHeight4Cif,
                                PlayWndSizeLevel level)
{
    if (level != PlayWndSizeCif && level != PlayWndSize4Cif)
        return false;
    const bool cif = level == PlayWndSizeCif;
    frame->setMinimumSize(cif ? QSize(352, 288) : QSize(704, 576));
    window->resize(cif ? 360 : 712, cif ? windowHeightCif : windowHeight4Cif);
    return true;
}

void Ui_CPlayWndForm::ShowSizeButtons(CPushButton* cif, CPushButton* cif4, PlayWndSizeLevel level)
{
    const bool isCif = level == PlayWndSizeCif;
    cif->setEnabled(!isCif);
    cif->setStyleSheet(SizeButtonStyle(isCif ? "CifHover.png" : "Cif.png"));
    cif4->setEnabled(isCif);
    cif4->setStyleSheet(SizeButtonStyle(isCif ? "4cif.png" : "4cifHover.png"));
}
