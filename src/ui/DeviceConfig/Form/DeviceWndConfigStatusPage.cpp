#include "Ui_DeviceWndConfig.h"

#include "DeviceWndConfigLook.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

using namespace DeviceWndConfigLook;

namespace {

QLabel* StatusLabel(QWidget* page, const char* name, int width = 130)
{
    auto* label = NewNamed<QLabel>(page, name);
    if (width > 0)
        CaptionWidth(label, width);
    return label;
}

QLineEdit* StatusField(QWidget* page, const char* name)
{
    auto* field = NewNamed<QLineEdit>(page, name);
    FixWidth(field, 200);
    return field;
}

}  // namespace

void Ui_DeviceWndConfig::SetupStatusPage()
{
    page_Status = NewPage("page_Status");
    m_pStatusInfoLabel = NewBanner(page_Status, "m_pStatusInfoLabel", 610, 60);
    formLayout = NewBannerForm(page_Status, "formLayout", m_pStatusInfoLabel);
    gridLayout_11 = new QGridLayout();
    gridLayout_11->setObjectName(QStringLiteral("gridLayout_11"));
    gridLayout_11->setVerticalSpacing(8);

    label_5 = StatusLabel(page_Status, "label_5");
    m_plineEdit_DeviceType = StatusField(page_Status, "m_plineEdit_DeviceType");
    label_7 = StatusLabel(page_Status, "label_7");
    m_plineEdit_ChannelNumber = StatusField(page_Status, "m_plineEdit_ChannelNumber");
    label_8 = StatusLabel(page_Status, "label_8");
    m_plineEdit_HDDNumber = StatusField(page_Status, "m_plineEdit_HDDNumber");
    label_12 = StatusLabel(page_Status, "label_12", 135);
    m_plineEdit_AlarmInNumber = StatusField(page_Status, "m_plineEdit_AlarmInNumber");
    label_9 = StatusLabel(page_Status, "label_9", 150);
    m_plineEdit_AlarmOutNumber = StatusField(page_Status, "m_plineEdit_AlarmOutNumber");
    const std::pair<QLabel*, QLineEdit*> counts[] = { { label_5, m_plineEdit_DeviceType },
        { label_7, m_plineEdit_ChannelNumber }, { label_8, m_plineEdit_HDDNumber },
        { label_12, m_plineEdit_AlarmInNumber }, { label_9, m_plineEdit_AlarmOutNumber } };
    int row = 0;
    for (const auto& count : counts) {
        gridLayout_11->addWidget(count.first, row, 0);
        gridLayout_11->addWidget(count.second, row, 1, 1, 2);
        ++row;
    }

    label_10 = StatusLabel(page_Status, "label_10", 0);
    label_10->setMinimumWidth(120);
    gridLayout_11->addWidget(label_10, 5, 0, 1, 3);
    m_plineEdit_SerialNumber = NewNamed<QLineEdit>(page_Status, "m_plineEdit_SerialNumber");
    m_plineEdit_SerialNumber->setReadOnly(true);
    m_plineEdit_SerialNumber->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_plineEdit_SerialNumber->setMaximumWidth(336);
    gridLayout_11->addWidget(m_plineEdit_SerialNumber, 6, 0, 1, 3);

    label_36 = StatusLabel(page_Status, "label_36");
    m_pLan1FlowLable = StatusLabel(page_Status, "m_pLan1FlowLable", 0);
    m_pLan1FlowLable->setMinimumSize(120, 28);
    m_pLan1FlowLable->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_41 = StatusLabel(page_Status, "label_41", 0);
    label_41->setMinimumWidth(120);
    gridLayout_11->addWidget(label_36, 7, 0);
    gridLayout_11->addWidget(m_pLan1FlowLable, 7, 1);
    gridLayout_11->addWidget(label_41, 7, 2);
    label_37 = StatusLabel(page_Status, "label_37");
    m_pLan2FlowLable = StatusLabel(page_Status, "m_pLan2FlowLable", 0);
    m_pLan2FlowLable->setMinimumHeight(28);
    label_42 = StatusLabel(page_Status, "label_42", 0);
    gridLayout_11->addWidget(label_37, 8, 0);
    gridLayout_11->addWidget(m_pLan2FlowLable, 8, 1);
    gridLayout_11->addWidget(label_42, 8, 2);

    label_25 = NewCaption(page_Status, "label_25");
    label_25->setMinimumHeight(24);
    gridLayout_11->addWidget(label_25, 9, 0);
    line_3 = NewLine(page_Status, "line_3");
    gridLayout_11->addWidget(line_3, 9, 1, 1, 2);
    AddCaptionRows(page_Status, gridLayout_11, 10,
        { { &label_26, "label_26", 130, &m_plabel_Version, "m_plabel_Version" },
            { &label_27, "label_27", 160, &m_plabel_EncodeVersion, "m_plabel_EncodeVersion" },
            { &label_28, "label_28", 130, &m_plabel_PanelVersion, "m_plabel_PanelVersion" },
            { &label_29, "label_29", 130, &m_plabel_HardwareVersion, "m_plabel_HardwareVersion" } },
        2, 0);
    gridLayout_11->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 14, 0);
    formLayout->setLayout(2, QFormLayout::LabelRole, gridLayout_11);
}

void Ui_DeviceWndConfig::RetranslateStatusPage()
{
    m_pStatusInfoLabel->setText(QString());
    label_5->setText(FormText("Device Type:"));
    label_7->setText(FormText("Channel Number:"));
    label_8->setText(FormText("HDD Number:"));
    label_12->setText(FormText("Alarm Input Number:"));
    label_9->setText(FormText("Alarm Output Number:"));
    label_10->setText(FormText("Device Serial No.:"));
    label_36->setText(FormText("LAN1:"));
    m_pLan1FlowLable->setText(QString());
    label_41->setText(QString());
    label_37->setText(FormText("LAN2:"));
    m_pLan2FlowLable->setText(QString());
    label_42->setText(QString());
    label_25->setText(FormText("Version Information"));
    label_26->setText(FormText("Version:"));
    m_plabel_Version->setText(QString());
    label_27->setText(FormText("Encode/Decode Version:"));
    m_plabel_EncodeVersion->setText(QString());
    label_28->setText(FormText("Panel Version:"));
    m_plabel_PanelVersion->setText(QString());
    label_29->setText(FormText("Hardware Version:"));
    m_plabel_HardwareVersion->setText(QString());
}
