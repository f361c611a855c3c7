#include "CStreamPicturePage.h"

#include "CStreamConfig.h"
#include "CStreamConfigState.h"
#include "CStreamPreviewWnd.h"
#include "Form/Ui_CStreamConfigClass.h"

#include "CBusinessInterfaceMgr.h"
#include "DeviceConfig/Dialogs/RecordView.h"
#include "Public/CComboBox.h"
#include "Widget/CPushButton.h"
#include "Widget/CSlider.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"

#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kLevelValues[10] = { 0, 25, 50, 75, 100, 128, 160, 192, 224, 255 };
constexpr int kCustomMode = 255;
constexpr uint16_t kNoImageParameters = 2301;
// The effect record's six values in the sliders' order.
constexpr uint32_t CORLINK_VIDEO_INPUT_EFFECT::*kEffectValues[CStreamPicturePage::kValues] = {
    &CORLINK_VIDEO_INPUT_EFFECT::brightness, &CORLINK_VIDEO_INPUT_EFFECT::contrast,
    &CORLINK_VIDEO_INPUT_EFFECT::saturation, &CORLINK_VIDEO_INPUT_EFFECT::hue,
    &CORLINK_VIDEO_INPUT_EFFECT::sharpness,  &CORLINK_VIDEO_INPUT_EFFECT::noiseReduction,
};
constexpr int kColourValues = 4;

const char* const kReleaseTexts[CStreamPicturePage::kValues] = {
    QT_TRANSLATE_NOOP("CStreamConfig", "Picture Settings: Brightness"),
    QT_TRANSLATE_NOOP("CStreamConfig", "Picture Settings: Contrast"),
    QT_TRANSLATE_NOOP("CStreamConfig", "Picture Settings: Saturation"),
    QT_TRANSLATE_NOOP("CStreamConfig", "Picture Settings: Hue"),
    QT_TRANSLATE_NOOP("CStreamConfig", "Picture Settings: Sharpness"),
    QT_TRANSLATE_NOOP("CStreamConfig", "Picture Settings: Noise Reduction"),
};

// A new picture colour record.
constexpr CStreamPicturePage::PictureValues kNewValues { 6, 6, 6, 6, 0, 0 };

QString Text(const char* text)
{
    return QCoreApplication::translate("CStreamConfig", text);
}

void ShowFailure()
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(Text("Set camera parameters failed. "), nullptr, false);
}

}  // namespace

CStreamPicturePage::CStreamPicturePage(const Context& context)
    : CStreamConfigPage(context, CStreamConfig::PagePicture)
{
    InitVideoEffectModeCmb();
    SetVideoEffectControlVisiable(0);
    SetEffectChangeConnect(true);
    const std::pair<QToolButton*, QToolButton*> steps[kValues] = {
        { m_ui.btnBrightDecrease, m_ui.btnBrightEnlarge },
        { m_ui.btnContrastDecrease, m_ui.btnContrastEnlarge },
        { m_ui.btnSaturationDecrease, m_ui.btnSaturationEnlarge },
        { m_ui.btnHueDecrease, m_ui.btnHueEnlarge },
        { m_ui.m_pbtnSharpnessDecrease, m_ui.m_pbtnSharpnessEnlarge },
        { m_ui.m_pbtnNoiseDecrease, m_ui.m_pbtnNoiseEnlarge },
    };
    for (int value = 0; value < kValues; ++value) {
        CSlider* slider = Slider(value);
        connect(slider, &CSlider::SignalSliderChangedReleased, this,
                [this, slider](int level) { OnSliderChangedReleased(slider, level); });
        // A step is a drag of one level that ends at once.
        for (int direction : { -1, 1 }) {
            QToolButton* button = direction < 0 ? steps[value].first : steps[value].second;
            connect(button, &QToolButton::clicked, this, [this, slider, direction] {
                slider->setValue(slider->value() + direction * slider->singleStep());
                OnSliderChangedReleased(slider, slider->value());
            });
        }
    }
    connect(m_ui.m_pVideoEffectModeCmb, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CStreamPicturePage::OnVideoEffectModeChange);
    connect(m_ui.m_pbtnPictureDefault, &QPushButton::clicked, this, &CStreamPicturePage::OnBtnPictureDefault);
}

