// Paints the test picture of a video frame: the channel's colour with the
// camera's name, then the frame's time, sequence and PTZ line. What stays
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
    void Paint(const Packet& frame, QImage& picture, bool wholly);

    static QString TimeText(uint32_t packedTime);

private:
    void MakeBackground(const Packet& frame);

    QImage m_background;
    QString m_camera;
    int m_channel = -1;
    bool m_subStream = false;
    QRect m_timeBox;
    QRect m_sequenceBox;
    QRect m_ptzBox;
    QRect m_band;  // everything that changes from frame to frame
    std::unique_ptr<TextPainter> m_timeText;
    std::unique_ptr<TextPainter> m_smallText;
    bool m_qtFonts = false;
};

}  // namespace Rendra
