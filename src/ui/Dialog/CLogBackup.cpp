#include "CLogBackup.h"

#include "ui_CLogBackup.h"

#include "ToolTip/CToolTip.h"

#include <QFileDialog>

CLogBackup::CLogBackup(QWidget* parent)
    : CBaseDialog(parent, true, true, true, false, true), m_pUi(std::make_unique<Ui::UiLogBackup>())
{
    // The form leaves the content frame's own name (the style sheet's key) alone.
    m_pUi->setupUi(GetSetUpUiWidget());

    SetTitle(tr("Backup Log"));
    SetConfirmBtnText(tr("Backup"));
    setFixedSize(300, 180);
    SetShowCloseBtn(true);
    SetOKBtnBehavior(false);
    m_pUi->pBackcBox->SetPathTitle(tr("Select Log Backup File"));
    // The backup file need not exist yet.
    m_pUi->pBackcBox->SetFileMode(QFileDialog::AnyFile);
    m_pUi->pBackcBox->SetFilter(QStringLiteral("XML(*.xml)"));
    // A path may be typed as well as chosen.
    m_pUi->pBackcBox->setEditable(true);
    connect(this, &CBaseDialog::ClickedOKBtnSig, this, &CLogBackup::OnAccepted);
}

CLogBackup::~CLogBackup() = default;

void CLogBackup::OnAccepted()
{
    const QString path = m_pUi->pBackcBox->currentText();
    if (path.isEmpty()) {
        CToolTip::showText(CToolTip::AtField(m_pUi->pBackcBox), tr("File path cannot be empty."));
        return;
    }
    emit SignalAccepted(path);
    accept();
}
