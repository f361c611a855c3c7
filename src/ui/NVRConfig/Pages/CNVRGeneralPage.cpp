#include "CNVRGeneralPage.h"

#include "DeviceConfig/Dialogs/RecordView.h"
#include "NVRConfig/CNVRConfig.h"
#include "NVRConfig/CNVRConfigState.h"
#include "NVRConfig/Form/Ui_NVRWndConfig.h"
#include "Public/CComboBox.h"
#include "Public/CValidateLineEdit.h"
#include "Public/GuiHelper.h"

#include <QLineEdit>

namespace {

constexpr size_t kNameOffset = offsetof(CORLINK_DEVICECFG_V40, device.deviceName);
constexpr size_t kNameBytes = sizeof(CORLINK_DEVICECFG::deviceName);

}  // namespace

CNVRGeneralPage::CNVRGeneralPage(const Context& context) : CNVRConfigPage(context) {}

void CNVRGeneralPage::FirstSelection()
{
    ShowDeviceInfo_General();
}

void CNVRGeneralPage::ShowDeviceInfo_General()
{
    const CORLINK_DEVICECFG_V40& record = m_state.device.Edited();
    m_ui.m_plineEdit_DeviceName->setText(RecordView::Of(record).Text(kNameOffset, kNameBytes));
    m_ui.m_plineEdit_DeviceNumber->setText(QString::number(record.device.recorderId));
    CComboBox* replace = m_ui.m_pcomboBox_RecordReplace;
    replace->setCurrentIndex(replace->findData(int(record.device.recycleRecord)));
}

void CNVRGeneralPage::SetDeviceInfo_General()
{
    CORLINK_DEVICECFG_V40& record = m_state.device.Edited();
    RecordView(&record, sizeof record).SetText(kNameOffset, kNameBytes, m_ui.m_plineEdit_DeviceName->text().trimmed());
    record.device.recorderId = m_ui.m_plineEdit_DeviceNumber->text().trimmed().toUInt();
    // A value the list has no item for stays as the NVR keeps it.
    const CComboBox* replace = m_ui.m_pcomboBox_RecordReplace;
    if (replace->currentIndex() >= 0)
        record.device.recycleRecord = replace->currentData().toUInt();
}

void CNVRGeneralPage::Store()
{
    SetDeviceInfo_General();
}

bool CNVRGeneralPage::Check()
{
    // An NVR without a name would be sent an empty one and report success.
    const QString name = m_ui.m_plineEdit_DeviceName->text().trimmed();
    if (name.isEmpty()) {
        m_window.ShowBadField(CNVRConfig::kRowGeneral, m_ui.m_plineEdit_DeviceName,
                              tr("Device name cannot be empty."));
        return false;
    }
    // A letter the NVR's code page lacks would reach it as "?" and report success.
    if (!qZelvio::DeviceCanStore(name)) {
        m_window.ShowBadField(CNVRConfig::kRowGeneral, m_ui.m_plineEdit_DeviceName,
                              qZelvio::DeviceNameCannotStoreMessage());
        return false;
    }
    QLineEdit* number = m_ui.m_plineEdit_DeviceNumber;
    const uint32_t typed = number->text().trimmed().toUInt();
    // The field is read-only: only a number other than the one read is the
    // user's to mend.
    if (typed == m_state.device.Loaded().device.recorderId || (typed >= 1 && typed <= 255))
        return true;
    m_window.ShowBadField(CNVRConfig::kRowGeneral, number, tr("Device NO. range is 1-255."));
    return false;
}

void CNVRGeneralPage::Save()
{
    m_window.SaveItem(CNVRConfigState::kDevice, m_state.device, CNVRConfigState::kSlotGeneral,
                      [this](const CORLINK_DEVICECFG_V40& record) { return m_window.SetDeviceConfigV40(record); });
}

bool CNVRGeneralPage::HasPendingChanges() const
{
    return m_state.Differs(CNVRConfigState::kDevice);
}
