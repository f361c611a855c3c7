/*
 * Builds the Network page: a banner and a caption above two tabs, one with the settings of two
 * network cards, the other with a column of services and their buttons. SetupNetworkPage makes the
 * widgets without text, largely from small tables that pair the address of a member pointer with
 * an object name. RetranslateNetworkPage then sets the texts and refills three combo boxes. It
 * needs the set-up to have run, and it can be repeated, but those three boxes lose their selection
 * each time.
 */
#include "Ui_DeviceWndConfig.h"

#include "DeviceWndConfigLook.h"
#include "Public/CComboBox.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QTabWidget>

#include <type_traits>

using namespace DeviceWndConfigLook;

namespace {

// Sets a maximum as well as a minimum, so spare width does not stretch the label; a text that
// needs more than 140 can still widen it.
QLabel* NetworkLabel(QWidget* parent, const char* name)
{
    auto* label = NewNamed<QLabel>(parent, name);
    FixWidth(label, 140);
    return label;
}

// A check box counts as a button in HoldTextWidth and can outgrow 160 with its text; a plain
// QLineEdit cannot.
template <typename Field> Field* NetworkField(QWidget* parent, const char* name)
{
    auto* field = NewNamed<Field>(parent, name);
    FixWidth(field, 160);
    return field;
}

}  // namespace

