// The e-map page: which map shows, the bottom state, selection, modes,
// search, removed rows, parent and linked maps and the tree menu.
#include "EMapPageFixture.h"
#include "StuckFifo.h"

#include "Public/RegularFile.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>

using namespace ZelvioTest;

namespace {

// Which of the editing buttons are enabled, in form order.
std::string EMapEditButtons(const EMapForm& form)
{
    std::string on;
    for (QToolButton* button : {form.m_pBtnModifyMap, form.m_pBtnRemoveMap, form.m_pBtnAddCamera,
                                form.m_pBtnModifyCamera, form.m_pRemoveHotspot, form.m_pBtnAddHotRegion,
                                form.m_pBtnModifyRegion, form.m_pBtnRemoveRegion})
        on += button->isEnabled() ? '1' : '0';
    return on;
}

// A press and release on the scene item's point, with the modifiers.
void ClickEMapItem(QGraphicsView* view, QGraphicsItem* item, QPointF at, Qt::KeyboardModifiers modifiers)
{
    const QPoint point = view->mapFromScene(item->mapToScene(at));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, point);
}

void TypeEMapSearch(CSearchLineEdit* field, const QString& text)
{
    field->findChild<QLineEdit*>()->setText(text);
}

}  // namespace

// Each editing button shows its picture whole at its icon size: a smaller
// picture sits small at the top of a button that puts its text under it.
TEST_F(EMapPageTest, TheEditingButtonsShowTheirPicturesAtTheirIconSize)
{
    const EMapForm form(Page());
    for (QToolButton* button : {form.m_pBtnModifyMap, form.m_pBtnRemoveMap, form.m_pBtnAddCamera,
                                form.m_pBtnModifyCamera, form.m_pRemoveHotspot, form.m_pBtnAddHotRegion,
                                form.m_pBtnModifyRegion, form.m_pBtnRemoveRegion}) {
        const QSize size = button->icon().actualSize(button->iconSize());
        EXPECT_EQ(size, button->iconSize()) << button->objectName().toStdString() << ": " << size.width() << " x "
                                            << size.height();
    }
}

// A map whose stored picture path names a FIFO or a device is shown as one
// whose picture is missing; the page never waits on it.
TEST_F(EMapPageTest, APictureThatIsNoRegularFileShowsAsMissingWithoutWaiting)
{
    StuckFifo fifo(m_dir.File("hall.png"));
    ASSERT_TRUE(fifo.Made());
    MapOn(m_hall, fifo.Path());
    ASSERT_TRUE(fifo.ReturnsAlone([&] { Page(); }));
    EXPECT_FALSE(MapShown());
    EXPECT_EQ(Page().GetState(), CElectronicMap::State_MapFileMissing);
    EXPECT_TRUE(Page().GetMapItem()->pixmap().isNull());

    // The picture itself is never read from a device either.
    EXPECT_TRUE(qZelvio::ReadRegularImage(QStringLiteral("/dev/zero")).isNull());
    EXPECT_TRUE(qZelvio::ReadRegularImage(QString::fromStdString(fifo.Path())).isNull());
    EXPECT_FALSE(qZelvio::ReadRegularImage(QString::fromStdString(Picture("yard.png", 40, 30))).isNull());
}

// The offer to add a map and the notice of a missing picture share one
// place on the no-map page: a page shown before the maps are loaded shows
// neither over the other.
TEST_F(EMapPageTest, TheAddOfferAndTheMissingPictureNoticeNeverLieOverEachOther)
{
    CModelManager::Instance()->Clear();
    const EMapForm form(Page());
    ASSERT_EQ(form.m_pStackedWidget->currentWidget(), form.m_pPageAddMap);
    const QRect offer = form.m_pBtnAddMap->geometry();
    const QRect notice = form.m_pLabelWarnInfo->geometry();
    const bool both = form.m_pBtnAddMap->isVisible() && form.m_pLabelWarnInfo->isVisible();
    EXPECT_FALSE(both && offer.intersects(notice))
        << "\"Add a map\" at " << offer.x() << "," << offer.y() << " and \"There is not the map file.\" at "
        << notice.x() << "," << notice.y();
}

