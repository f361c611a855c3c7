#pragma once

#include "DeviceConfig/Dialogs/CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

namespace Zelvio {
struct JpegCaptureAbility;
}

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
                          const Zelvio::JpegCaptureAbility* ability, bool supportContinuous,
                          bool supportResolutionTmp);
    void GetSnapshotParam(tagCORLINK_JPEG_CAPTURE_CFG& cfg) const;

    // Quality codes (0 best, 1 better, 2 normal) and the ranks shown.
    static int SdkQualityToRankValue(int quality);
    static int RankValueToSdkQuality(int rank);

public slots:
    void OnContinuousStateChanged(int state);
    void OnEventStateChanged(int state);
    void SlotSettings();

private:
    std::unique_ptr<Ui::AdvancedSnapshotCfgClass> m_pUi;
    int m_lUserID = -1;
    int m_lChannel = -1;
    tagCORLINK_JPEG_CAPTURE_CFG m_struJpegCfg {};
    const Zelvio::JpegCaptureAbility* m_pJpegCaptureAbility = nullptr;
    bool m_bSupportContinuous = false;
    bool m_bSupportResolutionTmp = false;
};
