/*
 * Lays out the event search page: a search panel on the left, a two-by-two block of playback
 * windows beside it, and a bottom bar with the time slider and the playback controls. Small
 * helpers create the tool buttons, separator lines and captions that share the same settings. The
 * widgets are created first, their tab order is linked next and the texts are filled in last,
 * since both later steps use the finished widgets. Widgets are parented to the page or to a frame
 * inside it, so they are deleted together with the page.
 */
#include "CEventSearchForm.h"

#include "CEventPlaybackPlayWnd.h"

#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"
#include "Public/TimeSlider/CTimeSlider.h"
#include "Widget/CIntervalSlider.h"
#include "Widget/CPushButton.h"
#include "Widget/CVolumeButton.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QWidget>

namespace {

// Looks a text up in the one context that the whole page shares. Context and source text together
// form the key of a translation, and the source text itself is shown when no translation is found.
QString Text(const char* source)
{
    return QCoreApplication::translate("CEventSearchClass", source);
}

// The icon height is a parameter because the full-screen button uses 40 where the others use 32;
// the width is 40 for each. Without underIcon the button keeps Qt's default style, which shows the
// icon alone.
QToolButton* ToolButton(QWidget* parent, const char* name, const char* icon, int iconHeight, bool underIcon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(qZelvio::CachedIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(40, iconHeight));
    if (underIcon)
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(false);
    return button;
}

// The frame draws its line in the middle of the fixed height of 16, so the rest of that height
// acts as spacing above and below it.
QFrame* Line(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setMinimumWidth(50);
    line->setFixedHeight(16);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The narrow range of 100 to 110 keeps the caption column steady, so that a wider panel gives its
// extra room to the fields beside it.
QLabel* Label(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(100);
    label->setMaximumWidth(110);
    return label;
}

}  // namespace

void Ui_CEventSearchClass::setupUi(QWidget* page)
{
    // A name that the caller has already set is kept, so style selectors and lookups by that name
    // go on working.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("CEventSearchClass"));
    page->resize(942, 795);
    gridLayout = new QGridLayout(page);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    frameLeft = new QFrame(page);
    frameLeft->setObjectName(QStringLiteral("frameLeft"));
    // At least 270 wide, more where the dates need it in the client's fonts.
    frameLeft->setMinimumWidth(270);
    // The Fixed policy holds the panel at the width its contents ask for, so extra page width goes
    // to the playback area in the next column.
    frameLeft->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The selector names the frame by its object name, so the border and background do not spread
    // to the child widgets. Object name and selector have to be changed together.
    frameLeft->setStyleSheet(
        QStringLiteral("QFrame#frameLeft{border:none; background-color: rgb(204, 204, 204);}\n"));
    gridLayout->addWidget(frameLeft, 0, 0);

    framePlayArea = new QFrame(page);
    framePlayArea->setObjectName(QStringLiteral("framePlayArea"));
    framePlayArea->setStyleSheet(QStringLiteral("QFrame#framePlayArea{border:none;}"));
    gridLayout_6 = new QGridLayout(framePlayArea);
    gridLayout_6->setSpacing(0);
    gridLayout_6->setContentsMargins(0, 0, 0, 0);
    // Windows 1 and 2 form the upper row, 3 and 4 the lower one.
    framePlayArea1 = new CEventPlaybackPlayWnd(framePlayArea, QStringLiteral("framePlayArea1"));
    gridLayout_6->addWidget(framePlayArea1, 0, 0);
    framePlayArea2 = new CEventPlaybackPlayWnd(framePlayArea, QStringLiteral("framePlayArea2"));
    gridLayout_6->addWidget(framePlayArea2, 0, 1);
    framePlayArea3 = new CEventPlaybackPlayWnd(framePlayArea, QStringLiteral("framePlayArea3"));
    gridLayout_6->addWidget(framePlayArea3, 1, 0);
    framePlayArea4 = new CEventPlaybackPlayWnd(framePlayArea, QStringLiteral("framePlayArea4"));
    gridLayout_6->addWidget(framePlayArea4, 1, 1);
    gridLayout->addWidget(framePlayArea, 0, 1);

    // A black strip across both columns that separates the upper part of the page from the bottom
    // bar.
    frame_4 = new QFrame(page);
    frame_4->setObjectName(QStringLiteral("frame_4"));
    frame_4->setFixedHeight(4);
    frame_4->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    gridLayout->addWidget(frame_4, 1, 0, 1, 2);

    m_pFrameBottom = new QFrame(page);
    m_pFrameBottom->setObjectName(QStringLiteral("m_pFrameBottom"));
    m_pFrameBottom->setFixedHeight(56);
    // The first rule is limited to this frame by its object name, while the QToolButton rules are
    // meant to reach the buttons nested inside the bar: white text, or gray while a button is
    // disabled.
    m_pFrameBottom->setStyleSheet(QStringLiteral(
        "QFrame#m_pFrameBottom{border:none; background-image: "
        "url(:/images/MainView/MainView_Bottom_Background.png);}\n"
        "QToolButton{border: transparent; color: rgb(255, 255, 255);}\n"
        "QToolButton:disabled{color: gray;}"));
    horizontalLayout = new QHBoxLayout(m_pFrameBottom);
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(5, 3, 5, 2);
    frameTimeSlider = new CTimeSlider(m_pFrameBottom);
    frameTimeSlider->setObjectName(QStringLiteral("frameTimeSlider"));
    // The stretch of 1 gives the time slider the spare width of the bar; the button frame after it
    // has a fixed width.
    horizontalLayout->addWidget(frameTimeSlider, 1);
    m_pFrameBtn = new QFrame(m_pFrameBottom);
    m_pFrameBtn->setObjectName(QStringLiteral("m_pFrameBtn"));
    m_pFrameBtn->setFixedWidth(550);
    horizontalLayout->addWidget(m_pFrameBtn);
    gridLayout->addWidget(m_pFrameBottom, 2, 0, 1, 2);

    // The contents of the button frame are placed by coordinates, not by a layout. This box starts
    // at 10 and is 217 wide, so it ends at 227, just before the speed slider at 230.
    layoutWidget = new QWidget(m_pFrameBtn);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(10, 6, 217, 45);
    horizontalLayout_3 = new QHBoxLayout(layoutWidget);
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    m_pBtnPlay = ToolButton(layoutWidget, "m_pBtnPlay", ":/images/MainView/ButtonIcon/StartViewing.png", 32, true);
    m_pBtnPause = ToolButton(layoutWidget, "m_pBtnPause", ":/images/MainView/ButtonIcon/PauseViewing.png", 32, true);
    m_pBtnStop = ToolButton(layoutWidget, "m_pBtnStop", ":/images/MainView/ButtonIcon/StopViewing.png", 32, true);
    m_pBtnStepPlay = ToolButton(layoutWidget, "m_pBtnStepPlay", ":/images/MainView/ButtonIcon/StepPlay.png", 32, false);
    m_pBtnFullScreen
        = ToolButton(layoutWidget, "m_pBtnFullScreen", ":/images/MainView/ButtonIcon/FullScreen.png", 40, false);
    // The order in this list is the order of the buttons on the screen.
    for (QToolButton* button : {m_pBtnPlay, m_pBtnPause, m_pBtnStop, m_pBtnStepPlay, m_pBtnFullScreen})
        horizontalLayout_3->addWidget(button);

    m_pSlider = new CIntervalSlider(m_pFrameBtn);
    m_pSlider->setObjectName(QStringLiteral("m_pSlider"));
    // The speed marks need their room in the client's fonts: the slider
    // widens and what stands right of it moves along.
    const int sliderWidth = qMax(251, m_pSlider->minimumSizeHint().width());
    // With a size hint of 300 the shift is 49: the frame becomes 599 wide, the second gap strip
    // moves to 537 and the volume button to 551. With a hint of 251 or less the shift is 0 and the
    // base positions hold.
    const int shift = sliderWidth - 251;
    // The frame has to grow by the same shift. The volume button ends at 545 of 550 without one,
    // so it would run past the frame's edge as soon as the shift exceeded 5.
    m_pFrameBtn->setFixedWidth(550 + shift);
    m_pSlider->setGeometry(230, 10, sliderWidth, 31);
    // The speed marks stand on the dark bar.
    m_pSlider->setStyleSheet(QStringLiteral("background:transparent; color: rgb(255, 255, 255);"));
    m_pFrameGapPlay_3 = new QFrame(m_pFrameBtn);
    m_pFrameGapPlay_3->setObjectName(QStringLiteral("m_pFrameGapPlay_3"));
    m_pFrameGapPlay_3->setGeometry(0, 0, 5, 51);
    // A border image is scaled to the widget, so the picture fills the 5 by 51 strip whatever its
    // own size is.
    m_pFrameGapPlay_3->setStyleSheet(QStringLiteral("border-image: url(:/images/MainView/MainView_gap.png);"));
    m_pFrameGapPlay_2 = new QFrame(m_pFrameBtn);
    m_pFrameGapPlay_2->setObjectName(QStringLiteral("m_pFrameGapPlay_2"));
    m_pFrameGapPlay_2->setGeometry(488 + shift, 0, 5, 51);
    m_pFrameGapPlay_2->setStyleSheet(QStringLiteral("border-image: url(:/images/MainView/MainView_gap.png);"));
    m_pVolumeBtn = new CVolumeButton(m_pFrameBtn);
    m_pVolumeBtn->setObjectName(QStringLiteral("m_pVolumeBtn"));
    m_pVolumeBtn->setGeometry(502 + shift, 10, 43, 35);
    // The volume button starts disabled and with the closed-sound icon; other code has to enable
    // it and change the icon when there is sound to control.
    m_pVolumeBtn->setEnabled(false);
    m_pVolumeBtn->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/public/Volume/BigCloseSound.png")));
    m_pVolumeBtn->setIconSize(QSize(40, 32));

    gridLayout_3 = new QGridLayout(frameLeft);
    gridLayout_3->setSpacing(6);
    // The top margin is read back before the margins are replaced, so it keeps the style's value
    // while the other three get fixed ones.
    const int top = gridLayout_3->contentsMargins().top();
    gridLayout_3->setContentsMargins(6, top, 6, 2);
    // Created without a parent, because frameLeft already has its one top-level layout; addLayout
    // below makes it a part of gridLayout_3. The same holds for gridLayout_2.
    horizontalLayout_2 = new QHBoxLayout();
    m_pRBtnMotion = new QRadioButton(frameLeft);
    m_pRBtnMotion->setObjectName(QStringLiteral("m_pRBtnMotion"));
    // 120 wide at the least, wider where the text needs it.
    m_pRBtnMotion->setMinimumWidth(120);
    m_pRBtnMotion->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Radio buttons with the same parent exclude each other, so checking either of these two
    // clears the other, and one kind of search is chosen from the start.
    m_pRBtnMotion->setChecked(true);
    m_pRBtnInput = new QRadioButton(frameLeft);
    m_pRBtnInput->setObjectName(QStringLiteral("m_pRBtnInput"));
    m_pRBtnInput->setMinimumWidth(120);
    m_pRBtnInput->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    horizontalLayout_2->addWidget(m_pRBtnMotion);
    horizontalLayout_2->addWidget(m_pRBtnInput);
    horizontalLayout_2->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout_3->addLayout(horizontalLayout_2, 0, 0);
    frame_10 = Line(frameLeft, "frame_10");
    gridLayout_3->addWidget(frame_10, 1, 0);

    gridLayout_2 = new QGridLayout();
    gridLayout_2->setSpacing(6);
    // setSpacing writes both directions, so the vertical value has to follow it; in the opposite
    // order the rows would end up 6 apart as well.
    gridLayout_2->setVerticalSpacing(8);
    m_pLabelGroup = Label(frameLeft, "m_pLabelGroup");
    m_pCmbGroup = new CComboBox(frameLeft);
    m_pCmbGroup->setObjectName(QStringLiteral("m_pCmbGroup"));
    gridLayout_2->addWidget(m_pLabelGroup, 0, 0);
    gridLayout_2->addWidget(m_pCmbGroup, 0, 1);
    m_pLabelStream = Label(frameLeft, "m_pLabelStream");
    m_pCmbStream = new CComboBox(frameLeft);
    m_pCmbStream->setObjectName(QStringLiteral("m_pCmbStream"));
    m_pCmbStream->setMinimumWidth(120);
    gridLayout_2->addWidget(m_pLabelStream, 1, 0);
    gridLayout_2->addWidget(m_pCmbStream, 1, 1);
    m_pLabelIO = Label(frameLeft, "m_pLabelIO");
    m_pCmbIO = new CComboBox(frameLeft);
    m_pCmbIO->setObjectName(QStringLiteral("m_pCmbIO"));
    m_pCmbIO->setMinimumWidth(120);
    gridLayout_2->addWidget(m_pLabelIO, 2, 0);
    gridLayout_2->addWidget(m_pCmbIO, 2, 1);
    label_3 = Label(frameLeft, "label_3");
    label_3->setMaximumHeight(20);
    m_pTimeStart = new CDateTimeEdit(frameLeft);
    m_pTimeStart->setObjectName(QStringLiteral("m_pTimeStart"));
    m_pTimeStart->setMinimumHeight(22);
    m_pTimeStart->setCalendarPopup(true);
    gridLayout_2->addWidget(label_3, 3, 0);
    gridLayout_2->addWidget(m_pTimeStart, 3, 1);
    label_4 = Label(frameLeft, "label_4");
    m_pTimeStop = new CDateTimeEdit(frameLeft);
    m_pTimeStop->setObjectName(QStringLiteral("m_pTimeStop"));
    m_pTimeStop->setMinimumHeight(22);
    m_pTimeStop->setCalendarPopup(true);
    gridLayout_2->addWidget(label_4, 4, 0);
    gridLayout_2->addWidget(m_pTimeStop, 4, 1);
    m_pSearchBtn = new CPushButton(frameLeft);
    m_pSearchBtn->setObjectName(QStringLiteral("m_pSearchBtn"));
    m_pSearchBtn->setFixedSize(95, 24);
    m_pSearchBtn->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/DeviceConfig/search.png")));
    m_pSearchBtn->setIconSize(QSize(20, 20));
    gridLayout_2->addWidget(m_pSearchBtn, 5, 1);
    frame_11 = Line(frameLeft, "frame_11");
    // Row 6 holds no item, and an empty grid row takes no height, so the line follows the row of
    // the search button directly.
    gridLayout_2->addWidget(frame_11, 7, 0, 1, 3);
    label_5 = new QLabel(frameLeft);
    label_5->setObjectName(QStringLiteral("label_5"));
    label_5->setMaximumHeight(20);
    gridLayout_2->addWidget(label_5, 8, 0, 1, 2);
    m_pTableEvent = new CTableView(frameLeft);
    m_pTableEvent->setObjectName(QStringLiteral("m_pTableEvent"));
    m_pTableEvent->setMinimumSize(100, 100);
    gridLayout_2->addWidget(m_pTableEvent, 9, 0, 1, 3);
    gridLayout_3->addLayout(gridLayout_2, 2, 0);

    // Each call links a pair, so it has to begin with the widget that the call before it ended
    // with. Together they make one chain from the search fields through the results to the
    // playback buttons and the volume button. A widget put in between needs the link at that place
    // split into two calls.
    QWidget::setTabOrder(m_pRBtnMotion, m_pRBtnInput);
    QWidget::setTabOrder(m_pRBtnInput, m_pCmbGroup);
    QWidget::setTabOrder(m_pCmbGroup, m_pCmbStream);
    QWidget::setTabOrder(m_pCmbStream, m_pCmbIO);
    QWidget::setTabOrder(m_pCmbIO, m_pTimeStart);
    QWidget::setTabOrder(m_pTimeStart, m_pTimeStop);
    QWidget::setTabOrder(m_pTimeStop, m_pSearchBtn);
    QWidget::setTabOrder(m_pSearchBtn, m_pTableEvent);
    QWidget::setTabOrder(m_pTableEvent, m_pBtnPlay);
    QWidget::setTabOrder(m_pBtnPlay, m_pBtnPause);
    QWidget::setTabOrder(m_pBtnPause, m_pBtnStop);
    QWidget::setTabOrder(m_pBtnStop, m_pBtnStepPlay);
    QWidget::setTabOrder(m_pBtnStepPlay, m_pBtnFullScreen);
    QWidget::setTabOrder(m_pBtnFullScreen, m_pVolumeBtn);
    // This has to stay at the end, since it writes through pointers from every part of the page,
    // and those are null until the widgets above are created.
    retranslateUi(page);
}

// Sets texts and tool tips and creates nothing, so it can run again after a change of language
// without rebuilding the page. The playback buttons get a tool tip here but no caption.
void Ui_CEventSearchClass::retranslateUi(QWidget* page)
{
    page->setWindowTitle(Text("CEventSearch"));
    m_pBtnPlay->setToolTip(Text("Play"));
    m_pBtnPause->setToolTip(Text("Pause"));
    m_pBtnStop->setToolTip(Text("Stop"));
    m_pBtnStepPlay->setToolTip(Text("Sigle Frame Forword"));
    m_pBtnFullScreen->setToolTip(Text("Full Screen"));
    m_pVolumeBtn->setToolTip(Text("Volume"));
    m_pRBtnMotion->setText(Text("Motion Detection"));
    m_pRBtnInput->setText(Text("Alarm Input"));
    m_pLabelGroup->setText(Text("Group:"));
    m_pLabelStream->setText(Text("Camera:"));
    m_pLabelIO->setText(Text("IO:"));
    label_3->setText(Text("Start:"));
    label_4->setText(Text("End:"));
    m_pSearchBtn->setText(Text("Search"));
    m_pSearchBtn->setToolTip(Text("Search"));
    label_5->setText(Text("Search Results"));
}
