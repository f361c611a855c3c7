// The Other page (serial port, upgrade and remote control, daylight-saving
// time) and the ATM page.
#include "Ui_DeviceWndConfig.h"

#include "DeviceWndConfigLook.h"
#include "Public/CComboBox.h"
#include "Public/CPathComboBox.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>

using namespace DeviceWndConfigLook;

namespace {

QWidget* NewTab(const char* name)
{
    auto* tab = new QWidget();
    tab->setObjectName(QString::fromLatin1(name));
    return tab;
}

QGridLayout* NewGrid(const char* name, QWidget* owner = nullptr)
{
    auto* grid = owner ? new QGridLayout(owner) : new QGridLayout();
    grid->setObjectName(QString::fromLatin1(name));
    return grid;
}

// An inner grid kept at the top left of its tab.
QGridLayout* TopLeftGrid(QWidget* tab, const char* outerName, QGridLayout*& outer, const char* innerName)
{
    outer = NewGrid(outerName, tab);
    QGridLayout* inner = NewGrid(innerName);
    outer->addLayout(inner, 0, 0);
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    return inner;
}

CComboBox* DateBox(QWidget* tab, const char* name, bool exact)
{
    auto* box = NewNamed<CComboBox>(tab, name);
    if (exact)
        FixWidth(box, 80);
    else
        box->setMinimumWidth(80);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return box;
}

QSpinBox* HourBox(QWidget* tab, const char* name)
{
    auto* box = NewNamed<QSpinBox>(tab, name);
    FixSize(box, 50, 22);
    box->setRange(0, 23);
    return box;
}

QLabel* MinutesLabel(QWidget* tab, const char* name)
{
    auto* label = NewNamed<QLabel>(tab, name);
    FixSize(label, 60, 20);
    return label;
}

QStringList FormTexts(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << FormText(text);
    return list;
}

void Refill(QComboBox* box, const QStringList& items)
{
    box->clear();
    box->insertItems(0, items);
}

}  // namespace

