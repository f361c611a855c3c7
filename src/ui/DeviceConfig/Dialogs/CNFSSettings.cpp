#include "CNFSSettings.h"

#include "ui_CNFSSettings.h"

#include "Public/CDeviceRegExpValidator.h"
#include "Public/GuiHelper.h"

namespace {

constexpr size_t kSlotBytes = sizeof(CORLINK_SINGLE_NET_DISK_INFO);
constexpr size_t kFirstSlot = offsetof(CORLINK_NET_DISKCFG, disk);
constexpr size_t kTypeOffset = offsetof(CORLINK_SINGLE_NET_DISK_INFO, type);
constexpr size_t kAddressOffset = offsetof(CORLINK_SINGLE_NET_DISK_INFO, ipAddress);
constexpr size_t kAddressBytes = sizeof(CORLINK_SINGLE_NET_DISK_INFO::ipAddress);
constexpr size_t kPathOffset = offsetof(CORLINK_SINGLE_NET_DISK_INFO, path);
constexpr size_t kPathBytes = sizeof(CORLINK_SINGLE_NET_DISK_INFO::path);

size_t SlotOffset(int row)
{
    return kFirstSlot + kSlotBytes * size_t(row);
}

const QString kNoAddress = QStringLiteral("0.0.0.0");

}  // namespace

CNFSSettings::CNFSSettings(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 560, 380);
    TakeOverConfirm(&CNFSSettings::SlotSettings);
    m_ipEdits = { m_pUi->m_plineEdit_IP_1, m_pUi->m_plineEdit_IP_2, m_pUi->m_plineEdit_IP_3, m_pUi->m_plineEdit_IP_4,
        m_pUi->m_plineEdit_IP_5, m_pUi->m_plineEdit_IP_6, m_pUi->m_plineEdit_IP_7, m_pUi->m_plineEdit_IP_8 };
    m_pathEdits = { m_pUi->m_plineEdit_Path_1, m_pUi->m_plineEdit_Path_2, m_pUi->m_plineEdit_Path_3,
        m_pUi->m_plineEdit_Path_4, m_pUi->m_plineEdit_Path_5, m_pUi->m_plineEdit_Path_6, m_pUi->m_plineEdit_Path_7,
        m_pUi->m_plineEdit_Path_8 };
    m_typeCombos = { m_pUi->m_pNetDiskTypeCmb1, m_pUi->m_pNetDiskTypeCmb2, m_pUi->m_pNetDiskTypeCmb3,
        m_pUi->m_pNetDiskTypeCmb4, m_pUi->m_pNetDiskTypeCmb5, m_pUi->m_pNetDiskTypeCmb6, m_pUi->m_pNetDiskTypeCmb7,
        m_pUi->m_pNetDiskTypeCmb8 };

    SettingsFieldTable fields;
    for (int row = 0; row < kRows; ++row) {
        m_ipEdits[row]->setMaxLength(15);
        m_pathEdits[row]->setValidator(new CDeviceRegExpValidator(int(kPathBytes) - 1, this));
        m_typeCombos[row]->addItem(tr("NAS"), 0);
        m_typeCombos[row]->addItem(tr("IP SAN"), 1);
        fields.push_back({ m_ipEdits[row], SlotOffset(row) + kAddressOffset, FieldKind::TrimmedText, kAddressBytes,
            RecordCodec::Ascii });
        fields.push_back(
            { m_pathEdits[row], SlotOffset(row) + kPathOffset, FieldKind::TrimmedText, kPathBytes, RecordCodec::Device });
    }
    BindRecord(m_NetDiskCfg);
    SetFieldTable(std::move(fields));
}

CNFSSettings::~CNFSSettings() = default;

void CNFSSettings::ShowNFSInfo(bool supportIPSAN)
{
    m_bSupportIPSAN = supportIPSAN;
    FillFields();
    const RecordView record = RecordView::Of(m_NetDiskCfg);
    for (int row = 0; row < kRows; ++row) {
        const bool ipSan = supportIPSAN && record.UInt(SlotOffset(row) + kTypeOffset, 1) == 1;
        m_typeCombos[row]->setVisible(supportIPSAN);
        m_typeCombos[row]->setCurrentIndex(m_typeCombos[row]->findData(ipSan ? 1 : 0));
    }
    m_pUi->m_pNetDiskTypeLabel->setVisible(supportIPSAN);
}

bool CNFSSettings::Validate()
{
    struct Row {
        QString ip, path;
        int type;
    };
    std::array<Row, kRows> rows;
    for (int k = 0; k < kRows; ++k)
        rows[k] = { m_ipEdits[k]->text().trimmed(), m_pathEdits[k]->text().trimmed(),
            m_bSupportIPSAN ? m_typeCombos[k]->currentData().toInt() : 0 };

    int ipSanRows = 0, lastIpSan = -1;
    for (int k = 0; k < kRows; ++k) {
        const Row& row = rows[k];
        const bool noAddress = row.ip.isEmpty() || row.ip == kNoAddress;
        if (!row.ip.isEmpty() && row.ip != kNoAddress && !qZelvio::IsAvailableIpv4(row.ip))
            return Refuse(m_ipEdits[k], tr("IP Address is not correct."));
        if (!noAddress && row.path.isEmpty())
            return Refuse(m_pathEdits[k], tr("Please input file path."));
        if (!row.ip.isEmpty() && !row.path.isEmpty()) {
            for (int j = k + 1; j < kRows; ++j) {
                if (rows[j].ip == row.ip && rows[j].path == row.path)
                    return Refuse(m_pathEdits[j], tr("NFS already exists."));
            }
        }
        if (!row.path.isEmpty() && noAddress)
            return Refuse(m_ipEdits[k], tr("Please input the IP address"));
        if (row.path.contains(QLatin1Char('\'')))
            return Refuse(m_pathEdits[k], tr("File Path cannot contain the following symbol (')."));
        if (row.type != 0) {
            ++ipSanRows;
            lastIpSan = k;
        }
    }
    if (ipSanRows > 1)
        return Refuse(m_typeCombos[lastIpSan], tr("Only support 1 IP SAN."));
    return true;
}

void CNFSSettings::SlotSettings()
{
    ConfirmFields();
}

void CNFSSettings::Store()
{
    RecordView record = RecordView::Of(m_NetDiskCfg);
    for (int row = 0; row < kRows; ++row)
        record.SetUInt(SlotOffset(row) + kTypeOffset, 1,
                       m_bSupportIPSAN ? uint32_t(m_typeCombos[row]->currentData().toInt()) : 0);
}
