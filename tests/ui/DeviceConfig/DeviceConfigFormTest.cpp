// The Network, Files, Log, Other and ATM pages as the form and the control
// set-up leave them, and what the first load changes on them for the small
// recorder.
#include "DeviceConfig/DeviceConfigFixture.h"

#include "Public/CDateTimeEdit.h"
#include "Public/CPathComboBox.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/CValidateLineEdit.h"
#include "Public/Table/CTableView.h"
#include "UiTestSupport.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QValidator>

#include <gtest/gtest.h>

namespace ZelvioTest {
namespace {

// The tests build CDeviceConfig with an empty page list, so what they read is the form plus what
// the window itself does to it. User id -1 gives the window without a login, which shows the
// defaults. The last two tests log in a recorder from ConfigWorld and call ShowDeviceInfo, after
// which the controls depend on that recorder.
class DeviceConfigFormTest : public DeviceConfigTest {};

// A box's items as "text=data", in order.
QStringList FormBoxItems(const QComboBox* box)
{
    // The expected lists are written in this format, so an item's data is compared along with its
    // text. "COM 1" carrying 0 becomes "COM 1=0", while an item without data, such as "LAN1",
    // stays bare.
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        const QVariant data = box->itemData(i);
        // The test is on validity rather than value, because a code of 0 is valid data and must
        // still show as "=0".
        items << (data.isValid() ? box->itemText(i) + '=' + data.toString() : box->itemText(i));
    }
    return items;
}

// Each character typed as one key press.
void FormTypeKeys(QWidget* field, const QString& text)
{
    // Keys are sent instead of calling setText, because QLineEdit consults its validator for typed
    // input but lets setText put in text that the validator would refuse. The loop goes by UTF-16
    // unit, so a character outside the basic plane would arrive as two presses.
    for (const QChar character : text) {
        // The character travels in the event's text; the key code is left unknown because the line
        // edit inserts the text. sendEvent delivers at once, so the caller can read the field
        // right after the loop.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(field, &press);
    }
}

// The labels come from the model and not from the header view, so they follow the logical column
// order and include hidden columns. The table must already have its model, as the pointer is used
// directly.
QStringList FormColumnLabels(CTableView* table)
{
    QStringList labels;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        labels << table->model()->headerData(column, Qt::Horizontal).toString();
    return labels;
}

}  // namespace

