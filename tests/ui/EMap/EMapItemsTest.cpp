// The map picture, the navigation rectangle and the hotspot and hot-region
// items, on a scene of their own.
#include "UiTestSupport.h"

#include "BusinessRelated/DragPayload.h"
#include "EMap/CCameraNode.h"
#include "EMap/CEMapGroupView.h"
#include "EMap/CEMapNode.h"
#include "EMap/CEMapRect.h"
#include "EMap/CHotRegionNode.h"

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>

#include <gtest/gtest.h>

#include <memory>

using namespace ZelvioTest;

namespace {

// A 400 by 300 map picture in a view, with nothing else on it.
class EMapItemsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_view.setScene(&m_scene);
        QPixmap picture(400, 300);
        picture.fill(Qt::darkGreen);
        // The item gets no parent, so until addItem hands it to the scene nothing would delete it;
        // afterwards m_map is only a borrowed pointer.
        m_map = new CEMapNode(picture, nullptr);
        m_scene.addItem(m_map);
    }

    QGraphicsScene m_scene;
    // Declared after the scene, so it is destroyed before it; a view does not own the scene it
    // shows.
    QGraphicsView m_view;
    CEMapNode* m_map = nullptr;
};

// Sends a drop of the payload at an item point; whether the item took it.
bool DropOnEMapNode(QGraphicsScene& scene, CEMapNode* map, const QString& format, const QByteArray& data,
                    QPointF at, QWidget* source)
{
    // The event only borrows the payload. It can live on the stack because sendEvent returns after
    // the item has handled the drop.
    QMimeData mime;
    mime.setData(format, data);
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(&mime);
    drop.setPos(at);
    drop.setScenePos(map->mapToScene(at));
    drop.setSource(source);
    drop.setPossibleActions(Qt::CopyAction | Qt::MoveAction);
    // The proposed action is deliberately not the one that counts: an item that merely accepts the
    // proposal ends with CopyAction, and the helper returns false. It must choose MoveAction
    // itself.
    drop.setProposedAction(Qt::CopyAction);
    // Cleared first, so that an accepted event can only come from the item's own handler.
    drop.ignore();
    scene.sendEvent(map, &drop);
    return drop.isAccepted() && drop.dropAction() == Qt::MoveAction;
}

// The columns of the item's pixels that carry its text colour.
int RightmostTextColumn(CEMapMarkNode& item, QColor colour)
{
    // The item is painted 100 pixels in, so text spilling over either side still lands on the
    // canvas: canvas column 100 is item column 0, and columns up to 199 of the item are seen.
    QImage canvas(300, 80, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.translate(100, 0);
        QStyleOptionGraphicsItem option;
        item.paint(&painter, &option, nullptr);
    }
    // Stays -1 when no pixel matches, which fails the caller's lower bound. Only exact matches
    // count, so the blended edge pixels of smoothed letters are passed over.
    int rightmost = -1;
    for (int y = 60; y < 80; ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (QColor(canvas.pixel(x, y)) == colour)
                rightmost = std::max(rightmost, x - 100);
    return rightmost;
}

}  // namespace

