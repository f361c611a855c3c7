// The image dialog's pages for the day/night filter, gamma correction, noise
// reduction, back light and the other settings.
#include "CCDParam.h"

#include "ui_CCDParam.h"

#include <cstddef>

namespace {

using Field = CORLINK_CAMERAPARAMCFG;

constexpr int kNormalNoise = 1;
constexpr int kExpertNoise = 2;
// From this many values on, a sensitivity is a slider over their span.
constexpr size_t kSliderValues = 4;

}  // namespace

namespace {

const std::vector<CCDParam::Item>& Switch()
{
    static const std::vector<CCDParam::Item> items {
        { 0, QT_TRANSLATE_NOOP("CCDParam", "Disable") },
        { 1, QT_TRANSLATE_NOOP("CCDParam", "Enable") },
    };
    return items;
}

}  // namespace

bool CCDParam::SensitivityRow(QLabel* sliderLabel, QSlider* slider, QLabel* listLabel, QComboBox* list,
                              const Zelvio::RangeElement& element, uint8_t value, bool sliderEnabled)
{
    const std::vector<int32_t>& values = element.values;
    if (values.size() >= kSliderValues) {
        ShowRow({ sliderLabel, slider }, true);
        ShowRow({ listLabel, list }, false);
        slider->setRange(std::clamp(values.front(), 0, 255), std::clamp(values.back(), 0, 255));
        slider->setValue(value);
        EnableRow({ sliderLabel, slider }, sliderEnabled);
        return true;
    }
    const bool filled = !values.empty() && FillList(list, values, Levels(), value);
    ShowRow({ sliderLabel, slider }, false);
    ShowRow({ listLabel, list }, filled);
    return filled;
}

bool CCDParam::InitDayNightFilter()
{
    Ui_CCDParamClass& ui = *m_pUi;
    const Zelvio::DayNightFilter& filter = Entry().DayNightFilter;
    const Zelvio::SwitchSchedule& schedule = filter.SwitchSchedule;
    const Field& loaded = m_record.Loaded();
    const bool mode = FillList(ui.m_pComboBoxDayNightFilterMode, filter.DayNightFilterType.values,
                               { { 0, QT_TRANSLATE_NOOP("CCDParam", "Day") },
                                 { 1, QT_TRANSLATE_NOOP("CCDParam", "Night") },
                                 { 2, QT_TRANSLATE_NOOP("CCDParam", "Auto") } },
                               loaded.dayNightFilterType);
    ShowRow({ ui.m_pLabelDayNightFilterMode, ui.m_pComboBoxDayNightFilterMode }, mode);
    bool offered = mode;
    // The camera shows its day-to-night span but does not take it back.
    offered = SensitivityRow(ui.m_pLabelDayToNight, ui.m_pSliderDayToNight, ui.m_pLabelDayToNight_1,
                             ui.m_pComboBoxDayToNight, schedule.DayToNightFilterLevel, loaded.dayToNightFilterLevel,
                             false)
              || offered;
    offered = SensitivityRow(ui.m_pLabelNightToDay, ui.m_pSliderNightToDay, ui.m_pLabelNightToDay_1,
                             ui.m_pComboBoxNightToDay, schedule.NightToDayFilterLevel, loaded.nightToDayFilterLevel,
                             true)
              || offered;
    offered = SliderOrListRow(ui.m_pLabelDayNightFilterTime, ui.m_pSliderDayNightFilterTime,
                              ui.m_pLabelDayNightFilterTime_1, ui.m_pComboBoxDayNightFilterTime,
                              schedule.DayNightFilterTime,
                              { { 0, "2s", false }, { 1, "3s", false }, { 2, "5s", false }, { 3, "10s", false },
                                { 4, "15s", false }, { 5, "30s", false }, { 6, "45s", false }, { 7, "60s", false } },
                              loaded.dayNightFilterTime)
              || offered;
    return offered;
}

void CCDParam::OnDayNightFilterChanged(int index)
{
    const bool automatic = Data(m_pUi->m_pComboBoxDayNightFilterMode, index) == kAutoDayNight;
    EnableRow({ m_pUi->m_pLabelGain, m_pUi->m_pSliderGain }, !automatic);
}