// Code and style rules that look a control up by name depend on these pairs, so a renamed control,
// a second one with the same name or a changed class fails here. The rest of the test pins the
// form's starting state, page positions and tab order.
TEST_F(DeviceConfigFormTest, EveryObjectOfThePagesIsFoundByNameWithItsClass)
{
    CDeviceConfig window(-1, nullptr, {});
    const struct {
        const char* name;
        const char* className;
    } objects[] = {
        { "page_Network", "QWidget" }, { "tabWidget", "QTabWidget" }, { "m_pNetWorkModeComboBox", "CComboBox" },
        { "m_pcomboBox_NICType_6", "CComboBox" }, { "m_plineEdit_IPAddress", "QLineEdit" },
        { "m_pcheckBox_ObtainAuto_6", "QCheckBox" }, { "m_plineEdit_MTU_6", "QLineEdit" },
        { "m_pPoelineEdit", "QLineEdit" }, { "widget", "QWidget" }, { "pNTPBtn", "CPushButton" },
        { "m_pBtnDST", "CPushButton" }, { "m_pLabel_DST", "QLabel" }, { "m_pRecordFileRadio", "QRadioButton" },
        { "m_pFileStackWidget", "QStackedWidget" }, { "m_pFileStartDateTimeEdit", "CDateTimeEdit" },
        { "m_pFileTableView", "CTableView" }, { "m_pSnapshotFileList", "CTableView" },
        { "m_pBtnExportPic", "CPushButton" }, { "m_pQueryModecomboBox", "CComboBox" },
        { "m_pLogStopDateTimeEdit", "CDateTimeEdit" }, { "m_pLogTreeView", "CTableView" },
        { "m_pBtnBackupRemoteLog", "QPushButton" }, { "m_pTabWidgetOther", "QTabWidget" },
        { "m_pcomboBox_Model", "CComboBox" }, { "m_pcomboBox_Updatefile", "CPathComboBox" },
        { "m_ppushButton_Update", "QPushButton" }, { "m_pprogressBar_Update", "QProgressBar" },
        { "m_pBtnSet", "CPushButton" }, { "m_pChkBoxEnableDST", "QCheckBox" },
        { "m_pEndMonthComboBox", "CComboBox" }, { "m_pspinBoxEndHour", "QSpinBox" },
        { "m_pComboBoxDSTBias", "CComboBox" }, { "m_pcomboBox_ATM_Num", "QComboBox" },
        { "m_pcomboBox_InputMode", "QComboBox" }, { "m_plineEdit_IP", "QLineEdit" },
        { "m_pButton_Channel_Set", "QPushButton" }, { "m_pcheckBox_EnableATM", "QCheckBox" },
        { "m_pAnalogView", "QListWidget" }, { "m_pDigitalView", "QListWidget" },
        { "m_pProManageBtn", "CPushButton" }, { "m_pRefreshBtn", "CPushButton" }, { "m_ptabAlarm", "QTabWidget" },
        { "m_plineEdit_AlarmInName", "CValidateLineEdit" }, { "m_pComboboxAlarmInSchedule", "CScheduleComBoBox" },
        { "m_pcomboBox_AlarmType", "QComboBox" }, { "m_plineEdit_AlarmName", "QLineEdit" },
        { "m_ppushButton_ActionSet", "CPushButton" }, { "m_pcomboBox_AlarmOutDelay", "CComboBox" },
        { "m_pComboboxAlarmOutSchedule", "CScheduleComBoBox" }, { "m_pcheckBoxRaid", "QCheckBox" },
        { "m_pHDDTreeView", "CTableView" }, { "m_pHDDProgressBar", "QProgressBar" },
        { "m_pStorageModeframe", "QFrame" }, { "m_pcomboBox_StorageMode", "QComboBox" },
        { "m_pRaidConfigBtn", "QPushButton" }, { "m_pHDDDeleteBtn", "CPushButton" },
        { "m_pcomboBox_ExceptionType", "CComboBox" }, { "m_pExceptioncheckBox_Email", "QCheckBox" },
        { "m_pAnalogTreeView", "CTableView" }, { "m_pHolidayTreeView", "CTableView" },
        { "m_pcomboBox_zero_dwelltime", "CComboBox" }, { "m_ppushButton_zero_settings", "CPushButton" },
    };
    // The trace adds the object name to a failure, which would otherwise show just a count or a
    // class name.
    for (const auto& object : objects) {
        SCOPED_TRACE(object.name);
        const QList<QWidget*> found = window.findChildren<QWidget*>(QString::fromLatin1(object.name));
        // findChildren searches the whole tree below the window, so a count of 1 rules out both a
        // missing name and a duplicate. It has to be an ASSERT, since found[0] below needs an
        // element.
        ASSERT_EQ(found.size(), 1);
        // The meta-object name is the exact class, not a base: a CPushButton fails where
        // "QPushButton" is expected, although it derives from it.
        EXPECT_STREQ(found[0]->metaObject()->className(), object.className);
    }

    const Ui_DeviceWndConfig& ui = window.Form();
    EXPECT_EQ(ui.tabWidget->currentIndex(), 1);
    EXPECT_EQ(ui.tabWidget->tabText(0), "General");
    EXPECT_EQ(ui.tabWidget->tabText(1), "Advance");
    EXPECT_EQ(ui.m_pFileStackWidget->currentIndex(), 0);
    // Three tabs are the full set. The small recorder's test below expects two, without the
    // "Update and Control" tab found here at index 1.
    ASSERT_EQ(ui.m_pTabWidgetOther->count(), 3);
    EXPECT_EQ(ui.m_pTabWidgetOther->currentIndex(), 2);
    EXPECT_EQ(ui.m_pTabWidgetOther->tabText(1), "Update and Control");
    // Read-only and disabled are separate states: m_plineEdit_MAC is not read-only here, yet the
    // fixed-list test expects it to be disabled.
    EXPECT_TRUE(ui.m_plineEdit_MAC_6->isReadOnly());
    EXPECT_FALSE(ui.m_plineEdit_MAC->isReadOnly());
    EXPECT_EQ(ui.m_pspinBoxStartHour->maximum(), 23);
    EXPECT_FALSE(ui.m_pprogressBar_Update->isTextVisible());
    // indexOf gives -1 for a widget that is not itself a page of the stack, so these checks cover
    // membership as well as position. Inserting a page shifts the index of those after it.
    EXPECT_EQ(ui.m_pStackedWidget->indexOf(ui.page_Network), 3);
    EXPECT_EQ(ui.m_pStackedWidget->indexOf(ui.page_Files), 8);
    EXPECT_EQ(ui.m_pStackedWidget->indexOf(ui.page_Log), 9);
    EXPECT_EQ(ui.m_pStackedWidget->indexOf(ui.page_Other), 11);
    EXPECT_EQ(ui.m_pStackedWidget->indexOf(ui.page_ATM), 14);
    EXPECT_EQ(ui.m_ptabAlarm->currentIndex(), 0);
    EXPECT_EQ(ui.m_ptabAlarm->tabText(1), "Other Alarm");
    // the alarm outputs lie below both tabs, the exception's outputs on page 7
    EXPECT_EQ(ui.m_pcomboBox_AlarmOut->parentWidget(), ui.page_Alarm);
    EXPECT_EQ(ui.m_pStackedWidget->indexOf(ui.m_pAnalogTreeView->parentWidget()), 7);
    const std::pair<QWidget*, int> pages[] = { { ui.page_Channels, 2 }, { ui.page_Alarm, 4 }, { ui.page_HDD, 6 },
        { ui.page_Exception, 7 }, { ui.page_Holiday, 10 }, { ui.page_ZeroChannel, 12 } };
    for (const auto& page : pages)
        EXPECT_EQ(ui.m_pStackedWidget->indexOf(page.first), page.second);

    // The two file kinds exclude each other.
    ui.m_pSnapshotFileRadio->setChecked(true);
    // Both directions are needed. If the record button had started unchecked, this line would pass
    // without any exclusion; the second round starts from a checked snapshot button and so proves
    // it.
    EXPECT_FALSE(ui.m_pRecordFileRadio->isChecked());
    ui.m_pRecordFileRadio->setChecked(true);
    EXPECT_FALSE(ui.m_pSnapshotFileRadio->isChecked());

    // Runs of the tab chain across the pages (a table's own children follow
    // it in the chain, so the runs start at plain controls).
    const std::pair<QWidget*, QWidget*> chain[] = {
        { ui.m_pcomboBox_SubScale, ui.m_pAnalogView },
        { ui.m_pDigitalRemBtn, ui.tabWidget },
        { ui.m_plineEdit_IPAddress, ui.m_plineEdit_IPAddress_6 },
        { ui.m_plineEdit_MTU_6, ui.m_plineEdit_DevicePort },
        { ui.m_plineEdit_HttpPort, ui.m_pDefaultRouteComboBox },
        { ui.pDDNSBtn, ui.m_pcomboBox_AlarmIn },
        { ui.m_plineEdit_AlarmInIP, ui.m_plineEdit_AlarmInName },
        { ui.m_pNFSBtn, ui.m_pHDDTreeView },
        { ui.m_pExceptioncheckBox_Email, ui.m_pAnalogTreeView },
        { ui.m_pLogSearchBtn, ui.m_pLogTreeView },
        { ui.m_ppushButton_zero_settings, ui.m_pRebootBtn },
        { ui.m_pFileSearchBtn, ui.m_pFileTableView },
    };
    // nextInFocusChain returns the direct neighbour, even one that cannot take the focus. A new
    // widget that lands between the two ends of a link therefore breaks it, even if the Tab key
    // would skip that widget.
    for (const auto& link : chain) {
        SCOPED_TRACE(link.first->objectName().toStdString());
        EXPECT_EQ(link.first->nextInFocusChain(), link.second);
    }
}

