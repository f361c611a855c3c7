#include "Ui_NVRWndConfig.h"

#include "DeviceConfig/Form/DeviceWndConfigLook.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/CValidateLineEdit.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"
#include "Widget/CListWidget.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

using DeviceWndConfigLook::CaptionWidth;
using DeviceWndConfigLook::FixSize;
using DeviceWndConfigLook::FixWidth;
using DeviceWndConfigLook::NewBanner;
using DeviceWndConfigLook::NewCaption;
using DeviceWndConfigLook::NewLine;
using DeviceWndConfigLook::NewNamed;
using DeviceWndConfigLook::NewPage;
using DeviceWndConfigLook::SetupPageList;

namespace {

struct ListRow {
    const char* text;
    const char* icon;
};

const ListRow kListRows[Ui_NVRWndConfig::kPageCount] = {
    { QT_TRANSLATE_NOOP("NVRWndConfig", "Status"), ":/images/DeviceConfig/devic-config/Status.png" },
    { QT_TRANSLATE_NOOP("NVRWndConfig", "General"), ":/images/DeviceConfig/devic-config/General.png" },
    { QT_TRANSLATE_NOOP("NVRWndConfig", "Channels"), ":/images/DeviceConfig/devic-config/Channel.png" },
    { QT_TRANSLATE_NOOP("NVRWndConfig", "Schedule"), ":/images/DeviceConfig/devic-config/Other.png" },
    { QT_TRANSLATE_NOOP("NVRWndConfig", "Network"), ":/images/DeviceConfig/devic-config/Network.png" },
    { QT_TRANSLATE_NOOP("NVRWndConfig", "User"), ":/images/DeviceConfig/devic-config/User.png" },
    { QT_TRANSLATE_NOOP("NVRWndConfig", "HDD"), ":/images/DeviceConfig/devic-config/HDD.png" },
    { QT_TRANSLATE_NOOP("NVRWndConfig", "Exception"), ":/images/DeviceConfig/devic-config/Exception.png" },
    { QT_TRANSLATE_NOOP("NVRWndConfig", "Files"), ":/images/DeviceConfig/devic-config/File.png" },
    { QT_TRANSLATE_NOOP("NVRWndConfig", "Log"), ":/images/DeviceConfig/devic-config/Log.png" },
};

QString Text(const char* text)
{
    return QCoreApplication::translate("NVRWndConfig", text);
}

// A page with its banner and the gap under it; the content goes below.
QGridLayout* PageGrid(QWidget* page, QLabel* banner)
{
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(20, 10, 20, 10);
    grid->setVerticalSpacing(8);
    grid->addWidget(banner, 0, 0, 1, 6);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    return grid;
}

QLabel* Caption(QWidget* page, const char* name, int width = 130)
{
    auto* label = NewNamed<QLabel>(page, name);
    CaptionWidth(label, width);
    label->setMinimumHeight(24);
    return label;
}

CPushButton* Button(QWidget* parent, const char* name, int width, int height, const char* icon = nullptr)
{
    auto* button = NewNamed<CPushButton>(parent, name);
    FixSize(button, width, height);
    if (icon)
        button->setIcon(qZelvio::CachedIcon(QString::fromLatin1(icon)));
    return button;
}

template <typename Field> Field* Wide(QWidget* page, const char* name, int width)
{
    auto* field = NewNamed<Field>(page, name);
    FixWidth(field, width);
    return field;
}

void Stretch(QGridLayout* grid, int row, int column)
{
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), row, column);
}

void FillBelow(QGridLayout* grid, int row)
{
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0);
}

}  // namespace

