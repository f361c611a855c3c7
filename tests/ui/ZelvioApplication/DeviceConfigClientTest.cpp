// The configuration window of the demo's Lobby DVR, opened from the device
// page of the client started in process, with its live network rates.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"
#include "XInput.h"

#include "DeviceConfig/CAlarmAction.h"
#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CIPCParameter.h"
#include "DeviceConfig/CRemoteUser.h"
#include "DeviceConfig/Dialogs/CDeviceLogBackup.h"
#include "DeviceConfig/Dialogs/CHDDDrawFrame.h"
#include "DeviceConfig/Dialogs/CHDDGroupAttribute.h"
#include "DeviceConfig/Raid/CCreateArrayDlg.h"
#include "DeviceConfig/Raid/CRaidConfigDlg.h"
#include "DeviceConfig/Dialogs/CSettingsDialog.h"
#include "DeviceConfig/Dialogs/CHolidayConfig.h"
#include "DeviceConfig/Dialogs/CRemoteControlSet.h"
#include "DeviceConfig/Dialogs/CSCEServerCfgDlg.h"
#include "DeviceConfig/Dialogs/CTransactionSet.h"
#include "DeviceConfig/NetService/CWifiSelect.h"
#include "RemoteFiles/CExportPicture.h"
#include "RemoteFiles/CRemoteBackup.h"
#include "RemoteFiles/CRemoteLogItem.h"
#include "DeviceConfig/NetService/CWifiSettings.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "DeviceManage/CDeviceManage.h"
#include "Dialog/CProgress.h"
#include "Dialog/CWarningDlg.h"
#include "Playback/CPicturePlayWnd.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/CPathComboBox.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/CValidateLineEdit.h"
#include "Frame/CViewStoregeManager.h"
#include "MainWindow/CMainWindow.h"
#include "Public/Table/CTableView.h"
#include "Toast/CInformationDlg.h"
#include "ToolTip/CToolTip.h"
#include "Widget/CPushButton.h"

#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "SimWorld.h"

#include <corlink/CorlinkSim.h>

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <vector>

using namespace ZelvioTest;

namespace {

// The shipped business layer with the demo's Lobby DVR stored on the first
// start, as the device page leaves it.
class LobbyRecorderBusiness : public SuperUserBusiness {
public:
    // Reads the flags and the account as it runs, so a test sets them on m_business before it
    // calls RunConfigClient. The fixture holds the business as a member, so each test starts from
    // the defaults below.
    void StartModules(int sdkLogLevel) override
    {
        // The base class starts its modules first; the lookups and the storing below go to the
        // device manager, which belongs to the running client.
        SuperUserBusiness::StartModules(sdkLogLevel);
        // Asked by name before storing, so a start on data that already holds the recorder adds no
        // second row. OpenRecorderConfig finds the recorder by this same name, so the two texts
        // have to stay alike.
        if (Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->FindDevice("Lobby DVR").Empty())
            StoreRecorder("Lobby DVR", "127.0.0.2", 8000, 0, m_account, m_password);
        // Stored without an account, so StoreRecorder's default arguments apply: m_account and
        // m_password reach the Lobby DVR alone.
        if (m_bBranch && Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->FindDevice("Branch DVR").Empty())
            StoreRecorder("Branch DVR", "127.0.0.5", 8010, 0);
        if (m_bWarehouse && Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->FindDevice("Warehouse encoder").Empty())
            StoreRecorder("Warehouse encoder", "127.0.0.3", 8000, 0);
    }
    // The Branch DVR, the ATM recorder, stored as well.
    bool m_bBranch = false;
    // The Warehouse encoder, with its wireless card, stored as well.
    bool m_bWarehouse = false;
    // The Lobby DVR's account the client logs in with.
    std::string m_account = "admin";
    // Goes with m_account as a pair. GeneralSaveClientTest replaces both from its case, and
    // changing one of them would leave a login the recorder does not know.
    std::string m_password = "Demo12345";
};

// What the window showed of the recorder.
struct ConfigSeen {
    // Empty until the status page was read, so a run that stops early fails the comparisons with
    // the model, counts and version.
    QString type, channels, disks, alarmIns, alarmOuts, serial, version, lan1, lan2;
    bool opened = false;
    int testsWhileOpen = 0;
    // Starts at -1 because 0 is the result the test expects: a run that never gets past the
    // closing of the window cannot pass by its starting value.
    int testsAfterClose = -1;
};

// Whether the client's step goes on: the main window is up, the test not
// done, and it has not stood a minute at one stage (then it closes what is
// open and is done; the checks say where it stood).
template <typename Stage> bool Going(ClientStages<Stage>& stages, CMainWindow* window)
{
    // The step is called again and again from the client's start, so there may be no main window
    // yet. Once Done is reached, any late call falls out here as well.
    if (!window || stages.At(Stage::Done))
        return false;
    // Measured for the current stage, not for the whole run, so a test with many stages may take
    // longer than a minute in all as long as each of them moves on.
    if (!stages.Stood(60000))
        return true;
    // The topmost modal is the one closed. A stuck dialog would otherwise keep the client from
    // ending, since the main window cannot be used below it.
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    // A run given up ends at Done too, like one that went through. What tells them apart are the
    // values a test starts from, such as -1, false or an empty text, and which the missed stages
    // would have replaced.
    stages.Finish(Stage::Done, window);
    // False in this pass too, so the test's step is not called with a window that is just closing.
    return false;
}

// The last step: done once the window has closed.
template <typename Stage> void FinishOnceClosed(ClientStages<Stage>& stages, CMainWindow* window, Stage done)
{
    // The click on the close button is queued, so the window may still be up for some passes; a
    // question raised by the closing counts as a modal as well. The test calls this at each pass
    // until nothing modal is left, and then the run ends.
    if (!QApplication::activeModalWidget())
        stages.Finish(done, window);
}

// One step towards the Lobby DVR's configuration window: the device page
// shown, the recorder's row selected, its Configure button clicked. True
// once the click is on its way.
bool OpenRecorderConfig(CMainWindow* window, const QString& name)
{
    // This function is called at each pass until it returns true, so everything in it can be
    // repeated: a maximized window stays maximized and a selected row is selected again.
    window->showMaximized();
    auto* devices = window->findChild<CDeviceManage*>();
    // Right after the start the page may not exist, or another view may be in front. The view is
    // asked for and the rest is left to the next pass, when the page had time to come up.
    if (!devices || !devices->isVisible()) {
        Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowView(9);
        return false;
    }
    // Rows are read through the proxy, whose index is then handed to the table as it is. An index
    // of the model below it would not fit, because sorting and filtering change the row numbers.
    QSortFilterProxyModel* rows = devices->Proxy();
    // The whole name is compared, case included. With no match the selection stays as it was, and
    // the button's state further down decides whether the pass ends in a click.
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (rows->index(row, 0).data().toString() != name)
            continue;
        auto* table = devices->findChild<CTableView*>(QStringLiteral("m_pTreeView"));
        table->setCurrentIndex(rows->index(row, 0));
        // ClearAndSelect drops whatever was selected before, and Rows extends the selection over
        // the full row. Setting the current index alone does not promise that the recorder is the
        // one selected row.
        table->selectionModel()->select(rows->index(row, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    auto* config = devices->findChild<QPushButton*>(QStringLiteral("m_pConfigBtn"));
    // A disabled button ends the pass without a click; the next pass goes through the selection
    // again, so a recorder that becomes ready later is still opened.
    if (!config || !config->isEnabled())
        return false;
    // Queued, not made here: this function returns first and the caller moves to its Open stage
    // before the window comes up. Returning true exactly once per opening keeps a second click
    // from being sent.
    ClickSoon(config);
    return true;
}

// The demo's business, with a recorder a test added beside the Lobby DVR.
class YardRecorderBusiness : public LobbyRecorderBusiness {
public:
    // Goes through the base class, so the Lobby DVR is stored before the added ones and its
    // account settings hold here too. Each added recorder needs its flag set before the client
    // starts.
    void StartModules(int sdkLogLevel) override
    {
        LobbyRecorderBusiness::StartModules(sdkLogLevel);
        if (m_withYard && Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->FindDevice("Yard NVR").Empty())
            StoreRecorder("Yard NVR", "127.0.0.71", 8000, 0);
        if (m_withHall && Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->FindDevice("Hall DVR").Empty())
            StoreRecorder("Hall DVR", "127.0.0.7", 8000, 0);
    }
    // The simulated world of the demo has no such device by itself: the test that sets this also
    // adds the Yard NVR to the simulator first, with the same address the recorder is stored
    // under.
    bool m_withYard = false;
    // The demo's hybrid recorder, whose window has the Channels page.
    bool m_withHall = false;
};

// Every test here has the same shape. It declares stages that begin with Page and Open and end
// with Done, and gives RunConfigClient a step that is called over and over. A step does a small
// piece of work, moves the stage on and returns, so the client's event loop runs in between. What
// the step saw goes into locals, which are checked after the run, and what the device holds is
// read from the simulator.
class DeviceConfigClientTest : public ClientRunTest {
protected:
    // Loads the demo world anew for each test. A test that needs another device type, capability
    // or job script changes the world in its own body, after this and before it runs the client.
    void SetUp() override
    {
        ClientRunTest::SetUp();
        std::string error;
        // A fatal failure here keeps the test body from running, so no test drives the client
        // against an empty world; the parser's message goes into the report.
        ASSERT_TRUE(CorlinkSim_LoadWorldFile(DemoWorldPath(), &error)) << error;
        // A report every few milliseconds, so both rates come at once.
        CorlinkSim_SetFlowTestPeriod(20);
    }
    void TearDown() override
    {
        // The reverse of the order in SetUp: the simulator is reset first, with whatever the test
        // changed in it, and the base class then clears up its own part.
        CorlinkSim_Reset();
        ClientRunTest::TearDown();
    }
    // The window kept as a picture under the name, then closed with its
    // frame's close button, as the user leaves.
    void KeepAndClose(CDeviceConfig& config, const QString& name)
    {
        // The picture comes first, while the window is surely still there; the close is a queued
        // click that lands after the step has returned.
        KeepPicture(config, name);
        CloseWindow(config);
    }
    // A click on the window's close button, on its way.
    static void CloseWindow(CDeviceConfig& config)
    {
        // The button belongs to the window's frame and is found by its object name. As the click
        // is queued, a caller may still use the window for the rest of its step.
        ClickSoon(config.findChild<QPushButton*>(QStringLiteral("m_pCloseBtn")));
    }
    // The row chosen in the window; true once its page was read.
    // Every shown table of the window has its columns in sight.
    static bool ColumnsInSight(const QWidget& window)
    {
        // Compares the summed width of a table's columns with the width it can show: columns of
        // 620 in a viewport of 600 give false. Hidden tables are passed over, because tables on
        // other tabs are not laid out for the current size.
        for (const CTableView* table : window.findChildren<CTableView*>())
            if (table->isVisible() && table->header()->length() > table->viewport()->width())
                return false;
        // A window with no visible table counts as in sight, so a caller that waits on this goes
        // on at once.
        return true;
    }
    // Chooses a row and tells whether its page was read. Meant to be called at each pass until it
    // returns true: choosing the row that is already current changes nothing, and the reading goes
    // on between the passes.
    static bool ShowRow(CDeviceConfig* config, int row)
    {
        // Null while another modal is on top of the window; that counts as not ready, so the
        // caller waits instead of failing.
        if (!config)
            return false;
        config->Form().m_pListWidget->setCurrentRow(row);
        // Choosing the row and having its answer are two things. Fields taken before this is true
        // could still hold what the form had before the device answered.
        return config->IsRowRead(row);
    }
    // A dialog of the window cancelled, and the window closed after it.
    static void CancelWithWindow(QDialog& dialog)
    {
        // Only a dialog opened directly by the configuration window has it as parent. For another
        // parent the cast gives null, and then the dialog alone is cancelled.
        auto* owner = qobject_cast<CDeviceConfig*>(dialog.parentWidget());
        // Cancelled before the window's close click is sent: while the dialog is modal the window
        // below it takes no click.
        dialog.reject();
        if (owner)
            CloseWindow(*owner);
    }
    // The screen, or off it the widget, kept as a picture under the name;
    // the picture kept. A change that came with the last events (a dialog's
    // last progress lays it out anew) is laid out and painted first: read
    // before its paint, the screen shows the window half way. A view shows
    // or hides its scroll bars for its new size by a queued call, and is
    // laid out once more for them.
    static QImage KeepPicture(QWidget& widget, const QString& name)
    {
        QCoreApplication::processEvents();
        SettleLayouts();
        QCoreApplication::processEvents();
        SettleLayouts();
        widget.window()->repaint();
        // On the X screen the whole screen is taken, so the picture also shows what stands around
        // or over the widget. Elsewhere the widget alone is drawn, and a second window has to be
        // grabbed separately.
        const QImage picture = OnXScreen() ? XScreen() : Grab(widget);
        Keep(picture, name);
        // Its coordinates follow from the choice above: screen coordinates on the X screen, the
        // widget's own otherwise. A caller that looks for a spot in the picture has to map it
        // accordingly, as the check of the export caption does.
        return picture;
    }
    // Runs the client, opens the Lobby DVR's configuration window from the
    // device page and from then on hands each step the open modal and the
    // window (null while another modal or none is up). Stage Page opens the
    // window; stage Open begins once it shows.
    template <typename Stage>
    void RunConfigClient(ClientStages<Stage>& stages,
                         const std::function<void(CMainWindow*, QWidget*, CDeviceConfig*)>& step,
                         std::function<bool(QWidget*)> leave = IsConfigWindow,
                         const QString& device = QString())
    {
        RunClient(
            m_business, 20,
            [&]() {
                // Fits any stage enum with the names Page, Open and Done; the values between them
                // belong to the test. The enum's order matters too, since the tests compare the
                // final stage as a number.
                CMainWindow* window = ShownMainWindow();
                // Each pass begins with the common end conditions, so no test has to watch for a
                // missing main window or a stage that stands too long.
                if (!Going(stages, window))
                    return;
                QWidget* modal = QApplication::activeModalWidget();
                // Null as soon as another modal is on top, even though the configuration window
                // may still be open below it. Steps that work on a dialog and need the window as
                // well keep their own pointer to it from the Open stage.
                auto* config = qobject_cast<CDeviceConfig*>(modal);
                // The stage Page is handled wholly here, which is why the tests' own Page case
                // just returns. A step may set the stage back to Page once its window has closed,
                // to have the window opened anew.
                if (stages.At(Stage::Page)) {
                    // An empty device name stands for the fixture's m_recorder, so a test names
                    // another recorder either by that member or by the argument.
                    if (OpenRecorderConfig(window, device.isEmpty() ? m_recorder : device))
                        stages.Next(Stage::Open);
                    return;
                }
                // Holds for the Open stage alone: a step may use config there without a check, and
                // has to test it for null in the stages after it.
                if (stages.At(Stage::Open) && (!config || !config->isVisible()))
                    return;
                step(window, modal, config);
            },
            {}, std::move(leave));
    }
    // The default list of modals left to the step. Any other modal is answered by the run itself
    // and noted in m_seen, where some tests look for its text.
    static bool IsConfigWindow(QWidget* modal) { return qobject_cast<CDeviceConfig*>(modal) != nullptr; }
    // The modals a step fills in itself: the window and one dialog of it.
    template <class Dialog> static std::function<bool(QWidget*)> ConfigWindowOr()
    {
        // Serves a window with one dialog type. A test that meets several kinds of dialog writes
        // its own function, and one that leaves a question to its step has to name that question
        // there.
        return [](QWidget* modal) { return IsConfigWindow(modal) || qobject_cast<Dialog*>(modal) != nullptr; };
    }
    // The dialog up now, kept as a picture under the name, then cancelled
    // with its window (leave first, for edits to undo); null while none is
    // shown.
    template <class Dialog>
    static Dialog* KeepDialogAndLeave(QWidget* modal, const QString& name,
                                      const std::function<void(CDeviceConfig&)>& leave = {})
    {
        // A null modal or a dialog of another type gives null here, so a step can call this at
        // each pass and move on with the first result that is not null.
        auto* dialog = qobject_cast<Dialog*>(modal);
        if (!dialog || !dialog->isVisible())
            return nullptr;
        // Lets the dialog lay itself out and paint before it is grabbed; it was shown only moments
        // ago.
        QCoreApplication::processEvents();
        Keep(Grab(*dialog), name);
        // Runs before the cancel, while the window's form still holds the edit made to reach the
        // dialog. Undone at this point, the edit leaves the window nothing to ask about when it
        // closes.
        if (auto* owner = qobject_cast<CDeviceConfig*>(dialog->parentWidget()); owner && leave)
            leave(*owner);
        CancelWithWindow(*dialog);
        // Handed back although it is already cancelled, so the caller can read something like its
        // title, within the same step.
        return dialog;
    }
    // The question whose text holds the words, up now.
    static CWarningDlg* Question(QWidget* modal, const char* words)
    {
        // Works as a plain test too: a null modal, another kind of dialog or a box without the
        // label all end in null. That lets it stand in the list of modals left to the step.
        auto* box = qobject_cast<CWarningDlg*>(modal);
        auto* text = box ? box->findChild<QLabel*>(QStringLiteral("m_pInfoLabel")) : nullptr;
        // A part of the text is enough, with case counted. The box has to be visible, so that a
        // question still being set up is not answered yet.
        return text && text->text().contains(QLatin1String(words)) && box->isVisible() ? box : nullptr;
    }
    // Asks the simulated recorder, not the client, so it tells what was really written there and
    // is not misled by a name that only stands in the field.
    static std::string LobbyName()
    {
        // Zeroed first, so that a failed read gives an empty name instead of leftover bytes.
        CORLINK_DEVICECFG_V40 record {};
        CorlinkSim_GetConfig("dvr", CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record);
        // The name sits in an array of fixed size that it may fill to the last byte, with no zero
        // after it. strnlen stops at the array's end in that case.
        return std::string(record.device.deviceName, strnlen(record.device.deviceName, sizeof record.device.deviceName));
    }
    // The window or a search's progress over it.
    static bool IsConfigOrProgress(QWidget* modal)
    {
        // A search puts its progress dialog over the window. Left to the step, the progress stays
        // up until the search ends or the test cancels it.
        return IsConfigWindow(modal) || qobject_cast<CProgress*>(modal) != nullptr;
    }
    // The row chosen; once read, a click on its search button on its way.
    // The pictures of the last day: the page searches from midnight, and in
    // the first hours of a day the demo recorder may have taken none yet.
    static void SearchSnapshotsOfTheLastDay(Ui_DeviceWndConfig& ui)
    {
        // Clicked directly, so the page has switched to pictures before the start time is set and
        // the search click is queued.
        ui.m_pSnapshotFileRadio->click();
        ui.m_pSnapshotStartDateTime->setDateTime(QDateTime::currentDateTime().addDays(-1));
        ClickSoon(ui.m_pSnapshotSearchBtn);
    }
    // Returns false until the row's page was read, and the caller tries again at the next pass. It
    // queues the click in the same call that returns true, so a caller that then moves its stage
    // on searches once.
    static bool SearchOnRow(CDeviceConfig& config, int row, QAbstractButton* search)
    {
        config.Form().m_pListWidget->setCurrentRow(row);
        if (!config.IsRowRead(row))
            return false;
        ClickSoon(search);
        return true;
    }
    // Opens the Lobby DVR's Network row, hands the window to seen once the
    // row is read and keeps the picture under the name.
    void RunNetworkPage(const QString& picture, const std::function<void(CDeviceConfig&)>& seen)
    {
        // The order counts: the check after the run compares numbers, so Closing has to come after
        // the stages that gather something.
        enum Stage { Page, Open, Read, Closing, Done };
        ClientStages<Stage> stages(Page);
        RunConfigClient(stages, [&](CMainWindow* window, QWidget*, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open:
                config->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowNetwork);
                // The first tab holds the addresses and ports. Chosen explicitly, because fields
                // on a tab that is not shown report that they are invisible.
                config->Form().tabWidget->setCurrentIndex(0);
                stages.Next(Read);
                return;
            case Read:
                // Waits for the recorder's answer; the row was chosen a stage earlier and its
                // fields may not hold the device's values yet.
                if (!config || !config->IsRowRead(CDeviceConfig::kRowNetwork))
                    return;
                // Called once per run and before the picture, so what the callback reads is what
                // the picture shows.
                seen(*config);
                KeepAndClose(*config, picture);
                stages.Next(Closing);
                return;
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        });
        // A non-fatal check: the caller's own expectations still run and show which values are
        // missing.
        EXPECT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current();
    }
    // Opens the Lobby DVR's Network row on its Advance tab and there each
    // button's dialog in turn, hands each to shown with its number once it is
    // up, then rejects it.
    void RunServiceDialogs(const std::vector<CPushButton* Ui_DeviceWndConfig::*>& buttons,
                           const std::function<void(CSettingsDialog&, size_t)>& shown)
    {
        // Click and Shown take turns, once for each button, before the run goes to Closing.
        enum Stage { Page, Open, Click, Shown, Closing, Done };
        ClientStages<Stage> stages(Page);
        size_t next = 0;
        // Kept from the Open stage, because in the stage Shown the dialog is the active modal and
        // config is null, yet the window has to be closed from there.
        CDeviceConfig* owner = nullptr;
        RunConfigClient(
            stages,
            [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
                switch (stages.Current()) {
                case Page:
                    return;
                case Open:
                    owner = config;
                    config->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowNetwork);
                    // The service buttons stand on the second tab, so it is brought to the front
                    // before the first of them is clicked.
                    config->Form().tabWidget->setCurrentIndex(1);
                    stages.Next(Click);
                    return;
                case Click:
                    // Also the wait between two dialogs: after a reject, config is null until the
                    // window is the active modal again.
                    if (!config || !config->IsRowRead(CDeviceConfig::kRowNetwork))
                        return;
                    // A pointer to member picks the button from the form, so the caller can list
                    // buttons before any window exists. The list has to hold at least one, since
                    // the first is used without a look at the size.
                    ClickSoon(config->Form().*(buttons[next]));
                    stages.Next(Shown);
                    return;
                case Shown: {
                    auto* dialog = qobject_cast<CSettingsDialog*>(modal);
                    if (!dialog || !dialog->isVisible())
                        return;
                    // Gives the dialog its layout and paint, as the callback mostly takes a
                    // picture of it.
                    QCoreApplication::processEvents();
                    shown(*dialog, next);
                    // Rejected here for every dialog, so the callback may fill in fields without
                    // saving them and must not close the dialog itself.
                    dialog->reject();
                    // Counts on before comparing. With four buttons next becomes 1, 2 and 3 and
                    // the run goes back to Click; at 4 the window is closed, and the check at the
                    // end compares next with the same size.
                    if (++next < buttons.size()) {
                        stages.Next(Click);
                    } else {
                        CloseWindow(*owner);
                        stages.Next(Closing);
                    }
                    return;
                }
                case Closing:
                    FinishOnceClosed(stages, window, Done);
                    return;
                case Done:
                    return;
                }
            },
            [](QWidget* modal) { return IsConfigWindow(modal) || qobject_cast<CSettingsDialog*>(modal) != nullptr; });
        ASSERT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current() << " at " << next;
        EXPECT_EQ(next, buttons.size());
    }
    // Set up by the test before the run: which recorders are stored beside the Lobby DVR, and with
    // which account.
    YardRecorderBusiness m_business;
    // The recorder whose window RunConfigClient opens.
    QString m_recorder = QStringLiteral("Lobby DVR");
};

}  // namespace

