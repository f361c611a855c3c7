// Text on the test pictures. Qt's fonts need a GUI application; without one
// (a business test, a tool) a small built-in block font draws the text.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QStaticText>
#include <QString>

class QPainter;

namespace Rendra {

class TextPainter {
public:
    // pixelHeight: the height of a capital letter's box.
    explicit TextPainter(int pixelHeight, bool bold = false);

    void Draw(QPainter& painter, const QRect& box, int alignment, const QString& text, const QColor& colour) const;

    // The same for a text that is often drawn again unchanged: its layout is
    // kept until the text changes.
    void DrawKept(QPainter& painter, const QRect& box, int alignment, const QString& text, const QColor& colour);

    // Whether Qt's fonts can be used in this process now.
    static bool QtFontsAvailable();

private:
    void DrawBlocks(QPainter& painter, const QRect& box, int alignment, const QString& text,
                    const QColor& colour) const;

    int m_pixelHeight;
    bool m_qtFonts;
    QFont m_font;
    QString m_keptText;
    QStaticText m_kept;
};

}  // namespace Rendra
