// The image dialog's pages for video parameters, white balance, exposure and
// wide dynamic range.
#include "CCDParam.h"

#include "ui_CCDParam.h"

#include "Public/CIntValidator.h"

#include <cstddef>

namespace {

using Field = CORLINK_CAMERAPARAMCFG;

// Exposure presets by capability index: the time and the texts at 50 and 60 Hz.
struct ExposurePreset {
    uint32_t micro;
    const char* fifty;
    const char* sixty;
};
const ExposurePreset kExposurePresets[] = {
    { 320000, QT_TRANSLATE_NOOP("CCDParam", "Auto * 8(320000us)"), nullptr },
    { 200000, QT_TRANSLATE_NOOP("CCDParam", "Auto * 5(200000us)"), nullptr },
    { 160000, QT_TRANSLATE_NOOP("CCDParam", "Auto * 4(160000us)"), nullptr },
    { 80000, QT_TRANSLATE_NOOP("CCDParam", "Auto * 2(80000us)"), nullptr },
    { 40000, QT_TRANSLATE_NOOP("CCDParam", "1/25(40000us)"), QT_TRANSLATE_NOOP("CCDParam", "1/30(40000us)") },
    { 20000, QT_TRANSLATE_NOOP("CCDParam", "1/50(20000us)"), QT_TRANSLATE_NOOP("CCDParam", "1/60(20000us)") },
    { 10000, QT_TRANSLATE_NOOP("CCDParam", "1/100(10000us)"), QT_TRANSLATE_NOOP("CCDParam", "1/120(10000us)") },
    { 4000, QT_TRANSLATE_NOOP("CCDParam", "1/250(4000us)"), nullptr },
    { 2000, QT_TRANSLATE_NOOP("CCDParam", "1/500(2000us)"), nullptr },
    { 1333, QT_TRANSLATE_NOOP("CCDParam", "1/750(1333us)"), nullptr },
    { 1000, QT_TRANSLATE_NOOP("CCDParam", "1/1000(1000us)"), nullptr },
    { 500, QT_TRANSLATE_NOOP("CCDParam", "1/2000(500us)"), nullptr },
    { 250, QT_TRANSLATE_NOOP("CCDParam", "1/4000(250us)"), nullptr },
    { 100, QT_TRANSLATE_NOOP("CCDParam", "1/10000(100us)"), nullptr },
    { 10, QT_TRANSLATE_NOOP("CCDParam", "1/100000(10us)"), nullptr },
};
constexpr int kCustomExposure = 0;

// The sharpness list's texts are shown as they stand: 0 "Auto", 1 "Manual",
// then the levels 2 to 17 as the numbers 1 to 16.
const CCDParam::ItemTable kSharpness {
    { 0, "Auto", false }, { 1, "Manual", false }, { 2, "1", false },   { 3, "2", false },   { 4, "3", false },
    { 5, "4", false },    { 6, "5", false },      { 7, "6", false },   { 8, "7", false },   { 9, "8", false },
    { 10, "9", false },   { 11, "10", false },    { 12, "11", false }, { 13, "12", false }, { 14, "13", false },
    { 15, "14", false },  { 16, "15", false },    { 17, "16", false },
};

}  // namespace

QString CCDParam::ExposureTimeText(int index, bool sixtyHertz)
{
    if (index < 0 || index >= int(std::size(kExposurePresets)))
        return QString();
    const ExposurePreset& preset = kExposurePresets[index];
    return tr(sixtyHertz && preset.sixty ? preset.sixty : preset.fifty);
}

