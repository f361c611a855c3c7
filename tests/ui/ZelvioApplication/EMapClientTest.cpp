// The electronic map in the client started in process on the demo world, on
// the X screen: the "Emap View" tile opens the map of the seeded group of
// Lobby DVR cameras with its named hotspots, its link to another map and the
// navigation view; a motion alarm at the entrance makes its hotspot blink
// and shows the alarm line.
#include "AppTestSupport.h"
#include "ClientSteps.h"
#include "UiTestSupport.h"

#include "ControlPanel/CControlPanelFrame.h"
#include "EMap/CCameraNode.h"
#include "EMap/CEMapNode.h"
#include "EMap/CHotRegionNode.h"
#include "ElectronicMap/CEMapAddHotspot.h"
#include "ElectronicMap/CEMapPreviewMgr.h"
#include "ElectronicMap/CEMapPreviewPlayDlg.h"
#include "ElectronicMap/CElectronicMap.h"
#include "MainWindow/CMainWindow.h"
#include "Public/CModelManager.h"
#include "Widget/CListWidget.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/EmapMgr/CEmapMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"

#include <corlink/CorlinkSim.h>

#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include <optional>

using namespace ZelvioTest;

namespace {

// A floor plan: rooms, a corridor and the doors, in the picture's pixels.
QImage PaintedLobbyPlan()
{
    QImage plan(1200, 900, QImage::Format_RGB32);
    plan.fill(QColor(236, 232, 222));
    QPainter painter(&plan);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(70, 70, 80), 8));
    painter.drawRect(40, 40, 1120, 820);
    painter.setPen(QPen(QColor(90, 90, 100), 4));
    painter.drawLine(40, 420, 1160, 420);
    painter.drawLine(600, 40, 600, 420);
    painter.drawLine(420, 420, 420, 860);
    painter.fillRect(QRect(540, 850, 160, 20), QColor(160, 110, 60));
    painter.setPen(QColor(110, 110, 120));
    QFont font = painter.font();
    font.setPointSize(28);
    painter.setFont(font);
    painter.drawText(QRect(40, 40, 560, 380), Qt::AlignCenter, QStringLiteral("Reception"));
    painter.drawText(QRect(600, 40, 560, 380), Qt::AlignCenter, QStringLiteral("Office"));
    painter.drawText(QRect(420, 420, 740, 440), Qt::AlignCenter, QStringLiteral("Hall"));
    return plan;
}

// The shipped business with the super user, the Lobby DVR's cameras in the
// group "Lobby" and its car park camera in "Car park", each group with a
// painted map: the entrance and the car park camera placed on the lobby's,
// and a link from it to the car park's map.
class EMapBusiness : public SuperUserBusiness {
public:
    void StartModules(int sdkLogLevel) override
    {
        CModuleShellBusiness::StartModules(sdkLogLevel);
        if (!NoGroupsYet())
            return;
        const auto lobby = StoreRecorder("Lobby DVR", "127.0.0.2", 8000, 8);
        if (lobby.size() < 5)
            return;
        StoreGroup("Lobby", {lobby.begin(), lobby.begin() + 4});
        StoreGroup("Car park", {lobby[4]});
        Zelvio::CGroupMgr* groups = Zelvio::CGroupMgr::Instance();
        const auto lobbyGroup = groups->FindGroup(std::string("Lobby"));
        const auto parkGroup = groups->FindGroup(std::string("Car park"));
        const std::string lobbyPlan = appDir + "lobby-plan.png";
        const std::string parkPlan = appDir + "car-park-plan.png";
        PaintedLobbyPlan().save(QString::fromStdString(lobbyPlan));
        QImage park(800, 600, QImage::Format_RGB32);
        park.fill(QColor(200, 205, 210));
        park.save(QString::fromStdString(parkPlan));
        Zelvio::CEmapMgr* maps = Zelvio::CEmapMgr::Instance();
        const auto lobbyMap = maps->CreateEmap(lobbyGroup, lobbyPlan);
        const auto parkMap = maps->CreateEmap(parkGroup, parkPlan);
        lobbyMap->SetName("Lobby floor");
        parkMap->SetName("Car park");
        lobbyMap->SetScale(0.6);
        std::vector<Zelvio::CHandle<Zelvio::CStream>> cameras;
        lobbyGroup->GetAllStreams(cameras);
        const std::pair<const char*, QPoint> spots[] = {{"Entrance", {560, 760}}, {"Reception desk", {260, 200}}};
        for (size_t i = 0; i < 2 && i < cameras.size(); ++i) {
            auto spot = lobbyMap->CreateHotSpot(cameras[i]);
            spot->SetName(spots[i].first);
            spot->SetPosition(spots[i].second.x(), spots[i].second.y());
        }
        lobbyMap->CreateHotZone("To the car park", 900, 560, 0x2980b9, 0, parkMap->GetEmapData().LSH);
        lobbyMap->SetIsLockScale(true);
    }
    std::string appDir;
};

class EMapClientTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        if (!OnXScreen())
            GTEST_SKIP() << "the screenshots come from the X screen";
        ClientRunTest::SetUp();
        m_business.appDir = m_dir.Dir();
    }
    EMapBusiness m_business;
};

// The first two stages of a run: the window maximised and the tile clicked
// once it stood, then the page showing the seeded hotspots for a while;
// the page once it did, else null.
template <class Stage>
CElectronicMap* ShownMapPage(ClientStages<Stage>& stages, CMainWindow* window, Stage waiting, Stage opening,
                             int settleMs)
{
    if (stages.At(waiting)) {
        window->showMaximized();
        if (stages.Stood(500) && ClickTile(window, qZelvio::struFrameTypeData::EmapView))
            stages.Next(opening);
        return nullptr;
    }
    auto* page = window->findChild<CElectronicMap*>();
    if (!page || !page->isVisible() || page->GetHotspotCount() < 2 || !stages.Stood(settleMs))
        return nullptr;
    return page;
}

// The link's icon and name where the view shows them, and whether the
// navigation panel (with its show/hide button) lies over any of it.
bool UnderThePanel(CElectronicMap* page, const CHotRegionNode* region)
{
    auto* view = page->findChild<QGraphicsView*>(QStringLiteral("m_pViewMap"));
    const QWidget* panel = page->findChild<QWidget*>(QStringLiteral("m_pFrameOperate"));
    const QWidget* button = page->findChild<QWidget*>(QStringLiteral("m_pBtnHideShow"));
    const QRect shown(view->mapFromScene(region->scenePos()), region->boundingRect().size().toSize());
    return shown.intersects(panel->geometry().united(button->geometry()));
}

// Drags the map picture with the mouse by the given distance, from a place
// of it that holds no hotspot.
void DragTheMap(CElectronicMap* page, QPoint by)
{
    auto* view = page->findChild<QGraphicsView*>(QStringLiteral("m_pViewMap"));
    const QPoint from = view->mapFromScene(page->GetMapItem()->mapToScene(QPointF(700, 650)));
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(view->viewport(), from + by * step / 10);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, from + by);
}

}  // namespace

TEST_F(EMapClientTest, TheLobbyMapShowsItsCamerasAndBlinksAtTheEntrancesAlarm)
{
    enum Stage { Waiting, Opening, Dragged, Shown, Alarming, Done };
    ClientStages<Stage> stages(Waiting);
    CElectronicMap* page = nullptr;
    QStringList names;
    int regions = 0;
    bool viewMode = false;
    bool linkCovered = false;
    bool linkFreed = false;
    bool blinked = false;
    QStringList alarmLines;
    int raise = -1;
    std::optional<bool> treeBeforePage;

    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
        if (!treeBeforePage)
            treeBeforePage = CModelManager::Instance()->FindModel(CModelManager::Emap) != nullptr;
        if (!stages.At(Waiting) && stages.Stood(40000)) {
            stages.Finish(Done, window);
            return;
        }
        switch (stages.Current()) {
        case Waiting:
        case Opening:
            page = ShownMapPage(stages, window, Waiting, Opening, 1500);
            if (!page)
                return;
            for (int i = 0; i < page->GetHotspotCount(); ++i)
                names << page->GetCameraNodes()[i]->GetCameraText();
            regions = page->GetHotRegionCount();
            viewMode = !page->IsEditMode();
            // Smaller than the view, the map opens in its middle, the link
            // to the car park under the navigation panel; dragged up and to
            // the left as far as it goes, the link comes out.
            if (regions > 0) {
                linkCovered = UnderThePanel(page, page->GetHotRegionNodes()[0]);
                DragTheMap(page, QPoint(-200, -200));
            }
            stages.Next(Dragged);
            return;
        case Dragged:
            if (!stages.Stood(500))
                return;
            if (regions > 0)
                linkFreed = !UnderThePanel(page, page->GetHotRegionNodes()[0]);
            Keep(XScreen(), QStringLiteral("emap-view.png"));
            Zelvio::CAlarmMgr::Instance()->OnGuard(Zelvio::CDeviceMgr::Instance()->FindDevice(std::string("Lobby DVR")));
            stages.Next(Shown);
            return;
        case Shown: {
            if (!stages.Stood(1000))
                return;
            CorlinkSim_Alarm motion;
            motion.type = 3;
            motion.channels = {1};
            raise = CorlinkSim_RaiseAlarm("dvr", motion, 1000);
            stages.Next(Alarming);
            return;
        }
        case Alarming: {
            CCameraNode* entrance = page->GetCameraNodes()[0];
            if (!entrance->HasAlarm())
                return;
            blinked = entrance->IsBlinking();
            alarmLines = entrance->AlarmEntryTexts();
            if (!entrance->GetAlarmMenu()->isVisible()) {
                // A click on the alarm picture shows the lines.
                auto* view = page->findChild<QGraphicsView*>(QStringLiteral("m_pViewMap"));
                // The item keeps its size on the screen whatever the zoom.
                const QPoint at = view->mapFromScene(entrance->scenePos()) + QPoint(78, 8);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                return;
            }
            if (!stages.Stood(1200))
                return;
            Keep(XScreen(), QStringLiteral("emap-alarm.png"));
            entrance->GetAlarmMenu()->hide();
            CorlinkSim_StopAlarm(raise);
            stages.Finish(Done, window);
            return;
        }
        case Done:
            return;
        }
    }), 0);

    ASSERT_EQ(stages.Current(), Done);
    // The start builds the page, not its tree of every camera: the tree
    // comes with the page's first showing.
    EXPECT_EQ(treeBeforePage, std::optional<bool>(false));
    EXPECT_EQ(names, (QStringList{"Entrance", "Reception desk"}));
    EXPECT_EQ(regions, 1);
    EXPECT_TRUE(viewMode) << "the page opens in map view";
    EXPECT_TRUE(linkCovered) << "the seeded link no longer opens under the panel: move it so the drag shows";
    EXPECT_TRUE(linkFreed) << "the link stays under the navigation panel";
    EXPECT_TRUE(blinked);
    ASSERT_FALSE(alarmLines.isEmpty());
    EXPECT_TRUE(alarmLines[0].contains(QStringLiteral("Motion"))) << alarmLines.join('|').toStdString();
}