TEST_F(DeviceConfigClientTest, TheLobbyRecordersStatusShowsItsModelCountsVersionAndTwoRates)
{
    enum Stage { Page, Open, Shown, Done };
    ClientStages<Stage> stages(Page);
    ConfigSeen seen;
    // The status page is the one the window opens on, so no row is chosen here.
    RunConfigClient(stages, [&](CMainWindow* window, QWidget*, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                // Set before the wait for the rates, so a failure tells a window that never opened
                // from one whose rates never came.
                seen.opened = true;
                const Ui_DeviceWndConfig& ui = config->Form();
                // The rates arrive by later reports, one for each label. Both have to be there
                // before anything is read.
                if (ui.m_pLan1FlowLable->text().isEmpty() || ui.m_pLan2FlowLable->text().isEmpty())
                    return;
                seen.type = ui.m_plineEdit_DeviceType->text();
                seen.channels = ui.m_plineEdit_ChannelNumber->text();
                seen.disks = ui.m_plineEdit_HDDNumber->text();
                seen.alarmIns = ui.m_plineEdit_AlarmInNumber->text();
                seen.alarmOuts = ui.m_plineEdit_AlarmOutNumber->text();
                seen.serial = ui.m_plineEdit_SerialNumber->text();
                seen.version = ui.m_plabel_Version->text();
                seen.lan1 = ui.m_pLan1FlowLable->text() + QLatin1Char(' ') + ui.label_41->text();
                seen.lan2 = ui.m_pLan2FlowLable->text() + QLatin1Char(' ') + ui.label_42->text();
                // Read while the window is still open, to be set against the count after its
                // closing.
                seen.testsWhileOpen = CorlinkSim_FlowTestCount();
                KeepAndClose(*config, QStringLiteral("dc-status.png"));
                stages.Next(Shown);
                return;
            }
            case Shown:
                // The count below is of use only after the window is gone, so nothing modal may be
                // left.
                if (QApplication::activeModalWidget())
                    return;
                // The window stops its rate measurements as it closes: two run while it is open
                // and none may be left afterwards.
                seen.testsAfterClose = CorlinkSim_FlowTestCount();
                stages.Finish(Done, window);
                return;
            case Done:
                return;
            }
        });

    ASSERT_TRUE(seen.opened) << "stood at stage " << stages.Current();
    EXPECT_EQ(seen.type, "DVR-4P4");
    EXPECT_EQ(seen.channels, "4");
    EXPECT_EQ(seen.disks, "2");
    EXPECT_EQ(seen.alarmIns, "4");
    EXPECT_EQ(seen.alarmOuts, "2");
    EXPECT_EQ(seen.serial, "ZV-DVR0404-2026A0001");
    EXPECT_EQ(seen.version, "V4.1 build 251201");
    EXPECT_TRUE(seen.lan1.startsWith("Send:") && seen.lan1.contains("kbps Rev:")) << seen.lan1.toStdString();
    EXPECT_TRUE(seen.lan2.startsWith("Send:") && seen.lan2.contains("kbps Rev:")) << seen.lan2.toStdString();
    // One measurement for each of the two rates shown.
    EXPECT_EQ(seen.testsWhileOpen, 2);
    EXPECT_EQ(seen.testsAfterClose, 0);
}

TEST_F(DeviceConfigClientTest, TheLobbyRecorderIsRenamedOnItsGeneralPageWithReturnAndAsksToReboot)
{
    enum Stage { Page, Open, Saved, Closing, Done };
    ClientStages<Stage> stages(Page);
    bool opened = false;
    QString shownName, shownNumber;
    bool plugShown = false;
    const QString rebootQuestion =
        QStringLiteral("Save successful. The parameters will take effect after rebooting device, reboot now?");
    // Looks through the modals the run has noted, by their full text. The question is not left to
    // the step in this test, so by the time its text is found the run has dealt with it.
    const auto asked = [this](const QString& text) {
        return std::any_of(m_seen.begin(), m_seen.end(), [&text](const ModalSeen& seen) { return seen.text == text; });
    };
    RunConfigClient(stages, [&](CMainWindow* window, QWidget*, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                opened = true;
                // A reference into the window's form; it is used within this step alone, as the
                // window may be gone in a later one.
                const Ui_DeviceWndConfig& ui = config->Form();
                ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowGeneral);
                shownName = ui.m_plineEdit_DeviceName->text();
                shownNumber = ui.m_plineEdit_DeviceNumber->text();
                plugShown = ui.m_pcheckBox_IPCPlug->isVisible();
                ui.m_plineEdit_DeviceName->setFocus();
                ui.m_plineEdit_DeviceName->setText(QStringLiteral("Lobby DVR 2"));
                // A new menu output takes a reboot on this recorder.
                ui.m_pcomboBox_MenuOutPutMode->setCurrentIndex(ui.m_pcomboBox_MenuOutPutMode->findText("HDMI"));
                // Posted, so the key arrives after the step has returned. The save it starts
                // brings up a question, which thus does not open inside the step. Qt takes over
                // the event object, hence no delete.
                QCoreApplication::postEvent(ui.m_plineEdit_DeviceName,
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
                stages.Next(Saved);
                return;
            }
            case Saved:
                // The question is answered no, so the recorder goes on.
                if (!config || !asked(rebootQuestion))
                    return;
                KeepAndClose(*config, QStringLiteral("dc-general.png"));
                stages.Next(Closing);
                return;
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        });

    // Fatal, because none of the later values mean anything if the window was not opened.
    ASSERT_TRUE(opened) << "stood at stage " << stages.Current();
    EXPECT_EQ(shownName, "Lobby DVR");
    EXPECT_EQ(shownNumber, "1");
    EXPECT_TRUE(plugShown);
    EXPECT_TRUE(asked(rebootQuestion));
    // Two records are read back from the recorder: the name and the menu output were changed
    // together and travel in different records.
    CORLINK_DEVICECFG_V40 record {};
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
    EXPECT_STREQ(record.device.deviceName, "Lobby DVR 2");
    CORLINK_MENU_OUTPUT_MODE output {};
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", CORLINK_GET_MENU_OUTPUT_MODE, -1, &output, sizeof output));
    // The entry HDMI, chosen by its text above, is held by the recorder as 2.
    EXPECT_EQ(output.menuOutputMode, 2);
}

// A rename saved with Return as each account of the Lobby DVR: the
// administrator's is written and logged, the operator's, who may not change
// the recorder's parameters, is refused and the typed name stays for another
// try.
struct RenameCase {
    const char* account;
    const char* password;
    // Compared in full, while the wait in the Saved stage looks for the word they share.
    const char* toast;
    // The name the recorder holds at the end: the new one after a save, the old one after a
    // refusal.
    const char* stored;
    // How many operation rows of the counted type the client's log has after the run: one for the
    // save, none for the refusal.
    int logRows;
};

// Found by the test library through the type's own namespace, so it has to stay beside RenameCase.
// It prints the account alone, which keeps the password out of the test output.
void PrintTo(const RenameCase& c, std::ostream* out)
{
    *out << c.account;
}

// Adds the parameter to the fixture and nothing else, so both accounts go through the same setup.
class GeneralSaveClientTest : public DeviceConfigClientTest, public testing::WithParamInterface<RenameCase> {};

TEST_P(GeneralSaveClientTest, ARenameOnTheGeneralPageIsSavedAndLoggedOrRefusedKeepingTheTypedName)
{
    const RenameCase& c = GetParam();
    {
        // Set before RunConfigClient, because the recorder is stored with them while the client
        // starts; the client then logs in as this account.
        m_business.m_account = c.account;
        m_business.m_password = c.password;
        enum Stage { Page, Open, Saved, Closing, Done };
        ClientStages<Stage> stages(Page);
        QString toast, fieldAfter;
        RunConfigClient(stages, [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                const Ui_DeviceWndConfig& ui = config->Form();
                // Waits for the row to be read; an answer arriving after the edit could put the
                // old name back into the field.
                if (!ShowRow(config, CDeviceConfig::kRowGeneral))
                    return;
                ui.m_plineEdit_DeviceName->setFocus();
                ui.m_plineEdit_DeviceName->setText(QStringLiteral("Lobby DVR 2"));
                QCoreApplication::postEvent(ui.m_plineEdit_DeviceName,
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
                stages.Next(Saved);
                return;
            }
            case Saved: {
                // Both outcomes contain the word, so one wait serves the saved and the refused
                // case. The notice is read in this same pass, before it can fade or be replaced.
                if (!config || !Toast().contains(QLatin1String("Save")))
                    return;
                toast = Toast();
                // Taken before the window closes. The refused case must still show the typed name,
                // so that the user can try again.
                fieldAfter = config->Form().m_plineEdit_DeviceName->text();
                // Made a std::string because comparing the two pointers would compare addresses,
                // not the names.
                if (std::string(c.account) == "operator")
                    KeepPicture(*config, QStringLiteral("dc-general-refused.png"));
                CloseWindow(*config);
                stages.Next(Closing);
                return;
            }
            // The question about unsaved settings is left to the step in this run, so it is
            // answered here. In the saved case it does not come up, and the passes just wait for
            // the window to close.
            case Closing:
                // The refused rename is still unsaved: leave it.
                if (CWarningDlg* box = Question(modal, "modified settings"))
                    box->done(1);
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        ConfigWindowOr<CWarningDlg>());
        ASSERT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current();
        EXPECT_EQ(toast, c.toast);
        EXPECT_EQ(fieldAfter, "Lobby DVR 2");
        // The log's writer has stopped with the client: every row is in.
        EXPECT_EQ(ScalarSQL(m_dir.File("ZorIvo.db"), "SELECT COUNT(*) FROM TLog_Operation WHERE LogType = 1200"),
                  std::to_string(c.logRows));
        EXPECT_EQ(LobbyName(), c.stored);
    }
}

// Two cases that differ in their rights on the recorder. The account doubles as the name of the
// test instance, so it has to be made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Accounts, GeneralSaveClientTest,
    testing::Values(RenameCase { "admin", "Demo12345", "Save successful.", "Lobby DVR 2", 1 },
                    RenameCase { "operator", "Oper-2026", "Lobby DVR Save failed, Reason:No privilege.", "Lobby DVR", 0 }),
    [](const testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.account); });

