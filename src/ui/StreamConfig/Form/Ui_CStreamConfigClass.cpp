// The frame of the form and its left column.
#include "Ui_CStreamConfigClass.h"

#include "Public/GuiHelper.h"
#include "StreamConfigFormLook.h"

#include "Public/CComboBox.h"
#include "Public/CFilterViewContainer.h"
#include "Public/CGroupComboBox.h"
#include "Widget/CPushButton.h"
#include "Widget/CRankButton.h"
#include "Widget/CSlider.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMargins>
#include <QMetaObject>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace StreamConfigFormLook;

namespace {

// The tool has an icon and no caption, so the tip is the text that tells the user what it does.
// The icon argument is a full resource path, unlike the one of PageButton.
QToolButton* DrawTool(Ui_CStreamConfigClass& ui, QToolButton*& member, QWidget* parent, const char* name,
                      const char* icon, const char* tip)
{
    auto* tool = Make<QToolButton>(member, parent, name);
    tool->setIcon(qZelvio::CachedIcon(QString::fromLatin1(icon)));
    tool->setIconSize(QSize(20, 20));
    SetTip(ui, tool, tip);
    return tool;
}

// The icon argument is a bare file name below the Setting folder: "OSD.png" becomes
// ":/images/StreamConfig/Setting/OSD.png". The 50 px icon in a button at least 90 px high leaves
// room below it for a caption of two lines such as "Picture\nSettings".
QToolButton* PageButton(Ui_CStreamConfigClass& ui, QToolButton*& member, QWidget* parent, const char* name,
                        const char* text, const char* icon)
{
    auto* button = Make<QToolButton>(member, parent, name);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/StreamConfig/Setting/") + QString::fromLatin1(icon)));
    button->setIconSize(QSize(50, 50));
    button->setMinimumSize(66, 90);
    SetText(ui, button, text);
    return button;
}

}  // namespace

// Call it once for each form, with a valid pointer: the new layout is installed on the form, and
// Qt refuses a second layout on the same widget. The order matters: containers, pages, stack,
// texts, connections. Each step uses pointers that the ones before it have set.
void Ui_CStreamConfigClass::setupUi(QFrame* form)
{
    // A name the caller has already given stays, so style sheets and lookups that use it keep
    // working.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("CStreamConfigClass"));
    form->resize(1005, 706);
    // Drops entries of an earlier run, whose widget pointers would belong to another form.
    m_texts.clear();

    gridLayout_8 = new QGridLayout(form);
    gridLayout_8->setObjectName(QStringLiteral("gridLayout_8"));
    gridLayout_8->setContentsMargins(0, 0, 0, 0);
    gridLayout_8->setSpacing(0);
    SetupLeftColumn(form);
    gridLayout_8->addWidget(frameLeft, 0, 0);

    Make<QFrame>(frameRight, form, "frameRight");
    frameRight->setFrameShape(QFrame::StyledPanel);
    // This layout has no member in the class; it belongs to frameRight and can be found by its
    // object name.
    auto* right = new QGridLayout(frameRight);
    right->setObjectName(QStringLiteral("gridLayout_3"));
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    Make<QStackedWidget>(stackedWidget, frameRight, "stackedWidget");
    // An explicit minimum takes the place of the one the pages ask for, so a tall page does not
    // force the window to grow.
    stackedWidget->setMinimumHeight(26);
    // The selectors match the object names of the nine pages, so just the pages get the colour and
    // not the widgets on them. A renamed page loses its background unless its name is changed here
    // too.
    stackedWidget->setStyleSheet(QStringLiteral(
        "#pagePicture, #pageQuality, #pageSchedule, #pageDisplay, #pageMotion, #pageCover, #pageVideoLoss, "
        "#pagePTZ, #pageConnection {background-color: rgb(222, 222, 222);}"));
    right->addWidget(stackedWidget, 0, 0);
    gridLayout_8->addWidget(frameRight, 0, 1);

    // The page methods need stackedWidget, created above, and set the page pointers that the loop
    // below adds.
    SetupPicturePage();
    SetupQualityPage();
    SetupSchedulePage();
    SetupDisplayPage();
    SetupMotionPage();
    SetupCoverPage();
    SetupVideoLossPage();
    SetupPTZPage();
    SetupConnectionPage();
    // The order of this list, not that of the calls above, fixes the page indices: pagePicture
    // gets 0 and pageConnection 8, as the class's comments on its members state.
    for (QWidget* page : { pagePicture, pageQuality, pageSchedule, pageDisplay, pageMotion, pageCover,
                           pageVideoLoss, pagePTZ, pageConnection })
        stackedWidget->addWidget(page);

    // Runs after all parts are built, because it walks the list of texts as it stands at this
    // moment.
    retranslateUi(form);

    // The signal's bool goes straight to setEnabled, so checking the box enables these widgets and
    // clearing it disables them. SetupQualityPage sets the matching first state.
    for (QWidget* event : std::initializer_list<QWidget*>{ label_17, m_pcomboBox_Eventstream,
                                                           m_pBtnAdvEventStreamCfg, label_2, label_15,
                                                           m_label_Eventstream, m_pRankBtnEvent })
        QObject::connect(m_pEventCheckBox, &QCheckBox::toggled, event, &QWidget::setEnabled);
    QObject::connect(m_pcheckBox_Connection_UseSMS, &QCheckBox::toggled, m_pSMSCBox, &QWidget::setEnabled);
    stackedWidget->setCurrentIndex(0);
    // Connects slots named on_<object name>_<signal> of the form to its children. It finds just
    // the widgets that exist now, so it stays the last step.
    QMetaObject::connectSlotsByName(form);
}

