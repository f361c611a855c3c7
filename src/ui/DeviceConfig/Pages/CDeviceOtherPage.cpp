#include "CDeviceOtherPage.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "Public/CComboBox.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Tabs of the form, before any is removed.
constexpr int kTabDst = 2;
constexpr int kEntryOther = 42;
// COM 1 and COM 2: a new work mode on either takes a restart.
constexpr int kPortsNeedingReboot = 2;

// Offsets in the zone and DST record.
constexpr size_t kDstEnabled = 20;
constexpr size_t kDstBias = 24;
constexpr size_t kDstStart = 28;
constexpr size_t kDstEnd = 48;
// Month, week and weekday of a start or end, then its hour.
constexpr size_t kDstMonth = 0;
constexpr size_t kDstWeek = 4;
constexpr size_t kDstWeekday = 8;
constexpr size_t kDstHour = 12;

}  // namespace

CDeviceOtherPage::CDeviceOtherPage(const Context& context) : CDeviceConfigPage(context)
{
    connect(m_ui.m_pcomboBox_COM, qOverload<int>(&QComboBox::currentIndexChanged), this, &CDeviceOtherPage::COMChange);
    connect(m_ui.m_pcomboBox_Model, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CDeviceOtherPage::COMWorkModeChange);
    connect(m_ui.m_pChkBoxEnableDST, &QCheckBox::stateChanged, this, &CDeviceOtherPage::OnEnableDSTChecked);
    OnEnableDSTChecked(0);
    const auto edited = [this] {
        if (!m_bShowingDst)
            m_bDstEdited = true;
    };
    connect(m_ui.m_pChkBoxEnableDST, &QCheckBox::stateChanged, this, edited);
    for (QSpinBox* hour : { m_ui.m_pspinBoxStartHour, m_ui.m_pspinBoxEndHour })
        connect(hour, qOverload<int>(&QSpinBox::valueChanged), this, edited);
    for (QComboBox* box : std::initializer_list<QComboBox*> { m_ui.m_pComboBoxDSTBias, m_ui.m_pStartMonthComboBox,
             m_ui.m_pStartIndexComboBox, m_ui.m_pStartWeekComboBox, m_ui.m_pEndMonthComboBox,
             m_ui.m_pEndIndexComboBox, m_ui.m_pEndWeekComboBox })
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, edited);
}

SettingsFieldTable CDeviceOtherPage::PortFields() const
{
    return {
        { m_ui.m_pcomboBox_bps, offsetof(CORLINK_SINGLE_RS232, baudRate), FieldKind::Choice, 4 },
        { m_ui.m_pcomboBox_Databits, offsetof(CORLINK_SINGLE_RS232, dataBits), FieldKind::Choice, 1 },
        { m_ui.m_pcomboBox_Stopbits, offsetof(CORLINK_SINGLE_RS232, stopBits), FieldKind::Choice, 1 },
        { m_ui.m_pcomboBox_Parity, offsetof(CORLINK_SINGLE_RS232, parity), FieldKind::Choice, 1 },
        { m_ui.m_pcomboBox_FlowControl, offsetof(CORLINK_SINGLE_RS232, flowControl), FieldKind::Choice, 1 },
        { m_ui.m_pcomboBox_Model, offsetof(CORLINK_SINGLE_RS232, workMode), FieldKind::Choice, 4 },
    };
}

SettingsFieldTable CDeviceOtherPage::DstFields() const
{
    return {
        { m_ui.m_pChkBoxEnableDST, kDstEnabled, FieldKind::Flag, 4 },
        { m_ui.m_pComboBoxDSTBias, kDstBias, FieldKind::Choice, 1 },
        { m_ui.m_pStartMonthComboBox, kDstStart + kDstMonth, FieldKind::ChoiceIndex, 4 },
        { m_ui.m_pStartIndexComboBox, kDstStart + kDstWeek, FieldKind::ChoiceIndex, 4 },
        { m_ui.m_pStartWeekComboBox, kDstStart + kDstWeekday, FieldKind::ChoiceIndex, 4 },
        { m_ui.m_pspinBoxStartHour, kDstStart + kDstHour, FieldKind::UInt, 4 },
        { m_ui.m_pEndMonthComboBox, kDstEnd + kDstMonth, FieldKind::ChoiceIndex, 4 },
        { m_ui.m_pEndIndexComboBox, kDstEnd + kDstWeek, FieldKind::ChoiceIndex, 4 },
        { m_ui.m_pEndWeekComboBox, kDstEnd + kDstWeekday, FieldKind::ChoiceIndex, 4 },
        { m_ui.m_pspinBoxEndHour, kDstEnd + kDstHour, FieldKind::UInt, 4 },
    };
}

