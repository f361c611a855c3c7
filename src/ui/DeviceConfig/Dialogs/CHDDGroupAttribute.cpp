#include "CHDDGroupAttribute.h"

#include "ui_CHDDGroupAttribute.h"

#include "DiskDialogChannels.h"

CHDDGroupAttribute::CHDDGroupAttribute(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 466, 465);
    m_pUi->m_ptableWidget_Channel->SetHeaderLabels({ tr("All") });
    m_pUi->m_ptableWidget_Channel->SetHeaderCheckState(0, false);
    connect(m_pUi->m_pcomboBoxGroup, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CHDDGroupAttribute::GetGroupNO);
    TakeOverConfirm(&CHDDGroupAttribute::SaveHDDGroupInfo);
}

CHDDGroupAttribute::~CHDDGroupAttribute() = default;

void CHDDGroupAttribute::ShowHDDGroupInfo()
{
    for (int g = 0; g < 16; ++g) {
        const uint32_t number = m_HDGroupCfg.group[g].number;
        if (number != 0)
            m_pUi->m_pcomboBoxGroup->addItem(tr("HDD Group ") + QString::asprintf("%02u", number), g);
    }
    CTableView* table = m_pUi->m_ptableWidget_Channel;
    for (const DiskDialogChannel& channel : ListDiskDialogChannels(m_byAnalogChanNum, m_pIPParaCfg, tr("Camera "), tr("IP Camera "))) {
        const int row = table->AddBottomLevelItem();
        table->SetText(row, 0, channel.name);
        table->SetCheckState(row, 0, false);
        table->SetUserDefineData(row, 0, channel.slot);
    }
    // The marks shown are those of the group the list shows.
    m_nCurGroup = m_pUi->m_pcomboBoxGroup->count() > 0 ? m_pUi->m_pcomboBoxGroup->itemData(0).toInt() : 0;
    ShowRelatedChannelInfo();
}

void CHDDGroupAttribute::ShowRelatedChannelInfo()
{
    if (m_nCurGroup < 0 || m_nCurGroup > 15)
        return;
    CTableView* table = m_pUi->m_ptableWidget_Channel;
    const CORLINK_SINGLE_HDGROUP& group = m_HDGroupCfg.group[m_nCurGroup];
    for (int row = 0; row < table->GetRowCount(); ++row) {
        const int slot = table->GetUserDefineData(row, 0).toInt();
        if (slot >= 0 && slot < 64)
            table->SetCheckState(row, 0, group.channel[slot] == 1);
    }
}

void CHDDGroupAttribute::StoreRelatedChannels()
{
    CTableView* table = m_pUi->m_ptableWidget_Channel;
    CORLINK_SINGLE_HDGROUP& group = m_HDGroupCfg.group[m_nCurGroup];
    for (int row = 0; row < table->GetRowCount(); ++row) {
        const int slot = table->GetUserDefineData(row, 0).toInt();
        if (slot >= 0 && slot < 64)
            group.channel[slot] = table->SetIndex(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? 1 : 0;
    }
}

void CHDDGroupAttribute::GetGroupNO(int index)
{
    const QVariant data = m_pUi->m_pcomboBoxGroup->itemData(index);
    const int next = data.isValid() ? data.toInt() : -1;
    if (next == m_nCurGroup || next < 0 || m_nCurGroup < 0 || m_nCurGroup > 15)
        return;
    StoreRelatedChannels();
    m_nCurGroup = next;
    ShowRelatedChannelInfo();
}

void CHDDGroupAttribute::SaveHDDGroupInfo()
{
    if (m_nCurGroup < 0 || m_nCurGroup > 15)
        return;
    StoreRelatedChannels();
    accept();
}
