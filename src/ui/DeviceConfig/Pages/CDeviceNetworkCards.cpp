// The two-card layout of the Network row: the work mode shown and the card
// fields back into the bonding or multi-card record.
#include "CDeviceNetworkPage.h"

#include "NetworkRecordText.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "Public/CComboBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kAutoNicIndex = 4;

}  // namespace

CardFields CDeviceNetworkPage::FirstCard() const
{
    return { m_ui.m_plineEdit_IPAddress, m_ui.m_plineEdit_Mask, m_ui.m_plineEdit_Gateway };
}

CardFields CDeviceNetworkPage::SecondCard() const
{
    return { m_ui.m_plineEdit_IPAddress_6, m_ui.m_plineEdit_Mask_6, m_ui.m_plineEdit_Gateway_6 };
}

void CDeviceNetworkPage::SetCard2Hide(bool shown)
{
    for (QWidget* widget : std::initializer_list<QWidget*> { m_ui.label_234, m_ui.label_206, m_ui.label_205,
             m_ui.m_pcomboBox_NICType_6, m_ui.label_203, m_ui.m_plineEdit_IPAddress_6, m_ui.m_pcheckBox_ObtainAuto_6,
             m_ui.label_229, m_ui.m_plineEdit_Mask_6, m_ui.label_204, m_ui.m_plineEdit_Gateway_6, m_ui.label_207,
             m_ui.m_plineEdit_MAC_6, m_ui.label_38, m_ui.m_plineEdit_MTU_6 })
        widget->setVisible(shown);
}

void CDeviceNetworkPage::OnSlotNewWorkModeChanged(int mode)
{
    if (mode == kFaultTolerant || mode == kLoadBalancing)
        ShowBondedMode(mode);
    else if (mode == kMultipleSettings)
        ShowMultipleSettings();
}

void CDeviceNetworkPage::ShowBondedMode(int mode)
{
    const CORLINK_NETWORK_BONDING& bonding = m_state.bonding.Edited();
    const bool ipv6 = m_window.IsIpv6Login();
    SetCard2Hide(false);
    m_ui.m_plabel_DefaultRoute->hide();
    m_ui.m_pDefaultRouteComboBox->hide();
    const bool mainNic = mode == kFaultTolerant;
    m_ui.m_plabel_MainNic->setVisible(mainNic);
    m_ui.m_pMainNicComboBox->setVisible(mainNic);
    if (mainNic)
        m_ui.m_pMainNicComboBox->setCurrentIndex(bonding.mainInterface);
    m_ui.m_pcomboBox_NICType->setCurrentIndex(kAutoNicIndex);
    m_ui.m_pcomboBox_NICType->setEnabled(false);
    m_ui.m_plineEdit_IPAddress->setText(AddressText(bonding.address, ipv6));
    m_ui.m_pcheckBox_ObtainAuto->setChecked(bonding.dhcp == 1);
    m_ui.m_plineEdit_Mask->setText(AddressText(bonding.mask, ipv6));
    m_ui.m_plineEdit_MTU->setText(QString::number(bonding.mtu));
    m_ui.m_plineEdit_Gateway->setText(AddressText(bonding.gateway, ipv6));
    m_ui.m_plineEdit_MAC->setText(MacText(bonding.mac));
    m_ui.m_plineEdit_MAC->setEnabled(false);
    if (m_netCfg.Edited().pppoe.enabled == 1) {
        m_ui.m_pcheckBox_ObtainAuto->setChecked(false);
        m_ui.m_pcheckBox_ObtainAuto->setEnabled(false);
        m_ui.m_plineEdit_Gateway->setEnabled(false);
    }
}

