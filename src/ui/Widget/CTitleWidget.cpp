/*
 * Paints a title over an optional background and a tiled strip at the left, and shortens the title
 * when it does not fit. TextToDraw decides on the text and TextTarget on its rectangle; painting,
 * TextRect and the tool tip all build on them, so what is measured agrees with what is drawn.
 * Whatever changes the fit, be it title, alignment, margins, size or font, has to call
 * UpdateToolTip.
 */
#include "CTitleWidget.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>

CTitleWidget::CTitleWidget(QWidget* parent) : QWidget(parent) {}

void CTitleWidget::SetTitle(const QString& title)
{
    if (title == m_strTitle)
        return;
    m_strTitle = title;
    UpdateToolTip();
    update();
}

void CTitleWidget::SetAlignment(Qt::Alignment alignment)
{
    // The low eight bits hold the horizontal and vertical alignments up to AlignVCenter (0x80).
    // Text flags such as TextWordWrap lie above them and are dropped.
    const Qt::Alignment low = Qt::Alignment(int(alignment) & 0xFF);
    if (low == m_alignment)
        return;
    m_alignment = low;
    UpdateToolTip();
    update();
}

void CTitleWidget::SetTextMargins(int left, int top, int right, int bottom)
{
    // Kept in 16 bits, so a margin has to lie between -32768 and 32767.
    m_marginLeft = int16_t(left);
    m_marginTop = int16_t(top);
    m_marginRight = int16_t(right);
    m_marginBottom = int16_t(bottom);
    UpdateToolTip();
}

void CTitleWidget::SetTextMargins(const QMargins& margins)
{
    SetTextMargins(margins.left(), margins.top(), margins.right(), margins.bottom());
}

void CTitleWidget::GetTextMargins(int* left, int* top, int* right, int* bottom) const
{
    if (left)
        *left = m_marginLeft;
    if (top)
        *top = m_marginTop;
    if (right)
        *right = m_marginRight;
    if (bottom)
        *bottom = m_marginBottom;
}

QMargins CTitleWidget::TextMargins() const
{
    return QMargins(m_marginLeft, m_marginTop, m_marginRight, m_marginBottom);
}

void CTitleWidget::PaintTitle(QPainter* painter)
{
    if (!m_titlePixmap.isNull())
        painter->drawTiledPixmap(QRect(0, 0, 34, height()), m_titlePixmap);
}

void CTitleWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // The order matters: the strip covers the background, and the text comes last, on top of both.
    PaintBackground(&painter);
    PaintTitle(&painter);
    PaintText(&painter, contentsRect());
}

void CTitleWidget::PaintBackground(QPainter* painter)
{
    // The colour goes first, so it shows through the transparent parts of the pixmap, which is
    // stretched over the whole widget.
    if (m_backgroundColor.isValid())
        painter->fillRect(rect(), QBrush(m_backgroundColor));
    if (!m_backgroundPixmap.isNull() && painter->paintEngine())
        painter->drawPixmap(rect(), m_backgroundPixmap);
}

// Returns the title whole unless it is left-aligned or centred and too wide. The flags pointer may
// be null, as in UpdateToolTip, which needs only the text.
QString CTitleWidget::TextToDraw(const QRect& rect, int* flags) const
{
    const QFontMetrics metrics(font());
    const int width = rect.width();
    const int titleWidth = metrics.horizontalAdvance(m_strTitle);
    const int available = width - m_marginLeft - m_marginRight;
    const QRect shrunk = rect.adjusted(m_marginLeft, m_marginTop, -m_marginRight, -m_marginBottom);
    int alignment = int(m_alignment);
    QString text = m_strTitle;
    if (m_alignment & Qt::AlignLeft) {
        if (titleWidth > available)
            text = metrics.elidedText(m_strTitle, Qt::ElideRight, shrunk.width());
    } else if (m_alignment & Qt::AlignHCenter) {
        if (titleWidth > available) {
            text = metrics.elidedText(m_strTitle, Qt::ElideRight, shrunk.width());
            alignment |= Qt::AlignLeft;
        } else if (titleWidth / 2 > width / 2 - m_marginRight) {
            // Shorten so that a centred title clears the right margin.
            const int length = m_strTitle.size();
            QString work = m_strTitle;
            bool found = false;
            // A centred title can fit the free width and still run into the right margin. With a
            // width of 200, a right margin of 20 and no left one, a title of 170 is within 180,
            // but its half, 85, exceeds 100 - 20 = 80. The loop cuts further back from the end,
            // with dots for what is cut, until the text is under 160 wide.
            for (int n = length; n >= 0; --n) {
                work.replace(n, length - n, QStringLiteral("."));
                if (metrics.horizontalAdvance(work) / 2 < width / 2 - m_marginRight) {
                    text = work;
                    found = true;
                    break;
                }
            }
            if (!found)
                text = m_strTitle;
        }
    }
    if (flags)
        *flags = alignment;
    return text;
}

QRect CTitleWidget::TextTarget(const QRect& rect, QString* text, int* flags) const
{
    *text = TextToDraw(rect, flags);
    const QFontMetrics metrics(font());
    // Must match the test in TextToDraw. The margins narrow the rectangle only for an elided
    // title; one that fits, or that was cut with dots, is aligned within the full rectangle.
    const bool elided = (m_alignment & (Qt::AlignLeft | Qt::AlignHCenter))
                        && metrics.horizontalAdvance(m_strTitle) > rect.width() - m_marginLeft - m_marginRight;
    return elided ? rect.adjusted(m_marginLeft, m_marginTop, -m_marginRight, -m_marginBottom) : rect;
}

QRect CTitleWidget::TextRect() const
{
    if (m_strTitle.isEmpty())
        return {};
    QString text;
    int flags = 0;
    const QRect target = TextTarget(contentsRect(), &text, &flags);
    // Measured with the same font, rectangle and flags that PaintText uses.
    return QFontMetrics(font()).boundingRect(target, flags, text);
}

void CTitleWidget::PaintText(QPainter* painter, const QRect& rect)
{
    if (m_strTitle.isEmpty())
        return;
    painter->save();
    painter->setPen(m_textColor);
    QString text;
    int flags = 0;
    const QRect target = TextTarget(rect, &text, &flags);
    painter->drawText(target, flags, text);
    painter->restore();
}

void CTitleWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width can make the title fit or stop fitting, so the tip is decided again.
    UpdateToolTip();
}

void CTitleWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateToolTip();
}

void CTitleWidget::UpdateToolTip()
{
    // Whether the title is shortened is read from the text itself. m_bTipIsTitle remembers that
    // the tip was set here: such a tip follows a changed title and is cleared once the title fits.
    const bool shortened = TextToDraw(contentsRect(), nullptr) != m_strTitle;
    // A tip someone else set stays.
    if (shortened && (m_bTipIsTitle || toolTip().isEmpty())) {
        setToolTip(m_strTitle);
        m_bTipIsTitle = true;
    } else if (!shortened && m_bTipIsTitle) {
        setToolTip(QString());
        m_bTipIsTitle = false;
    }
}
