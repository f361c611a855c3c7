#include "AdvancedResolutionCfg.h"

#include "Public/CComboBox.h"
#include "ui_AdvancedResolutionCfg.h"

AdvancedResolutionCfg::AdvancedResolutionCfg(QWidget* parent, bool) : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 355, 500);
    TakeOverConfirm(&AdvancedResolutionCfg::SlotSettings);
}

AdvancedResolutionCfg::~AdvancedResolutionCfg() = default;

void AdvancedResolutionCfg::SetSupportDrawnFrame(bool supported)
{
    m_bSupportDrawnFrame = supported;
}

void AdvancedResolutionCfg::ShowCompressionInfo() {}

QString AdvancedResolutionCfg::GetMaxBitrateDesByValue(int)
{
    return {};
}

bool AdvancedResolutionCfg::IsSelfDefineBitrate(const QString&)
{
    return false;
}

void AdvancedResolutionCfg::DefaultVideoBiterate() {}

bool AdvancedResolutionCfg::SupportCompressAbility20() const
{
    return false;
}

bool AdvancedResolutionCfg::VideoRange10Capable() const
{
    return false;
}

bool AdvancedResolutionCfg::VideoRange20Capable() const
{
    return false;
}

std::vector<int> AdvancedResolutionCfg::GetVideoFrameRateMain20() const
{
    return {};
}

void AdvancedResolutionCfg::SetMainStreamVideoBitrate() {}
void AdvancedResolutionCfg::SetSubtreamVideoBitrate() {}
void AdvancedResolutionCfg::SetEventStreamVideoBitrate() {}
void AdvancedResolutionCfg::MaxBitrateChange(int) {}

void AdvancedResolutionCfg::SlotSettings()
{
    accept();
}

void AdvancedResolutionCfg::OnBitrateTypeChange(int) {}
void AdvancedResolutionCfg::OnVideoEncTypeChange(int) {}