TEST_F(EMapItemsTest, TheMapPictureKeepsToItsRangeZoomsAndSavesOnceADragEnds)
{
    // A range whose bounds cross is refused; the picture then moves freely.
    EXPECT_FALSE(m_map->SetMoveRange(10, 0, 5, 0));
    // Outside the range set below, on purpose: the same point is allowed now and pulled in later.
    m_map->setPos(50, -300);
    EXPECT_EQ(m_map->pos(), QPointF(50, -300));
    ASSERT_TRUE(m_map->SetMoveRange(-200, -100, 0, 0));
    // The item already stands at (50, -300), and QGraphicsItem::setPos returns early for an
    // unchanged position. Without this step away the next call would never reach the range check.
    m_map->setPos(-1, -1);
    m_map->setPos(50, -300);
    // Each axis is held on its own: x 50 is cut to the right bound 0, y -300 raised to the top
    // bound -100.
    EXPECT_EQ(m_map->pos(), QPointF(0, -100));

    QSignalSpy sized(m_map, &CEMapNode::SizeChanged);
    // A refused ratio must not announce a size either, as listeners would rescale to a zoom the
    // map does not have.
    EXPECT_FALSE(m_map->SetZoomRatio(0));
    EXPECT_TRUE(sized.isEmpty());
    EXPECT_TRUE(m_map->SetZoomRatio(0.5));
    EXPECT_DOUBLE_EQ(m_map->scale(), 0.5);
    ASSERT_EQ(sized.size(), 1);
    EXPECT_DOUBLE_EQ(sized[0][0].toDouble(), 0.5);

    // Two drags 300 ms apart: one write, 500 ms after the second.
    QSignalSpy moved(m_map, &CEMapNode::PosChanged);
    QSignalSpy written(m_map, &CEMapNode::WriteMapPosToDB);
    m_map->m_bSaveEnabled = true;
    m_map->setPos(-10, -10);
    // Running the event loop for 300 ms brings the first move's delay close to its end without
    // reaching it. If the second move did not restart the delay, the write would come about 200 ms
    // after it and fail the elapsed check.
    EXPECT_FALSE(written.wait(300));
    QElapsedTimer sinceSecond;
    m_map->setPos(-20, -30);
    sinceSecond.start();
    ASSERT_TRUE(written.wait(2000));
    // Timers may fire a little early.
    EXPECT_GE(sinceSecond.elapsed(), CEMapNode::kSaveDelayMs * 9 / 10);
    // One write for two moves, with the last position; the moves themselves are reported one by
    // one.
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0][0].toDouble(), -20);
    EXPECT_EQ(written[0][1].toDouble(), -30);
    EXPECT_EQ(moved.size(), 2);

    // With saving off moves still report, nothing is written; a move without
    // notice reports nothing.
    m_map->m_bSaveEnabled = false;
    written.clear();
    moved.clear();
    m_map->setPos(-40, -40);
    m_map->SetNewPos(false, -50, -50);
    // Waits 200 ms beyond the delay, so a write wrongly scheduled by either move would have
    // arrived.
    EXPECT_FALSE(written.wait(CEMapNode::kSaveDelayMs + 200));
    EXPECT_EQ(moved.size(), 1);
}

TEST_F(EMapItemsTest, DropsOfCamerasFromTheTreeReportTheirRowsAndPoint)
{
    CEMapGroupView tree;
    QSignalSpy dropped(m_map, &CEMapNode::DropSig);
    QByteArray both;
    // The payload packs two numbers, which come back in the signal in this order, ahead of the
    // drop point.
    ConvertIntToArray(2, 5, both);
    QByteArray groupOnly;
    ConvertIntToArray(3, groupOnly);
    const QString format = QStringLiteral("Group/StreamMap");

    struct Case {
        const char* what;
        QString format;
        QByteArray data;
        QWidget* source;
        bool accepted;
        QList<int> emitted;
    };
    // The source widget decides whether a drop is accepted, the format whether it is reported. So
    // the tree's foreign data is accepted without a signal, while a good payload with no source is
    // refused. A payload of one number reports -1 for the second.
    const Case cases[] = {
        {"camera", format, both, &tree, true, {2, 5, 120, 45}},
        {"group only", format, groupOnly, &tree, true, {3, -1, 120, 45}},
        {"other data", QStringLiteral("text/plain"), both, &tree, true, {}},
        {"from outside", format, both, nullptr, false, {}},
    };
    for (const Case& c : cases) {
        dropped.clear();
        // The fractions show that the point is cut, not rounded: 120.9 is reported as 120, where
        // rounding would give 121.
        EXPECT_EQ(DropOnEMapNode(m_scene, m_map, c.format, c.data, QPointF(120.9, 45.2), c.source), c.accepted)
            << c.what;
        if (c.emitted.isEmpty()) {
            EXPECT_TRUE(dropped.isEmpty()) << c.what;
            continue;
        }
        // Fatal, because the loop below reads the first signal and would index an empty list.
        ASSERT_EQ(dropped.size(), 1) << c.what;
        QList<int> got;
        for (const QVariant& value : dropped[0])
            got << value.toInt();
        EXPECT_EQ(got, c.emitted) << c.what;
    }
    EXPECT_TRUE(CEMapNode::IsAcceptableDragInfo(&tree));
    EXPECT_FALSE(CEMapNode::IsAcceptableDragInfo(&m_view));
}

