#include "TextPainter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace Rendra {
namespace {

// 5 by 7 glyphs, one row a byte, bit 4 the left column.
struct Glyph {
    char letter;
    uint8_t rows[7];
};

const Glyph kGlyphs[] = {
    { '0', { 0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110 } },
    { '1', { 0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110 } },
    { '2', { 0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111 } },
    { '3', { 0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110 } },
    { '4', { 0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010 } },
    { '5', { 0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110 } },
    { '6', { 0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110 } },
    { '7', { 0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000 } },
    { '8', { 0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110 } },
    { '9', { 0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100 } },
    { 'A', { 0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001 } },
    { 'B', { 0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110 } },
    { 'C', { 0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110 } },
    { 'D', { 0b11100, 0b10010, 0b10001, 0b10001, 0b10001, 0b10010, 0b11100 } },
    { 'E', { 0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111 } },
    { 'F', { 0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000 } },
    { 'G', { 0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111 } },
    { 'H', { 0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001 } },
    { 'I', { 0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110 } },
    { 'J', { 0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100 } },
    { 'K', { 0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001 } },
    { 'L', { 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111 } },
    { 'M', { 0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001 } },
    { 'N', { 0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001 } },
    { 'O', { 0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110 } },
    { 'P', { 0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000 } },
    { 'Q', { 0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101 } },
    { 'R', { 0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001 } },
    { 'S', { 0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110 } },
    { 'T', { 0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100 } },
    { 'U', { 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110 } },
    { 'V', { 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100 } },
    { 'W', { 0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010 } },
    { 'X', { 0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001 } },
    { 'Y', { 0b10001, 0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100 } },
    { 'Z', { 0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111 } },
    { '-', { 0b00000, 0b00000, 0b00000, 0b11111, 0b00000, 0b00000, 0b00000 } },
    { ':', { 0b00000, 0b01100, 0b01100, 0b00000, 0b01100, 0b01100, 0b00000 } },
    { '.', { 0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100 } },
    { ',', { 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b00100, 0b01000 } },
    { '/', { 0b00000, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b00000 } },
    { '#', { 0b01010, 0b01010, 0b11111, 0b01010, 0b11111, 0b01010, 0b01010 } },
    { '_', { 0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b11111 } },
    { '(', { 0b00010, 0b00100, 0b01000, 0b01000, 0b01000, 0b00100, 0b00010 } },
    { ')', { 0b01000, 0b00100, 0b00010, 0b00010, 0b00010, 0b00100, 0b01000 } },
    { '+', { 0b00000, 0b00100, 0b00100, 0b11111, 0b00100, 0b00100, 0b00000 } },
    { '=', { 0b00000, 0b00000, 0b11111, 0b00000, 0b11111, 0b00000, 0b00000 } },
    { '?', { 0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b00000, 0b00100 } },
};

const Glyph* FindGlyph(QChar letter)
{
    const char wanted = char(letter.toUpper().unicode() < 128 ? letter.toUpper().unicode() : '?');
    for (const Glyph& glyph : kGlyphs)
        if (glyph.letter == wanted)
            return &glyph;
    return wanted == ' ' ? nullptr : FindGlyph(QChar('?'));
}

}  // namespace

TextPainter::TextPainter(int pixelHeight, bool bold)
    : m_pixelHeight(pixelHeight < 7 ? 7 : pixelHeight)
    , m_qtFonts(QtFontsAvailable())
{
    if (m_qtFonts) {
        m_font.setPixelSize(m_pixelHeight);
        m_font.setBold(bold);
    }
}

bool TextPainter::QtFontsAvailable()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void TextPainter::Draw(QPainter& painter, const QRect& box, int alignment, const QString& text,
                       const QColor& colour) const
{
    if (!m_qtFonts) {
        DrawBlocks(painter, box, alignment, text, colour);
        return;
    }
    painter.setFont(m_font);
    painter.setPen(colour);
    painter.drawText(box, alignment, text);
}

void TextPainter::DrawKept(QPainter& painter, const QRect& box, int alignment, const QString& text,
                           const QColor& colour)
{
    if (!m_qtFonts) {
        DrawBlocks(painter, box, alignment, text, colour);
        return;
    }
    painter.setFont(m_font);
    if (text != m_keptText || m_kept.text().isEmpty()) {
        m_keptText = text;
        m_kept.setText(text);
        m_kept.setTextFormat(Qt::PlainText);
        m_kept.prepare(QTransform(), m_font);
    }
    const QSizeF size = m_kept.size();
    qreal x = box.left();
    if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - size.width()) / 2;
    else if (alignment & Qt::AlignRight)
        x = box.right() + 1 - size.width();
    qreal y = box.top();
    if (alignment & Qt::AlignVCenter)
        y = box.top() + (box.height() - size.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        y = box.bottom() + 1 - size.height();
    painter.setPen(colour);
    painter.drawStaticText(QPointF(x, y), m_kept);
}

void TextPainter::DrawBlocks(QPainter& painter, const QRect& box, int alignment, const QString& text,
                             const QColor& colour) const
{
    // As large as asked, but never wider than the box.
    const int fitting = text.isEmpty() ? 1 : (box.width() + 1) / (6 * int(text.size()));
    const int scale = std::max(1, std::min(m_pixelHeight / 7, fitting));
    const int advance = 6 * scale;
    const int width = text.size() * advance - scale;
    int x = box.left();
    if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - width) / 2;
    else if (alignment & Qt::AlignRight)
        x = box.right() + 1 - width;
    int y = box.top();
    if (alignment & Qt::AlignVCenter)
        y = box.top() + (box.height() - 7 * scale) / 2;
    else if (alignment & Qt::AlignBottom)
        y = box.bottom() + 1 - 7 * scale;
    for (QChar letter : text) {
        if (const Glyph* glyph = FindGlyph(letter)) {
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 5; ++column)
                    if (glyph->rows[row] & (0x10 >> column))
                        painter.fillRect(x + column * scale, y + row * scale, scale, scale, colour);
        }
        x += advance;
    }
}

}  // namespace Rendra
