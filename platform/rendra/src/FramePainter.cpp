#include "FramePainter.h"

#include <QLinearGradient>
#include <QPainter>

#include <cstring>

namespace Rendra {
namespace {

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
    m_camera = frame.camera;
    m_channel = frame.channel;
    m_subStream = frame.subStream;
    m_qtFonts = TextPainter::QtFontsAvailable();

    QPainter painter(&m_background);
    const QColor colour = ChannelColour(frame.channel);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, colour.lighter(130));
    shade.setColorAt(1, colour.darker(220));
    painter.fillRect(m_background.rect(), shade);
    painter.setPen(QColor(255, 255, 255, 40));
    for (int i = 1; i < 8; ++i) {
        painter.drawLine(i * width / 8, 0, i * width / 8, height);
        painter.drawLine(0, i * height / 8, width, i * height / 8);
    }

    TextPainter name(height / 9, true);
    name.Draw(painter, QRect(0, height / 8, width, height / 6), Qt::AlignCenter, frame.camera, Qt::white);
    TextPainter label(height / 22);
    label.Draw(painter, QRect(0, height * 7 / 24, width, height / 12), Qt::AlignCenter,
               QStringLiteral("CH %1  %2").arg(frame.channel).arg(frame.subStream ? "Sub" : "Main"),
               QColor(255, 255, 255, 220));

    m_band = QRect(0, height / 2, width, height / 2);
    const QRect timeBand(width / 10, height * 11 / 20, width * 8 / 10, height / 5);
    painter.fillRect(timeBand, QColor(0, 0, 0, 150));
    m_timeBox = timeBand.adjusted(0, 0, 0, -height / 14);
    m_sequenceBox = QRect(timeBand.left(), m_timeBox.bottom() + 1, timeBand.width(), height / 14);
    m_ptzBox = QRect(0, height * 17 / 20, width, height / 10);
    painter.fillRect(m_ptzBox, QColor(0, 0, 0, 110));
    painter.end();

    m_timeText = std::make_unique<TextPainter>(height / 13);
    m_smallText = std::make_unique<TextPainter>(height / 26);
}

void FramePainter::Paint(const Packet& frame, QImage& picture, bool wholly)
{
    if (m_background.size() != QSize(frame.width, frame.height) || m_camera != frame.camera
        || m_channel != frame.channel || m_subStream != frame.subStream
        || m_qtFonts != TextPainter::QtFontsAvailable()) {
        MakeBackground(frame);
        wholly = true;
    }
    if (picture.size() != m_background.size() || picture.format() != m_background.format()) {
        picture = QImage(m_background.size(), m_background.format());
        wholly = true;
    }
    // Only the lower half changes, unless someone else painted on it.
    const QRect restore = wholly ? m_background.rect() : m_band;
    const int rowBytes = int(m_background.bytesPerLine());
    for (int y = restore.top(); y <= restore.bottom(); ++y)
        std::memcpy(picture.scanLine(y), m_background.constScanLine(y), size_t(rowBytes));

    QPainter painter(&picture);
    m_timeText->Draw(painter, m_timeBox, Qt::AlignCenter, TimeText(frame.packedTime), Qt::white);
    m_smallText->Draw(painter, m_sequenceBox, Qt::AlignCenter,
                      QStringLiteral("#%1  %2  %3 ms")
                          .arg(frame.sequence, 6, 10, QLatin1Char('0'))
                          .arg(QLatin1String(KindText(frame.kind)))
                          .arg(frame.stamp),
                      QColor(230, 230, 230));
    if (!frame.ptz.isEmpty())
        m_smallText->Draw(painter, m_ptzBox, Qt::AlignCenter, frame.ptz, QColor(255, 230, 120));
}

}  // namespace Rendra
