#include "Public/PopupPlacement.h"

#include "UiTestSupport.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace {

struct BorderCase {
    const char* name;
    QPoint anchorFromAreaTopLeft;  // negative coordinates count from the bottom-right corner
    QPoint expectedFromAnchor;     // the top-left corner relative to the anchor's top-left
};

}  // namespace

TEST(BorderAvailableGeometry, BelowTheAnchorUnlessTheScreenEndsFirst)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget popup;
    popup.resize(200, 100);
    const QSize anchorSize(2, 2);

    auto anchorAt = [&](QPoint p) {
        const int x = p.x() >= 0 ? area.left() + p.x() : area.right() + 1 + p.x();
        const int y = p.y() >= 0 ? area.top() + p.y() : area.bottom() + 1 + p.y();
        return QRect(QPoint(x, y), anchorSize);
    };
    for (const BorderCase& c : {
             BorderCase{ "room below", { 100, 100 }, { 0, 1 } },
             BorderCase{ "near the bottom turns above", { 100, -50 }, { 0, -100 } },
             BorderCase{ "exactly room below", { 100, -102 }, { 0, 1 } },
         }) {
        const QRect anchor = anchorAt(c.anchorFromAreaTopLeft);
        const QRect placed = qZelvio::GetBorderAvailableGeometry(anchor, &popup);
        EXPECT_EQ(placed.topLeft(), anchor.topLeft() + c.expectedFromAnchor) << c.name;
    }

    // At the right edge the pop-up ends one pixel inside the available area.
    const QRect right = anchorAt({ -20, 100 });
    const QRect placed = qZelvio::GetBorderAvailableGeometry(right, &popup);
    EXPECT_EQ(placed.left() + popup.width() - 1, area.right() - 1);
    EXPECT_EQ(placed.top(), right.bottom());

    // Left of the screen the pop-up starts at its left edge.
    const QRect left(area.left() - 30, area.top() + 100, 40, 2);
    EXPECT_EQ(qZelvio::GetBorderAvailableGeometry(left, &popup).left(), area.left());

    // An anchor on no screen is placed on the primary one.
    const QRect nowhere(area.right() + 5000, area.top() + 100, 2, 2);
    EXPECT_EQ(qZelvio::GetBorderAvailableGeometry(nowhere, &popup).left(), area.right() - popup.width());

    EXPECT_TRUE(qZelvio::GetBorderAvailableGeometry(right, nullptr).isNull());
}

TEST(BorderAvailableGeometry, MeasuresThePopupAfterItsLayout)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget popup(nullptr, Qt::Popup);
    auto* layout = new QVBoxLayout(&popup);
    auto* content = new QLabel(QStringLiteral("content"));
    content->setFixedSize(300, 150);
    layout->addWidget(content);
    popup.resize(10, 10);

    // 150 px from the bottom a 10 px pop-up fits below, the laid-out one does not.
    const QRect anchor(area.left() + 50, area.bottom() - 150, 2, 2);
    const QRect placed = qZelvio::GetBorderAvailableGeometry(anchor, &popup);
    EXPECT_GE(popup.height(), 150);
    EXPECT_EQ(placed.top(), anchor.top() - popup.height());
}
