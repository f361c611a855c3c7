#include "CPlaybackWidgetForm.h"

#include "CPlaybackGroupView.h"

#include "Public/CComboBox.h"
#include "Public/CLocationViewWidget.h"
#include "Public/Calendar/CCalendarWidget.h"
#include "Public/GuiHelper.h"
#include "Public/TimeSlider/CMultiTimeSlider.h"
#include "Widget/CFullScreenWidget.h"
#include "Widget/CPushButton.h"
#include "Widget/CVolumeButton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// At least 208 wide, more where the calendar's month and year need it in the
// client's fonts.
constexpr int kLeftColumnWidth = 250;
constexpr int kTreeLeastHeight = 56;

QString Text(const char* source)
{
    return QCoreApplication::translate("CPlaybackWidgetClass", source);
}

QToolButton* BarButton(QWidget* parent, const char* name, const char* icon, int iconHeight)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(qZelvio::CachedIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(40, iconHeight));
    button->setAutoRaise(false);
    return button;
}

}  // namespace

void Ui_CPlaybackWidgetClass::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("CPlaybackWidgetClass"));
    page->resize(993, 868);
    page->setStyleSheet(QStringLiteral("QWidget#CPlaybackWidgetClass{background-color: rgb(204, 204, 204);}"));
    gridLayout_3 = new QGridLayout(page);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setSpacing(0);
    gridLayout_3->setContentsMargins(0, 0, 0, 0);

    // The left column.
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 4, 0, 0);
    m_pFilterWidget = new CLocationViewWidget(page);
    m_pFilterWidget->setObjectName(QStringLiteral("m_pFilterWidget"));
    m_pFilterWidget->setMinimumHeight(23);
    verticalLayout->addWidget(m_pFilterWidget);
    m_pPlayBackTreeView = new CPlaybackGroupView(page);
    m_pPlayBackTreeView->setObjectName(QStringLiteral("m_pPlayBackTreeView"));
    m_pPlayBackTreeView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_pPlayBackTreeView->setMinimumWidth(kLeftColumnWidth);
    // The column holds the page's least height: with two rows of the tree in
    // sight at the least, the page gets low enough at the least window size
    // that the open alarm list stands below the time bar's last row.
    m_pPlayBackTreeView->setMinimumHeight(kTreeLeastHeight);
    verticalLayout->addWidget(m_pPlayBackTreeView);

    m_pBottomFrame = new QFrame(page);
    m_pBottomFrame->setObjectName(QStringLiteral("m_pBottomFrame"));
    m_pBottomFrame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pBottomFrame->setMinimumWidth(kLeftColumnWidth);
    m_pBottomFrame->setFrameShape(QFrame::StyledPanel);
    m_pBottomFrame->setFrameShadow(QFrame::Raised);
    m_pBottomFrame->setStyleSheet(
        QStringLiteral("QFrame#m_pBottomFrame{border:none; background-color: rgb(204, 204, 204);}"));
    gridLayout = new QGridLayout(m_pBottomFrame);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(11, 11, 11, 11);
    m_pCardCkBox = new QCheckBox(m_pBottomFrame);
    m_pCardCkBox->setObjectName(QStringLiteral("m_pCardCkBox"));
    m_pCardCkBox->setEnabled(false);
    gridLayout->addWidget(m_pCardCkBox, 0, 0, 1, 2);
    m_pCardLEdit = new QLineEdit(m_pBottomFrame);
    m_pCardLEdit->setObjectName(QStringLiteral("m_pCardLEdit"));
    m_pCardLEdit->setEnabled(false);
    gridLayout->addWidget(m_pCardLEdit, 1, 0, 1, 2);
    label = new QLabel(m_pBottomFrame);
    label->setObjectName(QStringLiteral("label"));
    gridLayout->addWidget(label, 2, 0, 1, 1);
    m_pRecordTypeComboBox = new CComboBox(m_pBottomFrame);
    m_pRecordTypeComboBox->setObjectName(QStringLiteral("m_pRecordTypeComboBox"));
    m_pRecordTypeComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    gridLayout->addWidget(m_pRecordTypeComboBox, 3, 0, 1, 1);
    m_pSynchronousChkBox = new QCheckBox(m_pBottomFrame);
    m_pSynchronousChkBox->setObjectName(QStringLiteral("m_pSynchronousChkBox"));
    gridLayout->addWidget(m_pSynchronousChkBox, 4, 0, 1, 2);
    m_pCalendarWidget = new CCalendarWidget(m_pBottomFrame);
    m_pCalendarWidget->setObjectName(QStringLiteral("m_pCalendarWidget"));
    gridLayout->addWidget(m_pCalendarWidget, 5, 0, 1, 2);
    m_pSearchBtn = new CPushButton(m_pBottomFrame);
    m_pSearchBtn->setObjectName(QStringLiteral("m_pSearchBtn"));
    m_pSearchBtn->setFixedHeight(24);
    m_pSearchBtn->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/DeviceConfig/search.png")));
    m_pSearchBtn->setIconSize(QSize(20, 20));
    gridLayout->addWidget(m_pSearchBtn, 6, 0, 1, 2);
    verticalLayout->addWidget(m_pBottomFrame);
    gridLayout_3->addLayout(verticalLayout, 0, 0, 4, 1);

    m_pPlayAreaWidget = new CFullScreenWidget(page);
    m_pPlayAreaWidget->setObjectName(QStringLiteral("m_pPlayAreaWidget"));
    m_pPlayAreaWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pPlayAreaWidget->setStyleSheet(QStringLiteral(
        "QWidget#m_pPlayAreaWidget{border-image: url(:/images/MainView/PlayArea_Background.png);}"));
    gridLayout_3->addWidget(m_pPlayAreaWidget, 0, 1, 1, 1);

    frame_4 = new QFrame(page);
    frame_4->setObjectName(QStringLiteral("frame_4"));
    frame_4->setFixedHeight(4);
    frame_4->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    frame_4->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    frame_4->setFrameShape(QFrame::StyledPanel);
    frame_4->setFrameShadow(QFrame::Raised);
    gridLayout_3->addWidget(frame_4, 1, 1, 1, 1);

    // The play area's tool bar.
    m_pFrameBottom = new QFrame(page);
    m_pFrameBottom->setObjectName(QStringLiteral("m_pFrameBottom"));
    m_pFrameBottom->setFixedHeight(56);
    m_pFrameBottom->setFrameShape(QFrame::StyledPanel);
    m_pFrameBottom->setFrameShadow(QFrame::Raised);
    m_pFrameBottom->setStyleSheet(QStringLiteral(
        "QFrame{background-image: url(:/images/MainView/MainView_Bottom_Background.png); border: none;}\n"
        "QToolButton{border: transparent; color: rgb(255, 255, 255);}\n"
        "QToolButton:disabled{color: gray;}"));
    horizontalLayout = new QHBoxLayout(m_pFrameBottom);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(11, 11, 11, 11);
    horizontalSpacer = new QSpacerItem(279, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    m_pOneCutBtn = BarButton(m_pFrameBottom, "m_pOneCutBtn", ":/images/MainView/CutWnd/Cut_1_1.png", 32);
    m_pFourCutBtn = BarButton(m_pFrameBottom, "m_pFourCutBtn", ":/images/MainView/CutWnd/Cut_2_4.png", 32);
    m_pNineBtn = BarButton(m_pFrameBottom, "m_pNineBtn", ":/images/MainView/CutWnd/Cut_3_9.png", 32);
    m_pMoreCutBtn = BarButton(m_pFrameBottom, "m_pMoreCutBtn", ":/images/MainView/CutWnd/Cut_4_16.png", 32);
    m_pStopAllBtn
        = BarButton(m_pFrameBottom, "m_pStopAllBtn", ":/images/MainView/ButtonIcon/StopViewing.png", 32);
    m_pSyncBtn = BarButton(m_pFrameBottom, "m_pSyncBtn", ":/images/Playback/PlaybackSynchronize.png", 32);
    m_pFullScreenBtn
        = BarButton(m_pFrameBottom, "m_pFullScreenBtn", ":/images/MainView/ButtonIcon/FullScreen.png", 40);
    for (QToolButton* button :
         {m_pOneCutBtn, m_pFourCutBtn, m_pNineBtn, m_pMoreCutBtn, m_pStopAllBtn, m_pSyncBtn, m_pFullScreenBtn})
        horizontalLayout->addWidget(button);
    m_pVolumeBtn = new CVolumeButton(m_pFrameBottom);
    m_pVolumeBtn->setObjectName(QStringLiteral("m_pVolumeBtn"));
    m_pVolumeBtn->setEnabled(false);
    m_pVolumeBtn->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/public/Volume/BigCloseSound.png")));
    m_pVolumeBtn->setIconSize(QSize(40, 32));
    horizontalLayout->addWidget(m_pVolumeBtn);
    horizontalSpacer_2 = new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer_2);
    m_pLabelConnectMode = new QLabel(m_pFrameBottom);
    m_pLabelConnectMode->setObjectName(QStringLiteral("m_pLabelConnectMode"));
    QFont linkFont(QStringLiteral("Arial"), 10);
    linkFont.setBold(true);
    m_pLabelConnectMode->setFont(linkFont);
    m_pLabelConnectMode->setStyleSheet(QStringLiteral("color:rgb(255, 255, 255)"));
    horizontalLayout->addWidget(m_pLabelConnectMode);
    horizontalSpacer_3 = new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer_3);
    gridLayout_3->addWidget(m_pFrameBottom, 2, 1, 1, 1);

    m_pMultiTimeSlider = new CMultiTimeSlider(page);
    m_pMultiTimeSlider->setObjectName(QStringLiteral("m_pMultiTimeSlider"));
    m_pMultiTimeSlider->setFixedHeight(126);
    m_pMultiTimeSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pMultiTimeSlider->setFrameShadow(QFrame::Raised);
    m_pMultiTimeSlider->setLineWidth(0);
    gridLayout_3->addWidget(m_pMultiTimeSlider, 3, 1, 1, 1);

    QWidget::setTabOrder(m_pPlayBackTreeView, m_pCardCkBox);
    QWidget::setTabOrder(m_pCardCkBox, m_pCardLEdit);
    QWidget::setTabOrder(m_pCardLEdit, m_pRecordTypeComboBox);
    QWidget::setTabOrder(m_pRecordTypeComboBox, m_pSynchronousChkBox);
    QWidget::setTabOrder(m_pSynchronousChkBox, m_pSearchBtn);
    QWidget::setTabOrder(m_pSearchBtn, m_pOneCutBtn);
    QWidget::setTabOrder(m_pOneCutBtn, m_pFourCutBtn);
    QWidget::setTabOrder(m_pFourCutBtn, m_pNineBtn);
    QWidget::setTabOrder(m_pNineBtn, m_pMoreCutBtn);
    QWidget::setTabOrder(m_pMoreCutBtn, m_pStopAllBtn);
    QWidget::setTabOrder(m_pStopAllBtn, m_pSyncBtn);
    QWidget::setTabOrder(m_pSyncBtn, m_pFullScreenBtn);

    retranslateUi(page);
    QObject::connect(m_pCardCkBox, &QCheckBox::toggled, m_pCardLEdit, &QWidget::setEnabled);
}

void Ui_CPlaybackWidgetClass::retranslateUi(QWidget* page)
{
    page->setWindowTitle(Text("CPlayBackWidget"));
    m_pCardCkBox->setText(Text("Query By Card No."));
    label->setText(Text("File Type:"));
    m_pSynchronousChkBox->setText(Text("Synchronous Playback"));
    m_pSynchronousChkBox->setToolTip(Text("Synchronous"));
    m_pSearchBtn->setText(Text("Search"));
    for (QToolButton* button : {m_pOneCutBtn, m_pFourCutBtn, m_pNineBtn})
        button->setText(QStringLiteral("..."));
    m_pStopAllBtn->setToolTip(Text("StopAll"));
    m_pSyncBtn->setToolTip(Text("Synchronous"));
    m_pSyncBtn->setText(QString());
    m_pFullScreenBtn->setToolTip(Text("Full Screen"));
    m_pFullScreenBtn->setText(QString());
    m_pVolumeBtn->setToolTip(Text("Volume"));
    m_pLabelConnectMode->setText(QStringLiteral("P2P"));
}
