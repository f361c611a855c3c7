// The control set-up of the configuration window's form: validators, fixed
// lists, table columns, starting states and the description banners.
#include "CDeviceConfig.h"

#include "Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/CDeviceRegExpValidator.h"
#include "Public/CIntValidator.h"
#include "Public/CPathComboBox.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/CValidateLineEdit.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

struct BannerLines {
    const char* first;
    const char* second;  // null: one line
};

const BannerLines kBanners[CDeviceConfig::kRowCount] = {
    { QT_TRANSLATE_NOOP("CDeviceConfig", "Display device information, "),
        QT_TRANSLATE_NOOP("CDeviceConfig", "including device type, channel number, HDD number, etc.") },
    { QT_TRANSLATE_NOOP("CDeviceConfig", "Configure general parameters of device "),
        QT_TRANSLATE_NOOP("CDeviceConfig", "(e.g., device name, device number, etc.).") },
    { QT_TRANSLATE_NOOP("CDeviceConfig", "Configure channel parameters of a device "),
        QT_TRANSLATE_NOOP("CDeviceConfig",
            "(e.g., enable/disable analog camera, add/modify/delete IP camera, etc.).") },
    { QT_TRANSLATE_NOOP("CDeviceConfig", "Configure network parameters "),
        QT_TRANSLATE_NOOP("CDeviceConfig", "(e.g., IP address, port, etc.).") },
    { QT_TRANSLATE_NOOP("CDeviceConfig", "Configure alarm input/output parameters "),
        QT_TRANSLATE_NOOP("CDeviceConfig",
            "(e.g., alarm triggered actions, arming schedule of alarm input/output, etc.).") },
    { QT_TRANSLATE_NOOP("CDeviceConfig", "Add, modify and delete the user."),
        QT_TRANSLATE_NOOP("CDeviceConfig", "Assign operating permission to each user.") },
    { QT_TRANSLATE_NOOP("CDeviceConfig", "Configure HDD parameters."), nullptr },
    { QT_TRANSLATE_NOOP("CDeviceConfig",
          "Configure the device exception triggered actions for each exception type."),
        nullptr },
    { QT_TRANSLATE_NOOP("CDeviceConfig", "Search and view the record files of a device."), nullptr },
    { QT_TRANSLATE_NOOP("CDeviceConfig", "Search and view logs."), nullptr },
    { QT_TRANSLATE_NOOP("CDeviceConfig", "Holiday settings."), nullptr },
    { QT_TRANSLATE_NOOP("CDeviceConfig", "Configure other parameters. "), nullptr },
    { QT_TRANSLATE_NOOP("CDeviceConfig", "Zero channel settings."), nullptr },
    { QT_TRANSLATE_NOOP("CDeviceConfig", "Network Resource Usage."), nullptr },
    { QT_TRANSLATE_NOOP("CDeviceConfig", "Configure ATM parameters."), nullptr },
};

// The rich text Qt's form tools write, around one or two lines.
QString BannerText(const QString& first, const QString* second)
{
    QString text = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
        "p, li { white-space: pre-wrap; }\n"
        "</style></head><body style=\" font-family:'Arial'; font-size:9pt; font-weight:400; "
        "font-style:normal;\">\n");
    const auto paragraph = [&text](const QString& line, int margin) {
        text += QStringLiteral("<p style=\" margin-top:%1px; margin-bottom:%1px; margin-left:0px; margin-right:0px; "
                               "-qt-block-indent:0; text-indent:0px;\"><span style=\" font-family:'Arial'; "
                               "font-size:13pt; font-weight:400; color:#467735;\">")
                    .arg(margin);
        text += line;
        text += QStringLiteral("</span></p>\n");
    };
    paragraph(first, 0);
    if (second)
        paragraph(*second, 6);
    text += QStringLiteral("</body></html>");
    return text;
}

using ComboItems = std::initializer_list<std::pair<QString, int>>;

