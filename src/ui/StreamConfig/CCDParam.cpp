// The image dialog's frame: the page list, Save, Default and the closing with
// its question and its signals. The pages are in CCDParamImagePages.cpp and
// CCDParamLightPages.cpp.
#include "CCDParam.h"

#include "ui_CCDParam.h"

#include "CBusinessInterfaceMgr.h"
#include "Dialog/CWarningDlg.h"
#include "ToolTip/CToolTip.h"

#include "InfoMgr/CapabilitySet/CStreamCfgBusiness.h"
#include "InfoMgr/CapabilitySet/CapabilityApp.h"

#include <QKeyEvent>

#include <algorithm>
#include <cstring>

namespace {

// Row of the exposure page in both the page list and the stack. It must match the place of
// InitExposure in InitCCDParam, counted from 0.
constexpr int kExposurePage = 2;
// The target of Default for a slider whose capability names no default.
constexpr uint32_t kDefaultLevel = 50;

}  // namespace

CCDParam::CCDParam(QWidget* parent) : CMutiroleDialog(nullptr), m_pUi(std::make_unique<Ui_CCDParamClass>())
{
    m_pUi->setupUi(this);
    m_pUi->m_pStackedWidget->setCurrentIndex(0);
    // The page list is 200 wide at least, wider where a page name needs it.
    QListWidget* pages = m_pUi->m_pListWidget;
    // Applies the style first, because the width measured next depends on the final font. A widest
    // name of 230 with a frame of 1 gives 232; one of 150 stays at 200.
    pages->ensurePolished();
    pages->setFixedWidth(qMax(200, pages->sizeHintForColumn(0) + 2 * pages->frameWidth()));
    MakeFixedDialog(parent, QSize(868, 600));
    connect(m_pUi->m_pBtnSave, &QPushButton::clicked, this, &CCDParam::OnSave);
    connect(m_pUi->m_pBtnDefault, &QPushButton::clicked, this, &CCDParam::OnBtnDefault);
    connect(m_pUi->m_pListWidget, &QListWidget::currentRowChanged, this, &CCDParam::OnListItemChanged);
    // Names the int overload once, as the signal also has a string form in some Qt versions.
    const auto changed = qOverload<int>(&QComboBox::currentIndexChanged);
    connect(m_pUi->m_pComboBoxExposureTime, changed, this, &CCDParam::OnExposureTimeChanged);
    connect(m_pUi->m_pComboBoxIrisMode, changed, this, &CCDParam::OnIrisModeChanged);
    connect(m_pUi->m_pComboBoxWDRMode, changed, this, &CCDParam::OnWDRModeChanged);
    connect(m_pUi->m_pComboBoxDayNightFilterMode, changed, this, &CCDParam::OnDayNightFilterChanged);
    connect(m_pUi->m_pComboBoxGammaCorrection, changed, this, &CCDParam::OnGammaCorrectionChanged);
    connect(m_pUi->m_pComboBoxBackLightMode, changed, this, &CCDParam::OnBackLightChanged);
    connect(m_pUi->m_pComboBoxDNRMode, changed, this, &CCDParam::OnDNRChanged);
    for (CSlider* slider : m_pUi->m_pStackedWidget->findChildren<CSlider*>())
        slider->SetShowToolTip(true);
}

CCDParam::~CCDParam() = default;

int CCDParam::SetParams(int userId, unsigned channel, const std::string& cameraName,
                        const Zelvio::CameraPara& capability, const CORLINK_CAMERAPARAMCFG& record)
{
    // A negative user or the all-ones channel is refused with 0 before anything is changed; a
    // successful call returns 1.
    if (userId < 0 || channel == ~0u)
        return 0;
    m_iUserID = userId;
    m_channel = channel;
    m_cameraName = cameraName;
    m_capability = capability;
    // The record is kept twice: the loaded copy for comparison and the edited one for the
    // controls. They start equal, so Differs reports a change only after an edit.
    m_record.Loaded() = record;
    m_record.CopyLoadedToEdited();
    // The three settings with a signal of their own are remembered as they were at opening. The
    // loaded copy cannot serve for this, as each save replaces it.
    m_opening[PowerLineChanged] = record.powerLineFrequencyMode;
    m_opening[LocalOutputChanged] = record.localOutput;
    m_opening[LineCodingChanged] = record.lineCoding;
    InitCCDParam();
    return 1;
}

// Valid only while HasEntry holds; the index is -1 otherwise.
const Zelvio::CameraParaChannelEntry& CCDParam::Entry() const
{
    return m_capability.ChannelList[size_t(m_entryIndex)];
}

