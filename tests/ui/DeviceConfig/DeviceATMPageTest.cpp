// The ATM page over the device stand-in: the input and its protocols from
// the world, what a save writes, and the custom protocol's dialogs opened
// on their stretches only.
#include "DeviceConfig/DeviceConfigFixture.h"

#include "DeviceConfig/Dialogs/CPacketSet.h"
#include "DeviceConfig/Dialogs/CTransactionSet.h"
#include "DeviceConfig/Dialogs/CTriggerSet.h"
#include "DeviceConfig/Pages/CDeviceATMPage.h"
#include "DeviceConfig/SettingsDialogHarness.h"
#include "Dialog/CWarningDlg.h"
#include "UiTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace ZelvioTest {
namespace {

const char* kAtmWorld = R"(<world domain="zelvio.sim">
  <profile name="atm" base="dvr">
    <atmProtocol mode="0" code="1" name="Teller Net A"/>
    <atmProtocol mode="0" code="2" name="Teller Net B"/>
    <atmProtocol mode="1" code="11" name="Kiosk IP A"/>
    <atmProtocol mode="2" code="21" name="Teller Serial A"/>
    <atmProtocol mode="custom" code="99"/>
  </profile>
  <device id="atm" name="Branch" type="87" profile="atm" serial="ZV-A-ATM" address="127.0.0.71" port="8000"
          password="Secret-1" analog="4"/>
</world>)";

class DeviceATMPageTest : public DeviceConfigTest {
protected:
    const char* World() const override { return kAtmWorld; }

    std::unique_ptr<CDeviceConfig> Open()
    {
        return OpenRow(User(), CDeviceConfig::kRowATM, &m_page);
    }
    // The frame format as the device holds it, through the SDK's own calls.
    CORLINK_ATM_FRAMEFORMAT_V30 Held()
    {
        CORLINK_ATM_FRAMEFORMAT_V30 frame {};
        EXPECT_EQ(CORLINK_GetAtmFrameFormat_V30(User(), 0, &frame), 1);
        return frame;
    }
    void Hold(const CORLINK_ATM_FRAMEFORMAT_V30& frame)
    {
        ASSERT_EQ(CORLINK_SetAtmFrameFormat_V30(User(), 0, &frame), 1);
    }
    int User()
    {
        if (m_user < 0)
            m_user = LogIn("atm", "127.0.0.71");
        return m_user;
    }
    static QStringList Items(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // A save whose reboot question is answered no.
    static void Save(CDeviceConfig& window)
    {
        AnswerNextModal<CWarningDlg>([](CWarningDlg* box) { box->done(QDialog::Rejected); });
        window.ClickSaveBtn();
    }
    // Network interception of the Teller Net B protocol from 10.1.2.3, port
    // 7000 kept for the IP network; every other byte patterned.
    static CORLINK_ATM_FRAMEFORMAT_V30 Patterned(uint32_t type)
    {
        CORLINK_ATM_FRAMEFORMAT_V30 frame;
        memset(&frame, 0xA5, sizeof frame);
        frame.size = sizeof frame;
        frame.enable = 1;
        frame.inputMode = 0;
        memset(frame.atmIp, 0, sizeof frame.atmIp);
        memcpy(frame.atmIp, "10.1.2.3", 8);
        frame.atmPort = 7000;
        frame.atmType = type;
        return frame;
    }

    int m_user = -1;
    CDeviceATMPage* m_page = nullptr;
};

}  // namespace

TEST_F(DeviceATMPageTest, TheInputModeChoosesTheFieldsAndTheProtocols)
{
    std::unique_ptr<CDeviceConfig> window = Open();
    const Ui_DeviceWndConfig& ui = window->Form();
    // Nothing stored: the input off and everything with it.
    EXPECT_EQ(ui.m_pcomboBox_ATM_Num->currentText(), "ATM1");
    EXPECT_FALSE(ui.m_pcomboBox_ATM_Num->isEnabled());
    EXPECT_FALSE(ui.m_pcheckBox_EnableATM->isChecked());
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_pcomboBox_InputMode, ui.m_pcomboBox_ATM_Type,
             ui.m_plineEdit_IP, ui.m_plineEdit_Port, ui.m_pButton_Packet_Set })
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();

    ui.m_pcheckBox_EnableATM->setChecked(true);
    EXPECT_EQ(Items(ui.m_pcomboBox_ATM_Type), QStringList({ "Teller Net A", "Teller Net B", "Customize" }));
    EXPECT_TRUE(ui.m_plineEdit_IP->isEnabled());
    EXPECT_FALSE(ui.m_plineEdit_Port->isEnabled());
    EXPECT_FALSE(ui.m_pButton_Transaction_Set->isEnabled());

    // "Customize" opens the three dialogs; a listed protocol closes them.
    ui.m_pcomboBox_ATM_Type->setCurrentIndex(2);
    for (QWidget* button : std::initializer_list<QWidget*> { ui.m_pButton_Packet_Set, ui.m_pButton_Transaction_Set,
                                                              ui.m_pButton_Channel_Set })
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    ui.m_pcomboBox_ATM_Type->setCurrentIndex(1);
    EXPECT_FALSE(ui.m_pButton_Channel_Set->isEnabled());

    // The IP network: the address goes, the port comes, no custom protocol.
    ui.m_plineEdit_IP->setText("10.9.9.9");
    ui.m_pcomboBox_InputMode->setCurrentIndex(1);
    EXPECT_TRUE(ui.m_plineEdit_IP->text().isEmpty());
    EXPECT_FALSE(ui.m_plineEdit_IP->isEnabled());
    EXPECT_EQ(ui.m_plineEdit_Port->text(), "0");
    EXPECT_EQ(Items(ui.m_pcomboBox_ATM_Type), QStringList({ "Kiosk IP A" }));
    ui.m_pcomboBox_InputMode->setCurrentIndex(2);
    EXPECT_EQ(Items(ui.m_pcomboBox_ATM_Type), QStringList({ "Teller Serial A", "Customize" }));
    EXPECT_FALSE(ui.m_plineEdit_Port->isEnabled());
}