void Fill(QComboBox* box, ComboItems items)
{
    for (const auto& item : items)
        box->insertItem(box->count(), QIcon(), item.first, item.second);
}

// Fixed texts, each carrying its position plus first.
void FillFixed(QComboBox* box, std::initializer_list<const char*> texts, int first)
{
    for (const char* text : texts)
        box->insertItem(box->count(), QIcon(), QString::fromLatin1(text), first + box->count());
}

struct Column {
    const char* label;
    int width;
    // a text the column must fit (translated in QObject), or null
    const char* sample = nullptr;
};

// A time as the search tables show it, with room to spare for the cells'
// own margins.
constexpr const char* kTimeSample = " 0000-00-00 00:00:00 ";

void SetColumns(CTableView* table, std::initializer_list<Column> columns, bool headerCheck, bool hover)
{
    QStringList labels;
    for (const Column& column : columns)
        labels << CDeviceConfig::tr(column.label);
    table->SetHeaderLabels(labels);
    // a header wider than its column in the shown font widens it
    QList<int> widths;
    QStringList samples;
    for (const Column& column : columns) {
        widths << column.width;
        samples << (column.sample ? QObject::tr(column.sample) : QString());
    }
    // The header's box first: the first column makes room for it.
    if (headerCheck)
        table->SetHeaderCheckState(0, false);
    table->SetColumnWidths(widths, samples);
    // Rows with a text wider than any before widen its column, also when
    // the text is written after the row was added.
    table->SetColumnsFollowRows(true);
    if (hover)
        table->SetOpenMouseState(true);
    // One line a row: a page of results appended and scrolled to does not
    // measure every row again.
    table->setUniformRowHeights(true);
}

}  // namespace

void CDeviceConfig::InitMainLogType()
{
    QComboBox* box = m_ui->m_pMainTypecomboBox;
    box->clear();
    box->insertItem(0, QIcon(), tr("All"), 0);
    const Zelvio::CDeviceAbilityMgr abilities;
    const unsigned short type = m_state->DeviceType();
    const std::pair<const char*, int> types[] = { { QT_TR_NOOP("Alarm"), 1 }, { QT_TR_NOOP("Exception"), 2 },
        { QT_TR_NOOP("Operation"), 3 }, { QT_TR_NOOP("Information"), 4 } };
    for (const auto& entry : types) {
        if (abilities.IsSupportMainLogType(type, entry.second))
            box->insertItem(box->count(), QIcon(), tr(entry.first), entry.second);
    }
}

void CDeviceConfig::SetBanner(int row, bool firstLineOnly)
{
    QLabel* const banners[kRowCount] = { m_ui->m_pStatusInfoLabel, m_ui->m_pGeneralInfoLabel,
        m_ui->m_pChannelInfoLabel, m_ui->m_pNetworkInfoLabel, m_ui->m_pAlarmInfoLabel, m_ui->m_pUserInfoLabel,
        m_ui->m_pHddInfoLabel, m_ui->m_pExceptionInfoLabel, m_ui->m_pFileInfoLabel, m_ui->m_pLogInfoLabel,
        m_ui->m_pHolidayInfoLabel, m_ui->m_pOtherInfoLabel, m_ui->m_pZeroInfoLabel, m_ui->m_pResourceUseInfoLabel,
        m_ui->m_pATMInfoLabel };
    const BannerLines& lines = kBanners[row];
    // Some devices see only the first sentence: the second line is the
    // translation of the empty text.
    const QString second = firstLineOnly ? tr("") : lines.second ? tr(lines.second) : QString();
    banners[row]->setText(BannerText(tr(lines.first), lines.second ? &second : nullptr));
}

