// The ZeroChannel page over the device stand-in, and its camera order
// dialog on its own.
#include "DeviceConfig/DeviceConfigFixture.h"

#include "DeviceConfig/Dialogs/CZeroOrder.h"
#include "DeviceConfig/Pages/CDeviceZeroPage.h"
#include "DeviceConfig/SettingsDialogHarness.h"
#include "UiTestSupport.h"
#include "Widget/CPushButton.h"

#include <gtest/gtest.h>

namespace ZelvioTest {
namespace {

using Log = Zelvio::tagOperationLog;

// Opens the ZeroChannel row on one fixed recorder and leaves its page in m_page. The page keeps
// two records, the coding and the preview, and the test checks that they are compared and saved
// separately.
class DeviceZeroPageTest : public DeviceConfigTest {
protected:
    std::unique_ptr<CDeviceConfig> Open()
    {
        const int user = LogIn("plain", "127.0.0.43");
        EXPECT_GE(user, 0);
        return OpenRow(user, CDeviceConfig::kRowZeroChannel, &m_page);
    }
    static void Choose(QComboBox* box, uint32_t code) { box->setCurrentIndex(box->findData(code)); }
    static QStringList Items(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // The running total of logs for this page; the test notes it before a save and looks at the
    // increase.
    static int ZeroLogs()
    {
        return DeviceParamLogCount(Log::ZeroChannelParamConfig, "Zero Channel Param Configuration");
    }

    CDeviceZeroPage* m_page = nullptr;
};

// The order dialog for a recorder of four analog channels, in the mode.
void PrepareOrder(CZeroOrder& order, int mode)
{
    order.m_byAnaChanNum = 4;
    order.m_struPreview.previewMode = uint8_t(mode);
    // Begins with all windows empty. Tests that need other values, such as a different channel
    // count or a stored order, must set them after this call and before ShowZeroOrderInfo.
    memset(order.m_struPreview.previewOrder, CZeroOrder::kNoChannel, sizeof order.m_struPreview.previewOrder);
}

QStringList Offered(const CZeroOrder& order)
{
    QStringList texts;
    for (int i = 0; i < order.Selector(1)->count(); ++i)
        texts << order.Selector(1)->itemText(i);
    return texts;
}

// Walks the positions of all pages and keeps those on the current one. isVisibleTo gives a useful
// answer even for a dialog that has not been shown.
std::vector<int> Shown(const CZeroOrder& order)
{
    std::vector<int> positions;
    for (int position = 1; position <= CZeroOrder::kWindows; ++position)
        if (order.Selector(position)->isVisibleTo(const_cast<CZeroOrder*>(&order)))
            positions.push_back(position);
    return positions;
}

}  // namespace

TEST_F(DeviceZeroPageTest, EachChangedRecordIsWrittenAndLoggedOnItsOwn)
{
    std::unique_ptr<CDeviceConfig> window = Open();
    const Ui_DeviceWndConfig& ui = window->Form();
    EXPECT_EQ(ui.m_pcomboBox_zero_coding->currentText(), "Enable");
    EXPECT_EQ(ui.m_pcomboBox_zero_bitrate->currentText(), "2048Kbps");
    EXPECT_EQ(ui.m_pcomboBox_zero_rate->currentText(), "Full Frame");
    EXPECT_EQ(ui.m_pcomboBox_zero_dwelltime->currentText(), "No Switch");

    // The dwell alone: the preview only, one log.
    Choose(ui.m_pcomboBox_zero_dwelltime, 3);
    int logs = ZeroLogs();
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Writes(CORLINK_SET_ZERO_PREVIEWCFG), 1);
    EXPECT_EQ(Writes(CORLINK_SET_ZEROCHANCFG), 0);
    EXPECT_EQ(ZeroLogs(), logs + 1);
    CORLINK_PREVIEWCFG_V30 preview {};
    ASSERT_TRUE(CorlinkSim_GetConfig("plain", CORLINK_GET_ZERO_PREVIEWCFG, -1, &preview, sizeof preview));
    EXPECT_EQ(preview.switchTime, 3);

