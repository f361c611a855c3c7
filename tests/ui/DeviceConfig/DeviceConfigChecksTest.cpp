// The window's checks of the Network, ATM and Other pages before a save,
// behind pages that only fill the fields, and the pages of remote search
// results relayed from a search thread to their table.
#include "DeviceConfig/DeviceConfigFixture.h"

#include "Dialog/CProgress.h"
#include "Event/RemoteSearchEvents.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"
#include "RemoteFiles/CSearchRowsRelay.h"
#include "ToolTip/CToolTip.h"
#include "UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace ZelvioTest {
namespace {

// What the test reaches of the window behind its fake pages.
struct ChecksReach {
    // Null until the window builds a filling page, and valid only as long as that window lives.
    CDeviceConfigState* state = nullptr;
};

// A page that leaves its row's fields valid, as a read would.
class ChecksFillingPage : public CDeviceConfigPage {
public:
    ChecksFillingPage(const Context& context, ChecksReach& reach) : CDeviceConfigPage(context)
    {
        // This is the state the window's checks look at, so a case can change a capability or a
        // read result through it and CheckValueValid sees the change.
        reach.state = &m_state;
    }
    // Left empty so that opening the row reads nothing and cannot overwrite what the test has put
    // in the fields.
    void FirstSelection() override {}
};

// Gives the baseline on which every field passes, so that a case which changes one thing is judged
// by that change alone. It can be called again at any time and undoes what an earlier case did to
// the form.
void FillValidChecksFields(Ui_DeviceWndConfig& ui)
{
    const std::pair<QLineEdit*, const char*> fields[] = { { ui.m_plineEdit_IPAddress, "192.168.1.64" },
        { ui.m_plineEdit_IPAddress_6, "192.168.2.64" }, { ui.m_plineEdit_DevicePort, "8000" },
        { ui.m_plineEdit_Mask, "255.255.255.0" }, { ui.m_plineEdit_Mask_6, "255.255.0.0" },
        { ui.m_plineEdit_Gateway, "192.168.1.1" }, { ui.m_plineEdit_Gateway_6, "192.168.2.1" },
        { ui.m_plineEdit_Multicast, "239.1.1.1" }, { ui.m_plineEdit_HttpPort, "80" },
        { ui.m_plineEdit_RtspPort, "554" }, { ui.m_plineEdit_MTU, "1500" }, { ui.m_plineEdit_MTU_6, "1500" },
        { ui.m_plineEdit_IP, "10.0.0.9" }, { ui.m_pPoelineEdit, "" } };
    for (const auto& field : fields)
        field.first->setText(QString::fromLatin1(field.second));
    // Hidden fields are not checked, and some cases hide one. Without showing them again, the hide
    // would carry over and a later bad value in that field would pass.
    for (QWidget* shown : std::initializer_list<QWidget*> { ui.m_plineEdit_IPAddress_6, ui.m_plineEdit_Mask_6,
                                                             ui.m_plineEdit_Gateway_6, ui.m_plineEdit_MTU,
                                                             ui.m_plineEdit_MTU_6, ui.m_pPoelineEdit })
        shown->show();
    // The ATM address is checked in the first input mode only, so its bad value would go unnoticed
    // at any later index.
    ui.m_pcomboBox_InputMode->setCurrentIndex(0);
    ui.m_pChkBoxEnableDST->setChecked(false);
    // Indices 2 and 9 keep the two months apart; a case that wants them equal moves the end month
    // to 2.
    ui.m_pStartMonthComboBox->setCurrentIndex(2);
    ui.m_pEndMonthComboBox->setCurrentIndex(9);
}

class DeviceConfigChecksTest : public DeviceConfigTest {
protected:
    // The three rows get the same filling page, all reporting to one m_reach. The window has to be
    // shown, since the checks treat hidden fields differently and a failed one takes the focus.
    std::unique_ptr<CDeviceConfig> OpenChecked(int user)
    {
        DeviceConfigPageList pages;
        for (int row : { CDeviceConfig::kRowNetwork, CDeviceConfig::kRowATM, CDeviceConfig::kRowOther })
            pages.push_back({ row, [this](const CDeviceConfigPage::Context& context) {
                                 return std::make_unique<ChecksFillingPage>(context, m_reach);
                             } });
        auto window = std::make_unique<CDeviceConfig>(user, nullptr, std::move(pages));
        EXPECT_TRUE(window->ShowDeviceInfo());
        window->show();
        // Each row is opened once here and Other is left as the current one, so a test that
        // expects a jump to a row has to choose its own starting point first.
        window->ChangePagetoNetwork();
        window->ChangePagetoATM();
        window->ChangePagetoOther();
        return window;
    }
    ChecksReach m_reach;
};

struct ChecksCase {
    const char* what;
    // Applied on top of the valid baseline, to the form, the state or both. The expected field
    // below it is a pointer to member, so the table does not depend on a particular window; where
    // it is null the message is null too.
    std::function<void(Ui_DeviceWndConfig&, CDeviceConfigState&)> change;
    // null: the check passes
    QLineEdit* Ui_DeviceWndConfig::*field;
    const char* message;
};

}  // namespace