TEST_F(EMapPageTest, AMissingMapOrPictureShowsTheNoMapPageWithItsOffer)
{
    const std::string hallPicture = Picture("hall.png", 400, 300);
    MapOn(m_hall, hallPicture);
    std::filesystem::remove(hallPicture);

    EXPECT_EQ(Page().GetType(), 3);
    EXPECT_FALSE(MapShown());
    EXPECT_TRUE(Form().m_pLabelWarnInfo->isVisible());
    EXPECT_FALSE(Form().m_pBtnAddMap->isVisible());
    EXPECT_EQ(Page().GetState(), CElectronicMap::State_MapFileMissing);
    EXPECT_EQ(EMapEditButtons(Form()), "11000000");
    EXPECT_EQ(Form().m_pLabelWarnInfo->text(), QStringLiteral("There is not the map file."));

    Choose(GroupRow(1));
    EXPECT_FALSE(MapShown());
    EXPECT_TRUE(Form().m_pBtnAddMap->isVisible());
    EXPECT_EQ(Form().m_pBtnAddMap->text(), QStringLiteral("Add a map"));
    EXPECT_FALSE(Form().m_pLabelWarnInfo->isVisible());
    EXPECT_EQ(Page().GetState(), CElectronicMap::State_NoMap);
    EXPECT_EQ(EMapEditButtons(Form()), "00000000");
    EXPECT_FALSE(Form().m_pBtnViewMap->isEnabled());
    EXPECT_FALSE(Form().m_pBtnEditEMap->isEnabled());
}

// A picture that no longer reads (overwritten, cut short) is no map to
// place cameras on: the page says so, as for a missing one, and offers only
// to change or remove the map.
TEST_F(EMapPageTest, APictureThatNoLongerReadsShowsAsMissing)
{
    const std::string hallPicture = Picture("hall.png", 400, 300);
    HEmap hall = MapOn(m_hall, hallPicture);
    SpotOn(hall, m_a, "Door", 100, 100);
    {
        std::ofstream text(hallPicture, std::ios::trunc);
        text << "not a picture any more";
    }
    EXPECT_FALSE(MapShown());
    EXPECT_TRUE(Form().m_pLabelWarnInfo->isVisible());
    EXPECT_FALSE(Form().m_pBtnAddMap->isVisible());
    EXPECT_EQ(Page().GetState(), CElectronicMap::State_MapFileMissing);
    EXPECT_EQ(EMapEditButtons(Form()), "11000000");

    // A good picture again, by modifying the map, shows it with its hotspot.
    const std::string yard = Picture("yard.png", 400, 300);
    QModelIndex group = Page().GetCurrentGroupIndex();
    ASSERT_TRUE(Model()->ModifyMap(group, QString::fromStdString(yard), QStringLiteral("Hall")));
    Choose(GroupRow(1));
    Choose(GroupRow(0));
    EXPECT_TRUE(MapShown());
    EXPECT_EQ(Page().GetMapWidth(), 400);
    EXPECT_EQ(ShownHotspots(), QStringList{"Door"});
}

