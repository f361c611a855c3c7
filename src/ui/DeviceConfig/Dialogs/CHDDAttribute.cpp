#include "CHDDAttribute.h"

#include "ui_CHDDAttribute.h"

CHDDAttribute::CHDDAttribute(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 440, 230);
    TakeOverConfirm(&CHDDAttribute::SaveHDDAttribute);
}

CHDDAttribute::~CHDDAttribute() = default;

void CHDDAttribute::ShowHDDAttribute()
{
    if (m_nHDDIndex < 0)
        return;
    m_pUi->m_pcomboBoxHDD->addItem(QString::number(m_nHDDIndex + 1));
    m_pUi->m_pcomboBoxHDD->setEnabled(false);
    for (int group = 1; group <= 16; ++group)
        m_pUi->m_pcomboBoxGroup->addItem(QString::number(group), group);
    m_pUi->m_pcomboBoxGroup->setCurrentIndex(m_pUi->m_pcomboBoxGroup->findData(m_nGroupNo));

    const bool attributes = m_nStorageMode == 0;
    for (QWidget* widget : std::initializer_list<QWidget*> { m_pUi->label_1, m_pUi->radioButton_Default,
             m_pUi->radioButton_Redundant, m_pUi->radioButton_ReadOnly })
        widget->setVisible(attributes);
    if (!attributes)
        return;
    QRadioButton* buttons[] = { m_pUi->radioButton_Default, m_pUi->radioButton_Redundant,
        m_pUi->radioButton_ReadOnly };
    if (m_nAttribute >= 0 && m_nAttribute <= 2)
        buttons[m_nAttribute]->setChecked(true);
}

void CHDDAttribute::SaveHDDAttribute()
{
    const int current = m_pUi->m_pcomboBoxGroup->currentIndex();
    m_nGroupNo = current < 0 ? 0 : int(m_pUi->m_pcomboBoxGroup->itemData(current).toUInt());
    if (m_nStorageMode == 0) {
        if (m_pUi->radioButton_Default->isChecked())
            m_nAttribute = 0;
        else if (m_pUi->radioButton_Redundant->isChecked())
            m_nAttribute = 1;
        else if (m_pUi->radioButton_ReadOnly->isChecked())
            m_nAttribute = 2;
    }
    accept();
}