// One window serves the whole table, and each case starts by restoring the form and the state. A
// failing check must show its message, focus the bad field and bring its row and tab to the front;
// for a passing case only the result is looked at.
TEST_F(DeviceConfigChecksTest, EachBadFieldStopsTheSaveAtItsFieldAndGoodOnesPass)
{
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);
    std::unique_ptr<CDeviceConfig> window = OpenChecked(user);
    Ui_DeviceWndConfig& ui = window->Form();
    // An ASSERT, because the loop dereferences this pointer for each case.
    ASSERT_NE(m_reach.state, nullptr);

    using Ui = Ui_DeviceWndConfig;
    // Builds a change that types one value into one field. Both are captured by copy, as the
    // returned function is called long after this one has ended.
    const auto text = [](QLineEdit* Ui::*field, const char* value) {
        return [field, value](Ui& form, CDeviceConfigState&) { (form.*field)->setText(QString::fromLatin1(value)); };
    };
    // Ties the port to the two things that decide whether it is checked. In the table, 555 is
    // refused with support and read result 0, or without support and result 2; it passes with
    // support and result 13 or 23, and without support and result 0.
    const auto rtsp = [](bool support, int readResult, const char* port) {
        return [=](Ui& form, CDeviceConfigState& state) {
            state.basicCapability.SoftwareCapability.RtspSupport = support;
            state.iNetReadResult[CDeviceConfigState::kNetReadRtsp] = readResult;
            form.m_plineEdit_RtspPort->setText(QString::fromLatin1(port));
        };
    };
    const char* const ipBad = "IP address is not correct.";
    const char* const portBad = "Device port range is 2000-65535.";
    const char* const rtspBad = "Rtsp port range should be 554 or 1024-65535.";
    const char* const mtuBad = "MTU ranges from 500 to 9676.";
    // Limits are tested from both sides: 1999 and 2000, 1023 and 1024, 499 and 500, 9676 and 9677.
    // A comparison that is off by one therefore fails a case.
    const ChecksCase cases[] = {
        { "all valid", [](Ui&, CDeviceConfigState&) {}, nullptr, nullptr },
        { "device port 1999", text(&Ui::m_plineEdit_DevicePort, "1999"), &Ui::m_plineEdit_DevicePort, portBad },
        { "device port 2000", text(&Ui::m_plineEdit_DevicePort, "2000"), nullptr, nullptr },
        { "device port 65535", text(&Ui::m_plineEdit_DevicePort, "65535"), nullptr, nullptr },
        { "device port not a number", text(&Ui::m_plineEdit_DevicePort, "x"), &Ui::m_plineEdit_DevicePort, portBad },
        { "http port 0", text(&Ui::m_plineEdit_HttpPort, "0"), &Ui::m_plineEdit_HttpPort,
            "Http port range is 1-65535." },
        { "http port 1", text(&Ui::m_plineEdit_HttpPort, " 1 "), nullptr, nullptr },
        { "rtsp 554", rtsp(true, 0, "554"), nullptr, nullptr },
        { "rtsp 555", rtsp(true, 0, "555"), &Ui::m_plineEdit_RtspPort, rtspBad },
        { "rtsp 1023", rtsp(true, 0, "1023"), &Ui::m_plineEdit_RtspPort, rtspBad },
        { "rtsp 1024", rtsp(true, 0, "1024"), nullptr, nullptr },
        { "rtsp 65536", rtsp(true, 0, "65536"), &Ui::m_plineEdit_RtspPort, rtspBad },
        { "rtsp read refused", rtsp(true, 13, "555"), nullptr, nullptr },
        { "rtsp not supported", rtsp(true, 23, "555"), nullptr, nullptr },
        { "rtsp without support, read 2", rtsp(false, 2, "555"), &Ui::m_plineEdit_RtspPort, rtspBad },
        { "rtsp without support, read 0", rtsp(false, 0, "555"), nullptr, nullptr },
        { "mtu 499", text(&Ui::m_plineEdit_MTU, "499"), &Ui::m_plineEdit_MTU, mtuBad },
        { "mtu 500", text(&Ui::m_plineEdit_MTU, "500"), nullptr, nullptr },
        { "mtu 9676", text(&Ui::m_plineEdit_MTU_6, "9676"), nullptr, nullptr },
        { "mtu 9677", text(&Ui::m_plineEdit_MTU_6, "9677"), &Ui::m_plineEdit_MTU_6, mtuBad },
        { "hidden nic2 mtu",
            [](Ui& form, CDeviceConfigState&) {
                // The same value is refused two cases earlier while the field is shown, so being
                // hidden is the only difference.
                form.m_plineEdit_MTU_6->setText("9677");
                form.m_plineEdit_MTU_6->hide();
            },
            nullptr, nullptr },
        { "nic1 0.0.0.0 on a recorder", text(&Ui::m_plineEdit_IPAddress, "0.0.0.0"), &Ui::m_plineEdit_IPAddress,
            ipBad },
        { "nic1 0.0.0.0 on an IP device",
            [](Ui& form, CDeviceConfigState& state) {
                form.m_plineEdit_IPAddress->setText("0.0.0.0");
                // The loaded record's type decides here, not the edited one: the address refused
                // in the case before passes once this is changed. The loop sets the type back
                // before the next case.
                state.devCfgV40.Loaded().deviceType = 30;
            },
            nullptr, nullptr },
        { "nic1 IPv6", text(&Ui::m_plineEdit_IPAddress, "fe80::64"), nullptr, nullptr },
        { "nic2 bad", text(&Ui::m_plineEdit_IPAddress_6, "300.1.1.1"), &Ui::m_plineEdit_IPAddress_6, ipBad },
        { "hidden nic2 bad",
            [](Ui& form, CDeviceConfigState&) {
                form.m_plineEdit_IPAddress_6->setText("300.1.1.1");
                form.m_plineEdit_IPAddress_6->hide();
            },
            nullptr, nullptr },
        { "empty mask", text(&Ui::m_plineEdit_Mask, ""), &Ui::m_plineEdit_Mask,
            "Subnet mask address cannot be empty." },
        { "bad mask", text(&Ui::m_plineEdit_Mask, "255.0.255.0"), &Ui::m_plineEdit_Mask,
            "Subnet mask address is not correct." },
        { "mask 0.0.0.0", text(&Ui::m_plineEdit_Mask, "0.0.0.0"), nullptr, nullptr },
        { "nic2 empty mask", text(&Ui::m_plineEdit_Mask_6, ""), &Ui::m_plineEdit_Mask_6,
            "Subnet mask address cannot be empty." },
        { "empty gateway", text(&Ui::m_plineEdit_Gateway, ""), &Ui::m_plineEdit_Gateway,
            "Default gateway cannot be empty." },
        { "bad gateway", text(&Ui::m_plineEdit_Gateway, "gateway"), &Ui::m_plineEdit_Gateway,
            "Default gateway is not correct." },
        { "any gateway beside an IPv6 address",
            [](Ui& form, CDeviceConfigState&) {
                // The same gateway text is refused in the case before, where the first address is
                // IPv4. The IPv6 address is what lifts the gateway check.
                form.m_plineEdit_IPAddress->setText("fe80::64");
                form.m_plineEdit_Gateway->setText("gateway");
            },
            nullptr, nullptr },
        { "empty multicast", text(&Ui::m_plineEdit_Multicast, ""), nullptr, nullptr },
        { "unicast as multicast", text(&Ui::m_plineEdit_Multicast, "192.168.1.9"), &Ui::m_plineEdit_Multicast,
            "Multicast address is not correct." },
        // The PoE address was written as typed, "abc<>" reported saved.
        { "poe address bad", text(&Ui::m_pPoelineEdit, "abc<>"), &Ui::m_pPoelineEdit, ipBad },
        { "poe address 300.1.1.1", text(&Ui::m_pPoelineEdit, "300.1.1.1"), &Ui::m_pPoelineEdit, ipBad },
        { "poe address good", text(&Ui::m_pPoelineEdit, " 192.168.254.1 "), nullptr, nullptr },
        { "poe address 0.0.0.0", text(&Ui::m_pPoelineEdit, "0.0.0.0"), nullptr, nullptr },
        { "poe address empty", text(&Ui::m_pPoelineEdit, ""), nullptr, nullptr },
        { "hidden poe address bad",
            [](Ui& form, CDeviceConfigState&) {
                form.m_pPoelineEdit->setText("abc<>");
                form.m_pPoelineEdit->hide();
            },
            nullptr, nullptr },
        { "atm address bad", text(&Ui::m_plineEdit_IP, "10.0.0"), &Ui::m_plineEdit_IP, ipBad },
        { "atm address 0.0.0.0", text(&Ui::m_plineEdit_IP, "0.0.0.0"), nullptr, nullptr },
        { "atm on a later input mode",
            [](Ui& form, CDeviceConfigState&) {
                // This incomplete address is refused at input mode 0 two cases earlier; only the
                // mode differs.
                form.m_plineEdit_IP->setText("10.0.0");
                form.m_pcomboBox_InputMode->setCurrentIndex(1);
            },
            nullptr, nullptr },
        { "equal DST months not ticked", [](Ui& form, CDeviceConfigState&) {
             // Index 2 equals the start month of the baseline, but the baseline leaves the box
             // unticked, so the months are not compared.
             form.m_pEndMonthComboBox->setCurrentIndex(2);
         },
            nullptr, nullptr },
    };
    for (const ChecksCase& entry : cases) {
        SCOPED_TRACE(entry.what);
        FillValidChecksFields(ui);
        // The cases write to this state as well as to the form, and the window is shared, so what
        // FillValidChecksFields does not touch is restored here. All of it has to come before the
        // change, which would otherwise be undone.
        m_reach.state->basicCapability.SoftwareCapability.RtspSupport = true;
        m_reach.state->iNetReadResult = {};
        m_reach.state->devCfgV40.Loaded().deviceType = 186;
        // Starting on the Status row and on tab 1 makes the jump visible; on the field's own row
        // and tab the later checks would pass even if the window had not moved.
        ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowStatus);
        ui.tabWidget->setCurrentIndex(1);
        // Several cases in a row expect the same message, so a tip left from the previous one
        // could stand in for a missing new one.
        CToolTip::HideTipImmediately();
        entry.change(ui, *m_reach.state);

        const bool valid = window->CheckValueValid();
        EXPECT_EQ(valid, entry.field == nullptr);
        if (!entry.field)
            continue;
        QLineEdit* field = ui.*(entry.field);
        // The ATM address is the only field in the table that lies on the ATM row; all the other
        // expected fields lie on Network.
        const int row = field == ui.m_plineEdit_IP ? CDeviceConfig::kRowATM : CDeviceConfig::kRowNetwork;
        EXPECT_EQ(CToolTip::text(), entry.message);
        EXPECT_EQ(window->focusWidget(), field);
        EXPECT_EQ(ui.m_pListWidget->currentRow(), row);
        EXPECT_EQ(ui.m_pStackedWidget->currentIndex(), row);
        // A bad Network field has to bring the first tab forward, while a bad ATM address must
        // leave the tab where the loop had put it, at 1.
        if (row == CDeviceConfig::kRowNetwork)
            EXPECT_EQ(ui.tabWidget->currentIndex(), 0);
        else
            EXPECT_EQ(ui.tabWidget->currentIndex(), 1);
    }
    // The tip is reached through static calls and is not tied to this window, so it is taken down
    // before the next test.
    CToolTip::HideTipImmediately();
}

