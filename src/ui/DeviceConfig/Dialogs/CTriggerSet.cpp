#include "CTriggerSet.h"

#include "Public/CIntValidator.h"
#include "Public/Table/CTableView.h"
#include "ui_CTriggerSet.h"

namespace {

constexpr size_t kDelay = 64;
constexpr size_t kDelayOn = 68;
constexpr int kMaxDelay = 3600;

}  // namespace

CTriggerSet::CTriggerSet(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 350, 400);
    TakeOverConfirm(&CTriggerSet::SlotSettings);
    m_pUi->m_pChannelTreeView->SetHeaderLabels({ tr("All") });
    m_pUi->m_pChannelTreeView->SetHeaderCheckState(0, false);
    m_pUi->m_plineEdit_TimeDelay->setValidator(new CIntValidator(0, kMaxDelay, this));
    m_pUi->m_plineEdit_TimeDelay->setToolTip(tr("Time delay range is 0 to 3600."));
    connect(m_pUi->m_pcheckBox_TimeDelay, &QCheckBox::stateChanged, this, &CTriggerSet::EnableTimeDelay);
    QLineEdit* delay = m_pUi->m_plineEdit_TimeDelay;
    SetCheckTable({ { [delay] { return !delay->isEnabled() || !delay->text().isEmpty(); },
                      tr("Time delay cannot be empty."), delay },
                    { [delay] { return !delay->isEnabled() || delay->text().toUInt() <= uint32_t(kMaxDelay); },
                      tr("Time delay range is 0 to 3600."), delay } });
}

CTriggerSet::~CTriggerSet() = default;

int CTriggerSet::Rows() const
{
    // A device reporting more channels than the record holds gets rows for
    // those it holds.
    return std::clamp(m_iChannelNum, 0, kMaxChannels);
}

void CTriggerSet::SetInitInfo()
{
    CTableView* list = m_pUi->m_pChannelTreeView;
    for (int channel = 0; channel < Rows(); ++channel) {
        const int row = list->AddBottomLevelItem();
        list->SetText(row, 0, tr("Analog ") + QString::asprintf("%02d", channel + 2 - m_iStartChannel));
        list->SetCheckState(row, 0, m_trigger[channel] == 1);
    }
    const RecordView record(m_trigger, kRecordBytes);
    const bool delayed = record.UInt(kDelayOn, 1) == 1;
    m_pUi->m_pcheckBox_TimeDelay->setChecked(delayed);
    EnableTimeDelay(delayed ? Qt::Checked : Qt::Unchecked);
    if (delayed)
        m_pUi->m_plineEdit_TimeDelay->setText(QString::number(record.UInt(kDelay, 4)));
}

void CTriggerSet::EnableTimeDelay(int iState)
{
    m_pUi->m_plineEdit_TimeDelay->setEnabled(iState == Qt::Checked);
}

void CTriggerSet::SlotSettings()
{
    ConfirmFields();
}

void CTriggerSet::Store()
{
    CTableView* list = m_pUi->m_pChannelTreeView;
    for (int row = 0; row < Rows() && row < list->GetRowCount(); ++row)
        m_trigger[row] = list->SetIndex(row, 0).data(Qt::CheckStateRole).toInt() != Qt::Unchecked ? 1 : 0;
    RecordView record(m_trigger, kRecordBytes);
    if (!m_pUi->m_pcheckBox_TimeDelay->isChecked()) {
        record.SetUInt(kDelayOn, 1, 0);
        return;
    }
    record.SetUInt(kDelayOn, 1, 1);
    record.SetUInt(kDelay, 4, m_pUi->m_plineEdit_TimeDelay->text().toUInt());
}