bool CCDParam::InitVideoParameters()
{
    Ui_CCDParamClass& ui = *m_pUi;
    const Zelvio::CameraParaChannelEntry& entry = Entry();
    const Field& loaded = m_record.Loaded();
    bool offered = SliderRow(ui.m_pLabelBrightness, ui.m_pSliderBrightness, entry.BrightnessLevel, loaded.brightnessLevel);
    offered = SliderRow(ui.m_pLabelContrast, ui.m_pSliderContrast, entry.ContrastLevel, loaded.contrastLevel) || offered;
    offered = SliderRow(ui.m_pLabelSaturation, ui.m_pSliderSaturation, entry.SaturationLevel, loaded.saturationLevel)
              || offered;
    offered = SliderRow(ui.m_pLabelHue, ui.m_pSliderHue, entry.HueLevel, loaded.hueLevel) || offered;
    const Zelvio::MinMaxOrRangeElement& sharpness = entry.SharpnessLevel;
    if (SliderRow(ui.m_pLabelSharpness, ui.m_pSliderSharpness, sharpness.minMax, loaded.sharpnessLevel)) {
        ShowRow({ ui.m_pLabelSharpness_2, ui.m_pcomboBoxSharpness }, false);
        offered = true;
    } else {
        const bool listed = sharpness.range.valid;
        ShowRow({ ui.m_pLabelSharpness_2, ui.m_pcomboBoxSharpness }, listed);
        if (listed) {
            FillList(ui.m_pcomboBoxSharpness, sharpness.range.values, kSharpness, loaded.sharpnessLevel);
            offered = true;
        }
    }
    if (SliderRow(ui.m_pLabelGain, ui.m_pSliderGain, entry.GainLevel, loaded.gainLevel)) {
        EnableRow({ ui.m_pLabelGain, ui.m_pSliderGain }, loaded.dayNightFilterType != kAutoDayNight);
        offered = true;
    }
    return offered;
}

void CCDParam::TransVideoParameters()
{
    Ui_CCDParamClass& ui = *m_pUi;
    SettingsFieldTable fields {
        { ui.m_pSliderBrightness, offsetof(Field, brightnessLevel), FieldKind::UInt, 1 },
        { ui.m_pSliderContrast, offsetof(Field, contrastLevel), FieldKind::UInt, 1 },
        { ui.m_pSliderSaturation, offsetof(Field, saturationLevel), FieldKind::UInt, 1 },
        { ui.m_pSliderHue, offsetof(Field, hueLevel), FieldKind::UInt, 1 },
        { ui.m_pSliderSharpness, offsetof(Field, sharpnessLevel), FieldKind::UInt, 1 },
    };
    if (ui.m_pSliderSharpness->isHidden())
        fields.push_back({ ui.m_pcomboBoxSharpness, offsetof(Field, sharpnessLevel), FieldKind::Choice, 1 });
    // With the filter on auto the camera sets the gain itself.
    if (Data(ui.m_pComboBoxDayNightFilterMode, ui.m_pComboBoxDayNightFilterMode->currentIndex()) != kAutoDayNight)
        fields.push_back({ ui.m_pSliderGain, offsetof(Field, gainLevel), FieldKind::UInt, 1 });
    Collect(fields);
}

