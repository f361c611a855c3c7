// Scrolling the thumbnail strip and marking the pressed thumbnail.
#include "Widget/CPhotoBrowser.h"
#include "Widget/CPushButton.h"
#include "Widget/CTransparentLabel.h"

#include "UiTestSupport.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Puts a strip of ten thumbnails into a window and checks how scrolling, resizing and pressing
// change the hidden widths and the drawn strip. Each thumbnail takes 59 units, 590 in all, and the
// two arrows take 27 each, so a browser 300 wide shows 246. What does not fit is split between a
// hidden left and a hidden right part, and scrolling moves width from one to the other. The window
// owns the browser as its child, so the fixture never deletes it.
class PhotoBrowserTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_browser = new CPhotoBrowser(&m_window);
        for (int i = 0; i < 10; ++i) {
            QPixmap photo(112, 80);
            photo.fill(QColor(20 * i, 60, 120));
            m_browser->AddPhoto(photo);
        }
        m_browser->resize(300, 43);
        m_window.resize(500, 60);
        // The first resize reaches the strip when it is shown.
        m_window.show();
    }

    QWidget m_window;
    CPhotoBrowser* m_browser = nullptr;
};

}  // namespace

TEST_F(PhotoBrowserTest, ArrowsScrollOneThumbnailAtATime)
{
    ASSERT_EQ(m_browser->HiddenRight(), 590 - 246);
    // Starting from 344, each click takes off 59 until 49 remain. The last step is cut to those
    // 49, so the strip ends flush with the right arrow.
    const int rightSteps[] = {285, 226, 167, 108, 49, 0};
    for (int expected : rightSteps) {
        QTest::mouseClick(m_browser->RightArrow(), Qt::LeftButton);
        EXPECT_EQ(m_browser->HiddenRight(), expected);
        EXPECT_EQ(m_browser->HiddenLeft(), 344 - expected);
    }
    // At the end a further click changes nothing; six clicks back undo the six forward.
    QTest::mouseClick(m_browser->RightArrow(), Qt::LeftButton);
    EXPECT_EQ(m_browser->HiddenLeft(), 344);
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(m_browser->LeftArrow(), Qt::LeftButton);
    EXPECT_EQ(m_browser->HiddenLeft(), 0);
    EXPECT_EQ(m_browser->HiddenRight(), 344);
}

TEST_F(PhotoBrowserTest, WideningWhileScrolledRightGivesBackHiddenLeft)
{
    for (int i = 0; i < 6; ++i)
        m_browser->MoveRight();
    ASSERT_EQ(m_browser->HiddenLeft(), 344);
    // At 400 the view shows 400 - 54 = 346, so 590 - 346 = 244 stay hidden. The right part is
    // already 0, so the whole gain of 100 comes off the left.
    m_browser->resize(400, 43);
    EXPECT_EQ(m_browser->HiddenLeft(), 244);
    EXPECT_EQ(m_browser->HiddenRight(), 0);
    // Now 846 units are free for 590, so both hidden parts stop at 0 and do not go negative.
    m_browser->resize(900, 43);
    EXPECT_EQ(m_browser->HiddenLeft(), 0);
    EXPECT_EQ(m_browser->HiddenRight(), 0);
    EXPECT_EQ(m_browser->RightArrow()->pos(), QPoint(900 - 27, 2));
}

TEST_F(PhotoBrowserTest, PressedThumbnailIsOutlinedUntilScrolledAway)
{
    // The second thumbnail starts at 27 + 59.
    const QPoint onSecond(27 + 59 + 20, 20);
    QTest::mousePress(m_browser, Qt::LeftButton, {}, onSecond);
    EXPECT_TRUE(m_browser->Caption()->isVisible());
    // Row 3 is where the outline is drawn. The photos are filled with other colours, so yellow can
    // come only from the mark.
    const QImage strip = m_browser->Strip().toImage();
    EXPECT_EQ(strip.pixelColor(27 + 59 + 20, 3), QColor(Qt::yellow));
    EXPECT_NE(strip.pixelColor(27 + 20, 3), QColor(Qt::yellow));
    QTest::mouseRelease(m_browser, Qt::LeftButton, {}, onSecond);
    EXPECT_FALSE(m_browser->Caption()->isVisible());

    // Scrolling carries the mark along with its thumbnail.
    m_browser->MoveRight();
    // The mark moves from 106 to 47, which is 27 + 20. The strip is fetched again because the
    // earlier image is a snapshot from before the scroll.
    EXPECT_EQ(m_browser->MarkedX(), onSecond.x() - 59);
    const QImage scrolled = m_browser->Strip().toImage();
    EXPECT_EQ(scrolled.pixelColor(27 + 20, 3), QColor(Qt::yellow));
}

TEST(TransparentLabelTest, OnlyTextAndPictureRemain)
{
    CTransparentLabel label;
    label.setText(QStringLiteral("Camera 1"));
    label.resize(160, 30);
    label.show();
    const QRegion shape = label.mask();
    // Qt returns an empty region for a widget without a mask, and an empty region contains no
    // point. Without this check the last expectation would pass even if nothing had been cut.
    EXPECT_FALSE(shape.isEmpty());
    // The picture's corner is kept, the empty far right is cut away.
    EXPECT_TRUE(shape.intersects(QRect(0, 0, 22, 22)));
    EXPECT_TRUE(shape.intersects(QRect(35, 0, 60, 30)));
    EXPECT_FALSE(shape.contains(QPoint(158, 2)));
}