TEST_F(EMapPageTest, CtrlClicksSelectSeveralHotspotsAndLeaveOnlyRemoving)
{
    HEmap hall = MapOn(m_hall, Picture("hall.png", 600, 400));
    SpotOn(hall, m_a, "Door", 100, 100);
    SpotOn(hall, m_b, "Till", 300, 200);
    ASSERT_TRUE(MapShown());
    EXPECT_FALSE(Page().IsEditMode());
    Page().on_m_pBtnEditEMap_clicked();
    ASSERT_TRUE(Page().IsEditMode());
    ASSERT_EQ(ShownHotspots(), (QStringList{"Door", "Till"}));
    CCameraNode* door = Page().GetCameraNodes()[0];
    CCameraNode* till = Page().GetCameraNodes()[1];

    ClickEMapItem(Form().m_pViewMap, door, QPointF(45, 70), Qt::NoModifier);
    EXPECT_EQ(Page().GetState(), CElectronicMap::State_Hotspot);
    EXPECT_TRUE(Form().m_pBtnModifyCamera->isEnabled());
    ClickEMapItem(Form().m_pViewMap, till, QPointF(45, 70), Qt::ControlModifier);
    EXPECT_EQ(Page().GetState(), CElectronicMap::State_MultiHotspot);
    EXPECT_EQ(EMapEditButtons(Form()), "11101100");
    EXPECT_TRUE(door->IsSelected() && till->IsSelected());
    EXPECT_TRUE(door->IsMutil() && till->IsMutil());

    // Ctrl-clicking one again leaves the other selected and current.
    ClickEMapItem(Form().m_pViewMap, till, QPointF(45, 70), Qt::ControlModifier);
    EXPECT_TRUE(door->IsSelected());
    EXPECT_FALSE(till->IsSelected());
    EXPECT_FALSE(door->IsMutil());
    EXPECT_EQ(Page().GetCurHotspot(), 0);
    EXPECT_EQ(Form().m_pGroupsTree->currentIndex().data().toString().toStdString(), Name(m_a));
    EXPECT_EQ(Page().GetState(), CElectronicMap::State_Hotspot);
}

// Each mark lies on its map, its centre on the picture, however small the
// picture: a new item stands at the origin already, so a mark stored there
// passed setPos unchecked. On a map of room they stay put.
TEST_F(EMapPageTest, MarksLieOnAMapSmallerThanTheirIconAndStayPutOnOneOfRoom)
{
    HEmap yard = MapOn(m_yard, Picture("yard.png", 400, 300));
    const auto centres = [this]() {
        std::vector<QPointF> points;
        const double s = Page().GetMapItem()->scale();
        for (int i = 0; i < Page().GetHotspotCount(); ++i)
            points.push_back(Page().GetCameraNodes()[i]->pos() + QPointF(45 / s, 40 / s));
        for (int i = 0; i < Page().GetHotRegionCount(); ++i)
            points.push_back(Page().GetHotRegionNodes()[i]->pos() + QPointF(45 / s, 40 / s));
        return points;
    };
    const auto stored = [](const HHotSpot& spot) {
        return QPoint(spot->GetHotSpotData().XPos, spot->GetHotSpotData().YPos);
    };
    {
        HEmap dot = MapOn(m_hall, Picture("dot.png", 1, 1));
        HHotSpot door = SpotOn(dot, m_a, "Door", 0, 0);
        HHotSpot till = SpotOn(dot, m_b, "Till", 300, 200);
        ZoneOn(dot, yard, "To yard", 0, 0);
        ASSERT_TRUE(MapShown());
        ASSERT_EQ(ShownHotspots(), (QStringList{"Door", "Till"}));
        ASSERT_EQ(Page().GetHotRegionCount(), 1);
        for (const QPointF& centre : centres())
            EXPECT_TRUE(QRectF(0, 0, 1, 1).contains(centre)) << centre.x() << "," << centre.y();
        // Stored where they show, as a move onto the edge is.
        EXPECT_TRUE(WaitForUi([&] {
            return stored(door) == Page().GetCameraNodes()[0]->pos().toPoint()
                && stored(till) == Page().GetCameraNodes()[1]->pos().toPoint();
        }));
        // Stacked on the one pixel, each is reached: the top one, the link,
        // by a click on the map's point, the cameras from the tree, and each
        // can go.
        Page().on_m_pBtnEditEMap_clicked();
        ClickEMapItem(Form().m_pViewMap, Page().GetMapItem(), QPointF(0.5, 0.5), Qt::NoModifier);
        EXPECT_EQ(Page().GetState(), CElectronicMap::State_HotRegion);
        EXPECT_TRUE(Form().m_pBtnRemoveRegion->isEnabled());
        Choose(Model()->index(1, 0, GroupRow(0)));
        EXPECT_EQ(Page().GetState(), CElectronicMap::State_Hotspot);
        EXPECT_TRUE(Page().GetCameraNodes()[0]->IsSelected());
        EXPECT_TRUE(Form().m_pRemoveHotspot->isEnabled());
        m_page.reset();
        Maps()->Delete(dot);
        CModelManager::Instance()->Clear();
        CModelManager::Instance()->Refill();
    }

    // Within range on a map of room: shown and stored as they were.
    HEmap hall = MapOn(m_hall, Picture("hall.png", 600, 400));
    HHotSpot door = SpotOn(hall, m_a, "Door", -45, 0);
    HHotSpot till = SpotOn(hall, m_b, "Till", 500, 330);
    ASSERT_TRUE(MapShown());
    EXPECT_EQ(Page().GetCameraNodes()[0]->pos(), QPointF(-45, 0));
    EXPECT_EQ(Page().GetCameraNodes()[1]->pos(), QPointF(500, 330));
    QTest::qWait(700);
    EXPECT_EQ(stored(door), QPoint(-45, 0));
    EXPECT_EQ(stored(till), QPoint(500, 330));

    // Its picture shrinks: the pooled items come onto it too.
    ASSERT_TRUE(Model()->ModifyMap(Page().GetCurrentGroupIndex(), QString::fromStdString(Picture("small.png", 20, 20)),
                                   QStringLiteral("Hall")));
    Choose(GroupRow(1));
    Choose(GroupRow(0));
    ASSERT_EQ(Page().GetMapWidth(), 20);
    for (const QPointF& centre : centres())
        EXPECT_TRUE(QRectF(0, 0, 20, 20).contains(centre)) << centre.x() << "," << centre.y();
}

