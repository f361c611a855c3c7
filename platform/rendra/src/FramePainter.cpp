/*
 * Builds a frame's picture in two layers, so that little is drawn per frame. Paint compares the
 * frame with the values the kept background was made from and calls MakeBackground when one
 * differs; that runs PaintScene and PaintOsd and lays out the text boxes. Changing text then goes
 * onto the caller's picture, where Restore first copies the background over the old text. This
 * relies on the caller handing in the same picture each time, or asking for a whole repaint.
 */
#include "FramePainter.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Rendra {
namespace {

// The hue moves 67 degrees per channel, which keeps neighbours apart: channel 1 gets 267, channel
// 2 gets 334 and channel 3 wraps from 401 to 41.
QColor ChannelColour(int channel)
{
    return QColor::fromHsv((channel * 67 + 200) % 360, 150, 150);
}

const char* KindText(PacketKind kind)
{
    switch (kind) {
    case PacketKind::Key:
        return "I";
    case PacketKind::P:
        return "P";
    case PacketKind::B:
        return "B";
    default:
        return "";
    }
}

}  // namespace

// Unpacks, from the top bit down, 6 bits of years since 2000, 4 of month, 5 of day, 5 of hour and
// 6 each of minute and second. All ones would read as month 15, so that value can mean "no time"
// without hiding a real one.
QString FramePainter::TimeText(uint32_t packed)
{
    if (packed == 0xFFFFFFFFu)
        return QStringLiteral("----.--.-- --:--:--");
    return QString::asprintf("%04u-%02u-%02u %02u:%02u:%02u", 2000 + (packed >> 26), (packed >> 22) & 0xF,
                             (packed >> 17) & 0x1F, (packed >> 12) & 0x1F, (packed >> 6) & 0x3F, packed & 0x3F);
}

void FramePainter::MakeBackground(const Packet& frame)
{
    const int width = frame.width;
    const int height = frame.height;
    m_background = QImage(width, height, QImage::Format_RGB32);
    // Paint tests for the null image after this call and again at the next frame, which therefore
    // tries once more.
    if (m_background.isNull())
        return;
    m_camera = frame.camera;
    m_channel = frame.channel;
    m_subStream = frame.subStream;
    m_brightness = frame.brightness;
    m_qtFonts = TextPainter::QtFontsAvailable();

    // A vertical shade of the channel's colour, row by row: much cheaper
    // than a gradient brush for a picture made at every new stream.
    // Level 6, the device's middle, keeps the channel's own shade.
    QColor colour = ChannelColour(frame.channel);
    // The value is 25 times the level: 6 gives 150, as in ChannelColour, and 10 gives 250. Level 0
    // leaves the colour alone.
    if (frame.brightness > 0)
        colour = QColor::fromHsv(colour.hue(), colour.saturation(), std::clamp(25 * frame.brightness, 0, 255));
    const QColor top = colour.lighter(130), bottom = colour.darker(220);
    for (int y = 0; y < height; ++y) {
        // Runs from 0 on the top row to 1 on the bottom row; the test keeps a picture one row high
        // from dividing by zero.
        const double f = height > 1 ? double(y) / (height - 1) : 0;
        const QRgb pixel = qRgb(int(top.red() + (bottom.red() - top.red()) * f),
                                int(top.green() + (bottom.green() - top.green()) * f),
                                int(top.blue() + (bottom.blue() - top.blue()) * f));
        auto* row = reinterpret_cast<QRgb*>(m_background.scanLine(y));
        std::fill(row, row + width, pixel);
    }
    // Comes before the painter below is made, because PaintScene opens its own and an image takes
    // one painter at a time. The name, label and bands then lie over the marks.
    PaintScene(frame.position);
    QPainter painter(&m_background);
    TextPainter name(height / 9, true);
    name.Draw(painter, QRect(0, height / 8, width, height / 6), Qt::AlignCenter, frame.camera, Qt::white);
    TextPainter label(height / 22);
    label.Draw(painter, QRect(0, height * 7 / 24, width, height / 12), Qt::AlignCenter,
               QStringLiteral("CH %1  %2").arg(frame.channel).arg(frame.subStream ? "Sub" : "Main"),
               QColor(255, 255, 255, 220));

    m_timeBand = QRect(width / 10, height * 11 / 20, width * 8 / 10, height / 5);
    // The dark bands are part of the background, so Restore brings them back along with the shade
    // under them.
    painter.fillRect(m_timeBand, QColor(0, 0, 0, 150));
    // The band loses a strip of height / 14 to the sequence. At height 576 the band covers rows
    // 316 to 430, the time 316 to 389 and the sequence 390 to 430; bottom() is the last row
    // inside, hence the + 1.
    m_timeBox = m_timeBand.adjusted(0, 0, 0, -height / 14);
    m_sequenceBox = QRect(m_timeBand.left(), m_timeBox.bottom() + 1, m_timeBand.width(), height / 14);
    m_ptzBox = QRect(0, height * 17 / 20, width, height / 10);
    painter.fillRect(m_ptzBox, QColor(0, 0, 0, 110));
    // Ended by hand because PaintOsd starts another painter on the same image.
    painter.end();

    m_timeText = std::make_unique<TextPainter>(height / 13);
    m_sequenceText = std::make_unique<TextPainter>(height / 26);
    m_ptzText = std::make_unique<TextPainter>(height / 26);
    PaintOsd(frame.osd);
}

