#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>
#include <vector>

class CComboBox;
class CIntValidator;

namespace Zelvio {
struct AudioVideoCompressInfo;
struct MainChannel;
} // namespace Zelvio

namespace Ui {
class AdvancedResolutionCfgClass;
}

// The compression of one stream of a camera (0 main, 1 sub, 2 event):
// stream and bitrate type, bitrate from a list or self-defined, frame rate,
// encoding type and complexity, offering only what the device allows. Its
// opener writes the public members, calls SetSupportDrawnFrame and
// ShowCompressionInfo once and runs it; after an accepted run the record
// copy holds the edited stream block. Its one device call is the limit
// query while it fills.
class AdvancedResolutionCfg : public CSettingsDialog {
    Q_OBJECT
public:
    explicit AdvancedResolutionCfg(QWidget* parent);
    ~AdvancedResolutionCfg() override;

    int m_lUserID = -1;
    int m_lChannel = -1;
    int m_nCompressType = 0;
    CORLINK_COMPRESSIONCFG_V30 m_struCompressionCfg {};
    const tagCORLINK_COMPRESSIONCFG_ABILITY* m_pCompressionAbility = nullptr;
    uint16_t m_wDeviceType = 0;
    const Zelvio::AudioVideoCompressInfo* m_pCompressInfo = nullptr;

    void SetSupportDrawnFrame(bool supported);
    void ShowCompressionInfo();

    // The 27 bitrate codes and "self-define", appended to the Max Bitrate list.
    void DefaultVideoBiterate();

public slots:
    void MaxBitrateChange(int);
    void SlotSettings();
    void OnBitrateTypeChange(int);
    void OnVideoEncTypeChange(int);

private:
    // The document's section of the edited stream; null when it has none.
    const Zelvio::MainChannel* Section() const;
    const Zelvio::MainChannel* MainSection() const;
    size_t Block() const;
    int Resolution() const;
    void SetStreamBitrate(const Zelvio::MainChannel* section);
    void FillComplexities();
    void FillAbilityBitrates();
    void QueryLimit();
    void FillFrameRates();
    void FillEncodingTypes();
    void SelectValues();
    bool CheckSelfDefined(int& kbps);
    void StoreBlock(int kbps);

    std::unique_ptr<Ui::AdvancedResolutionCfgClass> m_pUi;
    std::unique_ptr<tagCORLINK_COMPRESSIONCFG_ABILITY> m_limit;
    CIntValidator* m_pCustomValidator = nullptr;
    bool m_bEncTypeShown = false;
    int m_nCustomMin = 0;
    int m_nCustomMax = 0;
};