TEST_F(EMapPageTest, AnotherGroupInEditModeAsksForThePermissionAgain)
{
    MapOn(m_hall, Picture("hall.png", 400, 300));
    HEmap yard = MapOn(m_yard, Picture("yard.png", 400, 300));
    Page().on_m_pBtnEditEMap_clicked();
    ASSERT_TRUE(Page().IsEditMode());

    ASSERT_TRUE(Users()->Login("olga", "Olga-Pass-1"));
    Choose(GroupRow(1));
    EXPECT_TRUE(MapShown());
    EXPECT_EQ(Page().GetCurrentGroupIndex(), GroupRow(1));
    EXPECT_EQ(Toast(), QStringLiteral("No Emap config privilege."));
    // The refusal keeps the mode the page was in, and the map's record.
    EXPECT_TRUE(Page().IsEditMode());
    EXPECT_TRUE(yard->GetEmapData().IsLockScale);

    // A user without the right falls back to map view after a switch.
    Page().OnUpdate();
    EXPECT_FALSE(Page().IsEditMode());
    EXPECT_FALSE(Form().m_pFrameMapEditBtns->isVisible());
    EXPECT_TRUE(Form().m_pFrameAlarm->isVisible());
}

TEST_F(EMapPageTest, TheSearchFindsEveryKeywordCaseSensitiveAndWraps)
{
    HEmap hall = MapOn(m_hall, Picture("hall.png", 600, 400));
    HEmap yard = MapOn(m_yard, Picture("yard.png", 600, 400));
    SpotOn(hall, m_a, "b-a", 100, 100);
    SpotOn(hall, m_b, "A B", 300, 100);
    SpotOn(yard, m_c, "x b a", 200, 200);
    Page();
    Form().m_pGroupsTree->expandAll();
    const QModelIndex hallRow = GroupRow(0);
    const QModelIndex a = Model()->index(1, 0, hallRow);
    const QModelIndex c = Model()->index(1, 0, GroupRow(1));

    TypeEMapSearch(Form().m_pSearchLineEdit, QStringLiteral("a b"));
    EXPECT_EQ(Form().m_pGroupsTree->currentIndex(), a);
    EXPECT_EQ(Page().GetSelectedHotspots().size(), 1u);
    EXPECT_EQ(Page().GetCameraNodes()[Page().GetCurHotspot()]->GetCameraText(), QStringLiteral("b-a"));
    Page().OnClickSearch();
    EXPECT_EQ(Form().m_pGroupsTree->currentIndex(), c);
    EXPECT_EQ(Page().GetCurrentGroupIndex(), GroupRow(1));
    EXPECT_EQ(ShownHotspots(), QStringList{"x b a"});
    Page().OnClickSearch();
    EXPECT_EQ(Form().m_pGroupsTree->currentIndex(), a) << "wraps to the first group";
    EXPECT_EQ(Page().GetCurrentGroupIndex(), hallRow);

    // No match: the walk ends where it began, the shown map stays.
    TypeEMapSearch(Form().m_pSearchLineEdit, QStringLiteral("zzz"));
    EXPECT_EQ(Form().m_pGroupsTree->currentIndex(), a);
    EXPECT_EQ(Page().GetCurrentGroupIndex(), hallRow);

    // From a row inside a collapsed group the walk never meets its start;
    // it still ends after one pass.
    Form().m_pGroupsTree->collapseAll();
    Form().m_pGroupsTree->setCurrentIndex(c);
    Page().OnClickSearch();
    EXPECT_EQ(Page().GetCurrentGroupIndex(), GroupRow(1)) << "the search ends on its start's group";
}

