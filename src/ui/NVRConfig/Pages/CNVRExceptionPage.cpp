/*
 * Shows and edits two action bits in the exception record, for one exception type at a time. The
 * check boxes are the working copy for the type shown, and m_iExceptionType says which entry they
 * belong to. They are written back before another type is shown and again in Store, so edits reach
 * the record before Save sends it.
 */
#include "CNVRExceptionPage.h"

#include "DeviceConfig/Dialogs/RecordView.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "NVRConfig/CNVRConfig.h"
#include "NVRConfig/Form/Ui_NVRWndConfig.h"
#include "Public/CComboBox.h"

#include <QCheckBox>

namespace {

constexpr size_t kFirstEntry = 4;
constexpr size_t kEntryBytes = 100;
constexpr uint32_t kAudioWarning = 2;
constexpr uint32_t kUploadToCenter = 4;
constexpr int kNetworkBroken = 2;
constexpr int kIllegalAccess = 4;

// Entries of 100 bytes follow the first 4 bytes, counted from type 0: type 2 starts at 204 and
// type 4 at 404.
size_t ActionsOffset(int type)
{
    return kFirstEntry + kEntryBytes * size_t(type);
}

}  // namespace

CNVRExceptionPage::CNVRExceptionPage(const Context& context)
    : CNVRRecordsPage(context, CNVRConfig::kRowException,
          { ReadOf(CNVRConfigState::kException, &CNVRConfigState::exception,
              &Zelvio::CDeviceCfgBusiness::GetExceptionParameters) })
{
    CComboBox* types = m_ui.m_pcomboBox_ExceptionType;
    types->addItem(CNVRConfig::tr("Network Broken"), kNetworkBroken);
    types->addItem(CNVRConfig::tr("Illegal Access"), kIllegalAccess);
    // Connected after the items are added, because the first addItem moves the current index from
    // -1 to 0 and would call the slot.
    connect(types, qOverload<int>(&QComboBox::currentIndexChanged), this, &CNVRExceptionPage::GetExceptionType);
}

void CNVRExceptionPage::FirstSelection()
{
    if (!ReadRecords())
        return;
    m_iExceptionType = m_ui.m_pcomboBox_ExceptionType->itemData(0).toInt();
    ShowExceptionAction(m_iExceptionType);
}

void CNVRExceptionPage::ShowExceptionAction(int type)
{
    const uint32_t actions = RecordView::Of(m_state.exception.Edited()).UInt(ActionsOffset(type), 4);
    m_ui.m_pExceptioncheckBox_Upcenter->setEnabled(type != kNetworkBroken);
    m_ui.m_pExceptioncheckBox_Audio->setChecked(actions & kAudioWarning);
    m_ui.m_pExceptioncheckBox_Upcenter->setChecked(actions & kUploadToCenter);
}

void CNVRExceptionPage::SetDeviceInfo_Exception()
{
    RecordView record = RecordView::Of(m_state.exception.Edited());
    // The other linkage bits are the NVR's own and stay.
    uint32_t actions = record.UInt(ActionsOffset(m_iExceptionType), 4) & ~(kAudioWarning | kUploadToCenter);
    if (m_ui.m_pExceptioncheckBox_Audio->isChecked())
        actions |= kAudioWarning;
    if (m_ui.m_pExceptioncheckBox_Upcenter->isChecked())
        actions |= kUploadToCenter;
    record.SetUInt(ActionsOffset(m_iExceptionType), 4, actions);
}

void CNVRExceptionPage::GetExceptionType(int index)
{
    if (!m_window.IsRowRead(CNVRConfig::kRowException) || index < 0)
        return;
    // Must run before m_iExceptionType changes, or the old type's boxes would be written into the
    // new type's entry.
    SetDeviceInfo_Exception();
    m_iExceptionType = m_ui.m_pcomboBox_ExceptionType->itemData(index).toInt();
    ShowExceptionAction(m_iExceptionType);
}

void CNVRExceptionPage::Store()
{
    SetDeviceInfo_Exception();
}

void CNVRExceptionPage::Save()
{
    m_window.SaveItem(CNVRConfigState::kException, m_state.exception, CNVRConfigState::kSlotException,
        [this](const CORLINK_EXCEPTION_V30& record) {
            return Zelvio::CDeviceCfgBusiness().SetExceptionParameters(m_state.userId, &record);
        });
}
