#pragma once

#include "CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

class QSlider;
class QSpinBox;
namespace Ui {
class CHDDDrawFrame;
}

// How a draw-frame recorder shares its disks: ordinary recording (20 to 40
// %), draw-frame recording (30 to 80 %) and pictures (0 to 30 %), kept at a
// sum of 100 while the user moves them. A draw-frame change is taken from
// the pictures first, then from ordinary recording. The opener copies its
// record into m_DrawFrameQuotaCfg and calls ShowDrawFrameInfo; the dialog
// never talks to the device. Only bytes 4 to 6 are written.
class CHDDDrawFrame : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CHDDDrawFrame(QWidget* parent);
    ~CHDDDrawFrame() override;

    void ShowDrawFrameInfo();

    tagCORLINK_DRAWFRAME_DISK_QUOTA_CFG m_DrawFrameQuotaCfg {};

public slots:
    void OnSlotSettings();
    void OnShowOrdinarySlider(int value);
    void OnShowDrawFrameSlider(int value);
    void OnShowPictureSlider(int value);

private:
    // The slider, then the spin box, of one share.
    static void SetShare(QSlider* slider, QSpinBox* box, int value);

    std::unique_ptr<Ui::CHDDDrawFrame> m_pUi;
};