TEST_F(EMapPageTest, RemovedGroupRowsKeepTheShownMapWhileItsGroupRemains)
{
    const HGroup dock = Groups()->CreateGroup("Dock");
    HEmap hall = MapOn(m_hall, Picture("hall.png", 400, 300));
    SpotOn(hall, m_a, "Door", 50, 50);
    HEmap yard = MapOn(m_yard, Picture("yard.png", 400, 300));
    SpotOn(yard, m_c, "Gate", 50, 50);
    Page();
    Choose(GroupRow(1));
    ASSERT_EQ(ShownHotspots(), QStringList{"Gate"});

    struct Case {
        const char* what;
        HGroup gone;
        QStringList shown;
        bool offersAMap;
    };
    const Case cases[] = {
        {"above", m_hall, {"Gate"}, false},
        {"below", dock, {"Gate"}, false},
        // The first group remains; it has no map.
        {"the shown group", m_yard, {}, true},
        {"the last group", m_empty, {}, false},
    };
    for (const Case& c : cases) {
        const int before = Model()->rowCount();
        Groups()->Delete(c.gone);
        ASSERT_TRUE(WaitForUi([&] { return Model()->rowCount() == before - 1; })) << c.what;
        EXPECT_EQ(ShownHotspots(), c.shown) << c.what;
        EXPECT_EQ(Form().m_pBtnAddMap->isVisible(), c.offersAMap) << c.what;
        EXPECT_FALSE(Page().GetCurrentGroupIndex().isValid()) << c.what;
        // The next click on a group loads it again.
        const QModelIndex yardRow = Model()->GetGroupIndex(m_yard);
        if (yardRow.isValid())
            Choose(yardRow);
    }
    EXPECT_EQ(Model()->rowCount(), 0);
    EXPECT_FALSE(MapShown());
    EXPECT_FALSE(Form().m_pLabelWarnInfo->isVisible());
    EXPECT_EQ(EMapEditButtons(Form()), "00000000");
    EXPECT_FALSE(Form().m_pBtnEditEMap->isEnabled());
    EXPECT_FALSE(Form().m_pBtnViewMap->isEnabled());
    EXPECT_FALSE(Page().IsEditMode()) << "map view was chosen at the first show";
}