// Edit Map, Add Hotspot on the lobby's free cameras, then Map View and a
// double click on the entrance: its live pop-up.
TEST_F(EMapClientTest, AddingHotspotsThenWatchingTheEntranceInItsPopUp)
{
    enum Stage { Waiting, Opening, Editing, Adding, Ticked, Added, Viewing, Watching, Done };
    ClientStages<Stage> stages(Waiting);
    CElectronicMap* page = nullptr;
    QStringList offered;
    int hotspots = 0;
    bool playing = false;

    auto leave = [](QWidget* modal) { return qobject_cast<CEMapAddHotspot*>(modal) != nullptr; };
    EXPECT_EQ(RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(Done))
            return;
        if (!stages.At(Waiting) && stages.Stood(40000)) {
            stages.Finish(Done, window);
            return;
        }
        switch (stages.Current()) {
        case Waiting:
        case Opening:
            page = ShownMapPage(stages, window, Waiting, Opening, 1000);
            if (!page)
                return;
            QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("m_pBtnEditEMap")), Qt::LeftButton);
            stages.Next(Editing);
            return;
        case Editing:
            if (!page->IsEditMode() || !stages.Stood(300))
                return;
            // The dialog is modal: it runs from the event loop, not from here.
            QTimer::singleShot(0, page, [page]() {
                QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("m_pBtnAddCamera")), Qt::LeftButton);
            });
            stages.Next(Adding);
            return;
        case Adding: {
            auto* dialog = qobject_cast<CEMapAddHotspot*>(QApplication::activeModalWidget());
            if (!dialog || !stages.Stood(800))
                return;
            for (int row = 0; row < dialog->RowCount(); ++row) {
                offered << dialog->TableModel()->item(row, 0)->text();
                dialog->TableModel()->item(row, 0)->setCheckState(Qt::Checked);
            }
            stages.Next(Ticked);
            return;
        }
        case Ticked: {
            auto* dialog = qobject_cast<CEMapAddHotspot*>(QApplication::activeModalWidget());
            if (!dialog || !stages.Stood(300))
                return;
            Keep(XScreen(), QStringLiteral("emap-hotspot-dialog.png"));
            dialog->OnClickedOKBtn();
            stages.Next(Added);
            return;
        }
        case Added:
            if (page->GetHotspotCount() < 4 || !stages.Stood(800))
                return;
            hotspots = page->GetHotspotCount();
            Keep(XScreen(), QStringLiteral("emap-edit.png"));
            QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("m_pBtnViewMap")), Qt::LeftButton);
            stages.Next(Viewing);
            return;
        case Viewing: {
            if (page->IsEditMode() || !stages.Stood(500))
                return;
            CCameraNode* entrance = nullptr;
            for (int i = 0; i < page->GetHotspotCount(); ++i)
                if (page->GetCameraNodes()[i]->GetCameraText() == QStringLiteral("Entrance"))
                    entrance = page->GetCameraNodes()[i];
            if (!entrance)
                return;
            auto* view = page->findChild<QGraphicsView*>(QStringLiteral("m_pViewMap"));
            const QPoint at = view->mapFromScene(entrance->scenePos()) + QPoint(40, 30);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            stages.Next(Watching);
            return;
        }
        case Watching: {
            CEMapPreviewMgr* popups = page->GetPreviewMgr();
            if (popups->PlayingOrder().isEmpty() || !stages.Stood(2500))
                return;
            playing = popups->Pool().first()->IsPreviewing() && popups->Pool().first()->isVisible();
            Keep(XScreen(), QStringLiteral("emap-preview.png"));
            stages.Finish(Done, window);
            return;
        }
        case Done:
            return;
        }
    }, {}, leave), 0);

    ASSERT_EQ(stages.Current(), Done);
    EXPECT_EQ(offered.size(), 2) << offered.join('|').toStdString();
    EXPECT_EQ(hotspots, 4);
    EXPECT_TRUE(playing);
}