void Ui_DeviceWndConfig::SetupNetworkPage()
{
    page_Network = NewPage("page_Network");
    gridLayout_8 = NewPageGrid(page_Network, "gridLayout_8");
    gridLayout_8->setVerticalSpacing(8);
    m_pNetworkInfoLabel = NewBanner(page_Network, "m_pNetworkInfoLabel", 600, 60);
    gridLayout_8->addWidget(m_pNetworkInfoLabel, 0, 0, 1, 2);
    label_162 = NewCaption(page_Network, "label_162");
    label_162->setMinimumHeight(24);
    gridLayout_8->addWidget(label_162, 1, 0);
    // Shares row 1 with the caption, which is already 24 high, so this spacer adds no gap of its
    // own below it.
    gridLayout_8->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 1);
    tabWidget = NewNamed<QTabWidget>(page_Network, "tabWidget");
    tabWidget->setTabPosition(QTabWidget::North);
    tabWidget->setTabShape(QTabWidget::Rounded);
    tabWidget->setStyleSheet(TabBarStyle());

    tab = new QWidget();
    tab->setObjectName(QStringLiteral("tab"));
    gridLayout_13 = new QGridLayout(tab);
    gridLayout_13->setObjectName(QStringLiteral("gridLayout_13"));
    // Takes the spare width to the right of the settings grid, which keeps the fields at the left
    // edge.
    gridLayout_13->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    // Columns 0 and 1 hold the first card's labels and fields, columns 3 and 4 the second card's;
    // column 2 is the gap. Made without a parent, the grid gets one when it is added to
    // gridLayout_13 below.
    gridLayout_10 = new QGridLayout();
    gridLayout_10->setObjectName(QStringLiteral("gridLayout_10"));

    // The parameter hides the member of the same name. The grid is read through this at each call,
    // so it has to exist before the first one.
    const auto place = [this](QWidget* widget, int row, int column) { gridLayout_10->addWidget(widget, row, column); };
    m_pNetWorkModeLabel = NetworkLabel(tab, "m_pNetWorkModeLabel");
    place(m_pNetWorkModeLabel, 0, 0);
    m_pNetWorkModeComboBox = NetworkField<CComboBox>(tab, "m_pNetWorkModeComboBox");
    place(m_pNetWorkModeComboBox, 0, 1);
    label_234 = NewCaption(tab, "label_234");
    FixWidth(label_234, 130);
    label_234->setMinimumHeight(24);
    place(label_234, 1, 0);
    label_206 = NewCaption(tab, "label_206");
    FixWidth(label_206, 130);
    label_206->setMinimumHeight(24);
    place(label_206, 1, 3);
    label_163 = NetworkLabel(tab, "label_163");
    label_163->setSizePolicy(QSizePolicy::Fixed, label_163->sizePolicy().verticalPolicy());
    place(label_163, 2, 0);
    m_pcomboBox_NICType = NetworkField<CComboBox>(tab, "m_pcomboBox_NICType");
    place(m_pcomboBox_NICType, 2, 1);
    label_205 = NetworkLabel(tab, "label_205");
    label_205->setSizePolicy(QSizePolicy::Fixed, label_205->sizePolicy().verticalPolicy());
    place(label_205, 2, 3);
    m_pcomboBox_NICType_6 = NetworkField<CComboBox>(tab, "m_pcomboBox_NICType_6");
    place(m_pcomboBox_NICType_6, 2, 4);

    // The rows of both cards: label, field, second label, second field.
    struct CardRow {
        // Double pointers, because the entry names the member to be filled and not a widget: the
        // members have no widget yet when the entry is built.
        QLabel** label;
        const char* labelName;
        QLineEdit** field;
        const char* fieldName;
        QLabel** label2;
        const char* label2Name;
        QLineEdit** field2;
        const char* field2Name;
    };
    // Qt's default tab order follows the order of creation, so the order inside this lambda
    // matters to the keyboard user. From the first card's address field, Tab goes to the second
    // card's address field and then to the check boxes in row 4.
    const auto cardRow = [&](int row, const CardRow& entry) {
        *entry.label = NetworkLabel(tab, entry.labelName);
        place(*entry.label, row, 0);
        *entry.field = NetworkField<QLineEdit>(tab, entry.fieldName);
        place(*entry.field, row, 1);
        *entry.label2 = NetworkLabel(tab, entry.label2Name);
        place(*entry.label2, row, 3);
        *entry.field2 = NetworkField<QLineEdit>(tab, entry.field2Name);
        place(*entry.field2, row, 4);
    };
    cardRow(3, { &label_158, "label_158", &m_plineEdit_IPAddress, "m_plineEdit_IPAddress", &label_203, "label_203",
                   &m_plineEdit_IPAddress_6, "m_plineEdit_IPAddress_6" });
    // Row 4 has no labels, so it is built by hand. It is created between the calls for rows 3 and
    // 5 so that the tab order matches what is seen on the page.
    m_pcheckBox_ObtainAuto = NetworkField<QCheckBox>(tab, "m_pcheckBox_ObtainAuto");
    place(m_pcheckBox_ObtainAuto, 4, 1);
    m_pcheckBox_ObtainAuto_6 = NetworkField<QCheckBox>(tab, "m_pcheckBox_ObtainAuto_6");
    place(m_pcheckBox_ObtainAuto_6, 4, 4);
    cardRow(5, { &label_157, "label_157", &m_plineEdit_Mask, "m_plineEdit_Mask", &label_229, "label_229",
                   &m_plineEdit_Mask_6, "m_plineEdit_Mask_6" });
    cardRow(6, { &label_181, "label_181", &m_plineEdit_Gateway, "m_plineEdit_Gateway", &label_204, "label_204",
                   &m_plineEdit_Gateway_6, "m_plineEdit_Gateway_6" });
    cardRow(7, { &m_pMacLabel, "m_pMacLabel", &m_plineEdit_MAC, "m_plineEdit_MAC", &label_207, "label_207",
                   &m_plineEdit_MAC_6, "m_plineEdit_MAC_6" });
    // Has to follow the call for row 7, which creates the field. Read-only text can still be
    // selected and copied.
    m_plineEdit_MAC_6->setReadOnly(true);
    cardRow(8, { &m_pMtuLabel, "m_pMtuLabel", &m_plineEdit_MTU, "m_plineEdit_MTU", &label_38, "label_38",
                   &m_plineEdit_MTU_6, "m_plineEdit_MTU_6" });

    // For settings that exist once and not per card; they use the first card's columns. Both
    // pointers are taken by reference so that the members themselves are set.
    const auto single = [&](int row, QLabel*& label, const char* labelName, auto*& field, const char* fieldName) {
        label = NetworkLabel(tab, labelName);
        place(label, row, 0);
        // The widget class comes from the member's own type: for a CComboBox pointer,
        // decltype(*field) is CComboBox&, and stripping the reference leaves CComboBox. The same
        // lambda can therefore make line edits and combo boxes.
        field = NetworkField<std::remove_reference_t<decltype(*field)>>(tab, fieldName);
        place(field, row, 1);
    };
    single(9, label_179, "label_179", m_plineEdit_DevicePort, "m_plineEdit_DevicePort");
    single(10, m_pMulticastLabel, "m_pMulticastLabel", m_plineEdit_Multicast, "m_plineEdit_Multicast");
    single(11, label_164, "label_164", m_plineEdit_HttpPort, "m_plineEdit_HttpPort");
    single(12, m_plabel_DefaultRoute, "m_plabel_DefaultRoute", m_pDefaultRouteComboBox, "m_pDefaultRouteComboBox");
    single(13, m_plabel_MainNic, "m_plabel_MainNic", m_pMainNicComboBox, "m_pMainNicComboBox");
    // One spacer is enough for the whole gap between the cards, since a grid column is as wide as
    // its widest item.
    gridLayout_10->addItem(new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 7, 2);
    // Row 16 lies below the last setting in row 15 and takes the spare height, so the rows above
    // stay together. A setting added at the end needs this spacer moved further down.
    gridLayout_10->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 16, 0);
    // Rows 14 and 15 are placed after the spacers, but only the row number decides the position.
    single(14, label_21, "label_21", m_plineEdit_RtspPort, "m_plineEdit_RtspPort");
    single(15, m_pPoe_label, "m_pPoe_label", m_pPoelineEdit, "m_pPoelineEdit");
    // Removes the limits of 140 that NetworkLabel set; QWIDGETSIZE_MAX is Qt's value for no
    // maximum. The column still keeps at least 140 because of the other labels in it.
    for (QLabel* free : { label_21, m_pPoe_label }) {
        free->setMinimumWidth(0);
        free->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    gridLayout_13->addLayout(gridLayout_10, 0, 0);
    // The title stays empty until RetranslateNetworkPage sets it.
    tabWidget->addTab(tab, QString());

    tab_2 = new QWidget();
    tab_2->setObjectName(QStringLiteral("tab_2"));
    widget = NewNamed<QWidget>(tab_2, "widget");
    // tab_2 has no layout, so this position and size are absolute and do not follow the tab when
    // the window is resized.
    widget->setGeometry(QRect(20, 10, 229, 443));
    gridLayout_23 = new QGridLayout(widget);
    gridLayout_23->setObjectName(QStringLiteral("gridLayout_23"));
    gridLayout_23->setContentsMargins(0, 0, 0, 0);
    struct ServiceRow {
        QLabel** label;
        const char* labelName;
        CPushButton** button;
        const char* buttonName;
        bool fixed;
    };
    // The order of the table is the order on screen: the 14 entries take rows 0 to 13. Each
    // service also needs an entry in both the label table and the button list of
    // RetranslateNetworkPage, or it shows no text.
    const ServiceRow services[] = {
        { &label_13, "label_13", &pNTPBtn, "pNTPBtn", true },
        { &label_14, "label_14", &pEmailBtn, "pEmailBtn", true },
        { &label_15, "label_15", &pPPOEBtn, "pPPOEBtn", true },
        { &label_16, "label_16", &pDDNSBtn, "pDDNSBtn", true },
        { &m_pWifiLabel, "m_pWifiLabel", &m_pWifiBtn, "m_pWifiBtn", true },
        { &m_pFtpLabel, "m_pFtpLabel", &m_pFtpBtn, "m_pFtpBtn", false },
        { &m_pSnmpLabel, "m_pSnmpLabel", &m_pSnmpBtn, "m_pSnmpBtn", false },
        { &m_pUPnPLabel, "m_pUPnPLabel", &m_pUPnPBtn, "m_pUPnPBtn", false },
        { &m_pLabel_Bonjour, "m_pLabel_Bonjour", &m_pBtnBonjour, "m_pBtnBonjour", false },
        { &m_pLabel_Socks, "m_pLabel_Socks", &m_pBtnSOCKS, "m_pBtnSOCKS", false },
        { &m_pLabel_Qos, "m_pLabel_Qos", &m_pBtnQos, "m_pBtnQos", false },
        { &m_pLabel_HTTPS, "m_pLabel_HTTPS", &m_pBtnHTTPS, "m_pBtnHTTPS", false },
        { &label_23, "label_23", &pAdvanceBtn, "pAdvanceBtn", true },
        { &m_pLabel_DST, "m_pLabel_DST", &m_pBtnDST, "m_pBtnDST", true },
    };
    int row = 0;
    for (const ServiceRow& service : services) {
        // the last row's button comes before its label
        const bool buttonFirst = service.button == &m_pBtnDST;
        // The test above compares addresses of member pointers, not buttons, so it works before
        // the button has been created.
        if (!buttonFirst)
            *service.label = NetworkLabel(widget, service.labelName);
        *service.button = NewNamed<CPushButton>(widget, service.buttonName);
        if (buttonFirst)
            *service.label = NetworkLabel(widget, service.labelName);
        // Both branches cap the button at 24 high, but only the fixed one also sets that as the
        // minimum. The others may get lower when the column is short of height.
        if (service.fixed) {
            FixSize(*service.button, 90, 24);
            (*service.button)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        } else {
            FixWidth(*service.button, 90);
            (*service.button)->setMaximumHeight(24);
        }
        gridLayout_23->addWidget(*service.label, row, 0);
        gridLayout_23->addWidget(*service.button, row, 1);
        ++row;
    }
    // Row 14 is still free, so one more service fits before this spacer has to move.
    gridLayout_23->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 15, 0);
    // Room for a label and its button side by side: squeezed, the DST row's
    // label, made after its button, would paint over the button's text.
    widget->setMinimumWidth(gridLayout_23->minimumSize().width());
    tabWidget->addTab(tab_2, QString());
    gridLayout_8->addWidget(tabWidget, 2, 0, 1, 2);
}

