/*
 * Draws a scrollable row of thumbnails into an off-screen pixmap, which paintEvent then copies to
 * the widget. Scrolling, resizing and pressing change the pixel counts hidden on either side or
 * the marked position, then call RepaintPixmap to rebuild the pixmap. AddPhoto changes only the
 * list and the content width, so a new photo appears at the next rebuild.
 */
#include "CPhotoBrowser.h"

#include "CPushButton.h"
#include "CTransparentLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace {

const char kBackLeft[] = ":/images/public/PhotoBrowser/PhotoBrowser_bg_left.png";
const char kBackMid[] = ":/images/public/PhotoBrowser/PhotoBrowser_bg_mid.png";
const char kBackRight[] = ":/images/public/PhotoBrowser/PhotoBrowser_bg_right.png";

}  // namespace

CPhotoBrowser::CPhotoBrowser(QWidget* parent) : QFrame(parent)
{
    setFixedHeight(43);
    m_pCaption = new CTransparentLabel(this);
    m_pCaption->setAlignment(Qt::AlignCenter);
    QFont captionFont(font().family());
    captionFont.setPointSize(10);
    m_pCaption->setFont(captionFont);

    m_pLeftBtn = new CPushButton(this);
    m_pLeftBtn->setFixedSize(kArrowWidth, 42);
    m_pLeftBtn->move(0, 2);
    m_pLeftBtn->setStyleSheet(QStringLiteral(
        "QPushButton{border-image: url(:/images/public/PhotoBrowser/Photo-left-btn.png); border: none;}"
        "QPushButton:hover{border-image: url(:/images/public/PhotoBrowser/Photo-left-btn_hover.png);}"));
    m_pRightBtn = new CPushButton(this);
    m_pRightBtn->setFixedSize(kArrowWidth, 42);
    m_pRightBtn->setStyleSheet(QStringLiteral(
        "QPushButton{border-image: url(:/images/public/PhotoBrowser/Photo-right-btn.png); border: none;}"
        "QPushButton:hover{border-image: url(:/images/public/PhotoBrowser/Photo-right-btn_hover.png);}"));
    connect(m_pLeftBtn, &QPushButton::clicked, this, &CPhotoBrowser::MoveLeft);
    connect(m_pRightBtn, &QPushButton::clicked, this, &CPhotoBrowser::MoveRight);
}

void CPhotoBrowser::AddPhoto(const QPixmap& pixmap)
{
    // Every thumbnail gets the same size, whatever its proportions, so one photo takes exactly
    // kPitch pixels of the strip.
    m_photos.append(pixmap.scaled(kThumbWidth, kThumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_iContentWidth += kPitch;
}

void CPhotoBrowser::Clear()
{
    m_photos.clear();
    m_iContentWidth = 0;
}

void CPhotoBrowser::SetLabelText(const QString& text)
{
    m_pCaption->setText(text);
}

void CPhotoBrowser::MoveLeft()
{
    if (m_iHiddenLeft <= 0)
        return;
    // One thumbnail at a time, or what is left: with 80 pixels hidden the first step is 59 and the
    // second 21.
    const int step = std::min(m_iHiddenLeft, kPitch);
    m_iHiddenLeft -= step;
    m_iHiddenRight += step;
    // The mark travels with the strip, so the outline stays on the same photo.
    m_iMarkedX += step;
    RepaintPixmap();
}

void CPhotoBrowser::MoveRight()
{
    if (m_iHiddenRight <= 0)
        return;
    const int step = std::min(m_iHiddenRight, kPitch);
    m_iHiddenLeft += step;
    m_iHiddenRight -= step;
    m_iMarkedX -= step;
    RepaintPixmap();
}

void CPhotoBrowser::resizeEvent(QResizeEvent* event)
{
    m_pRightBtn->move(width() - kArrowWidth, 2);
    m_iVisibleWidth = width() - 2 * kArrowWidth;
    const QSize old = event->oldSize();
    // On the first layout or a narrower widget, what does not fit is hidden on the right. Ten
    // photos take 590 pixels; a width of 354 leaves 300 between the arrows, so 290 are hidden.
    if (!old.isValid() || width() <= old.width()) {
        if (m_iHiddenLeft + m_iVisibleWidth < m_iContentWidth)
            m_iHiddenRight = m_iContentWidth - m_iHiddenLeft - m_iVisibleWidth;
    } else {
        // A wider widget uncovers the right side first, then the left. Growing by 50 with 20
        // hidden right and 59 hidden left gives -30, so the left drops to 29 and the right to 0.
        m_iHiddenRight -= width() - old.width();
        if (m_iHiddenRight < 0) {
            m_iHiddenLeft = std::max(0, m_iHiddenLeft + m_iHiddenRight);
            m_iHiddenRight = 0;
        }
    }
    RepaintPixmap();
    QFrame::resizeEvent(event);
}

void CPhotoBrowser::RepaintPixmap()
{
    // A pixmap without an area cannot be painted on.
    if (width() <= 0 || height() <= 0)
        return;
    m_strip = QPixmap(size());
    m_strip.fill(Qt::transparent);
    {
        // The block ends the painter before the finished pixmap is used.
        QPainter painter(&m_strip);
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        DrawBackground(painter);
        Draw(painter);
    }
    update();
}

void CPhotoBrowser::DrawBackground(QPainter& painter)
{
    const QPixmap left(QString::fromLatin1(kBackLeft));
    const QPixmap mid(QString::fromLatin1(kBackMid));
    const QPixmap right(QString::fromLatin1(kBackRight));
    painter.drawPixmap(0, 0, left);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(mid));
    // Both corners belong to the rectangle, hence the - 1 before the right-hand picture.
    painter.drawRect(QRect(QPoint(left.width(), 0), QPoint(width() - right.width() - 1, 42)));
    painter.restore();
    painter.drawPixmap(width() - right.width(), 0, right);
}

void CPhotoBrowser::Draw(QPainter& painter)
{
    painter.save();
    // Keeps partly scrolled photos from being drawn under the arrows.
    painter.setClipRect(QRect(kArrowWidth, 0, width() - 2 * kArrowWidth, 43));
    // The first photo starts left of the visible area by the hidden amount: with 59 hidden it
    // starts at -32 and the second at 27, right beside the arrow.
    int x = kArrowWidth - m_iHiddenLeft;
    for (const QPixmap& photo : m_photos) {
        painter.drawPixmap(x, 3, photo);
        // With nothing hidden, a press at 100 falls in the second photo, which runs from 86 to
        // 142. A press in the gap between two photos marks none.
        if (x <= m_iMarkedX && m_iMarkedX <= x + photo.width()) {
            painter.save();
            painter.setPen(QPen(Qt::yellow, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRect(x, 3, photo.width(), photo.height()));
            painter.restore();
            // The caption is placed in screen coordinates, just below the marked photo.
            m_pCaption->move(mapToGlobal(QPoint(x, photo.height() + 7)));
        }
        x += photo.width() + 3;
    }
    painter.restore();
}

void CPhotoBrowser::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_strip);
}

void CPhotoBrowser::mousePressEvent(QMouseEvent* event)
{
    m_iMarkedX = event->position().toPoint().x();
    m_pCaption->show();
    // Draws the outline and also moves the caption to the pressed photo.
    RepaintPixmap();
}

void CPhotoBrowser::mouseReleaseEvent(QMouseEvent*)
{
    // Only the caption goes; the outline stays until another press.
    m_pCaption->hide();
}