void Ui_NVRWndConfig::setupUi(QWidget* NVRWndConfig)
{
    if (NVRWndConfig->objectName().isEmpty())
        NVRWndConfig->setObjectName(QStringLiteral("NVRWndConfig"));
    NVRWndConfig->resize(887, 599);
    NVRWndConfig->setStyleSheet(QStringLiteral("QWidget#NVRWndConfig{background-color: rgb(204, 204, 204);}"));
    gridLayout = new QGridLayout(NVRWndConfig);
    gridLayout->setContentsMargins(6, 6, 6, 6);
    gridLayout->setHorizontalSpacing(6);
    gridLayout->setVerticalSpacing(8);

    m_pListWidget = NewNamed<QListWidget>(NVRWndConfig, "m_pListWidget");
    SetupPageList(m_pListWidget, kListRows);
    m_pListWidget->setSortingEnabled(false);
    gridLayout->addWidget(m_pListWidget, 0, 0);

    m_pStackedWidget = NewNamed<QStackedWidget>(NVRWndConfig, "m_pStackedWidget");
    m_pStackedWidget->setStyleSheet(QStringLiteral(
        "QStackedWidget#m_pStackedWidget{background-color: rgb(222, 222, 222);border-radius: 4px;}"));
    SetupStatusPage();
    SetupGeneralPage();
    SetupChannelsPage();
    SetupSchedulePage();
    SetupNetworkPage();
    SetupUserPage();
    SetupHddPage();
    SetupExceptionPage();
    SetupFilesPage();
    SetupLogPage();
    for (int index = 0; index < kPageCount; ++index)
        m_pStackedWidget->addWidget(Page(index));
    gridLayout->addWidget(m_pStackedWidget, 0, 1);
    SetupButtonRow(NVRWndConfig);

    retranslateUi(NVRWndConfig);
    m_pListWidget->setCurrentRow(0);
    m_pStackedWidget->setCurrentIndex(0);
    SetTabOrder();
}

QWidget* Ui_NVRWndConfig::Page(int index) const
{
    QWidget* const pages[kPageCount] = { page_0, page_1, page_2, page_schedule, page_3, page_5, page_6, page_7,
        page_8, page_9 };
    return index >= 0 && index < kPageCount ? pages[index] : nullptr;
}

QLabel* Ui_NVRWndConfig::Banner(int index) const
{
    QLabel* const banners[kPageCount] = { m_pStatusInfoLabel, m_pGeneralInfoLabel, m_pChannelInfoLabel,
        m_pScheduleInfoLabel, m_pNetworkInfoLabel, m_pUserInfoLabel, m_pHddInfoLabel, m_pExceptionInfoLabel,
        m_pFileInfoLabel, m_pLogInfoLabel };
    return index >= 0 && index < kPageCount ? banners[index] : nullptr;
}

void Ui_NVRWndConfig::SetupStatusPage()
{
    page_0 = NewPage("page_0");
    m_pStatusInfoLabel = NewBanner(page_0, "m_pStatusInfoLabel", 600, 60);
    QGridLayout* grid = PageGrid(page_0, m_pStatusInfoLabel);
    label_5 = Caption(page_0, "label_5");
    m_plineEdit_DeviceType = Wide<QLineEdit>(page_0, "m_plineEdit_DeviceType", 200);
    label_7 = Caption(page_0, "label_7");
    m_plineEdit_ChannelNumber = Wide<QLineEdit>(page_0, "m_plineEdit_ChannelNumber", 200);
    label_8 = Caption(page_0, "label_8");
    m_plineEdit_HDDNumber = Wide<QLineEdit>(page_0, "m_plineEdit_HDDNumber", 200);
    grid->addWidget(label_5, 2, 0);
    grid->addWidget(m_plineEdit_DeviceType, 2, 1);
    grid->addWidget(label_7, 3, 0);
    grid->addWidget(m_plineEdit_ChannelNumber, 3, 1);
    grid->addWidget(label_8, 4, 0);
    grid->addWidget(m_plineEdit_HDDNumber, 4, 1);
    label_10 = Caption(page_0, "label_10");
    grid->addWidget(label_10, 5, 0, 1, 2);
    m_plineEdit_SerialNumber = NewNamed<QLineEdit>(page_0, "m_plineEdit_SerialNumber");
    m_plineEdit_SerialNumber->setReadOnly(true);
    grid->addWidget(m_plineEdit_SerialNumber, 6, 0, 1, 3);
    label_25 = NewCaption(page_0, "label_25");
    label_25->setMinimumHeight(24);
    line_3 = NewLine(page_0, "line_3");
    grid->addWidget(label_25, 7, 0);
    grid->addWidget(line_3, 7, 1, 1, 2);
    const std::pair<QLabel**, const char*> captions[] = { { &label_26, "label_26" }, { &label_27, "label_27" },
        { &label_28, "label_28" }, { &label_29, "label_29" } };
    QLabel** values[] = { &m_plabel_Version, &m_plabel_EncodeVersion, &m_plabel_PanelVersion,
        &m_plabel_HardwareVersion };
    const char* valueNames[] = { "m_plabel_Version", "m_plabel_EncodeVersion", "m_plabel_PanelVersion",
        "m_plabel_HardwareVersion" };
    for (int i = 0; i < 4; ++i) {
        *captions[i].first = Caption(page_0, captions[i].second);
        *values[i] = NewNamed<QLabel>(page_0, valueNames[i]);
        grid->addWidget(*captions[i].first, 8 + i, 0);
        grid->addWidget(*values[i], 8 + i, 1, 1, 2);
    }
    Stretch(grid, 2, 3);
    FillBelow(grid, 12);
}