bool CCDParam::InitWhiteBalance()
{
    Ui_CCDParamClass& ui = *m_pUi;
    const Zelvio::WhiteBalance& balance = Entry().WhiteBalance;
    const Field& loaded = m_record.Loaded();
    static const ItemTable first {
        { 1, QT_TRANSLATE_NOOP("CCDParam", "AWB1") },
        { 2, QT_TRANSLATE_NOOP("CCDParam", "AWB2") },
        { 3, QT_TRANSLATE_NOOP("CCDParam", "Auto Ctrl") },
        { 10, QT_TRANSLATE_NOOP("CCDParam", "Manual") },
        { 11, QT_TRANSLATE_NOOP("CCDParam", "Auto Trace") },
        { 12, QT_TRANSLATE_NOOP("CCDParam", "One Push") },
        { 13, QT_TRANSLATE_NOOP("CCDParam", "Indoor") },
        { 14, QT_TRANSLATE_NOOP("CCDParam", "Outdoor") },
        { 15, QT_TRANSLATE_NOOP("CCDParam", "Outdoor Auto") },
        { 16, QT_TRANSLATE_NOOP("CCDParam", "SodiumLight Auto") },
    };
    static const ItemTable second {
        { 0, QT_TRANSLATE_NOOP("CCDParam", "Manual") },
        { 1, QT_TRANSLATE_NOOP("CCDParam", "Auto") },
        { 2, QT_TRANSLATE_NOOP("CCDParam", "Autotrace") },
    };
    const std::vector<int32_t>& modes = balance.WhiteBalanceMode.values;
    FillList(ui.m_pComboBoxWhiteBalanceMode, modes, first, loaded.whiteBalanceMode);
    FillList(ui.m_pComboBoxWhiteBalanceMode_B, modes, second, loaded.whiteBalanceMode);
    // Four or more modes are the newer cameras' list.
    const bool newer = modes.size() >= 4;
    ShowRow({ ui.m_pLabelWhiteBalanceMode, ui.m_pComboBoxWhiteBalanceMode }, !modes.empty() && !newer);
    ShowRow({ ui.m_pLabelWhiteBalanceMode_B, ui.m_pComboBoxWhiteBalanceMode_B }, newer);
    QComboBox* shown = newer ? ui.m_pComboBoxWhiteBalanceMode_B : ui.m_pComboBoxWhiteBalanceMode;
    for (int i = 0; i < shown->count(); ++i)
        shown->setItemData(i, shown->itemText(i), Qt::ToolTipRole);
    bool offered = !modes.empty();
    offered = SliderRow(ui.m_plabelWhiteBalanceRGain, ui.m_pSliderWhiteBalanceRGain, balance.WhiteBalanceModeRGain,
                        loaded.whiteBalanceRGain)
              || offered;
    offered = SliderRow(ui.m_plabelWhiteBalanceBGain, ui.m_pSliderWhiteBalanceBGain, balance.WhiteBalanceModeBGain,
                        loaded.whiteBalanceBGain)
              || offered;
    return offered;
}

void CCDParam::TransWhiteBalance()
{
    Ui_CCDParamClass& ui = *m_pUi;
    Collect({
        { ui.m_pComboBoxWhiteBalanceMode, offsetof(Field, whiteBalanceMode), FieldKind::Choice, 1 },
        { ui.m_pComboBoxWhiteBalanceMode_B, offsetof(Field, whiteBalanceMode), FieldKind::Choice, 1 },
        { ui.m_pSliderWhiteBalanceRGain, offsetof(Field, whiteBalanceRGain), FieldKind::UInt, 1 },
        { ui.m_pSliderWhiteBalanceBGain, offsetof(Field, whiteBalanceBGain), FieldKind::UInt, 1 },
    });
}

