// The status button's pop-up: disk totals, the interfaces it measures and
// the rates it passes on, and that nothing of a stopped test gets through.
#include "ImportViewFixture.h"

#include "Event/CCustomEvent.h"
#include "ImportView/CDevinfoMoreWidget.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>

using ZelvioTest::WaitForUi;

namespace {

class DevinfoMoreTest : public ZelvioTest::ImportViewTest {
protected:
    // The text of the last tooltip the pop-up sent for group 7.
    static QString LastTip(const QSignalSpy& spy)
    {
        return spy.isEmpty() ? QString() : spy.last().at(1).toString();
    }
};

}  // namespace

TEST_F(DevinfoMoreTest, DiskTotalsFromTheDiskBlockOrTheWorkState)
{
    auto rec = Stored("Rec", "127.0.0.2");
    auto bond = Stored("Bond", "127.0.0.3");
    auto cam = Stored("Cam", "127.0.0.4");
    auto offline = Stored("Off", "127.0.0.9", false);
    // With its disk block unreadable, this device has to take its totals from the work state.
    ASSERT_TRUE(CorlinkSim_FailCommand("bond", CORLINK_GET_HDCFG, 23));
    // A disk block that counts no disk wins over the work state's disks.
    CORLINK_HDCFG none {};
    // Only the size is set, so the block reads successfully but lists no disk. That counts as an
    // answer and ends in the failure text, not in a fallback to the work state.
    none.size = sizeof(none);
    ASSERT_TRUE(CorlinkSim_SetConfig("rec", CORLINK_GET_HDCFG, -1, &none, sizeof(none)));

    struct Case {
        Zelvio::CHandle<Zelvio::CDevice> device;
        bool result;
        QString label1, label2, tip;
    };
    const QString failed = QStringLiteral("Get Device information failed.\n");
    // Missing disk data alone still returns true; only an offline device or an empty handle
    // returns false. The first label tells the two failures apart, while the tip has the same text
    // for both.
    std::vector<Case> cases = {
        { bond, true, "Total Disk Capacity(GB):7", "Total Free Space(GB):2",
          "Total Disk Capacity(GB):7\nTotal Free Space(GB):2\n" },
        { rec, true, "Get Disk Capacity information failed.", "", failed },
        { cam, true, "Get Disk Capacity information failed.", "", failed },
        { offline, false, "Get Device information failed.", "", failed },
        { Zelvio::CHandle<Zelvio::CDevice>(), false, "Get Device information failed.", "", failed },
    };
    for (const Case& c : cases) {
        CDevinfoMoreWidget popup;
        EXPECT_EQ(popup.UpdateDevInfo(3, c.device), c.result) << c.label1.toStdString();
        EXPECT_EQ(popup.Label(0)->text(), c.label1);
        // The pop-up is never shown here, so isVisible would be false for its labels in any case.
        // isVisibleTo asks whether the label would appear once the pop-up does.
        EXPECT_EQ(popup.Label(1)->isVisibleTo(&popup), !c.label2.isEmpty());
        if (!c.label2.isEmpty()) {
            EXPECT_EQ(popup.Label(1)->text(), c.label2);
        }
        EXPECT_EQ(popup.GetTipText(), c.tip);
        popup.StopUpdate();
    }
    // The stop in each round must have ended whatever flow tests the update started.
    EXPECT_EQ(CorlinkSim_FlowTestCount(), 0);
}

TEST_F(DevinfoMoreTest, ThreeDisksOfDifferentSizesAddUpInWholeGigabytes)
{
    auto rec = Stored("Rec", "127.0.0.2");
    CDevinfoMoreWidget popup;
    ASSERT_TRUE(popup.UpdateDevInfo(7, rec));
    // The sizes are added before the division, which drops the remainder: 4047 / 1024 is about
    // 3.95 and shows 3. Rounding each disk by itself could lose more.
    EXPECT_EQ(popup.Label(0)->text(), QStringLiteral("Total Disk Capacity(GB):3"));  // 4047 / 1024
    EXPECT_EQ(popup.Label(1)->text(), QStringLiteral("Total Free Space(GB):1"));  // 1147 / 1024
}

