/*
 * Reads the device's list of access points into m_ApList, shows one table row per entry and, on
 * confirm, copies the chosen entry into m_WifiCfg. The caller sets m_lUserID and m_WifiCfg, then
 * calls ShowWifiInfo before running the dialog. Row number and entry index are the same, which is
 * what SlotSettings relies on.
 */
#include "CWifiSelect.h"

#include "ui_CWifiSelect.h"

#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Public/Table/CTableView.h"

#include <cstring>

namespace {

QString ModeText(uint32_t mode)
{
    switch (mode) {
    case 0:
        return CWifiSelect::tr("Manage");
    case 1:
        return CWifiSelect::tr("Ad-Hoc");
    default:
        return QString();
    }
}

// The security mode is the index into the table: 2 gives WPA-PSK, while 6 or more gives an empty
// text.
QString SecurityText(uint32_t security)
{
    static const char* const kTexts[] = { QT_TRANSLATE_NOOP("CWifiSelect", "None"),
        QT_TRANSLATE_NOOP("CWifiSelect", "WEP"), QT_TRANSLATE_NOOP("CWifiSelect", "WPA-PSK"),
        QT_TRANSLATE_NOOP("CWifiSelect", "WPA-Enterprise"), QT_TRANSLATE_NOOP("CWifiSelect", "WPA2_PSK"),
        QT_TRANSLATE_NOOP("CWifiSelect", "WPA2-Enterprise") };
    return security < std::size(kTexts) ? CWifiSelect::tr(kTexts[security]) : QString();
}

}  // namespace

CWifiSelect::CWifiSelect(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 450, 360);
    TakeOverConfirm(&CWifiSelect::SlotSettings);
    HoldSecret(m_WifiCfg);
    InitControls();
}

CWifiSelect::~CWifiSelect() = default;

void CWifiSelect::InitControls()
{
    CTableView* table = m_pUi->tableWidget;
    table->SetHeaderLabels({ tr("No."), tr("SSID"), tr("Working Mode"), tr("Encryption type"), tr("Channel"),
        tr("Signal intensity"), tr("Rate(Mbps)") });
    // The default widths are the least; a header that needs more gets it.
    const int least = table->header()->defaultSectionSize();
    table->SetColumnWidths({45, least, least, least, least, least, least});
    KeepColumnsInSight(table);
}

void CWifiSelect::ShowWifiInfo()
{
    // A list the device cannot give stays empty.
    memset(&m_ApList, 0, sizeof m_ApList);
    Zelvio::CDeviceCfgBusiness().GetWifiListParameters(m_lUserID, &m_ApList);
    CTableView* table = m_pUi->tableWidget;
    table->Clear();
    // The count comes from the device, so it is capped at the size of the entry array before it is
    // used as a loop bound.
    const uint32_t count = std::min<uint32_t>(m_ApList.count, CORLINK_MAX_AP_COUNT);
    for (uint32_t i = 0; i < count; ++i) {
        const CORLINK_AP_INFO& entry = m_ApList.entry[i];
        const int row = table->AddBottomLevelItem();
        table->SetText(row, 0, QString::number(i + 1));
        table->SetText(row, 1, RecordView::Of(entry).Text(offsetof(CORLINK_AP_INFO, ssid), sizeof entry.ssid));
        table->SetText(row, 2, ModeText(entry.mode));
        table->SetText(row, 3, SecurityText(entry.security));
        table->SetText(row, 4, QString::number(entry.channel));
        table->SetText(row, 5, QString::number(entry.signal));
        table->SetText(row, 6, QString::number(entry.rate));
    }
    // Every column keeps its texts whole and in sight: the dialog grows.
    for (int column = 0; column < table->header()->count(); ++column)
        table->WidenColumnToContents(column);
}

// Confirming with no row chosen still accepts the dialog and leaves m_WifiCfg as the caller gave
// it.
void CWifiSelect::SlotSettings()
{
    const QModelIndex current = m_pUi->tableWidget->currentIndex();
    const uint32_t count = std::min<uint32_t>(m_ApList.count, CORLINK_MAX_AP_COUNT);
    // A row must lie within the entries that were filled in, under the same cap as in
    // ShowWifiInfo.
    if (current.isValid() && current.row() >= 0 && uint32_t(current.row()) < count) {
        const CORLINK_AP_INFO& entry = m_ApList.entry[current.row()];
        // Name, mode and security are taken from one entry together, so they describe the same
        // network. No key comes with them.
        memcpy(m_WifiCfg.ssid, entry.ssid, sizeof m_WifiCfg.ssid);
        m_WifiCfg.workMode = entry.mode;
        m_WifiCfg.securityMode = entry.security;
    }
    accept();
}