void CCDParam::InitCCDParam()
{
    m_entryIndex = -1;
    // The first entry with the dialog's channel number wins, and the loop ends as soon as the
    // index is set.
    for (size_t i = 0; i < m_capability.ChannelList.size() && m_entryIndex < 0; ++i) {
        if (m_capability.ChannelList[i].ChannelNumber == m_channel)
            m_entryIndex = int(i);
    }
    QListWidget* list = m_pUi->m_pListWidget;
    // Without an entry the camera offers nothing here: no page is shown and
    // nothing is collected.
    if (!HasEntry()) {
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setHidden(true);
        return;
    }
    // A braced list is evaluated from left to right, so the pages are set up in this order. The
    // position of each result is its row in the page list and must stay in step with it.
    const bool offered[] = { InitVideoParameters(), InitWhiteBalance(), InitExposure(),
                             InitWDR(), InitDayNightFilter(), InitGammaCorrection(),
                             InitDigitalNoiseReduction(), InitBackLight(), InitOther() };
    int first = -1;
    for (int row = 0; row < int(std::size(offered)); ++row) {
        if (!offered[row])
            list->item(row)->setHidden(true);
        else if (first < 0)
            first = row;
    }
    // Opens the first page that has something to offer.
    if (first >= 0)
        list->setCurrentRow(first);
}

// FillList appends, so the lists must be emptied before the pages are set up a second time, or
// each entry would appear twice.
void CCDParam::ClearComboxValues()
{
    for (QComboBox* list : m_pUi->m_pStackedWidget->findChildren<QComboBox*>())
        list->clear();
}

// Brings the pages' controls into the edited record, after which Differs can tell whether the user
// changed something.
void CCDParam::TransCCDParam()
{
    if (!HasEntry())
        return;
    TransVideoParameters();
    TransWhiteBalance();
    TransExposure();
    TransWDR();
    TransDayNightFilter();
    TransGammaCorrection();
    TransDigitalNoiseReduction();
    TransBackLight();
    TransOther();
}

void CCDParam::Collect(const SettingsFieldTable& fields)
{
    SettingsFieldTable counted;
    // A hidden control belongs to a setting that is not offered, so its field keeps the record's
    // value. isHidden is used and not isVisible, because the controls of pages not in front are
    // invisible too and still count.
    std::copy_if(fields.begin(), fields.end(), std::back_inserter(counted),
                 [](const SettingsField& field) { return !field.widget->isHidden(); });
    RecordView edited = RecordView::Of(m_record.Edited());
    WriteSettingsFields(edited, counted);
}

bool CCDParam::Write()
{
    // Sends the whole edited record, not the changed fields alone; a negative result means
    // failure.
    return Zelvio::CStreamCfgBusiness().SetCCDParameters(m_iUserID, int(m_channel), &m_record.Edited()) >= 0;
}

void CCDParam::ShowExposureRefusal()
{
    // The page first, so the row change finds it shown and Default keeps its state.
    m_pUi->m_pStackedWidget->setCurrentIndex(kExposurePage);
    m_pUi->m_pListWidget->setCurrentRow(kExposurePage);
    QLineEdit* field = m_pUi->m_pLineEditExposureTime;
    CToolTip::showText(CToolTip::AtField(field), tr("Input exposure time is not correct."), field);
}

void CCDParam::OnSave()
{
    // Tested before anything is collected, so a wrong exposure time does not get into the edited
    // record.
    if (!CheckCustomExposureTime()) {
        ShowExposureRefusal();
        return;
    }
    TransCCDParam();
    // Nothing changed, so the device is not contacted and the user still gets the usual message.
    if (!m_record.Differs()) {
        CBusinessInterfaceMgr::Toast(tr("Save successful!"), this);
        return;
    }
    // The loaded copy is left alone on failure, so the next Save still finds a difference and
    // tries again.
    if (!Write()) {
        CBusinessInterfaceMgr::Toast(tr("Save failed!"), this);
        return;
    }
    // Has to be read before Commit, after which the two copies no longer differ.
    const bool powerLine = m_record.Edited().powerLineFrequencyMode != m_record.Loaded().powerLineFrequencyMode;
    CBusinessInterfaceMgr::Toast(powerLine ? tr("Save successful.") : tr("Save successful!"), this);
    m_record.Commit();
    Zelvio::CameraPara fetched;
    uint32_t error = 0;
    Zelvio::CCapabilityApp::GetCameraParam(fetched, error, m_iUserID, { int(m_channel) });
    // Without a fresh capability the pages stay as they are, although the save itself went
    // through.
    if (!fetched.valid) {
        CBusinessInterfaceMgr::ToastAndEvent(
            tr(" Network anomalies, %1 fails to obtain capability set. Error code: %2.")
                .arg(QString::fromStdString(m_cameraName))
                .arg(error),
            this);
        return;
    }
    m_capability = fetched;
    ClearComboxValues();
    // InitCCDParam jumps to the first offered page, so the user's page is noted before and
    // restored after.
    const int row = m_pUi->m_pListWidget->currentRow();
    InitCCDParam();
    m_pUi->m_pListWidget->setCurrentRow(row);
}