CStreamPicturePage::~CStreamPicturePage() = default;

int CStreamPicturePage::LevelToValue(int level)
{
    return level >= 1 && level <= 10 ? kLevelValues[level - 1] : 0;
}

int CStreamPicturePage::ValueToLevel(uint32_t value)
{
    if (value > 255)
        return 0;
    int level = 1;
    while (level < 10 && uint32_t(kLevelValues[level]) <= value)
        ++level;
    return level;
}

CSlider* CStreamPicturePage::Slider(int value) const
{
    CSlider* const sliders[kValues] = { m_ui.m_pSlider_Brightness, m_ui.m_pSlider_Contrast, m_ui.m_pSlider_Saturation,
                                        m_ui.m_pSlider_Hue, m_ui.m_pSlider_Sharpness, m_ui.m_pSlider_Noisa };
    return sliders[value];
}

bool CStreamPicturePage::IsEffectDevice() const
{
    const Zelvio::VideoInputEffect& effect = m_state.videoPicAbility.VideoInputEffect;
    return m_state.videoPicAbility.valid && (effect.sharpness.valid || effect.denoising.valid);
}

bool CStreamPicturePage::IsSingleValueSending() const
{
    const Zelvio::VideoInputEffect& effect = m_state.videoPicAbility.VideoInputEffect;
    const std::vector<std::string>& modes = effect.mode.options;
    return m_state.videoPicAbility.valid && effect.valid
           && std::find(modes.begin(), modes.end(), "selfDefine") == modes.end();
}

bool CStreamPicturePage::HasModes() const
{
    return Zelvio::CDeviceAbilityMgr().IsSupportVideoEffectModeSettings(m_state.DeviceType());
}

bool CStreamPicturePage::IsPreviewing() const
{
    const CStreamPreviewWnd* preview = m_frame.GetSelectedPlayWnd();
    return preview && preview->IsPreviewing();
}

void CStreamPicturePage::Clear()
{
    m_effect = {};
    m_values = kNewValues;
    m_remembered = kNewValues;
    m_defaults.clear();
}

void CStreamPicturePage::Read(const StreamConfigTarget& current)
{
    if (current.userId < 0)
        return;
    if (HasModes())
        Zelvio::CStreamCfgBusiness().GetVideoInputEffect(current.userId, current.channel, &m_effect);
    m_ui.m_pBtnCCDParam->setVisible(m_state.DeviceType() != kNoImageParameters);
}

void CStreamPicturePage::InitVideoEffectModeCmb()
{
    CComboBox* modes = m_ui.m_pVideoEffectModeCmb;
    const QSignalBlocker quiet(modes);
    modes->clear();
    for (const auto& mode : { std::pair<const char*, int> { QT_TRANSLATE_NOOP("CStreamConfig", "Standard"), 0 },
                              { QT_TRANSLATE_NOOP("CStreamConfig", "Mode1"), 1 },
                              { QT_TRANSLATE_NOOP("CStreamConfig", "Mode2"), 2 },
                              { QT_TRANSLATE_NOOP("CStreamConfig", "Mode3"), 3 },
                              { QT_TRANSLATE_NOOP("CStreamConfig", "Custom"), kCustomMode } })
        modes->addItem(Text(mode.first), mode.second);
}

void CStreamPicturePage::SetVideoEffectModeVisiable(bool visible)
{
    m_ui.m_pVideoEffectModeLabel->setVisible(visible);
    m_ui.m_pVideoEffectModeCmb->setVisible(visible);
}

