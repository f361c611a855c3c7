#pragma once

// Whether an icon shows where it is drawn: its picture is found on a grab of
// the screen or a widget, and its drawn part is held against the ground it
// lies on there. An icon whose colour is the ground's, or that lies on a
// plate of its own colour, comes out as a flat square or a blank.
#include "UiTestSupport.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QStyle>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace ZelvioTest::IconSight {

// A drawn pixel that stands from its ground by less than this is lost in it.
inline constexpr double kStandsOut = 1.25;
// The share of an icon's outline that must stand out for its shape to show.
inline constexpr double kShapeShows = 0.2;

struct Seen {
    QRect at;            // where the picture lies
    QRgb ground = 0;     // what lies under its clear part
    double share = 0.0;  // of its outline, the pixels that stand out from the ground
    double ratio = 1.0;  // the contrast of the one that stands out most

    bool Shows() const { return share >= kShapeShows; }
    QString Describe() const
    {
        return QStringLiteral("%1% of its outline stands out from %2 (at best %3:1) at %4,%5")
            .arg(int(share * 100))
            .arg(QColor(ground).name())
            .arg(ratio, 0, 'f', 2)
            .arg(at.x())
            .arg(at.y());
    }
};

namespace Detail {

inline QRgb Median(std::vector<QRgb>& colours)
{
    if (colours.empty())
        return 0;
    auto channel = [&](int shift) {
        std::vector<int> values;
        values.reserve(colours.size());
        for (QRgb c : colours)
            values.push_back(int((c >> shift) & 0xff));
        std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
        return values[values.size() / 2];
    };
    return qRgb(channel(16), channel(8), channel(0));
}

inline QRgb Over(QRgb top, QRgb ground)
{
    const int a = qAlpha(top);
    auto mix = [a](int t, int g) { return (t * a + g * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(top), qRed(ground)), mix(qGreen(top), qGreen(ground)), mix(qBlue(top), qBlue(ground)));
}

}  // namespace Detail