TEST_F(DevinfoMoreTest, InterfacesAreMeasuredOnceEachAndTheirRatesFollowTheDisks)
{
    auto rec = Stored("Rec", "127.0.0.2");
    // The largest unsigned 32-bit value; treated as signed anywhere on its way to the label, it
    // would show as -1.
    ASSERT_TRUE(CorlinkSim_SetFlowRates("rec", 0, 4294967295u, 7));
    ASSERT_TRUE(CorlinkSim_SetFlowRates("rec", 1, 10, 20));
    CDevinfoMoreWidget popup;
    // The spy exists before the first update, so no tip can be missed.
    QSignalSpy tips(&popup, &CDevinfoMoreWidget::SignalUpdateExinfoBtnTips);
    ASSERT_TRUE(popup.UpdateDevInfo(7, rec));
    // An update for a device already being measured keeps the running tests, so the count stays at
    // 2 and does not become 4.
    ASSERT_TRUE(popup.UpdateDevInfo(7, rec));  // the pointer enters again
    EXPECT_EQ(CorlinkSim_FlowTestCount(), 2);
    // Interface 1 comes before 0 in this list, yet the labels go by interface: number 0 is shown
    // as LAN1 in label 2, number 1 as LAN2 in label 3.
    EXPECT_EQ(CorlinkSim_FlowTestInterfaces("rec"), (std::vector<int32_t> { 1, 0 }));

    // The rates arrive through the event loop and independently for each interface, so both labels
    // have to be awaited.
    ASSERT_TRUE(WaitForUi([&] { return popup.Label(2)->text().contains("kbps") && popup.Label(3)->text().contains("kbps"); }));
    EXPECT_EQ(popup.Label(2)->text(), QStringLiteral("LAN1:\nSend:4294967295kbps\nRev:7kbps"));
    EXPECT_EQ(popup.Label(3)->text(), QStringLiteral("LAN2:\nSend:10kbps\nRev:20kbps"));
    const QString disks = QStringLiteral("Total Disk Capacity(GB):3\nTotal Free Space(GB):1\n");
    // A tip holds the disk lines and the rates of one interface, never both. The disk text already
    // ends in a line break, so the added one makes an empty line between them.
    const QStringList expected = { disks + "\nLAN1:\nSend:4294967295kbps\nRev:7kbps",
                                   disks + "\nLAN2:\nSend:10kbps\nRev:20kbps" };
    ASSERT_FALSE(tips.isEmpty());
    for (const QList<QVariant>& tip : tips) {
        // The number given to UpdateDevInfo comes back with each tip, so the receiver can tell
        // which entry it belongs to.
        EXPECT_EQ(tip.at(0).toUInt(), 7u);
        EXPECT_TRUE(expected.contains(tip.at(1).toString())) << tip.at(1).toString().toStdString();
    }
}