void CDeviceConfig::InitialControls()
{
    // Status: the counts only show what the device says.
    for (QLineEdit* field : { m_ui->m_plineEdit_DeviceType, m_ui->m_plineEdit_ChannelNumber,
                              m_ui->m_plineEdit_HDDNumber, m_ui->m_plineEdit_AlarmInNumber,
                              m_ui->m_plineEdit_AlarmOutNumber })
        field->setDisabled(true);

    // General
    m_ui->m_plineEdit_DeviceNumber->setValidator(new CIntValidator(1, 255, this));
    m_ui->m_plineEdit_DeviceNumber->setToolTip(tr("Device No. ranges from 1 to 255."));
    m_ui->m_plineEdit_DeviceName->setValidator(new CDeviceRegExpValidator(32, this));
    Fill(m_ui->m_pcomboBox_RecordReplace, { { tr("No"), 0 }, { tr("Yes"), 1 } });
    Fill(m_ui->m_pcomboBox_MainScale, { { tr("Disable"), 0 }, { tr("Enable"), 1 } });
    Fill(m_ui->m_pcomboBox_SubScale, { { tr("Disable"), 0 }, { tr("Enable"), 1 } });

    InitialChannelAndAlarmControls();
    InitialNetworkControls();
    InitialSearchControls();
    InitialOtherControls();

    // User
    m_ui->m_pUserTreeView->SetHeaderLabels(
        { tr("User Name"), tr("Priority"), tr(" IP Address"), tr(" Physical Address") });
    m_ui->m_pUserTreeView->setColumnWidth(0, 100);

    for (int row = 0; row < kRowCount; ++row)
        SetBanner(row, false);
}

void CDeviceConfig::InitialNetworkControls()
{
    const auto ranged = [this](QLineEdit* field, int bottom, int top, const QString& tip) {
        field->setValidator(new CIntValidator(bottom, top, this));
        field->setToolTip(tip);
    };
    ranged(m_ui->m_plineEdit_DevicePort, 0, 65535, tr("Device port ranges from 2000 to 65535."));
    ranged(m_ui->m_plineEdit_HttpPort, 1, 65535, tr("Http port ranges from 1 to 65535."));
    ranged(m_ui->m_plineEdit_RtspPort, 1, 65535, tr("Rtsp port ranges from 1024 to 65535 or 554."));
    ranged(m_ui->m_plineEdit_MTU, 0, 9676, tr("MTU ranges from 500 to 9676."));
    ranged(m_ui->m_plineEdit_MTU_6, 0, 9676, tr("MTU ranges from 500 to 9676."));
    for (QLineEdit* field : { m_ui->m_plineEdit_IPAddress, m_ui->m_plineEdit_Mask, m_ui->m_plineEdit_Gateway,
                              m_ui->m_plineEdit_Multicast, m_ui->m_plineEdit_IPAddress_6, m_ui->m_plineEdit_Mask_6,
                              m_ui->m_plineEdit_Gateway_6 })
        field->setValidator(new CDeviceRegExpValidator(128, this));
    m_ui->m_plineEdit_MAC->setDisabled(true);
    for (CComboBox* box : { m_ui->m_pcomboBox_NICType, m_ui->m_pcomboBox_NICType_6 }) {
        Fill(box, { { tr("10M Half-Dup"), 1 }, { tr("10M Full-Dup"), 2 }, { tr("100M Half-Dup"), 3 },
                      { tr("100M Full-Dup"), 4 }, { tr("10M/100M/1000M Auto"), 5 }, { tr("1000M Full-Dup"), 6 } });
        box->setItemData(4, tr("10M/100M/1000M Auto"), Qt::ToolTipRole);
    }
}