void CCDParam::TransDayNightFilter()
{
    Ui_CCDParamClass& ui = *m_pUi;
    Collect({
        { ui.m_pComboBoxDayNightFilterMode, offsetof(Field, dayNightFilterType), FieldKind::Choice, 1 },
        { ui.m_pSliderDayToNight, offsetof(Field, dayToNightFilterLevel), FieldKind::UInt, 1 },
        { ui.m_pComboBoxDayToNight, offsetof(Field, dayToNightFilterLevel), FieldKind::Choice, 1 },
        { ui.m_pSliderNightToDay, offsetof(Field, nightToDayFilterLevel), FieldKind::UInt, 1 },
        { ui.m_pComboBoxNightToDay, offsetof(Field, nightToDayFilterLevel), FieldKind::Choice, 1 },
        { ui.m_pSliderDayNightFilterTime, offsetof(Field, dayNightFilterTime), FieldKind::UInt, 1 },
        { ui.m_pComboBoxDayNightFilterTime, offsetof(Field, dayNightFilterTime), FieldKind::Choice, 1 },
    });
}

bool CCDParam::InitGammaCorrection()
{
    Ui_CCDParamClass& ui = *m_pUi;
    const Zelvio::GammaCorrection& gamma = Entry().GammaCorrection;
    const Field& loaded = m_record.Loaded();
    const bool enabled = FillList(ui.m_pComboBoxGammaCorrection, gamma.GammaCorrectionEnabled.values, Switch(),
                                  loaded.gammaCorrectionEnabled);
    ShowRow({ ui.m_pLabelGammaCorrection, ui.m_pComboBoxGammaCorrection }, enabled);
    if (!SliderRow(ui.m_pLabelGammaCorrectionLevel, ui.m_pSliderGammaCorrectionLevel, gamma.GammaCorrectionLevel,
                   loaded.gammaCorrectionLevel))
        return enabled;
    EnableRow({ ui.m_pLabelGammaCorrectionLevel, ui.m_pSliderGammaCorrectionLevel }, loaded.gammaCorrectionEnabled != 0);
    return true;
}

void CCDParam::OnGammaCorrectionChanged(int index)
{
    EnableRow({ m_pUi->m_pLabelGammaCorrectionLevel, m_pUi->m_pSliderGammaCorrectionLevel },
              Data(m_pUi->m_pComboBoxGammaCorrection, index) != 0);
}

void CCDParam::TransGammaCorrection()
{
    Ui_CCDParamClass& ui = *m_pUi;
    Collect({ { ui.m_pComboBoxGammaCorrection, offsetof(Field, gammaCorrectionEnabled), FieldKind::Choice, 1 } });
    if (m_record.Edited().gammaCorrectionEnabled != 0)
        Collect({ { ui.m_pSliderGammaCorrectionLevel, offsetof(Field, gammaCorrectionLevel), FieldKind::UInt, 1 } });
}

bool CCDParam::InitDigitalNoiseReduction()
{
    Ui_CCDParamClass& ui = *m_pUi;
    const Zelvio::DigitalNoiseReduction& noise = Entry().DigitalNoiseReduction;
    const Field& loaded = m_record.Loaded();
    const bool mode = FillList(ui.m_pComboBoxDNRMode, noise.DigitalNoiseReductionEnable.values,
                               { { 0, QT_TRANSLATE_NOOP("CCDParam", "Disable") },
                                 { 1, QT_TRANSLATE_NOOP("CCDParam", "Normal Mode") },
                                 { 2, QT_TRANSLATE_NOOP("CCDParam", "Expert Mode") } },
                               loaded.noiseReductionMode);
    ShowRow({ ui.m_pLabelDNRMode, ui.m_pComboBoxDNRMode }, mode);
    bool offered = mode;
    if (SliderOrListRow(ui.m_pLabelDNRLevel, ui.m_pSliderDNRLevel, ui.m_pLabelDNRLevel_1, ui.m_pComboBoxDNRLevel,
                        noise.DigitalNoiseReductionLevel, Levels(), loaded.noiseReductionLevel)) {
        const bool normal = loaded.noiseReductionMode != 0 && loaded.noiseReductionMode != kExpertNoise;
        EnableRow({ ui.m_pLabelDNRLevel, ui.m_pSliderDNRLevel, ui.m_pLabelDNRLevel_1, ui.m_pComboBoxDNRLevel }, normal);
        offered = true;
    }
    const bool expert = loaded.noiseReductionMode >= kExpertNoise;
    if (SliderRow(ui.m_pLabelDNRSpeciralLevel, ui.m_pSliderDNRSpeciralLevel, noise.DigitalNoiseSpectralLevel,
                  loaded.noiseReductionSpatialLevel)) {
        EnableRow({ ui.m_pLabelDNRSpeciralLevel, ui.m_pSliderDNRSpeciralLevel }, expert);
        offered = true;
    }
    if (SliderRow(ui.m_pLabelDNRTemporalLevel, ui.m_pSliderDNRTemporalLevel, noise.DigitalNoiseTemporalLevel,
                  loaded.noiseReductionTemporalLevel)) {
        EnableRow({ ui.m_pLabelDNRTemporalLevel, ui.m_pSliderDNRTemporalLevel }, expert);
        offered = true;
    }
    return offered;
}