QRect FramePainter::OsdBox(int gridX, int gridY, const QSize& picture)
{
    // In a 352 x 288 picture the grid point 352, 288 lands at 176, 144 with a box of 158 x 18. A
    // point beyond the picture gives an empty box.
    const int width = picture.width(), height = picture.height();
    return QRect(QPoint(gridX * width / 704, gridY * height / 576), QSize(width * 9 / 20, height / 16))
        .intersected(QRect(QPoint(0, 0), picture));
}

// "OSD nameX nameY dateX dateY name" in the devices' 704 x 576 grid.
void FramePainter::PaintOsd(const QString& osd)
{
    // Noted before the early return, since Paint compares it: a stale value would have the
    // background rebuilt at every frame. The date box is emptied here too, or the former text's
    // date would stay.
    m_osd = osd;
    m_dateBox = QRect();
    const QStringList words = osd.split(QLatin1Char(' '));
    if (words.size() < 5 || words[0] != QLatin1String("OSD"))
        return;
    const QSize size = m_background.size();
    // Made before either position is looked at, because the name below and the date in Paint share
    // it.
    m_dateText = std::make_unique<TextPainter>(size.height() / 20);
    if (words[3].toInt() >= 0)
        m_dateBox = OsdBox(words[3].toInt(), words[4].toInt(), size);
    // A negative x means the name is not burnt in, just as for the date above.
    if (words[1].toInt() < 0)
        return;
    QPainter painter(&m_background);
    const QRect nameBox = OsdBox(words[1].toInt(), words[2].toInt(), size);
    painter.fillRect(nameBox, QColor(0, 0, 0, 90));
    // Takes everything from the sixth word on, so a name with spaces stays whole.
    m_dateText->Draw(painter, nameBox, Qt::AlignLeft | Qt::AlignVCenter, osd.section(QLatin1Char(' '), 5),
                     QColor(255, 255, 210));
}

void FramePainter::PaintScene(const QString& position)
{
    m_position = position;
    // "pan P tilt T zoom Z"; a head never moved from its home, or a camera
    // without one, shows the picture as it always was.
    const QStringList words = position.split(QLatin1Char(' '));
    // An empty position splits into a single word and ends here.
    if (words.size() < 6)
        return;
    const double pan = words[1].toDouble();
    const double tilt = words[3].toDouble();
    const double zoom = std::clamp(words[5].toDouble(), 1.0, 30.0);
    const int width = m_background.width(), height = m_background.height();
    // A picture shows 60 degrees of pan at zoom 1, narrower as it zooms in.
    const double pixelsPerDegree = width / 60.0 * zoom;
    const int radius = std::max(4, int(height / 14 * zoom));
    QPainter painter(&m_background);
    painter.setRenderHint(QPainter::Antialiasing);
    TextPainter label(std::max(8, height / 24));
    for (int mark = 0; mark < 360; mark += 90) {
        // Wraps the difference so that a mark takes the short way round: mark 0 seen from pan 350
        // gives 190 - 180, 10 degrees right of the middle. In a picture 600 wide at zoom 1 that is
        // 100 pixels.
        const double off = std::fmod(mark - pan + 540.0, 360.0) - 180.0;  // -180 to 180 degrees from the middle
        const QPointF centre(width / 2.0 + off * pixelsPerDegree, height * 0.45 + tilt * pixelsPerDegree);
        // The cross arms reach 1.6 radii from the centre, so a margin of 2 radii still draws a
        // mark that is partly in view.
        if (centre.x() < -2 * radius || centre.x() > width + 2 * radius || centre.y() < -2 * radius
            || centre.y() > height + 2 * radius)
            continue;
        painter.setPen(QPen(QColor(255, 255, 255, 200), std::max(2, radius / 6)));
        painter.setBrush(QColor(0, 0, 0, 70));
        painter.drawEllipse(centre, radius, radius);
        painter.drawLine(centre - QPointF(radius * 1.6, 0), centre + QPointF(radius * 1.6, 0));
        painter.drawLine(centre - QPointF(0, radius * 1.6), centre + QPointF(0, radius * 1.6));
        label.Draw(painter, QRect(int(centre.x()) - 3 * radius, int(centre.y()) + radius * 2, 6 * radius, radius * 2),
                   Qt::AlignCenter, QStringLiteral("%1\u00B0").arg(mark), QColor(255, 255, 255, 220));
    }
}