void CDeviceConfig::InitialSearchControls()
{
    Fill(m_ui->m_pcomboBoxAttribute, { { tr("All"), 0 }, { tr("Unlocked"), 1 }, { tr("Locked"), 2 } });
    // "Capture" shares the code of "PIR Alarm", as devices expect.
    Fill(m_ui->m_pSnapshotTypeCmb, { { tr("All"), 255 }, { tr("Normal"), 0 }, { tr("Motion"), 1 },
                                       { tr("Alarm"), 2 }, { tr("Alarm | Motion"), 3 }, { tr("Alarm & Motion"), 4 },
                                       { tr("Continuous Capture"), 6 }, { tr("PIR Alarm"), 10 },
                                       { tr("Wireless Alarm"), 11 }, { tr("Emergency Alarm"), 12 },
                                       { tr("Capture"), 10 } });
    SetColumns(m_ui->m_pFileTableView,
               { { QT_TR_NOOP("ID"), 60 }, { QT_TR_NOOP("File Name"), 170 }, { QT_TR_NOOP("Size"), 50 },
                   { QT_TR_NOOP("Start Time"), 130, kTimeSample }, { QT_TR_NOOP("Stop Time"), 130, kTimeSample },
                   { QT_TR_NOOP("Status"), 50, QT_TRANSLATE_NOOP("QObject", "Unlocked") },
                   { QT_TR_NOOP("View"), 50 } },
               true, true);
    SetColumns(m_ui->m_pSnapshotFileList,
               { { QT_TR_NOOP("ID"), 60 }, { QT_TR_NOOP("File Name"), 260 },
                   { QT_TR_NOOP("Start Time"), 140, kTimeSample }, { QT_TR_NOOP("Size"), 80 },
                   { QT_TR_NOOP("View"), 60 } },
               true, true);
    // Every file's status and play column stays in sight: the window grows,
    // once, as the files of a device are named alike. The pictures' columns
    // scroll sideways: their names differ in length, and asking the window
    // for them widened it at every search that brought a longer one, and it
    // never narrowed.
    m_ui->m_pFileTableView->SetColumnsInSight(true);

    Fill(m_ui->m_pQueryModecomboBox,
         { { tr("All"), 0 }, { tr("By Type"), 1 }, { tr("By Time"), 2 }, { tr("By Type and Time"), 3 } });
    InitMainLogType();
    Fill(m_ui->m_pMinorTypecomboBox, { { tr("All"), 0 } });
    m_ui->m_pMinorTypecomboBox->view()->setFixedWidth(260);
    m_ui->m_pMinorTypecomboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // the query mode "All" asks for no type and no time
    for (QWidget* field : std::initializer_list<QWidget*> { m_ui->m_pMainTypecomboBox, m_ui->m_pMinorTypecomboBox,
                                                             m_ui->m_pLogStartDateTimeEdit,
                                                             m_ui->m_pLogStopDateTimeEdit })
        field->setDisabled(true);
    SetColumns(m_ui->m_pLogTreeView,
               { { QT_TR_NOOP("ID"), 80 }, { QT_TR_NOOP("Operation time"), 120, kTimeSample },
                   { QT_TR_NOOP("Major Type"), 80 }, { QT_TR_NOOP("Minor Type"), 120 }, { QT_TR_NOOP("Remote Operator"), 80 },
                   { QT_TR_NOOP("Local Operator"), 80 }, { QT_TR_NOOP("Remote Host Address"), 80 },
                   { QT_TR_NOOP("Channel Name"), 80 }, { QT_TR_NOOP("Description"), 480 } },
               false, true);
    // The log's columns scroll sideways: asking the window for them widened
    // it at every search that brought a longer text, and it never narrowed.

    const QDate today = QDate::currentDate();
    const QDateTime start(today, QTime(0, 0, 0));
    const QDateTime stop(today, QTime(23, 59, 59));
    const std::pair<CDateTimeEdit*, CDateTimeEdit*> ranges[] = {
        { m_ui->m_pFileStartDateTimeEdit, m_ui->m_pFileStopDateTimeEdit },
        { m_ui->m_pLogStartDateTimeEdit, m_ui->m_pLogStopDateTimeEdit },
        { m_ui->m_pSnapshotStartDateTime, m_ui->m_pSnapshotStopDateTime },
    };
    for (const auto& range : ranges) {
        range.first->setDateTime(start);
        range.second->setDateTime(stop);
    }
}

