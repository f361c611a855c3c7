#include "CDeviceExceptionPage.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Public/CComboBox.h"
#include "Public/Table/CTableView.h"

#include <QCheckBox>

#include <cstring>

namespace {

constexpr int kEntryException = 40;
constexpr unsigned kEntries = 32;
constexpr unsigned kNetworkBroken = 2;
constexpr unsigned kAddressConflict = 3;

}  // namespace

CDeviceExceptionPage::CDeviceExceptionPage(const Context& context) : CDeviceConfigPage(context)
{
    connect(m_ui.m_pcomboBox_ExceptionType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDeviceExceptionPage::GetExceptionType);
    connect(m_ui.m_pExceptioncheckBox_Alarmout, &QCheckBox::stateChanged, this,
            &CDeviceExceptionPage::SetExceptionAlarmOutState);
}

std::vector<AlarmRows::ActionBox> CDeviceExceptionPage::Actions() const
{
    const Ui_DeviceWndConfig& ui = m_ui;
    return { { ui.m_pExceptioncheckBox_Audio, CORLINK_ACTION_AUDIO },
        { ui.m_pExceptioncheckBox_Alarmout, CORLINK_ACTION_ALARMOUT },
        { ui.m_pExceptioncheckBox_Upcenter, CORLINK_ACTION_CENTER },
        { ui.m_pExceptioncheckBox_Email, CORLINK_ACTION_EMAIL } };
}

void CDeviceExceptionPage::FirstSelection()
{
    GetDeviceConfig_Exception();
    ShowDeviceInfo_Exception();
}

int CDeviceExceptionPage::GetDeviceConfig_Exception()
{
    // A failed read leaves zeros in both copies.
    Zelvio::CDeviceCfgBusiness().GetExceptionParameters(m_state.userId, &m_exception.Edited());
    m_exception.Commit();
    return 1;
}

void CDeviceExceptionPage::ShowDeviceInfo_Exception()
{
    CComboBox* types = m_ui.m_pcomboBox_ExceptionType;
    const bool locrec = m_state.DeviceType() == CDeviceConfigState::kTypeWithoutNumber;
    {
        const QSignalBlocker blocker(types);
        if (locrec) {
            for (int code : { 3, 7, 8, 9 }) {
                const int index = types->findData(code);
                if (index >= 0)
                    types->removeItem(index);
            }
        }
    }
    const bool ipRead = m_state.bIpParaOk && m_state.ipParaV40.Allocated();
    m_rows = AlarmRows::OutputRows(m_state.alarmOut.EditedArray(), ipRead ? &m_state.ipAlarmOut : nullptr,
                                   ipRead ? &m_state.ipParaV40.Loaded() : nullptr, nullptr, locrec);
    m_uCurrentType = types->count() > 0 ? types->itemData(0).toUInt() : 0;
    ShowExceptionAction(int(m_uCurrentType));
}

void CDeviceExceptionPage::ShowExceptionAction(int type)
{
    if (type < 0 || unsigned(type) >= kEntries)
        return;
    const CORLINK_ALARM_LINKAGE& entry = m_exception.Edited().exception[type];
    const Ui_DeviceWndConfig& ui = m_ui;
    ui.m_pExceptioncheckBox_Upcenter->setEnabled(unsigned(type) != kNetworkBroken
                                                 && unsigned(type) != kAddressConflict);
    AlarmRows::ShowActions(Actions(), entry.actions);
    AlarmRows::Fill(ui.m_pAnalogTreeView, m_rows, entry.alarmOut, sizeof entry.alarmOut);
    SetExceptionAlarmOutState();
}

void CDeviceExceptionPage::SetDeviceInfo_Exception()
{
    if (m_uCurrentType >= kEntries)
        return;
    // The whole action word comes from the four boxes, as the device has
    // always been sent it: the other bits of a stored entry go.
    CORLINK_ALARM_LINKAGE& entry = m_exception.Edited().exception[m_uCurrentType];
    const Ui_DeviceWndConfig& ui = m_ui;
    entry.actions = AlarmRows::ActionWord(Actions());
    // Outputs without a row are not triggered; local flags past the
    // device's outputs stay as they came.
    const size_t local = std::min<size_t>(m_state.devCfgV40.Loaded().device.alarmOutCount, AlarmRows::kLocalOutputs);
    memset(entry.alarmOut, 0, local);
    memset(entry.alarmOut + AlarmRows::kLocalOutputs, 0, AlarmRows::kOutputFlags - AlarmRows::kLocalOutputs);
    AlarmRows::Store(ui.m_pAnalogTreeView, m_rows, entry.alarmOut, sizeof entry.alarmOut);
}

void CDeviceExceptionPage::GetExceptionType(int)
{
    SetDeviceInfo_Exception();
    const CComboBox* types = m_ui.m_pcomboBox_ExceptionType;
    m_uCurrentType = types->currentIndex() >= 0 ? types->currentData().toUInt() : 0;
    ShowExceptionAction(int(m_uCurrentType));
}

void CDeviceExceptionPage::SetExceptionAlarmOutState()
{
    m_ui.m_pAnalogTreeView->setEnabled(m_ui.m_pExceptioncheckBox_Alarmout->isChecked());
}

int CDeviceExceptionPage::SaveDeviceInfo_Exception()
{
    if (!m_exception.Differs())
        return 0;
    const int user = m_state.userId;
    m_window.SaveItem(
        m_exception, kEntryException,
        [user](const CORLINK_EXCEPTION_V30& record) {
            return Zelvio::CDeviceCfgBusiness().SetExceptionParameters(user, &record);
        },
        Zelvio::tagOperationLog::ExceptionParamConfig, QT_TRANSLATE_NOOP("QObject", "Exception Param Configuration"));
    return m_state.saveResult[kEntryException];
}
