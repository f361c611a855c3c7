// The control set-up of the configuration window's form: validators, fixed
// lists, table columns, starting states and the description banners.
#include "CDeviceConfig.h"

#include "Form/Ui_DeviceWndConfig.h"
#include "Public/CComboBox.h"
#include "Public/CDeviceRegExpValidator.h"
#include "Public/CIntValidator.h"
#include "Public/CValidateLineEdit.h"
#include "Public/Table/CTableView.h"

#include <QLabel>
#include <QLineEdit>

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

}  // namespace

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
    const auto fill = [](CComboBox* box, std::initializer_list<std::pair<QString, int>> items) {
        for (const auto& item : items)
            box->insertItem(box->count(), QIcon(), item.first, item.second);
    };
    fill(m_ui->m_pcomboBox_RecordReplace, { { tr("No"), 0 }, { tr("Yes"), 1 } });
    fill(m_ui->m_pcomboBox_MainScale, { { tr("Disable"), 0 }, { tr("Enable"), 1 } });
    fill(m_ui->m_pcomboBox_SubScale, { { tr("Disable"), 0 }, { tr("Enable"), 1 } });

    // User
    m_ui->m_pUserTreeView->SetHeaderLabels(
        { tr("User Name"), tr("Priority"), tr(" IP Address"), tr(" Physical Address") });
    m_ui->m_pUserTreeView->setColumnWidth(0, 100);

    for (int row = 0; row < kRowCount; ++row)
        SetBanner(row, false);
}