void CDeviceConfig::InitialOtherControls()
{
    FillFixed(m_ui->m_pcomboBox_COM, { "COM 1", "COM 2", "COM 3", "COM 4", "COM 5", "COM 6", "COM 7", "COM 8" }, 0);
    // only the small recorder chooses its port (first load)
    m_ui->m_plabel_COM->setVisible(false);
    m_ui->m_pcomboBox_COM->setVisible(false);
    FillFixed(m_ui->m_pcomboBox_bps, { "50", "75", "110", "150", "300", "600", "1200", "2400", "4800", "9600",
                                         "19200", "38400", "57600", "76800", "115.2K" },
              0);
    FillFixed(m_ui->m_pcomboBox_Databits, { "5", "6", "7", "8" }, 0);
    FillFixed(m_ui->m_pcomboBox_Stopbits, { "1", "2" }, 0);
    Fill(m_ui->m_pcomboBox_Parity, { { tr("None"), 0 }, { tr("Odd"), 1 }, { tr("Even"), 2 } });
    Fill(m_ui->m_pcomboBox_FlowControl, { { tr("None"), 0 }, { tr("Software"), 1 }, { tr("Hardware"), 2 } });
    Fill(m_ui->m_pcomboBox_Model, { { tr("Control Panel"), 1 }, { tr("Transparent Channel"), 2 } });
    m_ui->m_pcomboBox_Updatefile->SetFileMode(QFileDialog::ExistingFile);
    m_ui->m_pcomboBox_Updatefile->SetPathTitle(tr("Open Upgrade File"));
    m_ui->m_pcomboBox_Updatefile->SetFilter(tr("Upgrade Files") + QStringLiteral(" (*.*)") + QStringLiteral(";;")
                                            + tr("Upgrade Files") + QStringLiteral(" (*.mav *.dav)"));
    m_ui->m_pprogressBar_Update->setMinimum(0);
    m_ui->m_pprogressBar_Update->setMaximum(100);
    Fill(m_ui->m_pComboBoxDSTBias, { { tr("30m"), 30 }, { tr("60m"), 60 }, { tr("90m"), 90 }, { tr("120m"), 120 } });

    m_ui->m_plineEdit_Port->setValidator(new CIntValidator(0, 65535, this));
    m_ui->m_plineEdit_Port->setToolTip(tr("Device port ranges from 0 to 65535."));
    m_ui->m_plineEdit_IP->setMaxLength(15);
}