void CCDParam::OnDNRChanged(int index)
{
    Ui_CCDParamClass& ui = *m_pUi;
    const int mode = Data(ui.m_pComboBoxDNRMode, index);
    if (mode < 0 || mode > kExpertNoise)
        return;
    EnableRow({ ui.m_pLabelDNRLevel, ui.m_pSliderDNRLevel, ui.m_pLabelDNRLevel_1, ui.m_pComboBoxDNRLevel },
              mode == kNormalNoise);
    EnableRow({ ui.m_pLabelDNRSpeciralLevel, ui.m_pSliderDNRSpeciralLevel, ui.m_pLabelDNRTemporalLevel,
                ui.m_pSliderDNRTemporalLevel },
              mode == kExpertNoise);
}

void CCDParam::TransDigitalNoiseReduction()
{
    Ui_CCDParamClass& ui = *m_pUi;
    Collect({ { ui.m_pComboBoxDNRMode, offsetof(Field, noiseReductionMode), FieldKind::Choice, 1 } });
    const int mode = m_record.Edited().noiseReductionMode;
    if (mode != 0 && mode != kExpertNoise)
        Collect({ { ui.m_pSliderDNRLevel, offsetof(Field, noiseReductionLevel), FieldKind::UInt, 1 },
                  { ui.m_pComboBoxDNRLevel, offsetof(Field, noiseReductionLevel), FieldKind::Choice, 1 } });
    if (mode >= kExpertNoise)
        Collect({ { ui.m_pSliderDNRSpeciralLevel, offsetof(Field, noiseReductionSpatialLevel), FieldKind::UInt, 1 },
                  { ui.m_pSliderDNRTemporalLevel, offsetof(Field, noiseReductionTemporalLevel), FieldKind::UInt, 1 } });
}

