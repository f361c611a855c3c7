// The NVR and stream-media server pages in the client started in process on
// the demo world: the super user adds the demo NVR, which logs in and shows
// its serial, adds the relay server and has a Lobby camera played through it.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"

#include "Dialog/CProgress.h"
#include "Dialog/CWarningDlg.h"
#include "Frame/CViewStoregeManager.h"
#include "NVRConfig/CNVRConfig.h"
#include "NVRConfig/Channels/CNVRChannel.h"
#include "Public/CComboBox.h"
#include "Public/CScheduleComBoBox.h"
#include "Public/Schedule/ScheduleWidget.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "NVRConfig/Form/Ui_NVRWndConfig.h"
#include "NVRMgr/CAddNvrDialog.h"
#include "Playback/CRemotePlayWnd.h"
#include "RemoteFiles/RemoteFileSearchThread.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/CValidateLineEdit.h"
#include "Widget/CPushButton.h"
#include "NVRMgr/CNVRManage.h"
#include "Public/CModelManager.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/NVRModel.h"
#include "SMSMgr/CAddSMSDlg.h"
#include "SMSMgr/CSMSConfigDlg.h"
#include "SMSMgr/CSMSManage.h"
#include "SMSMgr/SMSModel.h"

#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "InfoMgr/DataProcess/CStreamDataProcess.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"

#include <corlink/CorlinkSim.h>

#include <QDateTime>
#include <QLabel>
#include <QGuiApplication>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTabWidget>

#include <cstring>
#include <memory>
#include <set>
#include <tuple>

using namespace ZelvioTest;

namespace {

// The search goes through the whole tree below the dialog and matches both type and object name,
// so a renamed field or one that is no QLineEdit yields null. Callers use the result unchecked, so
// the name must exist in the dialog given.
QLineEdit* FieldOf(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QLatin1String(name));
}


// The NVR add dialog, the relay add dialog and the relay configuration dialog each name their
// confirming button this way, which lets one helper serve the three.
QPushButton* ConfirmOf(QWidget* dialog)
{
    return dialog->findChild<QPushButton*>(QStringLiteral("m_pConfirmBtn"));
}

template <class Page>
Page* ShownPage(CMainWindow* window, int type)
{
    // One call either finds the page on screen or asks for it and returns null; the caller keeps
    // its stage and tries again on its next call. The type must belong to the same page class: the
    // tests pair 10 with CNVRManage and 11 with CSMSManage. A page whose parent is hidden counts
    // as not shown as well, because isVisible looks at the ancestors too.
    auto* page = window->findChild<Page*>();
    if (!page || !page->isVisible()) {
        Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowView(type);
        return nullptr;
    }
    return page;
}

// The demo's NVR typed into the add dialog and confirmed.
void AddDemoNVR(CAddNvrDialog* add)
{
    FieldOf(add, "m_pNickNameLEdit")->setText(QStringLiteral("Central NVR"));
    FieldOf(add, "m_pIpLEdit")->setText(QStringLiteral("127.0.0.10"));
    FieldOf(add, "m_pPortLEdit")->setText(QStringLiteral("8000"));
    FieldOf(add, "m_pUserNameLEdit")->setText(QStringLiteral("admin"));
    FieldOf(add, "m_pPasswordLEdit")->setText(QStringLiteral("Demo12345"));
    // Nothing here waits for the outcome. The caller moves on to its NVRListed stage, which holds
    // until the dialog has gone and the list has its one row.
    ClickSoon(ConfirmOf(add));
}

// The steps both NVR window passes begin with: the NVR page shown, the
// demo NVR added and its "Config" clicked; then the stage given.
template <class Stage>
void OpenDemoNVRWindow(ClientStages<Stage>& stages, CMainWindow* window, QWidget* modal, Stage opened)
{
    // Each call does at most one step and returns, so the function has to be called again and
    // again with the same stages object. Stage may be any enum that has Waiting, NVRPage, NVRAdd
    // and NVRListed. The opened argument is what follows the click on Config: Status for the
    // window test, Channels for the two channel tests.
    switch (stages.Current()) {
    case Stage::Waiting:
        // While a modal dialog is up at the start, the main window can't take the steps, so the
        // stage stays at Waiting until it has gone.
        if (modal)
            return;
        window->showMaximized();
        stages.Next(Stage::NVRPage);
        return;
    case Stage::NVRPage:
        // The first call usually finds no visible page and asks for it; the add button is clicked
        // in the later call that gets the page back. Until then the stage stays the same.
        if (auto* page = ShownPage<CNVRManage>(window, 10)) {
            ClickSoon(page->findChild<QPushButton*>(QStringLiteral("m_pAddBtn")));
            stages.Next(Stage::NVRAdd);
        }
        return;
    case Stage::NVRAdd:
        // The cast gives null both for no dialog and for a dialog of another class, so either case
        // just means waiting for the next call.
        if (auto* add = qobject_cast<CAddNvrDialog*>(modal)) {
            AddDemoNVR(add);
            stages.Next(Stage::NVRListed);
        }
        return;
    case Stage::NVRListed: {
        auto* page = window->findChild<CNVRManage*>();
        // An open modal means the add is still in progress. Exactly one row is expected because
        // the run adds a single NVR to an empty list; an NVR already stored would keep the stage
        // here until the caller gives up.
        if (modal || !page || page->Proxy()->rowCount() != 1)
            return;
        // The new row is selected by the add itself: Config works at once.
        auto* button = page->findChild<QPushButton*>(QStringLiteral("m_pConfigBtn"));
        // Qt ignores a click on a disabled button, and the stage would have moved on by then with
        // no window to come. Waiting for the button to be enabled avoids that.
        if (!button->isEnabled())
            return;
        ClickSoon(button);
        stages.Next(opened);
        return;
    }
    // The remaining stages belong to the calling test, which handles them in its own switch.
    default:
        return;
    }
}

// The operation-log types written so far, as a set in type order.
std::vector<int> LoggedTypes()
{
    // The log query takes the users whose entries are wanted, so the keys of every known user are
    // gathered first.
    std::vector<unsigned int> users;
    std::vector<Zelvio::CUser*> all;
    Zelvio::CUserMgr::Instance()->GetAllUsers(all);
    for (Zelvio::CUser* user : all)
        users.push_back(user->GetLSH());
    std::vector<Zelvio::tagOperationLog> rows;
    Zelvio::COperationLogDataProcess::Select(rows, Zelvio::tagOperationLog::LogCategories(-1), users, uint32_t(-1),
                                             uint32_t(-1), 0, 0x7fffffff, 1000);
    // The set drops repeats and sorts: rows of types 5, 3 and 5 come back as 3 and 5. A test can
    // thus compare with a fixed list, whatever the number of rows or the order they were written
    // in.
    std::set<int> types;
    for (const Zelvio::tagOperationLog& row : rows)
        types.insert(int(row.LogType));
    return { types.begin(), types.end() };
}

QAbstractItemModel* SharedList(int id)
{
    // The list belongs to the model manager, so callers must not delete it. They also check for
    // null before they use it.
    return CModelManager::Instance()->GetModel(id);
}

