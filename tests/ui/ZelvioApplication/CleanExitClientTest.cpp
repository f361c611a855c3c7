// A whole client session ended as a user ends it, run in a child process of
// this program so that what the exit writes to stderr can be read: four live
// previews, the playback page, the camera configuration page and a
// recorder's configuration window, then the quit. The sanitizers report on
// stderr, also at the very end of the process, after every test ran.
#include "AppTestSupport.h"
#include "ChildProcess.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "DeviceManage/CDeviceManage.h"
#include "Frame/CViewStoregeManager.h"
#include "Frame/FrameType.h"
#include "MainView/CMainViewMulit.h"
#include "MainWindow/CMainWindow.h"
#include "Playback/CPlayBackWidget.h"
#include "PreviewPlayWnd/CPreviewPlayWnd.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Public/Table/CTableView.h"
#include "StreamConfig/CStreamConfig.h"
#include "liveview/CVideoSurfaceFrame.h"

#include <QItemSelectionModel>
#include <QListWidget>
#include <QPushButton>
#include <QSortFilterProxyModel>

using namespace ZelvioTest;

namespace {

// The recorder's configuration window asked for from the device page, as
// the user asks for it; false until the button could be pressed.
bool AskForRecorderConfig(CMainWindow* window, const QString& name)
{
    // Nothing here waits. Each call takes the page as it stands, and while it is absent or hidden
    // it only asks for it and returns false, so the caller has to call again on a later pass.
    auto* devices = window->findChild<CDeviceManage*>();
    if (!devices || !devices->isVisible()) {
        Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowView(qZelvio::struFrameTypeData::DeviceManagement);
        return false;
    }
    QSortFilterProxyModel* rows = devices->Proxy();
    auto* table = devices->findChild<CTableView*>(QStringLiteral("m_pTreeView"));
    // The scan runs over the proxy's rows and doesn't stop at a match. ClearAndSelect drops the
    // earlier selection, so of two rows with the same name the later one stays selected.
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (rows->index(row, 0).data().toString() != name)
            continue;
        table->setCurrentIndex(rows->index(row, 0));
        table->selectionModel()->select(rows->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    auto* config = devices->findChild<QPushButton*>(QStringLiteral("m_pConfigBtn"));
    // The button is checked after the selection, in the same call. If it is still disabled, false
    // makes the caller repeat the whole step, selection included.
    if (!config || !config->isEnabled())
        return false;
    ClickSoon(config);
    return true;
}

// The one test of this fixture runs in two processes. The parent starts a child of the same
// program, and only the child calls RunSession.
class CleanExitClientTest : public XScreenClientTest {
protected:
    // The session itself, in the child: where it stood when it ended.
    void RunSession()
    {
        // The stages stand in the order the session passes through them. Each pass handles the
        // current stage only and returns, so the client's event loop runs between two steps.
        enum Stage { Waiting, Live, Playback, CameraPage, Devices, Config, Closing, Done };
        ClientStages<Stage> stages(Waiting);
        // The page and the count live outside the pass, because the lambda runs many times and
        // later stages and the final checks need what an earlier pass found.
        CMainViewMulit* page = nullptr;
        int previews = 0;
        EXPECT_EQ(RunClient(
                      m_business, 20,
                      [&]() {
                          CMainWindow* window = ShownMainWindow();
                          if (!window || stages.At(Done))
                              return;
                          // The limit holds for one stage, not for the whole session, and the
                          // start is exempt from it. It is longer than the 15 s that Live may
                          // wait, so missing previews don't trigger it.
                          if (!stages.At(Waiting) && stages.Stood(40000)) {
                              stages.Finish(Done, window);  // given up; the checks say where it stood
                              return;
                          }
                          // This is null when no modal window is open or when it is of another
                          // class. Config waits for it to appear, Closing for it to go.
                          auto* config = qobject_cast<CDeviceConfig*>(QApplication::activeModalWidget());
                          auto* views = Zelvio::CSingleton<CViewStoregeManager>::Instance();
                          switch (stages.Current()) {
                          case Waiting:
                              window->showMaximized();
                              page = ShowFirstPage();
                              // Live uses the page without a null check, so this stage may be left
                              // only once there is one.
                              if (page)
                                  stages.Next(Live);
                              return;
                          case Live:
                              // Three of the Lobby group's four cameras are online.
                              previews = 0;
                              // The count starts from zero on each pass, so a preview that stopped
                              // again isn't counted. The size check covers a page that holds fewer
                              // than four windows.
                              for (int i = 0; i < 4 && i < page->GetHeldPlayWnds().size(); ++i)
                                  previews += page->GetHeldPlayWnds()[i]->IsPreviewing() ? 1 : 0;
                              // After 15 s the session goes on even with, say, two previews. The
                              // other pages and the quit are still exercised, and the shortfall
                              // shows in the check on the count after the run.
                              if (previews < 3 && !stages.Stood(15000))
                                  return;
                              views->ShowView(qZelvio::struFrameTypeData::Playback);
                              stages.Next(Playback);
                              return;
                          case Playback:
                              // The page has to exist and the stage must have lasted a second, so
                              // the page is up for a while before the next one replaces it.
                              if (!window->findChild<CPlayBackWidget*>() || !stages.Stood(1000))
                                  return;
                              views->ShowView(qZelvio::struFrameTypeData::CameraConfiguration);
                              stages.Next(CameraPage);
                              return;
                          case CameraPage:
                              if (!window->findChild<CStreamConfig*>() || !stages.Stood(1000))
                                  return;
                              // No view is asked for here, since AskForRecorderConfig brings up
                              // the device page itself.
                              stages.Next(Devices);
                              return;
                          case Devices:
                              if (AskForRecorderConfig(window, QStringLiteral("Lobby DVR")))
                                  stages.Next(Config);
                              return;
                          case Config:
                              if (!config || !config->isVisible() || !stages.Stood(1000))
                                  return;
                              // The row is changed before the close button is clicked, so the
                              // window goes away with its channels row current.
                              config->Form().m_pListWidget->setCurrentRow(CDeviceConfig::kRowChannels);
                              ClickSoon(config->findChild<QPushButton*>(QStringLiteral("m_pCloseBtn")));
                              stages.Next(Closing);
                              return;
                          case Closing:
                              // The main window is finished only after the modal configuration
                              // window has gone.
                              if (config)
                                  return;
                              stages.Finish(Done, window);
                              return;
                          case Done:
                              return;
                          }
                      },
                      {}, [](QWidget* modal) { return qobject_cast<CDeviceConfig*>(modal) != nullptr; }),
                  0);
        EXPECT_EQ(stages.Current(), Done);
        EXPECT_GE(previews, 3);
    }

    SeededBusiness m_business;
};

}  // namespace

TEST_F(CleanExitClientTest, AfterPreviewsPlaybackAndTheConfigurationWindowsTheExitReportsNoFault)
{
    if (IsChild()) {
        RunSession();
        return;
    }
    // The filter limits the child to this fixture. The time limit turns a client that hangs at its
    // exit into a failure with its output instead of a test run that never ends.
    const ChildRun run = RunChild("CleanExitClientTest.*", std::chrono::seconds(240), WriteChildLeakSuppressions(m_dir));
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_TRUE(run.ExitedWith(0)) << run.How() << "\n" << run.output;
    // An exit code of 0 isn't enough, as a filter that matches no test also gives 0. This line
    // shows that one test ran and passed in the child.
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
    // The whole output is searched, because a sanitizer can still report after the test framework
    // has printed its result.
    for (const char* report : kSanitizerReports)
        EXPECT_EQ(run.output.find(report), std::string::npos) << report << "\n" << run.output;
}
