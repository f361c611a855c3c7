// Paints the test picture of a video frame: the channel's colour with the
// camera's name, the marks of the scene where the PTZ head points and the
// name and date where the device burns them in, then the frame's time,
// sequence and PTZ line. What stays
// the same from frame to frame is painted once and kept.
#pragma once

#include "Packet.h"
#include "TextPainter.h"

#include <QImage>

#include <memory>

namespace Rendra {

class FramePainter {
public:
    // Paints into picture, which it reuses from frame to frame; wholly tells
    // it to repaint everything (a draw callback may have painted anywhere).
    // False, with nothing painted, when a picture of the frame's size could
    // not be allocated.
    bool Paint(const Packet& frame, QImage& picture, bool wholly);

    static QString TimeText(uint32_t packedTime);
    // The box a burnt-in name or date fills, placed at a point of the
    // devices' 704 x 576 grid, in a picture of the given size.
    static QRect OsdBox(int gridX, int gridY, const QSize& picture);

private:
    void MakeBackground(const Packet& frame);
    void PaintOsd(const QString& osd);
    // The scene's marks, one every 90 degrees of pan, as a head turned and
    // zoomed to the position sees them.
    void PaintScene(const QString& position);
    // Copies the background's box into the picture.
    void Restore(const QRect& box, QImage& picture) const;

    QImage m_background;
    QString m_camera;
    QString m_osd;
    QString m_position;
    int m_brightness = 0;
    QRect m_dateBox;  // empty: no date burnt in
    int m_channel = -1;
    bool m_subStream = false;
    QRect m_timeBox;
    QRect m_sequenceBox;
    QRect m_ptzBox;
    QRect m_timeBand;  // with the time and the sequence
    std::unique_ptr<TextPainter> m_timeText;
    std::unique_ptr<TextPainter> m_sequenceText;
    std::unique_ptr<TextPainter> m_ptzText;
    std::unique_ptr<TextPainter> m_dateText;
    bool m_qtFonts = false;
    // What the picture shows now, so that unchanged text is not drawn again.
    uint32_t m_drawnTime = 0xFFFFFFFFu;
    QString m_drawnPtz;
};

}  // namespace Rendra