void FramePainter::Restore(const QRect& box, QImage& picture) const
{
    // The rows are copied raw at 4 bytes a pixel, so picture must have the background's size and
    // format, which Paint sees to first. An empty box has its bottom above its top and copies
    // nothing, as when there is no date.
    const QRect rect = box.intersected(m_background.rect());
    const size_t bytes = size_t(rect.width()) * 4;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::memcpy(picture.scanLine(y) + rect.left() * 4, m_background.constScanLine(y) + rect.left() * 4, bytes);
}

bool FramePainter::Paint(const Packet& frame, QImage& picture, bool wholly)
{
    if (m_background.isNull() || m_background.size() != QSize(frame.width, frame.height)
        || m_camera != frame.camera || m_channel != frame.channel || m_subStream != frame.subStream
        || m_osd != frame.osd || m_brightness != frame.brightness || m_position != frame.position
        || m_qtFonts != TextPainter::QtFontsAvailable()) {
        MakeBackground(frame);
        wholly = true;
    }
    // A picture that could not be had is not painted: no memory, or a size
    // no header within the format's limits gives.
    if (m_background.isNull())
        return false;
    if (picture.size() != m_background.size() || picture.format() != m_background.format()) {
        picture = QImage(m_background.size(), m_background.format());
        if (picture.isNull())
            return false;
        // A new QImage holds undefined pixels, so every part of it has to be filled.
        wholly = true;
    }
    // Only what changed is drawn again, unless someone else painted on the
    // picture: the sequence every frame, the time once a second.
    if (wholly)
        std::memcpy(picture.bits(), m_background.constBits(), size_t(m_background.sizeInBytes()));
    const bool newTime = wholly || frame.packedTime != m_drawnTime;
    // The banner tells where the head points, once it was moved.
    const QString banner = frame.position.isEmpty() ? frame.ptz : frame.ptz + QStringLiteral("   ") + frame.position;
    const bool newPtz = wholly || banner != m_drawnPtz;
    if (!wholly) {
        Restore(m_sequenceBox, picture);
        if (newTime) {
            Restore(m_timeBox, picture);
            Restore(m_dateBox, picture);
        }
        if (newPtz)
            Restore(m_ptzBox, picture);
    }
    m_drawnTime = frame.packedTime;
    m_drawnPtz = banner;

    QPainter painter(&picture);
    if (newTime) {
        const QString time = TimeText(frame.packedTime);
        m_timeText->DrawKept(painter, m_timeBox, Qt::AlignCenter, time, Qt::white);
        if (!m_dateBox.isEmpty())
            m_dateText->Draw(painter, m_dateBox, Qt::AlignLeft | Qt::AlignVCenter, time, QColor(255, 255, 210));
    }
    m_sequenceText->Draw(painter, m_sequenceBox, Qt::AlignCenter,
                         QStringLiteral("#%1  %2  %3 ms")
                             .arg(frame.sequence, 6, 10, QLatin1Char('0'))
                             .arg(QLatin1String(KindText(frame.kind)))
                             .arg(frame.stamp),
                         QColor(230, 230, 230));
    // An empty banner needs no drawing: its box already shows the plain background again.
    if (newPtz && !banner.isEmpty())
        m_ptzText->DrawKept(painter, m_ptzBox, Qt::AlignCenter, banner, QColor(255, 230, 120));
    return true;
}

}  // namespace Rendra