bool CCDParam::InitBackLight()
{
    Ui_CCDParamClass& ui = *m_pUi;
    const Zelvio::Backlight& light = Entry().Backlight;
    const Field& loaded = m_record.Loaded();
    const std::vector<int32_t>& modes = light.BacklightMode.values;
    FillList(ui.m_pComboBoxBackLightMode, modes,
             { { 0, QT_TRANSLATE_NOOP("CCDParam", "Disable") }, { 1, QT_TRANSLATE_NOOP("CCDParam", "Up") },
               { 2, QT_TRANSLATE_NOOP("CCDParam", "Down") }, { 3, QT_TRANSLATE_NOOP("CCDParam", "Left") },
               { 4, QT_TRANSLATE_NOOP("CCDParam", "Right") }, { 5, QT_TRANSLATE_NOOP("CCDParam", "Middle") },
               { 6, QT_TRANSLATE_NOOP("CCDParam", "Custom") } },
             loaded.backlightMode);
    FillList(ui.m_pComboBoxBackLightMode_Y, modes,
             { { 0, QT_TRANSLATE_NOOP("CCDParam", "Disable") }, { 1, QT_TRANSLATE_NOOP("CCDParam", "On") } },
             loaded.backlightMode);
    FillList(ui.m_pComboBoxBackLightMode_B, modes,
             { { 0, QT_TRANSLATE_NOOP("CCDParam", "Disable") }, { 1, QT_TRANSLATE_NOOP("CCDParam", "On") },
               { 2, QT_TRANSLATE_NOOP("CCDParam", "Auto") } },
             loaded.backlightMode);
    // The number of modes tells the camera's kind of list; another number
    // offers none, so the mode stays as the camera holds it.
    QComboBox* chosen = modes.size() == 2   ? ui.m_pComboBoxBackLightMode_Y
                        : modes.size() == 3 ? ui.m_pComboBoxBackLightMode_B
                        : modes.size() == 6 ? ui.m_pComboBoxBackLightMode
                                            : nullptr;
    ui.m_pLabelBackLightMode->setVisible(chosen);
    for (QComboBox* list : { ui.m_pComboBoxBackLightMode, ui.m_pComboBoxBackLightMode_Y, ui.m_pComboBoxBackLightMode_B })
        list->setVisible(list == chosen);
    bool offered = chosen;
    const Zelvio::MinMaxOrRangeElement& level = light.BacklightLevel;
    // One caption serves the slider and the list.
    QLabel* caption = ui.m_pLabelBackLightLevel;
    if (SliderRow(caption, ui.m_pSliderBackLightLevel, level.minMax, loaded.backlightLevel)) {
        ui.m_pComboBoxBackLightLevel->hide();
        return true;
    }
    const bool listed = level.range.valid && FillList(ui.m_pComboBoxBackLightLevel, level.range.values, Levels(),
                                                      loaded.backlightLevel);
    ShowRow({ caption, ui.m_pComboBoxBackLightLevel }, listed);
    return offered || listed;
}

void CCDParam::OnBackLightChanged(int index)
{
    Ui_CCDParamClass& ui = *m_pUi;
    const bool on = Data(ui.m_pComboBoxBackLightMode, index) != 0;
    EnableRow({ ui.m_pLabelBackLightLevel, ui.m_pSliderBackLightLevel, ui.m_pComboBoxBackLightLevel }, on);
    // Back light compensation and WDR exclude each other.
    if (on)
        ui.m_pComboBoxWDRMode->setCurrentIndex(0);
    ui.m_pComboBoxWDRMode->setEnabled(!on);
}

void CCDParam::TransBackLight()
{
    Ui_CCDParamClass& ui = *m_pUi;
    Collect({
        { ui.m_pComboBoxBackLightMode, offsetof(Field, backlightMode), FieldKind::Choice, 1 },
        { ui.m_pComboBoxBackLightMode_B, offsetof(Field, backlightMode), FieldKind::Choice, 1 },
        { ui.m_pComboBoxBackLightMode_Y, offsetof(Field, backlightMode), FieldKind::Choice, 1 },
        { ui.m_pSliderBackLightLevel, offsetof(Field, backlightLevel), FieldKind::UInt, 1 },
        { ui.m_pComboBoxBackLightLevel, offsetof(Field, backlightLevel), FieldKind::Choice, 1 },
    });
}