TEST_F(DeviceConfigChecksTest, AnIpv6LoginSkipsMasksAndGatewaysAndEqualDstMonthsFailWhenTicked)
{
    const int user = LogIn("rec", "127.0.0.41");
    ASSERT_GE(user, 0);
    std::unique_ptr<CDeviceConfig> window = OpenChecked(user);
    Ui_DeviceWndConfig& ui = window->Form();
    FillValidChecksFields(ui);
    {
        HDevice device = Zelvio::CDeviceMgr::Instance()->FindDeviceByUserID(user);
        // The address is changed under the device's own mutex, held for this block alone. A
        // std::shared_mutex must not be locked again by the thread that holds it, so calls that
        // may lock the device have to come after the block.
        std::unique_lock<std::shared_mutex> lock(device->m_dataMutex);
        device->m_strLoginAddress = "fe80::41";
    }
    // Makes sure that the changed address counts as an IPv6 login, without which the empty fields
    // below would prove nothing.
    ASSERT_TRUE(window->IsIpv6Login());
    // Empty masks and gateways are each refused on an IPv4 login, as the table of the test above
    // shows, so passing here is due to the login address.
    for (QLineEdit* field : { ui.m_plineEdit_Mask, ui.m_plineEdit_Mask_6, ui.m_plineEdit_Gateway,
                              ui.m_plineEdit_Gateway_6 })
        field->clear();
    EXPECT_TRUE(window->CheckValueValid());
    // the address is still checked
    ui.m_plineEdit_IPAddress->setText("fe80::zz");
    EXPECT_FALSE(window->CheckValueValid());
    CToolTip::HideTipImmediately();

    // The masks and gateways were cleared and the address spoiled, so the form is made valid again
    // to leave the months as the only reason for refusal.
    FillValidChecksFields(ui);
    ui.m_pChkBoxEnableDST->setChecked(true);
    ui.m_pEndMonthComboBox->setCurrentIndex(ui.m_pStartMonthComboBox->currentIndex());
    // Both the inner tab and the row start away from the daylight saving fields, so that the jump
    // there can be seen.
    ui.m_pTabWidgetOther->setCurrentIndex(0);
    ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowStatus);
    // Opening the window made calls of its own; from here on the log holds only what the save
    // sends.
    CorlinkSim_ClearCallLog();
    // The whole save is run and not just the check, because this failure is reported by a toast
    // and the test has to see that nothing is written.
    window->ClickSaveBtn();
    EXPECT_EQ(Toast(), "The month of DST start time and end time are the same. Operation failed.");
    EXPECT_EQ(ui.m_pListWidget->currentRow(), CDeviceConfig::kRowOther);
    EXPECT_EQ(ui.m_pStackedWidget->currentIndex(), CDeviceConfig::kRowOther);
    // The daylight saving fields are on the last tab, found by the count, so the check still fits
    // if tabs are added in front of it.
    EXPECT_EQ(ui.m_pTabWidgetOther->currentIndex(), ui.m_pTabWidgetOther->count() - 1);
    EXPECT_FALSE(CToolTip::isVisible());
    // The save has to stop before the device configuration is sent; calls with other commands are
    // not judged.
    for (const CorlinkSim_Call& call : CorlinkSim_CallLog())
        EXPECT_NE(call.command, uint32_t(CORLINK_SET_DEVICECFG_V40));
}

