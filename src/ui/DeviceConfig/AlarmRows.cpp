#include "AlarmRows.h"

#include "Dialogs/DiskDialogChannels.h"
#include "Public/Table/CTableView.h"
#include "Public/Utility.h"

#include <QAbstractButton>
#include <QHeaderView>

namespace AlarmRows {

std::vector<Row> OutputRows(const CORLINK_ALARMOUTCFG_V30* outputs, const CORLINK_IPALARMOUTCFG* ipOutputs,
                            const CORLINK_IPPARACFG_V40* ipParameters, const CORLINK_IPPARACFG_V31* ipParametersV31,
                            bool locrec)
{
    std::vector<Row> rows;
    for (int i = 0; i < kLocalOutputs; ++i) {
        if (outputs[i].size != 0)
            rows.push_back({ QStringLiteral("A->%1").arg(i + 1), i });
    }
    if (!ipOutputs)
        return rows;
    auto* v40 = const_cast<CORLINK_IPPARACFG_V40*>(ipParameters);
    for (int k = 0; k < kOutputFlags - kLocalOutputs; ++k) {
        const CORLINK_IPALARMOUTINFO& entry = ipOutputs->output[k];
        if (entry.ipDeviceId == 0)
            continue;
        std::string name;
        if (v40)
            name = locrec ? Zelvio::GetLOCRECIPAlarmOutName(v40, entry) : Zelvio::GetIPAlarmOutName(v40, entry);
        else if (ipParametersV31)
            name = Zelvio::GetIPAlarmOutName(*ipParametersV31, entry);
        rows.push_back({ name.empty() ? QObject::tr("IP AlarmOut %1").arg(k + 1) : QString::fromLatin1(name.c_str()),
            kLocalOutputs + k });
    }
    return rows;
}

std::vector<Row> ChannelRows(int analogChannels, const CORLINK_IPPARACFG_V40* ipParameters,
                             const CORLINK_IPPARACFG_V31* ipParametersV31)
{
    std::vector<Row> rows;
    const QString analog = QObject::tr("Camera ");
    const QString ip = QObject::tr("IP Camera ");
    for (const DiskDialogChannel& channel :
         ListDiskDialogChannels(std::min(analogChannels, kChannelFlags), ipParameters, analog, ip)) {
        if (channel.slot >= 0 && channel.slot < kChannelFlags)
            rows.push_back({ channel.name, channel.slot });
    }
    // The older record numbers its 32 IP channels from 32.
    for (int e = 0; !ipParameters && ipParametersV31 && e < 32; ++e) {
        if (ipParametersV31->ipChannel[e].ipDeviceId != 0)
            rows.push_back({ ip + QString::asprintf("%02d", e + 1), 32 + e });
    }
    return rows;
}

void Fill(CTableView* table, const std::vector<Row>& rows, const uint8_t* flags, size_t flagCount)
{
    table->Clear();
    table->SetColumnCount(1);
    table->header()->hide();
    for (const Row& row : rows) {
        const int r = table->AddBottomLevelItem();
        table->SetText(r, 0, row.text);
        table->SetCheckState(r, 0, size_t(row.flag) < flagCount && flags[row.flag] != 0);
    }
}

bool Ticked(const CTableView* table, int row)
{
    return table->model()->index(row, 0).data(Qt::CheckStateRole).toInt() != Qt::Unchecked;
}

void Store(const CTableView* table, const std::vector<Row>& rows, uint8_t* flags, size_t flagCount)
{
    for (size_t r = 0; r < rows.size() && int(r) < table->GetRowCount(); ++r) {
        if (size_t(rows[r].flag) < flagCount)
            flags[rows[r].flag] = Ticked(table, int(r)) ? 1 : 0;
    }
}

void ShowActions(const std::vector<ActionBox>& boxes, uint32_t actions)
{
    for (const ActionBox& action : boxes)
        action.box->setChecked((actions & action.bit) != 0);
}

uint32_t ActionWord(const std::vector<ActionBox>& boxes)
{
    uint32_t actions = 0;
    for (const ActionBox& action : boxes) {
        if (action.box->isChecked() && !action.box->isHidden())
            actions |= action.bit;
    }
    return actions;
}

}  // namespace AlarmRows