TEST_F(DeviceConfigClientTest, TheLobbyRecorderGetsANewAccountOnItsUserPageAndShowsItsBandwidth)
{
    enum Stage { Page, Open, Dialog, Added, Saved, Resource, Closing, Done };
    ClientStages<Stage> stages(Page);
    QStringList listed;
    QStringList usage;
    bool viewerLogin = false;
    // The names in the first column, in the order of the table. Used for the list at the start
    // and, by its size, to see that the new account has come in.
    const auto names = [](const Ui_DeviceWndConfig& ui) {
        QStringList texts;
        for (int row = 0; row < ui.m_pUserTreeView->GetRowCount(); ++row)
            texts << ui.m_pUserTreeView->GetText(row, 0);
        return texts;
    };
    // Whether the recorder itself has the account. Comparing up to the size of the field includes
    // the closing zero, so a longer name that begins the same way does not count.
    const auto stored = [] {
        CORLINK_USER_V30 users {};
        // Starts out zeroed, so a failed read finds no account and the step that waits on this
        // goes on waiting.
        CorlinkSim_GetConfig("dvr", CORLINK_GET_USERCFG_V30, -1, &users, sizeof users);
        for (const CORLINK_USER_INFO_V30& entry : users.user)
            if (strncmp(entry.userName, "viewer", sizeof entry.userName) == 0)
                return true;
        return false;
    };
    RunConfigClient(stages, [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                const Ui_DeviceWndConfig& ui = config->Form();
                ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowUser);
                listed = names(ui);
                ClickSoon(ui.m_pUserAddBtn);
                stages.Next(Dialog);
                return;
            }
            case Dialog: {
                auto* dialog = qobject_cast<CRemoteUser*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                dialog->findChild<QLineEdit*>("m_pUserName")->setText(QStringLiteral("viewer"));
                dialog->findChild<QLineEdit*>("m_pPassword")->setText(QStringLiteral("View-2026"));
                dialog->findChild<QLineEdit*>("m_pVerifyPassword")->setText(QStringLiteral("View-2026"));
                // The dialog alone: on the screen the window behind it may
                // not have repainted yet.
                QCoreApplication::processEvents();
                Keep(Grab(*dialog), QStringLiteral("dc-user-dialog.png"));
                // Queued for the same reason as a click: the dialog ends its own modal loop after
                // this step has returned.
                QMetaObject::invokeMethod(dialog, &CRemoteUser::Confirm, Qt::QueuedConnection);
                stages.Next(Added);
                return;
            }
            case Added: {
                // The two accounts of the demo and the new one. Config is null until the dialog
                // has closed, so both conditions together mean the window is back with its list
                // refreshed.
                if (!config || names(config->Form()).size() != 3)
                    return;
                KeepPicture(*config, QStringLiteral("dc-users.png"));
                // Return on the table saves the page. Adding the account in the dialog changed the
                // list alone, which is why the next stage waits for the recorder to hold it.
                QCoreApplication::postEvent(config->Form().m_pUserTreeView,
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
                stages.Next(Saved);
                return;
            }
            case Saved: {
                if (!config || !stored())
                    return;
                // The device takes the new account at once.
                CORLINK_DEVICEINFO_V30 info {};
                // A login of the test's own, beside the client's. It shows that the password
                // reached the recorder too, which the record of names does not tell.
                const int32_t viewer = CORLINK_Login_V30("127.0.0.2", 8000, "viewer", "View-2026", &info);
                // Handles start at zero, so just a negative value is a failure.
                viewerLogin = viewer >= 0;
                // Given back at once, so that this session does not count among those the recorder
                // holds while the client goes on.
                if (viewerLogin)
                    CORLINK_Logout_V30(viewer);
                config->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowResourceUser);
                stages.Next(Resource);
                return;
            }
            case Resource: {
                // The bandwidth page fills once the recorder has answered; until then its labels
                // are empty.
                if (!config || config->Form().m_plabel_Preview->text().isEmpty())
                    return;
                const Ui_DeviceWndConfig& ui = config->Form();
                usage = QStringList { ui.m_plabel_Preview->text(), ui.m_plabel_Playback->text(),
                    ui.m_plabel_IPCModule->text() };
                KeepAndClose(*config, QStringLiteral("dc-resource.png"));
                stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        [](QWidget* modal) { return IsConfigWindow(modal) || qobject_cast<CRemoteUser*>(modal) != nullptr; });

    // Fatal checks first: without the dialog or the stored account, the usage and login values
    // below would only repeat the same failure.
    ASSERT_GE(int(stages.Current()), int(Dialog)) << "stood at stage " << stages.Current();
    EXPECT_EQ(listed, QStringList({ "admin", "operator" }));
    ASSERT_TRUE(stored()) << "stood at stage " << stages.Current();
    EXPECT_EQ(usage, QStringList({ "6.00 Mbps", "2.00 Mbps", "1.00 Mbps" }));
    EXPECT_TRUE(viewerLogin);
}

TEST_F(DeviceConfigClientTest, TheFormsOfTheLaterPagesStandBehindTheirHiddenRows)
{
    enum Stage { Page, Open, Closing, Done };
    ClientStages<Stage> stages(Page);
    // Each page with the file name of its picture. The list sets the order in which the pages are
    // visited and how many there are.
    const std::pair<int, const char*> pictures[] = { { CDeviceConfig::kRowNetwork, "dc-form-network.png" },
        { CDeviceConfig::kRowAlarm, "dc-form-alarm.png" }, { CDeviceConfig::kRowHDD, "dc-form-hdd.png" },
        { CDeviceConfig::kRowFiles, "dc-form-files.png" }, { CDeviceConfig::kRowOther, "dc-form-other.png" } };
    bool opened = false;
    std::vector<bool> rowsHidden;
    size_t shown = 0;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget*, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                opened = true;
                const Ui_DeviceWndConfig& ui = config->Form();
                // The Open stage is passed through once for each page and more often while a page
                // is read, so the rows are looked at on the first pass only.
                if (rowsHidden.empty())
                    for (const auto& picture : pictures)
                        rowsHidden.push_back(ui.m_pListWidget->item(picture.first)->isHidden());
                // Each page reached by its row, as a user does, and kept once
                // the device's answer filled it: its row lit, its fields read.
                if (shown < std::size(pictures)) {
                    // One page at a time. A page not read yet ends the pass with shown unchanged,
                    // so the next pass asks for the same page again.
                    if (!ShowRow(config, pictures[shown].first))
                        return;
                    KeepPicture(*config, QString::fromLatin1(pictures[shown].second));
                    // Counts finished pages. After the fifth it equals the size of the list, and
                    // the next pass closes the window.
                    ++shown;
                    return;
                }
                CloseWindow(*config);
                stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        });

    ASSERT_TRUE(opened) << "stood at stage " << stages.Current();
    // Every one of these rows has its page now.
    EXPECT_EQ(rowsHidden, std::vector<bool>({ false, false, false, false, false }));
    // A run that stopped between two pages shows here how many it got through.
    EXPECT_EQ(shown, std::size(pictures));
}

TEST_F(DeviceConfigClientTest, TheLobbyRecordersDisksShowOnItsHDDPageAndItsGroupsInTheirDialog)
{
    enum Stage { Page, Open, Group, Closing, Done };
    ClientStages<Stage> stages(Page);
    int rows = -1;
    bool groupDialog = false;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                // The disks are listed from the recorder's answer, so the rows are counted after
                // the row was read.
                if (!ShowRow(config, CDeviceConfig::kRowHDD))
                    return;
                const Ui_DeviceWndConfig& ui = config->Form();
                rows = ui.m_pHDDTreeView->GetRowCount();
                KeepPicture(*config, QStringLiteral("hdd-page.png"));
                // Opens the group dialog over the window. The run has that dialog in its list of
                // modals, so it stays up for the next stage.
                ClickSoon(ui.m_pHDDGroupBtn);
                stages.Next(Group);
                return;
            }
            case Group: {
                auto* dialog = qobject_cast<CHDDGroupAttribute*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                groupDialog = true;
                QCoreApplication::processEvents();
                Keep(Grab(*dialog), QStringLiteral("hdd-group.png"));
                // Neither the dialog nor the window has anything to save, so both close without a
                // question.
                CancelWithWindow(*dialog);
                stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        [](QWidget* modal) { return IsConfigWindow(modal) || qobject_cast<CHDDGroupAttribute*>(modal) != nullptr; });

    ASSERT_GE(int(stages.Current()), int(Group)) << "stood at stage " << stages.Current();
    // Starts at -1, so zero disks and a page never reached both fail here.
    EXPECT_GT(rows, 0);
    EXPECT_TRUE(groupDialog);
}

TEST_F(DeviceConfigClientTest, TheLobbyRecordersRaidShowsItsDisksAndArrayAndBuildsAnArrayOfItsFreeDisks)
{
    enum Stage { Page, Open, Asked, Disks, Arrays, Create, Created, Closing, Done };
    ClientStages<Stage> stages(Page);
    int disks = -1;
    int arrays = -1;
    QString capacity;
    QString created;
    int arraysAfter = -1;
    RunConfigClient(
        stages,
        [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open:
                if (!ShowRow(config, CDeviceConfig::kRowHDD))
                    return;
                // Entering the array settings is asked about first, which is why a stage for the
                // question stands between this click and the dialog.
                ClickSoon(config->Form().m_pRaidConfigBtn);
                stages.Next(Asked);
                return;
            case Asked:
                if (CWarningDlg* box = Question(modal, "Entrance array setting")) {
                    // Confirms the question. The dialog comes up afterwards as another modal, so
                    // the next stage checks the type of what is on top.
                    box->done(1);
                    stages.Next(Disks);
                }
                return;
            case Disks: {
                auto* dialog = qobject_cast<CRaidConfigDlg*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                QCoreApplication::processEvents();
                // Taken from the dialog's own list, not from the table, so it holds whatever the
                // table shows at this moment.
                disks = dialog->PhysicalDisks().count;
                Keep(Grab(*dialog), QStringLiteral("raid-disks.png"));
                // The tab is changed at the end of the stage, so the time of the next stage
                // measures how long the new tab has been up.
                dialog->findChild<QTabWidget*>(QStringLiteral("m_pRaidConfigTableWgt"))->setCurrentIndex(1);
                stages.Next(Arrays);
                return;
            }
            case Arrays: {
                auto* dialog = qobject_cast<CRaidConfigDlg*>(modal);
                // The dialog grows to the tab's widened columns once the tab
                // is laid out and the dialog resized, as a user sees it after
                // a moment: up to five seconds.
                if (!dialog || !stages.Stood(ColumnsInSight(*dialog) ? 300 : 5000))
                    return;
                QCoreApplication::processEvents();
                // The count before the new array is built; the same reading in the stage Created
                // has to be one higher.
                arrays = dialog->Arrays().count;
                Keep(Grab(*dialog), QStringLiteral("raid-arrays.png"));
                dialog->findChild<QTabWidget*>(QStringLiteral("m_pRaidConfigTableWgt"))->setCurrentIndex(0);
                ClickSoon(dialog->findChild<QPushButton*>(QStringLiteral("m_pCreateArrayBtn")));
                stages.Next(Create);
                return;
            }
            case Create: {
                auto* create = qobject_cast<CCreateArrayDlg*>(modal);
                if (!create || !create->isVisible())
                    return;
                // Both free disks as a mirror.
                create->findChild<QLineEdit*>(QStringLiteral("m_pNameEdit"))->setText(QStringLiteral("Mirror"));
                // The level is chosen by its text, so the order of the entries in the list does
                // not matter.
                auto* levels = create->findChild<QComboBox*>(QStringLiteral("m_pTypeCmb"));
                levels->setCurrentIndex(levels->findText(QStringLiteral("RAID1")));
                auto* free = create->findChild<CTableView*>(QStringLiteral("m_pDiskList"));
                // Ticks every free disk offered. The capacity label depends on the chosen level
                // and the ticks, so it is read after both.
                for (int row = 0; row < free->GetRowCount(); ++row)
                    free->SetCheckState(row, 0, true);
                QCoreApplication::processEvents();
                capacity = create->findChild<QLabel*>(QStringLiteral("m_pCapacityLabel"))->text();
                Keep(Grab(*create), QStringLiteral("raid-create.png"));
                // Clicked directly, unlike the clicks that open dialogs, because the notice is
                // read in the very next statement.
                create->findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn"))->click();
                created = Toast();
                // Building the array does not need the dialog to close by itself; it is dismissed
                // here, and a dialog already closed is not harmed by it.
                create->reject();
                stages.Next(Created);
                return;
            }
            case Created: {
                auto* dialog = qobject_cast<CRaidConfigDlg*>(modal);
                if (!dialog)
                    return;
                auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("m_pRaidConfigTableWgt"));
                // True at the first pass after the create dialog. Changing the tab starts the
                // clock of the stage again, since the widening of the columns counts from the tab
                // change; on later passes the index is 1 and the clock runs on.
                if (tabs->currentIndex() != 1) {
                    tabs->setCurrentIndex(1);
                    stages.Restart();
                }
                // Short once the columns fit, long otherwise. If they still do not fit after five
                // seconds, the picture is taken as things stand.
                if (!stages.Stood(ColumnsInSight(*dialog) ? 300 : 5000))
                    return;
                QCoreApplication::processEvents();
                arraysAfter = dialog->Arrays().count;
                Keep(Grab(*dialog), QStringLiteral("raid-created.png"));
                CancelWithWindow(*dialog);
                stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        [](QWidget* modal) {
            // Four kinds of modal follow each other in this test, and each is handled by a stage
            // of its own.
            return IsConfigWindow(modal) || qobject_cast<CRaidConfigDlg*>(modal) != nullptr
                || qobject_cast<CWarningDlg*>(modal) != nullptr || qobject_cast<CCreateArrayDlg*>(modal) != nullptr;
        });

    ASSERT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current();
    EXPECT_EQ(disks, 6);
    EXPECT_EQ(arrays, 1);
    // The label would read 0 if the ticked disks had not been taken into account.
    EXPECT_NE(capacity, QStringLiteral("0"));
    EXPECT_EQ(created, "Create array succeed.");
    // The demo's one array and the new one.
    EXPECT_EQ(arraysAfter, 2);
}

TEST_F(DeviceConfigClientTest, TheLobbyRecorderFormatsTwoDisksBacksItsLogUpAndSharesItsDisksByDrawFrame)
{
    // A type with the log backup; a format of three polls a disk.
    CORLINK_DEVICECFG_V40 record {};
    // Read, changed in one field and written back, so everything else the recorder reports stays
    // as the world file set it. Done before the client starts, because the window decides by the
    // type what it offers.
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
    record.deviceType = 188;
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
    // The second number of each step is the percentage. The stage Formatting catches the step at
    // 60 on the second disk, and the last step at 100 ends the disk's format.
    ASSERT_TRUE(CorlinkSim_SetJobScript("dvr", CORLINK_SIM_JOB_FORMAT, { { 0, 30 }, { 0, 60 }, { 1, 100 } }));
    enum Stage { Page, Open, Asked, Formatting, Formatted, Backup, DrawFrame, Closing, Done };
    ClientStages<Stage> stages(Page);
    QString labelShown;
    int barShown = -1;
    bool lockedShown = false;
    QStringList backupDisks;
    QString freeSpace;
    bool drawFrameShown = false;
    // Ticks the first two disks, or fewer if the table is shorter. Called before the format and
    // again before the log backup.
    const auto checkTwo = [](CDeviceConfig& config) {
        CTableView* table = config.Form().m_pHDDTreeView;
        for (int row = 0; row < 2 && row < table->GetRowCount(); ++row)
            table->SetCheckState(row, 0, true);
    };
    RunConfigClient(stages, [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open:
                // Two rows are needed, since the test waits for the second disk by its number.
                if (!ShowRow(config, CDeviceConfig::kRowHDD) || config->Form().m_pHDDTreeView->GetRowCount() < 2)
                    return;
                checkTwo(*config);
                ClickSoon(config->Form().m_pHDDFromatBtn);
                stages.Next(Asked);
                return;
            case Asked:
                // The question is in the list of modals left to the step; otherwise the run would
                // answer it by itself and the format might not start.
                if (CWarningDlg* box = Question(modal, "format selected HDD")) {
                    box->accept();
                    stages.Next(Formatting);
                }
                return;
            case Formatting: {
                // Taken while the second disk is at 60 %.
                auto* owner = config ? config : qobject_cast<CDeviceConfig*>(modal);
                // Both conditions are needed: the first disk passes 60 as well, and the label
                // alone changes before the second one has made any progress.
                if (!owner || owner->Form().m_plabelFormatHDDNum->text() != "Formatting HDD 2"
                    || owner->Form().m_pHDDProgressBar->value() < 60)
                    return;
                labelShown = owner->Form().m_plabelFormatHDDNum->text();
                barShown = owner->Form().m_pHDDProgressBar->value();
                // The window is disabled while disks are being formatted, and that has to be read
                // in the middle of the job.
                lockedShown = !owner->isEnabled();
                KeepPicture(*owner, QStringLiteral("hdd-format.png"));
                stages.Next(Formatted);
                return;
            }
            case Formatted:
                // An enabled window with an empty label means that the whole job, with both disks,
                // has ended.
                if (!config || !config->isEnabled() || !config->Form().m_plabelFormatHDDNum->text().isEmpty())
                    return;
                checkTwo(*config);
                ClickSoon(config->Form().m_pLogBackupBtn);
                stages.Next(Backup);
                return;
            case Backup: {
                auto* dialog = qobject_cast<CDeviceLogBackup*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("m_pcomboBoxDisk"));
                for (int i = 0; i < combo->count(); ++i)
                    backupDisks << combo->itemText(i);
                // The first entry is the request to choose a device, so index 1 is the first real
                // one. Choosing it fills the label read next.
                combo->setCurrentIndex(1);
                freeSpace = dialog->findChild<QLabel*>(QStringLiteral("m_plabelFreeSpace"))->text();
                KeepPicture(*dialog, QStringLiteral("hdd-log-backup.png"));
                dialog->reject();
                stages.Next(DrawFrame);
                return;
            }
            case DrawFrame: {
                // This stage has two halves. While the window is on top the mode is changed and
                // the button clicked, once, because later passes find the mode already set. When
                // the dialog is up config is null, and the part below takes over.
                if (config) {
                    QComboBox* mode = config->Form().m_pcomboBox_StorageMode;
                    if (mode->currentData().toInt() != 2) {
                        // Found by its data, not its text or position, as is the mode it goes back
                        // to.
                        mode->setCurrentIndex(mode->findData(2));
                        ClickSoon(config->Form().m_pDrawFrameBtn);
                    }
                    return;
                }
                // The mode goes back before the window closes, which then
                // has nothing to save.
                drawFrameShown = KeepDialogAndLeave<CHDDDrawFrame>(modal, QStringLiteral("hdd-draw-frame.png"),
                    [](CDeviceConfig& owner) {
                        QComboBox* mode = owner.Form().m_pcomboBox_StorageMode;
                        mode->setCurrentIndex(mode->findData(0));
                    });
                // Stays false until the dialog was visible and kept, so the stage is repeated
                // until then.
                if (drawFrameShown)
                    stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        [](QWidget* modal) {
            return IsConfigWindow(modal) || Question(modal, "format selected HDD")
                || qobject_cast<CDeviceLogBackup*>(modal) || qobject_cast<CHDDDrawFrame*>(modal);
        });

    EXPECT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current();
    EXPECT_EQ(labelShown, "Formatting HDD 2");
    EXPECT_GE(barShown, 60);
    EXPECT_TRUE(lockedShown);
    EXPECT_EQ(backupDisks, QStringList({ "Select backup device", "USB1", "eSATA1" }));
    EXPECT_EQ(freeSpace, "Free Space(MB):2048MB");
    EXPECT_TRUE(drawFrameShown);
    // One call for each ticked disk, which also shows that no third one was formatted.
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_FormatDisk"), 2u);
    // The format jobs were closed on the device when they ended, not merely dropped by the window.
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

TEST_F(DeviceConfigClientTest, TheLobbyRecordersHolidaysAccountRightsAndTheCamerasEncodingShow)
{
    CORLINK_HOLIDAY_PARAM_CFG holidays {};
    // The record carries its own size, as the device's records of this kind do; the rest of it is
    // zero, so holidays beyond the four stay disabled.
    holidays.size = sizeof holidays;
    const struct {
        const char* name;
        uint8_t mode;
        uint8_t dates[8];
    } seeded[] = {
        { "New Year", 0, { 1, 1, 1, 2 } },
        { "Spring Festival", 2, { 0xDE, 0x07, 2, 17, 0xDE, 0x07, 2, 23 } },
        { "Harvest", 1, { 9, 5, 1, 9, 5, 7 } },
        { "Christmas", 0, { 12, 24, 12, 26 } },
    };
    for (size_t i = 0; i < std::size(seeded); ++i) {
        CORLINK_HOLIDAY_PARAM& h = holidays.holiday[i];
        h.enabled = 1;
        h.dateMode = seeded[i].mode;
        // Copied as raw bytes, as many as the record's field holds, so the field and the table's
        // row must stay the same size.
        memcpy(h.dates, seeded[i].dates, sizeof h.dates);
        // The record was zeroed, so a name shorter than its field is followed by zeros.
        strncpy(h.name, seeded[i].name, sizeof h.name);
    }
    // Stored before the client starts; the window reads it when the holiday row is chosen.
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", CORLINK_GET_HOLIDAY_PARAM_CFG, -1, &holidays, sizeof holidays));

    enum Stage { Page, Open, Holiday, Users, Account, Closing, Encoding, Done };
    bool laidOut = false;
    ClientStages<Stage> stages(Page);
    QStringList names;
    int rights = 0;
    QString encodingResolution;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                if (!ShowRow(config, CDeviceConfig::kRowHoliday))
                    return;
                // The window grows to the widened columns once laid out and
                // resized, which takes its time on a busy machine; the picture
                // waits for that, or for five seconds, and the text check
                // then tells whether every column is in sight.
                if (!laidOut) {
                    laidOut = true;
                    stages.Restart();
                }
                CTableView* table = config->Form().m_pHolidayTreeView;
                // Worked out for this one table; a header wider than the viewport means that a
                // scroll bar would hide some columns.
                const bool inSight = table->header()->length() <= table->viewport()->width();
                if (!stages.Stood(inSight ? 300 : 5000))
                    return;
                for (int row = 0; row < 4; ++row)
                    names << table->model()->index(row, 1).data().toString();
                KeepPicture(*config, QStringLiteral("cfg-holidays.png"));
                // Calls the table's slot as the button in a cell does, for the second holiday and
                // its last column. Queued, because the slot opens a modal dialog.
                QMetaObject::invokeMethod(table, "ClickedBtn", Qt::QueuedConnection,
                                          Q_ARG(QModelIndex, table->model()->index(1, 5)));
                stages.Next(Holiday);
                return;
            }
            case Holiday: {
                auto* dialog = qobject_cast<CHolidayConfig*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                QCoreApplication::processEvents();
                Keep(Grab(*dialog), QStringLiteral("cfg-holiday-dialog.png"));
                // The window stays open this time, as its user page is needed next.
                dialog->reject();
                stages.Next(Users);
                return;
            }
            case Users: {
                if (!config)
                    return;
                const Ui_DeviceWndConfig& ui = config->Form();
                ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowUser);
                ClickSoon(ui.m_pUserAddBtn);
                stages.Next(Account);
                return;
            }
            case Account: {
                auto* dialog = qobject_cast<CRemoteUser*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                auto* list = dialog->findChild<CTableView*>(QStringLiteral("m_pLeftTreeView"));
                // The number of rights the dialog lists. It also bounds the search for the
                // playback right below, which goes by name so that the list may be reordered.
                rights = list->GetRowCount();
                // The playback right chosen and ticked, so its cameras show.
                for (int row = 0; row < rights; ++row) {
                    if (list->GetText(row, 0) == QLatin1String("Remote Playback")) {
                        // Chosen as well as ticked: the cameras shown beside the list belong to
                        // the chosen right.
                        list->setCurrentIndex(list->SetIndex(row, 0));
                        list->SetCheckState(row, 0, true);
                    }
                }
                dialog->findChild<QLineEdit*>("m_pUserName")->setText(QStringLiteral("guard"));
                QCoreApplication::processEvents();
                Keep(Grab(*dialog), QStringLiteral("cfg-user-dialog.png"));
                CancelWithWindow(*dialog);
                stages.Next(Closing);
                return;
            }
            case Closing:
                // Closing is not the end here: once the window is gone, the run goes on with a
                // dialog that needs no configuration window.
                if (!QApplication::activeModalWidget())
                    stages.Next(Encoding);
                return;
            case Encoding: {
                // Nothing in the client opens this dialog; the test does, on
                // the demo's new camera.
                // Its main stream at 2048 kbit/s and 15 frames a second, as codes.
                CORLINK_COMPRESSIONCFG_V30 stream {};
                // Read, changed in two fields and written back, so the rest of the camera's stream
                // settings stays as it was.
                CorlinkSim_GetConfig("fresh", 1040, 1, &stream, sizeof stream);
                stream.mainRecord.videoBitrate = 23;
                stream.mainRecord.frameRate = 14;
                CorlinkSim_SetConfig("fresh", 1040, 1, &stream, sizeof stream);
                CORLINK_DEVICEINFO_V30 info {};
                // The dialog works on a login handle, so the test logs in to the camera itself and
                // owns that session until it logs out below.
                const int32_t user = CORLINK_Login_V30("127.0.0.6", 8000, "admin", "418305", &info);
                if (user >= 0) {
                    // Lives on the stack and is shown without a modal loop, so the whole of it
                    // happens within this one step.
                    CSCEServerCfgDlg dialog(window);
                    dialog.SetTitle(QStringLiteral("Encoding"));
                    dialog.Init(user);
                    dialog.Show();
                    dialog.show();
                    encodingResolution = dialog.findChild<CComboBox*>("m_pComboResolution")->currentText();
                    QCoreApplication::processEvents();
                    Keep(Grab(dialog), QStringLiteral("cfg-encoding-dialog.png"));
                    // Closed before the logout, so the dialog is done with the handle by the time
                    // it becomes invalid.
                    dialog.close();
                    CORLINK_Logout_V30(user);
                }
                // Reached after a failed login as well. The resolution is then still empty, and
                // its check reports the failure.
                stages.Finish(Done, window);
                return;
            }
            case Done:
                return;
            }
        },
        [](QWidget* modal) {
            return IsConfigWindow(modal) || qobject_cast<CHolidayConfig*>(modal) != nullptr
                || qobject_cast<CRemoteUser*>(modal) != nullptr;
        });

    ASSERT_GE(int(stages.Current()), int(Holiday)) << "stood at stage " << stages.Current();
    EXPECT_EQ(names, QStringList({ "New Year", "Spring Festival", "Harvest", "Christmas" }));
    EXPECT_GT(rights, 10);
    EXPECT_EQ(encodingResolution, "Middle");
    // The last part runs after the window has closed, so reaching Closing would not be enough
    // here.
    EXPECT_EQ(stages.Current(), Done);
}