void CCDParam::OnBtnDefault()
{
    if (!HasEntry())
        return;
    const Zelvio::CameraParaChannelEntry& entry = Entry();
    CORLINK_CAMERAPARAMCFG& loaded = m_record.Loaded();
    CORLINK_CAMERAPARAMCFG& edited = m_record.Edited();
    bool changed = false;
    // Writes both copies, so that a reset value does not look like an unsaved edit to Differs. The
    // offsets must name fields of one byte.
    const auto reset = [&](size_t offset, uint32_t target) {
        reinterpret_cast<uint8_t*>(&loaded)[offset] = uint8_t(target);
        reinterpret_cast<uint8_t*>(&edited)[offset] = uint8_t(target);
    };
    const auto resetLevel = [&](const QWidget* slider, const Zelvio::MinMaxElement& element, size_t offset) {
        if (slider->isHidden())
            return;
        // A slider without a default goes to 50: a loaded 60 is reset and counts as a change, a
        // loaded 50 leaves both copies alone.
        const uint32_t target = element.hasDefault ? element.defaultValue : kDefaultLevel;
        if (target == reinterpret_cast<const uint8_t*>(&loaded)[offset])
            return;
        reset(offset, target);
        changed = true;
    };
    resetLevel(m_pUi->m_pSliderBrightness, entry.BrightnessLevel, offsetof(CORLINK_CAMERAPARAMCFG, brightnessLevel));
    resetLevel(m_pUi->m_pSliderContrast, entry.ContrastLevel, offsetof(CORLINK_CAMERAPARAMCFG, contrastLevel));
    resetLevel(m_pUi->m_pSliderSaturation, entry.SaturationLevel, offsetof(CORLINK_CAMERAPARAMCFG, saturationLevel));
    resetLevel(m_pUi->m_pSliderHue, entry.HueLevel, offsetof(CORLINK_CAMERAPARAMCFG, hueLevel));
    // Sharpness counts as a change whenever it is offered.
    const Zelvio::MinMaxOrRangeElement& sharpness = entry.SharpnessLevel;
    if (!m_pUi->m_pSliderSharpness->isHidden()) {
        reset(offsetof(CORLINK_CAMERAPARAMCFG, sharpnessLevel),
              sharpness.minMax.hasDefault ? sharpness.minMax.defaultValue : kDefaultLevel);
        changed = true;
    } else if (!m_pUi->m_pcomboBoxSharpness->isHidden()) {
        // A list without a default falls back to the loaded value, so only an unsaved choice is
        // undone.
        reset(offsetof(CORLINK_CAMERAPARAMCFG, sharpnessLevel),
              sharpness.range.hasDefault ? sharpness.range.defaultValue : loaded.sharpnessLevel);
        changed = true;
    }
    resetLevel(m_pUi->m_pSliderGain, entry.GainLevel, offsetof(CORLINK_CAMERAPARAMCFG, gainLevel));
    // InitVideoParameters fills this list again, and filling appends.
    m_pUi->m_pcomboBoxSharpness->clear();
    InitVideoParameters();
    if (changed && Write())
        CBusinessInterfaceMgr::Toast(tr("Default."), this);
}

void CCDParam::OnListItemChanged(int row)
{
    // The stack already shows the page when ShowExposureRefusal set it first; returning here
    // leaves the Default button as it was.
    if (row == m_pUi->m_pStackedWidget->currentIndex())
        return;
    m_pUi->m_pStackedWidget->setCurrentIndex(row);
    // Default resets settings of the first page alone, so the button is locked on the others.
    m_pUi->m_pBtnDefault->setEnabled(row == 0);
}

