/*
 * Builds the certificate request form: it fills the key type list and puts input limits on the
 * text fields.
 */
#include "CCreateCertificateDlg.h"

#include "ui_CCreateCertificateDlg.h"

#include "Public/CIntValidator.h"
#include "Public/CRegExpValidator.h"

CCreateCertificateDlg::CCreateCertificateDlg(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 360, 340);
    // Kept: the form has no data to confirm.
    SwallowConfirm();
    InitWindows();
}

CCreateCertificateDlg::~CCreateCertificateDlg() = default;

// Needs the form set up first, since it works on m_pUi. It runs once, from the constructor; a
// second call would list both key types twice.
void CCreateCertificateDlg::InitWindows()
{
    Ui::CCreateCertificateDlg& ui = *m_pUi;
    ui.m_pcomboBox_Encryption->addItem(tr("RSA"), 0);
    ui.m_pcomboBox_Encryption->addItem(tr("DSA"), 1);
    ui.m_plineEdit_Password->setValidator(new CRegExpValidator(31, this));
    for (QLineEdit* field : { ui.m_plineEdit_Country, ui.m_plineEdit_State, ui.m_plineEdit_Locality,
             ui.m_plineEdit_Organization, ui.m_lineEdit_Unit, ui.m_plineEdit_CommonName })
        field->setValidator(new CRegExpValidator(63, this));
    // The tool tip below repeats these limits in words, so change both together.
    ui.m_plineEdit_Validity->setValidator(new CIntValidator(1, 10000, this));
    ui.m_plineEdit_Validity->setToolTip(tr("Validity ranges from 1 to 10000."));
}