TEST_F(DeviceConfigClientTest, TheLobbyRecordersOwnLogShowsOnItsLogPageOldestFirst)
{
    enum Stage { Page, Open, Search, Rows, Closing, Done };
    ClientStages<Stage> stages(Page);
    QStringList majors;
    QStringList descriptions;
    QRect frame;
    QRect screen;
    int openedWidth = -1;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget*, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open:
                // Taken on the first pass alone. Later passes of this stage could already see a
                // window that had grown, and the comparison at the end would then prove nothing.
                if (openedWidth < 0)
                    openedWidth = config->frameGeometry().width();
                // Starts the search once the row was read; until then the stage repeats.
                if (SearchOnRow(*config, CDeviceConfig::kRowLog, config->Form().m_pLogSearchBtn))
                    stages.Next(Search);
                return;
            case Search:
                // Back once the progress has closed.
                if (config && config->Form().m_pLogTreeView->GetRowCount() > 0)
                    stages.Next(Rows);
                return;
            case Rows: {
                // Time for a window that would grow to the widened columns to
                // be laid out and resized on a busy machine.
                if (!config || !stages.Stood(1000))
                    return;
                const CTableView* table = config->Form().m_pLogTreeView;
                for (int row = 0; row < table->GetRowCount(); ++row) {
                    // Two columns of each row: the kind of the entry and its description,
                    // collected in the order of the table.
                    majors << table->GetText(row, 2);
                    descriptions << table->GetText(row, 8);
                }
                frame = config->frameGeometry();
                // The area without panels, on the screen the window is on.
                screen = config->screen()->availableGeometry();
                KeepAndClose(*config, QStringLiteral("remote-log.png"));
                stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        IsConfigOrProgress);

    ASSERT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current();
    // The log's columns need more than the window: they scroll, and the
    // window keeps the width it opened with.
    EXPECT_EQ(frame.width(), openedWidth);
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << " " << frame.width();
    EXPECT_EQ(descriptions.size(), 10);
    // value() gives an empty text for a list that is too short, so a missing log fails here
    // instead of crashing.
    EXPECT_EQ(descriptions.value(0), "Power on after maintenance");
    EXPECT_TRUE(descriptions.contains("Camera 7 lost its signal Check the cable"));
    EXPECT_TRUE(descriptions.contains("Parameters set: Lobby & car park"));
    for (const char* major : { "Alarm", "Exception", "Operation", "Information" })
        EXPECT_TRUE(majors.contains(QLatin1String(major))) << major;
}

// The Lobby DVR's long log searched with the mouse in one window: cancelled
// on the page as it opened, searched whole, searched again and cancelled
// while the entries are read, the window then closed with its close button.
// Each cancel closes the device's search at once and leaves the table
// empty, as on the page just opened: the rows of the whole search are gone
// and never come back, and the closed window leaves no row.
TEST_F(DeviceConfigClientTest, TheLobbyRecordersLongLogCancelledWithTheMouseLeavesItsTableAsOnAPageJustOpened)
{
    // Enough rows that reading and clearing them takes many turns of the event loop.
    constexpr int kEntries = 20000;
    for (int i = 0; i < kEntries; ++i) {
        CorlinkSim_LogEntry entry;
        // Two entries a second from midnight on: the last, number 19999, lies 9999 seconds in, at
        // 02:46:39. All of them carry today's date, the day on which the page searches.
        entry.time = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch() + i / 2;
        entry.description = "door " + std::to_string(i % 7);
        ASSERT_TRUE(CorlinkSim_AddLogEntry("dvr", entry));
    }
    // While held, the device keeps its reader waiting after a thousand
    // entries: a cancel comes while they are read.
    std::atomic<bool> held { false };
    // Answers that the device is still searching once entry 1000 is asked for, as long as held is
    // set; the result 0 leaves the simulator's own answer. So the reader has a thousand entries
    // and keeps asking.
    CorlinkSim_SetSearchHook("dvr", [&held](const CorlinkSim_SearchStep& step, uint32_t*) -> uint32_t {
        return held && step.function == "CORLINK_FindNextLog_V30" && step.entry >= 1000 ? CORLINK_ISFINDING : 0;
    });
    enum Stage { Page, Open, Search, Reading, Cancelled, Settled, Closing, Done };
    ClientStages<Stage> stages(Page);
    XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with XTest";
    // The clicks go through the X server to whatever is on the screen at that point. A widget that
    // Qt calls visible may not be mapped yet, so its window has to be exposed as well.
    const auto exposed = [](const QWidget* widget) {
        return widget && widget->isVisible() && widget->window()->windowHandle()
            && widget->window()->windowHandle()->isExposed();
    };
    // Per search: cancelled or not, then what was seen.
    const std::vector<bool> cancels { true, false, true };
    // Which of the searches is under way. The stages Search to Settled are run through once for
    // each, with cancels telling which way to take.
    size_t search = 0;
    struct Seen {
        int rows = -1;
        bool stoppedAtOnce = false;
        bool readOnAfter = false;
        int rowsHeld = -1;
    };
    // One entry for each finished search, in order, so its index fits that of cancels.
    std::vector<Seen> seen;
    uint64_t readAtCancel = 0;
    int rowsAfterClose = -1;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open:
                // The row is chosen once; all three searches run on the same page of the same
                // window, which is the point of the test.
                config->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowLog);
                stages.Next(Search);
                return;
            case Search:
                // The wait gives the page time to settle after the search before; a click on a
                // button still being moved would land elsewhere.
                if (!config || !config->IsRowRead(CDeviceConfig::kRowLog) || !exposed(config->Form().m_pLogSearchBtn)
                    || !stages.Stood(300))
                    return;
                // Set before the click, so the device holds this search back from its very start
                // or not at all.
                held = cancels[search];
                // Counts are wanted for this search alone, since the stage Reading waits for a
                // number of calls.
                CorlinkSim_ResetCallCounts();
                input.Click(config->Form().m_pLogSearchBtn);
                stages.Next(Reading);
                return;
            case Reading: {
                auto* progress = qobject_cast<CProgress*>(modal);
                if (!cancels[search]) {
                    // The whole search: back once its progress has closed.
                    if (!config || config->Form().m_pLogTreeView->GetRowCount() < kEntries)
                        return;
                    // Fills the number of rows and leaves the other values at their defaults; the
                    // check at the end looks at none of them for a whole search.
                    seen.push_back({ config->Form().m_pLogTreeView->GetRowCount() });
                    ++search;
                    stages.Next(Search);
                    return;
                }
                QWidget* cancel = progress ? progress->findChild<QPushButton*>(QStringLiteral("m_pCancelBtn")) : nullptr;
                // The device answers the first thousand calls and then puts the reader off. At
                // 1100 calls about a hundred were put off, so the cancel surely comes while the
                // entries are being read.
                if (!exposed(cancel) || CorlinkSim_CallCount("CORLINK_FindNextLog_V30") < 1100)
                    return;
                input.Click(cancel);
                stages.Next(Cancelled);
                return;
            }
            case Cancelled:
                // The progress is gone and the window is back, which is the earliest moment at
                // which the table can be looked at.
                if (!config || qobject_cast<CProgress*>(modal))
                    return;
                // The first turn after the cancel.
                seen.push_back({ config->Form().m_pLogTreeView->GetRowCount(),
                                 CorlinkSim_OpenSearchCount() == 0 && CorlinkSim_SearchThreadCount() == 0 });
                // Noted while the device is still held, to be compared half a second or more
                // later.
                readAtCancel = CorlinkSim_CallCount("CORLINK_FindNextLog_V30");
                // Let go on purpose: a reader that outlived its cancel would now get entries
                // again, and its calls would show in the next stage.
                held = false;
                stages.Next(Settled);
                return;
            case Settled:
                if (!config)
                    return;
                // The rows of the search before are let go a piece at a time.
                if (!stages.Stood(500) || (CRemoteLogItem::Count() != 0 && !stages.Stood(20000)))
                    return;
                // Any further call since the cancel means that the search was still being read.
                seen.back().readOnAfter = CorlinkSim_CallCount("CORLINK_FindNextLog_V30") != readAtCancel;
                seen.back().rowsHeld = CRemoteLogItem::Count();
                // Replaces the number taken right after the cancel, so the check sees the settled
                // table, into which rows might have come back.
                seen.back().rows = config->Form().m_pLogTreeView->GetRowCount();
                // Three searches: at 1 and 2 the run goes back to Search, at 3 the window is
                // closed.
                if (++search < cancels.size()) {
                    stages.Next(Search);
                    return;
                }
                KeepPicture(*config, QStringLiteral("remote-log-cancelled.png"));
                input.Click(config->findChild<QPushButton*>(QStringLiteral("m_pCloseBtn")));
                stages.Next(Closing);
                return;
            case Closing:
                if (QApplication::activeModalWidget())
                    return;
                // Counted after the window is gone, when no row object may be held by anything
                // else.
                rowsAfterClose = CRemoteLogItem::Count();
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        IsConfigOrProgress);
    // The hook holds a reference to the local flag, so it is taken off before that flag goes out
    // of scope.
    CorlinkSim_SetSearchHook("dvr", {});

    // Fatal, and for the exact stage: the vector below is complete just when the run went through
    // to its end.
    ASSERT_EQ(stages.Current(), Done) << "stood at stage " << stages.Current();
    ASSERT_EQ(seen.size(), cancels.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        if (!cancels[i]) {
            // The demo's own entries besides.
            EXPECT_GE(seen[i].rows, kEntries) << i;
            // A whole search has nothing to say about a cancel, so the checks below are skipped
            // for it.
            continue;
        }
        EXPECT_EQ(seen[i].rows, 0) << i;
        EXPECT_TRUE(seen[i].stoppedAtOnce) << i;
        EXPECT_FALSE(seen[i].readOnAfter) << i;
        EXPECT_EQ(seen[i].rowsHeld, 0) << i;
    }
    EXPECT_EQ(rowsAfterClose, 0);
}

