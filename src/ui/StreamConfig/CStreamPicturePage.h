#pragma once

#include "CStreamConfigPage.h"

#include <corlink/Corlink.h>

#include <array>
#include <map>

class CSlider;

// The Picture page: brightness, contrast, saturation, hue, sharpness and
// noise reduction sent to the camera while the slider moves, the picture
// mode and the default values. Nothing waits for a Save button.
class CStreamPicturePage : public CStreamConfigPage {
    Q_OBJECT
public:
    // The six values in the order the single-value command numbers them.
    enum Value { Brightness, Contrast, Saturation, Hue, Sharpness, Noise, kValues };
    using PictureValues = std::array<int, kValues>;

    explicit CStreamPicturePage(const Context& context);
    ~CStreamPicturePage() override;

    void Clear() override;
    void Read(const StreamConfigTarget& current) override;
    void Show() override;
    void PreviewStarted() override;

    // Slider levels 1 to 10 and device values 0 to 255.
    static int LevelToValue(int level);
    static int ValueToLevel(uint32_t value);

    void ShowVideoEffect();

private:
    bool IsEffectDevice() const;
    bool IsSingleValueSending() const;
    bool HasModes() const;
    CSlider* Slider(int value) const;
    void InitVideoEffectModeCmb();
    void SetVideoEffectModeVisiable(bool visible);
    void SetVideoEffectControlVisiable(int mode);
    void SetEffectChangeConnect(bool connected);
    void SetSliders(const PictureValues& values, int count);
    void OnSliderValueChanged(int value, int level);
    void OnSliderChangedReleased(CSlider* slider, int level);
    bool SetSingleCameraEffect(int userId, int channel, int type);
    bool SetCameraEffect(int userId, int channel);
    void OnVideoEffectModeChange(int index);
    void OnBtnPictureDefault();
    // The defaults of a mode into the cache; false when the device gave none.
    bool QueryDefaults(int mode, bool intoEffect);
    bool IsPreviewing() const;

    PictureValues m_values {};
    PictureValues m_remembered {};
    CORLINK_VIDEO_INPUT_EFFECT m_effect {};
    int m_mode = 0;
    std::map<int, PictureValues> m_defaults;
    std::array<QMetaObject::Connection, kValues> m_valueConnections;
};
