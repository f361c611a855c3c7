// Every page of the main window in the least window the client is made for,
// 1024 by 768, on a larger X screen: a page whose least size is larger grows
// the window past such a screen's edge, and each text shows whole there.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"

#include "AlarmEvent/CAlarmEvent.h"
#include "Frame/CViewStoregeManager.h"
#include "Frame/FrameType.h"
#include "MainWindow/CMainWindow.h"
#include "Public/CSingleton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

using namespace ZelvioTest;

namespace {

class PageFitClientTest : public XScreenClientTest {};

using Frames = qZelvio::struFrameTypeData;

// Each page is looked at twice: with the alarm panel's list closed and
// open. Open, the panel stands on the window's bottom edge. The demo's
// recorders give the pages their camera names.
TEST_F(PageFitClientTest, EveryPageKeepsTheWindowAt1024By768AndItsTextsWholeWithTheAlarmListClosedAndOpen)
{
    SeededBusiness business;
    const std::vector<std::pair<int, const char*>> pages = {
        {Frames::ControlPanel, "control panel"},
        {Frames::MainView, "main view"},
        {Frames::EmapView, "e-map"},
        {Frames::EventSearch, "event search"},
        {Frames::Playback, "playback"},
        {Frames::CameraImport, "camera import"},
        {Frames::LocalLogSearch, "local log search"},
        {Frames::UserManagement, "user management"},
        {Frames::DeviceManagement, "device management"},
        {Frames::NVRManagement, "NVR management"},
        {Frames::SMSManagement, "stream-media server management"},
        {Frames::CameraConfiguration, "camera configuration"},
    };
    enum Step { Show, Closed, Open, Back };
    struct Seen {
        QString page;
        QString window;
        bool panelOnBottom = true;
        QStringList cut;
        // The rows of the playback page's time bar, at the page's foot, stand
        // above the list: its last row is the one the open list would cut.
        bool barRowsInSight = true;
    };
    std::vector<Seen> seen;
    size_t next = 0;
    ClientStages<Step> stages(Show);
    auto look = [&](CMainWindow* window, const char* how) {
        CAlarmEvent* panel = window->AlarmPanel();
        const int panelBottom = panel->mapToGlobal(panel->rect().bottomLeft()).y();
        const int windowBottom = window->mapToGlobal(window->rect().bottomLeft()).y();
        seen.push_back({QStringLiteral("%1, list %2").arg(QLatin1String(pages[next].second), QLatin1String(how)),
                        QStringLiteral("%1 x %2").arg(window->width()).arg(window->height()),
                        panelBottom == windowBottom - 1, CutTexts(*window)});
        // Its whole rows: 24 pixels each under a header band of 28.
        const auto* bar = window->findChild<QWidget*>(QStringLiteral("m_pMultiTimeSlider"));
        if (bar && bar->isVisible()) {
            const int rows = (bar->height() - 28) / 24;
            seen.back().barRowsInSight = rows > 0 && bar->mapToGlobal(QPoint(0, 28 + rows * 24)).y()
                                                         <= panel->mapToGlobal(QPoint(0, 0)).y();
            if (panel->isWindow())
                Keep(XScreen(), QStringLiteral("playback-list-open.png"));
        }
    };

    EXPECT_EQ(RunClient(business, 50,
                        [&]() {
                            CMainWindow* window = ShownMainWindow();
                            if (!window || QApplication::activeModalWidget() || next > pages.size())
                                return;
                            if (next == pages.size()) {
                                ++next;
                                window->close();
                                return;
                            }
                            // Each look waits for the layouts and the window's own resize.
                            if (!stages.At(Show) && !stages.Stood(400))
                                return;
                            auto* toggle = window->AlarmPanel()->findChild<QAbstractButton*>(
                                QStringLiteral("btnShowHideContent"));
                            switch (stages.Current()) {
                            case Show:
                                window->resize(1024, 768);
                                Zelvio::CSingleton<CViewStoregeManager>::Instance()->ShowView(pages[next].first);
                                stages.Next(Closed);
                                break;
                            case Closed:
                                look(window, "closed");
                                toggle->click();
                                stages.Next(Open);
                                break;
                            case Open:
                                look(window, "open");
                                toggle->click();
                                stages.Next(Back);
                                break;
                            case Back:
                                ++next;
                                stages.Next(Show);
                                break;
                            }
                        }),
              0);
    ASSERT_EQ(seen.size(), 2 * pages.size());
    for (const Seen& one : seen) {
        EXPECT_EQ(one.window.toStdString(), "1024 x 768") << one.page.toStdString();
        EXPECT_TRUE(one.panelOnBottom) << one.page.toStdString();
        EXPECT_TRUE(one.barRowsInSight) << one.page.toStdString() << ": the time bar's last row lies under the list";
        EXPECT_TRUE(one.cut.isEmpty()) << one.page.toStdString() << ": " << one.cut.join("\n").toStdString();
    }
}

}  // namespace