namespace {

// A mouse click on a cell of a shown table.
void ClickCell(CTableView* table, int row, int column)
{
    const QModelIndex index = table->SetIndex(row, column);
    // Scrolled into view first. The rectangle of a cell outside the visible part lies outside the
    // viewport too, and the click would hit nothing.
    table->scrollTo(index);
    // Sent to the viewport, which receives the mouse in Qt's item views, and in its coordinates,
    // the same visualRect uses.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
}

// The window with the viewer beside it, as two pictures side by side.
QImage Beside(QWidget& window, QWidget& viewer)
{
    const QImage left = Grab(window);
    const QImage right = Grab(viewer);
    // As wide as both and as high as the taller: 800 by 600 beside 400 by 300 gives 1200 by 600.
    QImage both(left.width() + right.width(), std::max(left.height(), right.height()), QImage::Format_RGB32);
    // A new image holds undefined pixels; without the fill the part below the shorter picture
    // would be noise.
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, left);
    painter.drawImage(left.width(), 0, right);
    return both;
}

}  // namespace

TEST_F(DeviceConfigClientTest, TheLobbyRecordersFilesAndPicturesOfTheEntranceAreListedAndViewed)
{
    enum Stage { Page, Open, Records, Snapshots, Viewer, Closing, Done };
    ClientStages<Stage> stages(Page);
    int files = -1;
    int pictures = -1;
    bool decoded = false;
    bool snapshotView = false;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget*, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open:
                if (SearchOnRow(*config, CDeviceConfig::kRowFiles, config->Form().m_pFileSearchBtn))
                    stages.Next(Records);
                return;
            case Records: {
                // The progress of the search covers the window, so config is null until the search
                // has ended.
                if (!config || config->Form().m_pFileTableView->GetRowCount() == 0)
                    return;
                Ui_DeviceWndConfig& ui = config->Form();
                files = ui.m_pFileTableView->GetRowCount();
                KeepPicture(*config, QStringLiteral("remote-files.png"));
                SearchSnapshotsOfTheLastDay(ui);
                stages.Next(Snapshots);
                return;
            }
            case Snapshots: {
                // The picture list is another table than that of the files, so rows seen here come
                // from the second search.
                if (!config || config->Form().m_pSnapshotFileList->GetRowCount() == 0)
                    return;
                CTableView* table = config->Form().m_pSnapshotFileList;
                pictures = table->GetRowCount();
                // The cell in this column opens the viewer for the first picture. It is a window
                // beside the configuration window, which stays the active modal.
                ClickCell(table, 0, 4);
                stages.Next(Viewer);
                return;
            }
            case Viewer: {
                auto* viewer = config ? config->findChild<CPicturePlayWnd*>() : nullptr;
                // A visible viewer is not enough: the pixmap is set once the picture was fetched
                // and decoded.
                if (!viewer || !viewer->isVisible() || viewer->Form()->m_pPlayLabel->pixmap().isNull())
                    return;
                decoded = true;
                // Opening the viewer must not switch the page back from pictures to files.
                snapshotView = config->Form().m_pSnapshotFileRadio->isChecked();
                // Side by side on the screen: the window at its left edge, the
                // viewer beside it, or over its right end where the window
                // leaves too little of the screen.
                config->move(0, config->y());
                const QRect screen = config->screen()->availableGeometry();
                // The smaller of two left edges: right beside the window, or as far right as the
                // screen allows. With the window ending at 1000 and a viewer 500 wide, a screen
                // ending at 1919 gives 1008; one ending at 1279 gives 780, over the window.
                viewer->move(qMin(config->frameGeometry().right() + 8, screen.right() + 1 - viewer->frameGeometry().width()),
                             config->y() + 40);
                // Painted afresh where the move left the screen's copy behind.
                config->repaint();
                viewer->repaint();
                QCoreApplication::processEvents();
                Keep(OnXScreen() ? XScreen() : Beside(*config, *viewer), QStringLiteral("remote-snapshot.png"));
                // The viewer goes first, as it belongs to the window that is closed next.
                viewer->close();
                CloseWindow(*config);
                stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        IsConfigOrProgress);

    ASSERT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current();
    // An hour a file since midnight.
    EXPECT_GT(files, 0);
    EXPECT_GT(pictures, 0);
    EXPECT_TRUE(decoded);
    EXPECT_TRUE(snapshotView);
}

TEST_F(DeviceConfigClientTest, TheLobbyRecordersNetworkPageShowsTheAddressAndPortsItHas)
{
    QStringList shown;
    RunNetworkPage(QStringLiteral("cfg-network.png"), [&shown](CDeviceConfig& config) {
        const Ui_DeviceWndConfig& ui = config.Form();
        // The order of the fields here is the order of the expected list, so the two have to be
        // changed together.
        shown = QStringList { ui.m_plineEdit_IPAddress->text(), ui.m_plineEdit_Mask->text(),
            ui.m_plineEdit_DevicePort->text(), ui.m_plineEdit_HttpPort->text(), ui.m_plineEdit_RtspPort->text() };
    });
    EXPECT_EQ(shown, QStringList({ "127.0.0.2", "255.255.255.0", "8000", "80", "554" }));
}

TEST_F(DeviceConfigClientTest, ALobbyRecorderWithTwoCardsShowsBothColumns)
{
    // Replaces what the recorder says of itself before the client asks. The window shows the
    // second column because of this document, not because of the type.
    ASSERT_TRUE(CorlinkSim_SetAbilityDocument("dvr", 1,
        "<BasicCapability version=\"2.0\"><HardwareCapability><MultiNetworkCard>1</MultiNetworkCard>"
        "<NetworkCardNumber>2</NetworkCardNumber><BondingSupport>1</BondingSupport></HardwareCapability>"
        "<SoftwareCapability><RtspSupport>1</RtspSupport><NtpSupport>1</NtpSupport><SNMPSupport>1</SNMPSupport>"
        "</SoftwareCapability></BasicCapability>"));
    bool both = false;
    QString mode;
    RunNetworkPage(QStringLiteral("cfg-network-nics.png"), [&](CDeviceConfig& config) {
        const Ui_DeviceWndConfig& ui = config.Form();
        // Visible, not merely present: the form holds the fields of the second card for every
        // recorder. The check relies on the helper having brought the first tab to the front.
        both = ui.m_plineEdit_IPAddress->isVisible() && ui.m_plineEdit_IPAddress_6->isVisible();
        mode = ui.m_pNetWorkModeComboBox->currentText();
    });
    EXPECT_TRUE(both);
    EXPECT_EQ(mode, "Multiple Settings");
}

TEST_F(DeviceConfigClientTest, TheLobbyRecordersNetworkServicesOpenFromTheAdvanceTab)
{
    // The HTTPS row is hidden: its button is clicked all the same.
    const std::pair<CPushButton* Ui_DeviceWndConfig::*, const char*> services[] = {
        { &Ui_DeviceWndConfig::pNTPBtn, "net-ntp.png" }, { &Ui_DeviceWndConfig::pDDNSBtn, "net-ddns.png" },
        { &Ui_DeviceWndConfig::pPPOEBtn, "net-pppoe.png" }, { &Ui_DeviceWndConfig::pAdvanceBtn, "net-advanced.png" },
        { &Ui_DeviceWndConfig::m_pBtnHTTPS, "net-https.png" } };
    // The bare buttons in the order of services, so the number handed to the callback points at
    // the picture's name as well.
    std::vector<CPushButton* Ui_DeviceWndConfig::*> buttons;
    for (const auto& service : services)
        buttons.push_back(service.first);
    RunServiceDialogs(buttons, [&](CSettingsDialog& dialog, size_t next) {
        // The button identifies the dialog, so the list may be reordered. The two fields are
        // filled for the picture; the helper rejects the dialog afterwards, so nothing is sent.
        if (services[next].first == &Ui_DeviceWndConfig::pPPOEBtn) {
            for (const char* name : { "m_plineEdit_Password", "m_plineEdit_ConfirmPassword" })
                dialog.findChild<QLineEdit*>(name)->setText(QStringLiteral("Fake-dial-1"));
            QCoreApplication::processEvents();
        }
        Keep(OnXScreen() ? XScreen() : Grab(dialog), QString::fromLatin1(services[next].second));
    });
}

TEST_F(DeviceConfigClientTest, TheLobbyRecordersMailFtpUpnpAndSnmpShowWhatItHolds)
{
    // In the order of the buttons given below. The callback goes by these positions: 0 is mail, 2
    // is UPnP and 3 is SNMP.
    const char* pictures[] = { "net-email.png", "net-ftp.png", "net-upnp.png", "net-snmp.png" };
    QStringList receivers, states;
    bool testing = false, masked = false;
    const auto texts = [](CTableView* table, int column) {
        QStringList found;
        for (int row = 0; row < table->GetRowCount(); ++row)
            found << table->GetText(row, column);
        return found;
    };
    RunServiceDialogs({ &Ui_DeviceWndConfig::pEmailBtn, &Ui_DeviceWndConfig::m_pFtpBtn, &Ui_DeviceWndConfig::m_pUPnPBtn,
                          &Ui_DeviceWndConfig::m_pSnmpBtn },
        [&](CSettingsDialog& dialog, size_t next) {
            const auto keep = [&dialog](const char* name) {
                Keep(OnXScreen() ? XScreen() : Grab(dialog), QString::fromLatin1(name));
            };
            keep(pictures[next]);
            if (next == 0) {
                receivers = texts(dialog.findChild<CTableView*>("m_ptreeView_Address"), 2);
                // Starts the mail test. The dialog is rejected while it still runs, and the last
                // check of this test shows that the job does not outlive the dialog.
                dialog.findChild<QPushButton*>("m_pTestBtn")->click();
                QCoreApplication::processEvents();
                // The button is locked for as long as the mail test runs, so a disabled button
                // stands for a test under way.
                testing = !dialog.findChild<QPushButton*>("m_pTestBtn")->isEnabled();
                keep("net-email-test.png");
            } else if (next == 2) {
                states = texts(dialog.findChild<CTableView*>("m_ptreeView_PortStatus"), 5);
            } else if (next == 3) {
                // Both secrets have to be masked; one field shown in plain text makes this false.
                masked = dialog.findChild<QLineEdit*>("m_pRWLicensepw")->echoMode() == QLineEdit::Password
                    && dialog.findChild<QLineEdit*>("m_pRWPrivatepw")->echoMode() == QLineEdit::Password;
            }
        });
    EXPECT_EQ(receivers, QStringList({ "", "guard@zelvio.sim", "office@zelvio.sim", "" }));
    EXPECT_TRUE(testing);
    EXPECT_EQ(states, QStringList({ "Valid", "Not Valid", "Valid" }));
    EXPECT_TRUE(masked);
    // Closing the dialog stopped the test.
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

TEST_F(DeviceConfigClientTest, AnIPCameraAddedOnTheYardRecordersChannelsPageShowsInItsList)
{
    // Four analog inputs and eight IP slots from channel 17: two cameras of
    // the maker, the second seen as two channels, and one on a foreign
    // protocol.
    std::string error;
    // The device is added to the simulator before the client starts, because the client logs in to
    // it as soon as it is stored.
    ASSERT_TRUE(CorlinkSim_AddDevice(R"(<device id="yard" name="Yard NVR" type="2202" profile="dvr" serial="ZV-NVR0408-2026A0008"
        address="127.0.0.71" port="8000" password="Demo12345" analog="4" ip="8" firstChannel="1" firstIpChannel="17"/>)",
                                     &error))
        << error;
    CORLINK_IPPARACFG_V40 record {};
    ASSERT_TRUE(CorlinkSim_GetConfig("yard", CORLINK_GET_IPPARACFG_V40, -1, &record, sizeof record));
    // Clears the slots from the fourth on, so the list holds just the cameras set up here and free
    // slots remain for the one the test adds.
    for (int s = 3; s < 8; ++s)
        record.streamMode[s] = CORLINK_STREAM_MODE {};
    // Devices are numbered from 1 and the array from 0, so device 2 is ipDevice[1]. This slot
    // takes that camera's second channel, which makes one camera appear as two entries.
    record.streamMode[2].direct.ipDeviceId = 2;
    record.streamMode[2].direct.channel = 2;
    record.ipDevice[2] = CORLINK_IPDEVINFO {};
    record.ipDevice[3] = CORLINK_IPDEVINFO {};
    record.ipDevice[3].inUse = 1;
    record.ipDevice[3].protocol = 1;
    strcpy(record.ipDevice[3].address, "127.0.1.9");
    record.ipDevice[3].port = 554;
    // Points the fourth slot at device 4, the entry ipDevice[3] filled in just above.
    record.streamMode[3].direct = { 1, 4, 1, {} };
    // The fourth analog input is switched off, and the window is still expected to list it.
    record.analogEnable[3] = 0;
    ASSERT_TRUE(CorlinkSim_SetConfig("yard", CORLINK_GET_IPPARACFG_V40, -1, &record, sizeof record));
    m_recorder = QStringLiteral("Yard NVR");
    // Both are needed: the flag has the client store the recorder, and the name above picks it on
    // the device page.
    m_business.m_withYard = true;

    enum Stage { Page, Open, Dialog, Added, Closing, Done };
    ClientStages<Stage> stages(Page);
    QStringList before, after, analog;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            const auto texts = [](QListWidget* list) {
                QStringList items;
                for (int row = 0; row < list->count(); ++row)
                    items << list->item(row)->text();
                return items;
            };
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                const Ui_DeviceWndConfig& ui = config->Form();
                ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowChannels);
                // The list as the recorder holds it, to be compared with the one after the new
                // camera.
                before = texts(ui.m_pDigitalView);
                analog = texts(ui.m_pAnalogView);
                ClickSoon(ui.m_pDigitalAddBtn);
                stages.Next(Dialog);
                return;
            }
            case Dialog: {
                auto* dialog = qobject_cast<CIPCParameter*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                dialog->findChild<QLineEdit*>("m_plineEditAddr")->setText(QStringLiteral("127.0.1.20"));
                dialog->findChild<QLineEdit*>("m_plineEditChannelNO")->setText(QStringLiteral("1"));
                QCoreApplication::processEvents();
                Keep(Grab(*dialog), QStringLiteral("cfg-ipc-dialog.png"));
                // Queued, so the dialog closes after the step; until then config stays null and
                // the next stage waits.
                QMetaObject::invokeMethod(dialog, &CIPCParameter::Confirm, Qt::QueuedConnection);
                stages.Next(Added);
                return;
            }
            case Added: {
                // One entry more than at the start. The camera is in the window's list now, not
                // yet on the recorder.
                if (!config || config->Form().m_pDigitalView->count() != before.size() + 1)
                    return;
                after = texts(config->Form().m_pDigitalView);
                KeepAndClose(*config, QStringLiteral("cfg-channels.png"));
                stages.Next(Closing);
                return;
            }
            case Closing:
                // The question on closing is answered no: nothing is saved.
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        [](QWidget* modal) { return IsConfigWindow(modal) || qobject_cast<CIPCParameter*>(modal) != nullptr; });

    // Added is far enough: the later stages just close the window.
    ASSERT_GE(int(stages.Current()), int(Added)) << "stood at stage " << stages.Current();
    EXPECT_EQ(analog, QStringList({ "Camera 01", "Camera 02", "Camera 03", "Camera 04" }));
    EXPECT_EQ(before, QStringList({ "IP Camera 01", "IP Camera 02", "IP Camera 03", "IP Camera 04" }));
    EXPECT_EQ(after, QStringList({ "IP Camera 01", "IP Camera 02", "IP Camera 03", "IP Camera 04", "IP Camera 05" }));
}