// Whole lists are compared, so an extra, missing or moved entry fails just as a changed text or
// code does. The test then goes on to tooltips, table headers, date ranges and the controls that
// start disabled.
TEST_F(DeviceConfigFormTest, EveryFixedListCarriesItsTextsAndCodesInOrder)
{
    CDeviceConfig window(-1, nullptr, {});
    const Ui_DeviceWndConfig& ui = window.Form();
    // Shared by both network type boxes, so the two must stay identical.
    const QStringList nicTypes = { "10M Half-Dup=1", "10M Full-Dup=2", "100M Half-Dup=3", "100M Full-Dup=4",
        "10M/100M/1000M Auto=5", "1000M Full-Dup=6" };
    // Position and code are independent. In the zero channel's bit rates "32Kbps" sits at index 0
    // but carries 2, and in its frame rates "15" follows "20" because the order goes by code (13,
    // then 14). Code that needs the value has to read the item data, not the index.
    const struct {
        const QComboBox* box;
        QStringList items;
    } lists[] = {
        { ui.m_pNetWorkModeComboBox, { "NetWork Fault Tolerant", "Load Balancing", "Multiple Settings" } },
        { ui.m_pDefaultRouteComboBox, { "LAN1", "LAN2" } },
        { ui.m_pcomboBox_NICType, nicTypes },
        { ui.m_pcomboBox_NICType_6, nicTypes },
        { ui.m_pcomboBoxAttribute, { "All=0", "Unlocked=1", "Locked=2" } },
        { ui.m_pSnapshotTypeCmb, { "All=255", "Normal=0", "Motion=1", "Alarm=2", "Alarm | Motion=3",
                                     "Alarm & Motion=4", "Continuous Capture=6", "PIR Alarm=10", "Wireless Alarm=11",
                                     "Emergency Alarm=12", "Capture=10" } },
        { ui.m_pQueryModecomboBox, { "All=0", "By Type=1", "By Time=2", "By Type and Time=3" } },
        { ui.m_pMinorTypecomboBox, { "All=0" } },
        { ui.m_pcomboBox_COM, { "COM 1=0", "COM 2=1", "COM 3=2", "COM 4=3", "COM 5=4", "COM 6=5", "COM 7=6",
                                  "COM 8=7" } },
        { ui.m_pcomboBox_bps, { "50=0", "75=1", "110=2", "150=3", "300=4", "600=5", "1200=6", "2400=7", "4800=8",
                                  "9600=9", "19200=10", "38400=11", "57600=12", "76800=13", "115.2K=14" } },
        { ui.m_pcomboBox_Databits, { "5=0", "6=1", "7=2", "8=3" } },
        { ui.m_pcomboBox_Stopbits, { "1=0", "2=1" } },
        { ui.m_pcomboBox_Parity, { "None=0", "Odd=1", "Even=2" } },
        { ui.m_pcomboBox_FlowControl, { "None=0", "Software=1", "Hardware=2" } },
        { ui.m_pcomboBox_Model, { "Control Panel=1", "Transparent Channel=2" } },
        { ui.m_pComboBoxDSTBias, { "30m=30", "60m=60", "90m=90", "120m=120" } },
        { ui.m_pStartMonthComboBox, { "January", "February", "March", "April", "May", "June", "July", "August",
                                        "September", "October", "November", "December" } },
        { ui.m_pEndIndexComboBox, { "The first", "The second", "The third", "Fourth", "The last" } },
        { ui.m_pStartWeekComboBox, { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" } },
        { ui.m_pcomboBox_InputMode, { "Network Interception", "IP Network", "Serial Interception", "Serial Network" } },
        { ui.m_pComboboxAlarmInSchedule, { "Custom" } },
        { ui.m_pcomboBox_AlarmInStatus, { "NO=0", "NC=1" } },
        { ui.m_pcomboBox_AlarmOutDelay, { "5s=0", "10s=1", "30s=2", "1m=3", "2m=4", "5m=5", "10m=6", "Manual=7" } },
        { ui.m_pcomboBox_ExceptionType, { "HDD Full=0", "HDD Fault=1", "Network Broken=2", "IP Address Conflict=3",
                                            "Illegal Access=4", "Video Out Standard Mismatch=5",
                                            "Video Signal Exception=6", "Record | Capture Exception=7",
                                            "Array Exception=8", "Input/recording resolution mismatch=9" } },
        { ui.m_pcomboBox_zero_coding, { "Disable=0", "Enable=1" } },
        { ui.m_pcomboBox_zero_bitrate, { "32Kbps=2", "48Kbps=3", "64Kbps=4", "80Kbps=5", "96Kbps=6", "128Kbps=7",
                                           "160Kbps=8", "192Kbps=9", "224Kbps=10", "256Kbps=11", "320Kbps=12",
                                           "384Kbps=13", "448Kbps=14", "512Kbps=15", "640Kbps=16", "768Kbps=17",
                                           "896Kbps=18", "1024Kbps=19", "1280Kbps=20", "1536Kbps=21",
                                           "1792Kbps=22", "2048Kbps=23" } },
        { ui.m_pcomboBox_zero_rate, { "Full Frame=0", "1/16=1", "1/8=2", "1/4=3", "1/2=4", "1=5", "2=6", "4=7", "6=8",
                                        "8=9", "10=10", "12=11", "16=12", "20=13", "15=14", "18=15", "22=16" } },
        { ui.m_pcomboBox_zero_mode, { "1*1=0", "2*2=1", "3*3=2", "4*4=3" } },
        { ui.m_pcomboBox_zero_dwelltime, { "No Switch=0", "5s=1", "10s=2", "20s=3", "60s=4", "120s=5", "300s=6" } },
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.box->objectName().toStdString());
        EXPECT_EQ(FormBoxItems(list.box), list.items);
        // A filled box must also start on its first entry, for example "All" in the attribute list
        // or "HDD Full" in the exception list.
        EXPECT_EQ(list.box->currentIndex(), 0);
    }
    // Tooltips sit on single entries: the long text at index 4 has one, while its neighbour at
    // index 3 has none.
    EXPECT_EQ(ui.m_pcomboBox_NICType->itemData(4, Qt::ToolTipRole).toString(), "10M/100M/1000M Auto");
    EXPECT_FALSE(ui.m_pcomboBox_NICType->itemData(3, Qt::ToolTipRole).isValid());
    // Before the device type is known only "All" is offered.
    EXPECT_EQ(FormBoxItems(ui.m_pMainTypecomboBox).value(0), "All=0");

    EXPECT_EQ(FormColumnLabels(ui.m_pFileTableView),
              QStringList({ "ID", "File Name", "Size", "Start Time", "Stop Time", "Status", "View" }));
    EXPECT_EQ(FormColumnLabels(ui.m_pSnapshotFileList),
              QStringList({ "ID", "File Name", "Start Time", "Size", "View" }));
    // The schedule's one entry has no data at all, which differs from a code of 0.
    EXPECT_FALSE(ui.m_pComboboxAlarmInSchedule->itemData(0).isValid());
    EXPECT_EQ(ui.m_pComboboxAlarmInSchedule->toolTip(), "Custom");
    EXPECT_EQ(ui.m_pcomboBox_ExceptionType->itemData(9, Qt::ToolTipRole).toString(),
              "Input/recording resolution mismatch");
    EXPECT_EQ(FormColumnLabels(ui.m_pHDDTreeView),
              QStringList({ "HDD No.", "Disk Driver", "Capacity(MB)", "Free Space(MB)", "Status", "Type",
                            "HDD Array No.", "Attribute" }));
    // A floor, not an exact width, so a wider "Free Space(MB)" column passes. The log's
    // "Description" column below must be exactly 480.
    EXPECT_GE(ui.m_pHDDTreeView->columnWidth(3), 95);
    EXPECT_EQ(FormColumnLabels(ui.m_pLogTreeView),
              QStringList({ "ID", "Operation time", "Major Type", "Minor Type", "Remote Operator", "Local Operator",
                            "Remote Host Address", "Channel Name", "Description" }));
    EXPECT_EQ(ui.m_pLogTreeView->columnWidth(8), 480);
    EXPECT_EQ(ui.m_pSnapshotFileList->columnWidth(1), 260);
    EXPECT_GE(ui.m_pFileTableView->columnWidth(2), 50);

    const QDate today = QDate::currentDate();
    for (const auto& range : { std::make_pair(ui.m_pFileStartDateTimeEdit, ui.m_pFileStopDateTimeEdit),
                               std::make_pair(ui.m_pLogStartDateTimeEdit, ui.m_pLogStopDateTimeEdit),
                               std::make_pair(ui.m_pSnapshotStartDateTime, ui.m_pSnapshotStopDateTime) }) {
        SCOPED_TRACE(range.first->objectName().toStdString());
        // The comparison goes down to the millisecond, so the range must start at exactly midnight
        // and end at 23:59:59.000 of the current day.
        EXPECT_EQ(range.first->dateTime(), QDateTime(today, QTime(0, 0, 0)));
        EXPECT_EQ(range.second->dateTime(), QDateTime(today, QTime(23, 59, 59)));
    }
    // The element type is spelled out because the controls have different pointer types, from
    // which a braced list cannot deduce a common one.
    for (QWidget* off : std::initializer_list<QWidget*> { ui.m_pMainTypecomboBox, ui.m_pMinorTypecomboBox,
                                                           ui.m_pLogStartDateTimeEdit, ui.m_pLogStopDateTimeEdit,
                                                           ui.m_plineEdit_MAC, ui.m_pAnalogChannelBtn,
                                                           ui.m_pDigitalModifyBtn, ui.m_pIPCNetCfgBtn,
                                                           ui.m_plineEdit_AlarmInIP, ui.m_pComboboxAlarmInSchedule,
                                                           ui.m_ppushButton_ActionSet, ui.m_pHDDModBtn,
                                                           ui.m_pAnalogTreeView })
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    // isHidden tells whether the control was itself hidden. isVisible would be false for any
    // control here, since the window is not shown.
    EXPECT_TRUE(ui.m_pcomboBox_COM->isHidden());
    EXPECT_TRUE(ui.m_plabel_COM->isHidden());
    // Fifteen characters hold the longest dotted IPv4 address, such as 255.255.255.255.
    EXPECT_EQ(ui.m_plineEdit_IP->maxLength(), 15);
}

// The table asks the validators directly whether a text may stand in the field; the typed part
// afterwards checks the length limits through real key presses.
TEST_F(DeviceConfigFormTest, TheValidatorsFilterWhatCanBeTyped)
{
    CDeviceConfig window(-1, nullptr, {});
    const Ui_DeviceWndConfig& ui = window.Form();
    // "20" is admitted for the device port although the range starts at 2000, because more digits
    // can still make it valid. "65536" is past the upper end and is refused, as is "80 0" for its
    // space.
    const struct {
        QLineEdit* field;
        const char* text;
        bool admitted;
    } cases[] = {
        { ui.m_plineEdit_DevicePort, "20", true }, { ui.m_plineEdit_DevicePort, "65536", false },
        { ui.m_plineEdit_HttpPort, "0", false }, { ui.m_plineEdit_RtspPort, "80", true },
        { ui.m_plineEdit_RtspPort, "0", false }, { ui.m_plineEdit_MTU, "0", true },
        { ui.m_plineEdit_MTU, "9676", true }, { ui.m_plineEdit_MTU_6, "9677", false },
        { ui.m_plineEdit_Port, "65535", true }, { ui.m_plineEdit_Port, "65536", false },
        { ui.m_plineEdit_DevicePort, "80 0", false },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.field->objectName().toStdString() + " " + entry.text);
        // validate takes the text and the cursor by reference and may change them, so both need to
        // be variables, made anew for each case.
        QString text = QString::fromLatin1(entry.text);
        int pos = text.size();
        // Anything but Invalid counts as admitted. Intermediate has to be included, or a user
        // could not type the first digits of a longer number.
        EXPECT_EQ(entry.field->validator()->validate(text, pos) != QValidator::Invalid, entry.admitted);
    }
    EXPECT_EQ(ui.m_plineEdit_DevicePort->toolTip(), "Device port ranges from 2000 to 65535.");
    // The addresses stop at 128 bytes, the name at 32 bytes of the device
    // codec: fewer wide characters fit.
    FormTypeKeys(ui.m_plineEdit_Gateway_6, QString(130, QLatin1Char('1')));
    // Of the 130 digits typed, the last two are dropped.
    EXPECT_EQ(ui.m_plineEdit_Gateway_6->text().size(), 128);
    FormTypeKeys(ui.m_plineEdit_DeviceName, QString(20, QChar(0x4E2D)));
    // Each of these characters takes two bytes in the device codec: 16 of them fill the 32 bytes,
    // and the other 4 of the 20 typed are refused.
    EXPECT_EQ(ui.m_plineEdit_DeviceName->text(), QString(16, QChar(0x4E2D)));
}