TEST_F(EMapItemsTest, TheNavigationRectangleKeepsItsOutlineInsideAndItsParent)
{
    auto* rect = new CEMapRect(m_map);
    rect->SetNewRect(0, 0, 3, 50);
    // The outline lies 2 pixels inside on each side: height 50 gives 50 - 4 = 46. Width 3 would
    // give -1, so it is held at 4.
    EXPECT_EQ(rect->rect(), QRectF(2, 2, 4, 46));
    rect->SetNewRect(0, 0, 100, 60);
    EXPECT_EQ(rect->rect(), QRectF(2, 2, 96, 56));
    // Past the right edge it stops at parent width minus its own.
    rect->SetNewPos(true, 1000, -20);
    // 400 - 100 = 300, counting the full width asked for and not the 96 of the outline. The
    // negative y is held at 0.
    EXPECT_EQ(rect->pos(), QPointF(300, 0));
}

TEST_F(EMapItemsTest, HotspotsStayOnThePictureAndKeepTheirCentreThroughAZoom)
{
    auto* spot = new CCameraNode(&m_view, m_map);
    // Connected before the first zoom, since the hotspot's limits depend on the map's scale and
    // this signal is how it hears of a change.
    QObject::connect(m_map, &CEMapNode::SizeChanged, spot, &CCameraNode::ParentItemSizeChanged);
    ASSERT_TRUE(m_map->SetZoomRatio(0.5));
    spot->setPos(-500, 10);
    // The centre may go as far as the picture's edge. The icon keeps its size on screen, so its
    // half width of 45 pixels covers 45 / 0.5 = 90 map units at half zoom, and 45 at full size.
    EXPECT_EQ(spot->pos().x(), -90);
    ASSERT_TRUE(m_map->SetZoomRatio(1));
    spot->setPos(-500, 10);
    EXPECT_EQ(spot->pos().x(), -45);

    spot->setPos(100, 100);
    // The centre is (145, 140) in map units. At zoom 2 the half size shrinks to (22.5, 20), so the
    // item has to move to (122.5, 120) to keep it.
    const QPointF centre = spot->pos() + QPointF(45, 40);
    QSignalSpy written(spot, &CCameraNode::WriteCameraPosToDB);
    spot->SetSaveEnabled(true);
    ASSERT_TRUE(m_map->SetZoomRatio(2));
    EXPECT_EQ(spot->pos() + QPointF(45.0 / 2, 40.0 / 2), centre);
    ASSERT_TRUE(written.wait(2000));
    // The last write is compared, as the zoom may cause more than one. The coordinates are the
    // second and third arguments.
    EXPECT_DOUBLE_EQ(written.last()[1].toDouble(), spot->pos().x());
    EXPECT_DOUBLE_EQ(written.last()[2].toDouble(), spot->pos().y());
}

