/*
 * Edits the advanced part of a recording configuration. The constructor fills the lists and ties
 * widgets to fields of m_struRecordCfg by offset; ShowAdvancedInfo then fits the form to the
 * device type and fills it, and SlotSettings writes it back. The device type, the record and the
 * CABAC byte must be set before ShowAdvancedInfo.
 */
#include "AdvancedRecordCfg.h"

#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "Public/CComboBox.h"
#include "Public/CIntValidator.h"
#include "Public/CSingleton.h"
#include "ui_AdvancedRecordCfg.h"

namespace {

constexpr uint16_t kNoAudioRecordType = 2301;
constexpr uint32_t kMaxDays = 60;
// The code of the last pre-record entry; without it the list runs from 0 to 6.
constexpr int kNoLimit = 7;

} // namespace

AdvancedRecordCfg::AdvancedRecordCfg(QWidget* parent)
    : CSettingsDialog(parent)
{
    SetUpForm(m_pUi, 390, 272);
    TakeOverConfirm(&AdvancedRecordCfg::SlotSettings);
    FillPreRecord(true);
    const char* const post[] = { QT_TR_NOOP("5s"), QT_TR_NOOP("10s"), QT_TR_NOOP("30s"), QT_TR_NOOP("1m"),
        QT_TR_NOOP("2m"), QT_TR_NOOP("5m"), QT_TR_NOOP("10m") };
    // Each entry carries its code as item data, which is what the record holds: 3 stands for "1m".
    for (int code = 0; code < int(std::size(post)); ++code)
        m_pUi->m_pcomboBox_PostRecord->addItem(tr(post[code]), code);
    for (CComboBox* yesNo :
        { m_pUi->m_pcomboBox_Redundant, m_pUi->m_pcomboBox_AudioRecord, m_pUi->m_pcomboBox_EnableCabac }) {
        yesNo->addItem(tr("No"), 0);
        yesNo->addItem(tr("Yes"), 1);
    }
    m_pUi->m_plineEdit_Duration->setValidator(new CIntValidator(0, int(kMaxDays), this));
    m_pUi->m_plineEdit_Duration->setToolTip(tr("Duration ranges from 0 to 60."));

    BindRecord(m_struRecordCfg);
    SetFieldTable({
        { m_pUi->m_pcomboBox_PreRecord, offsetof(CORLINK_RECORD_V30, preRecord), FieldKind::Choice, 4 },
        { m_pUi->m_pcomboBox_PostRecord, offsetof(CORLINK_RECORD_V30, postRecord), FieldKind::Choice, 4 },
        { m_pUi->m_plineEdit_Duration, offsetof(CORLINK_RECORD_V30, recorderDuration), FieldKind::UInt, 4 },
        { m_pUi->m_pcomboBox_Redundant, offsetof(CORLINK_RECORD_V30, redundancyRec), FieldKind::Choice, 1 },
        { m_pUi->m_pcomboBox_AudioRecord, offsetof(CORLINK_RECORD_V30, audioRec), FieldKind::Choice, 1 },
    });
}

AdvancedRecordCfg::~AdvancedRecordCfg() = default;

void AdvancedRecordCfg::FillPreRecord(bool withNoLimit)
{
    const char* const pre[] = { QT_TR_NOOP("No PreRecord"), QT_TR_NOOP("5s"), QT_TR_NOOP("10s"),
        QT_TR_NOOP("15s"), QT_TR_NOOP("20s"), QT_TR_NOOP("25s"), QT_TR_NOOP("30s"), QT_TR_NOOP("No Limit") };
    CComboBox* list = m_pUi->m_pcomboBox_PreRecord;
    list->clear();
    for (int code = 0; code < (withNoLimit ? kNoLimit + 1 : kNoLimit); ++code)
        list->addItem(tr(pre[code]), code);
}

// Call it before ShowAdvancedInfo: refilling clears the list, and with it the choice made from the
// record.
void AdvancedRecordCfg::RemoveNoLimit()
{
    FillPreRecord(false);
}

void AdvancedRecordCfg::ShowAdvancedInfo(bool showRedundant)
{
    // The CABAC row stays hidden: its combo only carries the byte through.
    m_pUi->m_pcomboBox_EnableCabac->hide();
    m_pUi->m_pEnableCabaclabel->hide();
    const bool editable
        = Zelvio::CSingleton<Zelvio::CDeviceAbilityMgr>::Instance()->IsDeviceTypeZK7700(m_wDeviceType);
    m_pUi->m_plineEdit_Duration->setEnabled(editable);
    m_pUi->m_pcomboBox_Redundant->setEnabled(editable);
    m_pUi->m_pcomboBox_AudioRecord->setEnabled(editable);
    // Comes after the general rule to override it: this type may edit the duration even where the
    // line above disabled it.
    if (m_wDeviceType == kNoAudioRecordType) {
        m_pUi->m_plineEdit_Duration->setEnabled(true);
        m_pUi->m_pcomboBox_AudioRecord->hide();
        m_pUi->label_5->hide();
    }
    if (!showRedundant) {
        m_pUi->m_pcomboBox_Redundant->hide();
        m_pUi->label_4->hide();
    }
    // Limited before the fields are filled, so the form starts within the validator's range: 90
    // days are shown as 60, and the record itself changes even if the dialog is cancelled.
    if (m_struRecordCfg.recorderDuration > kMaxDays)
        m_struRecordCfg.recorderDuration = kMaxDays;
    FillFields();
    // A byte other than 0 or 1 is not found and leaves the combo without a choice; a 2 is thus
    // still 2 after SlotSettings.
    CComboBox* cabac = m_pUi->m_pcomboBox_EnableCabac;
    cabac->setCurrentIndex(cabac->findData(int(m_struCabac.enable)));
}

// Takes the place of the plain confirm. The record is written before accept closes the dialog, so
// the caller finds the new values when exec returns.
void AdvancedRecordCfg::SlotSettings()
{
    WriteFields();
    // A value the list lacks keeps the record's byte, as every other list.
    if (m_pUi->m_pcomboBox_EnableCabac->currentIndex() >= 0)
        m_struCabac.enable = uint8_t(m_pUi->m_pcomboBox_EnableCabac->currentData().toInt());
    accept();
}