bool CCDParam::InitExposure()
{
    Ui_CCDParamClass& ui = *m_pUi;
    const Zelvio::CameraParaChannelEntry& entry = Entry();
    const Zelvio::MinMaxElement& custom = entry.Exposure.exposureUSERSET;
    const Field& loaded = m_record.Loaded();
    ShowRow({ ui.m_pLabelExposureMode, ui.m_pComboBoxExposureMode }, false);
    QComboBox* times = ui.m_pComboBoxExposureTime;
    const bool sixty = loaded.powerLineFrequencyMode == 1;
    int preset = -1;
    {
        // The handler follows the final choice below, not each item added.
        const QSignalBlocker quiet(times);
        for (int32_t index : entry.Exposure.ExposureSet.values) {
            if (index < 0 || index >= int(std::size(kExposurePresets)))
                continue;
            if (kExposurePresets[index].micro == loaded.exposureTime && preset < 0)
                preset = times->count();
            times->addItem(ExposureTimeText(index, sixty), kExposurePresets[index].micro);
        }
        if (custom.valid) {
            times->addItem(tr("Customize"), kCustomExposure);
            ui.m_pLineEditExposureTime->setValidator(new CIntValidator(int(custom.min), int(custom.max),
                                                                       ui.m_pLineEditExposureTime));
            ui.m_pLineEditExposureTime->setToolTip(QString::asprintf("%d - %d", int(custom.min), int(custom.max)));
        }
    }
    bool offered = false;
    const std::initializer_list<QWidget*> customRow { ui.m_pLineEditExposureTime, ui.m_pLabelExposureTimeUs };
    if (times->count() == 0) {
        ShowRow({ ui.m_pLabelExposureTime, times, ui.m_pLineEditExposureTime, ui.m_pLabelExposureTimeUs }, false);
    } else {
        // A time no preset holds is typed, or, with no typing offered, left
        // unselected so that a save keeps it.
        times->setCurrentIndex(preset >= 0 ? preset : custom.valid ? times->count() - 1 : -1);
        ShowRow(customRow, preset < 0 && custom.valid);
        const uint32_t shown = custom.valid && loaded.exposureTime > custom.max ? custom.max : loaded.exposureTime;
        ui.m_pLineEditExposureTime->setText(QString::number(shown));
        ShowRow({ ui.m_pLabelExposureTime, times }, true);
        offered = true;
    }
    const bool iris = FillList(ui.m_pComboBoxIrisMode, entry.IrisMode.values,
                               { { 0, QT_TRANSLATE_NOOP("CCDParam", "Auto Iris") },
                                 { 1, QT_TRANSLATE_NOOP("CCDParam", "Manual Iris") } },
                               loaded.irisMode);
    ShowRow({ ui.m_pLabelIrisMode, ui.m_pComboBoxIrisMode }, iris);
    offered = offered || iris;
    const Zelvio::MinMaxElement& aperture = entry.AutoApertureLevel;
    ui.m_pSliderAutoApertureLevel->setRange(int(std::min<uint32_t>(aperture.min, 255)),
                                            int(std::min<uint32_t>(aperture.max, 255)));
    ui.m_pSliderAutoApertureLevel->setValue(loaded.autoApertureLevel);
    const bool apertureOn = loaded.irisMode == 0 && aperture.valid;
    EnableRow({ ui.m_pLabelAutoApertureLevel, ui.m_pSliderAutoApertureLevel }, apertureOn);
    return offered || apertureOn;
}

void CCDParam::OnExposureTimeChanged(int index)
{
    const bool custom = Data(m_pUi->m_pComboBoxExposureTime, index) == kCustomExposure;
    ShowRow({ m_pUi->m_pLineEditExposureTime, m_pUi->m_pLabelExposureTimeUs }, custom);
}

void CCDParam::OnIrisModeChanged(int index)
{
    const bool autoIris = Data(m_pUi->m_pComboBoxIrisMode, index) == 0;
    EnableRow({ m_pUi->m_pLabelAutoApertureLevel, m_pUi->m_pSliderAutoApertureLevel },
              autoIris && HasEntry() && Entry().AutoApertureLevel.valid);
}

void CCDParam::TransExposure()
{
    Ui_CCDParamClass& ui = *m_pUi;
    QComboBox* times = ui.m_pComboBoxExposureTime;
    if (!times->isHidden() && times->currentIndex() >= 0) {
        const int data = Data(times, times->currentIndex());
        m_record.Edited().exposureTime = data != kCustomExposure ? uint32_t(data)
                                                                 : ui.m_pLineEditExposureTime->text().toUInt();
    }
    Collect({ { ui.m_pComboBoxIrisMode, offsetof(Field, irisMode), FieldKind::Choice, 1 } });
    OnIrisModeChanged(ui.m_pComboBoxIrisMode->currentIndex());
    if (ui.m_pSliderAutoApertureLevel->isEnabled())
        Collect({ { ui.m_pSliderAutoApertureLevel, offsetof(Field, autoApertureLevel), FieldKind::UInt, 1 } });
}

bool CCDParam::CheckCustomExposureTime() const
{
    const QLineEdit* field = m_pUi->m_pLineEditExposureTime;
    if (field->isHidden() || !HasEntry())
        return true;
    const Zelvio::MinMaxElement& custom = Entry().Exposure.exposureUSERSET;
    const uint32_t typed = field->text().toUInt();
    return typed >= custom.min && typed <= custom.max;
}