bool CCDParam::InitOther()
{
    Ui_CCDParamClass& ui = *m_pUi;
    const Zelvio::CameraParaChannelEntry& entry = Entry();
    const Field& loaded = m_record.Loaded();
    const auto row = [](QLabel* label, QComboBox* list, const Zelvio::RangeElement& element, const ItemTable& items,
                        int value) {
        const bool filled = FillList(list, element.values, items, value);
        ShowRow({ label, list }, filled);
        return filled;
    };
    const bool powerLine = row(ui.m_pLabelPowerLineFrequency, ui.m_pComboBoxPowerLineFrequency,
                               entry.PowerLineFrequencyMode, { { 0, "50HZ", false }, { 1, "60HZ", false } },
                               loaded.powerLineFrequencyMode);
    row(ui.m_pLabelMirror, ui.m_pComboBoxMirror, entry.Mirror,
        { { 0, QT_TRANSLATE_NOOP("CCDParam", "Disable") }, { 1, QT_TRANSLATE_NOOP("CCDParam", "Left-Right") },
          { 2, QT_TRANSLATE_NOOP("CCDParam", "Up-Down") }, { 3, QT_TRANSLATE_NOOP("CCDParam", "Center") } },
        loaded.mirror);
    row(ui.m_pLabelDigitalZoom, ui.m_pComboBoxDigitalZoom, entry.DigitalZoom,
        { { 0, QT_TRANSLATE_NOOP("CCDParam", "Disable") }, { 1, "X2", false }, { 2, "X4", false } },
        loaded.digitalZoom);
    row(ui.m_pLabelDeadPixelDetect, ui.m_pComboBoxDeadPixelDetect, entry.DeadPixelDetect, Switch(),
        loaded.deadPixelDetect);
    row(ui.m_pLabelEPTZ, ui.m_pComboBoxEPTZ, entry.EPTZ, Switch(), loaded.eptzEnabled);
    ItemTable outputs { { 0, QT_TRANSLATE_NOOP("CCDParam", "Disable") },
                        { 1, QT_TRANSLATE_NOOP("CCDParam", "BNC Output") },
                        { 2, "HDMI Disable", false } };
    for (const Item& hdmi : ItemTable { { 20, "HDMI 720P50", false }, { 21, "HDMI 720P60", false },
                                        { 22, "HDMI 1080I60", false }, { 23, "HDMI 1080I50", false },
                                        { 24, "HDMI 1080P24", false }, { 25, "HDMI 1080P25", false },
                                        { 26, "HDMI 1080P30", false }, { 27, "HDMI 1080P50", false },
                                        { 28, "HDMI 1080P60", false } })
        outputs.push_back(hdmi);
    const bool output = row(ui.m_pLabelLocalOutput, ui.m_pComboBoxLocalOutput, entry.LOCALOUTPUT, outputs,
                            loaded.localOutput);
    const bool coding = row(ui.m_pLabelLineEncode, ui.m_pComboBoxModeLineEncode, entry.LINEENCODE, Switch(),
                            loaded.lineCoding);
    ShowRow({ ui.m_pLabelModeTrans, ui.m_pComboBoxModeTrans }, false);
    const bool scene = row(ui.m_pLabelSceneMode, ui.m_pComboBoxSceneMode, entry.SceneMode,
                           { { 0, QT_TRANSLATE_NOOP("CCDParam", "Outdoor") },
                             { 1, QT_TRANSLATE_NOOP("CCDParam", "Indoor") } },
                           loaded.sceneMode);
    m_filledItem[PowerLineChanged] = ui.m_pComboBoxPowerLineFrequency->currentIndex();
    m_filledItem[LocalOutputChanged] = ui.m_pComboBoxLocalOutput->currentIndex();
    m_filledItem[LineCodingChanged] = ui.m_pComboBoxModeLineEncode->currentIndex();
    return powerLine || output || coding || scene;
}

void CCDParam::TransOther()
{
    Ui_CCDParamClass& ui = *m_pUi;
    Collect({
        { ui.m_pComboBoxPowerLineFrequency, offsetof(Field, powerLineFrequencyMode), FieldKind::Choice, 1 },
        { ui.m_pComboBoxMirror, offsetof(Field, mirror), FieldKind::Choice, 1 },
        { ui.m_pComboBoxDigitalZoom, offsetof(Field, digitalZoom), FieldKind::Choice, 1 },
        { ui.m_pComboBoxDeadPixelDetect, offsetof(Field, deadPixelDetect), FieldKind::Choice, 1 },
        { ui.m_pComboBoxEPTZ, offsetof(Field, eptzEnabled), FieldKind::Choice, 1 },
        { ui.m_pComboBoxLocalOutput, offsetof(Field, localOutput), FieldKind::Choice, 1 },
        { ui.m_pComboBoxModeLineEncode, offsetof(Field, lineCoding), FieldKind::Choice, 1 },
        { ui.m_pComboBoxModeTrans, offsetof(Field, coderOutputMode), FieldKind::Choice, 1 },
        { ui.m_pComboBoxSceneMode, offsetof(Field, sceneMode), FieldKind::Choice, 1 },
    });
    const QComboBox* const watched[kFlags] = { ui.m_pComboBoxPowerLineFrequency, ui.m_pComboBoxLocalOutput,
                                               ui.m_pComboBoxModeLineEncode };
    for (int flag = 0; flag < kFlags; ++flag) {
        if (!watched[flag]->isHidden() && watched[flag]->currentIndex() != m_filledItem[flag])
            m_flags[flag] = true;
    }
}
