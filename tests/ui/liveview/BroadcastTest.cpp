// The voice broadcast window against simulated devices: single rows, header
// actions on the worker, and the device list changing under it.
#include "TitleToolsFixture.h"

#include "Dialog/ChaseDialog.h"
#include "MainView/DeviceBroadCastModel.h"
#include "Public/Table/CHeaderView.h"
#include "Public/Table/CTableView.h"
#include "liveview/CBroadCastWidget.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace ZelvioTest;

namespace {

// Drives the voice broadcast window and its model with device failures injected into the
// simulator. A test changes one row through the model's setData, or asks for every row through the
// header's signal. It then compares what the simulator says (members, running capture) with what
// the program says (check states, handles, summary, toast, log table). The model under the window
// comes from the registry, so two windows share it, and clearing the registry ends it. The window
// is built on first use, which lets a test change users or device types before any row exists.
class BroadcastTest : public TitleToolsTest {
protected:
    void SetUp() override
    {
        TitleToolsTest::SetUp();
        RegisterLists();
    }
    void TearDown() override
    {
        // The test object outlives TearDown, so without this the window would still be showing a
        // registry model while the base fixture is taken down.
        m_window.reset();
        // Injected failures live in the simulator, not in the fixture. Error 0 means no failure,
        // so resetting every id and the capture keeps a refusal set by one test out of the next.
        for (const char* id : {"dvr", "encoder", "nojpeg", "resolved"})
            CorlinkSim_FailBroadcastAdd(id, 0);
        CorlinkSim_FailAudioStart(0);
        TitleToolsTest::TearDown();
    }