void CCDParam::DialogCloseSlot()
{
    // Collected first, so that edits on any page are seen by the comparison that decides about the
    // question.
    TransCCDParam();
    if (m_record.Differs()) {
        if (CWarningDlg::CheckMessageInfo(tr("Information"), tr("Settings modified, do you want to save?"), this) == 1) {
            if (!CheckCustomExposureTime()) {
                ShowExposureRefusal();
                // Leaves without calling the base class, so the dialog stays open for the
                // correction.
                return;
            }
            m_record.Commit();
            CBusinessInterfaceMgr::Toast(Write() ? tr("Save successful.") : tr("Save failed!"), this);
        } else {
            const CORLINK_CAMERAPARAMCFG& loaded = m_record.Loaded();
            // After a refusal to save, the flags are dropped only if no earlier save in this
            // dialog changed the three settings. If the line frequency went from 0 to 1 with Save
            // and a later edit is declined, loaded 1 differs from opening 0 and the signals are
            // still sent.
            if (loaded.powerLineFrequencyMode == m_opening[PowerLineChanged]
                && loaded.localOutput == m_opening[LocalOutputChanged]
                && loaded.lineCoding == m_opening[LineCodingChanged])
                std::fill(std::begin(m_flags), std::end(m_flags), false);
        }
    }
    if (m_flags[PowerLineChanged])
        emit RefreshStreamConfig();
    if (m_flags[LocalOutputChanged])
        emit LOPChangeReboot();
    if (m_flags[LineCodingChanged])
        emit LCChangeReboot();
    // Sent in addition to the signals above, once, however many flags are set.
    if (std::find(std::begin(m_flags), std::end(m_flags), true) != std::end(m_flags))
        emit IsNedReboot();
    CMutiroleDialog::DialogCloseSlot();
}

void CCDParam::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        // Keeps Enter from reaching the base class, where a dialog would press its default button;
        // other keys pass on.
        event->accept();
        return;
    default:
        CMutiroleDialog::keyPressEvent(event);
    }
}

void CCDParam::ShowRow(std::initializer_list<QWidget*> row, bool shown)
{
    for (QWidget* widget : row)
        widget->setVisible(shown);
}

void CCDParam::EnableRow(std::initializer_list<QWidget*> row, bool enabled)
{
    for (QWidget* widget : row)
        widget->setEnabled(enabled);
}

bool CCDParam::SliderRow(QLabel* label, QSlider* slider, const Zelvio::MinMaxElement& bounds, uint32_t value)
{
    ShowRow({ label, slider }, bounds.valid);
    if (!bounds.valid)
        return false;
    // The fields are one byte wide.
    slider->setRange(int(std::min<uint32_t>(bounds.min, 255)), int(std::min<uint32_t>(bounds.max, 255)));
    // Set after the range, because a slider cuts its value to the current range: under Qt's
    // initial 0 to 99 a value of 200 would become 99.
    slider->setValue(int(value));
    return true;
}

const CCDParam::ItemTable& CCDParam::Levels()
{
    // The texts are only marked for translation here and translated in FillList, so the static
    // table is not tied to the language of its first use.
    static const ItemTable levels {
        { 0, QT_TRANSLATE_NOOP("CCDParam", "Low") },
        { 1, QT_TRANSLATE_NOOP("CCDParam", "Middle") },
        { 2, QT_TRANSLATE_NOOP("CCDParam", "High") },
    };
    return levels;
}

// Lists the offered values in the camera's order and skips those the table does not know. Offered
// 0, 2 and 7 with Levels give "Low" and "High"; a selected 1 then leaves no current entry. False
// means that nothing could be listed.
bool CCDParam::FillList(QComboBox* list, const std::vector<int32_t>& offered, const ItemTable& items, int selected)
{
    for (int32_t value : offered) {
        const auto item = std::find_if(items.begin(), items.end(), [value](const Item& i) { return i.value == value; });
        if (item != items.end())
            list->addItem(item->translated ? tr(item->text) : QString::fromLatin1(item->text), item->value);
    }
    list->setCurrentIndex(list->findData(selected));
    return list->count() > 0;
}

bool CCDParam::SliderOrListRow(QLabel* sliderLabel, QSlider* slider, QLabel* listLabel, QComboBox* list,
                               const Zelvio::MinMaxOrRangeElement& element, const ItemTable& items, uint32_t value)
{
    // The slider wins when the capability gives bounds, and the list is hidden. Otherwise
    // SliderRow has already hidden the slider, and the list shows if it got an entry.
    if (SliderRow(sliderLabel, slider, element.minMax, value)) {
        ShowRow({ listLabel, list }, false);
        return true;
    }
    const bool filled = element.range.valid && FillList(list, element.range.values, items, int(value));
    ShowRow({ listLabel, list }, filled);
    return filled;
}

int CCDParam::Data(const QComboBox* list, int index)
{
    // Clearing a list reports index -1, which yields 0 here instead of reading a missing entry.
    return index >= 0 && index < list->count() ? list->itemData(index).toInt() : 0;
}
