// The window's own checks of the Network, ATM and Other pages' typed fields
// before a save; the first bad field stops the save.
#include "CDeviceConfig.h"

#include "CBusinessInterfaceMgr.h"
#include "Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "Public/CComboBox.h"
#include "Public/GuiHelper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

QString Text(const QLineEdit* field)
{
    return field->text().trimmed();
}

// A number as the checks read it: anything that is not one is 0.
int Number(const QLineEdit* field)
{
    bool ok = false;
    const int number = Text(field).toInt(&ok, 10);
    return ok ? number : 0;
}

bool InRange(const QLineEdit* field, int bottom, int top)
{
    const int number = Number(field);
    return number >= bottom && number <= top;
}

bool IsAnyAddress(const QString& text)
{
    return text == QLatin1String("0.0.0.0");
}

// The device's own read results decide whether its RTSP port is checked.
constexpr int kRtspNotSupported = 23;
constexpr int kRtspReadRefused = 13;
constexpr int kRtspNoItem = 2;

}  // namespace

bool CDeviceConfig::CheckNetworkFields()
{
    const Ui_DeviceWndConfig& ui = *m_ui;
    const auto fail = [this](QWidget* field, const QString& message) {
        ShowBadField(kRowNetwork, field, message);
        return false;
    };
    // A field the page hides is not checked; whether its page and tab are
    // in front at the save does not matter.
    const auto shown = [&ui](const QWidget* field) { return field->isVisibleTo(ui.tab); };
    const QString address = Text(ui.m_plineEdit_IPAddress);
    const QString address2 = Text(ui.m_plineEdit_IPAddress_6);
    const bool nic2 = shown(ui.m_plineEdit_IPAddress_6);

    const bool ipDevice = Zelvio::CDeviceAbilityMgr().IsIPDevice(m_state->DeviceType());
    if (!qZelvio::IsAvailableIpv4(address) && !qZelvio::ParseIpv6(address) && !(IsAnyAddress(address) && ipDevice))
        return fail(ui.m_plineEdit_IPAddress, tr("IP address is not correct."));
    if (nic2 && !qZelvio::IsAvailableIpv4(address2) && !qZelvio::ParseIpv6(address2) && !IsAnyAddress(address))
        return fail(ui.m_plineEdit_IPAddress_6, tr("IP address is not correct."));
    if (!InRange(ui.m_plineEdit_DevicePort, 2000, 65535))
        return fail(ui.m_plineEdit_DevicePort, tr("Device port range is 2000-65535."));

    if (!IsIpv6Login()) {
        const auto checkMask = [&](QLineEdit* field) {
            const QString mask = Text(field);
            if (IsAnyAddress(mask))
                return true;
            if (mask.isEmpty())
                return fail(field, tr("Subnet mask address cannot be empty."));
            if (!qZelvio::IsNetMask(mask))
                return fail(field, tr("Subnet mask address is not correct."));
            return true;
        };
        const auto checkGateway = [&](QLineEdit* field, const QString& cardAddress) {
            const QString gateway = Text(field);
            if (IsAnyAddress(gateway))
                return true;
            if (gateway.isEmpty())
                return fail(field, tr("Default gateway cannot be empty."));
            if (!qZelvio::IsAvailableIpv4(gateway) && !qZelvio::ParseIpv6(cardAddress))
                return fail(field, tr("Default gateway is not correct."));
            return true;
        };
        if (!checkMask(ui.m_plineEdit_Mask))
            return false;
        if (shown(ui.m_plineEdit_Mask_6) && !checkMask(ui.m_plineEdit_Mask_6))
            return false;
        if (!checkGateway(ui.m_plineEdit_Gateway, address))
            return false;
        if (shown(ui.m_plineEdit_Gateway_6) && !checkGateway(ui.m_plineEdit_Gateway_6, address2))
            return false;
    }

    const QString multicast = Text(ui.m_plineEdit_Multicast);
    if (!multicast.isEmpty() && !IsAnyAddress(multicast) && !qZelvio::IsMulticast(multicast))
        return fail(ui.m_plineEdit_Multicast, tr("Multicast address is not correct."));
    // The PoE network's address is written as typed while the login is IPv4.
    const QString poe = Text(ui.m_pPoelineEdit);
    if (shown(ui.m_pPoelineEdit) && !IsIpv6Login() && !poe.isEmpty() && !IsAnyAddress(poe)
        && !qZelvio::IsAvailableIpv4(poe))
        return fail(ui.m_pPoelineEdit, tr("IP address is not correct."));
    if (!InRange(ui.m_plineEdit_HttpPort, 1, 65535))
        return fail(ui.m_plineEdit_HttpPort, tr("Http port range is 1-65535."));

    const int rtspRead = m_state->iNetReadResult[CDeviceConfigState::kNetReadRtsp];
    const bool rtspSupport = m_state->basicCapability.SoftwareCapability.RtspSupport;
    const bool checkRtsp = rtspSupport ? rtspRead != kRtspReadRefused && rtspRead != kRtspNotSupported
                                       : rtspRead == kRtspNoItem;
    if (checkRtsp && Number(ui.m_plineEdit_RtspPort) != 554 && !InRange(ui.m_plineEdit_RtspPort, 1024, 65535))
        return fail(ui.m_plineEdit_RtspPort, tr("Rtsp port range should be 554 or 1024-65535."));

    for (QLineEdit* mtu : { ui.m_plineEdit_MTU, ui.m_plineEdit_MTU_6 }) {
        if (shown(mtu) && !InRange(mtu, 500, 9676))
            return fail(mtu, tr("MTU ranges from 500 to 9676."));
    }
    return true;
}

bool CDeviceConfig::CheckAtmFields()
{
    const Ui_DeviceWndConfig& ui = *m_ui;
    if (ui.m_pcomboBox_InputMode->currentIndex() != 0)
        return true;
    const QString address = Text(ui.m_plineEdit_IP);
    if (qZelvio::ParseIp4(address) || qZelvio::ParseIpv6(address) || IsAnyAddress(address))
        return true;
    ShowBadField(kRowATM, ui.m_plineEdit_IP, tr("IP address is not correct."));
    return false;
}

bool CDeviceConfig::CheckOtherFields()
{
    const Ui_DeviceWndConfig& ui = *m_ui;
    if (!ui.m_pChkBoxEnableDST->isChecked()
        || ui.m_pStartMonthComboBox->currentIndex() != ui.m_pEndMonthComboBox->currentIndex())
        return true;
    // no field to point at: the tab is shown and the user told aside
    ui.m_pListWidget->setCurrentRow(kRowOther);
    ui.m_pStackedWidget->setCurrentIndex(kRowOther);
    ui.m_pTabWidgetOther->setCurrentIndex(ui.m_pTabWidgetOther->count() - 1);
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInfoAtRightBottomANDAddEvent(
            tr("The month of DST start time and end time are the same. Operation failed."), this, false);
    return false;
}