TEST_F(DevinfoMoreTest, BondedInterfacesRunOneTest)
{
    auto bond = Stored("Bond", "127.0.0.3");
    CDevinfoMoreWidget popup;
    ASSERT_TRUE(popup.UpdateDevInfo(2, bond));
    // The bond is measured as a whole, by one test with INT_MIN as its interface number.
    EXPECT_EQ(CorlinkSim_FlowTestInterfaces("bond"), (std::vector<int32_t> { INT_MIN }));
    // A negative handle means that no test is running in that slot, and its label stays hidden.
    EXPECT_LT(popup.SecondFlowTest(), 0);
    EXPECT_FALSE(popup.Label(3)->isVisibleTo(&popup));
    ASSERT_TRUE(WaitForUi([&] { return popup.Label(2)->text().startsWith("bonding:\nSend:"); }));
    // Unreadable bonding and interface blocks: one interface, no bonding.
    popup.StopUpdate();
    ASSERT_TRUE(CorlinkSim_FailCommand("bond", CORLINK_GET_NETWORK_BONDING, 23));
    ASSERT_TRUE(CorlinkSim_FailCommand("bond", CORLINK_GET_NETCFG_MULTI, 23));
    // The stop above is needed first, since an update during a running test would keep that test.
    ASSERT_TRUE(popup.UpdateDevInfo(2, bond));
    EXPECT_EQ(CorlinkSim_FlowTestInterfaces("bond"), (std::vector<int32_t> { 0 }));
    // A device type without network status measures nothing.
    auto cam = Stored("Cam", "127.0.0.4");
    CDevinfoMoreWidget other;
    ASSERT_TRUE(other.UpdateDevInfo(3, cam));
    EXPECT_TRUE(CorlinkSim_FlowTestInterfaces("cam").empty());
}

TEST_F(DevinfoMoreTest, NoReportOfAStoppedTestChangesAnything)
{
    auto rec = Stored("Rec", "127.0.0.2");
    auto popup = std::make_unique<CDevinfoMoreWidget>();
    QSignalSpy tips(popup.get(), &CDevinfoMoreWidget::SignalUpdateExinfoBtnTips);
    ASSERT_TRUE(popup->UpdateDevInfo(7, rec));
    // Reports must really have arrived before the stop; otherwise the silence checked later would
    // prove nothing.
    ASSERT_TRUE(WaitForUi([&] { return tips.count() >= 2; }));
    // Read before the stop, which resets the handle to a negative value.
    const int first = popup->FirstFlowTest();
    const QString shown = popup->Label(2)->text();

    popup->StopUpdate();
    EXPECT_EQ(CorlinkSim_FlowTestCount(), 0);
    EXPECT_LT(popup->FirstFlowTest(), 0);
    // Reports queued before the stop, and a late one of the old handle.
    auto* stale = new qZelvio::CCustomEvent(CDevinfoMoreWidget::kFirstRatesEvent);
    // Builds a report with rates 1 and 2 and, under key 35, the handle of the stopped test. That
    // handle no longer matches a running test, which is how the widget can tell the report is out
    // of date.
    stale->SetData(QStringLiteral("1"), 33);
    stale->SetData(QStringLiteral("2"), 34);
    stale->SetData(first, 35);
    // postEvent takes ownership, so the event has to come from new and must not be used or deleted
    // afterwards.
    QCoreApplication::postEvent(popup.get(), stale);
    // Cleared after the stop but before events are processed, so any tip counted below stems from
    // the stopped test.
    tips.clear();
    QCoreApplication::processEvents();
    // A second pass also delivers what handling the first events may have posted.
    QCoreApplication::processEvents();
    EXPECT_EQ(tips.count(), 0);
    EXPECT_EQ(popup->Label(2)->text(), shown);

    // Any mouse-leave in the application ends the tests; so does the end of the widget.
    ASSERT_TRUE(popup->UpdateDevInfo(7, rec));
    EXPECT_EQ(CorlinkSim_FlowTestCount(), 2);
    // This widget has no relation to the pop-up, so the pop-up must watch events of the whole
    // application and not only its own.
    QWidget elsewhere;
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&elsewhere, &leave);
    EXPECT_EQ(CorlinkSim_FlowTestCount(), 0);
    ASSERT_TRUE(popup->UpdateDevInfo(7, rec));
    EXPECT_EQ(CorlinkSim_FlowTestCount(), 2);
    // Destroying the widget without a StopUpdate must end both tests too. The event pass at the
    // end shows that no late report still reaches the destroyed object.
    popup.reset();
    EXPECT_EQ(CorlinkSim_FlowTestCount(), 0);
    QCoreApplication::processEvents();
}