void Ui_DeviceWndConfig::SetupOtherPage()
{
    page_Other = NewPage("page_Other", false);
    page_Other->setStyleSheet(QStringLiteral("QLabel{background-color: rgb(222, 222, 222);}"));
    gridLayout_34 = NewGrid("gridLayout_34", page_Other);
    m_pOtherInfoLabel = NewBanner(page_Other, "m_pOtherInfoLabel", 600, 60);
    gridLayout_34->addWidget(m_pOtherInfoLabel, 0, 0);
    gridLayout_34->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    m_pTabWidgetOther = NewNamed<QTabWidget>(page_Other, "m_pTabWidgetOther");
    m_pTabWidgetOther->setStyleSheet(TabBarStyle());

    tab_8 = NewTab("tab_8");
    gridLayout_32 = TopLeftGrid(tab_8, "gridLayout_33", gridLayout_33, "gridLayout_32");
    struct SerialRow {
        QLabel** label;
        const char* labelName;
        CComboBox** box;
        const char* boxName;
    };
    const SerialRow serial[] = {
        { &m_plabel_COM, "m_plabel_COM", &m_pcomboBox_COM, "m_pcomboBox_COM" },
        { &label_248, "label_248", &m_pcomboBox_bps, "m_pcomboBox_bps" },
        { &label_249, "label_249", &m_pcomboBox_Databits, "m_pcomboBox_Databits" },
        { &label_214, "label_214", &m_pcomboBox_Stopbits, "m_pcomboBox_Stopbits" },
        { &label_250, "label_250", &m_pcomboBox_Parity, "m_pcomboBox_Parity" },
        { &label_251, "label_251", &m_pcomboBox_FlowControl, "m_pcomboBox_FlowControl" },
        { &label_252, "label_252", &m_pcomboBox_Model, "m_pcomboBox_Model" },
    };
    int row = 0;
    for (const SerialRow& entry : serial) {
        *entry.label = NewNamed<QLabel>(tab_8, entry.labelName);
        FixWidth(*entry.label, 130);
        (*entry.label)->setMinimumHeight(27);
        *entry.box = NewNamed<CComboBox>(tab_8, entry.boxName);
        FixWidth(*entry.box, 200);
        (*entry.box)->setMinimumHeight(27);
        (*entry.box)->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        gridLayout_32->addWidget(*entry.label, row, 0);
        gridLayout_32->addWidget(*entry.box, row, 1);
        ++row;
    }
    m_pTabWidgetOther->addTab(tab_8, QString());

    tab_9 = NewTab("tab_9");
    gridLayout_38 = NewGrid("gridLayout_38", tab_9);
    gridLayout_37 = NewGrid("gridLayout_37");
    gridLayout_38->addLayout(gridLayout_37, 0, 0);
    label_213 = NewCaption(tab_9, "label_213");
    FixWidth(label_213, 180);
    label_213->setMinimumHeight(24);
    gridLayout_37->addWidget(label_213, 0, 0);
    line_32 = NewLine(tab_9, "line_32");
    gridLayout_37->addWidget(line_32, 0, 1, 1, 2);
    label_253 = NewNamed<QLabel>(tab_9, "label_253");
    label_253->setMinimumWidth(130);
    label_253->setMaximumSize(150, 27);
    gridLayout_37->addWidget(label_253, 1, 0);
    m_pcomboBox_Updatefile = NewNamed<CPathComboBox>(tab_9, "m_pcomboBox_Updatefile");
    // A path of any length: the field keeps its width and shows the whole
    // path as its tool tip, so the Upgrade button beside it stays clear.
    m_pcomboBox_Updatefile->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pcomboBox_Updatefile->setMinimumWidth(270);
    m_pcomboBox_Updatefile->setMaximumHeight(28);
    gridLayout_37->addWidget(m_pcomboBox_Updatefile, 1, 1);
    m_ppushButton_Update = NewNamed<QPushButton>(tab_9, "m_ppushButton_Update");
    FixWidth(m_ppushButton_Update, 90);
    m_ppushButton_Update->setMaximumHeight(27);
    m_ppushButton_Update->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    gridLayout_37->addWidget(m_ppushButton_Update, 1, 2);
    gridLayout_37->addItem(new QSpacerItem(20, 17, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    label_254 = NewNamed<QLabel>(tab_9, "label_254");
    label_254->setMinimumSize(130, 24);
    label_254->setMaximumWidth(150);
    gridLayout_37->addWidget(label_254, 3, 0);
    gridLayout_37->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 3, 2, 1);
    m_pprogressBar_Update = NewNamed<QProgressBar>(tab_9, "m_pprogressBar_Update");
    m_pprogressBar_Update->setMaximumHeight(30);
    m_pprogressBar_Update->setValue(0);
    m_pprogressBar_Update->setTextVisible(false);
    m_pprogressBar_Update->setFormat(QStringLiteral("%p%"));
    gridLayout_37->addWidget(m_pprogressBar_Update, 4, 0, 1, 3);
    plabelRemoteSet = NewCaption(tab_9, "plabelRemoteSet");
    FixWidth(plabelRemoteSet, 180);
    plabelRemoteSet->setMinimumHeight(24);
    gridLayout_37->addWidget(plabelRemoteSet, 5, 0);
    plineRemoteSet = NewLine(tab_9, "plineRemoteSet");
    gridLayout_37->addWidget(plineRemoteSet, 5, 1, 1, 2);
    m_plabel_RemoteSet = NewNamed<QLabel>(tab_9, "m_plabel_RemoteSet");
    FixWidth(m_plabel_RemoteSet, 180);
    gridLayout_37->addWidget(m_plabel_RemoteSet, 6, 0);
    m_pBtnSet = NewNamed<CPushButton>(tab_9, "m_pBtnSet");
    FixWidth(m_pBtnSet, 90);
    m_pBtnSet->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    gridLayout_37->addWidget(m_pBtnSet, 6, 1);
    gridLayout_37->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 0);
    m_pTabWidgetOther->addTab(tab_9, QString());

    tab_10 = NewTab("tab_10");
    gridLayout_36 = TopLeftGrid(tab_10, "gridLayout_35", gridLayout_35, "gridLayout_36");
    m_pChkBoxEnableDST = NewNamed<QCheckBox>(tab_10, "m_pChkBoxEnableDST");
    m_pChkBoxEnableDST->setMinimumHeight(27);
    m_pChkBoxEnableDST->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    gridLayout_36->addWidget(m_pChkBoxEnableDST, 0, 0);
    const auto dateRow = [this](int row, QLabel*& caption, const char* captionName, CComboBox*& month,
                             const char* monthName, bool exactMonth, CComboBox*& index, const char* indexName,
                             CComboBox*& week, const char* weekName, QSpinBox*& hour, const char* hourName,
                             QLabel*& minutes, const char* minutesName) {
        caption = NewNamed<QLabel>(tab_10, captionName);
        caption->setMinimumHeight(27);
        month = DateBox(tab_10, monthName, exactMonth);
        index = DateBox(tab_10, indexName, false);
        week = DateBox(tab_10, weekName, false);
        hour = HourBox(tab_10, hourName);
        minutes = MinutesLabel(tab_10, minutesName);
        int column = 0;
        for (QWidget* cell : std::initializer_list<QWidget*> { caption, month, index, week, hour, minutes })
            gridLayout_36->addWidget(cell, row, column++);
    };
    dateRow(1, m_pLabelDSTStartTime, "m_pLabelDSTStartTime", m_pStartMonthComboBox, "m_pStartMonthComboBox", true,
            m_pStartIndexComboBox, "m_pStartIndexComboBox", m_pStartWeekComboBox, "m_pStartWeekComboBox",
            m_pspinBoxStartHour, "m_pspinBoxStartHour", m_pLabelDSTStartTimeMin, "m_pLabelDSTStartTimeMin");
    dateRow(2, m_pLabelDSTStopTime, "m_pLabelDSTStopTime", m_pEndMonthComboBox, "m_pEndMonthComboBox", false,
            m_pEndIndexComboBox, "m_pEndIndexComboBox", m_pEndWeekComboBox, "m_pEndWeekComboBox",
            m_pspinBoxEndHour, "m_pspinBoxEndHour", m_pLabelDSTStopTimeMin, "m_pLabelDSTStopTimeMin");
    m_pLabelDSTBias = NewNamed<QLabel>(tab_10, "m_pLabelDSTBias");
    FixWidth(m_pLabelDSTBias, 130);
    m_pLabelDSTBias->setMinimumHeight(27);
    gridLayout_36->addWidget(m_pLabelDSTBias, 3, 0);
    m_pComboBoxDSTBias = NewNamed<CComboBox>(tab_10, "m_pComboBoxDSTBias");
    m_pComboBoxDSTBias->setMinimumWidth(160);
    m_pComboBoxDSTBias->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    gridLayout_36->addWidget(m_pComboBoxDSTBias, 3, 1, 1, 2);
    m_pTabWidgetOther->addTab(tab_10, QString());
    gridLayout_34->addWidget(m_pTabWidgetOther, 2, 0);
    m_pTabWidgetOther->setCurrentIndex(2);
}

