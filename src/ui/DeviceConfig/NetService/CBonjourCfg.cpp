/*
 * Lays out the Bonjour form, in which the check box decides whether the friendly name can be
 * edited.
 */
#include "CBonjourCfg.h"

#include "ui_CBonjourCfg.h"

#include "Public/CRegExpValidator.h"

#include <QRegularExpression>

CBonjourCfg::CBonjourCfg(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 360, 340);
    // Kept: the form has no data to confirm.
    SwallowConfirm();
    connect(m_pUi->m_pcheckBox_Bonjour, &QCheckBox::stateChanged, this, &CBonjourCfg::OnBonjourStateChanged);
    // The line edit does not take ownership of a validator, so the dialog is passed along as its
    // parent.
    m_pUi->m_plineEdit_FriendlyName->setValidator(new CRegExpValidator(63, this));
}

CBonjourCfg::~CBonjourCfg() = default;

void CBonjourCfg::OnBonjourStateChanged(int state)
{
    // A partly checked box leaves the name field as it was.
    if (state != Qt::Unchecked && state != Qt::Checked)
        return;
    for (QWidget* field : std::initializer_list<QWidget*> { m_pUi->m_plineEdit_FriendlyName })
        field->setEnabled(state == Qt::Checked);
}

bool PraseFriendlyName(const QString& name)
{
    // A letter, then one or more letters, digits, '_' or '-'.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z][-_0-9A-Za-z]+\\z"));
    // The anchors make the whole name match, so "a" fails for want of a second character and
    // "cam-1" passes, but not with a trailing newline.
    return pattern.match(name).hasMatch();
}
