#include "Ui_DeviceWndConfig.h"

#include "DeviceWndConfigLook.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

using namespace DeviceWndConfigLook;

void Ui_DeviceWndConfig::SetupResourcePage()
{
    page_Resource = NewPage("page_Resource");
    m_pResourceUseInfoLabel = NewBanner(page_Resource, "m_pResourceUseInfoLabel", 600, 60);
    formLayout_3 = NewBannerForm(page_Resource, "formLayout_3", m_pResourceUseInfoLabel);
    gridLayout_21 = new QGridLayout();
    gridLayout_21->setObjectName(QStringLiteral("gridLayout_21"));
    gridLayout_21->setVerticalSpacing(8);

    label_232 = NewCaption(page_Resource, "label_232");
    CaptionWidth(label_232, 150);
    label_232->setMinimumHeight(25);
    gridLayout_21->addWidget(label_232, 0, 0);
    line_36 = NewLine(page_Resource, "line_36");
    FixWidth(line_36, 200);
    gridLayout_21->addWidget(line_36, 0, 1);
    AddCaptionRows(page_Resource, gridLayout_21, 1,
        { { &label_233, "label_233", 140, &m_plabel_Preview, "m_plabel_Preview" },
            { &label_235, "label_235", 130, &m_plabel_Playback, "m_plabel_Playback" },
            { &label_236, "label_236", 130, &m_plabel_IPCModule, "m_plabel_IPCModule" },
            { &m_plabel_Dist_RW, "m_plabel_Dist_RW", 130, &m_plabel_NetDiskRW, "m_plabel_NetDiskRW" } },
        1, 200);
    formLayout_3->setLayout(2, QFormLayout::LabelRole, gridLayout_21);
}

void Ui_DeviceWndConfig::RetranslateResourcePage()
{
    m_pResourceUseInfoLabel->setText(QString());
    label_232->setText(FormText("Resource Usage Status"));
    label_233->setText(FormText("Preview:"));
    m_plabel_Preview->setText(QString());
    label_235->setText(FormText("Playback:"));
    m_plabel_Playback->setText(QString());
    label_236->setText(FormText("IPC Module:"));
    m_plabel_IPCModule->setText(QString());
    m_plabel_Dist_RW->setText(FormText("Network Disk R/W:"));
    m_plabel_NetDiskRW->setText(QString());
}
