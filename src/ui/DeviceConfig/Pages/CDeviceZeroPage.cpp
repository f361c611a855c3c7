#include "CDeviceZeroPage.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Dialogs/CZeroOrder.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Public/CComboBox.h"
#include "Widget/CPushButton.h"

namespace {

constexpr int kEntryZero = 43;

}  // namespace

CDeviceZeroPage::CDeviceZeroPage(const Context& context) : CDeviceConfigPage(context)
{
    connect(m_ui.m_ppushButton_zero_settings, &QPushButton::clicked, this, &CDeviceZeroPage::ZeroChannelSet);
}

SettingsFieldTable CDeviceZeroPage::CodingFields() const
{
    return {
        { m_ui.m_pcomboBox_zero_coding, offsetof(CORLINK_ZEROCHANCFG, enabled), FieldKind::Choice, 1 },
        { m_ui.m_pcomboBox_zero_bitrate, offsetof(CORLINK_ZEROCHANCFG, bitrate), FieldKind::Choice, 4 },
        { m_ui.m_pcomboBox_zero_rate, offsetof(CORLINK_ZEROCHANCFG, frameRate), FieldKind::Choice, 4 },
    };
}

SettingsFieldTable CDeviceZeroPage::PreviewFields() const
{
    return {
        { m_ui.m_pcomboBox_zero_mode, offsetof(CORLINK_PREVIEWCFG_V30, previewMode), FieldKind::Choice, 1 },
        { m_ui.m_pcomboBox_zero_dwelltime, offsetof(CORLINK_PREVIEWCFG_V30, switchTime), FieldKind::Choice, 2 },
    };
}

void CDeviceZeroPage::FirstSelection()
{
    // Failed reads show the zeroed records.
    const Zelvio::CDeviceCfgBusiness business;
    business.GetZeroChannelConfig(m_state.userId, &m_zeroChan.Edited());
    business.GetZeroChannelPreview(m_state.userId, &m_zeroPreview.Edited());
    m_zeroChan.Commit();
    m_zeroPreview.Commit();
    FillSettingsFields(RecordView::Of(m_zeroChan.Edited()), CodingFields());
    FillSettingsFields(RecordView::Of(m_zeroPreview.Edited()), PreviewFields());
}

void CDeviceZeroPage::Store()
{
    RecordView coding = RecordView::Of(m_zeroChan.Edited());
    WriteSettingsFields(coding, CodingFields());
    RecordView preview = RecordView::Of(m_zeroPreview.Edited());
    WriteSettingsFields(preview, PreviewFields());
}

void CDeviceZeroPage::ZeroChannelSet()
{
    CZeroOrder dialog(&m_window);
    const CORLINK_DEVICECFG_V40& device = m_state.devCfgV40.Loaded();
    OpenSettingsDialog(
        dialog, CDeviceConfig::tr("Channel sequence Settings"),
        [&](CZeroOrder& order) {
            order.m_byAnaChanNum = device.device.channelCount;
            order.m_bIpParamRead = m_state.bIpParaOk && m_state.ipParaV40.Allocated();
            if (order.m_bIpParamRead)
                order.m_struIPParamV40 = m_state.ipParaV40.Loaded();
            order.m_struPreview = m_zeroPreview.Edited();
            // The split chosen on the page, saved or not.
            order.m_struPreview.previewMode = uint8_t(m_ui.m_pcomboBox_zero_mode->currentData().toUInt());
        },
        [](CZeroOrder& order) { order.ShowZeroOrderInfo(); },
        [&](CZeroOrder& order) { m_zeroPreview.Edited() = order.m_struPreview; });
}

void CDeviceZeroPage::Save()
{
    using Log = Zelvio::tagOperationLog;
    const Zelvio::CDeviceCfgBusiness business;
    const int user = m_state.userId;
    int& entry = m_state.saveResult[size_t(kEntryZero)];
    // Either write failing fails the item, whatever the other did.
    entry = 0;
    m_window.SaveItem(m_zeroChan, kEntryZero,
        [&](const CORLINK_ZEROCHANCFG& record) { return business.SetZeroChannelConfig(user, &record); },
        Log::ZeroChannelParamConfig, QT_TRANSLATE_NOOP("QObject", "Zero Channel Param Configuration"));
    const bool codingFailed = entry != 0;
    entry = 0;
    m_window.SaveItem(m_zeroPreview, kEntryZero,
        [&](const CORLINK_PREVIEWCFG_V30& record) { return business.SetZeroChannelPreview(user, &record); },
        Log::ZeroChannelParamConfig, QT_TRANSLATE_NOOP("QObject", "Zero Channel Param Configuration"));
    entry = codingFailed || entry != 0 ? -1 : 0;
}

bool CDeviceZeroPage::HasPendingChanges() const
{
    return m_zeroChan.Differs() || m_zeroPreview.Differs();
}