void CDeviceNetworkPage::ShowMultipleSettings()
{
    const CORLINK_NETCFG_MULTI& multi = m_state.multiNet.Edited();
    const bool ipv6 = m_window.IsIpv6Login();
    m_ui.m_plabel_DefaultRoute->show();
    m_ui.m_pDefaultRouteComboBox->show();
    m_ui.m_plabel_MainNic->hide();
    m_ui.m_pMainNicComboBox->hide();
    m_ui.m_pcomboBox_NICType->setEnabled(true);
    m_ui.m_pDefaultRouteComboBox->setCurrentIndex(multi.defaultInterface);

    struct Card {
        CComboBox* type;
        QLineEdit *address, *mask, *gateway, *mac, *mtu;
        QCheckBox* dhcp;
    };
    const Card cards[] = {
        { m_ui.m_pcomboBox_NICType, m_ui.m_plineEdit_IPAddress, m_ui.m_plineEdit_Mask, m_ui.m_plineEdit_Gateway,
            m_ui.m_plineEdit_MAC, m_ui.m_plineEdit_MTU, m_ui.m_pcheckBox_ObtainAuto },
        { m_ui.m_pcomboBox_NICType_6, m_ui.m_plineEdit_IPAddress_6, m_ui.m_plineEdit_Mask_6,
            m_ui.m_plineEdit_Gateway_6, m_ui.m_plineEdit_MAC_6, m_ui.m_plineEdit_MTU_6, m_ui.m_pcheckBox_ObtainAuto_6 },
    };
    const auto fill = [&](const Card& card, const CORLINK_NET_INTERFACE& entry) {
        card.type->setCurrentIndex(int(entry.nicType) - 1);
        card.address->setText(AddressText(entry.address, ipv6));
        card.dhcp->setChecked(entry.dhcp == 1);
        card.mask->setText(AddressText(entry.mask, ipv6));
        card.gateway->setText(AddressText(entry.gateway, ipv6));
        card.mac->setText(MacText(entry.mac));
        card.mtu->setText(QString::number(entry.mtu));
    };
    fill(cards[0], multi.interface[0]);
    m_ui.m_plineEdit_DevicePort->setText(QString::number(multi.devicePort));
    m_ui.m_plineEdit_HttpPort->setText(QString::number(multi.httpPort));
    m_ui.m_plineEdit_Multicast->setText(MulticastText(multi.multicast));
    if (multi.interfaceCount == 1) {
        SetCard2Hide(false);
    } else {
        SetCard2Hide(true);
        fill(cards[1], multi.interface[1]);
        for (QLineEdit* field : { cards[1].address, cards[1].mask, cards[1].gateway })
            field->setReadOnly(ipv6);
    }
    if (m_netCfg.Edited().pppoe.enabled == 1) {
        for (const Card& card : cards) {
            card.dhcp->setChecked(false);
            card.dhcp->setEnabled(false);
            card.gateway->setEnabled(false);
        }
    }
}

void CDeviceNetworkPage::SetDeviceInfo_Network91ST()
{
    const int mode = m_ui.m_pNetWorkModeComboBox->currentIndex();
    const bool ipv4 = !m_window.IsIpv6Login();
    CORLINK_NETWORK_BONDING& bonding = m_state.bonding.Edited();
    if (mode == kFaultTolerant || mode == kLoadBalancing) {
        bonding.workMode = uint8_t(mode);
        bonding.enabled = 1;
        bonding.used = 1;
        bonding.dhcp = m_ui.m_pcheckBox_ObtainAuto->isChecked() ? 1 : 0;
        if (mode == kFaultTolerant)
            bonding.mainInterface = uint8_t(m_ui.m_pMainNicComboBox->currentIndex());
        bonding.devicePort = TypedPort(m_ui.m_plineEdit_DevicePort);
        if (ipv4) {
            StoreCardIpv4(FirstCard(), bonding.address, bonding.mask, bonding.gateway);
        }
        bonding.mtu = TypedPort(m_ui.m_plineEdit_MTU);
        return;
    }
    if (mode != kMultipleSettings)
        return;
    CORLINK_NETCFG_MULTI& multi = m_state.multiNet.Edited();
    bonding.enabled = 0;
    bonding.used = 1;
    multi.defaultInterface = uint8_t(m_ui.m_pDefaultRouteComboBox->currentIndex());
    multi.devicePort = TypedPort(m_ui.m_plineEdit_DevicePort);
    multi.httpPort = TypedPort(m_ui.m_plineEdit_HttpPort);
    CORLINK_NET_INTERFACE& first = multi.interface[0];
    first.dhcp = m_ui.m_pcheckBox_ObtainAuto->isChecked() ? 1 : 0;
    if (ipv4) {
        StoreCardIpv4(FirstCard(), first.address, first.mask, first.gateway);
    }
    first.nicType = uint32_t(m_ui.m_pcomboBox_NICType->currentIndex() + 1);
    StoreMulticast(multi.multicast, TypedText(m_ui.m_plineEdit_Multicast));
    first.mtu = TypedPort(m_ui.m_plineEdit_MTU);
    if (multi.interfaceCount == 2) {
        CORLINK_NET_INTERFACE& second = multi.interface[1];
        second.nicType = m_ui.m_pcomboBox_NICType_6->currentData().toUInt();
        second.dhcp = m_ui.m_pcheckBox_ObtainAuto_6->isChecked() ? 1 : 0;
        if (ipv4) {
            StoreCardIpv4(SecondCard(), second.address, second.mask, second.gateway);
        }
        second.mtu = TypedPort(m_ui.m_plineEdit_MTU_6);
    }
    StoreAdvance(first.dns1, first.dns2, multi.alarmHost, multi.alarmHostPort);
}