// Can be called again after a change of language: the list keeps source texts, not translated
// ones, so each run starts from the original.
void Ui_CStreamConfigClass::retranslateUi(QFrame* form)
{
    // The namespace is needed: inside this class the bare name FormText means the struct, not the
    // function that turns a source text into the shown one.
    form->setWindowTitle(StreamConfigFormLook::FormText("CStreamConfig"));
    for (const Ui_CStreamConfigClass::FormText& text : m_texts) {
        const QString shown = StreamConfigFormLook::FormText(text.text);
        // Tested first, because a tool button is also a QAbstractButton and its tip would
        // otherwise become its caption. An entry that is neither a tip nor for a label or button
        // is passed over.
        if (text.toolTip)
            text.widget->setToolTip(shown);
        else if (auto* label = qobject_cast<QLabel*>(text.widget))
            label->setText(shown);
        else if (auto* button = qobject_cast<QAbstractButton*>(text.widget))
            button->setText(shown);
    }
}

// Stacks the camera selector, preview, drawing tools, page buttons and host button in a column of
// fixed width. It creates widgets and texts but connects no clicks.
void Ui_CStreamConfigClass::SetupLeftColumn(QFrame* form)
{
    Make<QFrame>(frameLeft, form, "frameLeft");
    FixWidth(frameLeft, 354);
    frameLeft->setStyleSheet(QStringLiteral(
        "#frameLeft{background-image: url(:/images/StreamConfig/Setting/btnArea_Background.png);"
        "border: 2px solid #B2B2B2;}"));
    auto* column = new QVBoxLayout(frameLeft);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* selector = new QHBoxLayout();
    selector->setContentsMargins(4, 4, 4, 4);
    selector->addWidget(NewLabel(*this, label_16, frameLeft, "label_16", "Camera:", 60));
    Make<CGroupComboBox>(m_pGroupStreamCmb, frameLeft, "m_pGroupStreamCmb");
    m_pGroupStreamCmb->setMinimumWidth(240);
    // A device's and camera's name together: the box takes the column's
    // whole width.
    m_pGroupStreamCmb->setSizePolicy(QSizePolicy::Expanding, m_pGroupStreamCmb->sizePolicy().verticalPolicy());
    // The stretch of 1 gives the box the width that the label leaves over.
    selector->addWidget(m_pGroupStreamCmb, 1);
    column->addLayout(selector);

    Make<QFrame>(m_pFrameView, frameLeft, "m_pFrameView");
    FixSize(m_pFrameView, 352, 288);
    m_pFrameView->setStyleSheet(
        QStringLiteral("#m_pFrameView{border-image: url(:/images/StreamConfig/example_pic.png);}"));
    column->addWidget(m_pFrameView, 0, Qt::AlignHCenter);

    // Used for two frames. The type selector reaches the tool buttons inside them, so these need
    // no style sheet of their own.
    const QString toolLook = QStringLiteral("QToolButton{border: transparent; color: black;}");
    Make<QFrame>(frame, frameLeft, "frame");
    frame->setFixedHeight(28);
    frame->setStyleSheet(toolLook);
    auto* tools = new QHBoxLayout(frame);
    // Narrow gaps: the caption, the slider and the three tools fit the
    // column without the slider running under the first tool.
    tools->setContentsMargins(2, 0, 2, 0);
    tools->setSpacing(2);
    tools->addWidget(NewLabel(*this, m_plabel_Sensitivity, frame, "m_plabel_Sensitivity", "Sensitivity "));
    Make<CSlider>(m_pSlider_Sensitivity, frame, "m_pSlider_Sensitivity");
    m_pSlider_Sensitivity->setOrientation(Qt::Horizontal);
    m_pSlider_Sensitivity->setMinimumWidth(165);
    tools->addWidget(m_pSlider_Sensitivity);
    tools->addWidget(Make<CComboBox>(m_pcomboBox_DrawMode, frame, "m_pcomboBox_DrawMode"));
    // Keeps the three drawing tools at the right edge, apart from the slider and the mode box.
    tools->addStretch();
    tools->addWidget(DrawTool(*this, m_pbtnWhole, frame, "m_pbtnWhole", ":/images/StreamConfig/Draw/Full.png",
                              "Whole Area"));
    tools->addWidget(DrawTool(*this, m_pbtnDelete, frame, "m_pbtnDelete", ":/images/StreamConfig/Draw/Delete.png",
                              "Delete"));
    tools->addWidget(DrawTool(*this, m_pbtnDeleteAll, frame, "m_pbtnDeleteAll",
                              ":/images/StreamConfig/Draw/DeleteAll.png", "Delete All"));
    column->addWidget(frame);

    Make<QFrame>(m_pConfigTypeFrm, frameLeft, "m_pConfigTypeFrm");
    m_pConfigTypeFrm->setStyleSheet(toolLook);
    // Four buttons to a row, in the order of the pages, so row * 4 + column is the page index for
    // the first nine: Connection at (2, 0) gives 8. Privacy and Host Device would give 9 and 10,
    // for which the stack has no page.
    auto* buttons = new QGridLayout(m_pConfigTypeFrm);
    buttons->setSpacing(3);
    // Narrow above and below: the column fits the page of a window 768
    // pixels high.
    const QMargins sides = buttons->contentsMargins();
    // The left and right margins stay as the style gives them. Three rows of at least 90 px, two
    // gaps of 3 px and 2 px at both ends make a minimum height of 280 px.
    buttons->setContentsMargins(sides.left(), 2, sides.right(), 2);
    buttons->addWidget(PageButton(*this, btnPicture, m_pConfigTypeFrm, "btnPicture", "Picture\nSettings",
                                  "Picture.png"), 0, 0);
    buttons->addWidget(PageButton(*this, btnQuality, m_pConfigTypeFrm, "btnQuality", "Quality",
                                  "Resolution-Quality.png"), 0, 1);
    buttons->addWidget(PageButton(*this, btnShedule, m_pConfigTypeFrm, "btnShedule", "Schedule", "Schedule.png"),
                       0, 2);
    buttons->addWidget(PageButton(*this, btnOSD, m_pConfigTypeFrm, "btnOSD", "Display", "OSD.png"), 0, 3);
    buttons->addWidget(PageButton(*this, btnMotion, m_pConfigTypeFrm, "btnMotion", "Motion", "Motion.png"), 1, 0);
    buttons->addWidget(PageButton(*this, btnCover, m_pConfigTypeFrm, "btnCover", "Tampering", "Cover.png"), 1, 1);
    buttons->addWidget(PageButton(*this, btnVideoLoss, m_pConfigTypeFrm, "btnVideoLoss", "Video Loss",
                                  "Video-loss.png"), 1, 2);
    buttons->addWidget(PageButton(*this, btnPTZ, m_pConfigTypeFrm, "btnPTZ", "PTZ", "PTZ.png"), 1, 3);
    buttons->addWidget(PageButton(*this, btnConnection, m_pConfigTypeFrm, "btnConnection", "Connection",
                                  "Connection.png"), 2, 0);
    buttons->addWidget(PageButton(*this, btnPrivacy, m_pConfigTypeFrm, "btnPrivacy", "Privacy", "Privacy.png"), 2,
                       1);
    buttons->addWidget(PageButton(*this, btnHostDevice, m_pConfigTypeFrm, "btnHostDevice", "Host Device",
                                  "Host-Device.png"), 2, 2);
    column->addWidget(m_pConfigTypeFrm);

    Make<QFrame>(frame_7, frameLeft, "frame_7");
    auto* host = new QHBoxLayout(frame_7);
    host->setContentsMargins(9, 4, 4, 4);
    host->addWidget(NewButton(*this, m_pBtnDvrCfg, frame_7, "m_pBtnDvrCfg", "Host Device", 160, 24));
    host->addStretch();
    column->addWidget(frame_7);
    // Takes the height left over, so the parts above stay together at the top.
    column->addStretch();
}