// The first Lobby camera's stored server key.
uint32_t FirstLobbyCameraServer()
{
    // A missing group and an empty group both give 0, the same value that the test's cameraKey
    // starts with.
    const auto group = Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->FindGroup("Lobby");
    if (group.Empty())
        return 0;
    std::vector<Zelvio::CHandle<Zelvio::CStream>> cameras;
    group->GetAllStreams(cameras);
    if (cameras.empty())
        return 0;
    // The row is selected again by the camera's key instead of taking the server from the camera
    // object in memory. The value therefore shows what was stored, not just what the client
    // currently holds.
    Zelvio::tagStreamData row;
    Zelvio::CStreamDataProcess::SelectByLSH(row, cameras.front()->GetStreamData().LSH);
    return row.SMSLSH;
}

// The fixture gives its tests a seeded world and skips them where there is no X screen. The
// parameterised fixture further down inherits both, but runs the client on a business object of
// its own.
class ServerPagesClientTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        // The skip returns before the base class is set up, and GoogleTest then leaves out the
        // test body. TearDown is still called after a skip, so it must cope with a base SetUp that
        // did not run.
        if (!OnXScreen())
            GTEST_SKIP() << "the client's live view needs the X screen";
        ClientRunTest::SetUp();
    }
    SeededBusiness m_business;
};

}  // namespace

