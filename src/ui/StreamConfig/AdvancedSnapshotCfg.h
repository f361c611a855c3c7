#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>
#include <string>
#include <vector>

class CRankButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace Zelvio {
struct JpegCaptureAbility;
struct MinMaxOrRangeElement;
} // namespace Zelvio

namespace Ui {
class AdvancedSnapshotCfgClass;
}

// Timed and event snapshots of one camera: picture size, quality and
// interval of each, and how many pictures an event takes, within what the
// camera's capture ability allows. Its one device call is the picture size
// query when the ability names no sizes.
class AdvancedSnapshotCfg : public CSettingsDialog {
    Q_OBJECT
public:
    explicit AdvancedSnapshotCfg(QWidget* parent);
    ~AdvancedSnapshotCfg() override;

    // The ability must outlive the dialog.
    void SetSnapshotParam(int userId, int channel, const tagCORLINK_JPEG_CAPTURE_CFG* cfg,
        const Zelvio::JpegCaptureAbility* ability, bool supportContinuous, bool supportResolutionTmp);
    void GetSnapshotParam(tagCORLINK_JPEG_CAPTURE_CFG& cfg) const;

    // Quality codes (0 best, 1 better, 2 normal) and the ranks shown.
    static int SdkQualityToRankValue(int quality);
    static int RankValueToSdkQuality(int rank);

public slots:
    void OnContinuousStateChanged(int state);
    void OnEventStateChanged(int state);
    void SlotSettings();

private:
    // The controls, interval rows and ranges of one kind of capture.
    struct Kind {
        QCheckBox* check;
        QLabel* heading;
        QComboBox* resolution;
        QLabel* resolutionLabel;
        CRankButton* quality;
        QComboBox* intervalCombo;
        QLabel* intervalComboLabel;
        QLineEdit* intervalField;
        QLabel* intervalFieldLabel;
        QLabel* unit;
        std::vector<QWidget*> controls;
        bool checkable = false;
        bool editInterval = false; // the interval is typed, not chosen
        int intervalMin = 0;
        int intervalMax = 0;
    };

    void InitUiParam();
    void InitKind(
        Kind& kind, bool parsed, const Zelvio::MinMaxOrRangeElement& interval, const std::string& unit);
    void FillResolutions();
    void ShowKind(Kind& kind, uint16_t picSize, uint16_t quality, uint32_t interval);
    static void EnableKind(const Kind& kind, bool enabled);
    bool StoreKind(const Kind& kind, uint16_t& picSize, uint16_t& quality, uint32_t& interval);
    bool ReadInterval(const Kind& kind, uint32_t& interval);

    std::unique_ptr<Ui::AdvancedSnapshotCfgClass> m_pUi;
    Kind m_continuous {};
    Kind m_event {};
    int m_nCountMin = 0;
    int m_nCountMax = 0;
    int m_lUserID = -1;
    int m_lChannel = -1;
    tagCORLINK_JPEG_CAPTURE_CFG m_struJpegCfg {};
    const Zelvio::JpegCaptureAbility* m_pJpegCaptureAbility = nullptr;
    bool m_bSupportContinuous = false;
    bool m_bSupportResolutionTmp = false;
};
