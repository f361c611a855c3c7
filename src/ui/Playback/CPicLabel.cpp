#include "CPicLabel.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The name keeps clear of the picture's 2-pixel frame.
constexpr int kNameInset = 3;
constexpr int kNameFoot = 2;
// A caption smaller than the page's texts, so that the usual camera names
// ("ZeroCamera01") fit a thumbnail of the import page in the client's fonts.
constexpr qreal kNameScale = 0.8;

QFont CaptionFont(QFont font)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * kNameScale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * kNameScale)));
    return font;
}

}  // namespace

CPicLabel::CPicLabel(QWidget* parent)
    : QLabel(parent), m_picture(QStringLiteral(":/images/Import/importStream.png")), m_frameColor(255, 255, 0)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    setContentsMargins(kNameInset, 0, kNameInset, kNameFoot);
    setFont(CaptionFont(font()));
    // Light on the dark band, whatever colour the page gives its labels.
    setStyleSheet(QStringLiteral("CPicLabel{color: rgb(255, 255, 255); background: transparent;}"));
}

void CPicLabel::PutPicture(uint key, const QString& path)
{
    m_uLsh = key;
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        QString file = path;
        file.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QPixmap picture;
        if (picture.load(file)) {
            m_strPath = path;
            m_picture = picture;
        }
    }
    update();
}

bool CPicLabel::SetSelected(bool selected)
{
    if (m_bSelected != selected) {
        m_bSelected = selected;
        update();
    }
    return true;
}

void CPicLabel::SetTips(const QString& tips)
{
    m_strTips = tips;
    setToolTip(tips);
}

void CPicLabel::SetName(const QString& name)
{
    m_strName = name;
    ShowName();
}

void CPicLabel::ShowName()
{
    const QString shown =
        fontMetrics().elidedText(m_strName, Qt::ElideRight, qMax(0, contentsRect().width()));
    setText(shown);
    setToolTip(shown != m_strName && m_strTips.isEmpty() ? m_strName : m_strTips);
}

void CPicLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (!m_strName.isEmpty())
        ShowName();
}

void CPicLabel::SetAnimationState(int state)
{
    m_bAnimating = state != 0;
    if (m_bAnimating) {
        // Counting the state up steps the animation; negative states too.
        int rest = state % 8;
        if (rest < 0)
            rest += 8;
        m_nFrame = 8 - rest;
        m_animation = QPixmap(QStringLiteral(":/images/Import/Animation%1.png").arg(m_nFrame));
    }
    update();
}

void CPicLabel::mousePressEvent(QMouseEvent* event)
{
    emit SignalPicLabelClicked();
    // The grid under the thumbnail does the selecting.
    event->ignore();
}

void CPicLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit SignalDoubleClicked(m_uLsh);
    QLabel::mouseDoubleClickEvent(event);
}

void CPicLabel::paintEvent(QPaintEvent* event)
{
    const int w = width();
    const int h = height();
    {
        QPainter painter(this);
        if (m_bSelected)
            painter.setPen(QPen(m_frameColor, 2.5));
        else
            painter.setPen(Qt::NoPen);
        painter.drawRect(QRectF(0, 0, w - 1.2, h - 1.5));
        if (!m_picture.isNull())
            painter.drawPixmap(2, 2, m_picture.scaled(w - 4, h - 4, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        if (!text().isEmpty()) {
            // A band under the name keeps it readable on any picture.
            const int band = fontMetrics().height() + kNameFoot + 1;
            painter.fillRect(QRect(2, h - 2 - band, w - 4, band), QColor(0, 0, 0, 150));
        }
        if (m_bAnimating && !m_animation.isNull())
            painter.drawPixmap(w - 44, h - 44, m_animation.scaled(44, 44));
    }
    QLabel::paintEvent(event);
}