void CDeviceOtherPage::FirstSelection()
{
    // A failed read shows what the record holds: zeros.
    Zelvio::CDeviceCfgBusiness().GetRS232Parameters(m_state.userId, &m_rs232.Edited());
    m_rs232.Commit();
    if (m_ui.m_pTabWidgetOther->count() > kTabDst)
        m_ui.m_pTabWidgetOther->removeTab(kTabDst);
    ShowDeviceInfo_Other();
}

void CDeviceOtherPage::ShowDeviceInfo_Other()
{
    const bool remote = m_state.DeviceType() == kTypeRemoteControl;
    for (QWidget* widget : std::initializer_list<QWidget*> { m_ui.plabelRemoteSet, m_ui.plineRemoteSet,
                                                              m_ui.m_plabel_RemoteSet, m_ui.m_pBtnSet })
        widget->setVisible(remote);
    {
        // Not a change of port: nothing of the widgets is stored yet.
        const QSignalBlocker blocker(m_ui.m_pcomboBox_COM);
        m_ui.m_pcomboBox_COM->setCurrentIndex(0);
    }
    m_iCurPort = 0;
    ShowRS232Info(0);
    m_bShowingDst = true;
    FillSettingsFields(RecordView::Of(m_state.zoneDst.Edited()), DstFields());
    m_bShowingDst = false;
    m_bDstEdited = false;
}

void CDeviceOtherPage::ShowRS232Info(int port)
{
    FillSettingsFields(RecordView::Of(m_rs232.Edited().port[port]), PortFields());
    EnableLineFields(m_rs232.Edited().port[port].workMode != kModePtz);
}

void CDeviceOtherPage::StorePort(int port)
{
    RecordView entry = RecordView::Of(m_rs232.Edited().port[port]);
    WriteSettingsFields(entry, PortFields());
}

void CDeviceOtherPage::EnableLineFields(bool enabled)
{
    for (QWidget* box : std::initializer_list<QWidget*> { m_ui.m_pcomboBox_bps, m_ui.m_pcomboBox_Databits,
             m_ui.m_pcomboBox_Stopbits, m_ui.m_pcomboBox_Parity, m_ui.m_pcomboBox_FlowControl })
        box->setEnabled(enabled);
}

void CDeviceOtherPage::COMWorkModeChange()
{
    EnableLineFields(m_ui.m_pcomboBox_Model->currentData().toUInt() != kModePtz);
}

void CDeviceOtherPage::COMChange()
{
    StorePort(m_iCurPort);
    bool ok = false;
    const int port = m_ui.m_pcomboBox_COM->currentData().toInt(&ok);
    if (!ok || port < 0 || port >= kPorts)
        return;
    m_iCurPort = port;
    ShowRS232Info(port);
}

void CDeviceOtherPage::OnEnableDSTChecked(int state)
{
    const bool enabled = state == Qt::Checked;
    for (QWidget* widget : std::initializer_list<QWidget*> { m_ui.m_pLabelDSTStartTime, m_ui.m_pStartMonthComboBox,
             m_ui.m_pStartIndexComboBox, m_ui.m_pStartWeekComboBox, m_ui.m_pspinBoxStartHour,
             m_ui.m_pLabelDSTStartTimeMin, m_ui.m_pLabelDSTStopTime, m_ui.m_pEndMonthComboBox,
             m_ui.m_pEndIndexComboBox, m_ui.m_pEndWeekComboBox, m_ui.m_pspinBoxEndHour, m_ui.m_pLabelDSTStopTimeMin,
             m_ui.m_pLabelDSTBias, m_ui.m_pComboBoxDSTBias })
        widget->setEnabled(enabled);
}

bool CDeviceOtherPage::WritesDst() const
{
    return m_bDstEdited && m_ui.m_pTabWidgetOther->indexOf(m_ui.tab_10) >= 0;
}

void CDeviceOtherPage::Store()
{
    StorePort(m_iCurPort);
    if (!WritesDst())
        return;
    RecordView zone = RecordView::Of(m_state.zoneDst.Edited());
    WriteSettingsFields(zone, DstFields());
}

void CDeviceOtherPage::Save()
{
    bool modeChanged = false;
    for (int port = 0; port < kPortsNeedingReboot; ++port)
        modeChanged = modeChanged || m_rs232.Loaded().port[port].workMode != m_rs232.Edited().port[port].workMode;
    const Zelvio::CDeviceCfgBusiness business;
    const int user = m_state.userId;
    if (m_window.SaveItem(m_rs232, kEntryOther,
            [&](const CORLINK_RS232CFG_V30& record) { return business.SetRS232Parameters(user, &record); },
            Zelvio::tagOperationLog::OtherParamConfig, QT_TRANSLATE_NOOP("QObject", "Other Param Configuration"))
        && modeChanged)
        m_state.bNeedReboot = true;
}

bool CDeviceOtherPage::HasPendingChanges() const
{
    return m_rs232.Differs();
}