void Ui_NVRWndConfig::SetupGeneralPage()
{
    page_1 = NewPage("page_1");
    m_pGeneralInfoLabel = NewBanner(page_1, "m_pGeneralInfoLabel", 600, 60);
    QGridLayout* grid = PageGrid(page_1, m_pGeneralInfoLabel);
    label_11 = NewCaption(page_1, "label_11");
    label_11->setMinimumHeight(24);
    grid->addWidget(label_11, 2, 0, 1, 2);
    label = Caption(page_1, "label");
    m_plineEdit_DeviceName = Wide<CValidateLineEdit>(page_1, "m_plineEdit_DeviceName", 200);
    label_2 = Caption(page_1, "label_2");
    m_plineEdit_DeviceNumber = Wide<QLineEdit>(page_1, "m_plineEdit_DeviceNumber", 200);
    label_3 = Caption(page_1, "label_3");
    m_pcomboBox_RecordReplace = Wide<CComboBox>(page_1, "m_pcomboBox_RecordReplace", 200);
    grid->addWidget(label, 3, 0);
    grid->addWidget(m_plineEdit_DeviceName, 3, 1);
    grid->addWidget(label_2, 4, 0);
    grid->addWidget(m_plineEdit_DeviceNumber, 4, 1);
    grid->addWidget(label_3, 5, 0);
    grid->addWidget(m_pcomboBox_RecordReplace, 5, 1);
    Stretch(grid, 3, 2);
    FillBelow(grid, 6);
}

void Ui_NVRWndConfig::SetupChannelsPage()
{
    page_2 = NewPage("page_2");
    m_pChannelInfoLabel = NewBanner(page_2, "m_pChannelInfoLabel", 600, 60);
    QGridLayout* grid = PageGrid(page_2, m_pChannelInfoLabel);
    label_59 = NewCaption(page_2, "label_59");
    label_59->setMinimumHeight(24);
    grid->addWidget(label_59, 2, 0, 1, 3);
    m_pDigitalAddBtn = Button(page_2, "m_pDigitalAddBtn", 95, 24, ":/images/button/tool_btn_add.png");
    m_pDigitalRemBtn = Button(page_2, "m_pDigitalRemBtn", 95, 24, ":/images/button/Remove.png");
    grid->addWidget(m_pDigitalAddBtn, 3, 0);
    grid->addWidget(m_pDigitalRemBtn, 3, 1);
    Stretch(grid, 3, 2);
    m_pDigitalView = NewNamed<CListWidget>(page_2, "m_pDigitalView");
    m_pDigitalView->setViewMode(QListView::IconMode);
    m_pDigitalView->setIconSize(QSize(100, 100));
    m_pDigitalView->setGridSize(QSize(60, 100));
    m_pDigitalView->setMovement(QListView::Static);
    m_pDigitalView->setResizeMode(QListView::Adjust);
    m_pDigitalView->setSpacing(0);
    m_pDigitalView->setWordWrap(true);
    m_pDigitalView->setFrameShape(QFrame::NoFrame);
    m_pDigitalView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pDigitalView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pDigitalView->setMouseTracking(true);
    m_pDigitalView->setMinimumHeight(75);
    grid->addWidget(m_pDigitalView, 4, 0, 1, 4);
    scrollArea = NewNamed<QScrollArea>(page_2, "scrollArea");
    scrollArea->setMaximumHeight(72);
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = NewNamed<QWidget>(nullptr, "scrollAreaWidgetContents");
    auto* contents = new QVBoxLayout(scrollAreaWidgetContents);
    m_pIpcInfoLabel = NewNamed<QLabel>(scrollAreaWidgetContents, "m_pIpcInfoLabel");
    m_pIpcInfoLabel->setStyleSheet(QStringLiteral("background-color: rgb(213, 211, 212);\nmargin: 3px;"));
    contents->addWidget(m_pIpcInfoLabel);
    scrollArea->setWidget(scrollAreaWidgetContents);
    grid->addWidget(scrollArea, 5, 0, 1, 4);
}