    // The first call builds the window and later calls return the same one. A test that rebuilds
    // the lists must do so before its first call here, or the window stays on the old model.
    CBroadCastWidget* Window()
    {
        if (!m_window)
            m_window = std::make_unique<CBroadCastWidget>();
        return m_window.get();
    }
    // Asking for the model also creates the window if there is none yet. After m_window has been
    // reset, a call here would build a new one.
    DeviceBroadCastModel* Model() { return Window()->Model(); }
    // The header box asks the rows for a state, as a click on it does.
    void ClickHeader(int state) { emit Window()->View()->HeaderView()->SignalHeadClicked(state); }
    // The row is looked up by device id, so this stays right when model rows and device list rows
    // differ. A failed ASSERT leaves this helper but not the calling test, so the test's later
    // checks still run.
    void CheckRow(const HDevice& device, bool checked)
    {
        const int row = Model()->RowOfDevice(Id(device));
        ASSERT_GE(row, 0);
        Model()->setData(Model()->index(row, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // A device without a row gives -1 and counts as unchecked, so a false result alone does not
    // prove that the row exists.
    bool Checked(const HDevice& device)
    {
        const int row = Model()->RowOfDevice(Id(device));
        return row >= 0 && Model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    // Names come in row order and are not sorted, so comparing the result also checks the order of
    // the rows.
    std::vector<std::string> CheckedNames()
    {
        std::vector<std::string> names;
        for (int row = 0; row < Model()->rowCount(); ++row)
            if (Model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                names.push_back(Model()->index(row, 0).data().toString().toStdString());
        return names;
    }
    // The ids are sorted so that a comparison does not depend on the order in which devices
    // joined.
    static std::vector<std::string> Members()
    {
        std::vector<std::string> ids = CorlinkSim_BroadcastMembers();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The model's members by device id, as the rows should say.
    std::vector<unsigned int> HandleIds()
    {
        const QList<unsigned int> keys = Model()->BroadCastHandle().keys();
        return std::vector<unsigned int>(keys.begin(), keys.end());
    }

    std::unique_ptr<CBroadCastWidget> m_window;
};

TEST_F(BroadcastTest, RowsListTheDevicesUncheckedUnderAnAllHeader)
{
    ASSERT_EQ(Model()->rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        const QModelIndex cell = Model()->index(row, 0);
        EXPECT_EQ(cell.data().toString(), QString::fromLatin1(kDevices[row].name));
        EXPECT_EQ(cell.data(DeviceBroadCastModel::kDeviceIdRole).toUInt(), Id(m_devices[size_t(row)]));
        EXPECT_EQ(cell.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
        EXPECT_TRUE(cell.flags() & Qt::ItemIsUserCheckable);
        EXPECT_FALSE(cell.flags() & Qt::ItemIsEditable);
    }
    EXPECT_EQ(Model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("All"));
    // With no row checked the header box reads 0, which is Qt::Unchecked.
    EXPECT_EQ(Model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 0);
    EXPECT_EQ(Registry()->GetModel(CModelManager::DeviceBroadCast), Model());
    EXPECT_EQ(Window()->GetTitle(), QStringLiteral("Broadcast"));
    EXPECT_FALSE(Window()->isModal());

    // A second window shows the same model; the first serves the header.
    EXPECT_TRUE(Model()->HasServer());
    // This window is built straight on the stack, bypassing Window(), so that two windows exist
    // over one model.
    CBroadCastWidget second;
    EXPECT_EQ(second.Model(), Model());
    QSignalSpy begun(Model(), &DeviceBroadCastModel::SignalBeginThread);
    emit second.View()->HeaderView()->SignalHeadClicked(Qt::Checked);
    // A count of 2 would mean that both windows had answered the same click. The click was made in
    // the second window, yet the summary goes to the first, which serves the header.
    EXPECT_EQ(begun.count(), 1);
    EXPECT_EQ(Window()->LastSummary(), QStringLiteral("Start broadcast succeed."));
    EXPECT_TRUE(second.LastSummary().isEmpty());
    EXPECT_EQ(Members().size(), 4u);
}

TEST_F(BroadcastTest, ASingleRowJoinsAndLeavesWithItsLogs)
{
    CheckRow(m_devices[0], true);
    EXPECT_TRUE(Checked(m_devices[0]));
    EXPECT_EQ(Members(), std::vector<std::string>{"dvr"});
    EXPECT_TRUE(CorlinkSim_AudioCaptureRunning());
    EXPECT_TRUE(Model()->IsDeviceBroadcast(Id(m_devices[0])));
    EXPECT_FALSE(Model()->IsDeviceBroadcast(Id(m_devices[1])));
    EXPECT_TRUE(DeviceBroadCastModel::IsVoiceRunning());

    CheckRow(m_devices[1], true);
    CheckRow(m_devices[0], false);
    // Removing the first member leaves the second one in. The capture is shared, so it must run on
    // until the last member leaves.
    EXPECT_EQ(Members(), std::vector<std::string>{"encoder"});
    EXPECT_TRUE(CorlinkSim_AudioCaptureRunning());
    CheckRow(m_devices[1], false);
    EXPECT_TRUE(Members().empty());
    EXPECT_FALSE(CorlinkSim_AudioCaptureRunning());
    EXPECT_FALSE(DeviceBroadCastModel::IsVoiceRunning());
    // Type 2000 holds starts and stops alike, in the order of the clicks: both devices on, then
    // the first off, then the second off.
    EXPECT_EQ(Logs(2000), Log(m_devices[0], "Start Broadcast") + "," + Log(m_devices[1], "Start Broadcast") + "," +
                              Log(m_devices[0], "Stop Broadcast") + "," + Log(m_devices[1], "Stop Broadcast"));
}

TEST_F(BroadcastTest, ASingleRowThatCannotJoinIsUncheckedWithItsReason)
{
    // Without the right, with the capture refused, with the device refusing.
    const struct {
        const char* what;
        bool right;
        bool failCapture;
        bool failMember;
        // The start of the toast is enough to compare, since an error text follows the last blank
        // in the two failing cases.
        const char* toastStart;
    } cases[] = {
        {"no right", false, false, false, "Lobby DVR No broadcast privilege."},
        {"capture", true, true, false, "Lobby DVR Start broadcast failed! "},
        {"member", true, false, true, "Lobby DVR Start broadcast failed! "},
    };
    // The operator gets the right for the encoder alone, so row 0, the DVR, is refused while olga
    // is logged in.
    LogInOperatorFor({m_devices[1]});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The user is changed for each case: olga for the missing right, root for the two
        // failures, so that these are not masked by the privilege check.
        ASSERT_TRUE(Users()->Login(c.right ? "root" : "olga", c.right ? "Root-Pass-1" : "Olga-Pass-1"));
        CorlinkSim_FailAudioStart(c.failCapture ? 12 : 0);
        CorlinkSim_FailBroadcastAdd("dvr", c.failMember ? 17 : 0);
        // Events of the previous case are dropped, so that the count of one below belongs to this
        // click.
        m_events.clear();
        CheckRow(m_devices[0], true);
        EXPECT_FALSE(Checked(m_devices[0]));
        EXPECT_TRUE(Members().empty());
        EXPECT_FALSE(CorlinkSim_AudioCaptureRunning()) << "no microphone without a member";
        EXPECT_TRUE(Toast().startsWith(QString::fromLatin1(c.toastStart))) << Toast().toStdString();
        // A start that fails on the capture or the device must also leave one event with the same
        // text as the toast. The refusal for a missing right is checked by its toast alone.
        if (c.right) {
            ASSERT_EQ(m_events.size(), 1u);
            EXPECT_EQ(m_events[0], Toast());
        }
    }
    CorlinkSim_FailAudioStart(0);
    CorlinkSim_FailBroadcastAdd("dvr", 0);
    // A join that failed is not an operation, so none of the three attempts may leave a log row.
    EXPECT_EQ(Logs(2000), "");
}

TEST_F(BroadcastTest, AHeaderClickWithNothingToChangeStartsNoWorker)
{
    QSignalSpy begun(Model(), &DeviceBroadCastModel::SignalBeginThread);
    ClickHeader(Qt::Unchecked);
    // Every row is already unchecked, so the list of rows to toggle is empty and the worker must
    // not begin. That also means no summary and no toast.
    EXPECT_EQ(begun.count(), 0);
    EXPECT_TRUE(Model()->ToggleList().isEmpty());
    EXPECT_TRUE(Window()->LastSummary().isEmpty());
    EXPECT_EQ(Toast(), QString());
    // Single rows still act.
    CheckRow(m_devices[2], true);
    EXPECT_EQ(Members(), std::vector<std::string>{"nojpeg"});
}

TEST_F(BroadcastTest, CheckingAllAddsTheDevicesWithTheRightAndNamesTheOther)
{
    LogInOperatorFor({m_devices[0], m_devices[1], m_devices[3]});
    // A real click on the header's box: the header only asks, the worker acts.
    Window()->show();
    // The header's box has a usable rectangle and takes a real mouse click once the window is on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    CHeaderView* header = Window()->View()->HeaderView();
    // The header must not flip its own box. A refused device would otherwise leave the box
    // claiming a state that the rows do not have.
    EXPECT_FALSE(header->AutoChangeCheckbox());
    ASSERT_FALSE(header->CheckBoxRect().isNull());
    // The click goes to the viewport, because a header view takes its mouse events there.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, header->CheckBoxRect().center());
    // No waiting is needed: the summary is there when the click returns, so the whole run ends
    // inside it. With one refusal among four rows the text names the refused device and leaves out
    // the success line.
    EXPECT_EQ(Window()->LastSummary(), QStringLiteral("Old dome No broadcast privilege."));
    EXPECT_EQ(Toast(), QStringLiteral("Old dome No broadcast privilege."));
    EXPECT_EQ(CheckedNames(), (std::vector<std::string>{"Lobby DVR", "Warehouse encoder", "Branch DVR"}));
    EXPECT_EQ(Members(), (std::vector<std::string>{"dvr", "encoder", "resolved"}));
    // The handles are keyed by device id. The refused dome must have no entry, or the model would
    // count it as a member.
    EXPECT_EQ(HandleIds(), (std::vector<unsigned int>{Id(m_devices[0]), Id(m_devices[1]), Id(m_devices[3])}));
    EXPECT_EQ(Logs(2000), Log(m_devices[0], "Start Broadcast") + "," + Log(m_devices[1], "Start Broadcast") + "," +
                              Log(m_devices[3], "Start Broadcast"));
    // The rows act one by one again.
    CheckRow(m_devices[0], false);
    // A row toggled after the run must act at once, which shows that the worker's end gave single
    // rows their own handling back.
    EXPECT_EQ(Members(), (std::vector<std::string>{"encoder", "resolved"}));
}

TEST_F(BroadcastTest, UncheckingAllTakesEveryDeviceOutAndStopsTheCapture)
{
    ClickHeader(Qt::Checked);
    // The unchecking below means something only if all four devices really joined, so this half is
    // asserted and not merely expected.
    ASSERT_EQ(Window()->LastSummary(), QStringLiteral("Start broadcast succeed."));
    ASSERT_EQ(Members().size(), 4u);
    ClickHeader(Qt::Unchecked);
    EXPECT_EQ(Window()->LastSummary(), QStringLiteral("Stop broadcast succeed."));
    EXPECT_TRUE(CheckedNames().empty());
    EXPECT_TRUE(Members().empty());
    EXPECT_FALSE(CorlinkSim_AudioCaptureRunning());
    EXPECT_FALSE(DeviceBroadCastModel::IsBroadcastStarted());
    EXPECT_TRUE(Model()->BroadCastHandle().isEmpty());
    // The content is part of the query because starts share log type 2000. Without it the count
    // would be 8, four starts and four stops.
    EXPECT_EQ(SQL("SELECT COUNT(*) FROM TLog_Operation WHERE LogType = 2000 AND Content = 'Stop Broadcast'"), "4");
}

TEST_F(BroadcastTest, EveryAddFailingGivesOneTextPerDeviceAndNoMicrophone)
{
    for (const char* id : {"dvr", "encoder", "nojpeg", "resolved"})
        ASSERT_TRUE(CorlinkSim_FailBroadcastAdd(id, 17));
    ClickHeader(Qt::Checked);
    const QString summary = Window()->LastSummary();
    EXPECT_EQ(summary.count(QStringLiteral("Start broadcast failed!")), 4) << summary.toStdString();
    // Name, text and error joined with nothing between them, in row order.
    int at = 0;
    for (const auto& device : kDevices) {
        // Each search begins at the previous hit, so a name out of row order is not found and
        // gives -1, which fails the check below.
        const int found = summary.indexOf(QString::fromLatin1(device.name) + "Start broadcast failed!Error code is", at);
        EXPECT_GE(found, at) << device.name;
        // After a miss, found is -1 and the maximum keeps the old position. With at = 40 the next
        // search still starts at 40, so one missing name does not spoil the checks of the others.
        at = std::max(at, found);
    }
    EXPECT_TRUE(CheckedNames().empty());
    EXPECT_TRUE(Members().empty());
    EXPECT_FALSE(CorlinkSim_AudioCaptureRunning());
    // The joined summary does not replace the single events: each failing device also leaves one
    // of its own. Other events may be present, hence the filter by text.
    EXPECT_EQ(std::count_if(m_events.begin(), m_events.end(),
                            [](const QString& text) { return text.contains("Start broadcast failed!"); }),
              4);
    EXPECT_EQ(Logs(2000), "");
}

TEST_F(BroadcastTest, CancelBeforeTheFirstRowChangesNothing)
{
    // Queued ahead of the worker's start, so it runs first in the wait dialog.
    QTimer::singleShot(0, [] {
        // The wait dialog is modal and runs its own event loop inside the header click, which is
        // why the timer can find it as the active modal widget. The ASSERT below leaves this
        // lambda, not the test.
        auto* wait = qobject_cast<ChaseDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->GetTitle(), QStringLiteral("Processing..."));
        wait->reject();
    });
    ClickHeader(Qt::Checked);
    // Rejecting closes the dialog, but that need not be the moment when the worker's end arrives,
    // so the summary is polled for here and not read at once.
    ASSERT_TRUE(WaitForUi([this] { return !Window()->LastSummary().isEmpty(); }));
    // A start cancelled before any row still reports the stop text, although the header was asked
    // to check all.
    EXPECT_EQ(Window()->LastSummary(), QStringLiteral("Stop broadcast succeed."));
    EXPECT_TRUE(CheckedNames().empty());
    EXPECT_TRUE(Members().empty());
    EXPECT_FALSE(CorlinkSim_AudioCaptureRunning());
    // The single-row connection is back.
    CheckRow(m_devices[0], true);
    EXPECT_EQ(Members(), std::vector<std::string>{"dvr"});
}

TEST_F(BroadcastTest, ADeviceGoingOfflineIsUncheckedAndTakenOut)
{
    CheckRow(m_devices[0], true);
    CheckRow(m_devices[1], true);
    ASSERT_EQ(Members().size(), 2u);
    m_devices[0]->Logout();
    // The logout reaches the model through the event loop, so the row is polled until its box
    // clears.
    ASSERT_TRUE(WaitForUi([this] { return !Checked(m_devices[0]); }));
    EXPECT_TRUE(Checked(m_devices[1]));
    EXPECT_EQ(Members(), std::vector<std::string>{"encoder"});
    EXPECT_EQ(HandleIds(), std::vector<unsigned int>{Id(m_devices[1])});
    // group_concat would join several ids with commas, so equality with one id proves a single
    // stop log, written for the device that went offline.
    EXPECT_EQ(SQL("SELECT group_concat(DeviceLSH) FROM TLog_Operation WHERE Content = 'Stop Broadcast'"),
              std::to_string(Id(m_devices[0])));
    // An unchecked device going offline changes nothing.
    m_devices[2]->Login();
    // The login just before makes this logout a real change of state.
    m_devices[2]->Logout();
    // Pending notices are delivered first. Otherwise the check below could pass simply because the
    // model had not yet heard of the logout.
    QCoreApplication::processEvents();
    EXPECT_EQ(Members(), std::vector<std::string>{"encoder"});
}

TEST_F(BroadcastTest, ADeletedDeviceLeavesTheBroadcastBeforeItsRowGoes)
{
    CheckRow(m_devices[0], true);
    CheckRow(m_devices[1], true);
    std::vector<std::string> membersWhenGone;
    // The members are sampled while the list announces the removal, so the check sees the state at
    // that moment and not what some later clean-up leaves.
    QObject::connect(DeviceList(), &QAbstractItemModel::rowsRemoved, DeviceList(),
                     [&] { membersWhenGone = Members(); });
    // The id is kept now because the rows, the handles and the log are still checked against it
    // after the device is gone.
    const unsigned int goneId = Id(m_devices[0]);
    // RemoveDevice takes a row of the device list, not of the broadcast model, so the row is asked
    // from the list itself.
    ASSERT_TRUE(DeviceList()->RemoveDevice(DeviceList()->GetDeviceRowIndex(m_devices[0])));
    EXPECT_EQ(membersWhenGone, std::vector<std::string>{"encoder"});
    EXPECT_EQ(Model()->rowCount(), 3);
    EXPECT_EQ(Model()->RowOfDevice(goneId), -1);
    EXPECT_EQ(HandleIds(), std::vector<unsigned int>{Id(m_devices[1])});
    EXPECT_EQ(SQL("SELECT group_concat(DeviceLSH) FROM TLog_Operation WHERE Content = 'Stop Broadcast'"),
              std::to_string(goneId));

    // A device added later comes as an unchecked last row that joins like the others.
    HDevice added = Devices()->CreateDeviceByIP("Spare", "127.0.0.2", 8000, "admin", "Demo12345", "");
    ASSERT_FALSE(added.Empty());
    ASSERT_TRUE(DeviceList()->AddDevice(added));
    ASSERT_EQ(Model()->rowCount(), 4);
    EXPECT_EQ(Model()->index(3, 0).data().toString(), QStringLiteral("Spare"));
    CheckRow(added, true);
    // The simulator lists the added device as "dvr", the id that the deleted one had. It is no
    // leftover: that id was already missing when the row went.
    EXPECT_EQ(Members(), (std::vector<std::string>{"dvr", "encoder"}));
}

TEST_F(BroadcastTest, WithAMatrixEncoderListedTheRightDevicesJoinAndLeave)
{
    // The encoder is a matrix encoder: left out, so rows and the device list part.
    Registry()->Clear();
    // The type is changed between clearing the registry and registering again, as the rows are
    // chosen when the lists are built.
    m_devices[1]->m_struDevice.DVRType = 101;
    RegisterLists();
    ASSERT_EQ(Model()->rowCount(), 3);
    // From here model row 1 is the dome, while index 1 of the device list is still the encoder.
    EXPECT_EQ(Model()->index(1, 0).data().toString(), QStringLiteral("Old dome"));

    Model()->setData(Model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    // Taking the model row for a device list index would put "encoder" here instead.
    EXPECT_EQ(Members(), std::vector<std::string>{"nojpeg"});
    ClickHeader(Qt::Checked);
    EXPECT_EQ(Members(), (std::vector<std::string>{"dvr", "nojpeg", "resolved"}));
    EXPECT_EQ(CheckedNames(), (std::vector<std::string>{"Lobby DVR", "Old dome", "Branch DVR"}));

    // Going offline reaches the device's own row.
    m_devices[3]->Logout();
    // The device is index 3 in the list but row 2 in the model, so the notice has to be matched by
    // device and not by number.
    ASSERT_TRUE(WaitForUi([this] { return !Checked(m_devices[3]); }));
    EXPECT_EQ(Members(), (std::vector<std::string>{"dvr", "nojpeg"}));

    // Deleting the dome takes the dome out, not its neighbour.
    ASSERT_TRUE(DeviceList()->RemoveDevice(DeviceList()->GetDeviceRowIndex(m_devices[2])));
    // The dome is list index 2, while model row 2 is Branch DVR. Using the list index on the model
    // would hit that neighbour and leave "nojpeg" a member.
    EXPECT_EQ(Members(), std::vector<std::string>{"dvr"});
    EXPECT_EQ(Model()->rowCount(), 2);
    EXPECT_TRUE(Checked(m_devices[0]));
}

TEST_F(BroadcastTest, ClosingTheModelTakesEveryMemberOut)
{
    ClickHeader(Qt::Checked);
    ASSERT_EQ(Members().size(), 4u);
    // The window goes before the model it shows. Clearing the registry then ends the model, which
    // has to take out and log all four members by itself.
    m_window.reset();
    Registry()->Clear();
    EXPECT_TRUE(Members().empty());
    EXPECT_FALSE(CorlinkSim_AudioCaptureRunning());
    EXPECT_EQ(SQL("SELECT COUNT(*) FROM TLog_Operation WHERE Content = 'Stop Broadcast'"), "4");
}

}  // namespace