TEST_F(EMapPageTest, ParentAndLinkedMapsAreOneClickAway)
{
    HEmap hall = MapOn(m_hall, Picture("hall.png", 600, 400));
    HEmap yard = MapOn(m_yard, Picture("yard.png", 600, 400, QColor(200, 170, 120)));
    SpotOn(yard, m_c, "Gate", 50, 50);
    ZoneOn(hall, yard, "To the yard", 200, 150);
    Page();
    ASSERT_EQ(Page().GetHotRegionCount(), 1);
    EXPECT_FALSE(Form().m_BtnParentViewMap->isEnabled()) << "nothing leads to the hall";

    // In map view a click on the region opens the linked map.
    CHotRegionNode* region = Page().GetHotRegionNodes()[0];
    ClickEMapItem(Form().m_pViewMap, region, QPointF(45, 70), Qt::NoModifier);
    EXPECT_EQ(Page().GetCurrentGroupIndex(), GroupRow(1));
    EXPECT_EQ(ShownHotspots(), QStringList{"Gate"});
    EXPECT_TRUE(Form().m_BtnParentViewMap->isEnabled());

    Form().m_BtnParentViewMap->click();
    EXPECT_EQ(Page().GetCurrentGroupIndex(), GroupRow(0));
    EXPECT_EQ(Page().GetHotRegionCount(), 1);
}

TEST_F(EMapPageTest, OnlyGroupRowsOpenTheMenuWhichTicksTheTreesState)
{
    MapOn(m_hall, Picture("hall.png", 400, 300));
    Page();
    QModelIndex camera = Model()->index(1, 0, GroupRow(0));
    Page().ItemRightClicked(camera);
    EXPECT_FALSE(Page().GetGroupMenu()->isVisible());

    Form().m_pGroupsTree->expandAll();
    QModelIndex group = GroupRow(0);
    Page().ItemRightClicked(group);
    ASSERT_TRUE(Page().GetGroupMenu()->isVisible());
    const QList<QAction*> actions = Page().GetGroupMenu()->actions();
    const QImage ticked = QIcon(QStringLiteral(":/images/public/CheckBox/checkbox.png")).pixmap(16, 16).toImage();
    EXPECT_EQ(actions[0]->icon().pixmap(16, 16).toImage(), ticked);
    EXPECT_NE(actions[1]->icon().pixmap(16, 16).toImage(), ticked);
    Page().GetGroupMenu()->hide();

    actions[1]->trigger();
    for (int row = 0; row < Model()->rowCount(); ++row)
        EXPECT_FALSE(Form().m_pGroupsTree->isExpanded(GroupRow(row)));
}

// The two mode buttons read on the dark bottom bar in every state: before a
// group is chosen, enabled on a shown map, and disabled again on a group
// without one.
TEST_F(EMapPageTest, TheModeButtonsReadEnabledAndDisabled)
{
    const auto modeTexts = [this] {
        QStringList found;
        for (const QString& text : UnreadableTexts(Page(), Page().grab().toImage()))
            if (text.contains(QLatin1String("m_pBtnViewMap")) || text.contains(QLatin1String("m_pBtnEditEMap")))
                found << text;
        return found.join('\n').toStdString();
    };
    EXPECT_FALSE(Form().m_pBtnViewMap->isEnabled());
    EXPECT_EQ(modeTexts(), "") << "before a group is chosen";
    m_page.reset();
    MapOn(m_hall, Picture("hall.png", 400, 300));
    ASSERT_TRUE(Form().m_pBtnViewMap->isEnabled());
    EXPECT_EQ(modeTexts(), "") << "on a shown map";
    Choose(GroupRow(1));
    ASSERT_FALSE(Form().m_pBtnViewMap->isEnabled());
    EXPECT_EQ(modeTexts(), "") << "on a group without a map";
}
