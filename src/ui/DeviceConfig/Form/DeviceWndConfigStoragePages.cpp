// The Channels, HDD and ZeroChannel pages.
#include "Ui_DeviceWndConfig.h"

#include "DeviceWndConfigLook.h"
#include "Public/CComboBox.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>

using namespace DeviceWndConfigLook;

namespace {

// The look both channel views share.
void SetChannelView(QListWidget* view)
{
    // Without a frame the viewport gets the full height of the view. Both channel views are held
    // at 180 pixels, so with 80-pixel cells two whole rows fit (160) and a third shows its top 20
    // pixels until the user scrolls.
    view->setFrameShape(QFrame::NoFrame);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No sideways bar is needed because Adjust, set below, lays the cells out again whenever the
    // view is resized, and they wrap at its width. Without Adjust, cells past a shrunken right
    // edge would be cut off with no bar to reach them.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Move events then arrive with no mouse button held, which anything that follows the pointer
    // over the cells depends on.
    view->setMouseTracking(true);
    view->setViewMode(QListView::IconMode);
    // Icon mode by itself lets the user drag items around. Static, set after it, pins them to
    // their grid cells.
    view->setMovement(QListView::Static);
    view->setResizeMode(QListView::Adjust);
    view->setSpacing(0);
    // Wide enough for "Camera 01" under its picture.
    view->setGridSize(QSize(84, 80));
    view->setWordWrap(true);
}

// The template argument is the concrete class, so the result fits a CPushButton* member without a
// cast. The button has no caption yet: the width is chosen here, the text arrives later from
// RetranslateStoragePages, so a longer caption needs a larger number at the call.
template <typename Button> Button* RowButton(QWidget* parent, const char* name, int width)
{
    auto* button = NewNamed<Button>(parent, name);
    FixWidth(button, width);
    return button;
}

// A button of the disk rows: at least its width, wider where its text needs.
template <typename Button> Button* DiskButton(QWidget* parent, const char* name, int width)
{
    auto* button = NewNamed<Button>(parent, name);
    // CaptionWidth takes the place of RowButton's FixWidth; that is the one difference between the
    // two helpers.
    CaptionWidth(button, width);
    return button;
}

// Puts the buttons left to right in list order and closes the row with a spacer that takes the
// spare width, which keeps them packed at the left. Despite its name, stretch is the spacer's
// preferred width in pixels and not a stretch factor. The layout is returned without a parent: the
// caller has to add it to another layout, which then owns it.
QHBoxLayout* ButtonRow(const char* name, std::initializer_list<QWidget*> buttons, int stretch)
{
    auto* row = new QHBoxLayout();
    row->setObjectName(QString::fromLatin1(name));
    for (QWidget* button : buttons)
        row->addWidget(button);
    row->addItem(new QSpacerItem(stretch, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

}  // namespace

// Builds the page as one grid, filled out of visual order. The row numbers decide what the user
// sees: 0 banner, 1 gap, 2 analog caption, 3 analog view, 4 its button, 5 digital caption, 6
// digital view, 7 add, modify, remove and refresh, 8 the IPC and protocol buttons. To insert
// something, renumber the rows below it; moving the statements changes nothing on screen.
void Ui_DeviceWndConfig::SetupChannelsPage()
{
    page_Channels = NewPage("page_Channels");
    gridLayout_9 = new QGridLayout(page_Channels);
    gridLayout_9->setObjectName(QStringLiteral("gridLayout_9"));
    label_52 = NewCaption(page_Channels, "label_52");
    label_52->setMinimumHeight(24);
    label_52->setMaximumHeight(24);
    gridLayout_9->addWidget(label_52, 2, 0);
    m_pAnalogView = NewNamed<QListWidget>(page_Channels, "m_pAnalogView");
    SetChannelView(m_pAnalogView);
    // Equal minimum and maximum heights pin the view at 180 pixels, so the Expanding policy has an
    // effect on its width only.
    m_pAnalogView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pAnalogView->setMinimumHeight(180);
    m_pAnalogView->setMaximumHeight(180);
    // Sorting is on before items arrive, so a row number says nothing about the order of
    // insertion. The comparison is by text: "Camera 10" comes before "Camera 2", while zero-padded
    // names such as "Camera 02" keep their numeric order. The digital view below is left unsorted
    // and keeps the order in which items are added.
    m_pAnalogView->setSortingEnabled(true);
    gridLayout_9->addWidget(m_pAnalogView, 3, 0, 1, 2);
    label_59 = NewCaption(page_Channels, "label_59");
    label_59->setMinimumHeight(24);
    gridLayout_9->addWidget(label_59, 5, 0);
    m_pDigitalView = NewNamed<QListWidget>(page_Channels, "m_pDigitalView");
    SetChannelView(m_pDigitalView);
    m_pDigitalView->setMinimumHeight(180);
    m_pDigitalView->setMaximumHeight(180);
    gridLayout_9->addWidget(m_pDigitalView, 6, 0, 1, 2);
    m_pAnalogChannelBtn = RowButton<CPushButton>(page_Channels, "m_pAnalogChannelBtn", 120);
    gridLayout_9->addWidget(m_pAnalogChannelBtn, 4, 0);
    m_pIPCNetCfgBtn = RowButton<CPushButton>(page_Channels, "m_pIPCNetCfgBtn", 110);
    m_pIPCPasswordCfgBtn = RowButton<CPushButton>(page_Channels, "m_pIPCPasswordCfgBtn", 150);
    m_pProManageBtn = RowButton<CPushButton>(page_Channels, "m_pProManageBtn", 200);
    // The braces convert the CPushButton pointers to QWidget*, which needs the full class from
    // CPushButton.h. This row is built before the one with the add button but goes beneath it,
    // into grid row 8.
    horizontalLayout_13 = ButtonRow("horizontalLayout_13", { m_pIPCNetCfgBtn, m_pIPCPasswordCfgBtn, m_pProManageBtn }, 212);
    gridLayout_9->addLayout(horizontalLayout_13, 8, 0);
    m_pDigitalAddBtn = RowButton<CPushButton>(page_Channels, "m_pDigitalAddBtn", 90);
    m_pDigitalModifyBtn = RowButton<CPushButton>(page_Channels, "m_pDigitalModifyBtn", 90);
    m_pDigitalRemBtn = RowButton<CPushButton>(page_Channels, "m_pDigitalRemBtn", 90);
    m_pRefreshBtn = RowButton<CPushButton>(page_Channels, "m_pRefreshBtn", 90);
    horizontalLayout_5 = ButtonRow("horizontalLayout_5",
                                   { m_pDigitalAddBtn, m_pDigitalModifyBtn, m_pDigitalRemBtn, m_pRefreshBtn }, 40);
    gridLayout_9->addLayout(horizontalLayout_5, 7, 0);
    // Runs after the buttons exist, since it goes through the member pointers themselves. They all
    // have the same type here, so the loop can deduce its list type; SetupHddPage mixes two button
    // types and has to name it.
    for (CPushButton* button : { m_pAnalogChannelBtn, m_pIPCNetCfgBtn, m_pIPCPasswordCfgBtn, m_pProManageBtn,
                                 m_pDigitalAddBtn, m_pDigitalModifyBtn, m_pDigitalRemBtn, m_pRefreshBtn })
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pChannelInfoLabel = NewBanner(page_Channels, "m_pChannelInfoLabel", 600, 60);
    // the form's minimum is the wider of the two
    m_pChannelInfoLabel->setMinimumSize(620, 60);
    gridLayout_9->addWidget(m_pChannelInfoLabel, 0, 0);
    // A Fixed vertical policy keeps the gap under the banner at 13 pixels however tall the page
    // gets.
    gridLayout_9->addItem(new QSpacerItem(20, 13, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
}

// Builds the disk page in one outer grid with three nested parts. The rows from the top are 0
// banner, 1 gap, 2 RAID check box, 3 and 4 the two button rows, 5 the disk table, 6 the formatting
// progress, 8 the storage mode frame. Row 7 holds nothing and takes no height of its own. The
// button rows are created last although they sit above the table.
void Ui_DeviceWndConfig::SetupHddPage()
{
    page_HDD = NewPage("page_HDD");
    gridLayout_27 = NewPageGrid(page_HDD, "gridLayout_27");
    m_pHddInfoLabel = NewBanner(page_HDD, "m_pHddInfoLabel", 600, 60);
    gridLayout_27->addWidget(m_pHddInfoLabel, 0, 0);
    gridLayout_27->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    m_pcheckBoxRaid = NewNamed<QCheckBox>(page_HDD, "m_pcheckBoxRaid");
    gridLayout_27->addWidget(m_pcheckBoxRaid, 2, 0);
    m_pHDDTreeView = NewNamed<CTableView>(page_HDD, "m_pHDDTreeView");
    // The table asks for extra space in both directions, while the button rows are held to a Fixed
    // height further down. Height gained by enlarging the window therefore goes to the disk list.
    m_pHDDTreeView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Zero means no explicit lower bound, so the layout goes by the table's own minimum size hint.
    m_pHDDTreeView->setMinimumSize(0, 0);
    gridLayout_27->addWidget(m_pHDDTreeView, 5, 0);

    gridLayout_17 = new QGridLayout();
    gridLayout_17->setObjectName(QStringLiteral("gridLayout_17"));
    label_222 = NewCaption(page_HDD, "label_222");
    label_222->setMinimumHeight(24);
    label_222->setMaximumWidth(90);
    label_222->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_222->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The caption covers rows 0 to 2 of the inner grid and the disk number sits beside it in row
    // 1. The bar fills row 3 under both, followed by a fixed gap and the Format button.
    gridLayout_17->addWidget(label_222, 0, 0, 3, 1);
    m_plabelFormatHDDNum = NewNamed<QLabel>(page_HDD, "m_plabelFormatHDDNum");
    m_plabelFormatHDDNum->setMinimumHeight(24);
    gridLayout_17->addWidget(m_plabelFormatHDDNum, 1, 1);
    m_pHDDProgressBar = NewNamed<QProgressBar>(page_HDD, "m_pHDDProgressBar");
    // A new QProgressBar holds -1, which lies below its default range of 0 to 100 and counts as
    // not started. Zero puts it at the start of the range.
    m_pHDDProgressBar->setValue(0);
    m_pHDDProgressBar->setTextVisible(false);
    // The format has a visible effect only once setTextVisible(true) is called; a value of 42 in
    // the default range would then read "42%".
    m_pHDDProgressBar->setFormat(QStringLiteral("%p%"));
    gridLayout_17->addWidget(m_pHDDProgressBar, 3, 0, 1, 2);
    gridLayout_17->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 3, 2);
    m_pHDDFromatBtn = NewNamed<CPushButton>(page_HDD, "m_pHDDFromatBtn");
    FixSize(m_pHDDFromatBtn, 90, 24);
    gridLayout_17->addWidget(m_pHDDFromatBtn, 3, 3);
    gridLayout_27->addLayout(gridLayout_17, 6, 0);

    m_pStorageModeframe = NewNamed<QFrame>(page_HDD, "m_pStorageModeframe");
    m_pStorageModeframe->setFrameShape(QFrame::StyledPanel);
    m_pStorageModeframe->setFrameShadow(QFrame::Raised);
    gridLayout_26 = new QGridLayout(m_pStorageModeframe);
    gridLayout_26->setObjectName(QStringLiteral("gridLayout_26"));
    // Only the left margin is to change, and the setter takes four values, so the other three are
    // read first and passed back. The layout is already installed on the frame, so they are the
    // style's margins for a top-level layout. With the left one at 0 the caption starts at the
    // frame's contents edge.
    int left, top, right, bottom;
    gridLayout_26->getContentsMargins(&left, &top, &right, &bottom);
    gridLayout_26->setContentsMargins(0, top, right, bottom);
    m_plabel_StorageMode = NewCaption(m_pStorageModeframe, "m_plabel_StorageMode");
    gridLayout_26->addWidget(m_plabel_StorageMode, 0, 0);
    line_2 = NewLine(m_pStorageModeframe, "line_2");
    // The line runs from column 1 to column 5, the last one used by the row below. Another button
    // in that row needs a new column before the spacer and a longer span here.
    gridLayout_26->addWidget(line_2, 0, 1, 1, 5);
    m_pcomboBox_StorageMode = NewNamed<QComboBox>(m_pStorageModeframe, "m_pcomboBox_StorageMode");
    FixWidth(m_pcomboBox_StorageMode, 150);
    // Spanning columns 0 and 1 lets the 150-pixel box reach past the caption's column, so the
    // caption above does not have to be widened to match it.
    gridLayout_26->addWidget(m_pcomboBox_StorageMode, 1, 0, 1, 2);
    m_pHDDGroupBtn = DiskButton<CPushButton>(m_pStorageModeframe, "m_pHDDGroupBtn", 140);
    gridLayout_26->addWidget(m_pHDDGroupBtn, 1, 2);
    m_pQuotaBtn = DiskButton<CPushButton>(m_pStorageModeframe, "m_pQuotaBtn", 85);
    gridLayout_26->addWidget(m_pQuotaBtn, 1, 3);
    m_pDrawFrameBtn = DiskButton<CPushButton>(m_pStorageModeframe, "m_pDrawFrameBtn", 85);
    gridLayout_26->addWidget(m_pDrawFrameBtn, 1, 4);
    // Takes the spare width in the last column, which keeps the box and the three buttons together
    // at the left.
    gridLayout_26->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 5);
    gridLayout_27->addWidget(m_pStorageModeframe, 8, 0);

    m_pHDDModBtn = DiskButton<CPushButton>(page_HDD, "m_pHDDModBtn", 150);
    m_pNFSBtn = DiskButton<CPushButton>(page_HDD, "m_pNFSBtn", 190);
    m_pRaidConfigBtn = DiskButton<QPushButton>(page_HDD, "m_pRaidConfigBtn", 135);
    horizontalLayout_7 = ButtonRow("horizontalLayout_7", { m_pHDDModBtn, m_pNFSBtn, m_pRaidConfigBtn }, 40);
    gridLayout_27->addLayout(horizontalLayout_7, 3, 0);
    m_pSATASASConfigBtn = DiskButton<QPushButton>(page_HDD, "m_pSATASASConfigBtn", 190);
    m_pHDDDeleteBtn = DiskButton<CPushButton>(page_HDD, "m_pHDDDeleteBtn", 150);
    m_pLogBackupBtn = DiskButton<QPushButton>(page_HDD, "m_pLogBackupBtn", 135);
    horizontalLayout_15
        = ButtonRow("horizontalLayout_15", { m_pSATASASConfigBtn, m_pHDDDeleteBtn, m_pLogBackupBtn }, 40);
    gridLayout_27->addLayout(horizontalLayout_15, 4, 0);
    // The list type is spelled out because the buttons are a mix of CPushButton and QPushButton,
    // from which a plain braced list could not deduce one. Naming the base class converts them
    // all. The Fixed vertical policy stops the rows from growing and taking height from the table.
    for (QPushButton* button : std::initializer_list<QPushButton*> { m_pHDDModBtn, m_pNFSBtn, m_pRaidConfigBtn,
             m_pSATASASConfigBtn, m_pHDDDeleteBtn, m_pLogBackupBtn, m_pHDDGroupBtn, m_pQuotaBtn, m_pDrawFrameBtn })
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Builds two headed groups in a nested grid: a heading in row 0 with settings in rows 1 to 3, then
// a heading in row 5 with settings in rows 6 and 7, and the button in row 8. Row 4 stays empty
// between the groups. Column 0 holds the labels, column 1 the controls, and column 2 is used only
// by the heading lines.
void Ui_DeviceWndConfig::SetupZeroChannelPage()
{
    page_ZeroChannel = NewPage("page_ZeroChannel");
    m_pZeroInfoLabel = NewBanner(page_ZeroChannel, "m_pZeroInfoLabel", 600, 60);
    formLayout_8 = NewBannerForm(page_ZeroChannel, "formLayout_8", m_pZeroInfoLabel);
    gridLayout_50 = new QGridLayout();
    gridLayout_50->setObjectName(QStringLiteral("gridLayout_50"));
    gridLayout_50->setHorizontalSpacing(6);
    gridLayout_50->setVerticalSpacing(8);
    int left, top, right, bottom;
    // The grid has no parent yet, and Qt reports margins of 0 for such a layout. Writing them back
    // makes them explicit, so the grid adds no border of its own inside the form.
    gridLayout_50->getContentsMargins(&left, &top, &right, &bottom);
    gridLayout_50->setContentsMargins(0, 0, right, bottom);
    // Adds a group heading with a line to its right. Label and line are references to pointers, so
    // the call fills in the members passed to it. Inside the lambda these parameters hide the
    // members called label and line, which belong to the General page and the frame.
    const auto caption = [this](QLabel*& label, const char* name, QFrame*& line, const char* lineName, int width,
                                int row) {
        label = NewCaption(page_ZeroChannel, name);
        CaptionWidth(label, width);
        label->setMinimumHeight(24);
        gridLayout_50->addWidget(label, row, 0);
        line = NewLine(page_ZeroChannel, lineName);
        gridLayout_50->addWidget(line, row, 1, 1, 2);
    };
    // Adds one row with a label and a 200-pixel box, storing both through the references. The row
    // is given by the caller, and two calls with the same row would stack their widgets in one
    // cell.
    const auto setting = [this](QLabel*& label, const char* labelName, int width, CComboBox*& box,
                                const char* boxName, int row) {
        label = NewNamed<QLabel>(page_ZeroChannel, labelName);
        CaptionWidth(label, width);
        gridLayout_50->addWidget(label, row, 0);
        box = NewNamed<CComboBox>(page_ZeroChannel, boxName);
        FixWidth(box, 200);
        gridLayout_50->addWidget(box, row, 1);
    };
    caption(label_223, "label_223", line_34, "line_34", 130, 0);
    setting(label_226, "label_226", 140, m_pcomboBox_zero_coding, "m_pcomboBox_zero_coding", 1);
    setting(label_224, "label_224", 130, m_pcomboBox_zero_bitrate, "m_pcomboBox_zero_bitrate", 2);
    setting(label_225, "label_225", 130, m_pcomboBox_zero_rate, "m_pcomboBox_zero_rate", 3);
    caption(label_230, "label_230", line_35, "line_35", 135, 5);
    setting(label_231, "label_231", 130, m_pcomboBox_zero_mode, "m_pcomboBox_zero_mode", 6);
    setting(label_228, "label_228", 130, m_pcomboBox_zero_dwelltime, "m_pcomboBox_zero_dwelltime", 7);
    // This row ends in a button instead of a combo box, so it is built by hand and not through the
    // helper above.
    label_227 = NewNamed<QLabel>(page_ZeroChannel, "label_227");
    FixWidth(label_227, 130);
    gridLayout_50->addWidget(label_227, 8, 0);
    m_ppushButton_zero_settings = NewNamed<CPushButton>(page_ZeroChannel, "m_ppushButton_zero_settings");
    FixWidth(m_ppushButton_zero_settings, 90);
    // Growing in height, the last row would spread the page's free height
    // around its rows.
    m_ppushButton_zero_settings->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_ppushButton_zero_settings->setMaximumHeight(24);
    gridLayout_50->addWidget(m_ppushButton_zero_settings, 8, 1);
    // Hands the finished grid to the form, which owns it from here on. The banner was already
    // passed to NewBannerForm, and the grid goes into form row 2, in the label column.
    formLayout_8->setLayout(2, QFormLayout::LabelRole, gridLayout_50);
}

// Sets the texts of the Channels, HDD and ZeroChannel pages. It dereferences the widget pointers
// directly, so the three setup methods must have run. It can run again for a new language, but the
// banners and m_plabelFormatHDDNum are then emptied, and text put there at run time has to be set
// anew.
void Ui_DeviceWndConfig::RetranslateStoragePages()
{
    m_pChannelInfoLabel->setText(QString());
    label_52->setText(FormText("Analog Channels:"));
    // The two trailing spaces are part of the string passed to FormText, so a lookup by source
    // text has to include them.
    label_59->setText(FormText("Digital Channels:  "));
    m_pAnalogChannelBtn->setText(FormText("En/Disable"));
    m_pIPCNetCfgBtn->setText(FormText("Net Config"));
    m_pIPCPasswordCfgBtn->setText(FormText("Password Config"));
    m_pProManageBtn->setText(FormText("Custom Protocol Manage"));
    m_pDigitalAddBtn->setText(FormText("Add"));
    m_pDigitalModifyBtn->setText(FormText("Modify"));
    m_pDigitalRemBtn->setText(FormText("Remove"));
    m_pRefreshBtn->setText(FormText("Refresh"));

    m_pHddInfoLabel->setText(QString());
    m_pcheckBoxRaid->setText(FormText("Disk Raid"));
    label_222->setText(FormText("Progress:"));
    m_plabelFormatHDDNum->setText(QString());
    m_pHDDFromatBtn->setText(FormText("Format"));
    m_plabel_StorageMode->setText(FormText("Storage Mode:"));
    m_pHDDGroupBtn->setText(FormText("HDD Group Attribute"));
    m_pQuotaBtn->setText(FormText("Quota"));
    m_pDrawFrameBtn->setText(FormText("Draw Frame"));
    m_pHDDModBtn->setText(FormText("Modify"));
    m_pNFSBtn->setText(FormText("NFS Config"));
    m_pRaidConfigBtn->setText(FormText("Raid Config"));
    m_pSATASASConfigBtn->setText(FormText("eSATA/miniSAS Config"));
    m_pHDDDeleteBtn->setText(FormText("Delete Invalid Disk"));
    m_pLogBackupBtn->setText(FormText("Device Log Backup"));

    m_pZeroInfoLabel->setText(QString());
    // Pairs the labels with their texts so that one loop can set them. The pointers are copied
    // when the array is built, on every call, which is why it is a local and not a static table: a
    // static one would keep the labels of the first form created.
    const std::pair<QLabel*, const char*> labels[] = { { label_223, "Parameter Settings" },
        { label_226, "Zero-channel Coding:" }, { label_224, "Max Bitrate:" }, { label_225, "Frame Rate:" },
        { label_230, "Split Screen settings" }, { label_231, "Mode:" }, { label_228, "Dwell Time:" },
        { label_227, "Camera Order:" } };
    for (const auto& label : labels)
        label.first->setText(FormText(label.second));
    m_ppushButton_zero_settings->setText(FormText("Settings"));
}
