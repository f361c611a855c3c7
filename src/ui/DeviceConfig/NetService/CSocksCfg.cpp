/*
 * Builds the SOCKS form: it fills the version box, sets the limits of each text field and shows
 * the account rows for version 5 alone. Nothing is read from or sent to the device.
 */
#include "CSocksCfg.h"

#include "ui_CSocksCfg.h"

#include "Public/CIntValidator.h"
#include "Public/CRegExpValidator.h"

CSocksCfg::CSocksCfg(QWidget* parent) : CSettingsDialog(parent)
{
    // First, since every line below reads the form through m_pUi.
    SetUpForm(m_pUi, 360, 340);
    // Kept: the form has no data to confirm.
    SwallowConfirm();
    Ui::CSocksCfg& ui = *m_pUi;
    ui.m_pcomboBox_Version->clear();
    ui.m_pcomboBox_Version->addItem(tr("SOCKS Version 4"), 4);
    ui.m_pcomboBox_Version->addItem(tr("SOCKS Version 5"), 5);
    connect(ui.m_pcomboBox_Version, qOverload<int>(&QComboBox::currentIndexChanged), this, &CSocksCfg::OnVersionChanged);
    ui.m_plineEdit_Address->setValidator(new CRegExpValidator(63, this));
    ui.m_plineEdit_Port->setValidator(new CIntValidator(1, 65535, this));
    ui.m_plineEdit_Port->setToolTip(tr("Port ranges from 1 to 65535."));
    ui.m_plineEdit_Username->setValidator(new CRegExpValidator(63, this));
    ui.m_plineEdit_Password->setValidator(new CRegExpValidator(31, this));
}

CSocksCfg::~CSocksCfg() = default;

void CSocksCfg::OnVersionChanged(int index)
{
    // The rows carry the version number as data, so the test does not depend on row order. With no
    // row current (-1) the data is invalid, toInt gives 0 and the rows stay as they are.
    const int version = m_pUi->m_pcomboBox_Version->itemData(index).toInt();
    if (version != 4 && version != 5)
        return;
    for (QWidget* row : std::initializer_list<QWidget*> { m_pUi->m_plabel_Username, m_pUi->m_plineEdit_Username,
             m_pUi->m_plabel_Password, m_pUi->m_plineEdit_Password })
        row->setVisible(version == 5);
}