void Ui_NVRWndConfig::SetupSchedulePage()
{
    page_schedule = NewPage("page_schedule");
    m_pScheduleInfoLabel = NewBanner(page_schedule, "m_pScheduleInfoLabel", 600, 60);
    QGridLayout* grid = PageGrid(page_schedule, m_pScheduleInfoLabel);
    grid->setSizeConstraint(QLayout::SetDefaultConstraint);
    label_4 = Caption(page_schedule, "label_4");
    m_pComboBoxChannel = Wide<CComboBox>(page_schedule, "m_pComboBoxChannel", 140);
    label_6 = Caption(page_schedule, "label_6");
    m_pComboBoxSchedule = Wide<CScheduleComBoBox>(page_schedule, "m_pComboBoxSchedule", 140);
    m_pbtnScheduleCopy = NewNamed<QPushButton>(page_schedule, "m_pbtnScheduleCopy");
    m_pbtnScheduleCopy->setMinimumWidth(90);
    grid->addWidget(label_4, 2, 0);
    grid->addWidget(m_pComboBoxChannel, 2, 1);
    grid->addWidget(label_6, 3, 0);
    grid->addWidget(m_pComboBoxSchedule, 3, 1);
    grid->addWidget(m_pbtnScheduleCopy, 3, 2);
    Stretch(grid, 2, 3);
    FillBelow(grid, 4);
}