// Looks for the icon's picture (as drawn, not premultiplied) in the area of
// the grab: at each place the picture fits, the ground is what lies under
// its clear pixels (around it, for a picture without any), and the place
// where the picture laid on that ground matches the grab best is where it
// lies. There its outline is held against the ground. An icon lost on
// its ground matches any stretch of that ground, so the area is where the
// icon is drawn, give or take a pixel.
inline Seen Look(const QImage& grab, const QRect& area, const QImage& icon)
{
    const QImage screen = grab.convertToFormat(QImage::Format_RGB32);
    const QImage picture = icon.convertToFormat(QImage::Format_ARGB32);
    const QRect room = area.intersected(screen.rect());
    Seen best;
    if (picture.isNull() || room.width() < picture.width() || room.height() < picture.height())
        return best;
    // Drawn: the pixels of the picture's full strength, or near it (a thin
    // stroke made smaller is never quite opaque).
    int strongest = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            strongest = std::max(strongest, qAlpha(picture.pixel(x, y)));
    std::vector<QPoint> clear;
    std::vector<QPoint> drawn;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int alpha = qAlpha(picture.pixel(x, y));
            if (alpha == 0)
                clear.push_back({x, y});
            else if (alpha >= std::max(32, strongest * 3 / 4))
                drawn.push_back({x, y});
        }
    if (drawn.empty())
        return best;
    long long bestError = std::numeric_limits<long long>::max();
    std::vector<QRgb> under;
    for (int top = room.top(); top + picture.height() - 1 <= room.bottom(); ++top)
        for (int left = room.left(); left + picture.width() - 1 <= room.right(); ++left) {
            under.clear();
            if (!clear.empty()) {
                for (const QPoint& p : clear)
                    under.push_back(screen.pixel(left + p.x(), top + p.y()));
            } else {
                const QRect ring = QRect(left - 1, top - 1, picture.width() + 2, picture.height() + 2);
                for (int x = ring.left(); x <= ring.right(); ++x)
                    for (int y : {ring.top(), ring.bottom()})
                        if (screen.rect().contains(x, y))
                            under.push_back(screen.pixel(x, y));
                for (int y = ring.top() + 1; y < ring.bottom(); ++y)
                    for (int x : {ring.left(), ring.right()})
                        if (screen.rect().contains(x, y))
                            under.push_back(screen.pixel(x, y));
            }
            const QRgb ground = Detail::Median(under);
            long long error = 0;
            for (int y = 0; y < picture.height() && error < bestError; ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb expected = Detail::Over(picture.pixel(x, y), ground);
                    const QRgb seen = screen.pixel(left + x, top + y);
                    error += std::abs(qRed(expected) - qRed(seen)) + std::abs(qGreen(expected) - qGreen(seen))
                             + std::abs(qBlue(expected) - qBlue(seen));
                }
            if (error >= bestError)
                continue;
            bestError = error;
            best.at = QRect(left, top, picture.width(), picture.height());
            best.ground = ground;
        }
    // The shape shows where its outline stands from the ground: the drawn
    // pixels beside a pixel that is not drawn (a light core inside a dark
    // edge need not).
    std::vector<bool> isDrawn(size_t(picture.width() * picture.height()), false);
    for (const QPoint& p : drawn)
        isDrawn[size_t(p.y() * picture.width() + p.x())] = true;
    const auto drawnAt = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < picture.width() && y < picture.height()
               && isDrawn[size_t(y * picture.width() + x)];
    };
    int outline = 0;
    int standing = 0;
    best.ratio = 1.0;
    for (const QPoint& p : drawn) {
        if (drawnAt(p.x() - 1, p.y()) && drawnAt(p.x() + 1, p.y()) && drawnAt(p.x(), p.y() - 1)
            && drawnAt(p.x(), p.y() + 1))
            continue;
        ++outline;
        const double ratio = Contrast::Ratio(screen.pixel(best.at.topLeft() + p), best.ground);
        best.ratio = std::max(best.ratio, ratio);
        if (ratio >= kStandsOut)
            ++standing;
    }
    best.share = double(standing) / double(outline);
    return best;
}

// Where the menu draws the entry's icon, whose picture has this size: a
// menu of the same look, holding one entry with a probe picture of the
// menu's icon size, shows where the icons start; a smaller picture stands at
// that start, in the middle of its entry's height.
inline QRect MenuIconRect(const QMenu& menu, QAction* action, const QSize& drawn)
{
    const int size = menu.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &menu);
    QMenu probe;
    probe.setFont(menu.font());
    QPixmap mark(size, size);
    mark.fill(QColor(255, 0, 255));
    QAction* entry = probe.addAction(QIcon(mark), action->text());
    const QImage image = probe.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect item = probe.actionGeometry(entry);
    QRect found;
    for (int y = item.top(); y <= item.bottom(); ++y)
        for (int x = item.left(); x <= item.right(); ++x)
            if (image.rect().contains(x, y) && image.pixel(x, y) == qRgb(255, 0, 255))
                found |= QRect(x, y, 1, 1);
    if (found.isEmpty())
        return {};
    const QRect real = menu.actionGeometry(action);
    return QRect(real.left() + found.left() - item.left(), real.top() + (real.height() - drawn.height()) / 2,
                 drawn.width(), drawn.height());
}

// How the menu's entry shows its icon on the grab of the menu (its top left
// at origin on the grab).
inline Seen LookAtEntry(const QImage& grab, const QPoint& origin, const QMenu& menu, QAction* action)
{
    const int size = menu.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &menu);
    const QImage picture =
        action->icon().pixmap(QSize(size, size), action->isEnabled() ? QIcon::Normal : QIcon::Disabled).toImage();
    const QRect at = MenuIconRect(menu, action, picture.size());
    if (at.isEmpty())
        return {};
    return Look(grab, at.translated(origin).adjusted(-1, -1, 1, 1), picture);
}

// The icon's picture as a menu or a button draws it at this size.
inline QImage Drawn(const QIcon& icon, const QSize& size, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace ZelvioTest::IconSight