void CStreamPicturePage::Show()
{
    const Zelvio::VideoInputEffect& effect = m_state.videoPicAbility.VideoInputEffect;
    const bool obtained = m_state.videoPicAbility.valid;
    const std::initializer_list<QWidget*> sharpness { m_ui.m_pSharpnessLabel, m_ui.m_pSlider_Sharpness,
                                                      m_ui.m_pbtnSharpnessDecrease, m_ui.m_pbtnSharpnessEnlarge };
    const std::initializer_list<QWidget*> noise { m_ui.m_pNoiseLabel, m_ui.m_pSlider_Noisa, m_ui.m_pbtnNoiseDecrease,
                                                  m_ui.m_pbtnNoiseEnlarge };
    const auto showRow = [](const std::initializer_list<QWidget*>& row, bool visible) {
        for (QWidget* widget : row)
            widget->setVisible(visible);
    };
    if (obtained) {
        const std::pair<const Zelvio::MinMaxElement*, std::array<QWidget*, 2>> colours[] = {
            { &effect.bright, { { m_ui.m_pBrightnessLabel, m_ui.m_pSlider_Brightness } } },
            { &effect.contrast, { { m_ui.m_pContrastLabel, m_ui.m_pSlider_Contrast } } },
            { &effect.saturation, { { m_ui.m_pSaturationLabel, m_ui.m_pSlider_Saturation } } },
            { &effect.hue, { { m_ui.m_pHueLabel, m_ui.m_pSlider_Hue } } },
        };
        for (const auto& colour : colours) {
            if (colour.first->valid) {
                for (QWidget* widget : colour.second)
                    widget->show();
            }
        }
        const std::pair<const Zelvio::MinMaxElement*, CSlider*> raw[] = { { &effect.sharpness, m_ui.m_pSlider_Sharpness },
                                                                          { &effect.denoising, m_ui.m_pSlider_Noisa } };
        for (const auto& row : raw) {
            if (row.first->valid) {
                row.second->setRange(int(row.first->min), int(row.first->max));
                row.second->SetShowToolTip(true);
            }
        }
        showRow(sharpness, effect.sharpness.valid);
        showRow(noise, effect.denoising.valid);
    } else {
        showRow(sharpness, false);
        showRow(noise, false);
    }
    const bool modes = HasModes();
    SetVideoEffectModeVisiable(modes);
    int mode = kCustomMode;
    if (modes) {
        mode = int(m_effect.mode);
        CComboBox* box = m_ui.m_pVideoEffectModeCmb;
        const QSignalBlocker quiet(box);
        if (obtained) {
            box->clear();
            const std::vector<std::string>& offered = effect.mode.options;
            for (const auto& item : { std::make_tuple("selfDefine", QT_TRANSLATE_NOOP("CStreamConfig", "Custom"), kCustomMode),
                                      std::make_tuple("standard", QT_TRANSLATE_NOOP("CStreamConfig", "Standard"), 0),
                                      std::make_tuple("mode1", QT_TRANSLATE_NOOP("CStreamConfig", "Mode1"), 1),
                                      std::make_tuple("mode2", QT_TRANSLATE_NOOP("CStreamConfig", "Mode2"), 2),
                                      std::make_tuple("mode3", QT_TRANSLATE_NOOP("CStreamConfig", "Mode3"), 3) }) {
                if (std::find(offered.begin(), offered.end(), std::get<0>(item)) != offered.end())
                    box->addItem(Text(std::get<1>(item)), std::get<2>(item));
            }
        } else if (box->count() != 5) {
            InitVideoEffectModeCmb();
        }
        box->setCurrentIndex(box->findData(mode));
    }
    SetVideoEffectControlVisiable(mode);
}

void CStreamPicturePage::SetVideoEffectControlVisiable(int mode)
{
    if (IsEffectDevice())
        return;
    const std::array<QWidget*, 4> rows[kColourValues] = {
        { { m_ui.m_pBrightnessLabel, m_ui.m_pSlider_Brightness, m_ui.btnBrightDecrease, m_ui.btnBrightEnlarge } },
        { { m_ui.m_pContrastLabel, m_ui.m_pSlider_Contrast, m_ui.btnContrastDecrease, m_ui.btnContrastEnlarge } },
        { { m_ui.m_pSaturationLabel, m_ui.m_pSlider_Saturation, m_ui.btnSaturationDecrease,
            m_ui.btnSaturationEnlarge } },
        { { m_ui.m_pHueLabel, m_ui.m_pSlider_Hue, m_ui.btnHueDecrease, m_ui.btnHueEnlarge } },
    };
    if (mode != kCustomMode) {
        for (const auto& row : rows)
            for (QWidget* widget : row)
                widget->hide();
        for (QWidget* widget : { static_cast<QWidget*>(m_ui.m_pSharpnessLabel), static_cast<QWidget*>(m_ui.m_pSlider_Sharpness),
                                 static_cast<QWidget*>(m_ui.m_pbtnSharpnessDecrease), static_cast<QWidget*>(m_ui.m_pbtnSharpnessEnlarge),
                                 static_cast<QWidget*>(m_ui.m_pNoiseLabel), static_cast<QWidget*>(m_ui.m_pSlider_Noisa),
                                 static_cast<QWidget*>(m_ui.m_pbtnNoiseDecrease), static_cast<QWidget*>(m_ui.m_pbtnNoiseEnlarge),
                                 static_cast<QWidget*>(m_ui.m_pbtnPictureDefault) })
            widget->hide();
        return;
    }
    // The camera parameters say which colour rows the channel accepts.
    const Zelvio::CameraParaChannelEntry* entry = nullptr;
    if (m_state.cameraPara.valid) {
        for (const Zelvio::CameraParaChannelEntry& candidate : m_state.cameraPara.ChannelList) {
            if (int(candidate.ChannelNumber) == m_frame.ChannelID())
                entry = &candidate;
        }
    }
    const bool accepted[kColourValues] = { !entry || entry->BrightnessLevel.valid, !entry || entry->ContrastLevel.valid,
                                           !entry || entry->SaturationLevel.valid, !entry || entry->HueLevel.valid };
    bool any = false;
    for (int row = 0; row < kColourValues; ++row) {
        for (QWidget* widget : rows[row])
            widget->setVisible(accepted[row]);
        any = any || accepted[row];
    }
    m_ui.m_pbtnPictureDefault->setVisible(any);
}

