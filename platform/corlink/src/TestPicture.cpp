/*
 * Makes JPEG pictures in two ways: a colour chart drawn with QPainter and returned as bytes, or
 * the first frame of an encoded stream, decoded and painted by the player's classes and written to
 * a file. Both store the device and channel names as image texts and share one mapping from the
 * caller's quality to the JPEG writer's.
 */
#include "TestPicture.h"

#include "FramePainter.h"
#include "StreamDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

namespace CorlinkSim {

namespace {

QImage DrawTestPicture(int width, int height, const std::string& device, const std::string& channel)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    static const QColor kBars[]
        = { Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue };
    const int bars = int(sizeof(kBars) / sizeof(kBars[0]));
    // Each width is the difference of two rounded edges, so the bars meet without gaps and the
    // last one ends at the picture's edge: width 100 gives edges 0, 14, 28, 42, 57, 71, 85, 100.
    for (int i = 0; i < bars; ++i)
        painter.fillRect(
            i * width / bars, 0, (i + 1) * width / bars - i * width / bars, height * 2 / 3, kBars[i]);
    QLinearGradient ramp(0, 0, width, 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    // The ramp takes whatever height the bars left, so rounding leaves no row of the uninitialised
    // image unpainted: height 100 splits into 66 and 34.
    painter.fillRect(0, height * 2 / 3, width, height - height * 2 / 3, ramp);
    // Text needs the font database, which only a GUI application has.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QString text = QString::fromUtf8(device.c_str()) + "\n" + QString::fromUtf8(channel.c_str());
        QRect box(0, height / 4, width, height / 4);
        // Long names take a smaller font rather than run off the picture.
        QFont font;
        // A height of 240 gives 20 pixels; below 108 the size stays at 8.
        int pixels = height / 12 > 8 ? height / 12 : 8;
        font.setPixelSize(pixels);
        // Shrinking stops at 6 pixels, so the loop ends even for a name that still does not fit.
        while (pixels > 6 && QFontMetrics(font).boundingRect(box, Qt::AlignCenter, text).width() > width - 8)
            font.setPixelSize(--pixels);
        painter.setFont(font);
        painter.fillRect(box, QColor(0, 0, 0, 160));
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    painter.end();
    image.setText("Device", QString::fromUtf8(device.c_str()));
    image.setText("Channel", QString::fromUtf8(channel.c_str()));
    return image;
}

int JpegQuality(int quality)
{
    // 0 and below give 95, 1 gives 80, and 2 and above give 60.
    return quality <= 0 ? 95 : quality == 1 ? 80 : 60;
}

bool WriteJpeg(const QImage& image, const std::string& path, int quality)
{
    QString target = QFile::decodeName(path.c_str());
    QImageWriter writer(target, "jpeg");
    writer.setQuality(JpegQuality(quality));
    if (writer.write(image))
        return true;
    QFile::remove(target);  // no half-written picture stays behind
    return false;
}

}  // namespace

bool WriteStreamPicture(const std::string& path, int width, int height, int quality,
    const SimStream::Encoder::Source& source, const std::string& device, const std::string& channel)
{
    // The stream's own header and key frame, through the player's decoder.
    SimStream::Encoder encoder(source);
    uint8_t header[SimStream::kHeaderSize];
    encoder.Header(header);
    std::vector<uint8_t> frame;
    encoder.NextFrame(&frame);
    Rendra::StreamDecoder decoder;
    int streamWidth = 0, streamHeight = 0;
    if (!Rendra::StreamDecoder::CheckHeader(header, sizeof header, streamWidth, streamHeight))
        return false;
    // The decoder gets the size the caller asked for, not the one read from the header.
    decoder.SetPictureSize(width, height);
    std::deque<Rendra::Packet> packets;
    decoder.Feed(frame.data(), frame.size(), packets);
    // A false return up to here leaves the target path untouched, as the file is opened only in
    // WriteJpeg.
    if (packets.empty() || !packets.front().IsVideo())
        return false;
    QImage image;
    Rendra::FramePainter painter;
    if (!painter.Paint(packets.front(), image, true))
        return false;
    image.setText("Device", QString::fromUtf8(device.c_str()));
    image.setText("Channel", QString::fromUtf8(channel.c_str()));
    return WriteJpeg(image, path, quality);
}

}  // namespace CorlinkSim

bool CorlinkSim::RenderTestPicture(int width, int height, int quality, const std::string& device,
    const std::string& channel, std::vector<unsigned char>* bytes)
{
    QImage image = DrawTestPicture(width, height, device, channel);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(JpegQuality(quality));
    if (!writer.write(image))
        return false;
    const QByteArray& data = buffer.data();
    // The caller's vector is replaced only after a successful write; on failure it keeps its old
    // content.
    bytes->assign(data.begin(), data.end());
    return true;
}
