#pragma once

#include "Dialog/CMutiroleDialog.h"
#include "DeviceConfig/ConfigRecord.h"
#include "DeviceConfig/Dialogs/SettingsTables.h"

#include "InfoMgr/CapabilitySet/CameraPara.h"

#include <corlink/Corlink.h>

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QSlider;
class Ui_CCDParamClass;

// A camera's image parameters in nine pages, each offering only what the
// camera announces for its channel. It reads nothing itself: the opener hands
// in the capability and the record; it writes the record at Save, Default and
// an agreed save at closing, and tells at closing, through its four signals,
// what the camera page must refresh or offer to reboot.
class CCDParam : public CMutiroleDialog {
    Q_OBJECT
public:
    // One list item: its record value and its text, which a few lists show
    // as it stands.
    struct Item {
        int value;
        const char* text;
        bool translated = true;
    };
    using ItemTable = std::vector<Item>;

    explicit CCDParam(QWidget* parent = nullptr);
    ~CCDParam() override;

    // 0 and nothing taken for a negative user or an unset channel.
    int SetParams(int userId, unsigned channel, const std::string& cameraName, const Zelvio::CameraPara& capability,
                  const CORLINK_CAMERAPARAMCFG& record);

    Ui_CCDParamClass* Form() const { return m_pUi.get(); }
    const CORLINK_CAMERAPARAMCFG& Loaded() const { return m_record.Loaded(); }
    const CORLINK_CAMERAPARAMCFG& Edited() const { return m_record.Edited(); }

signals:
    void RefreshStreamConfig();
    void LOPChangeReboot();
    void LCChangeReboot();
    void IsNedReboot();

public slots:
    void OnSave();
    void OnBtnDefault();
    void OnListItemChanged(int row);
    void DialogCloseSlot();

    void OnExposureTimeChanged(int index);
    void OnIrisModeChanged(int index);
    void OnWDRModeChanged(int index);
    void OnDayNightFilterChanged(int index);
    void OnGammaCorrectionChanged(int index);
    void OnBackLightChanged(int index);
    void OnDNRChanged(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum Flag { PowerLineChanged, LocalOutputChanged, LineCodingChanged, kFlags };
    // The day/night filter's automatic mode, in which the camera sets the gain.
    static constexpr int kAutoDayNight = 2;
    // Low, Middle and High for the values 0 to 2.
    static const ItemTable& Levels();

    void InitCCDParam();
    // The item an exposure preset index shows, by the loaded power line.
    static QString ExposureTimeText(int index, bool sixtyHertz);
    void ClearComboxValues();
    void TransCCDParam();
    bool CheckCustomExposureTime() const;
    void ShowExposureRefusal();
    bool HasEntry() const { return m_entryIndex >= 0; }
    const Zelvio::CameraParaChannelEntry& Entry() const;
    bool Write();

    bool InitVideoParameters();
    bool InitWhiteBalance();
    bool InitExposure();
    bool InitWDR();
    bool InitDayNightFilter();
    bool InitGammaCorrection();
    bool InitDigitalNoiseReduction();
    bool InitBackLight();
    bool InitOther();
    void TransVideoParameters();
    void TransWhiteBalance();
    void TransExposure();
    void TransWDR();
    void TransDayNightFilter();
    void TransGammaCorrection();
    void TransDigitalNoiseReduction();
    void TransBackLight();
    void TransOther();

    // Rows: a caption and its control shown or hidden, enabled or disabled together.
    static void ShowRow(std::initializer_list<QWidget*> row, bool shown);
    static void EnableRow(std::initializer_list<QWidget*> row, bool enabled);
    // A slider row from Min/Max: shown with that range and the loaded value.
    bool SliderRow(QLabel* label, QSlider* slider, const Zelvio::MinMaxElement& bounds, uint32_t value);
    // A list from the offered values that have an item, selecting the loaded
    // value; true with items.
    static bool FillList(QComboBox* list, const std::vector<int32_t>& offered, const ItemTable& items, int selected);
    // A row offered as a slider (Min/Max) or a list (value list), the other hidden.
    bool SliderOrListRow(QLabel* sliderLabel, QSlider* slider, QLabel* listLabel, QComboBox* list,
                         const Zelvio::MinMaxOrRangeElement& element, const ItemTable& items, uint32_t value);
    // A sensitivity offered as a list of levels, or from four values on as a
    // slider over their span.
    bool SensitivityRow(QLabel* sliderLabel, QSlider* slider, QLabel* listLabel, QComboBox* list,
                        const Zelvio::RangeElement& element, uint8_t value, bool sliderEnabled);
    static int Data(const QComboBox* list, int index);
    // The controls not hidden by their page, into the edited copy.
    void Collect(const SettingsFieldTable& fields);

    std::unique_ptr<Ui_CCDParamClass> m_pUi;
    int m_iUserID = -1;
    unsigned m_channel = ~0u;
    std::string m_cameraName;
    Zelvio::CameraPara m_capability;
    int m_entryIndex = -1;
    bool m_flags[kFlags] = {};
    // Power line, local output and line coding as handed in, and the items
    // the Other page selected when it was last filled.
    uint8_t m_opening[kFlags] = {};
    int m_filledItem[kFlags] = { -1, -1, -1 };
    ConfigRecord<CORLINK_CAMERAPARAMCFG> m_record;
};