// Each row of the Network page's Advance tab shows its label beside its
// button, never over it ("ettings" on the DST row once), however often the
// tab is shown.
TEST_F(DeviceConfigFormTest, TheAdvanceTabsLabelsLeaveTheirButtonsWhole)
{
    CDeviceConfig window(-1, nullptr, {});
    const Ui_DeviceWndConfig& ui = window.Form();
    // Each show used to widen every label once more.
    for (int shown = 0; shown < 3; ++shown) {
        // Hiding comes first because showing a widget that is already explicitly shown does
        // nothing, and the later rounds would then test nothing.
        ui.widget->hide();
        ui.widget->show();
    }
    // Layouts are normally applied later, through posted events. Activating this one sets the
    // positions now, so the geometry read below is current.
    ui.gridLayout_23->activate();
    const std::pair<QLabel*, QPushButton*> rows[] = {
        { ui.label_13, ui.pNTPBtn }, { ui.label_14, ui.pEmailBtn }, { ui.label_23, ui.pAdvanceBtn },
        { ui.m_pLabel_DST, ui.m_pBtnDST },
    };
    for (const auto& [label, button] : rows) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Touching is allowed, overlapping is not: a label at x 10 with width 100 covers 10 to
        // 109, so a button on its line may start at 110. Geometry is relative to the parent, so
        // label and button need the same one.
        EXPECT_FALSE(label->geometry().intersects(button->geometry()))
            << label->geometry().x() << "+" << label->geometry().width() << " " << button->geometry().x() << "+"
            << button->geometry().width() << " in " << ui.widget->width();
        // The button must also not be pushed out of the tab. right() is x + width - 1, so a button
        // at 100 with width 80 ends at 179.
        EXPECT_LE(button->geometry().right(), ui.widget->width());
    }
}

