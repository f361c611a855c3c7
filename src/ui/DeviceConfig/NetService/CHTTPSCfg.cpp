/*
 * Lays out the HTTPS form without loading or storing anything; its one behaviour is that the port
 * field follows the checkbox through OnHTTPSStateChanged.
 */
#include "CHTTPSCfg.h"

#include "ui_CHTTPSCfg.h"

#include "Public/CIntValidator.h"

CHTTPSCfg::CHTTPSCfg(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 640, 440);
    // Kept: the form has no data to confirm.
    SwallowConfirm();
    m_pUi->m_plineEdit_HTTPSPort->setValidator(new CIntValidator(0, 65535, this));
    m_pUi->m_plineEdit_HTTPSPort->setToolTip(tr("Port ranges from 0 to 65535."));
    connect(m_pUi->m_pcheckBox_HTTPS, &QCheckBox::stateChanged, this, &CHTTPSCfg::OnHTTPSStateChanged);
}

CHTTPSCfg::~CHTTPSCfg() = default;

void CHTTPSCfg::OnHTTPSStateChanged(int state)
{
    // A partially checked box leaves the port field as it was.
    if (state != Qt::Unchecked && state != Qt::Checked)
        return;
    for (QWidget* field : std::initializer_list<QWidget*> { m_pUi->m_plineEdit_HTTPSPort })
        field->setEnabled(state == Qt::Checked);
}