void Ui_DeviceWndConfig::RetranslateNetworkPage()
{
    m_pNetworkInfoLabel->setText(QString());
    label_162->setText(FormText("Network Settings"));
    m_pNetWorkModeLabel->setText(FormText("Mode:"));
    // insertItems adds to what is there, so without clear a second call would leave six entries
    // instead of three. The selection goes with the old items, so a caller that needs it must set
    // it again.
    m_pNetWorkModeComboBox->clear();
    m_pNetWorkModeComboBox->insertItems(0, { FormText("NetWork Fault Tolerant"), FormText("Load Balancing"),
                                               FormText("Multiple Settings") });
    label_234->setText(FormText("NIC1"));
    label_206->setText(FormText("NIC2"));
    // Matching labels of the two cards share one text, here and in the loops below. The NIC type
    // boxes themselves get no items in this method.
    for (QLabel* label : { label_163, label_205 })
        label->setText(FormText("NIC Type:"));
    for (QLabel* label : { label_158, label_203 })
        label->setText(FormText("Device IP Address:"));
    for (QCheckBox* box : { m_pcheckBox_ObtainAuto, m_pcheckBox_ObtainAuto_6 })
        box->setText(FormText("Obtain Auto"));
    for (QLabel* label : { label_157, label_229 })
        label->setText(FormText("Subnet Mask:"));
    for (QLabel* label : { label_181, label_204 })
        label->setText(FormText("Default Gateway:"));
    for (QLabel* label : { m_pMacLabel, label_207 })
        label->setText(FormText("MAC:"));
    for (QLabel* label : { m_pMtuLabel, label_38 })
        label->setText(FormText("MTU(Byte):"));
    label_179->setText(FormText("Device Port:"));
    m_pMulticastLabel->setText(FormText("Multicast:"));
    label_164->setText(FormText("Http Port:"));
    m_plabel_DefaultRoute->setText(FormText("Default Route:"));
    m_plabel_MainNic->setText(FormText("Main NIC:"));
    for (CComboBox* box : { m_pDefaultRouteComboBox, m_pMainNicComboBox }) {
        // Cleared for the same reason as the mode box: a second call would otherwise list LAN1 and
        // LAN2 twice, and here too the selection is lost.
        box->clear();
        box->insertItems(0, { FormText("LAN1"), FormText("LAN2") });
    }
    label_21->setText(FormText("Rtsp Port:"));
    m_pPoe_label->setText(FormText("POE:"));
    // Looking the tab up by its page keeps the title right even if the tabs change places. For a
    // page no longer in the tab widget, indexOf gives -1 and setTabText does nothing.
    tabWidget->setTabText(tabWidget->indexOf(tab), FormText("General"));
    // Holds the untranslated texts; the loop below translates each one. The order is free here,
    // because each entry names its own label.
    const std::pair<QLabel*, const char*> services[] = { { label_13, "NTP:" }, { label_14, "Email:" },
        { label_15, "PPPOE:" }, { label_16, "DDNS:" }, { m_pWifiLabel, "Wifi:" }, { m_pFtpLabel, "FTP:" },
        { m_pSnmpLabel, "SNMP:" }, { m_pUPnPLabel, "UPnP:" }, { m_pLabel_Bonjour, "Bonjour:" },
        { m_pLabel_Socks, "SOCKS:" }, { m_pLabel_Qos, "Qos:" }, { m_pLabel_HTTPS, "HTTPS:" },
        { label_23, "Advanced:" }, { m_pLabel_DST, "DST:" } };
    for (const auto& service : services)
        service.first->setText(FormText(service.second));
    // All 14 buttons get the same text, so the label beside each is what tells the user which
    // service it opens.
    for (CPushButton* button : { pNTPBtn, pEmailBtn, pPPOEBtn, pDDNSBtn, m_pWifiBtn, m_pFtpBtn, m_pSnmpBtn,
                                 m_pUPnPBtn, m_pBtnBonjour, m_pBtnSOCKS, m_pBtnQos, m_pBtnHTTPS, pAdvanceBtn,
                                 m_pBtnDST })
        button->setText(FormText("Settings"));
    tabWidget->setTabText(tabWidget->indexOf(tab_2), FormText("Advance"));
}