void Ui_DeviceWndConfig::SetupAtmPage()
{
    page_ATM = NewPage("page_ATM");
    m_pATMInfoLabel = NewBanner(page_ATM, "m_pATMInfoLabel", 600, 60);
    formLayout_7 = NewBannerForm(page_ATM, "formLayout_7", m_pATMInfoLabel, 17);
    gridLayout_22 = NewGrid("gridLayout_22");
    gridLayout_22->setVerticalSpacing(8);
    label_237 = NewCaption(page_ATM, "label_237");
    FixWidth(label_237, 130);
    label_237->setMinimumHeight(24);
    gridLayout_22->addWidget(label_237, 0, 0);
    const auto label = [this](const char* name, int row) {
        auto* made = NewNamed<QLabel>(page_ATM, name);
        CaptionWidth(made, 150);
        gridLayout_22->addWidget(made, row, 0);
        return made;
    };
    const auto box = [this](const char* name, int row) {
        auto* made = NewNamed<QComboBox>(page_ATM, name);
        FixWidth(made, 200);
        gridLayout_22->addWidget(made, row, 1);
        return made;
    };
    const auto natural = [this](auto* made, int row) {
        gridLayout_22->addWidget(made, row, 1);
        return made;
    };
    label_241 = label("label_241", 2);
    m_pcomboBox_ATM_Num = box("m_pcomboBox_ATM_Num", 2);
    label_238 = label("label_238", 4);
    m_pcomboBox_InputMode = box("m_pcomboBox_InputMode", 4);
    label_239 = label("label_239", 5);
    m_plineEdit_IP = natural(NewNamed<QLineEdit>(page_ATM, "m_plineEdit_IP"), 5);
    label_240 = label("label_240", 6);
    m_plineEdit_Port = natural(NewNamed<QLineEdit>(page_ATM, "m_plineEdit_Port"), 6);
    label_242 = label("label_242", 7);
    m_pcomboBox_ATM_Type = box("m_pcomboBox_ATM_Type", 7);
    label_243 = label("label_243", 8);
    m_pButton_Packet_Set = natural(NewNamed<QPushButton>(page_ATM, "m_pButton_Packet_Set"), 8);
    label_244 = label("label_244", 9);
    m_pButton_Transaction_Set = natural(NewNamed<QPushButton>(page_ATM, "m_pButton_Transaction_Set"), 9);
    label_245 = label("label_245", 10);
    m_pButton_Channel_Set = natural(NewNamed<QPushButton>(page_ATM, "m_pButton_Channel_Set"), 10);
    m_pcheckBox_EnableATM = NewNamed<QCheckBox>(page_ATM, "m_pcheckBox_EnableATM");
    gridLayout_22->addWidget(m_pcheckBox_EnableATM, 3, 0);
    formLayout_7->setLayout(2, QFormLayout::LabelRole, gridLayout_22);
}