// The ZeroChannel page sits at the top like every other page: banner, then
// its settings, the room left over below them.
TEST_F(DeviceConfigFormTest, TheZeroChannelPageKeepsItsSettingsUnderItsBanner)
{
    CDeviceConfig window(-1, nullptr, {});
    const Ui_DeviceWndConfig& ui = window.Form();
    // The page gets its real size only in a shown window, and a stack lays out its current page,
    // so both this and the switch below must come before measuring.
    window.show();
    ui.m_pStackedWidget->setCurrentWidget(ui.page_ZeroChannel);
    ui.formLayout_8->activate();
    EXPECT_LE(ui.m_pZeroInfoLabel->geometry().top(), 12);
    // The setting's label may sit in a nested widget, so its origin is first mapped to the page.
    // With a banner ending at 48 and a label at 60, the gap is 12.
    EXPECT_LE(ui.label_223->mapTo(ui.page_ZeroChannel, QPoint()).y() - ui.m_pZeroInfoLabel->geometry().bottom(), 32);
    // A button that took a share of the spare height would grow beyond this, even with the banner
    // in place.
    EXPECT_LE(ui.m_ppushButton_zero_settings->height(), 24);
}

// Compares a type 200 recorder with a type 186 one. ShowDeviceInfo makes the changes, so the form
// has to be read after it.
TEST_F(DeviceConfigFormTest, TheSmallRecorderChoosesItsPortAndLosesWhatItHasNot)
{
    const int user = LogIn("small", "127.0.0.45");
    // LogIn returns -1 when it fails, which is also the id the other tests use for a window
    // without a device; going on would test the defaults instead.
    ASSERT_GE(user, 0);
    CDeviceConfig window(user, nullptr, {});
    ASSERT_TRUE(window.ShowDeviceInfo());
    const Ui_DeviceWndConfig& ui = window.Form();
    EXPECT_FALSE(ui.m_pcomboBox_COM->isHidden());
    EXPECT_FALSE(ui.m_plabel_COM->isHidden());
    // These replace the two default modes, "Control Panel=1" and "Transparent Channel=2", rather
    // than adding to them.
    EXPECT_EQ(FormBoxItems(ui.m_pcomboBox_Model), QStringList({ "PTZ Mode=3", "Alarm Box Mode=4" }));
    ASSERT_EQ(ui.m_pTabWidgetOther->count(), 2);
    EXPECT_EQ(ui.m_pTabWidgetOther->tabText(0), "RS232 Settings");
    EXPECT_EQ(ui.m_pTabWidgetOther->tabText(1), "DST Settings");
    EXPECT_FALSE(ui.m_pcomboBox_NICType->isEnabled());
    // m_pHDDModBtn is merely disabled on the untouched form; for this recorder it has to be
    // hidden.
    for (QWidget* gone : std::initializer_list<QWidget*> { ui.m_pMulticastLabel, ui.m_plineEdit_Multicast,
                                                            ui.m_pMtuLabel, ui.m_plineEdit_MTU, ui.label_15,
                                                            ui.pPPOEBtn, ui.label_136, ui.m_pcomboBox_AlarmInStatus,
                                                            ui.m_pNFSBtn, ui.m_pHDDGroupBtn, ui.m_pHDDModBtn })
        EXPECT_TRUE(gone->isHidden()) << gone->objectName().toStdString();
    // The remaining entries keep their codes when the others go: "Illegal Access" moves from index
    // 4 to 2 but still carries 4.
    EXPECT_EQ(FormBoxItems(ui.m_pcomboBox_ExceptionType),
              QStringList({ "HDD Fault=1", "Network Broken=2", "Illegal Access=4" }));

    // Any other recorder keeps them.
    const int other = LogIn("rec", "127.0.0.41");
    // The first window is still open here, so this also shows that its removals stay its own.
    ASSERT_GE(other, 0);
    CDeviceConfig recorder(other, nullptr, {});
    ASSERT_TRUE(recorder.ShowDeviceInfo());
    EXPECT_TRUE(recorder.Form().m_pcomboBox_COM->isHidden());
    EXPECT_EQ(recorder.Form().m_pTabWidgetOther->count(), 3);
    EXPECT_TRUE(recorder.Form().m_pcomboBox_NICType->isEnabled());
    EXPECT_FALSE(recorder.Form().m_plineEdit_MTU->isHidden());
    // Ten is the full list from the fixed-list test, so nothing was taken out.
    EXPECT_EQ(recorder.Form().m_pcomboBox_ExceptionType->count(), 10);
}

