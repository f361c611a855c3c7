// The e-map page's zoom steps, wheel, fit, stored ratios and panning.
#include "EMapPageFixture.h"

#include <QSlider>
#include <QWheelEvent>

using namespace ZelvioTest;

namespace {

// Sends a wheel turn with the given angle delta and no pixel delta. The result is what the event
// handling returned, so true means the turn was consumed.
bool SendEMapWheel(QWidget* viewport, QPoint delta)
{
    QWheelEvent wheel(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), delta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event starts out ignored, so its acceptance has to come from a handler.
    wheel.setAccepted(false);
    return QApplication::sendEvent(viewport, &wheel);
}

}  // namespace

TEST(EMapZoomStepTest, StepsEndOnTensWithinTheSlider)
{
    struct Case {
        int from;
        bool in;
        int to;
    };
    // A step goes to the next ten in its direction and not by a fixed ten: 15 goes to 10 or 20, 57
    // out to 50. From 10 and 100 there is no further step.
    const Case cases[] = {{15, false, 10}, {20, false, 10}, {10, false, 10}, {95, true, 100},
                          {100, true, 100}, {15, true, 20}, {57, false, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(CElectronicMap::ZoomStep(c.from, c.in), c.to) << c.from << (c.in ? " in" : " out");
}

TEST_F(EMapPageTest, TheWheelZoomsByStepsAndSwallowsEveryTurn)
{
    MapOn(m_hall, Picture("hall.png", 400, 300), 1.0);
    QSlider* slider = Form().m_pSliderMapSize;
    // Slider value 50 stands for ratio 1.0, so ratio = value / 50 throughout these tests.
    ASSERT_EQ(slider->value(), 50);
    QWidget* viewport = Form().m_pViewMap->viewport();
    // 119 is just short of a full notch of 120 and zooms out one step: 50 to 40, and 40 / 50 =
    // 0.8.
    EXPECT_TRUE(SendEMapWheel(viewport, QPoint(0, 119)));
    EXPECT_EQ(slider->value(), 40);
    EXPECT_DOUBLE_EQ(Page().GetZoomRatio(), 0.8);
    EXPECT_TRUE(SendEMapWheel(viewport, QPoint(0, 120)));
    EXPECT_EQ(slider->value(), 50);
    // A sideways turn has no vertical delta. It is consumed as well but leaves slider and scale
    // alone.
    EXPECT_TRUE(SendEMapWheel(viewport, QPoint(120, 0)));
    EXPECT_EQ(slider->value(), 50);
    EXPECT_DOUBLE_EQ(Page().GetMapItem()->scale(), 1.0);
}

// Narrower than the view, the picture opens in its middle and moves on that
// axis as far as the view's edges, so nothing of it stays under the
// navigation panel or the zoom buttons.
TEST_F(EMapPageTest, ASmallPictureIsCentredAndMovesWithinTheView)
{
    MapOn(m_hall, Picture("hall.png", 200, 2000), 1.0);
    const int vw = Form().m_pViewMap->width();
    ASSERT_GT(vw, 200);
    CEMapNode* map = Page().GetMapItem();
    EXPECT_EQ(map->pos().x(), int((vw - 200) * 0.5));
    map->setPos(0, -30);
    EXPECT_EQ(map->pos().x(), 0);
    EXPECT_EQ(map->pos().y(), -30) << "the tall axis still pans";
    map->setPos(-50, -30);
    EXPECT_EQ(map->pos().x(), 0) << "the picture's left edge stays in the view";
    map->setPos(vw, -30);
    EXPECT_EQ(map->pos().x(), vw - 200) << "the picture's right edge stays in the view";
    // The pan buttons move it too.
    Form().m_pBtnMapLeft->click();
    // The left button pushes the picture to the right, where it already touches the edge, so
    // nothing moves.
    EXPECT_EQ(map->pos().x(), vw - 200);
    Form().m_pBtnMapRight->click();
    EXPECT_EQ(map->pos().x(), vw - 210);
}

TEST_F(EMapPageTest, FittingAHugePictureShowsItWholeAndReloadsAtTheSmallestStep)
{
    const QSize view = MapViewSize();
    const int vw = view.width();
    // The picture is eight times as wide as the view but only half as high, so the width decides
    // the fit: 1 / 8 = 0.125.
    HEmap hall = MapOn(m_hall, Picture("hall.png", vw * 8, std::max(1, view.height() / 2)), 1.0);
    ASSERT_EQ(Page().GetMapWidth(), vw * 8);
    Form().m_pBtnMiddle->click();
    EXPECT_NEAR(Page().GetMapItem()->scale(), 0.125, 1e-6);
    // 0.125 would be 6.25 on the slider, below its smallest step, so it stands at 10. The page's
    // ratio follows the slider, 10 / 50 = 0.2, while item and stored data keep 0.125.
    EXPECT_EQ(Form().m_pSliderMapSize->value(), 10);
    EXPECT_NEAR(hall->GetEmapData().Scale, 0.125, 1e-6);
    EXPECT_DOUBLE_EQ(Page().GetZoomRatio(), 0.2);

    // Shown again, the stored ratio is raised to the smallest step.
    Choose(GroupRow(1));
    Choose(GroupRow(0));
    EXPECT_DOUBLE_EQ(Page().GetMapItem()->scale(), 0.2);
}

TEST_F(EMapPageTest, AStoredRatioOpensExactlyUnlessTheSliderAlreadyStandsThere)
{
    MapOn(m_hall, Picture("hall.png", 400, 300), 0.5);
    MapOn(m_yard, Picture("yard.png", 400, 300), 0.5);
    EXPECT_EQ(Form().m_pSliderMapSize->value(), 25);
    EXPECT_DOUBLE_EQ(Page().GetZoomRatio(), 0.5);
    EXPECT_DOUBLE_EQ(Page().GetMapItem()->scale(), 0.5);
    Choose(GroupRow(1));
    EXPECT_EQ(Form().m_pSliderMapSize->value(), 25);
    // The slider already stands at 25 from the first map, so its value does not change on this
    // switch. The ratio ends at 0.4, which is 20 / 50.
    EXPECT_NEAR(Page().GetZoomRatio(), 0.4, 1e-9);
}

TEST_F(EMapPageTest, ThePanButtonsStopAtThePicturesEdge)
{
    const int vw = MapViewSize().width();
    MapOn(m_hall, Picture("hall.png", vw + 25, 2000), 1.0);
    CEMapNode* map = Page().GetMapItem();
    ASSERT_EQ(map->pos().x(), 0);
    std::vector<double> xs;
    for (int i = 0; i < 4; ++i) {
        Form().m_pBtnMapRight->click();
        xs.push_back(map->pos().x());
    }
    // The picture is 25 pixels wider than the view, so x can go down to -25. Steps are 10 pixels,
    // the third is cut to 5 and the fourth does nothing.
    EXPECT_EQ(xs, (std::vector<double>{-10, -20, -25, -25}));
    Form().m_pBtnMapLeft->click();
    // The way back is a full step from the edge, -25 + 10, and does not return to the earlier
    // stops.
    EXPECT_EQ(map->pos().x(), -15);
}