void CStreamPicturePage::SetEffectChangeConnect(bool connected)
{
    for (int value = 0; value < kValues; ++value) {
        if (!connected) {
            disconnect(m_valueConnections[size_t(value)]);
            continue;
        }
        if (!m_valueConnections[size_t(value)])
            m_valueConnections[size_t(value)] = connect(Slider(value), &QSlider::valueChanged, this,
                                                        [this, value](int level) { OnSliderValueChanged(value, level); });
    }
}

void CStreamPicturePage::SetSliders(const PictureValues& values, int count)
{
    for (int value = 0; value < count; ++value)
        Slider(value)->setValue(values[size_t(value)]);
}

void CStreamPicturePage::PreviewStarted()
{
    ShowVideoEffect();
}

void CStreamPicturePage::ShowVideoEffect()
{
    Zelvio::_tagPictureColor colour {};
    const Zelvio::CHandle<Zelvio::CStream> camera = m_frame.GetCurrentStream();
    if (camera.Empty() || camera->m_hChannel.Empty())
        return;
    Zelvio::CStreamCfgBusiness().GetVideoPictureParameters(m_frame.UserID(), m_frame.ChannelID(), &colour);
    SetEffectChangeConnect(false);
    PictureValues shown = m_values;
    int count = kColourValues;
    if (IsEffectDevice()) {
        for (int value = 0; value < kValues; ++value) {
            const uint32_t device = m_effect.*kEffectValues[value];
            shown[size_t(value)] = value < kColourValues ? ValueToLevel(device) : int(device);
        }
        count = kValues;
    } else {
        shown = PictureValues { int(colour.brightness), int(colour.contrast), int(colour.saturation), int(colour.hue),
                  m_values[Sharpness], m_values[Noise] };
    }
    SetSliders(shown, count);
    for (int value = 0; value < count; ++value) {
        m_values[size_t(value)] = Slider(value)->value();
        m_remembered[size_t(value)] = m_values[size_t(value)];
    }
    SetEffectChangeConnect(true);
}

void CStreamPicturePage::OnSliderValueChanged(int value, int level)
{
    if (!IsPreviewing())
        return;
    m_values[size_t(value)] = level;
    if (IsSingleValueSending())
        SetSingleCameraEffect(m_frame.UserID(), m_frame.ChannelID(), value);
    else
        // With "selfDefine" the sharpness and noise sliders send the colour
        // levels unchanged, as the device expects.
        SetCameraEffect(m_frame.UserID(), m_frame.ChannelID());
}

void CStreamPicturePage::OnSliderChangedReleased(CSlider* slider, int level)
{
    for (int value = 0; value < kValues; ++value) {
        if (Slider(value) != slider || m_remembered[size_t(value)] == level)
            continue;
        // Nothing was sent while the preview was stopped, so nothing is logged.
        if (!IsPreviewing())
            return;
        m_remembered[size_t(value)] = level;
        m_frame.SaveStreamConfigOperLog(m_frame.GetCurrentStream(), Zelvio::tagOperationLog::ChannelQualityConfig,
                                        Text(kReleaseTexts[value]));
    }
}