// The box is filled from the alarm ability document that the simulator returns for the device,
// with one code per kind.
TEST_F(DeviceConfigFormTest, TheAlarmKindsTheDeviceReportsFollowTheAlarmTypes)
{
    // In the first case "Wireless Alarm" is alone at index 0 yet keeps its code 2, so a code may
    // not be derived from the position.
    const struct {
        const char* what;
        const char* entry;
        QStringList items;
    } cases[] = {
        { "wireless only", "<wirelessAlarm><enabled opt=\"true,false\"/></wirelessAlarm>", { "Wireless Alarm=2" } },
        { "all three",
            "<PIRAlarm><enabled opt=\"true,false\"/></PIRAlarm><wirelessAlarm><enabled opt=\"true,false\"/>"
            "</wirelessAlarm><CallHelpAlarm><enabled opt=\"true,false\"/></CallHelpAlarm>",
            { "Pir Alarm=1", "Wireless Alarm=2", "Emergency Alarm=3" } },
    };
    // One login serves both cases. The document changes between them, so a window must not reuse
    // what an earlier one read for the same user.
    const int user = LogIn("plain", "127.0.0.43");
    ASSERT_GE(user, 0);
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        // The document has to be in place before the window loads. The entry is wrapped in a
        // single channel, number 1, and the temporary string lives until the call returns.
        ASSERT_TRUE(CorlinkSim_SetAbilityDocument("plain", 10,
            (std::string("<AlarmAbility version=\"2.0\"><channelEntry><channelID>1</channelID>") + entry.entry
                + "</channelEntry></AlarmAbility>")
                .c_str()));
        // A new window for each case keeps the items of the previous one out of the comparison.
        CDeviceConfig window(user, nullptr, {});
        ASSERT_TRUE(window.ShowDeviceInfo());
        EXPECT_EQ(FormBoxItems(window.Form().m_pcomboBox_AlarmType), entry.items);
    }
}

}  // namespace ZelvioTest
