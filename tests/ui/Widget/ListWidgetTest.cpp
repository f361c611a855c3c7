#include "Widget/CListWidget.h"
#include "Widget/CListWidgetStyle.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ListWidgetTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_list.setViewMode(QListView::IconMode);
        m_list.setGridSize(QSize(126, 116));
        m_list.resize(600, 140);
        for (const char* name : {"One", "Two", "Three"})
            new QListWidgetItem(QString::fromLatin1(name), &m_list);
        m_list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_list));
    }

    QPoint Centre(int row) { return m_list.visualItemRect(m_list.item(row)).center(); }

    CListWidget m_list;
};

TEST_F(ListWidgetTest, OnlyTheLeftButtonSelectsAndClicks)
{
    QSignalSpy clicked(&m_list, &QListWidget::itemClicked);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(m_list.viewport(), button, {}, Centre(1));
        EXPECT_EQ(clicked.count(), 0) << int(button);
        EXPECT_TRUE(m_list.selectedItems().isEmpty()) << int(button);
    }
    QTest::mouseClick(m_list.viewport(), Qt::LeftButton, {}, Centre(1));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<QListWidgetItem*>(), m_list.item(1));
    EXPECT_EQ(m_list.selectedItems(), QList<QListWidgetItem*>{m_list.item(1)});
}

TEST_F(ListWidgetTest, KeysChangeNothing)
{
    m_list.setCurrentRow(0);
    m_list.setFocus();
    for (int key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_End, Qt::Key_T})
        QTest::keyClick(&m_list, Qt::Key(key));
    EXPECT_EQ(m_list.currentRow(), 0);
}

TEST_F(ListWidgetTest, EachExitOfTheMouseIsReportedOnce)
{
    QSignalSpy left(&m_list, &CListWidget::LeaveWidget);
    for (int exit = 0; exit < 2; ++exit) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(m_list.viewport(), &enter);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_list.viewport(), &leave);
    }
    EXPECT_EQ(left.count(), 2);
}

// The item panel as the list's style paints it into a transparent picture.
QImage PaintPanel(QStyle::State state, const QBrush& brush)
{
    CListWidget list;
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = QRect(0, 0, 126, 116);
    option.state = state | QStyle::State_Enabled;
    option.features = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
    option.decorationSize = QSize(80, 70);
    option.decorationPosition = QStyleOptionViewItem::Top;
    option.displayAlignment = Qt::AlignHCenter;
    QPixmap transparent(80, 70);
    transparent.fill(Qt::transparent);
    option.icon = QIcon(transparent);
    option.text = QStringLiteral("Main\nView");
    option.backgroundBrush = brush;
    QImage image(126, 116, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    CListWidgetStyle style;
    style.drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, &list);
    return image;
}

int PixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

TEST(ListWidgetStyleTest, OnlyAHoveredOrSelectedItemWithABrushIsHighlightedAtItsIcon)
{
    const QColor grey(171, 171, 171);
    struct Case {
        QStyle::State state;
        QBrush brush;
        bool highlighted;
    };
    const Case cases[] = {
        {QStyle::State_MouseOver, grey, true},
        {QStyle::State_Selected, grey, true},
        {QStyle::State_None, grey, false},
        {QStyle::State_Selected, QBrush(), false},
        {QStyle::State_MouseOver, QBrush(), false},
    };
    for (const Case& c : cases) {
        const QImage image = PaintPanel(c.state, c.brush);
        const int filled = PixelsOf(image, grey.rgb());
        if (c.highlighted) {
            // The icon area alone, not the whole item.
            EXPECT_GE(filled, 80 * 70) << int(c.state);
            EXPECT_LT(filled, 126 * 116 / 2) << int(c.state);
        } else {
            EXPECT_EQ(PixelsOf(image, qRgba(0, 0, 0, 0)), 126 * 116) << int(c.state);
        }
    }
}

}  // namespace