void CDeviceConfig::InitialChannelAndAlarmControls()
{
    // Channels: usable once a channel is chosen
    for (QPushButton* button : std::initializer_list<QPushButton*> { m_ui->m_pAnalogChannelBtn,
                                                                      m_ui->m_pDigitalModifyBtn, m_ui->m_pDigitalRemBtn,
                                                                      m_ui->m_pIPCNetCfgBtn,
                                                                      m_ui->m_pIPCPasswordCfgBtn })
        button->setDisabled(true);

    // Alarm
    m_ui->m_plineEdit_AlarmInIP->setDisabled(true);
    m_ui->m_plineEdit_AlarmOutIP->setDisabled(true);
    m_ui->m_plineEdit_AlarmInName->setValidator(new CDeviceRegExpValidator(32, this));
    for (CScheduleComBoBox* schedule : { m_ui->m_pComboboxAlarmInSchedule, m_ui->m_pComboboxAlarmOutSchedule }) {
        schedule->clear();
        schedule->insertItem(0, QIcon(), tr("Custom"), QVariant());
        schedule->setToolTip(schedule->currentText());
    }
    Fill(m_ui->m_pcomboBox_AlarmInStatus, { { tr("NO"), 0 }, { tr("NC"), 1 } });
    Fill(m_ui->m_pcomboBox_AlarmOutDelay, { { tr("5s"), 0 }, { tr("10s"), 1 }, { tr("30s"), 2 }, { tr("1m"), 3 },
                                              { tr("2m"), 4 }, { tr("5m"), 5 }, { tr("10m"), 6 }, { tr("Manual"), 7 } });
    const bool alarmInActions = m_ui->m_pcheckBox_AlarmInEnable->isChecked();
    m_ui->m_pComboboxAlarmInSchedule->setEnabled(alarmInActions);
    m_ui->m_ppushButton_AlarmInActionSet->setEnabled(alarmInActions);
    m_ui->m_ppushButton_ActionSet->setEnabled(m_ui->m_pcheckBox_EnableAlarm->isChecked());

    // HDD
    SetColumns(m_ui->m_pHDDTreeView,
               { { QT_TR_NOOP("HDD No."), 80 }, { QT_TR_NOOP("Disk Driver"), 80 }, { QT_TR_NOOP("Capacity(MB)"), 80 },
                   { QT_TR_NOOP("Free Space(MB)"), 95 }, { QT_TR_NOOP("Status"), 80 }, { QT_TR_NOOP("Type"), 80 },
                   { QT_TR_NOOP("HDD Array No."), 90 }, { QT_TR_NOOP("Attribute"), 80 } },
               true, false);
    m_ui->m_pHDDTreeView->SetColumnsInSight(true);
    m_ui->m_pHDDProgressBar->setMinimum(0);
    m_ui->m_pHDDProgressBar->setMaximum(100);
    m_ui->m_pHDDModBtn->setDisabled(true);

    // Exception
    Fill(m_ui->m_pcomboBox_ExceptionType,
         { { tr("HDD Full"), 0 }, { tr("HDD Fault"), 1 }, { tr("Network Broken"), 2 }, { tr("IP Address Conflict"), 3 },
             { tr("Illegal Access"), 4 }, { tr("Video Out Standard Mismatch"), 5 },
             { tr("Video Signal Exception"), 6 }, { tr("Record | Capture Exception"), 7 },
             { tr("Array Exception"), 8 }, { tr("Input/recording resolution mismatch"), 9 } });
    m_ui->m_pcomboBox_ExceptionType->setItemData(9, tr("Input/recording resolution mismatch"), Qt::ToolTipRole);
    m_ui->m_pAnalogTreeView->SetColumnCount(1);
    m_ui->m_pAnalogTreeView->header()->hide();
    m_ui->m_pAnalogTreeView->setEnabled(m_ui->m_pExceptioncheckBox_Alarmout->isChecked());

    // ZeroChannel
    Fill(m_ui->m_pcomboBox_zero_coding, { { tr("Disable"), 0 }, { tr("Enable"), 1 } });
    FillFixed(m_ui->m_pcomboBox_zero_bitrate, { "32Kbps", "48Kbps", "64Kbps", "80Kbps", "96Kbps", "128Kbps",
                                                  "160Kbps", "192Kbps", "224Kbps", "256Kbps", "320Kbps", "384Kbps",
                                                  "448Kbps", "512Kbps", "640Kbps", "768Kbps", "896Kbps", "1024Kbps",
                                                  "1280Kbps", "1536Kbps", "1792Kbps", "2048Kbps" },
              2);
    // in code order: "15", "18" and "22" come after "20"
    Fill(m_ui->m_pcomboBox_zero_rate, { { tr("Full Frame"), 0 } });
    FillFixed(m_ui->m_pcomboBox_zero_rate,
              { "1/16", "1/8", "1/4", "1/2", "1", "2", "4", "6", "8", "10", "12", "16", "20", "15", "18", "22" }, 0);
    FillFixed(m_ui->m_pcomboBox_zero_mode, { "1*1", "2*2", "3*3", "4*4" }, 0);
    Fill(m_ui->m_pcomboBox_zero_dwelltime, { { tr("No Switch"), 0 }, { tr("5s"), 1 }, { tr("10s"), 2 },
                                               { tr("20s"), 3 }, { tr("60s"), 4 }, { tr("120s"), 5 },
                                               { tr("300s"), 6 } });
}