void Ui_DeviceWndConfig::RetranslateOtherPage()
{
    m_pOtherInfoLabel->setText(QString());
    const std::pair<QLabel*, const char*> labels[] = { { m_plabel_COM, "Serial Port:" },
        { label_248, "Bits Per Second:" }, { label_249, "Date Bits:" }, { label_214, "Stop Bits:" },
        { label_250, "Parity:" }, { label_251, "Flow Control:" }, { label_252, "Working Model:" },
        { label_213, "Update Remotely" }, { label_253, "Upgrade File:" }, { label_254, "Process:" },
        { plabelRemoteSet, "Remote control Settings" }, { m_plabel_RemoteSet, "Remote control Settings:" },
        { m_pLabelDSTStartTime, "Start Time:" }, { m_pLabelDSTStartTimeMin, ": 00" },
        { m_pLabelDSTStopTime, "Stop Time:" }, { m_pLabelDSTStopTimeMin, ": 00" }, { m_pLabelDSTBias, "DST Bias:" } };
    for (const auto& label : labels)
        label.first->setText(FormText(label.second));
    m_ppushButton_Update->setText(FormText("Upgrade"));
    m_pBtnSet->setText(FormText("Setting"));
    m_pChkBoxEnableDST->setText(FormText("Enable DST"));
    const QStringList months = FormTexts({ "January", "February", "March", "April", "May", "June", "July",
        "August", "September", "October", "November", "December" });
    const QStringList weeks = FormTexts({ "The first", "The second", "The third", "Fourth", "The last" });
    const QStringList days
        = FormTexts({ "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" });
    Refill(m_pStartMonthComboBox, months);
    Refill(m_pStartIndexComboBox, weeks);
    Refill(m_pStartWeekComboBox, days);
    Refill(m_pEndMonthComboBox, months);
    Refill(m_pEndIndexComboBox, weeks);
    Refill(m_pEndWeekComboBox, days);
    m_pTabWidgetOther->setTabText(m_pTabWidgetOther->indexOf(tab_8), FormText("RS232 Settings"));
    m_pTabWidgetOther->setTabText(m_pTabWidgetOther->indexOf(tab_9), FormText("Update and Control"));
    m_pTabWidgetOther->setTabText(m_pTabWidgetOther->indexOf(tab_10), FormText("DST Settings"));
}

void Ui_DeviceWndConfig::RetranslateAtmPage()
{
    m_pATMInfoLabel->setText(QString());
    const std::pair<QLabel*, const char*> labels[] = { { label_237, "ATM Settings" }, { label_241, "ATM:" },
        { label_238, "Input Mode:" }, { label_239, "IP Address:" }, { label_240, "Port:" },
        { label_242, "ATM Type:" }, { label_243, "Packet Analysis:" }, { label_244, "Transaction information:" },
        { label_245, "Channel Trigger:" } };
    for (const auto& label : labels)
        label.first->setText(FormText(label.second));
    Refill(m_pcomboBox_InputMode,
           FormTexts({ "Network Interception", "IP Network", "Serial Interception", "Serial Network" }));
    for (QPushButton* button : { m_pButton_Packet_Set, m_pButton_Transaction_Set, m_pButton_Channel_Set })
        button->setText(FormText("Settings"));
    m_pcheckBox_EnableATM->setText(FormText("Enable ATM"));
}