    // The bit rate and, in the dialog, the order: both records, two logs.
    Choose(ui.m_pcomboBox_zero_bitrate, 11);
    Choose(ui.m_pcomboBox_zero_mode, 1);
    int modeShown = -1;
    AnswerNextModal<CZeroOrder>([&modeShown](CZeroOrder* order) {
        // The mode chosen on the page reaches the dialog although it has not been saved. The
        // starting -1 is no mode, so a dialog that failed to open is noticed.
        modeShown = order->m_struPreview.previewMode;
        order->Selector(1)->setCurrentIndex(1);
        order->Confirm();
    });
    ui.m_ppushButton_zero_settings->click();
    EXPECT_EQ(modeShown, 1);
    // Confirm puts channel 1 in the page's edited record; the device gets it with the save below.
    EXPECT_EQ(m_page->Preview().Edited().previewOrder[0], 1);
    logs = ZeroLogs();
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Writes(CORLINK_SET_ZERO_PREVIEWCFG), 1);
    EXPECT_EQ(Writes(CORLINK_SET_ZEROCHANCFG), 1);
    EXPECT_EQ(ZeroLogs(), logs + 2);
    ASSERT_TRUE(CorlinkSim_GetConfig("plain", CORLINK_GET_ZERO_PREVIEWCFG, -1, &preview, sizeof preview));
    EXPECT_EQ(preview.previewOrder[0], 1);
    EXPECT_EQ(preview.previewMode, 1);

    // A cancelled order changes nothing.
    AnswerNextModal<CZeroOrder>([](CZeroOrder* order) {
        // Emptying window 1 would change the stored channel 1, so a cancel that kept it would make
        // the preview differ from the record just saved.
        order->Selector(1)->setCurrentIndex(0);
        order->reject();
    });
    ui.m_ppushButton_zero_settings->click();
    EXPECT_FALSE(m_page->Preview().Differs());

    // The preview refused while the coding goes through: the item fails.
    ASSERT_TRUE(CorlinkSim_FailCommand("plain", CORLINK_SET_ZERO_PREVIEWCFG, 23));
    // Both records are changed so that the save attempts both, with only the preview set to fail.
    Choose(ui.m_pcomboBox_zero_dwelltime, 5);
    Choose(ui.m_pcomboBox_zero_rate, 13);
    CorlinkSim_ClearCallLog();
    window->ClickSaveBtn();
    EXPECT_EQ(Writes(CORLINK_SET_ZEROCHANCFG), 1);
    EXPECT_TRUE(WaitForUi([] { return Toast().contains("ZeroCamera"); }, 2000)) << Toast().toStdString();
    // A record that was accepted no longer differs, while the refused one stays an unsaved edit.
    EXPECT_FALSE(m_page->Coding().Differs());
    EXPECT_TRUE(m_page->Preview().Differs());
}

