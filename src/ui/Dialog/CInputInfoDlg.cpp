/*
 * Takes a name, trims it and emits it with the field's position, from the confirm button and the
 * confirm keys alike, leaving the dialog open.
 */
#include "CInputInfoDlg.h"

#include "ui_CInputInfoDlg.h"

#include "Public/CRegExpValidator.h"
#include "ToolTip/CToolTip.h"

#include <QKeyEvent>

CInputInfoDlg::CInputInfoDlg(QWidget* parent)
    : CBaseDialog(parent, true, true, true, false, true), m_pUi(std::make_unique<Ui::CInputInfoClass>())
{
    // The form leaves the content frame's own name (the style sheet's key) alone.
    m_pUi->setupUi(GetSetUpUiWidget());

    m_pUi->m_pEditName->setValidator(new CRegExpValidator(kMaxNameBytes, m_pUi->m_pEditName));
    setFixedSize(324, 160);
    m_pUi->m_pEditName->setFocus();
    // Makes the base emit ClickedOKBtnSig instead of accepting, so an empty name can be refused.
    SetOKBtnBehavior(false);
    connect(this, &CBaseDialog::ClickedOKBtnSig, this, &CInputInfoDlg::ClickedOKBtn);
}

CInputInfoDlg::~CInputInfoDlg() = default;

// Outer blanks are dropped, so a name of spaces only counts as empty.
QString CInputInfoDlg::GetName() const
{
    return m_pUi->m_pEditName->text().trimmed();
}

void CInputInfoDlg::SetName(const QString& name)
{
    m_pUi->m_pEditName->setText(name);
}

void CInputInfoDlg::ClickedOKBtn()
{
    const QString name = GetName();
    const QPoint fieldPos = CToolTip::AtField(m_pUi->m_pEditName);
    if (name.isEmpty()) {
        CToolTip::showText(fieldPos, tr("Name cannot be empty."));
        return;
    }
    emit ClickedOKSig(name, fieldPos);
}

// Runs the check directly, so it works even while the button is disabled.
void CInputInfoDlg::OnConfirmKey()
{
    ClickedOKBtn();
}