// The demo world's hybrid recorder is of a type whose window lists the
// Channels page: a user adds the New camera on a free IP channel, changes
// its address, removes the back door camera and saves.
TEST_F(DeviceConfigClientTest, TheDemoHallRecordersIPCamerasAreAddedChangedAndRemovedOnItsChannelsPage)
{
    m_recorder = QStringLiteral("Hall DVR");
    m_business.m_withHall = true;
    // One camera's whole life in order: Adding and Added for the new entry, Changing and Changed
    // for its address, Chosen to Removed for another one, and Saved for the write to the recorder.
    enum Stage { Page, Open, Adding, Added, Changing, Changed, Chosen, Asked, Removed, Saved, Closing, Done };
    ClientStages<Stage> stages(Page);
    bool listed = false;
    QStringList analog, before, added, removed;
    CORLINK_IPPARACFG_V40 stored {};
    const auto texts = [](QListWidget* list) {
        QStringList items;
        for (int row = 0; row < list->count(); ++row)
            items << list->item(row)->text();
        return items;
    };
    // Serves the adding and the changing alike, as both use the same dialog. The confirm is
    // queued, so it comes after the step has returned.
    const auto fill = [](CIPCParameter& dialog, const char* address) {
        dialog.findChild<QLineEdit*>("m_plineEditAddr")->setText(QString::fromLatin1(address));
        dialog.findChild<QLineEdit*>("m_plineEditChannelNO")->setText(QStringLiteral("1"));
        QMetaObject::invokeMethod(&dialog, &CIPCParameter::Confirm, Qt::QueuedConnection);
    };
    // Slot 2's camera as the recorder holds it, once it is saved there.
    const auto savedAddress = [&]() {
        // Refreshes stored at each call, which the checks after the run make use of.
        if (!CorlinkSim_GetConfig("hybrid", CORLINK_GET_IPPARACFG_V40, -1, &stored, sizeof stored))
            return std::string();
        const int id = stored.streamMode[2].direct.ipDeviceId;
        // Device numbers start at 1 and 0 means that the slot is free: number 3 reads ipDevice[2].
        // Numbers outside 1 to 64 give an empty text, so the array is not read past its ends.
        return id >= 1 && id <= 64 ? std::string(stored.ipDevice[id - 1].address) : std::string();
    };
    RunConfigClient(stages, [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            // Null in the stages that work on the window. In those, a dialog that is not null
            // means that the earlier one has not closed yet.
            auto* dialog = qobject_cast<CIPCParameter*>(modal);
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                const Ui_DeviceWndConfig& ui = config->Form();
                // Looked at before the row is chosen, since this type of recorder is the one whose
                // window shows the row.
                listed = !ui.m_pListWidget->item(CDeviceConfig::kRowChannels)->isHidden();
                if (!ShowRow(config, CDeviceConfig::kRowChannels))
                    return;
                analog = texts(ui.m_pAnalogView);
                before = texts(ui.m_pDigitalView);
                ClickSoon(ui.m_pDigitalAddBtn);
                stages.Next(Adding);
                return;
            }
            case Adding:
                if (!dialog || !dialog->isVisible())
                    return;
                fill(*dialog, "127.0.0.6");
                stages.Next(Added);
                return;
            case Added:
                if (!config || config->Form().m_pDigitalView->count() != before.size() + 1)
                    return;
                added = texts(config->Form().m_pDigitalView);
                // The new camera is the chosen row: changed to another address.
                ClickSoon(config->Form().m_pDigitalModifyBtn);
                stages.Next(Changing);
                return;
            case Changing:
                if (!dialog || !dialog->isVisible())
                    return;
                fill(*dialog, "127.0.0.3");
                stages.Next(Changed);
                return;
            case Changed:
            case Chosen: {
                if (!config || dialog)
                    return;
                // The back door camera chosen, and still chosen at the next
                // pass: the list the change refreshed may choose its row again.
                QListWidget* digital = config->Form().m_pDigitalView;
                // The first pass after the change chooses the row and ends; the next one looks
                // whether it is still chosen. If the refreshed list has moved the choice, it is
                // made again, and the remove click waits for a pass that finds it in place.
                if (stages.Current() == Changed || digital->currentRow() != 1 || !digital->item(1)->isSelected()) {
                    digital->setCurrentRow(1);
                    digital->item(1)->setSelected(true);
                    stages.Next(Chosen);
                    return;
                }
                ClickSoon(config->Form().m_pDigitalRemBtn);
                stages.Next(Asked);
                return;
            }
            case Asked:
                // Only this question is left to the step, by its words. Accepting it removes the
                // camera from the window's list.
                if (CWarningDlg* question = Question(modal, "delete channel")) {
                    question->accept();
                    stages.Next(Removed);
                }
                return;
            case Removed:
                // Back to the number at the start: two cameras, one added, one removed.
                if (!config || config->Form().m_pDigitalView->count() != before.size())
                    return;
                removed = texts(config->Form().m_pDigitalView);
                // Until here the window alone has changed; adding, changing and removing reach the
                // recorder together with this save.
                ClickSoon(config->Form().m_pSaveBtn);
                stages.Next(Saved);
                return;
            case Saved:
                // Asks the recorder at each pass until the changed address is there, so the window
                // is closed after the save has arrived.
                if (!config || savedAddress() != "127.0.0.3")
                    return;
                KeepAndClose(*config, QStringLiteral("cfg-hall-channels.png"));
                stages.Next(Closing);
                return;
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        [](QWidget* modal) {
            return IsConfigWindow(modal) || qobject_cast<CIPCParameter*>(modal) != nullptr
                || Question(modal, "delete channel") != nullptr;
        });

    ASSERT_TRUE(listed) << "stood at stage " << stages.Current();
    ASSERT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current();
    EXPECT_EQ(analog.size(), 4);
    EXPECT_EQ(before.size(), 2);
    EXPECT_EQ(added.size(), 3);
    // The entry in the middle was removed; the first camera and the new one remain in their order.
    EXPECT_EQ(removed, QStringList({ added[0], added[2] }));
    // Kept on the recorder: the changed camera on channel 35, the back door's
    // channel 34 free, the stairs camera as it was.
    EXPECT_EQ(savedAddress(), "127.0.0.3");
    // The call in the line above has just read the record again, so these two look at what the
    // recorder holds after the save.
    EXPECT_EQ(stored.streamMode[1].direct.ipDeviceId, 0);
    EXPECT_NE(stored.streamMode[0].direct.ipDeviceId, 0);
}

TEST_F(DeviceConfigClientTest, TheLobbyRecordersAlarmInputsLinkageAndExceptionsShowOnTheirPages)
{
    enum Stage { Page, Open, Alarm, Linkage, Exception, Closing, Done };
    ClientStages<Stage> stages(Page);
    QStringList inputs, outputs, linkageOutputs, linkageChannels, exceptionRows;
    QString schedule;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            // The texts of a combo box in their order, used for the lists of inputs and outputs.
            const auto items = [](const QComboBox* box) {
                QStringList texts;
                for (int i = 0; i < box->count(); ++i)
                    texts << box->itemText(i);
                return texts;
            };
            const auto rows = [](const CTableView* table) {
                QStringList texts;
                // A missing table gives an empty list, so a dialog without it fails the comparison
                // instead of crashing the step.
                for (int row = 0; table && row < table->GetRowCount(); ++row)
                    texts << table->GetText(row, 0);
                return texts;
            };
            switch (stages.Current()) {
            case Page:
                return;
            case Open:
                config->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowAlarm);
                stages.Next(Alarm);
                return;
            case Alarm: {
                if (!config || !config->IsRowRead(CDeviceConfig::kRowAlarm))
                    return;
                const Ui_DeviceWndConfig& ui = config->Form();
                inputs = items(ui.m_pcomboBox_AlarmIn);
                outputs = items(ui.m_pcomboBox_AlarmOut);
                // Chosen by its text, the first input of an IP camera, whose place in the list
                // depends on how many inputs the recorder has itself.
                ui.m_pcomboBox_AlarmIn->setCurrentIndex(ui.m_pcomboBox_AlarmIn->findText(QStringLiteral("D1<-1")));
                // Ticked before the schedule is read, so that the page shows its settings for an
                // enabled input.
                ui.m_pcheckBox_AlarmInEnable->setChecked(true);
                schedule = ui.m_pComboboxAlarmInSchedule->currentText();
                KeepPicture(*config, QStringLiteral("cfg-alarm.png"));
                ClickSoon(ui.m_ppushButton_AlarmInActionSet);
                stages.Next(Linkage);
                return;
            }
            case Linkage: {
                auto* dialog = qobject_cast<CAlarmAction*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                linkageOutputs = rows(dialog->findChild<CTableView*>("m_ptableWidget_Alarmout"));
                linkageChannels = rows(dialog->findChild<CTableView*>("m_ptableWidget_Record"));
                QCoreApplication::processEvents();
                Keep(Grab(*dialog), QStringLiteral("cfg-alarm-linkage.png"));
                dialog->reject();
                stages.Next(Exception);
                return;
            }
            case Exception: {
                if (!config)
                    return;
                const Ui_DeviceWndConfig& ui = config->Form();
                // Chosen at each pass until the page was read, like the rows that go through
                // ShowRow.
                ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowException);
                if (!config->IsRowRead(CDeviceConfig::kRowException))
                    return;
                exceptionRows = rows(ui.m_pAnalogTreeView);
                ui.m_pExceptioncheckBox_Alarmout->setChecked(true);
                KeepAndClose(*config, QStringLiteral("cfg-exception.png"));
                stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        [](QWidget* modal) { return IsConfigWindow(modal) || qobject_cast<CAlarmAction*>(modal) != nullptr; });

    ASSERT_GE(int(stages.Current()), int(Exception)) << "stood at stage " << stages.Current();
    EXPECT_EQ(inputs, QStringList({ "A<-1", "A<-2", "A<-3", "A<-4", "D1<-1", "D2<-1" }));
    EXPECT_EQ(outputs, QStringList({ "A->1", "A->2" }));
    EXPECT_FALSE(schedule.isEmpty());
    EXPECT_EQ(linkageOutputs, QStringList({ "A->1", "A->2" }));
    // Every channel of the recorder can be triggered for recording: its analog ones and those of
    // its IP cameras.
    EXPECT_EQ(linkageChannels.size(), 8);
    EXPECT_EQ(exceptionRows, QStringList({ "A->1", "A->2" }));
}

TEST_F(DeviceConfigClientTest, TheLobbyRecorderTakesFirmwareOnItsOtherPageAndRebootsOnOK)
{
    enum Stage { Page, Open, Upgrading, Asked, Rebooted, Closing, Done };
    ClientStages<Stage> stages(Page);
    TempDir dir;
    // The folder and the name are joined as they are, so the folder's text has to end with a
    // separator.
    const QString firmware = QString::fromStdString(dir.Dir()) + "DVR-4P4_V4.2.dav";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the client opens it.
    std::ofstream(QFile::encodeName(firmware).toStdString(), std::ios::binary) << "firmware";
    int barShown = -1;
    std::vector<bool> lockedEnabled;
    bool asked = false;
    bool offline = false;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                const Ui_DeviceWndConfig& ui = config->Form();
                ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowOther);
                // The path is put straight into the box; choosing a file with the file dialog is
                // the matter of another test.
                ui.m_pcomboBox_Updatefile->clear();
                ui.m_pcomboBox_Updatefile->addItem(firmware);
                ui.m_ppushButton_Update->click();
                stages.Next(Upgrading);
                return;
            }
            case Upgrading: {
                // Taken at the second poll's 40 %.
                if (!config || config->Form().m_pprogressBar_Update->value() < 40)
                    return;
                const Ui_DeviceWndConfig& ui = config->Form();
                barShown = ui.m_pprogressBar_Update->value();
                // The list names its type because the widgets are of different classes. All seven
                // could disturb an upgrade, so each has to be locked while it runs.
                for (QWidget* widget : std::initializer_list<QWidget*> { ui.m_pListWidget, ui.m_pDefaultBtn,
                         ui.m_pRebootBtn, ui.m_pSaveBtn, ui.m_pImportCfgBtn, ui.m_pExportCfgBtn,
                         ui.m_ppushButton_Update })
                    lockedEnabled.push_back(widget->isEnabled());
                KeepPicture(*config, QStringLiteral("dc-upgrade.png"));
                stages.Next(Asked);
                return;
            }
            case Asked: {
                // The question that follows the finished upgrade. Accepting it is what makes the
                // recorder reboot.
                CWarningDlg* box = Question(modal, "Upgrade is successful.");
                if (!box)
                    return;
                asked = true;
                QCoreApplication::processEvents();
                Keep(OnXScreen() ? XScreen() : Grab(*box), QStringLiteral("dc-reboot.png"));
                box->accept();
                stages.Next(Rebooted);
                return;
            }
            case Rebooted:
                // The handle is negative once the window has let the upgrade go. Closing earlier
                // would meet a job still open.
                if (!config || config->UpgradeHandle() >= 0)
                    return;
                CloseWindow(*config);
                stages.Next(Closing);
                return;
            case Closing: {
                if (QApplication::activeModalWidget())
                    return;
                // Asks the client's own device list, since the test wants the client to notice
                // that the recorder has gone.
                const auto device = Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->FindDevice("Lobby DVR");
                offline = !device.Empty() && !device->m_bOnline.load();
                // The stage repeats until the recorder is seen offline; if that never happens, the
                // limit of a minute ends the run with offline still false.
                if (offline)
                    stages.Finish(Done, window);
                return;
            }
            case Done:
                return;
            }
        },
        [](QWidget* modal) { return IsConfigWindow(modal) || Question(modal, "Upgrade is successful."); });

    EXPECT_GE(int(stages.Current()), int(Asked)) << "stood at stage " << stages.Current();
    EXPECT_GE(barShown, 40);
    // Together with the check before it, this places the reading within the upgrade and not after
    // it.
    EXPECT_LT(barShown, 100);
    EXPECT_EQ(lockedEnabled, std::vector<bool>(7, false));
    EXPECT_TRUE(asked);
    EXPECT_EQ(CorlinkSim_RebootCount("dvr"), 1);
    EXPECT_TRUE(offline);
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

TEST_F(DeviceConfigClientTest, TheLobbyRecordersConfigurationFileBringsItsNameBack)
{
    enum Stage { Page, Open, Exporting, Exported, Renamed, Importing, Imported, Closing, Done };
    ClientStages<Stage> stages(Page);
    TempDir dir;
    const QString file = QString::fromStdString(dir.Dir()) + "lobby.bin";
    std::string renamedOnDevice;
    // The file dialog if one is up and visible, otherwise null. It also serves as the test for
    // modals left to the step.
    const auto chooser = [](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        return dialog && dialog->isVisible() ? dialog : nullptr;
    };
    const auto choose = [](QFileDialog* dialog, const QString& path) {
        dialog->selectFile(path);
        // Called by its name through the meta-object, as the file dialog's own accept is
        // protected. Queued, so the dialog closes after the step has returned.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    };
    RunConfigClient(stages, [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open:
                ClickSoon(config->Form().m_pExportCfgBtn);
                stages.Next(Exporting);
                return;
            case Exporting:
                if (QFileDialog* dialog = chooser(modal)) {
                    choose(dialog, file);
                    stages.Next(Exported);
                }
                return;
            case Exported: {
                // The export has written the file. Renaming before this could put the new name
                // into the exported settings, and the import would then prove nothing.
                if (!config || !QFile::exists(file))
                    return;
                const Ui_DeviceWndConfig& ui = config->Form();
                ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowGeneral);
                ui.m_plineEdit_DeviceName->setText(QStringLiteral("Lobby DVR Renamed"));
                // Saved to the recorder, so that the import has something to undo there.
                ClickSoon(ui.m_pSaveBtn);
                stages.Next(Renamed);
                return;
            }
            case Renamed:
                // The import may start only after the new name has reached the recorder, or the
                // two writes could overtake each other.
                if (!config || LobbyName() != "Lobby DVR Renamed")
                    return;
                renamedOnDevice = LobbyName();
                ClickSoon(config->Form().m_pImportCfgBtn);
                stages.Next(Importing);
                return;
            case Importing:
                if (QFileDialog* dialog = chooser(modal)) {
                    choose(dialog, file);
                    stages.Next(Imported);
                }
                return;
            case Imported:
                // The old name on the recorder is the sign that the imported settings are in
                // force.
                if (!config || LobbyName() != "Lobby DVR")
                    return;
                CloseWindow(*config);
                stages.Next(Closing);
                return;
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        [chooser](QWidget* modal) { return IsConfigWindow(modal) || chooser(modal); });

    EXPECT_EQ(int(stages.Current()), int(Done)) << "stood at stage " << stages.Current();
    EXPECT_EQ(renamedOnDevice, "Lobby DVR Renamed");
    EXPECT_EQ(LobbyName(), "Lobby DVR");
    // The import restarts this recorder.
    EXPECT_EQ(CorlinkSim_RebootCount("dvr"), 1);
}

TEST_F(DeviceConfigClientTest, TheLobbyRecordersOtherAndZeroChannelPagesShowTheirSettings)
{
    enum Stage { Page, Open, Closing, Done };
    ClientStages<Stage> stages(Page);
    QString baud, zeroMode;
    QStringList tabs;
    int settingsHeight = 0;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget*, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                const Ui_DeviceWndConfig& ui = config->Form();
                ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowOther);
                // The tab titles depend on what the recorder can do, so all of them are collected.
                for (int tab = 0; tab < ui.m_pTabWidgetOther->count(); ++tab)
                    tabs << ui.m_pTabWidgetOther->tabText(tab);
                ui.m_pTabWidgetOther->setCurrentIndex(0);
                baud = ui.m_pcomboBox_bps->currentText();
                KeepPicture(*config, QStringLiteral("other-page.png"));
                ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowZeroChannel);
                zeroMode = ui.m_pcomboBox_zero_bitrate->currentText();
                // Makes the layout take effect now. The page was brought up in this same step, and
                // the button's height would otherwise be the one from before.
                ui.formLayout_8->activate();
                settingsHeight = ui.m_ppushButton_zero_settings->height();
                KeepAndClose(*config, QStringLiteral("zero-page.png"));
                stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        });

    EXPECT_EQ(int(stages.Current()), int(Done)) << "stood at stage " << stages.Current();
    EXPECT_EQ(tabs, QStringList({ "RS232 Settings", "Update and Control" }));
    EXPECT_FALSE(baud.isEmpty());
    EXPECT_EQ(zeroMode, "2048Kbps");
    // A button of one line of text, not stretched over the page's free height.
    EXPECT_GT(settingsHeight, 0);
    // A button that filled the free height of the page would be far taller than this.
    EXPECT_LE(settingsHeight, 30);
}

TEST_F(DeviceConfigClientTest, TheBranchRecordersATMPageOffersItsProtocolsAndTheTransactionRules)
{
    // The window of the Branch DVR is opened by name in the call below, and this flag has the
    // client store it first.
    m_business.m_bBranch = true;
    enum Stage { Page, Open, Rules, Closing, Done };
    ClientStages<Stage> stages(Page);
    QStringList types;
    bool rules = false;
    RunConfigClient(
        stages,
        [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                const Ui_DeviceWndConfig& ui = config->Form();
                ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowATM);
                // The fields of the page are of use once the function is switched on. The edit is
                // undone when the dialog closes.
                ui.m_pcheckBox_EnableATM->setChecked(true);
                for (int i = 0; i < ui.m_pcomboBox_ATM_Type->count(); ++i)
                    types << ui.m_pcomboBox_ATM_Type->itemText(i);
                // The last entry is the customized protocol, the last of the three expected below.
                ui.m_pcomboBox_ATM_Type->setCurrentIndex(ui.m_pcomboBox_ATM_Type->count() - 1);
                KeepPicture(*config, QStringLiteral("atm-page.png"));
                ClickSoon(ui.m_pButton_Transaction_Set);
                stages.Next(Rules);
                return;
            }
            case Rules:
                // The page's own edit is undone, so nothing is left to save.
                if (!KeepDialogAndLeave<CTransactionSet>(modal, QStringLiteral("atm-transaction.png"),
                        [](CDeviceConfig& owner) { owner.Form().m_pcheckBox_EnableATM->setChecked(false); }))
                    return;
                rules = true;
                stages.Next(Closing);
                return;
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        ConfigWindowOr<CTransactionSet>(),
        QStringLiteral("Branch DVR"));

    EXPECT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current();
    EXPECT_EQ(types, QStringList({ "Teller Net A", "Teller Net B", "Customize" }));
    EXPECT_TRUE(rules);
}