TEST(ZeroOrderTest, OffersTheUsableCamerasAndKeepsEachInOneWindow)
{
    // IP parameters not read: every analog channel, whatever its byte says.
    {
        CZeroOrder order(nullptr);
        PrepareOrder(order, 1);
        order.ShowZeroOrderInfo();
        EXPECT_EQ(Offered(order), QStringList({ "X", "Camera 01", "Camera 02", "Camera 03", "Camera 04" }));
        EXPECT_EQ(Shown(order), std::vector<int>({ 1, 2, 3, 4 }));
        order.ClickedBtnDefault();
        for (int position = 1; position <= CZeroOrder::kWindows; ++position)
            EXPECT_EQ(order.Selector(position)->currentIndex(), position <= 4 ? position : 0) << position;
    }

    // Read: a disabled analog channel and an IP channel without a device
    // are not offered; IP channel 1 is channel 33.
    CZeroOrder order(nullptr);
    PrepareOrder(order, 2);
    order.m_bIpParamRead = true;
    // Entry 0 of the IP channels gets channel number 33 + 0. The device id of 1 set below is what
    // makes it usable; analog channel 2 is dropped by clearing byte 1.
    order.m_struIPParamV40.firstDigitalChannel = 33;
    memset(order.m_struIPParamV40.analogEnable, 1, 4);
    order.m_struIPParamV40.analogEnable[1] = 0;
    reinterpret_cast<CORLINK_STREAM_MODE_DIRECT*>(order.m_struIPParamV40.streamMode[0].data)->ipDeviceId = 1;
    // Camera 02 (not offered), then channel 0, then Camera 03 twice: the
    // later window keeps it.
    const uint8_t stored[] = { 2, 0, 3, 1, 3, 33 };
    memcpy(order.m_struPreview.previewOrder, stored, sizeof stored);
    memset(order.m_struPreview.reserved2, 0xA5, sizeof order.m_struPreview.reserved2);
    order.m_struPreview.switchTime = 4;
    order.ShowZeroOrderInfo();
    EXPECT_EQ(Offered(order), QStringList({ "X", "Camera 01", "Camera 03", "Camera 04", "IP Camera 01" }));
    // The item's data is the channel number, 33, not its place in the list, 4.
    EXPECT_EQ(order.Selector(6)->currentData().toInt(), 33);
    // Window by window: 2 is not offered, 0 is no channel, 3 gives way to the same camera in
    // window 5, then 1, 3 and 33 are shown.
    const std::vector<QString> shown { "X", "X", "X", "Camera 01", "Camera 03", "IP Camera 01" };
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(order.Selector(int(i) + 1)->currentText(), shown[i]) << i + 1;

    // Choosing what another window shows empties that window.
    order.Selector(1)->setCurrentIndex(1);
    EXPECT_EQ(order.Selector(4)->currentText(), "X");
    EXPECT_EQ(order.Selector(1)->toolTip(), "Camera 01");

    // Mode 2: four pages of nine, the last with 28 to 32.
    for (int page = 0; page < 3; ++page)
        order.ClickedBtnNext();
    // Three full pages cover 3 * 9 = 27 of the 32 windows, leaving five for the last, where there
    // is no next page.
    EXPECT_EQ(Shown(order), std::vector<int>({ 28, 29, 30, 31, 32 }));
    EXPECT_FALSE(order.findChild<QPushButton*>("m_pNextBtn")->isEnabled());
    EXPECT_TRUE(order.findChild<QPushButton*>("m_pPreviousBtn")->isEnabled());

    const CORLINK_PREVIEWCFG_V30 before = order.m_struPreview;
    EXPECT_TRUE(ConfirmSettings(order).accepted);
    const uint8_t* saved = order.m_struPreview.previewOrder;
    // Empty windows are stored as 255, including those that came in as 2 and 0. Window 4 lost
    // Camera 01 to window 1 and is empty too.
    EXPECT_EQ(std::vector<int>(saved, saved + 6), std::vector<int>({ 1, 255, 255, 255, 3, 33 }));
    EXPECT_EQ(saved[31], 255);
    // Bytes 8 to 39 are the 32 order bytes. The marked reserved bytes, the mode and the switch
    // time must come through untouched.
    EXPECT_TRUE(ChangedOnlyWithin(before, order.m_struPreview, { { 8, 39 } }));
}

TEST(ZeroOrderTest, OneWindowAPageRunsThirtyTwoPages)
{
    CZeroOrder order(nullptr);
    PrepareOrder(order, 0);
    order.ShowZeroOrderInfo();
    auto* next = order.findChild<QPushButton*>("m_pNextBtn");
    auto* previous = order.findChild<QPushButton*>("m_pPreviousBtn");
    EXPECT_FALSE(previous->isEnabled());
    // Counting starts at 1 for the page already open. Both loops run until a button is disabled,
    // so they depend on the dialog switching the buttons off at the two ends.
    int pages = 1;
    while (next->isEnabled()) {
        order.ClickedBtnNext();
        ++pages;
    }
    EXPECT_EQ(pages, 32);
    EXPECT_EQ(Shown(order), std::vector<int>({ 32 }));
    while (previous->isEnabled())
        order.ClickedBtnPrivious();
    EXPECT_EQ(order.CurrentPage(), 0);
    EXPECT_EQ(Shown(order), std::vector<int>({ 1 }));
}

TEST(ZeroOrderTest, AnalogChannelsBeyondTheTableAreNotOffered)
{
    CZeroOrder order(nullptr);
    PrepareOrder(order, 3);
    // Set after PrepareOrder, which puts 4 there. Of the 200 channels claimed, 64 are listed, and
    // the X makes 65 entries.
    order.m_byAnaChanNum = 200;
    order.ShowZeroOrderInfo();
    EXPECT_EQ(order.Selector(1)->count(), 1 + 64);
}

}  // namespace ZelvioTest