TEST_F(DeviceATMPageTest, ASaveWritesTheInputAndAnUnknownTypeBecomesTheFirst)
{
    Hold(Patterned(7));
    std::unique_ptr<CDeviceConfig> window = Open();
    const Ui_DeviceWndConfig& ui = window->Form();
    EXPECT_TRUE(ui.m_pcheckBox_EnableATM->isChecked());
    EXPECT_EQ(ui.m_plineEdit_IP->text(), "10.1.2.3");
    EXPECT_EQ(ui.m_pcomboBox_ATM_Type->currentText(), "Teller Net A");

    const CORLINK_ATM_FRAMEFORMAT_V30 before = Held();
    ui.m_plineEdit_IP->setText(" 10.1.2.4 ");
    using Log = Zelvio::tagOperationLog;
    const int logs = DeviceParamLogCount(Log::OtherParamConfig, "ATM Param Configuration");
    Save(*window);
    CORLINK_ATM_FRAMEFORMAT_V30 after = Held();
    EXPECT_EQ(after.atmType, 1u);
    EXPECT_STREQ(after.atmIp, "10.1.2.4");
    EXPECT_EQ(after.atmPort, 7000);
    EXPECT_TRUE(ChangedOnlyWithin(before, after, { { 40, 55 }, { 188, 191 } }));
    EXPECT_EQ(DeviceParamLogCount(Log::OtherParamConfig, "ATM Param Configuration"), logs + 1);

    // Switched off: only the switch changes.
    ui.m_pcheckBox_EnableATM->setChecked(false);
    Save(*window);
    const CORLINK_ATM_FRAMEFORMAT_V30 off = Held();
    EXPECT_EQ(off.enable, 0);
    EXPECT_TRUE(ChangedOnlyWithin(after, off, { { 4, 4 } }));

    // Refused: reported by its name, sent again next time.
    ASSERT_TRUE(CorlinkSim_FailCall("atm", "CORLINK_SetAtmFrameFormat_V30", 23));
    ui.m_pcheckBox_EnableATM->setChecked(true);
    window->ClickSaveBtn();
    EXPECT_TRUE(WaitForUi([] { return Toast().contains("ATM "); }, 2000)) << Toast().toStdString();
    EXPECT_TRUE(m_page->FrameFormat().Differs());
}

TEST_F(DeviceATMPageTest, EachCustomDialogGetsItsStretchAndGivesItBackOnlyOnOK)
{
    Hold(Patterned(99));
    std::unique_ptr<CDeviceConfig> window = Open();
    const Ui_DeviceWndConfig& ui = window->Form();
    ASSERT_EQ(ui.m_pcomboBox_ATM_Type->currentText(), "Customize");
    const CORLINK_ATM_FRAMEFORMAT_V30 start = m_page->FrameFormat().Edited();

    // Cancelled: nothing changes.
    AnswerNextModal<CTransactionSet>([](CTransactionSet* dialog) {
        dialog->findChild<QLineEdit*>("m_plineEditDisplay")->setText("X");
        dialog->reject();
    });
    ui.m_pButton_Transaction_Set->click();
    EXPECT_EQ(memcmp(&start, &m_page->FrameFormat().Edited(), sizeof start), 0);

    const struct {
        QPushButton* button;
        size_t first, last;  // the stretch
    } dialogs[] = {
        { ui.m_pButton_Packet_Set, 192, 263 },
        { ui.m_pButton_Transaction_Set, 264, 1631 },
        { ui.m_pButton_Channel_Set, 1632, 1711 },
    };
    QString title;
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.first);
        const CORLINK_ATM_FRAMEFORMAT_V30 before = m_page->FrameFormat().Edited();
        AnswerNextModal<CSettingsDialog>([&title](CSettingsDialog* dialog) {
            title = dialog->GetTitle();
            // Whatever each shows is acceptable once its fields are filled.
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
                if (edit->isEnabled() && edit->text().isEmpty())
                    edit->setText("1");
            dialog->Confirm();
        });
        d.button->click();
        EXPECT_FALSE(title.isEmpty());
        EXPECT_TRUE(ChangedOnlyWithin(before, m_page->FrameFormat().Edited(), { { d.first, d.last } }));
    }
    EXPECT_EQ(title, "Trigger Channel");
}

}  // namespace ZelvioTest