bool CStreamPicturePage::SetSingleCameraEffect(int userId, int channel, int type)
{
    CORLINK_VIDEOPARA_V40 record {};
    record.channel = uint32_t(channel);
    record.which = uint32_t(type);
    if (type >= 0 && type < kColourValues)
        record.value = uint32_t(LevelToValue(m_values[size_t(type)]));
    else if (type == Sharpness || type == Noise)
        record.value = uint32_t(m_values[size_t(type)]);
    if (Zelvio::CStreamCfgBusiness().SetSingleVideoEffect(userId, channel, &record) < 0) {
        ShowFailure();
        return false;
    }
    return true;
}

bool CStreamPicturePage::SetCameraEffect(int userId, int channel)
{
    const Zelvio::_tagPictureColor colour { uint32_t(m_values[Brightness]), uint32_t(m_values[Contrast]),
                                    uint32_t(m_values[Saturation]), uint32_t(m_values[Hue]) };
    if (Zelvio::CStreamCfgBusiness().SetVideoPictureParameters(userId, channel, &colour) == 0)
        return true;
    std::copy(m_remembered.begin(), m_remembered.begin() + kColourValues, m_values.begin());
    SetEffectChangeConnect(false);
    SetSliders(m_remembered, kColourValues);
    SetEffectChangeConnect(true);
    ShowFailure();
    return false;
}

bool CStreamPicturePage::QueryDefaults(int mode, bool intoEffect)
{
    CORLINK_DEFAULT_VIDEO_COND condition {};
    condition.size = sizeof condition;
    condition.channel = uint32_t(m_frame.ChannelID());
    condition.sceneMode = uint32_t(mode);
    CORLINK_VIDEO_EFFECT answer {};
    uint32_t status = 1;
    if (Zelvio::CStreamCfgBusiness().GetDefaultVideoEffect(m_frame.UserID(), m_frame.ChannelID(), &condition, &answer,
                                                            &status)
            < 0
        || status != 0)
        return false;
    const uint32_t raw[kValues] = { answer.brightness, answer.contrast, answer.saturation,
                                    answer.hue,        answer.sharpness, answer.noiseReduction };
    PictureValues defaults {};
    for (int value = 0; value < kValues; ++value) {
        if (intoEffect)
            m_effect.*kEffectValues[value] = raw[value];
        defaults[size_t(value)] = value < kColourValues ? ValueToLevel(raw[value]) : int(raw[value]);
    }
    m_defaults[mode] = defaults;
    return true;
}

void CStreamPicturePage::OnVideoEffectModeChange(int index)
{
    (void)index;
    if (m_frame.GetUserID(m_frame.GetCurrentStream()) < 0)
        return;
    const int mode = m_ui.m_pVideoEffectModeCmb->currentData().toInt();
    SetVideoEffectControlVisiable(mode);
    m_ui.pagePicture->update();
    m_effect.mode = uint16_t(mode);
    m_mode = mode;
    if (IsEffectDevice()) {
        if (!m_defaults.count(mode) && !QueryDefaults(mode, true))
            m_defaults[mode] = kNewValues;
        SetEffectChangeConnect(false);
        SetSliders(m_defaults[mode], kValues);
        SetEffectChangeConnect(true);
    } else if (mode == kCustomMode) {
        ShowVideoEffect();
    }
    Zelvio::CStreamCfgBusiness().SetVideoInputEffect(m_frame.UserID(), m_frame.ChannelID(), &m_effect);
}

void CStreamPicturePage::OnBtnPictureDefault()
{
    if (!IsPreviewing())
        return;
    if (!IsEffectDevice()) {
        std::fill(m_values.begin(), m_values.begin() + kColourValues, 6);
        if (SetCameraEffect(m_frame.UserID(), m_frame.ChannelID()))
            SetSliders(m_values, kColourValues);
        return;
    }
    if (!m_defaults.count(m_mode))
        QueryDefaults(m_mode, false);
    const auto cached = m_defaults.find(m_mode);
    if (cached != m_defaults.end())
        m_values = cached->second;
    SetSliders(m_values, kValues);
}