TEST_F(EMapItemsTest, AlarmLinesShowNewestFirstAndPushTheOldestOut)
{
    CCameraNode spot(&m_view, m_map);
    QList<QString> lines{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")};
    spot.SetAlarmInfo(lines);
    // The list goes in oldest first and is shown reversed. There are three rows, so a fourth line
    // drops L1.
    EXPECT_EQ(spot.AlarmEntryTexts(), (QStringList{"L3", "L2", "L1"}));
    EXPECT_TRUE(spot.HasAlarm());
    EXPECT_TRUE(spot.IsBlinking());
    QString fourth = QStringLiteral("L4");
    spot.InsertAlarmInfo(fourth);
    EXPECT_EQ(spot.AlarmEntryTexts(), (QStringList{"L4", "L3", "L2"}));
    QList<QString> one{QStringLiteral("L1")};
    spot.SetAlarmInfo(one);
    // Setting a list replaces all rows; the unused ones become empty instead of keeping L3 and L2.
    EXPECT_EQ(spot.AlarmEntryTexts(), (QStringList{"L1", "", ""}));
    QList<QString> none;
    spot.SetAlarmInfo(none);
    EXPECT_FALSE(spot.HasAlarm());
    EXPECT_FALSE(spot.IsBlinking());
}

TEST_F(EMapItemsTest, PicturesByNumberAndLongNamesCutAtTheRight)
{
    CCameraNode spot(&m_view, m_map);
    CHotRegionNode region(&m_view, m_map);
    // Numbers without a picture, 9 and -1, fall back to that of 0. Trying 9 right after 3 shows
    // that the blue picture is replaced, not left standing.
    const std::pair<int, const char*> hotspots[] = {
        {0, ":/images/eMap/camera.png"}, {3, ":/images/eMap/camera_blue.png"}, {9, ":/images/eMap/camera.png"},
        {-1, ":/images/eMap/camera.png"}};
    for (const auto& [index, path] : hotspots) {
        spot.SetHotspotIcon(index);
        EXPECT_EQ(spot.GetIconPathShown(), QString::fromLatin1(path)) << index;
        // A path alone proves little: this fails when the picture is not among the built-in
        // resources or does not load.
        EXPECT_FALSE(QPixmap(spot.GetIconPathShown()).isNull()) << path;
    }
    region.SetHotRegionIcon(9);
    EXPECT_EQ(region.GetIconPathShown(), QStringLiteral(":/images/eMap/map-link.png"));
    EXPECT_FALSE(QPixmap(region.GetIconPathShown()).isNull());
    region.SetHotRegionIcon(5);
    EXPECT_EQ(region.GetIconPathShown(), QStringLiteral(":/images/eMap/Remove_Map.png"));

    const QColor red(255, 0, 0);
    spot.SetBkColor(red);
    spot.SetCameraText(QStringLiteral("Entrance of the north warehouse loading dock"));
    EXPECT_EQ(spot.toolTip(), QStringLiteral("Entrance of the north warehouse loading dock"));
    const int right = RightmostTextColumn(spot, red);
    // Bounds both ways: the item is 90 wide, so column 89 is the last inside. A name cut far too
    // early, or not drawn at all (-1), fails the lower bound.
    EXPECT_GE(right, 60) << "the name is drawn";
    EXPECT_LT(right, 90) << "the name stays inside the item";
}

TEST_F(EMapItemsTest, AHotspotNameStandsOutOnAMapOfItsOwnColour)
{
    // Each palette colour on a map ground of nearly the same lightness.
    const std::pair<QColor, QColor> cases[] = {
        {QColor(146, 189, 86), QColor(190, 225, 160)},  // green on a light green park
        {QColor(50, 50, 50), QColor(40, 45, 40)},       // black on a dark plan
        {QColor(55, 85, 240), QColor(60, 80, 200)},     // blue on blue water
        {QColor(250, 250, 70), QColor(245, 245, 200)},  // yellow on pale sand
    };
    // A new item for each pair, so no colour or text carries over.
    for (const auto& [ink, ground] : cases) {
        CCameraNode spot(&m_view, m_map);
        spot.SetBkColor(ink);
        spot.SetCameraText(QStringLiteral("Gate"));
        const QRectF bounds = spot.boundingRect();
        QImage canvas(bounds.size().toSize(), QImage::Format_ARGB32);
        // The ground stands in for the map under the item, so whatever the item leaves unpainted
        // shows the near-equal colour.
        canvas.fill(ground);
        {
            QPainter painter(&canvas);
            QStyleOptionGraphicsItem option;
            spot.paint(&painter, &option, nullptr);
        }
        // The name's row: the bottom of the item.
        const QRect name(0, canvas.height() * 3 / 4, canvas.width(), canvas.height() / 4);
        // The ink on the bare ground could not pass: by the WCAG luminance formula the green pair
        // reaches only about 1.5. The item has to set its name off by itself.
        EXPECT_GE(Contrast::TextContrast(canvas, name), 3.0) << ink.name().toStdString() << " on "
                                                              << ground.name().toStdString();
    }
}
