/*
 * Paints a text beside a picture and cuts the window's shape to those pixels. Painting and mask
 * building both go through DrawText, so the visible letters and their cut-out share one layout.
 */
#include "CTransparentLabel.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

const char kPicture[] = ":/images/MainView/Preview/Switchcamera.png";

}  // namespace

CTransparentLabel::CTransparentLabel(QWidget* parent) : QLabel(parent, Qt::FramelessWindowHint | Qt::Dialog) {}

void CTransparentLabel::DrawText(QPainter* painter)
{
    painter->setFont(font());
    // The first 35 pixels are left to the picture: a label 200 pixels wide gives its text 165.
    painter->drawText(QRect(35, 0, width() - 35, height()), static_cast<int>(alignment()), text());
}

void CTransparentLabel::DrawImage(QPainter* painter)
{
    const QPixmap picture(QString::fromLatin1(kPicture));
    painter->drawPixmap(0, 0, picture);
}

void CTransparentLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(QColor(88, 166, 220)));
    DrawText(&painter);
    DrawImage(&painter);
}

void CTransparentLabel::resizeEvent(QResizeEvent* event)
{
    // Only the text and the picture stay visible.
    QBitmap mask(size());
    mask.clear();
    {
        // The inner scope ends this painter before setMask reads the bitmap.
        QPainter painter(&mask);
        painter.setPen(Qt::color1);
        DrawText(&painter);
        // A bitmap takes the picture by its opaque pixels, not its colours.
        const QImage picture = QPixmap(QString::fromLatin1(kPicture)).toImage();
        if (!picture.isNull())
            painter.drawPixmap(0, 0, QBitmap::fromImage(picture.createAlphaMask()));
    }
    setMask(mask);
    QLabel::resizeEvent(event);
}
