#include "AdvancedSnapshotCfg.h"

#include "InfoMgr/CapabilitySet/JpegCaptureAbility.h"
#include "Public/CComboBox.h"
#include "ui_AdvancedSnapshotCfg.h"

AdvancedSnapshotCfg::AdvancedSnapshotCfg(QWidget* parent) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 350, 380);
    TakeOverConfirm(&AdvancedSnapshotCfg::SlotSettings);
}

AdvancedSnapshotCfg::~AdvancedSnapshotCfg() = default;

void AdvancedSnapshotCfg::SetSnapshotParam(int userId, int channel, const tagCORLINK_JPEG_CAPTURE_CFG* cfg,
                                           const Zelvio::JpegCaptureAbility* ability, bool supportContinuous,
                                           bool supportResolutionTmp)
{
    m_lUserID = userId;
    m_lChannel = channel;
    m_pJpegCaptureAbility = ability;
    m_bSupportContinuous = supportContinuous;
    m_bSupportResolutionTmp = supportResolutionTmp;
    if (cfg)
        m_struJpegCfg = *cfg;
}

void AdvancedSnapshotCfg::GetSnapshotParam(tagCORLINK_JPEG_CAPTURE_CFG& cfg) const
{
    cfg = m_struJpegCfg;
}

int AdvancedSnapshotCfg::SdkQualityToRankValue(int quality)
{
    return quality == 2 ? 1 : quality == 1 ? 2 : 3;
}

int AdvancedSnapshotCfg::RankValueToSdkQuality(int rank)
{
    return rank == 1 ? 2 : rank == 2 ? 1 : 0;
}

void AdvancedSnapshotCfg::OnContinuousStateChanged(int) {}
void AdvancedSnapshotCfg::OnEventStateChanged(int) {}

void AdvancedSnapshotCfg::SlotSettings()
{
    accept();
}