TEST_F(DeviceConfigClientTest, ARecorderWithRemoteControlsOpensTheirDialogFromItsOtherPage)
{
    // The Lobby DVR reports the type that has remote controls.
    CORLINK_DEVICECFG_V40 record {};
    ASSERT_TRUE(CorlinkSim_GetConfig("dvr", CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
    // Changed before the client starts, since the window decides by the type whether the remote
    // control button is offered.
    record.deviceType = 31;
    ASSERT_TRUE(CorlinkSim_SetConfig("dvr", CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record));
    enum Stage { Page, Open, Dialog, Closing, Done };
    ClientStages<Stage> stages(Page);
    QString title;
    RunConfigClient(
        stages,
        [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open: {
                const Ui_DeviceWndConfig& ui = config->Form();
                ui.m_pListWidget->setCurrentRow(CDeviceConfig::kRowOther);
                // Queued as the others are: the dialog it opens is modal.
                ClickSoon(ui.m_pBtnSet);
                stages.Next(Dialog);
                return;
            }
            case Dialog:
                if (auto* dialog = KeepDialogAndLeave<CRemoteControlSet>(modal, QStringLiteral("remote-control.png"))) {
                    // Read after the cancel but within the same step, while the dialog object is
                    // still there.
                    title = dialog->GetTitle();
                    stages.Next(Closing);
                }
                return;
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        ConfigWindowOr<CRemoteControlSet>());

    EXPECT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current();
    EXPECT_EQ(title, "Remote Control Config");
}

TEST_F(DeviceConfigClientTest, AnEmptyNameOrHttpPortIsRefusedAtItsFieldAndNothingIsSent)
{
    // What a case needs: the page, the field to empty and the message expected at it. The field is
    // a function because the form exists only once the window is open.
    struct Case {
        const char* what;
        int row;
        std::function<QLineEdit*(Ui_DeviceWndConfig&)> field;
        const char* message;
    };
    const Case cases[] = {
        { "name", CDeviceConfig::kRowGeneral, [](Ui_DeviceWndConfig& ui) { return ui.m_plineEdit_DeviceName; },
            "Device name cannot be empty." },
        { "http port", CDeviceConfig::kRowNetwork, [](Ui_DeviceWndConfig& ui) { return ui.m_plineEdit_HttpPort; },
            "Http port range is 1-65535." },
    };
    // Run through once for each case. Closing goes back to Page while cases are left, so each
    // starts with a fresh window and unedited values.
    enum Stage { Page, Open, Emptied, Saved, Closing, Done };
    ClientStages<Stage> stages(Page);
    size_t next = 0;
    struct Seen {
        QString tip;
        bool focused = false;
        int row = -1;
        QString toast;
        uint64_t sets = 0;
    };
    std::vector<Seen> seen;
    RunConfigClient(stages, [&](CMainWindow* window, QWidget*, CDeviceConfig* config) {
        switch (stages.Current()) {
        case Page:
            return;
        case Open:
            if (!ShowRow(config, cases[next].row))
                return;
            stages.Next(Emptied);
            return;
        case Emptied: {
            Ui_DeviceWndConfig& ui = config->Form();
            // The tip and the notice may still be up from the case before; both are hidden so that
            // what is seen later belongs to this one.
            CToolTip::HideTipImmediately();
            if (CInformationDlg::Instance())
                CInformationDlg::Instance()->hide();
            // Reset after the page was read and just before the save, so a single call to write
            // settings shows up as more than zero.
            CorlinkSim_ResetCallCounts();
            cases[next].field(ui)->clear();
            ClickSoon(ui.m_pSaveBtn);
            stages.Next(Saved);
            return;
        }
        case Saved: {
            // The click is queued: on a loaded machine the tip may come late.
            if (!config || !stages.Stood(500) || (CToolTip::text().isEmpty() && !stages.Stood(10000)))
                return;
            Ui_DeviceWndConfig& ui = config->Form();
            Seen one;
            one.tip = CToolTip::text();
            one.focused = cases[next].field(ui)->hasFocus();
            one.row = ui.m_pListWidget->currentRow();
            // The notice window may not exist yet, and after a hide it keeps its old text. So its
            // text counts just while it is visible.
            one.toast = CInformationDlg::Instance() && CInformationDlg::Instance()->isVisible() ? Toast() : QString();
            one.sets = CorlinkSim_CallCount("CORLINK_SetDVRConfig");
            seen.push_back(one);
            KeepPicture(*config, QStringLiteral("dc-empty-%1.png").arg(next));
            // Counted on before the window closes, so from here next is the number of finished
            // cases.
            ++next;
            CloseWindow(*config);
            stages.Next(Closing);
            return;
        }
        case Closing:
            if (QApplication::activeModalWidget())
                return;
            if (next < std::size(cases)) {
                // The window has closed by now, and the stage Page has RunConfigClient open it
                // again.
                stages.Next(Page);
                return;
            }
            // Ended here directly, as the check for open modals was made at the top of this stage.
            stages.Finish(Done, window);
            return;
        case Done:
            return;
        }
    });
    // Fatal, because the loop below takes the cases and the results by the same index.
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(seen[i].tip, QString::fromLatin1(cases[i].message));
        EXPECT_TRUE(seen[i].focused);
        EXPECT_EQ(seen[i].row, cases[i].row);
        EXPECT_EQ(seen[i].toast, QString()) << "reported as saved";
        EXPECT_EQ(seen[i].sets, 0u) << "sent";
    }
    EXPECT_EQ(LobbyName(), "Lobby DVR");
}

TEST_F(DeviceConfigClientTest, APortChangeAsksToRebootAsTheRecordersFamilyAndItsOwnCapabilitySay)
{
    // Compared in full, so another wording or a second question shows as a difference.
    const QString question =
        QStringLiteral("Save successful. The parameters will take effect after rebooting device, reboot now?");
    static const char* const kHttpReboots =
        "<BasicCapability version=\"2.0\"><SoftwareCapability><RtspSupport>1</RtspSupport><NeedReboot>"
        "<NetPortChange>1</NetPortChange><HttpPortChange>1</HttpPortChange></NeedReboot></SoftwareCapability>"
        "</BasicCapability>";
    static const char* const kTwoCards =
        "<BasicCapability version=\"2.0\"><HardwareCapability><MultiNetworkCard>1</MultiNetworkCard>"
        "<NetworkCardNumber>2</NetworkCardNumber><BondingSupport>1</BondingSupport></HardwareCapability>"
        "<SoftwareCapability><RtspSupport>1</RtspSupport><NeedReboot><NetPortChange>1</NetPortChange>"
        "</NeedReboot></SoftwareCapability></BasicCapability>";
    // The ability document takes effect for its case and those after it; null leaves the
    // recorder's present one. The cases that use the demo's own document therefore stand first.
    struct Case {
        const char* what;
        const char* ability;
        std::function<QLineEdit*(Ui_DeviceWndConfig&)> field;
        const char* value;
        QString asked;
        QString toast;
    };
    const Case cases[] = {
        { "device port", nullptr, [](Ui_DeviceWndConfig& ui) { return ui.m_plineEdit_DevicePort; }, "8001",
            question, QString() },
        // Its family keeps an HTTP port without a reboot, and it says no other.
        { "http port", nullptr, [](Ui_DeviceWndConfig& ui) { return ui.m_plineEdit_HttpPort; }, "8081", QString(),
            QStringLiteral("Save successful.") },
        // What the device says of itself holds.
        { "http port it says needs one", kHttpReboots, [](Ui_DeviceWndConfig& ui) { return ui.m_plineEdit_HttpPort; },
            "8082", question, QString() },
        // Two cards: the port is the cards' record's.
        { "device port of two cards", kTwoCards, [](Ui_DeviceWndConfig& ui) { return ui.m_plineEdit_DevicePort; },
            "8002", question, QString() },
    };
    enum Stage { Page, Open, Changed, Saved, Closing, Done };
    ClientStages<Stage> stages(Page);
    size_t next = 0;
    std::vector<QString> asked;
    std::vector<QString> toasts;
    // All the questions and notices of a case in one text, so that none, one and several can be
    // compared alike. The widget may be gone by then, and the title still identifies a plain
    // message box.
    const auto questions = [this]() {
        QStringList texts;
        for (const ModalSeen& one : m_seen) {
            if (qobject_cast<CWarningDlg*>(one.widget.data()) || one.title == QLatin1String("Information"))
                texts << one.text;
        }
        return texts.join(QLatin1Char('|'));
    };
    RunConfigClient(stages, [&](CMainWindow* window, QWidget*, CDeviceConfig* config) {
        switch (stages.Current()) {
        case Page:
            return;
        case Open:
            // The ports are on the first tab, which is set before the wait for the row so that the
            // page is up when it is edited.
            config->Form().tabWidget->setCurrentIndex(0);
            if (!ShowRow(config, CDeviceConfig::kRowNetwork))
                return;
            stages.Next(Changed);
            return;
        case Changed:
            // Forgets the modals of the case before, such as a question raised when its window was
            // closed.
            m_seen.clear();
            if (CInformationDlg::Instance())
                CInformationDlg::Instance()->hide();
            cases[next].field(config->Form())->setText(QLatin1String(cases[next].value));
            // The second card of the world has no address of its own.
            if (cases[next].ability == kTwoCards)
                config->Form().m_plineEdit_IPAddress_6->setText(QStringLiteral("127.0.0.3"));
            ClickSoon(config->Form().m_pSaveBtn);
            stages.Next(Saved);
            return;
        case Saved:
            // A fixed wait: some cases expect no question, and its absence can be told only after
            // giving it time to appear.
            if (!config || !stages.Stood(1500))
                return;
            asked.push_back(questions());
            toasts.push_back(CInformationDlg::Instance() && CInformationDlg::Instance()->isVisible() ? Toast()
                                                                                                     : QString());
            // Taken before next is counted on, so the number in the file name is that of the case.
            KeepPicture(*config, QStringLiteral("dc-port-%1.png").arg(next));
            ++next;
            CloseWindow(*config);
            stages.Next(Closing);
            return;
        case Closing:
            if (QApplication::activeModalWidget())
                return;
            if (next == std::size(cases)) {
                stages.Finish(Done, window);
                return;
            }
            // Replaced while no window is open, before the next one reads what the recorder can
            // do.
            if (cases[next].ability)
                CorlinkSim_SetAbilityDocument("dvr", 1, cases[next].ability);
            stages.Next(Page);
            return;
        case Done:
            return;
        }
    });
    ASSERT_EQ(asked.size(), std::size(cases));
    for (size_t i = 0; i < asked.size(); ++i) {
        // Names the case in each failure, since the two checks look the same for all of them.
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(asked[i], cases[i].asked);
        EXPECT_EQ(toasts[i], cases[i].toast);
    }
}

// The Warehouse encoder's Wi-Fi settings from its Network page: the keys
// masked, the networks around it listed, and certificate uploads under way
// for WPA2 Enterprise.
TEST_F(DeviceConfigClientTest, TheWarehouseEncodersWifiSettingsListItsNetworksAndUploadCertificates)
{
    m_business.m_bWarehouse = true;
    m_recorder = QStringLiteral("Warehouse encoder");
    // Lies in the test's own folder, and its path is typed into both certificate fields.
    const std::string certificate = m_dir.File("user.pem");
    std::ofstream(certificate) << "-----BEGIN CERTIFICATE-----\n";
    // Two hundred polls at the same point: the upload goes on for as long as the test looks at it,
    // and ends when the test stops it.
    std::vector<CorlinkSim_JobStep> uploading(200, CorlinkSim_JobStep { 2, 45 });
    ASSERT_TRUE(CorlinkSim_SetJobScript("encoder", CORLINK_SIM_JOB_UPLOAD, uploading));
    enum Stage { Page, Open, Read, Settings, List, Enterprise, Closing, Done };
    ClientStages<Stage> stages(Page);
    QString keyEcho;
    int networks = 0;
    bool uploading1 = false;
    // Needed at the very end, when the Wi-Fi dialog is on top and config is null.
    CDeviceConfig* owner = nullptr;
    const auto field = [](QWidget* dialog, const char* name) { return dialog->findChild<QLineEdit*>(QLatin1String(name)); };
    const auto click = [](QWidget* dialog, const char* name) {
        dialog->findChild<QAbstractButton*>(QLatin1String(name))->click();
    };
    RunConfigClient(
        stages,
        [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open:
                owner = config;
                config->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowNetwork);
                stages.Next(Read);
                return;
            case Read:
                if (!config || !config->IsRowRead(CDeviceConfig::kRowNetwork))
                    return;
                // The Wi-Fi button works with the settings read from the encoder, hence the stage
                // before it that waits for the row.
                ClickSoon(config->Form().m_pWifiBtn);
                stages.Next(Settings);
                return;
            case Settings: {
                auto* dialog = qobject_cast<CWifiSettings*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                // The kind of security first, as it decides which fields the dialog shows; the
                // name and the key are filled in afterwards.
                click(dialog, "radioButton_WPA2PSK");
                field(dialog, "lineEdit_SSID")->setText("Warehouse-Office");
                field(dialog, "lineEdit_KEY_1")->setText("forklift-2026");
                // Kept as text, so that a run which never got here leaves it empty. As a number, a
                // default of 0 would look like the mode for plain text.
                keyEcho = QString::number(int(field(dialog, "lineEdit_KEY_1")->echoMode()));
                KeepPicture(*dialog, QStringLiteral("wifi-settings.png"));
                ClickSoon(dialog->findChild<QAbstractButton*>(QStringLiteral("m_pSelectBtn")));
                stages.Next(List);
                return;
            }
            case List: {
                auto* select = qobject_cast<CWifiSelect*>(modal);
                // The list is filled after the dialog has come up, so it gets a moment before its
                // rows are counted.
                if (!select || !select->isVisible() || !stages.Stood(300))
                    return;
                auto* table = select->findChild<CTableView*>(QStringLiteral("tableWidget"));
                networks = table->GetRowCount();
                table->setCurrentIndex(table->SetIndex(1, 1));
                KeepPicture(*select, QStringLiteral("wifi-list.png"));
                // Dismissed without taking the chosen network over; the settings dialog below it
                // becomes the active modal again.
                select->done(0);
                stages.Next(Enterprise);
                return;
            }
            case Enterprise: {
                auto* dialog = qobject_cast<CWifiSettings*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                // The order matters: the enterprise choice brings up its methods, the method its
                // fields, and the texts go in last.
                click(dialog, "radioButton_WPA2_Enterprise");
                click(dialog, "m_pradioButton_TLS");
                field(dialog, "m_plineEdit_Identity")->setText("encoder-7");
                field(dialog, "m_plineEdit_Password")->setText("key-pass");
                for (const char* path : { "m_pCAPath", "m_pUserPath" })
                    dialog->findChild<CPathComboBox*>(QLatin1String(path))->setEditText(QString::fromStdString(certificate));
                // Both uploads are started so that the dialog has to keep two jobs apart.
                click(dialog, "m_pBtnCAUpload");
                click(dialog, "m_pBtnUserUpload");
                // Polls made by hand, so the progress is on the dialog at once and the picture
                // does not depend on when a timer fires.
                dialog->OnCAUploadTimer();
                dialog->OnUserUploadTimer();
                // One open job for each certificate, counted while both are under way.
                uploading1 = CorlinkSim_OpenJobCount() == 2;
                KeepPicture(*dialog, QStringLiteral("wifi-enterprise.png"));
                // Both uploads stopped before the dialog goes.
                click(dialog, "m_pBtnCAUpload");
                click(dialog, "m_pBtnUserUpload");
                dialog->reject();
                // Queued, so it reaches the window after the dialog has gone.
                CloseWindow(*owner);
                stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        [](QWidget* modal) {
            return IsConfigWindow(modal) || qobject_cast<CWifiSettings*>(modal) != nullptr
                || qobject_cast<CWifiSelect*>(modal) != nullptr;
        });
    ASSERT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current();
    EXPECT_EQ(keyEcho, QString::number(int(QLineEdit::Password)));
    EXPECT_EQ(networks, 4);
    EXPECT_TRUE(uploading1);
    // Stopping the uploads has closed their jobs on the encoder too.
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

// Two of the Lobby DVR's found files backed up to its USB stick from the
// Files page, then two found pictures exported to a folder.
TEST_F(DeviceConfigClientTest, TheLobbyRecordersFilesAreBackedUpToUsbAndItsPicturesExported)
{
    enum Stage { Page, Open, Records, Backup, Backing, Snapshots, Export, Exporting, Closing, Done };
    ClientStages<Stage> stages(Page);
    // Takes the exported pictures and lives until the end of the test, so the client can write to
    // it during the whole run.
    TempDir folder;
    int barWhileRunning = -1;
    bool captionKept = false;
    QString backedUp, exported;
    CDeviceConfig* owner = nullptr;
    // Direct clicks inside the backup and export dialogs, whose effect is read in the statements
    // that follow.
    const auto press = [](QWidget* dialog, const char* name) {
        dialog->findChild<QPushButton*>(QLatin1String(name))->click();
    };
    RunConfigClient(
        stages,
        [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            switch (stages.Current()) {
            case Page:
                return;
            case Open:
                owner = config;
                if (SearchOnRow(*config, CDeviceConfig::kRowFiles, config->Form().m_pFileSearchBtn))
                    stages.Next(Records);
                return;
            case Records: {
                // At least two files to tick, and half a second for the table to settle after the
                // search.
                if (!config || config->Form().m_pFileTableView->GetRowCount() < 2 || !stages.Stood(500))
                    return;
                CTableView* files = config->Form().m_pFileTableView;
                files->SetCheckState(0, 0, true);
                files->SetCheckState(1, 0, true);
                ClickSoon(config->Form().m_pFileBackupBtn);
                stages.Next(Backup);
                return;
            }
            case Backup: {
                auto* dialog = qobject_cast<CRemoteBackup*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                auto* disks = dialog->findChild<QComboBox*>(QStringLiteral("m_pcomboBoxDisk"));
                // The disks are read from the recorder, so the stick may be missing from the list
                // on the first passes.
                if (!disks || disks->findText(QStringLiteral("USB1")) < 0)
                    return;
                disks->setCurrentIndex(disks->findText(QStringLiteral("USB1")));
                press(dialog, "m_pStartBtn");
                // Two polls by hand bring the bar to a value between its ends; the check is for
                // more than 0 and less than 100.
                dialog->BackupOnTimer();
                dialog->BackupOnTimer();
                barWhileRunning = dialog->findChild<QProgressBar*>(QStringLiteral("m_pprogressBar_Backup"))->value();
                KeepPicture(*dialog, QStringLiteral("remote-backup.png"));
                stages.Next(Backing);
                return;
            }
            case Backing: {
                auto* dialog = qobject_cast<CRemoteBackup*>(modal);
                if (!dialog)
                    return;
                // Goes on polling, once in each pass, until the device says that the backup is
                // done. The notice is read in the first pass after that.
                if (dialog->IsRunning()) {
                    dialog->BackupOnTimer();
                    return;
                }
                backedUp = Toast();
                press(dialog, "m_pConfirmBtn");
                stages.Next(Snapshots);
                return;
            }
            case Snapshots:
                if (!config)
                    return;
                // The first pass finds the radio button unchecked and starts the search; the
                // following ones find it checked and wait for the rows, so the search is not
                // started twice.
                if (config->Form().m_pSnapshotFileList->GetRowCount() < 2) {
                    if (!config->Form().m_pSnapshotFileRadio->isChecked())
                        SearchSnapshotsOfTheLastDay(config->Form());
                    return;
                }
                config->Form().m_pSnapshotFileList->SetCheckState(0, 0, true);
                config->Form().m_pSnapshotFileList->SetCheckState(1, 0, true);
                ClickSoon(config->Form().m_pBtnExportPic);
                stages.Next(Export);
                return;
            case Export: {
                auto* dialog = qobject_cast<CExportPicture*>(modal);
                if (!dialog || !dialog->isVisible())
                    return;
                // The folder is given to the path box directly, which spares the test a folder
                // dialog.
                dialog->findChild<CPathComboBox*>(QStringLiteral("m_pFilePath"))->addItem(QString::fromStdString(folder.Dir()));
                press(dialog, "m_pStartBtn");
                stages.Next(Exporting);
                return;
            }
            case Exporting: {
                auto* dialog = qobject_cast<CExportPicture*>(modal);
                // The closing notice begins with these words; the numbers of successes and
                // failures in it are compared after the run.
                if (!dialog || !Toast().startsWith(QLatin1String("Export pictures")))
                    return;
                exported = Toast();
                const QImage kept = KeepPicture(*dialog, QStringLiteral("remote-export.png"));
                // The caption the first progress report shows is on the picture.
                auto* caption = dialog->findChild<QLabel*>(QStringLiteral("m_plabel"));
                // The kept picture is the whole screen or the dialog alone, so the caption's place
                // is mapped to the one or the other.
                const QPoint at = OnXScreen() ? caption->mapToGlobal(QPoint(0, 0)) : caption->mapTo(dialog, QPoint(0, 0));
                // Visible according to Qt and readable in the picture: the contrast is measured
                // within the box of the text, so a caption not yet painted fails.
                captionKept = caption->isVisible()
                              && Contrast::TextContrast(kept, Contrast::TextBox(*caption).translated(at)) >= 3.0;
                press(dialog, "m_pConfirmBtn");
                CloseWindow(*owner);
                stages.Next(Closing);
                return;
            }
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        [](QWidget* modal) {
            return IsConfigOrProgress(modal) || qobject_cast<CRemoteBackup*>(modal) != nullptr
                || qobject_cast<CExportPicture*>(modal) != nullptr;
        });
    ASSERT_GE(int(stages.Current()), int(Closing)) << "stood at stage " << stages.Current();
    EXPECT_GT(barWhileRunning, 0);
    EXPECT_LT(barWhileRunning, 100);
    EXPECT_EQ(backedUp, "Backup is complete.");
    EXPECT_EQ(exported, "Export pictures successful:(2), failed:(0)");
    EXPECT_TRUE(captionKept) << "the export dialog's \"Export File:\" caption is missing from its picture";
}

namespace {

// How a backup of the Files page ends: the device's script (none: its own,
// to done), the notice and whether the disk has less room after it.
struct BackupEnd {
    const char* name;
    // The steps the simulated device goes through for the job. An empty list leaves the device to
    // its own course.
    std::vector<CorlinkSim_JobStep> script;
    const char* notice;
    // Decides which free space is expected in the end: less by the file's size, or unchanged.
    bool written;
};

// Gives a failed case its name in the output instead of the bytes of the structure. It has to stay
// in the namespace of BackupEnd to be found.
void PrintTo(const BackupEnd& end, std::ostream* out)
{
    *out << end.name;
}

// The backup of the Files page driven through the X server, as a user's
// mouse does: while the disk list is open the server hands it every press.
class RemoteBackupClientTest : public DeviceConfigClientTest, public ::testing::WithParamInterface<BackupEnd> {
protected:
    void SetUp() override
    {
        // Skipped before the client's setup, because without an X server none of the clicks could
        // be sent.
        if (!OnXScreen())
            GTEST_SKIP() << "the clicks go through the X server";
        DeviceConfigClientTest::SetUp();
    }
    // The megabytes the request's files fill, whole ones rounded up; -1 for
    // another request.
    static int64_t WrittenMB(const CorlinkSim_BackupRequest& request)
    {
        auto sent = std::make_unique<CORLINK_BACKUP_NAME_PARAM>();
        // A request made by another call or of another size does not hold this record, and reading
        // it as one would give nonsense.
        if (request.call != "CORLINK_BackupByName" || request.record.size() != sizeof *sent)
            return -1;
        // Copied into a record of its own, because the request is kept as plain bytes.
        memcpy(sent.get(), request.record.data(), sizeof *sent);
        uint64_t bytes = 0;
        // Bound by the count and by the size of the array, so a count too large for the record
        // does not lead past its end.
        for (uint32_t i = 0; i < sent->fileCount && i < std::size(sent->file); ++i)
            bytes += sent->file[i].fileSize;
        // Rounds up by adding one byte less than a megabyte: 1 byte gives 1, 1048576 bytes give 1,
        // 1048577 give 2, and no bytes give 0.
        return int64_t((bytes + (uint64_t(1) << 20) - 1) >> 20);
    }
    static int64_t FreeMB(const std::string& disk)
    {
        // The first disk of that name. The -1 after the loop cannot be taken for a full disk,
        // whose free space is 0.
        for (const CorlinkSim_BackupDisk& each : CorlinkSim_BackupDisks("dvr"))
            if (each.name == disk)
                return each.freeSpace;
        return -1;
    }
    // Where a cell's check box is on the screen.
    static QPoint CheckBoxAt(CTableView* table, int row, int column)
    {
        // The cell's rectangle is in the viewport's coordinates, which is why the viewport maps
        // the point to the screen.
        const QRect cell = table->visualRect(table->SetIndex(row, column));
        const int indicator = table->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, table);
        const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        // The middle of the box: with a margin of 3 and a box 16 wide it is 11 to the right of the
        // cell's left edge. The sizes come from the style, so the spot moves with it.
        return table->viewport()->mapToGlobal(QPoint(cell.left() + margin + indicator / 2, cell.center().y()));
    }
    // Shown on the X screen.
    static bool Exposed(const QWidget* widget)
    {
        // Takes null as not shown, so a caller can hand over a widget that may not have been made
        // yet.
        return widget && widget->isVisible() && widget->window()->windowHandle()
            && widget->window()->windowHandle()->isExposed();
    }
};

}  // namespace

// A found file of the Lobby DVR backed up to its USB stick with the mouse:
// ticked, Backup, Get Disk Info, USB1 picked from the list, and Start at
// once, before the client has closed the list (a quick hand, or a busy
// client). That Start runs the backup; its end shows its notice on the
// screen and the stick's room, on the device and in the dialog, less by what
// was written, or as it was after a failure.
TEST_P(RemoteBackupClientTest, AFileBackedUpWithTheMouseEndsWithItsNoticeAndTheRoomLeft)
{
    const BackupEnd& end = GetParam();
    // Set before the client starts, so the first backup job already follows it.
    ASSERT_TRUE(CorlinkSim_SetJobScript("dvr", CORLINK_SIM_JOB_BACKUP, end.script));
    enum Stage { Page, Open, Search, Records, Ticked, Dialog, Listed, Opened, Started, Running, Leave, Closing, Done };
    ClientStages<Stage> stages(Page);
    XInput input;
    ASSERT_TRUE(input.IsOpen()) << "no X screen with XTest";
    const int64_t freeBefore = FreeMB("USB1");
    // The expected room after the backup is worked out from this value, so the demo's figure is
    // made sure of first.
    ASSERT_EQ(freeBefore, 2048);
    // The stage at the last call of the step. A run given up jumps to Done without another call,
    // so this still tells where it stood.
    Stage reached = Page;
    int tick = -1;
    uint64_t listReads = 0;
    bool firstStartRan = false;
    // Separates the two starts: a backup that runs after the second one does not count for the
    // first.
    bool startedAgain = false;
    QString afterFirstStart, notice, freeShown;
    bool freeLabelShown = false;
    // Set in the stage Dialog. The two helpers below use it without a check, so they may be called
    // from that stage on.
    CRemoteBackup* dialog = nullptr;
    const auto disks = [&]() { return dialog->findChild<QComboBox*>(QStringLiteral("m_pcomboBoxDisk")); };
    const auto button = [&](const char* name) { return dialog->findChild<QPushButton*>(QLatin1String(name)); };
    RunConfigClient(
        stages,
        [&](CMainWindow* window, QWidget* modal, CDeviceConfig* config) {
            // Noted at the top of each call, before the step can move the stage on.
            reached = stages.Current();
            switch (stages.Current()) {
            case Page:
                return;
            case Open:
                config->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowFiles);
                stages.Next(Search);
                return;
            case Search:
                // The button has to be on the screen, not just read, since the press goes to a
                // point there.
                if (!config || !config->IsRowRead(CDeviceConfig::kRowFiles)
                    || !Exposed(config->Form().m_pFileSearchBtn) || !stages.Stood(300))
                    return;
                // From a day back: just after midnight today holds no whole file.
                config->Form().m_pFileStartDateTimeEdit->setDateTime(QDateTime::currentDateTime().addDays(-1));
                input.Click(config->Form().m_pFileSearchBtn);
                stages.Next(Records);
                return;
            case Records: {
                // The table shows its last rows once the rows came: the last
                // whole file, before the one still recorded (empty at the top
                // of an hour), is ticked once laid out and painted.
                CTableView* files = config ? config->Form().m_pFileTableView : nullptr;
                // The last but one row if there are several, else the only one: 5 rows give index
                // 3, 1 row gives 0, and an empty or covered table gives -1.
                tick = files ? files->GetRowCount() - (files->GetRowCount() > 1 ? 2 : 1) : -1;
                // While the cell is not fully in view the clock is set back, so the 300
                // milliseconds below count from the moment it is.
                if (tick < 0 || !files->viewport()->rect().contains(files->visualRect(files->SetIndex(tick, 0)))) {
                    stages.Restart();
                    return;
                }
                if (!stages.Stood(300))
                    return;
                input.Click(CheckBoxAt(files, tick, 0));
                stages.Next(Ticked);
                return;
            }
            case Ticked:
                if (!config
                    || config->Form().m_pFileTableView->SetIndex(tick, 0).data(Qt::CheckStateRole).toInt() != Qt::Checked)
                    return;
                input.Click(config->Form().m_pFileBackupBtn);
                stages.Next(Dialog);
                return;
            case Dialog:
                dialog = qobject_cast<CRemoteBackup*>(modal);
                // Fewer than two entries means that no disk has been added to the list yet.
                if (!dialog || !Exposed(dialog) || disks()->count() < 2)
                    return;
                // Noted before the click, so the next stage can tell that this click made the
                // client ask the device for its disks again.
                listReads = CorlinkSim_CallCount("CORLINK_GetDiskList");
                input.Click(button("m_pGetInfoBtn"));
                stages.Next(Listed);
                return;
            case Listed:
                // A new request has gone out and the list is filled again. Opening the list
                // earlier could have it emptied under the mouse.
                if (CorlinkSim_CallCount("CORLINK_GetDiskList") == listReads || disks()->count() < 2)
                    return;
                input.Click(disks());
                stages.Next(Opened);
                return;
            case Opened: {
                QAbstractItemView* list = disks()->view();
                // The list opens as a window of its own, and it has to be on the screen before an
                // entry in it can be pressed.
                if (!Exposed(list))
                    return;
                const QModelIndex usb = list->model()->index(disks()->findText(QStringLiteral("USB1")), 0);
                // The rectangle of the entry is relative to the list's viewport, hence the mapping
                // to the screen.
                input.Click(list->viewport()->mapToGlobal(list->visualRect(usb).center()));
                // Sent in the same pass as the pick, with no turn of the client's event loop
                // between them. This is the hurry the test is about, so the two lines belong
                // together.
                input.Click(button("m_pStartBtn"));
                stages.Next(Started);
                return;
            }
            case Started:
                if (dialog->IsRunning()) {
                    // True when the backup runs without the second press.
                    firstStartRan = !startedAgain;
                    stages.Next(Running);
                    return;
                }
                // Three seconds for the first press to take effect. After the second one this just
                // waits, and the general limit ends a run in which that one fails too.
                if (startedAgain || !stages.Stood(3000))
                    return;
                // As on the road: Start once more, so that the end is seen.
                afterFirstStart = disks()->currentText();
                startedAgain = true;
                input.Click(button("m_pStartBtn"));
                // The time starts again, so the second press gets its own span before the run is
                // given up.
                stages.Restart();
                return;
            case Running: {
                // The backup has ended and its notice is really on the screen, as the user would
                // see it.
                if (dialog->IsRunning() || !Exposed(CInformationDlg::Instance()))
                    return;
                notice = Toast();
                auto* freeSpace = dialog->findChild<QLabel*>(QStringLiteral("m_plabelFreeSpace"));
                freeLabelShown = freeSpace->isVisible();
                // Read after the end, because the dialog brings its free space up to date then.
                freeShown = freeSpace->text();
                KeepPicture(*dialog, QStringLiteral("remote-backup-%1.png").arg(QLatin1String(end.name)));
                input.Click(button("m_pConfirmBtn"));
                stages.Next(Leave);
                return;
            }
            case Leave:
                if (!config)
                    return;
                CloseWindow(*config);
                stages.Next(Closing);
                return;
            case Closing:
                FinishOnceClosed(stages, window, Done);
                return;
            case Done:
                return;
            }
        },
        [](QWidget* modal) { return IsConfigOrProgress(modal) || qobject_cast<CRemoteBackup*>(modal) != nullptr; });
    ASSERT_GE(int(reached), int(Leave)) << "stood at stage " << reached;
    // A check apart from the others, so that a run saved by the second press still shows how its
    // backup ended.
    EXPECT_TRUE(firstStartRan) << "the Start right after the pick ran nothing; the box then showed "
                               << afterFirstStart.toStdString();
    EXPECT_EQ(notice, QLatin1String(end.notice));
    const std::vector<CorlinkSim_BackupRequest> requests = CorlinkSim_BackupRequests("dvr");
    // One request even if Start was pressed twice; the second press must not start another backup.
    ASSERT_EQ(requests.size(), 1u);
    const int64_t written = WrittenMB(requests.back());
    EXPECT_GT(written, 0);
    // With 2048 free and a file that fills 300, a finished backup leaves 1748 and a failed one
    // 2048.
    const int64_t freeAfter = end.written ? freeBefore - written : freeBefore;
    EXPECT_EQ(FreeMB("USB1"), freeAfter);
    EXPECT_TRUE(freeLabelShown);
    // The dialog has to show the same number the device reports, so a label left from before the
    // backup fails in the finished case.
    EXPECT_EQ(freeShown, QStringLiteral("Free Space(MB):%1MB").arg(freeAfter));
    EXPECT_EQ(CorlinkSim_OpenJobCount(), 0);
}

// Both cases go through the same clicks and differ in the device's script alone. The case's name
// also goes into the picture's file name.
INSTANTIATE_TEST_SUITE_P(Ends, RemoteBackupClientTest,
    ::testing::Values(BackupEnd { "complete", {}, "Backup is complete.", true },
                      BackupEnd { "abnormal", { { 20, 0 }, { 60, 0 }, { 400, 0 } }, "File backup abnormal!", false }),
    [](const ::testing::TestParamInfo<BackupEnd>& info) { return std::string(info.param.name); });
