/*
 * Lays out four DSCP fields whose enabled state follows the QoS box; nothing is loaded or stored.
 */
#include "CQosCfg.h"

#include "ui_CQosCfg.h"

#include "Public/CIntValidator.h"

CQosCfg::CQosCfg(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 360, 340);
    // Kept: the form has no data to confirm.
    SwallowConfirm();
    Ui::CQosCfg& ui = *m_pUi;
    connect(ui.m_pcheckBox_Qos, &QCheckBox::stateChanged, this, &CQosCfg::OnQosStateChanged);
    for (QLineEdit* field : { ui.m_plineEdit_ManageDSCP, ui.m_plineEdit_AlarmDSCP, ui.m_plineEdit_VideoDSCP,
             ui.m_plineEdit_AudioDSCP }) {
        // A DSCP has six bits, hence 63 as the highest value.
        field->setValidator(new CIntValidator(0, 63, this));
        field->setToolTip(tr("DSCP ranges from 0 to 63."));
    }
}

CQosCfg::~CQosCfg() = default;

void CQosCfg::OnQosStateChanged(int state)
{
    // The partial state of a three-state box is ignored and the fields stay as they are.
    if (state != Qt::Unchecked && state != Qt::Checked)
        return;
    for (QWidget* field : std::initializer_list<QWidget*> { m_pUi->m_plineEdit_ManageDSCP, m_pUi->m_plineEdit_AlarmDSCP, m_pUi->m_plineEdit_VideoDSCP,
             m_pUi->m_plineEdit_AudioDSCP })
        field->setEnabled(state == Qt::Checked);
}