// The step callback is a state machine: each call looks at the active modal dialog and the current
// stage, does one step if its condition holds, and returns. What it sees goes into locals captured
// by reference, and these are checked after RunClient has returned, so a failed step still lets
// the client close in order.
TEST_F(ServerPagesClientTest, TheDemoNVRAndTheRelayAreAddedAndALobbyCameraIsRelayed)
{
    // The order matters for reading a failure, since gaveUpAt reports the stage as a number
    // counted from 0: a run stuck in the relay's add dialog gives 5. An unscoped enum is used, so
    // the stage converts to int without a cast.
    enum Stage { Waiting, NVRPage, NVRAdd, NVRListed, SMSPage, SMSAdd, SMSListed, Config, Stored, Done };
    ClientStages<Stage> stages(Waiting);
    QString serial;
    // The two keys start with different values, 4294967295 here and 0 for the camera. A run that
    // ends early therefore cannot pass the comparison at the end by leaving both untouched.
    uint32_t relayKey = uint32_t(-1);
    uint32_t cameraKey = 0;
    int gaveUpAt = -1;

    EXPECT_EQ(RunClient(
                  m_business, 20,
                  [&]() {
                      QWidget* modal = QApplication::activeModalWidget();
                      CMainWindow* window = ShownMainWindow();
                      // No step is taken before the main window is up, nor once the run is done,
                      // when the callback may still be called while the client closes.
                      if (!window || stages.At(Done))
                          return;
                      // A stage whose condition doesn't come true within this limit ends the run
                      // instead of hanging it. Waiting is exempt, so a slow start of the client
                      // doesn't count. The stage number is noted first, because Finish replaces it
                      // with Done.
                      if (!stages.At(Waiting) && stages.Stood(30000)) {
                          gaveUpAt = stages.Current();
                          // The dialog on top is dismissed before the finish, since a modal dialog
                          // left open would block input to the main window.
                          if (auto* dialog = qobject_cast<QDialog*>(modal))
                              dialog->reject();
                          stages.Finish(Done, window);
                          return;
                      }
                      switch (stages.Current()) {
                      case Waiting:
                          if (modal)
                              return;
                          window->showMaximized();
                          stages.Next(NVRPage);
                          return;
                      case NVRPage:
                          if (auto* page = ShownPage<CNVRManage>(window, 10)) {
                              ClickSoon(page->findChild<QPushButton*>(QStringLiteral("m_pAddBtn")));
                              stages.Next(NVRAdd);
                          }
                          return;
                      case NVRAdd:
                          if (auto* add = qobject_cast<CAddNvrDialog*>(modal)) {
                              AddDemoNVR(add);
                              stages.Next(NVRListed);
                          }
                          return;
                      case NVRListed: {
                          QAbstractItemModel* nvrs = SharedList(CModelManager::NVR);
                          // The modal check waits for the add dialog to close; the row count waits
                          // for the new NVR to reach the list that the pages share.
                          if (modal || !nvrs || nvrs->rowCount() != 1)
                              return;
                          // The row can be there before the login has brought the serial, so an
                          // empty cell means wait and not failure. Column 2 is the one compared
                          // with the demo serial at the end.
                          serial = nvrs->index(0, 2).data().toString();
                          if (serial.isEmpty())
                              return;
                          // Pending paints are handled before the screen is grabbed; otherwise the
                          // picture could show the page without its new row.
                          QCoreApplication::processEvents();
                          Keep(XScreen(), QStringLiteral("nvr-page.png"));
                          stages.Next(SMSPage);
                          return;
                      }
                      case SMSPage:
                          if (auto* page = ShownPage<CSMSManage>(window, 11)) {
                              ClickSoon(page->findChild<QPushButton*>(QStringLiteral("m_pAddBtn")));
                              stages.Next(SMSAdd);
                          }
                          return;
                      case SMSAdd:
                          if (auto* add = qobject_cast<CAddSMSDlg*>(modal)) {
                              // Just the name and the address are typed; whatever else the dialog
                              // holds stays as it sets it.
                              FieldOf(add, "m_pNickLEdit")->setText(QStringLiteral("Relay"));
                              FieldOf(add, "m_pIpLEdit")->setText(QStringLiteral("127.0.0.20"));
                              ClickSoon(ConfirmOf(add));
                              stages.Next(SMSListed);
                          }
                          return;
                      case SMSListed: {
                          auto* servers = qobject_cast<SMSModel*>(SharedList(CModelManager::SMS));
                          auto* page = window->findChild<CSMSManage*>();
                          if (modal || !servers || servers->rowCount() != 1 || !page)
                              return;
                          // The key is read from the shared list itself, while the selection below
                          // uses the page's proxy. With a single row, row 0 of one is row 0 of the
                          // other.
                          relayKey = servers->index(0, 0).data(SMSModel::kKeyRole).toUInt();
                          auto* table = page->findChild<CTableView*>(QStringLiteral("m_pTreeView"));
                          // The row is selected by hand here, whereas the NVR page relies on the
                          // add to select it. The indexes come from the proxy because a selection
                          // model takes indexes of the view's own model. Selection and current
                          // index are both set, so it makes no difference which of them the page
                          // reads.
                          table->selectionModel()->select(page->Proxy()->index(0, 0),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                          table->setCurrentIndex(page->Proxy()->index(0, 0));
                          QCoreApplication::processEvents();
                          Keep(XScreen(), QStringLiteral("sms-page.png"));
                          ClickSoon(page->findChild<QPushButton*>(QStringLiteral("m_pConfigBtn")));
                          stages.Next(Config);
                          return;
                      }
                      case Config: {
                          auto* config = qobject_cast<CSMSConfigDlg*>(modal);
                          if (!config)
                              return;
                          // While the camera table is still empty, each call sets the tab again,
                          // which does nothing when it is already the current one. The step goes
                          // on once the table has rows.
                          config->findChild<QTabWidget*>(QStringLiteral("m_ptabWidget"))->setCurrentIndex(1);
                          auto* cameras = config->findChild<CTableView*>(QStringLiteral("m_ptableCamera"));
                          if (cameras->GetRowCount() == 0)
                              return;
                          // Row 0 has to be the Lobby group's first camera, because that is the
                          // one whose stored server is read back in the Stored stage.
                          cameras->SetCheckState(0, 0, true);
                          QCoreApplication::processEvents();
                          Keep(XScreen(), QStringLiteral("sms-config.png"));
                          ClickSoon(ConfirmOf(config));
                          stages.Next(Stored);
                          return;
                      }
                      case Stored:
                          // The stored row is read after the configuration dialog has closed, so
                          // the confirmation has been dealt with by then.
                          if (modal)
                              return;
                          cameraKey = FirstLobbyCameraServer();
                          stages.Finish(Done, window);
                          return;
                      case Done:
                          return;
                      }
                  },
                  {},
                  [](QWidget* modal) {
                      // These are the dialogs that the stages above fill in and confirm
                      // themselves. A stage that opens a further kind of dialog needs its class
                      // added here.
                      return qobject_cast<CAddNvrDialog*>(modal) || qobject_cast<CAddSMSDlg*>(modal)
                          || qobject_cast<CSMSConfigDlg*>(modal);
                  }),
              0);
    EXPECT_EQ(gaveUpAt, -1);
    EXPECT_EQ(serial, "ZV-NVR0016-2026A0006");
    // This rules out the starting value, so the comparison that follows cannot hold for a relay
    // that was never listed. Together the two say that the first Lobby camera's row names the
    // relay just added.
    EXPECT_NE(relayKey, uint32_t(-1));
    EXPECT_EQ(cameraKey, relayKey);
}

// The test walks through the pages of one configuration window in a single run. Where it saves, it
// waits for the simulated NVR to hold the new value; the form alone would show the typed text
// whether or not the save had arrived.
TEST_F(ServerPagesClientTest, TheDemoNVRsConfigurationWindowShowsItsStatusAndSavesANewName)
{
    enum Stage { Waiting, NVRPage, NVRAdd, NVRListed, Status, General, Saved, Files, Playing, Log, Disks, Users,
        Network, NetworkSaved, Closing, Done };
    ClientStages<Stage> stages(Waiting);
    QStringList status;
    int accounts = 0;
    QString rebootQuestion;
    // The port comes from the simulator's own configuration, not from the client. The record
    // starts zeroed, so a read that fails gives 0 and can't be taken for the new port.
    const auto storedPort = [] {
        CORLINK_NETCFG_V30 record {};
        CorlinkSim_GetConfig("nvr", CORLINK_GET_NETCFG_V30, -1, &record, sizeof record);
        return record.devicePort;
    };
    bool renamed = false;
    int gaveUpAt = -1;
    int files = 0;
    int logs = 0;
    bool logLaidOut = false;
    QRect logFrame;
    QRect logScreen;
    // The start value can't match a frame by chance: a default QRect has width 0, so a run that
    // skips the log stage fails the width comparison with 0 against -1.
    int widthBeforeLog = -1;
    int disks = 0;
    bool played = false;
    CRemotePlayWnd* player = nullptr;
    const auto storedName = [] {
        CORLINK_DEVICECFG_V40 record {};
        CorlinkSim_GetConfig("nvr", CORLINK_GET_DEVICECFG_V40, -1, &record, sizeof record);
        // The name field may be filled to its 32 bytes without a closing zero, so the length is
        // bounded instead of trusting a terminator. "Central NVR 2" gives 13.
        return QString::fromLatin1(record.device.deviceName, int(strnlen(record.device.deviceName, 32)));
    };

    EXPECT_EQ(RunClient(
                  m_business, 20,
                  [&]() {
                      QWidget* modal = QApplication::activeModalWidget();
                      CMainWindow* window = ShownMainWindow();
                      if (!window || stages.At(Done))
                          return;
                      if (!stages.At(Waiting) && stages.Stood(30000)) {
                          gaveUpAt = stages.Current();
                          if (auto* dialog = qobject_cast<QDialog*>(modal))
                              dialog->close();
                          stages.Finish(Done, window);
                          return;
                      }
                      // This is null whenever something else is on top, such as a search's
                      // progress or a question. The checks for config in the stages below
                      // therefore also wait for those to go.
                      auto* config = qobject_cast<CNVRConfig*>(modal);
                      switch (stages.Current()) {
                      case Waiting:
                      case NVRPage:
                      case NVRAdd:
                      case NVRListed:
                          OpenDemoNVRWindow(stages, window, modal, Status);
                          return;
                      case Status: {
                          if (!config || !config->isVisible())
                              return;
                          Ui_NVRWndConfig& ui = config->Form();
                          // The five texts are taken as soon as the window is visible, so the
                          // status page must be filled by then. Their order has to match the list
                          // in the expectation at the end.
                          status = QStringList { ui.m_plineEdit_DeviceType->text(),
                              ui.m_plineEdit_ChannelNumber->text(), ui.m_plineEdit_SerialNumber->text(),
                              ui.m_plabel_PanelVersion->text(), ui.m_plabel_HardwareVersion->text() };
                          QCoreApplication::processEvents();
                          Keep(XScreen(), QStringLiteral("nvr-status.png"));
                          // Each stage picks the next page as its last act, and the following call
                          // works on it. The screenshot must come before this line, or it would
                          // show the wrong page.
                          ui.m_pListWidget->setCurrentRow(CNVRConfig::kRowGeneral);
                          stages.Next(General);
                          return;
                      }
                      case General: {
                          if (!config)
                              return;
                          Ui_NVRWndConfig& ui = config->Form();
                          ui.m_plineEdit_DeviceName->setText(QStringLiteral("Central NVR 2"));
                          QCoreApplication::processEvents();
                          Keep(XScreen(), QStringLiteral("nvr-general.png"));
                          ClickSoon(ui.m_pSaveBtn);
                          stages.Next(Saved);
                          return;
                      }
                      case Saved:
                          // The loop stays here until the simulator reports the new name, so
                          // renamed can become true only through a save that arrived.
                          if (!config || storedName() != QLatin1String("Central NVR 2"))
                              return;
                          renamed = true;
                          // A day back: the recordings of just after midnight count too.
                          config->Form().m_pFileStartDateTimeEdit->setDateTime(
                              QDateTime::currentDateTime().addDays(-1));
                          config->Form().m_pListWidget->setCurrentRow(CNVRConfig::kRowFiles);
                          ClickSoon(config->Form().m_pFileSearchBtn);
                          stages.Next(Files);
                          return;
                      case Files: {
                          // The search's progress is gone once the search has returned.
                          if (!config || config->Form().m_pFileTableView->GetRowCount() == 0
                              || config->findChild<CProgress*>())
                              return;
                          CTableView* table = config->Form().m_pFileTableView;
                          files = table->GetRowCount();
                          // The table before the player comes up over it.
                          QCoreApplication::processEvents();
                          Keep(XScreen(), QStringLiteral("nvr-files.png"));
                          // Emitting the table's signal stands in for a click on the play button
                          // of the first recording. The search for the player right below needs it
                          // to exist as a child of the window when the emit returns; if it is
                          // null, the Playing stage waits until the run gives up.
                          emit table->ClickedBtn(table->SetIndex(0, RemoteFileSearchThread::kPlayColumn));
                          player = config->findChild<CRemotePlayWnd*>();
                          // Over the window's right end, on the screen.
                          if (player) {
                              const QRect screen = config->screen()->availableGeometry();
                              // The player is centred on the window's right edge but held on the
                              // screen. With a screen ending at x 1919, a window ending at 1700
                              // and a player 800 wide, the two candidates are 1300 and 1120; the
                              // smaller puts its last column at 1919. The 1 is added because
                              // QRect's right is the last column inside, not the one after it.
                              player->move(qMin(config->frameGeometry().right() - player->width() / 2,
                                                screen.right() + 1 - player->frameGeometry().width()),
                                           config->y());
                          }
                          stages.Next(Playing);
                          return;
                      }
                      case Playing: {
                          // The playback gets some time to start and draw before its state and
                          // picture are taken.
                          if (!config || !player || !stages.Stood(3000))
                              return;
                          // The state has to be read before OnStopPlay, after which it would no
                          // longer tell whether the recording had played.
                          played = player->isVisible() && player->Player().IsPlayback();
                          QCoreApplication::processEvents();
                          // The player's frame is in screen coordinates, so it can cut the player
                          // straight out of the grabbed screen.
                          Keep(XScreen().copy(player->frameGeometry()), QStringLiteral("nvr-files-player.png"));
                          player->OnStopPlay();
                          player->close();
                          // The width is measured before the log page is chosen; it is what the
                          // window's width is compared with once the log is filled.
                          widthBeforeLog = config->frameGeometry().width();
                          config->Form().m_pListWidget->setCurrentRow(CNVRConfig::kRowLog);
                          ClickSoon(config->Form().m_pLogSearchBtn);
                          stages.Next(Log);
                          return;
                      }
                      case Log:
                          // Rows alone are not enough: the progress must be gone too, which tells
                          // that the search has returned and the count is final.
                          if (!config || config->Form().m_pLogTreeView->GetRowCount() == 0
                              || config->findChild<CProgress*>())
                              return;
                          // Time for a window that would grow to the widened
                          // columns to be laid out and resized on a busy machine.
                          if (!logLaidOut) {
                              // The stage's clock restarts once, at the first call that finds the
                              // log complete, so the wait below counts from then and not from the
                              // click on search. Without the flag each call would restart it and
                              // the wait would not end. The limit for giving up starts anew as
                              // well.
                              logLaidOut = true;
                              stages.Restart();
                          }
                          if (!stages.Stood(1000))
                              return;
                          logs = config->Form().m_pLogTreeView->GetRowCount();
                          // The frame and the screen are kept together, because the checks at the
                          // end run after the window has gone.
                          logFrame = config->frameGeometry();
                          logScreen = config->screen()->availableGeometry();
                          QCoreApplication::processEvents();
                          Keep(XScreen(), QStringLiteral("nvr-log.png"));
                          config->Form().m_pListWidget->setCurrentRow(CNVRConfig::kRowHDD);
                          stages.Next(Disks);
                          return;
                      case Disks:
                          if (!config)
                              return;
                          // The count is taken on the first call after the page was chosen, with
                          // no wait for rows as in the Users stage. The disk list must therefore
                          // be filled by that time.
                          disks = config->Form().m_pHDDTreeView->GetRowCount();
                          QCoreApplication::processEvents();
                          Keep(XScreen(), QStringLiteral("nvr-hdd.png"));
                          config->Form().m_pListWidget->setCurrentRow(CNVRConfig::kRowUser);
                          stages.Next(Users);
                          return;
                      case Users:
                          if (!config || config->Form().m_pUserTreeView->GetRowCount() == 0)
                              return;
                          accounts = config->Form().m_pUserTreeView->GetRowCount();
                          QCoreApplication::processEvents();
                          Keep(XScreen(), QStringLiteral("nvr-users.png"));
                          config->Form().m_pListWidget->setCurrentRow(CNVRConfig::kRowNetwork);
                          stages.Next(Network);
                          return;
                      case Network:
                          if (!config)
                              return;
                          // The value has to differ from the 8000 the NVR was added with,
                          // otherwise the NetworkSaved stage could not tell a stored port from the
                          // old one.
                          config->Form().m_plineEdit_DevicePort->setText(QStringLiteral("8001"));
                          QCoreApplication::processEvents();
                          Keep(XScreen(), QStringLiteral("nvr-network.png"));
                          ClickSoon(config->Form().m_pSaveBtn);
                          stages.Next(NetworkSaved);
                          return;
                      case NetworkSaved:
                          // The new port asks for a restart, which the test declines.
                          if (auto* question = qobject_cast<CWarningDlg*>(modal)) {
                              // The text is copied before the question is answered, and the stage
                              // stays the same. Later calls then find the configuration window on
                              // top again and use the non-empty text as proof that the question
                              // came.
                              rebootQuestion = question->findChild<QLabel*>("m_pInfoLabel")->text();
                              question->done(QDialog::Rejected);
                              return;
                          }
                          // Three things must hold before the window is closed: it is on top
                          // again, the question was seen, and the simulator has the new port.
                          // Declining the restart must therefore not undo the save.
                          if (!config || rebootQuestion.isEmpty() || storedPort() != 8001)
                              return;
                          config->OnClose();
                          stages.Next(Closing);
                          return;
                      case Closing:
                          if (!modal)
                              stages.Finish(Done, window);
                          return;
                      case Done:
                          return;
                      }
                  },
                  {},
                  [](QWidget* modal) {
                      // Progress windows and the restart question are listed beside the two
                      // dialogs, because the searches and the port change bring them up in the
                      // course of the steps.
                      return qobject_cast<CAddNvrDialog*>(modal) || qobject_cast<CNVRConfig*>(modal)
                          || qobject_cast<CProgress*>(modal) || qobject_cast<CWarningDlg*>(modal);
                  }),
              0);
    EXPECT_EQ(gaveUpAt, -1);
    EXPECT_EQ(accounts, 2);
    EXPECT_TRUE(rebootQuestion.contains("rebooting")) << rebootQuestion.toStdString();
    EXPECT_EQ(status, QStringList({ "NVR-16", "0", "ZV-NVR0016-2026A0006", "V3", "0x100" }));
    EXPECT_TRUE(renamed);
    EXPECT_GT(files, 0);
    EXPECT_TRUE(played);
    // The demo NVR's six entries.
    EXPECT_EQ(logs, 6);
    // The log's columns need more than the window: they scroll, and the
    // window keeps its width.
    EXPECT_EQ(logFrame.width(), widthBeforeLog);
    // The first width check could hold for a window that was already as wide as the screen. These
    // two ask that it leaves room and lies wholly on the screen, in height as well as in width.
    EXPECT_LT(logFrame.width(), logScreen.width());
    EXPECT_TRUE(logScreen.contains(logFrame)) << logFrame.x() << " " << logFrame.width();
    EXPECT_EQ(disks, 4);
}

// The run goes from a full NVR to a refused add, frees the last channel, puts a Lobby camera there
// and stores a week for a channel. The refusal comes first because it needs the sixteen channels
// still in use.
TEST_F(ServerPagesClientTest, TheDemoNVRTakesALobbyCameraOnAChannelAndKeepsItsWeek)
{
    enum Stage { Waiting, NVRPage, NVRAdd, NVRListed, Channels, Full, Freed, Choosing, ChannelSaved, Schedule,
        Editing, ScheduleSaved, Closing, Done };
    ClientStages<Stage> stages(Waiting);
    int listed = -1;
    QString information;
    bool held = false, marked = false, kept = false;
    int gaveUpAt = -1;
    int entry = -1;
    int beyond = -1;
    QString refusal;
    bool offeredWhileFull = false;
    std::vector<int> logged;
    Zelvio::CHandle<Zelvio::CStream> chosen;
    // The entry of the NVR's sixteen that reaches the Lobby DVR's camera put
    // on it (entries 0 and 1 hold its cameras from the start), and the first
    // entry in use past the sixteen.
    const auto heldEntries = [&beyond] {
        // The large record is kept on the heap and starts zeroed. If the read fails, no entry
        // names a device and the result is -1, which the caller takes as not yet stored.
        auto record = std::make_unique<tagCORLINK_IPPARACFG_V40>();
        CorlinkSim_GetConfig("nvr", CORLINK_GET_IPPARACFG_V40, -1, record.get(), sizeof *record);
        // The captured value is reset on each call, so it describes the latest read. The loop
        // stops at the first entry in use from 16 up to 63.
        beyond = -1;
        for (int k = 16; k < 64 && beyond < 0; ++k) {
            if (record->streamMode[k].kind == 0 && record->streamMode[k].data[1] != 0)
                beyond = k;
        }
        for (int k = 2; k < 16; ++k) {
            // Device numbers count from 1, and 0 means none: an entry with device 3 points at
            // ipDevice[2]. The range test has to come before the address is looked up, or 0 and
            // numbers above 64 would index outside the table.
            const int device = record->streamMode[k].data[1];
            if (record->streamMode[k].kind == 0 && device >= 1 && device <= 64
                && std::string(record->ipDevice[device - 1].address) == "127.0.0.2")
                return k;
        }
        return -1;
    };
    const auto weekHeld = [] {
        CORLINK_RECORD_V30 record {};
        // A zeroed record has enable 0, so a read that fails counts as a week not yet stored. Only
        // the hours of the first segment are compared, and they must agree with those set in the
        // Editing stage.
        CorlinkSim_GetConfig("nvr", CORLINK_GET_RECORDCFG_V30, 1, &record, sizeof record);
        // Day 0, segment 0: 08:00 to 12:00, recording on.
        return record.enable == 1 && record.segment[0][0].time.startHour == 8 && record.segment[0][0].time.stopHour == 12;
    };

    EXPECT_EQ(RunClient(
                  m_business, 20,
                  [&]() {
                      QWidget* modal = QApplication::activeModalWidget();
                      CMainWindow* window = ShownMainWindow();
                      if (!window || stages.At(Done))
                          return;
                      if (!stages.At(Waiting) && stages.Stood(30000)) {
                          gaveUpAt = stages.Current();
                          if (auto* dialog = qobject_cast<QDialog*>(modal))
                              dialog->close();
                          stages.Finish(Done, window);
                          return;
                      }
                      auto* config = qobject_cast<CNVRConfig*>(modal);
                      switch (stages.Current()) {
                      case Waiting:
                      case NVRPage:
                      case NVRAdd:
                      case NVRListed:
                          OpenDemoNVRWindow(stages, window, modal, Channels);
                          return;
                      case Channels: {
                          if (!config || !config->isVisible())
                              return;
                          Ui_NVRWndConfig& ui = config->Form();
                          ui.m_pListWidget->setCurrentRow(CNVRConfig::kRowChannels);
                          // The events are handled so that the channel list and the information of
                          // its current camera are filled before both are read.
                          QCoreApplication::processEvents();
                          listed = ui.m_pDigitalView->count();
                          information = ui.m_pIpcInfoLabel->text();
                          Keep(XScreen(), QStringLiteral("nvr-channels.png"));
                          // All sixteen channels hold a camera: the add is refused.
                          ClickSoon(ui.m_pDigitalAddBtn);
                          stages.Next(Full);
                          return;
                      }
                      case Full: {
                          // The choice of cameras should not open on a full NVR. If it does, that
                          // is noted and the dialog dismissed, so the run can go on and the
                          // failure shows in the expectations.
                          if (qobject_cast<CNVRChannel*>(modal)) {
                              offeredWhileFull = true;
                              qobject_cast<CNVRChannel*>(modal)->reject();
                              return;
                          }
                          // That no dialog opens can be seen only by waiting a while. The
                          // refusal's text is read after the same wait.
                          if (!config || !stages.Stood(500))
                              return;
                          refusal = Toast();
                          Keep(XScreen(), QStringLiteral("nvr-channels-full.png"));
                          // The last channel is freed for the Lobby camera.
                          Ui_NVRWndConfig& ui = config->Form();
                          // The last row is count minus one, 15 of the sixteen. The removal asks a
                          // question first, whose text is matched by the predicate given to
                          // RunClient.
                          ui.m_pDigitalView->setCurrentRow(ui.m_pDigitalView->count() - 1);
                          ClickSoon(ui.m_pDigitalRemBtn);
                          stages.Next(Freed);
                          return;
                      }
                      case Freed:
                          // The list is one shorter once the removal was confirmed, 15 after 16,
                          // and then a new add can be accepted.
                          if (!config || config->Form().m_pDigitalView->count() != listed - 1)
                              return;
                          ClickSoon(config->Form().m_pDigitalAddBtn);
                          stages.Next(Choosing);
                          return;
                      case Choosing: {
                          auto* choice = qobject_cast<CNVRChannel*>(modal);
                          if (!choice)
                              return;
                          auto* table = choice->findChild<CTableView*>(QStringLiteral("m_ptableWidgetStream"));
                          if (table->GetRowCount() == 0)
                              return;
                          // The Lobby group's first offered camera: its second.
                          const auto group = Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->FindGroup("Lobby");
                          std::vector<Zelvio::CHandle<Zelvio::CStream>> cameras;
                          if (!group.Empty())
                              group->GetAllStreams(cameras);
                          // The first cell carries the camera's position in its group, which need
                          // not be its row in the table: with the group's first camera not
                          // offered, table row 0 holds 1 and cameras[1] is taken. The cast to
                          // size_t turns a negative number into a huge one, so the bounds check
                          // catches that too.
                          const int row = table->GetUserDefineData(0, 0).toInt();
                          if (size_t(row) < cameras.size())
                              chosen = cameras[size_t(row)];
                          table->SetCheckState(0, 0, true);
                          // The configuration window lies under this dialog, so config is null in
                          // this stage. Its save button is therefore reached through the dialog's
                          // parent.
                          choice->Confirm();
                          ClickSoon(choice->parentWidget()->findChild<QPushButton*>(QStringLiteral("m_pSaveBtn")));
                          stages.Next(ChannelSaved);
                          return;
                      }
                      case ChannelSaved:
                          // The assignment keeps the index found for the check at the end, while a
                          // result of -1 leaves the stage waiting for the save to arrive.
                          if (!config || (entry = heldEntries()) < 0)
                              return;
                          held = true;
                          // This looks at the client's side: the chosen camera's channel must now
                          // refer to an NVR. It is read after the simulator holds the entry, so
                          // the save has gone through before.
                          marked = !chosen.Empty() && !chosen->m_hChannel->GetNVR().Empty();
                          config->Form().m_pListWidget->setCurrentRow(CNVRConfig::kRowSchedule);
                          stages.Next(Schedule);
                          return;
                      case Schedule: {
                          if (!config)
                              return;
                          Ui_NVRWndConfig& ui = config->Form();
                          ui.m_pComboBoxChannel->setCurrentIndex(0);
                          // The call is queued, so this step returns and the stage is already
                          // Editing when the schedule dialog opens. Called directly, a dialog with
                          // an event loop of its own would hold this step until it closed.
                          QMetaObject::invokeMethod(ui.m_pComboBoxSchedule, &CScheduleComBoBox::ShowDialog,
                                                    Qt::QueuedConnection);
                          stages.Next(Editing);
                          return;
                      }
                      case Editing: {
                          auto* editor = qobject_cast<ScheduleWidget*>(modal);
                          if (!editor)
                              return;
                          ScheduleWeek week;
                          // Day 0 gets one segment from 08:00 to 12:00 and the other days stay as
                          // ScheduleWeek starts them. These are the hours that weekHeld looks for.
                          week[0] = { { QTime(8, 0), QTime(12, 0), ScheduleTimeItem::Continuous } };
                          editor->SetRecordParameters(week);
                          editor->done(QDialog::Accepted);
                          // As with the camera choice, the schedule dialog covers the
                          // configuration window, so the save button is found through the parent.
                          ClickSoon(editor->parentWidget()->findChild<QPushButton*>(QStringLiteral("m_pSaveBtn")));
                          stages.Next(ScheduleSaved);
                          return;
                      }
                      case ScheduleSaved:
                          if (!config || !weekHeld())
                              return;
                          kept = true;
                          QCoreApplication::processEvents();
                          Keep(XScreen(), QStringLiteral("nvr-schedule.png"));
                          config->OnClose();
                          stages.Next(Closing);
                          return;
                      case Closing:
                          if (modal)
                              return;
                          logged = LoggedTypes();
                          // The log rows may arrive a little after the window has closed, so the
                          // types are read anew on each call until there are two. After the wait
                          // the run ends anyway: a single logged type then fails the comparison
                          // below, which shows what was written, instead of ending as a run given
                          // up.
                          if (logged.size() < 2 && !stages.Stood(5000))
                              return;
                          stages.Finish(Done, window);
                          return;
                      case Done:
                          return;
                      }
                  },
                  [](const ModalSeen& seen) { return seen.text == "Are you sure you want to delete channel?"; },
                  [](QWidget* modal) {
                      return qobject_cast<CAddNvrDialog*>(modal) || qobject_cast<CNVRConfig*>(modal)
                          || qobject_cast<CNVRChannel*>(modal) || qobject_cast<ScheduleWidget*>(modal);
                  }),
              0);
    EXPECT_EQ(gaveUpAt, -1);
    EXPECT_EQ(listed, 16);
    EXPECT_TRUE(information.contains(QStringLiteral("Group Name:Lobby"))) << information.toStdString();
    EXPECT_FALSE(offeredWhileFull);
    EXPECT_EQ(refusal, "Digital Channels number already achieved maximum.");
    EXPECT_TRUE(held);
    // Entry 15 is the sixteenth, the one that was freed, so the camera took that place and no
    // other.
    EXPECT_EQ(entry, 15);
    EXPECT_EQ(beyond, -1) << "a channel past the NVR's sixteen";
    // The NVR added and its channels saved leave their rows.
    EXPECT_EQ(logged, std::vector<int>({ Zelvio::tagOperationLog::AddNVR,
                          Zelvio::tagOperationLog::ChannelParamConfig }));
    EXPECT_TRUE(marked);
    EXPECT_TRUE(kept);
}

namespace {

// How the client reaches the camera that goes on the NVR, and what the NVR's
// entry must then hold: the server it asks and that server's port (none for
// a direct camera), and the device's address and port, or its name.
struct ChannelWay {
    // The name becomes the test's suffix and part of the screenshot's file name. GoogleTest
    // accepts letters, digits and underscores there, and each name must be unique in the suite.
    const char* name;
    // This decides how the recorder is made at the first start: by its address, or through the
    // resolution server for the two domain types.
    Zelvio::LoginType::Type login;
    bool relayed;
    // The kind that the NVR's entry must have. The four ways use 0 for direct, 1 for relayed, 2
    // for ipserver and 5 for ddns, and StoredEntry reads the entry's fields by the same number.
    uint8_t mode;
    const char* server;
    unsigned port;
    // For modes 0 and 1 this is written as address, colon and port, just as StoredEntry joins
    // them; for modes 2 and 5 it is the device's name alone.
    const char* reaches;
    // The first start creates the group under this name and the test picks its camera from it, so
    // one field serves both sides.
    const char* group;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ChannelWay.
// Without it, messages would print the parameter as raw bytes.
void PrintTo(const ChannelWay& way, std::ostream* out)
{
    *out << way.name;
}

// The client's first start holds the way's recorder and a group of its first
// four cameras: the Lobby DVR by address, relayed through "Relay" or not, or
// the Branch DVR through the resolution server by its registered name.
class ChannelWayBusiness : public SuperUserBusiness {
public:
    // The test sets this before the client starts and keeps ownership; the object pointed to must
    // outlive the run. Left null, the start adds nothing of its own.
    const ChannelWay* way = nullptr;

    void StartModules(int sdkLogLevel) override
    {
        // The modules come first, because the device, group and relay managers are used right
        // after. The call names CModuleShellBusiness and not the direct base, so an override of
        // this method in SuperUserBusiness would be passed over.
        CModuleShellBusiness::StartModules(sdkLogLevel);
        // A start that already finds groups leaves them alone, so nothing is created twice.
        if (!way || !NoGroupsYet())
            return;
        if (way->login == Zelvio::LoginType::IP_ADDRESS) {
            StoreGroup(way->group, StoreRecorder("Lobby DVR", "127.0.0.2", 8000, 4));
        } else {
            // The port goes with the kind of server: 7071 for PRIVATE_DOMAIN, otherwise 80. The
            // suite's parameters expect the same two ports in the NVR's entry, so both places must
            // change together.
            const bool ipServer = way->login == Zelvio::LoginType::PRIVATE_DOMAIN;
            Zelvio::CHandle<Zelvio::CDevice> device
                = Zelvio::CSingleton<Zelvio::CDeviceMgr>::Instance()->CreateDeviceByPrivateDomain(
                    "Branch DVR", "admin", "Demo12345", "127.0.0.60", ipServer ? 7071 : 80, "branch-dvr", way->login,
                    "");
            // Without a device or a login no group is stored. The test then finds no camera to
            // choose and its channelNo stays at -1.
            if (device.Empty() || !device->Login())
                return;
            std::vector<Zelvio::CHandle<Zelvio::CChannel>> all, cameras;
            device->GetAllChannels(all);
            for (const auto& channel : all) {
                // Channels of type 2 are passed over and the first four others kept in their
                // order. With types 2, 0, 0, 2, 0, 0, 0 the second, third, fifth and sixth are
                // taken.
                if (channel->m_struChannel.ChannelType != 2 && cameras.size() < 4)
                    cameras.push_back(channel);
            }
            StoreGroup(way->group, cameras);
        }
        if (!way->relayed)
            return;
        // The relay is made after the group, since its cameras must exist before they can be
        // assigned to it. Its port, 554, is the one the relayed way expects to read back.
        const Zelvio::CHandle<Zelvio::CSMS> relay
            = Zelvio::CSingleton<Zelvio::CSMSMgr>::Instance()->CreateSMS("Relay", "127.0.0.20", 554);
        const auto group = Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->FindGroup(way->group);
        std::vector<Zelvio::CHandle<Zelvio::CStream>> streams;
        if (!relay.Empty() && !group.Empty())
            group->GetAllStreams(streams);
        // The list stays empty if the relay or the group is missing, so nothing is assigned in
        // that case.
        for (const auto& stream : streams)
            stream->SetSMS(relay);
    }
};

// What one channel entry of the NVR's IP parameters says, read by its mode.
struct WrittenEntry {
    // The -1 marks an entry without a camera. No way expects it, so an empty entry cannot pass for
    // a written one.
    int mode = -1;
    std::string server;
    unsigned port = 0;
    std::string reaches;
    int channel = -1;
    std::string user;
    // Used for the two modes that reach the device by name; it stays 0 for modes 0 and 1.
    unsigned nameLength = 0;

    // The test relies on this twice: to notice that the entry has changed since the save, and to
    // compare it with what is expected. A new field has to go into both ties in the same place, or
    // a difference in it would go unnoticed.
    bool operator==(const WrittenEntry& other) const
    {
        return std::tie(mode, server, port, reaches, channel, user, nameLength)
            == std::tie(other.mode, other.server, other.port, other.reaches, other.channel, other.user,
                        other.nameLength);
    }
};

// Prints every compared field, so a failed comparison shows which of them differs.
void PrintTo(const WrittenEntry& entry, std::ostream* out)
{
    *out << "mode " << entry.mode << ", server '" << entry.server << "':" << entry.port << ", reaches '"
         << entry.reaches << "' (name length " << entry.nameLength << ") channel " << entry.channel << " as '"
         << entry.user << "'";
}

// The NVR's entry k as the simulated NVR holds it; an empty one (mode -1)
// while the entry takes no camera.
WrittenEntry StoredEntry(int k)
{
    // The index must lie within the record's entries; it is not checked here. A failed read
    // returns the empty entry, which looks the same as a channel without a camera.
    auto record = std::make_unique<tagCORLINK_IPPARACFG_V40>();
    WrittenEntry written;
    if (!CorlinkSim_GetConfig("nvr", CORLINK_GET_IPPARACFG_V40, -1, record.get(), sizeof *record))
        return written;
    const CORLINK_STREAM_MODE& entry = record->streamMode[k];
    // The fields have a fixed width and may be full without a closing zero, so the length is
    // bounded by the field's size.
    const auto text = [](const char* field, size_t width) { return std::string(field, strnlen(field, width)); };
    // The stream-media block has no struct of its own: its fields by their
    // offsets in the entry.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&entry);
    const auto relayText = [&](size_t at, size_t width) {
        return text(reinterpret_cast<const char*>(bytes + at), width);
    };
    // The low byte comes first: 0x2A followed by 0x02 gives 42 + 512 = 554. Putting it together
    // from bytes also avoids reading a 16-bit value at an odd address.
    const auto relayU16 = [&](size_t at) { return unsigned(bytes[at] | (bytes[at + 1] << 8)); };
    switch (entry.kind) {
    case 0: {
        // A direct entry holds just a device number and a channel; address, port and user come
        // from the device table. The number counts from 1, so anything outside 1 to 64 is an empty
        // entry and must be caught before the lookup.
        const int device = entry.direct.ipDeviceId;
        if (device < 1 || device > 64)
            return written;
        const CORLINK_IPDEVINFO& host = record->ipDevice[device - 1];
        written = { 0, "", 0, text(host.address, sizeof host.address) + ":" + std::to_string(host.port),
            entry.direct.channel, text(host.userName, sizeof host.userName), 0 };
        return written;
    }
    case 1:
        // A zero at this offset makes the entry count as empty, as the enabled fields do for modes
        // 2 and 5.
        if (bytes[8] == 0)
            return written;
        // The server's address is taken from offset 12 and its port from 156; the device's address
        // from 228, its port from 372, its channel from 374 and the user from 448. The numbers
        // hold only for this exact layout of the entry.
        written = { 1, relayText(12, 16), relayU16(156), relayText(228, 16) + ":" + std::to_string(relayU16(372)),
            bytes[374], relayText(448, 32), 0 };
        return written;
    case 2:
        if (!entry.server.enabled)
            return written;
        // The name's length is a field of its own in the entry. It is kept beside the text, so a
        // length that doesn't fit the name shows up in the comparison.
        written = { 2, text(entry.server.server, sizeof entry.server.server), entry.server.port,
            text(entry.server.name, sizeof entry.server.name), entry.server.channel,
            text(entry.server.userName, sizeof entry.server.userName), entry.server.nameLength };
        return written;
    case 5:
        if (!entry.ddns.enabled)
            return written;
        written = { 5, text(entry.ddns.server, sizeof entry.ddns.server), entry.ddns.port,
            text(entry.ddns.domain, sizeof entry.ddns.domain), entry.ddns.channel,
            text(entry.ddns.userName, sizeof entry.ddns.userName), entry.ddns.domainLength };
        return written;
    // Any other kind is reported as empty, so a camera written in an unexpected mode fails the
    // comparison with mode -1.
    default:
        return written;
    }
}

class NVRChannelWaysClientTest : public ServerPagesClientTest, public testing::WithParamInterface<ChannelWay> {
protected:
    // Holds the recorder and the group that the parameter asks for. The test points it at its
    // parameter before it starts the client.
    ChannelWayBusiness m_wayBusiness;
};

}  // namespace

// The last of the NVR's sixteen channels freed and a camera put on it as a
// user does, for each way the client reaches the camera: the NVR's entry
// names that way, the camera's device and channel, and the client knows the
// camera on the NVR afterwards.
TEST_P(NVRChannelWaysClientTest, TheDemoNVRTakesACameraOnItsLastChannelTheWayTheClientReachesIt)
{
    const ChannelWay& way = GetParam();
    // This must be set before RunClient, because the first start reads it to build the recorder,
    // the group and the relay.
    m_wayBusiness.way = &way;
    enum Stage { Waiting, NVRPage, NVRAdd, NVRListed, Channels, Freed, Choosing, ChannelSaved, Shown, Closing, Done };
    ClientStages<Stage> stages(Waiting);
    int gaveUpAt = -1;
    int channelNo = -1;
    bool marked = false;
    QString information;
    WrittenEntry before, written;
    Zelvio::CHandle<Zelvio::CStream> chosen;
    // Entries 0 and 1 hold the Lobby DVR's cameras from the start, the
    // other fourteen cameras of their own: the freed last one is the only
    // free entry.
    constexpr int kLast = 15;

    EXPECT_EQ(RunClient(
                  m_wayBusiness, 20,
                  [&]() {
                      QWidget* modal = QApplication::activeModalWidget();
                      CMainWindow* window = ShownMainWindow();
                      if (!window || stages.At(Done))
                          return;
                      if (!stages.At(Waiting) && stages.Stood(30000)) {
                          gaveUpAt = stages.Current();
                          if (auto* dialog = qobject_cast<QDialog*>(modal))
                              dialog->close();
                          stages.Finish(Done, window);
                          return;
                      }
                      auto* config = qobject_cast<CNVRConfig*>(modal);
                      switch (stages.Current()) {
                      case Waiting:
                      case NVRPage:
                      case NVRAdd:
                      case NVRListed:
                          OpenDemoNVRWindow(stages, window, modal, Channels);
                          return;
                      case Channels: {
                          if (!config || !config->isVisible())
                              return;
                          Ui_NVRWndConfig& ui = config->Form();
                          ui.m_pListWidget->setCurrentRow(CNVRConfig::kRowChannels);
                          // A list that isn't complete yet keeps the stage waiting. If it stays at
                          // another number, the run gives up here and gaveUpAt is 4.
                          if (ui.m_pDigitalView->count() != 16)
                              return;
                          // The NVR keeps its old camera there until the save.
                          before = StoredEntry(kLast);
                          ui.m_pDigitalView->setCurrentRow(ui.m_pDigitalView->count() - 1);
                          ClickSoon(ui.m_pDigitalRemBtn);
                          stages.Next(Freed);
                          return;
                      }
                      case Freed:
                          if (!config || config->Form().m_pDigitalView->count() != 15)
                              return;
                          ClickSoon(config->Form().m_pDigitalAddBtn);
                          stages.Next(Choosing);
                          return;
                      case Choosing: {
                          auto* choice = qobject_cast<CNVRChannel*>(modal);
                          if (!choice)
                              return;
                          auto* table = choice->findChild<CTableView*>(QStringLiteral("m_ptableWidgetStream"));
                          if (table->GetRowCount() == 0)
                              return;
                          // The group's first offered camera.
                          const auto group = Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->FindGroup(way.group);
                          std::vector<Zelvio::CHandle<Zelvio::CStream>> cameras;
                          if (!group.Empty())
                              group->GetAllStreams(cameras);
                          // The cell holds the camera's position in its group, as in the test
                          // before. If the position is out of range, channelNo keeps its -1 and
                          // the assertion after the run stops the test.
                          const int row = table->GetUserDefineData(0, 0).toInt();
                          if (size_t(row) < cameras.size()) {
                              chosen = cameras[size_t(row)];
                              channelNo = int(chosen->m_hChannel->m_struChannel.ChannelNo);
                          }
                          table->SetCheckState(0, 0, true);
                          choice->Confirm();
                          ClickSoon(choice->parentWidget()->findChild<QPushButton*>(QStringLiteral("m_pSaveBtn")));
                          stages.Next(ChannelSaved);
                          return;
                      }
                      case ChannelSaved: {
                          // The old camera stays in the entry until the save, so a difference is
                          // the sign that the NVR was written. The first differing entry is the
                          // one checked, even an empty one, so the save has to replace the camera
                          // in one go.
                          if (!config || (written = StoredEntry(kLast)) == before)
                              return;
                          marked = !chosen.Empty() && !chosen->m_hChannel->GetNVR().Empty();
                          Ui_NVRWndConfig& ui = config->Form();
                          // The last row is chosen again so that the information shown belongs to
                          // the camera just put there.
                          ui.m_pDigitalView->setCurrentRow(ui.m_pDigitalView->count() - 1);
                          information = ui.m_pIpcInfoLabel->text();
                          stages.Next(Shown);
                          return;
                      }
                      case Shown: {
                          // The information's lines outgrow their panel: once the
                          // panel has taken them in, it is scrolled to the groups.
                          if (!config)
                              return;
                          Ui_NVRWndConfig& ui = config->Form();
                          QScrollBar* bar = ui.scrollArea->verticalScrollBar();
                          // A label lower than its size hint has not been laid out with its new
                          // text yet, and a maximum of 0 means there is nothing to scroll so far.
                          // Scrolling earlier would leave the panel at the top.
                          if (ui.m_pIpcInfoLabel->height() < ui.m_pIpcInfoLabel->sizeHint().height()
                              || bar->maximum() == 0)
                              return;
                          bar->setValue(bar->maximum());
                          QCoreApplication::processEvents();
                          Keep(XScreen(), QStringLiteral("nvr-channel-%1.png").arg(QLatin1String(way.name)));
                          config->OnClose();
                          stages.Next(Closing);
                          return;
                      }
                      case Closing:
                          if (!modal)
                              stages.Finish(Done, window);
                          return;
                      case Done:
                          return;
                      }
                  },
                  [](const ModalSeen& seen) { return seen.text == "Are you sure you want to delete channel?"; },
                  [](QWidget* modal) {
                      return qobject_cast<CAddNvrDialog*>(modal) || qobject_cast<CNVRConfig*>(modal)
                          || qobject_cast<CNVRChannel*>(modal);
                  }),
              0);
    EXPECT_EQ(gaveUpAt, -1);
    // A fatal check, since the expected entry below is built with this channel number and would
    // mean nothing with -1.
    ASSERT_GT(channelNo, 0) << "no camera of the group was offered";
    const bool named = way.mode == 2 || way.mode == 5;
    // For the ddns way this makes mode 5 with port 80, the device's name and a name length of 10,
    // the length of "Branch DVR". The direct and relayed ways expect a length of 0.
    const WrittenEntry expected { way.mode, way.server, way.port, way.reaches, channelNo, "admin",
        named ? unsigned(strlen(way.reaches)) : 0u };
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(marked) << "the camera is not marked as recorded by the NVR";
    EXPECT_TRUE(information.contains(QStringLiteral("Group Name:%1").arg(QLatin1String(way.group))))
        << information.toStdString();
}

// Each value becomes one test named after its first field. The fields are given by position, so
// their order must follow ChannelWay. The relayed way differs from the direct one in flag, mode
// and server, while the recorder reached stays the same. A new way also needs its recorder built
// in StartModules and its mode read in StoredEntry.
INSTANTIATE_TEST_SUITE_P(Ways, NVRChannelWaysClientTest,
    testing::Values(
        ChannelWay { "direct", Zelvio::LoginType::IP_ADDRESS, false, 0, "", 0, "127.0.0.2:8000", "Lobby" },
        ChannelWay { "relayed", Zelvio::LoginType::IP_ADDRESS, true, 1, "127.0.0.20", 554, "127.0.0.2:8000",
            "Lobby" },
        ChannelWay { "ipserver", Zelvio::LoginType::PRIVATE_DOMAIN, false, 2, "127.0.0.60", 7071, "Branch DVR",
            "Branch" },
        ChannelWay { "ddns", Zelvio::LoginType::PRIVATE_DOMAIN_EX, false, 5, "127.0.0.60", 80, "Branch DVR",
            "Branch" }),
    [](const testing::TestParamInfo<ChannelWay>& info) { return std::string(info.param.name); });
