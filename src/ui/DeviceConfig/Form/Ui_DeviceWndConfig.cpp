/*
 * Assembles the configuration window from a page list at the left, a stack of fifteen pages at the
 * right and a row of buttons below. setupUi drives it all: it creates the list and the stack, has
 * the page methods build their widgets, adds the pages in list order, then builds the bottom row,
 * links the tab order and sets the texts. The order matters because the later steps dereference
 * pointers that the earlier ones store. The list table and the page loop share one numbering and
 * have to be changed together.
 */
#include "Ui_DeviceWndConfig.h"

#include "DeviceWndConfigLook.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/CValidateLineEdit.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QLineEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

using namespace DeviceWndConfigLook;

namespace {

// One entry of the page list. The text is the untranslated source string, marked for the
// translation tools and translated in retranslateUi, so a new language needs no change to the
// table. The icon is a Qt resource path.
struct ListRow {
    const char* text;
    const char* icon;
};

// The page list, row n opening stack page n; ZeroChannel shows the Channels
// icon.
const ListRow kListRows[Ui_DeviceWndConfig::kPageCount] = {
    { QT_TRANSLATE_NOOP("DeviceWndConfig", "Status"), ":/images/DeviceConfig/devic-config/Status.png" },
    { QT_TRANSLATE_NOOP("DeviceWndConfig", "General"), ":/images/DeviceConfig/devic-config/General.png" },
    { QT_TRANSLATE_NOOP("DeviceWndConfig", "Channels"), ":/images/DeviceConfig/devic-config/Channel.png" },
    { QT_TRANSLATE_NOOP("DeviceWndConfig", "Network"), ":/images/DeviceConfig/devic-config/Network.png" },
    { QT_TRANSLATE_NOOP("DeviceWndConfig", "Alarm"), ":/images/DeviceConfig/devic-config/Alarm.png" },
    { QT_TRANSLATE_NOOP("DeviceWndConfig", "User"), ":/images/DeviceConfig/devic-config/User.png" },
    { QT_TRANSLATE_NOOP("DeviceWndConfig", "HDD"), ":/images/DeviceConfig/devic-config/HDD.png" },
    { QT_TRANSLATE_NOOP("DeviceWndConfig", "Exception"), ":/images/DeviceConfig/devic-config/Exception.png" },
    { QT_TRANSLATE_NOOP("DeviceWndConfig", "Files"), ":/images/DeviceConfig/devic-config/File.png" },
    { QT_TRANSLATE_NOOP("DeviceWndConfig", "Log"), ":/images/DeviceConfig/devic-config/Log.png" },
    { QT_TRANSLATE_NOOP("DeviceWndConfig", "Holiday"), ":/images/DeviceConfig/devic-config/Holiday.png" },
    { QT_TRANSLATE_NOOP("DeviceWndConfig", "Other"), ":/images/DeviceConfig/devic-config/Other.png" },
    { QT_TRANSLATE_NOOP("DeviceWndConfig", "ZeroChannel"), ":/images/DeviceConfig/devic-config/Channel.png" },
    { QT_TRANSLATE_NOOP("DeviceWndConfig", "Resource User"), ":/images/DeviceConfig/devic-config/ResourceUse.png" },
    { QT_TRANSLATE_NOOP("DeviceWndConfig", "ATM"), ":/images/DeviceConfig/devic-config/ATM.png" },
};

// A spacer that keeps its width while the window is resized. It has no owner until it is added to
// a layout, which then deletes it.
QSpacerItem* FixedGap(int width)
{
    return new QSpacerItem(width, 24, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

}  // namespace

// Fills an empty widget with the whole form. The widget must not have a layout yet, because
// gridLayout_19 is installed on it, and the member pointers are null until this has run.
void Ui_DeviceWndConfig::setupUi(QWidget* DeviceWndConfig)
{
    // A name given by the caller is kept. The style rule below selects by object name, so its
    // background applies only to a widget called DeviceWndConfig.
    if (DeviceWndConfig->objectName().isEmpty())
        DeviceWndConfig->setObjectName(QStringLiteral("DeviceWndConfig"));
    // A starting size, not a limit; the layouts follow any later resize.
    DeviceWndConfig->resize(1026, 761);
    DeviceWndConfig->setStyleSheet(QStringLiteral("QWidget#DeviceWndConfig{background-color: rgb(204, 204, 204);}"));

    gridLayout_19 = new QGridLayout(DeviceWndConfig);
    gridLayout_19->setObjectName(QStringLiteral("gridLayout_19"));
    m_pListWidget = new QListWidget(DeviceWndConfig);
    m_pListWidget->setObjectName(QStringLiteral("m_pListWidget"));
    // Has to leave one item per table row in the list, since retranslateUi fetches items 0 to
    // kPageCount - 1 and uses them without a null check.
    SetupPageList(m_pListWidget, kListRows);
    gridLayout_19->addWidget(m_pListWidget, 0, 0);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setSpacing(0);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_pStackedWidget = new QStackedWidget(DeviceWndConfig);
    m_pStackedWidget->setObjectName(QStringLiteral("m_pStackedWidget"));
    m_pStackedWidget->setStyleSheet(
        QStringLiteral("QListWidget{background-color: rgb(222, 222, 222);}\n"
                       "QStackedWidget#m_pStackedWidget{background-color: rgb(222, 222, 222);border-radius: 4px;}\n\n"));

    // These calls only create the pages and store them in the page members. The stack index of a
    // page comes from the loop below, not from the order here.
    SetupStatusPage();
    SetupGeneralPage();
    SetupChannelsPage();
    SetupNetworkPage();
    SetupAlarmPage();
    SetupUserPage();
    SetupHddPage();
    SetupExceptionPage();
    SetupFilesPage();
    SetupLogPage();
    SetupHolidayPage();
    SetupOtherPage();
    SetupZeroChannelPage();
    SetupResourcePage();
    SetupAtmPage();
    // The position in this list becomes the stack index and must match the row in kListRows:
    // page_Network is fourth and gets index 3, as "Network" is row 3 there. Swapping two pages
    // here without swapping their rows would open the wrong page for both.
    for (QWidget* page : { page_Status, page_General, page_Channels, page_Network, page_Alarm, page_User, page_HDD,
                           page_Exception, page_Files, page_Log, page_Holiday, page_Other, page_ZeroChannel,
                           page_Resource, page_ATM })
        m_pStackedWidget->addWidget(page);

    horizontalLayout->addWidget(m_pStackedWidget);
    gridLayout_19->addLayout(horizontalLayout, 0, 1);
    // SetupFrame creates gridLayout, so it has to come before the line that adds it. The button
    // row then spans both columns, below the list and the stack.
    SetupFrame(DeviceWndConfig);
    gridLayout_19->addLayout(gridLayout, 1, 0, 1, 2);

    // Needs the pages and the bottom buttons in place, because the chain links widgets of both.
    SetTabOrder();
    retranslateUi(DeviceWndConfig);

    // The starting states come last, as an index can be selected only once its page or tab exists;
    // Qt ignores one that is out of range. The list row and the stack index are set independently,
    // and nothing in this function connects the two.
    m_pListWidget->setCurrentRow(0);
    m_pStackedWidget->setCurrentIndex(3);
    tabWidget->setCurrentIndex(1);
    m_ptabAlarm->setCurrentIndex(0);
    m_pFileStackWidget->setCurrentIndex(0);
}

// Builds the bottom area: a separating line in row 0 and the buttons in row 1. It only creates the
// layout and leaves it to setupUi to place it in the window.
void Ui_DeviceWndConfig::SetupFrame(QWidget* DeviceWndConfig)
{
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(0);
    gridLayout->setVerticalSpacing(9);
    int left, top, bottom;
    // A null pointer skips the right margin, which is replaced by 4 anyway. The layout has no
    // parent at this point, so Qt reports 0 for the others and the result is 0, 0, 4, 0.
    gridLayout->getContentsMargins(&left, &top, nullptr, &bottom);
    gridLayout->setContentsMargins(left, top, 4, bottom);
    line = NewLine(DeviceWndConfig, "line");
    // Ten columns cover the row below: five buttons, four fixed gaps and one stretching spacer.
    // Another button with its gap makes the span 12.
    gridLayout->addWidget(line, 0, 0, 1, 10);

    // Passes the pointer through with its own type, so the result can be assigned to a
    // CPushButton* as well as to a QPushButton* member. A parameter of the base type would lose
    // that.
    const auto button = [](auto* made, int width) {
        FixSize(made, width, 24);
        return made;
    };
    m_pRebootBtn = button(NewNamed<CPushButton>(DeviceWndConfig, "m_pRebootBtn"), 90);
    m_pDefaultBtn = button(NewNamed<CPushButton>(DeviceWndConfig, "m_pDefaultBtn"), 170);
    m_pImportCfgBtn = button(NewNamed<QPushButton>(DeviceWndConfig, "m_pImportCfgBtn"), 180);
    m_pExportCfgBtn = button(NewNamed<QPushButton>(DeviceWndConfig, "m_pExportCfgBtn"), 180);
    m_pSaveBtn = button(NewNamed<CPushButton>(DeviceWndConfig, "m_pSaveBtn"), 90);

    gridLayout->addItem(FixedGap(4), 1, 0);
    gridLayout->addWidget(m_pRebootBtn, 1, 1);
    gridLayout->addItem(FixedGap(5), 1, 2);
    gridLayout->addWidget(m_pDefaultBtn, 1, 3);
    gridLayout->addItem(FixedGap(6), 1, 4);
    gridLayout->addWidget(m_pImportCfgBtn, 1, 5);
    gridLayout->addItem(FixedGap(6), 1, 6);
    gridLayout->addWidget(m_pExportCfgBtn, 1, 7);
    // The one column that grows. It pushes Save to the right edge, while the other four buttons
    // stay at the left.
    gridLayout->addItem(new QSpacerItem(20, 24, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 8);
    gridLayout->addWidget(m_pSaveBtn, 1, 9);
}

// Sets the window title, the list entries, the page texts and the bottom buttons. It can run again
// on a language change, but not before setupUi, since it uses the widgets unchecked.
void Ui_DeviceWndConfig::retranslateUi(QWidget* DeviceWndConfig)
{
    DeviceWndConfig->setWindowTitle(FormText("DeviceConfig"));
    // The loop finds items by row and takes row n for page n. With sorting on, a changed text
    // could move its item at once: "ATM" from row 14 would jump to the top and shift the others,
    // and later texts would land on the wrong items. Sorting is therefore off during the loop and
    // then put back as it was.
    const bool sorting = m_pListWidget->isSortingEnabled();
    m_pListWidget->setSortingEnabled(false);
    for (int row = 0; row < kPageCount; ++row)
        m_pListWidget->item(row)->setText(FormText(kListRows[row].text));
    m_pListWidget->setSortingEnabled(sorting);
    // Comes after the loop so that it works on the new texts and not on those of the previous
    // language.
    FitPageList(m_pListWidget);
    RetranslateStatusPage();
    RetranslateGeneralPage();
    RetranslateUserPage();
    RetranslateResourcePage();
    RetranslateNetworkPage();
    RetranslateFilesPage();
    RetranslateLogPage();
    RetranslateOtherPage();
    RetranslateAtmPage();
    RetranslateAlarmPages();
    RetranslateStoragePages();
    m_pRebootBtn->setText(FormText("Reboot"));
    m_pDefaultBtn->setText(FormText("Default"));
    m_pSaveBtn->setText(FormText("Save"));
    m_pImportCfgBtn->setText(FormText("Import Device Config"));
    m_pExportCfgBtn->setText(FormText("Export Device Config"));
}

// Fixes the order in which the Tab key visits the controls: the page list, then controls of the
// pages, then Reboot, Default and Save.
void Ui_DeviceWndConfig::SetTabOrder()
{
    // Converting the members to QWidget* needs their complete classes, which is why this file
    // includes the headers of controls it does not create itself. A control added to a page is not
    // part of this order until it is listed here.
    QWidget* const chain[] = { m_pListWidget, m_plineEdit_DeviceType, m_plineEdit_ChannelNumber,
        m_plineEdit_HDDNumber, m_plineEdit_AlarmInNumber, m_plineEdit_AlarmOutNumber, m_plineEdit_SerialNumber,
        m_plineEdit_DeviceName, m_plineEdit_DeviceNumber, m_pcomboBox_RecordReplace, m_pcomboBox_MainScale,
        m_pcomboBox_SubScale, m_pAnalogView, m_pAnalogChannelBtn, m_pDigitalView, m_pDigitalAddBtn,
        m_pDigitalModifyBtn, m_pDigitalRemBtn, tabWidget, m_pNetWorkModeComboBox, m_pcomboBox_NICType, m_pcomboBox_NICType_6,
        m_plineEdit_IPAddress, m_plineEdit_IPAddress_6, m_pcheckBox_ObtainAuto, m_pcheckBox_ObtainAuto_6,
        m_plineEdit_Mask, m_plineEdit_Mask_6, m_plineEdit_Gateway, m_plineEdit_Gateway_6, m_plineEdit_MAC,
        m_plineEdit_MAC_6, m_plineEdit_MTU, m_plineEdit_MTU_6, m_plineEdit_DevicePort, m_plineEdit_Multicast,
        m_plineEdit_HttpPort, m_pDefaultRouteComboBox, m_pMainNicComboBox, pNTPBtn, pEmailBtn, pPPOEBtn, pDDNSBtn,
        m_pcomboBox_AlarmIn, m_plineEdit_AlarmInIP, m_plineEdit_AlarmInName, m_pcomboBox_AlarmInStatus,
        m_pcheckBox_AlarmInEnable, m_pComboboxAlarmInSchedule, m_ppushButton_AlarmInActionSet, m_pcomboBox_AlarmOut,
        m_plineEdit_AlarmOutIP, m_pcomboBox_AlarmOutDelay, m_pComboboxAlarmOutSchedule, m_pUserAddBtn,
        m_pUserModifyBtn, m_pUserRemoveBtn, m_pUserTreeView, m_pNFSBtn, m_pHDDTreeView, m_pcomboBox_ExceptionType,
        m_pExceptioncheckBox_Audio, m_pExceptioncheckBox_Alarmout, m_pExceptioncheckBox_Upcenter,
        m_pExceptioncheckBox_Email, m_pAnalogTreeView, m_pRecordFileRadio,
        m_pSnapshotFileRadio, m_pcomboBoxChannel, m_pcomboBoxAttribute, m_pFileStartDateTimeEdit,
        m_pFileStopDateTimeEdit, m_pFileSearchBtn, m_pFileTableView, m_pSnapshotChannelCmb, m_pSnapshotTypeCmb,
        m_pSnapshotStartDateTime, m_pSnapshotStopDateTime, m_pSnapshotSearchBtn, m_pSnapshotFileList,
        m_pFileBackupBtn, m_pQueryModecomboBox, m_pMainTypecomboBox, m_pMinorTypecomboBox, m_pLogStartDateTimeEdit,
        m_pLogStopDateTimeEdit, m_pLogSearchBtn, m_pLogTreeView, m_pHolidayTreeView, m_pcomboBox_zero_coding,
        m_pcomboBox_zero_bitrate, m_pcomboBox_zero_rate, m_pcomboBox_zero_mode, m_pcomboBox_zero_dwelltime,
        m_ppushButton_zero_settings, m_pRebootBtn, m_pDefaultBtn, m_pSaveBtn };
    // Links neighbours pairwise from the front: the first pass puts m_plineEdit_DeviceType after
    // m_pListWidget, the second continues from there. The pairs have to be set in this sequence,
    // since Qt moves the second widget to directly after the first. Starting at 1 keeps i - 1
    // inside the array.
    for (size_t i = 1; i < sizeof chain / sizeof chain[0]; ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}
