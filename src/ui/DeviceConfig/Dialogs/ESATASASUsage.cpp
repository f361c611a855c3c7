/*
 * Edits the use of external disk ports, one eSATA and one miniSAS port at a time. Each PortKind
 * ties a combo and two radio buttons to a usage array inside m_ESATAminiSASUsage, so both kinds
 * run through the same static helpers. A combo change stores the choice of the port being left and
 * then shows that of the new port; confirming stores the two current ports and accepts the dialog.
 */
#include "ESATASASUsage.h"

#include "ui_ESATASASUsage.h"

ESATASASUsage::ESATASASUsage(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 290, 250);
    // The usage pointers lead into the member record, so the opener has to fill that record in
    // place. lastRow starts at 0, the row a combo selects when its first item is added.
    m_eSATA = { m_pUi->m_pcomboBoxESATA, m_pUi->m_pradioButtonRecord, m_pUi->m_pradioButtonBackup,
                m_ESATAminiSASUsage.eSATA };
    m_miniSAS = { m_pUi->m_pcomboBoxminiSAS, m_pUi->m_pradioButtonMRecord, m_pUi->m_pradioButtonMBackup,
                  m_ESATAminiSASUsage.miniSAS };
    // Filled before the slots are connected, so filling runs none.
    InitInfo();
    TakeOverConfirm(&ESATASASUsage::OnSlotSettings);
    connect(m_pUi->m_pcomboBoxESATA, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ESATASASUsage::OnShowESATA);
    connect(m_pUi->m_pcomboBoxminiSAS, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ESATASASUsage::OnShowminiSAS);
}

ESATASASUsage::~ESATASASUsage() = default;

void ESATASASUsage::InitInfo()
{
    for (int port = 1; port <= kESATAPorts; ++port)
        m_pUi->m_pcomboBoxESATA->addItem(tr("eSATA ") + QString::asprintf("%02d", port));
    for (int port = 1; port <= kMiniSASPorts; ++port)
        m_pUi->m_pcomboBoxminiSAS->addItem(tr("miniSAS ") + QString::asprintf("%02d", port));
}

void ESATASASUsage::Enable(PortKind& kind, bool enabled)
{
    for (QWidget* widget : { static_cast<QWidget*>(kind.combo), static_cast<QWidget*>(kind.record),
                             static_cast<QWidget*>(kind.backup) })
        widget->setEnabled(enabled);
}

void ESATASASUsage::ShowUsage(PortKind& kind, int row)
{
    (kind.usage[row] != 0 ? kind.record : kind.backup)->setChecked(true);
}

void ESATASASUsage::StoreUsage(PortKind& kind, int row)
{
    if (row >= 0)
        kind.usage[row] = kind.record->isChecked() ? 1 : 0;
}

void ESATASASUsage::MovePort(PortKind& kind, int row)
{
    if (row < 0)
        return;
    // The buttons still show the port being left, so its choice is stored before ShowUsage
    // overwrites them. Going from row 0 to row 3 writes usage[0], shows usage[3] and sets lastRow
    // to 3.
    StoreUsage(kind, kind.lastRow);
    ShowUsage(kind, row);
    kind.lastRow = row;
}

void ESATASASUsage::ShowESATAminiSASInfo(bool eSATA, bool miniSAS)
{
    Enable(m_eSATA, eSATA);
    Enable(m_miniSAS, miniSAS);
    ShowUsage(m_eSATA, m_eSATA.lastRow);
    ShowUsage(m_miniSAS, m_miniSAS.lastRow);
}

void ESATASASUsage::OnShowESATA(int row)
{
    MovePort(m_eSATA, row);
}

void ESATASASUsage::OnShowminiSAS(int row)
{
    MovePort(m_miniSAS, row);
}

void ESATASASUsage::OnSlotSettings()
{
    // The ports now shown have had no move to store them.
    StoreUsage(m_eSATA, m_pUi->m_pcomboBoxESATA->currentIndex());
    StoreUsage(m_miniSAS, m_pUi->m_pcomboBoxminiSAS->currentIndex());
    accept();
}