void Ui_NVRWndConfig::SetupNetworkPage()
{
    page_3 = NewPage("page_3");
    m_pNetworkInfoLabel = NewBanner(page_3, "m_pNetworkInfoLabel", 600, 60);
    QGridLayout* grid = PageGrid(page_3, m_pNetworkInfoLabel);
    label_162 = NewCaption(page_3, "label_162");
    FixWidth(label_162, 130);
    line_4 = NewLine(page_3, "line_4");
    grid->addWidget(label_162, 2, 0);
    grid->addWidget(line_4, 2, 1, 1, 2);
    label_163 = Caption(page_3, "label_163");
    m_pcomboBox_NICType = Wide<CComboBox>(page_3, "m_pcomboBox_NICType", 200);
    grid->addWidget(label_163, 3, 0);
    grid->addWidget(m_pcomboBox_NICType, 3, 1);
    label_158 = Caption(page_3, "label_158");
    m_plineEdit_IPAddress = Wide<QLineEdit>(page_3, "m_plineEdit_IPAddress", 200);
    m_pcheckBox_ObtainAuto = Wide<QCheckBox>(page_3, "m_pcheckBox_ObtainAuto", 130);
    grid->addWidget(label_158, 4, 0);
    grid->addWidget(m_plineEdit_IPAddress, 4, 1);
    grid->addWidget(m_pcheckBox_ObtainAuto, 4, 2);
    const struct {
        QLabel** caption;
        const char* captionName;
        QLineEdit** field;
        const char* fieldName;
    } rows[] = {
        { &label_165, "label_165", &m_plineEdit_DevicePort, "m_plineEdit_DevicePort" },
        { &label_159, "label_159", &m_plineEdit_Mask, "m_plineEdit_Mask" },
        { &label_160, "label_160", &m_plineEdit_Gateway, "m_plineEdit_Gateway" },
        { &label_157, "label_157", &m_plineEdit_MAC, "m_plineEdit_MAC" },
    };
    int row = 5;
    for (const auto& entry : rows) {
        *entry.caption = Caption(page_3, entry.captionName);
        *entry.field = Wide<QLineEdit>(page_3, entry.fieldName, 200);
        grid->addWidget(*entry.caption, row, 0);
        grid->addWidget(*entry.field, row, 1);
        ++row;
    }
    const struct {
        QLabel** caption;
        const char* captionName;
        CPushButton** button;
        const char* buttonName;
    } buttons[] = {
        { &label_13, "label_13", &pNTPBtn, "pNTPBtn" },
        { &label_16, "label_16", &pDDNSBtn, "pDDNSBtn" },
        { &label_23, "label_23", &pAdvanceBtn, "pAdvanceBtn" },
    };
    for (const auto& entry : buttons) {
        *entry.caption = Caption(page_3, entry.captionName);
        *entry.button = Button(page_3, entry.buttonName, 90, 24);
        grid->addWidget(*entry.caption, row, 0);
        grid->addWidget(*entry.button, row, 1, Qt::AlignLeft);
        ++row;
    }
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void Ui_NVRWndConfig::SetupUserPage()
{
    page_5 = NewPage("page_5");
    m_pUserInfoLabel = NewBanner(page_5, "m_pUserInfoLabel", 600, 60);
    QGridLayout* grid = PageGrid(page_5, m_pUserInfoLabel);
    auto* buttons = new QHBoxLayout();
    m_pUserAddBtn = Button(page_5, "m_pUserAddBtn", 95, 24, ":/images/button/tool_btn_add.png");
    m_pUserModifyBtn = Button(page_5, "m_pUserModifyBtn", 95, 24, ":/images/button/Modify.png");
    m_pUserRemoveBtn = Button(page_5, "m_pUserRemoveBtn", 95, 24, ":/images/button/Remove.png");
    for (CPushButton* button : { m_pUserAddBtn, m_pUserModifyBtn, m_pUserRemoveBtn }) {
        button->setIconSize(QSize(24, 24));
        buttons->addWidget(button);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 2, 0, 1, 6);
    m_pUserTreeView = NewNamed<CTableView>(page_5, "m_pUserTreeView");
    grid->addWidget(m_pUserTreeView, 3, 0, 1, 6);
}

void Ui_NVRWndConfig::SetupHddPage()
{
    page_6 = NewPage("page_6");
    m_pHddInfoLabel = NewBanner(page_6, "m_pHddInfoLabel", 600, 60);
    QGridLayout* grid = PageGrid(page_6, m_pHddInfoLabel);
    m_pHDDTreeView = NewNamed<CTableView>(page_6, "m_pHDDTreeView");
    grid->addWidget(m_pHDDTreeView, 2, 0, 1, 6);
    m_pHDDFromatBtn = Button(page_6, "m_pHDDFromatBtn", 90, 24);
    Stretch(grid, 3, 0);
    grid->addWidget(m_pHDDFromatBtn, 3, 5);
    m_pLabelFormatHDDNo = NewNamed<QLabel>(page_6, "m_pLabelFormatHDDNo");
    m_pLabelFormatHDDNo->setMinimumHeight(24);
    grid->addWidget(m_pLabelFormatHDDNo, 4, 0, 1, 6);
    label_222 = NewCaption(page_6, "label_222");
    label_222->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(label_222, 5, 0, 1, 6);
    m_pHDDProgressBar = NewNamed<QProgressBar>(page_6, "m_pHDDProgressBar");
    m_pHDDProgressBar->setValue(0);
    m_pHDDProgressBar->setTextVisible(false);
    m_pHDDProgressBar->setFormat(QStringLiteral("%p%"));
    grid->addWidget(m_pHDDProgressBar, 6, 0, 1, 6);
}

void Ui_NVRWndConfig::SetupExceptionPage()
{
    page_7 = NewPage("page_7");
    m_pExceptionInfoLabel = NewBanner(page_7, "m_pExceptionInfoLabel", 600, 60);
    QGridLayout* grid = PageGrid(page_7, m_pExceptionInfoLabel);
    label_140 = Caption(page_7, "label_140");
    m_pcomboBox_ExceptionType = Wide<CComboBox>(page_7, "m_pcomboBox_ExceptionType", 200);
    grid->addWidget(label_140, 2, 0);
    grid->addWidget(m_pcomboBox_ExceptionType, 2, 1);
    Stretch(grid, 2, 2);
    label_138 = NewCaption(page_7, "label_138");
    FixWidth(label_138, 160);
    line_11 = NewLine(page_7, "line_11");
    FixSize(line_11, 260, 16);
    grid->addWidget(label_138, 3, 0);
    grid->addWidget(line_11, 3, 1);
    m_pExceptioncheckBox_Audio = NewNamed<QCheckBox>(page_7, "m_pExceptioncheckBox_Audio");
    m_pExceptioncheckBox_Upcenter = NewNamed<QCheckBox>(page_7, "m_pExceptioncheckBox_Upcenter");
    grid->addWidget(m_pExceptioncheckBox_Audio, 4, 0, 1, 2);
    grid->addWidget(m_pExceptioncheckBox_Upcenter, 5, 0, 1, 2);
    FillBelow(grid, 6);
}

void Ui_NVRWndConfig::SetupFilesPage()
{
    page_8 = NewPage("page_8");
    m_pFileInfoLabel = NewBanner(page_8, "m_pFileInfoLabel", 600, 60);
    QGridLayout* grid = PageGrid(page_8, m_pFileInfoLabel);
    label_19 = Caption(page_8, "label_19", 110);
    m_pcomboBoxChannel = NewNamed<CComboBox>(page_8, "m_pcomboBoxChannel");
    m_pcomboBoxChannel->setMinimumWidth(140);
    m_pcomboBoxChannel->setMaximumWidth(160);
    label_20 = Caption(page_8, "label_20", 110);
    m_pcomboBoxAttribute = Wide<CComboBox>(page_8, "m_pcomboBoxAttribute", 140);
    grid->addWidget(label_19, 2, 0);
    grid->addWidget(m_pcomboBoxChannel, 2, 1);
    grid->addWidget(label_20, 2, 2);
    grid->addWidget(m_pcomboBoxAttribute, 2, 3);
    m_pStartLabel_3 = Caption(page_8, "m_pStartLabel_3", 110);
    m_pFileStartDateTimeEdit = NewNamed<CDateTimeEdit>(page_8, "m_pFileStartDateTimeEdit");
    m_pFileStartDateTimeEdit->setMinimumWidth(140);
    m_pFileStartDateTimeEdit->setMaximumWidth(160);
    m_pFileStartDateTimeEdit->setCalendarPopup(true);
    m_pStopLabel_3 = Caption(page_8, "m_pStopLabel_3", 110);
    m_pFileStopDateTimeEdit = Wide<CDateTimeEdit>(page_8, "m_pFileStopDateTimeEdit", 140);
    m_pFileStopDateTimeEdit->setCalendarPopup(true);
    m_pFileSearchBtn = NewNamed<CPushButton>(page_8, "m_pFileSearchBtn");
    FixWidth(m_pFileSearchBtn, 95);
    m_pFileSearchBtn->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/DeviceConfig/search.png")));
    grid->addWidget(m_pStartLabel_3, 3, 0);
    grid->addWidget(m_pFileStartDateTimeEdit, 3, 1);
    grid->addWidget(m_pStopLabel_3, 3, 2);
    grid->addWidget(m_pFileStopDateTimeEdit, 3, 3);
    grid->addWidget(m_pFileSearchBtn, 3, 4);
    Stretch(grid, 3, 5);
    m_pFileTableView = NewNamed<CTableView>(page_8, "m_pFileTableView");
    grid->addWidget(m_pFileTableView, 4, 0, 1, 6);
}

void Ui_NVRWndConfig::SetupLogPage()
{
    page_9 = NewPage("page_9");
    m_pLogInfoLabel = NewBanner(page_9, "m_pLogInfoLabel", 600, 60);
    QGridLayout* grid = PageGrid(page_9, m_pLogInfoLabel);
    label_17 = Caption(page_9, "label_17", 110);
    m_pQueryModecomboBox = Wide<CComboBox>(page_9, "m_pQueryModecomboBox", 140);
    grid->addWidget(label_17, 2, 0);
    grid->addWidget(m_pQueryModecomboBox, 2, 1);
    label_18 = Caption(page_9, "label_18", 110);
    m_pMainTypecomboBox = Wide<CComboBox>(page_9, "m_pMainTypecomboBox", 140);
    label_210 = Caption(page_9, "label_210", 110);
    m_pMinorTypecomboBox = Wide<CComboBox>(page_9, "m_pMinorTypecomboBox", 140);
    grid->addWidget(label_18, 3, 0);
    grid->addWidget(m_pMainTypecomboBox, 3, 1);
    grid->addWidget(label_210, 3, 2);
    grid->addWidget(m_pMinorTypecomboBox, 3, 3);
    Stretch(grid, 3, 5);
    label_209 = Caption(page_9, "label_209", 110);
    m_pLogStartDateTimeEdit = Wide<CDateTimeEdit>(page_9, "m_pLogStartDateTimeEdit", 140);
    label_211 = Caption(page_9, "label_211", 110);
    m_pLogStopDateTimeEdit = Wide<CDateTimeEdit>(page_9, "m_pLogStopDateTimeEdit", 140);
    m_pLogSearchBtn = NewNamed<CPushButton>(page_9, "m_pLogSearchBtn");
    FixWidth(m_pLogSearchBtn, 95);
    m_pLogSearchBtn->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/DeviceConfig/search.png")));
    grid->addWidget(label_209, 4, 0);
    grid->addWidget(m_pLogStartDateTimeEdit, 4, 1);
    grid->addWidget(label_211, 4, 2);
    grid->addWidget(m_pLogStopDateTimeEdit, 4, 3);
    grid->addWidget(m_pLogSearchBtn, 4, 4);
    m_pLogTreeView = NewNamed<CTableView>(page_9, "m_pLogTreeView");
    grid->addWidget(m_pLogTreeView, 5, 0, 1, 6);
}

void Ui_NVRWndConfig::SetupButtonRow(QWidget* form)
{
    auto* row = new QGridLayout();
    line = NewLine(form, "line");
    row->addWidget(line, 0, 0, 1, 6);
    m_pRebootBtn = Button(form, "m_pRebootBtn", 90, 24);
    m_pDefaultBtn = Button(form, "m_pDefaultBtn", 170, 24);
    m_pSaveBtn = Button(form, "m_pSaveBtn", 90, 24);
    Stretch(row, 1, 0);
    row->addWidget(m_pRebootBtn, 1, 1);
    Stretch(row, 1, 2);
    row->addWidget(m_pDefaultBtn, 1, 3);
    Stretch(row, 1, 4);
    row->addWidget(m_pSaveBtn, 1, 5);
    gridLayout->addLayout(row, 1, 0, 1, 2);
}

void Ui_NVRWndConfig::SetTabOrder()
{
    QWidget* const order[] = { m_pListWidget, m_plineEdit_DeviceType, m_plineEdit_ChannelNumber,
        m_plineEdit_HDDNumber, m_plineEdit_SerialNumber, m_plineEdit_DeviceName, m_plineEdit_DeviceNumber,
        m_pcomboBox_RecordReplace, m_pDigitalAddBtn, m_pDigitalRemBtn, m_pDigitalView, m_pComboBoxChannel,
        m_pComboBoxSchedule, m_pbtnScheduleCopy, m_pcomboBox_NICType, m_plineEdit_IPAddress,
        m_pcheckBox_ObtainAuto, m_plineEdit_DevicePort, m_plineEdit_Mask, m_plineEdit_Gateway, m_plineEdit_MAC,
        pNTPBtn, pDDNSBtn, pAdvanceBtn, m_pUserAddBtn, m_pUserModifyBtn, m_pUserRemoveBtn, m_pUserTreeView,
        m_pHDDTreeView, m_pHDDFromatBtn, m_pcomboBox_ExceptionType, m_pExceptioncheckBox_Audio,
        m_pExceptioncheckBox_Upcenter, m_pcomboBoxChannel, m_pcomboBoxAttribute, m_pFileStartDateTimeEdit,
        m_pFileStopDateTimeEdit, m_pFileSearchBtn, m_pFileTableView, m_pQueryModecomboBox, m_pMainTypecomboBox,
        m_pMinorTypecomboBox, m_pLogStartDateTimeEdit, m_pLogStopDateTimeEdit, m_pLogSearchBtn, m_pLogTreeView,
        m_pRebootBtn, m_pDefaultBtn, m_pSaveBtn };
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Ui_NVRWndConfig::retranslateUi(QWidget* NVRWndConfig)
{
    NVRWndConfig->setWindowTitle(Text("NVRConfig"));
    for (int row = 0; row < kPageCount; ++row)
        m_pListWidget->item(row)->setText(Text(kListRows[row].text));
    DeviceWndConfigLook::FitPageList(m_pListWidget);
    for (int index = 0; index < kPageCount; ++index)
        Banner(index)->setText(QString());
    label_5->setText(Text("Device Type:"));
    label_7->setText(Text("Channel Number:"));
    label_8->setText(Text("HDD Number:"));
    label_10->setText(Text("Device Serial No.:"));
    label_25->setText(Text("Version Information"));
    label_26->setText(Text("Version:"));
    label_27->setText(Text("Encode Version:"));
    label_28->setText(Text("Panel Version:"));
    label_29->setText(Text("Hardware Version:"));
    for (QLabel* value : { m_plabel_Version, m_plabel_EncodeVersion, m_plabel_PanelVersion, m_plabel_HardwareVersion,
             m_pIpcInfoLabel, m_pLabelFormatHDDNo })
        value->setText(QString());
    label_11->setText(Text("Device Infomation"));
    label->setText(Text("Device Name:"));
    label_2->setText(Text("Device No."));
    label_3->setText(Text("Record Replace:"));
    label_59->setText(Text("Digital Channels:  "));
    m_pDigitalAddBtn->setText(Text("Add"));
    m_pDigitalRemBtn->setText(Text("Remove"));
    label_4->setText(Text("Channel:"));
    label_6->setText(Text("Schedule:"));
    m_pbtnScheduleCopy->setText(Text("Copy to"));
    label_162->setText(Text("Network Settings"));
    label_163->setText(Text("NIC Type:"));
    label_158->setText(Text("Device IP Address:"));
    m_pcheckBox_ObtainAuto->setText(Text("Obtain Auto"));
    label_165->setText(Text("Device Port:"));
    label_159->setText(Text("Subnet Mask:"));
    label_160->setText(Text("Default Gateway:"));
    label_157->setText(Text("MAC:"));
    label_13->setText(Text("NTP:"));
    label_16->setText(Text("DDNS:"));
    label_23->setText(Text("Advanced:"));
    for (CPushButton* button : { pNTPBtn, pDDNSBtn, pAdvanceBtn })
        button->setText(Text("Settings"));
    m_pUserAddBtn->setText(Text("Add"));
    m_pUserModifyBtn->setText(Text("Modify"));
    m_pUserRemoveBtn->setText(Text("Remove"));
    m_pHDDFromatBtn->setText(Text("Format"));
    label_222->setText(Text("Progress:"));
    label_140->setText(Text("Exception Type:"));
    label_138->setText(Text("Alarm handle Method"));
    m_pExceptioncheckBox_Audio->setText(Text("Audio Warning"));
    m_pExceptioncheckBox_Upcenter->setText(Text("Upload to Center"));
    label_19->setText(Text("Channel:"));
    label_20->setText(Text("Attribute:"));
    m_pStartLabel_3->setText(Text("Start Time:"));
    m_pStopLabel_3->setText(Text("Stop Time:"));
    m_pFileSearchBtn->setText(Text("Search"));
    label_17->setText(Text("Query Mode:"));
    label_18->setText(Text("Main Type:"));
    label_210->setText(Text("Minor Type:"));
    label_209->setText(Text("Start Time:"));
    label_211->setText(Text("Stop Time:"));
    m_pLogSearchBtn->setText(Text("Search"));
    m_pRebootBtn->setText(Text("Reboot"));
    m_pDefaultBtn->setText(Text("Default"));
    m_pSaveBtn->setText(Text("Save"));
}