bool CCDParam::InitWDR()
{
    Ui_CCDParamClass& ui = *m_pUi;
    const Zelvio::WDR& wdr = Entry().WDR;
    const Field& loaded = m_record.Loaded();
    const bool mode = FillList(ui.m_pComboBoxWDRMode, wdr.WDREnabled.values,
                               { { 0, QT_TRANSLATE_NOOP("CCDParam", "Disable") },
                                 { 1, QT_TRANSLATE_NOOP("CCDParam", "Enable") },
                                 { 2, QT_TRANSLATE_NOOP("CCDParam", "Auto") } },
                               loaded.wdrMode);
    ShowRow({ ui.m_pLabelWDR, ui.m_pComboBoxWDRMode }, mode);
    bool offered = mode;
    const std::initializer_list<QWidget*> level1 { ui.m_pLabelWDRLevel1, ui.m_pSliderWDRLevel1, ui.m_pLabelWDRLevel1_1,
                                                   ui.m_pComboBoxWDRLevel1 };
    offered = SliderOrListRow(ui.m_pLabelWDRLevel1, ui.m_pSliderWDRLevel1, ui.m_pLabelWDRLevel1_1, ui.m_pComboBoxWDRLevel1,
                              wdr.WDRLevel1, Levels(), loaded.wdrLevel1)
              || offered;
    const bool on = loaded.wdrMode != 0;
    EnableRow(level1, on);
    if (SliderRow(ui.m_pLabelWDRLevel2, ui.m_pSliderWDRLevel2, wdr.WDRLevel2, loaded.wdrLevel2)) {
        EnableRow({ ui.m_pLabelWDRLevel2, ui.m_pSliderWDRLevel2 }, on);
        offered = true;
    }
    if (SliderRow(ui.m_pLabelWDRContrast, ui.m_pSliderWDRContrast, wdr.WDRContrastLevel, loaded.wdrContrastLevel)) {
        EnableRow({ ui.m_pLabelWDRContrast, ui.m_pSliderWDRContrast }, on);
        offered = true;
    }
    return offered;
}

void CCDParam::OnWDRModeChanged(int index)
{
    Ui_CCDParamClass& ui = *m_pUi;
    const bool on = Data(ui.m_pComboBoxWDRMode, index) != 0;
    EnableRow({ ui.m_pLabelWDRLevel1, ui.m_pSliderWDRLevel1, ui.m_pLabelWDRLevel1_1, ui.m_pComboBoxWDRLevel1,
                ui.m_pLabelWDRLevel2, ui.m_pSliderWDRLevel2, ui.m_pLabelWDRContrast, ui.m_pSliderWDRContrast },
              on);
    // WDR and back light compensation exclude each other.
    if (on)
        ui.m_pComboBoxBackLightMode->setCurrentIndex(0);
    ui.m_pComboBoxBackLightMode->setEnabled(!on);
}

void CCDParam::TransWDR()
{
    Ui_CCDParamClass& ui = *m_pUi;
    Collect({ { ui.m_pComboBoxWDRMode, offsetof(Field, wdrMode), FieldKind::Choice, 1 } });
    // With WDR off the levels keep what the camera holds.
    if (m_record.Edited().wdrMode == 0)
        return;
    Collect({
        { ui.m_pSliderWDRLevel1, offsetof(Field, wdrLevel1), FieldKind::UInt, 1 },
        { ui.m_pComboBoxWDRLevel1, offsetof(Field, wdrLevel1), FieldKind::Choice, 1 },
        { ui.m_pSliderWDRLevel2, offsetof(Field, wdrLevel2), FieldKind::UInt, 1 },
        { ui.m_pSliderWDRContrast, offsetof(Field, wdrContrastLevel), FieldKind::UInt, 1 },
    });
}