// A real second thread delivers three pages and waits for a wake after each, as a search would.
// The test follows the rows into the table, the percentages into the progress box, and the wakes
// back to the thread.
TEST_F(DeviceConfigChecksTest, SearchPagesReachTheirTableOneAtATimeWithTheProgress)
{
    // No device is needed: the user is -1 and the page list is empty, since the rows are handed in
    // directly.
    CDeviceConfig window(-1, nullptr, {});
    CTableView* table = window.Form().m_pLogTreeView;
    window.Form().m_pStackedWidget->setCurrentIndex(CDeviceConfig::kRowLog);
    window.resize(900, 660);
    window.show();
    CProgress progress;
    QObject::connect(&window, &CDeviceConfig::SetProgressChanged, &progress,
                     qOverload<ProgressInfo>(&CProgress::OnProgressChanged));
    progress.show();
    std::vector<int> percentages;
    // Connected after the progress box, and Qt calls slots in the order of connection, so the box
    // has already taken the new value when it is read here. The other way round this would record
    // the previous percentage.
    QObject::connect(&window, &CDeviceConfig::SetProgressChanged, &window,
                     [&](ProgressInfo) { percentages.push_back(progress.Percentage()); });

    // A search thread of pages of 50, waiting for its wake after each.
    std::mutex mutex;
    std::condition_variable woken;
    int wakes = 0;
    // The count is raised under the mutex that the search thread waits with, so a wake cannot slip
    // in between its test of the count and its going to sleep.
    window.SetSearchWake(RemoteLogEvent::kType, [&] {
        std::lock_guard<std::mutex> lock(mutex);
        ++wakes;
        woken.notify_one();
    });
    std::thread search([&] {
        const int total = 120;
        // The 120 rows go out as 50, 50 and 20. The inner loop advances delivered, so each page is
        // sent with the running sum 50, 100 and 120.
        for (int delivered = 0, page = 0; delivered < total; ++page) {
            QList<CTreeViewItem*> rows;
            for (int i = 0; i < 50 && delivered < total; ++i, ++delivered) {
                auto* row = new CTreeViewItem();
                row->SetData(0, Qt::DisplayRole, QString::number(delivered + 1));
                rows << row;
            }
            // Queued, because widgets may be touched only in the window's thread: the arguments
            // are copied into an event that its event loop delivers later. The row objects
            // themselves are not copied, only their pointers, and pass to the window.
            QMetaObject::invokeMethod(&window, "OnSetLogInfoToView", Qt::QueuedConnection,
                                      Q_ARG(QList<CTreeViewItem*>, rows), Q_ARG(int, delivered),
                                      Q_ARG(int, total));
            std::unique_lock<std::mutex> lock(mutex);
            // Waiting on the count and not on the bare signal also covers a wake that came before
            // the wait began: page 0 needs one wake, page 1 two. After ten seconds the thread goes
            // on regardless, so a missing wake fails the test instead of hanging it.
            woken.wait_for(lock, std::chrono::seconds(10), [&] { return wakes > page; });
        }
    });
    // This wait runs the event loop that delivers the queued pages, so it has to come before the
    // join; joining first would block the thread the search depends on.
    EXPECT_TRUE(WaitForUi([&] { return percentages.size() == 3; }, 10000));
    search.join();
    // The shares are cut, not rounded: 50 of 120 is 41.6 and gives 41, 100 of 120 is 83.3 and
    // gives 83, and the last page gives 100.
    EXPECT_EQ(percentages, std::vector<int>({ 41, 83, 100 }));
    EXPECT_EQ(wakes, 3);
    EXPECT_EQ(table->GetRowCount(), 120);
    EXPECT_EQ(table->GetText(119, 0), "120");
    // Reaching 100 has to close the box by itself, as accepted and not as cancelled.
    EXPECT_FALSE(progress.isVisible());
    EXPECT_EQ(progress.result(), QDialog::Accepted);
    QScrollBar* bar = table->verticalScrollBar();
    // Without a range to scroll, the next check would compare 0 with 0 and pass for a table that
    // never moved.
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

// A search whose pages come as fast as the window takes them is woken at
// each page until an append of many rows has told what a row costs: the
// cost per row of a page alone is mostly the append's own (the columns
// measured to their texts, the scroll range set), and taken for the rows'
// it held a search at a few pages, idle until the table's next append was
// due. Counted, not timed: each page is handed to the window and the wake
// looked at before anything else runs.
TEST_F(DeviceConfigChecksTest, AFastSearchIsWokenAtEveryPageBeforeARowsCostIsKnown)
{
    CDeviceConfig window(-1, nullptr, {});
    window.Form().m_pStackedWidget->setCurrentIndex(CDeviceConfig::kRowLog);
    window.resize(900, 660);
    window.show();
    // The window has to be on screen before the first page, so that the appends do the layout work
    // of a visible table.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CTableView* table = window.Form().m_pLogTreeView;
    int wakes = 0;
    window.SetSearchWake(RemoteLogEvent::kType, [&] { ++wakes; });
    constexpr int kPage = 50;
    // The first page, shown at once, and those that bring the rows waiting
    // to an append of many; then the last.
    const int pages = 2 + CSearchRowsRelay::kUnmeasuredRows / kPage;
    const int total = pages * kPage;
    for (int page = 0; page < pages; ++page) {
        QList<CTreeViewItem*> rows;
        for (int i = page * kPage; i < (page + 1) * kPage; ++i) {
            auto* row = new CTreeViewItem();
            row->SetData(0, Qt::DisplayRole, QString::number(i + 1));
            row->SetData(1, Qt::DisplayRole, QStringLiteral("2026-12-18 08:00:00"));
            row->SetData(2, Qt::DisplayRole, QStringLiteral("Operation"));
            row->SetData(3, Qt::DisplayRole, QStringLiteral("Remote: Get Parameters"));
            row->SetData(8, Qt::DisplayRole, QStringLiteral("admin from 192.168.1.9"));
            rows << row;
        }
        window.OnSetLogInfoToView(rows, (page + 1) * kPage, total);
        // Delivers the pending events of this one type to this one window and nothing else. No
        // timer can fire in between, so a wake that depended on a later append would be missing at
        // the next line.
        QCoreApplication::sendPostedEvents(&window, RemoteLogEvent::kType);
        // An ASSERT, so the message names the first page that was held; the pages after it would
        // only repeat the failure.
        ASSERT_EQ(wakes, page + 1) << "the search was held after page " << page + 1 << ", with "
                                   << table->GetRowCount() << " rows shown";
    }
    // Being woken early must not cost rows: all of them are in the table after the last page, with
    // no further events run.
    EXPECT_EQ(table->GetRowCount(), total);
    EXPECT_EQ(table->GetText(total - 1, 0), QString::number(total));
}

TEST_F(DeviceConfigChecksTest, PagesStillQueuedWhenTheWindowGoesLeaveNothingBehind)
{
    auto window = std::make_unique<CDeviceConfig>(-1, nullptr, DeviceConfigPageList {});
    // Logs, files and snapshots each come in through their own method, so the clean-up on
    // destruction is tried for all three.
    for (int type : { RemoteLogEvent::kType, RemoteFileEvent::kType, RemoteSnapshotEvent::kType }) {
        QList<CTreeViewItem*> rows { new CTreeViewItem(), new CTreeViewItem() };
        // With 2 of 10 rows delivered the search is unfinished, and no events are run before the
        // window is destroyed.
        if (type == RemoteLogEvent::kType)
            window->OnSetLogInfoToView(rows, 2, 10);
        else if (type == RemoteFileEvent::kType)
            window->OnSetFileInfoToView(rows, 2, 10);
        else
            window->OnSetSnapshotInfo(rows, 2, 10);
    }
    // Destroyed with its queue: ASan's leak check sees the rows go.
    window.reset();
    // Run after the window has gone, so that an event left behind by it would be delivered now and
    // show itself here.
    QCoreApplication::processEvents();
    // There is no value to compare: the test passes by getting this far without a crash.
    SUCCEED();
}

}  // namespace ZelvioTest
