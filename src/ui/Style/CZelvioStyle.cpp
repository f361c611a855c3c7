#include "CZelvioStyle.h"

#include "Public/GuiHelper.h"
#include "Widget/CComboListClicks.h"
#include "Widget/CComboListWidth.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <climits>
#include <cstdint>

QFont CZelvioStyle::ClientFont(const QString& family)
{
    QFont font(family, 12);
    font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    return font;
}

void CZelvioStyle::Install(QApplication& application)
{
    QApplication::setFont(ClientFont());
    QApplication::setStyle(new CZelvioStyle);
    QString sheet;
    QFile file(QStringLiteral(":/qss/Zelvio.qss"));
    if (file.open(QIODevice::ReadOnly))
        sheet = QString::fromLatin1(file.readAll());
    sheet += QStringLiteral("CPushButton \n{ \noutline:none;\n}");
    application.setStyleSheet(sheet);
}

CZelvioStyle::CZelvioStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    , m_pListWidth(new CComboListWidth(this))
    , m_pListClicks(new CComboListClicks(this))
{
}

QPixmap CZelvioStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const
{
    if (mode != QIcon::Disabled || pixmap.isNull())
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    QPixmap faded(pixmap.size());
    faded.setDevicePixelRatio(pixmap.devicePixelRatio());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(0.4);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    return faded;
}

void CZelvioStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        m_pListWidth->Watch(combo);
        m_pListClicks->Watch(combo);
    }
}

void CZelvioStyle::unpolish(QWidget* widget)
{
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        m_pListClicks->Unwatch(combo);
        m_pListWidth->Unwatch(combo);
    }
    QProxyStyle::unpolish(widget);
}

void CZelvioStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        return;
    case PE_PanelItemViewItem: {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        // Every Qt 6 view-item option carries the decoration fields.
        if (item && (option->state & State_Selected)) {
            // Loaded directly: the highlight is not worth a cache entry per size.
            const QPixmap picture(QStringLiteral(":images/ControlPanel/ListView-hover.png"));
            const QRect decoration = subElementRect(SE_ItemViewItemDecoration, option, widget);
            painter->drawPixmap(decoration, picture);
        }
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void CZelvioStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    switch (element) {
    case CE_ShapedFrame: {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (!frame)
            return;
        if (frame->frameShape == QFrame::StyledPanel)
            return;  // a styled panel is drawn as no frame at all
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    case CE_ProgressBarContents:
        return;  // the filled part comes with the groove
    case CE_ProgressBarGroove:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option))
            DrawProgressGroove(bar, painter, widget);
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void CZelvioStyle::DrawProgressGroove(const QStyleOptionProgressBar* option, QPainter* painter,
                                      const QWidget* widget) const
{
    static const QString dir = QStringLiteral(":images/public/ProgressBar/");
    const QPixmap left = qZelvio::QStringCovertPixmap(dir + "ProgressBarLeft.png");
    const QPixmap middle = qZelvio::QStringCovertPixmap(dir + "ProgressBar.png");
    const QPixmap right = qZelvio::QStringCovertPixmap(dir + "ProgressBarRight.png");
    const QPixmap leftChunk = qZelvio::QStringCovertPixmap(dir + "ProgressBarLeftChunk.png");
    const QPixmap chunk = qZelvio::QStringCovertPixmap(dir + "ProgressBarChunk.png");
    const QPixmap rightChunk = qZelvio::QStringCovertPixmap(dir + "ProgressBarRightChunk.png");

    const int x = option->rect.x();
    const int y = option->rect.y();
    const int width = option->rect.width();
    painter->drawPixmap(x, y, left);
    painter->drawPixmap(QRect(x + left.width(), y, width - right.width() - left.width(), middle.height()), middle);
    painter->drawPixmap(x + width - right.width(), y, right);

    if (option->minimum > option->maximum || option->progress <= option->minimum)
        return;
    if (pixelMetric(PM_ProgressBarChunkWidth, option, widget) == 0)
        return;
    const int span = width - leftChunk.width() - right.width();
    const int64_t range = int64_t(option->maximum) - option->minimum;
    const int filled = range > 0 ? int((int64_t(option->progress) - option->minimum) * span / range) : 0;
    painter->drawPixmap(x, y, leftChunk);
    painter->drawPixmap(QRect(x + left.width(), y, filled, middle.height()), chunk);
    if (option->progress == option->maximum)
        painter->drawPixmap(x + leftChunk.width() + span, y, rightChunk);
}

void CZelvioStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const
{
    if (control != CC_Slider) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!slider)
        return;
    if (slider->orientation != Qt::Horizontal) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect groove = subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    if (groove.isValid() && (slider->subControls & SC_SliderGroove)) {
        painter->drawPixmap(QRect(groove.left() + 3, groove.top(), groove.width() - 6, groove.height()),
                            qZelvio::QStringCovertPixmap(QStringLiteral(":/images/public/Slider/RightSlider.png")));
        painter->drawPixmap(QRect(groove.left() + 3, groove.top(), handle.left(), groove.height()),
                            qZelvio::QStringCovertPixmap(QStringLiteral(":/images/public/Slider/LeftSlider.png")));
    }
    if (handle.isValid() && (slider->subControls & SC_SliderHandle))
        painter->drawPixmap(handle.topLeft(),
                            qZelvio::QStringCovertPixmap(QStringLiteral(":/images/public/Slider/RadiobtnOff.png")));
    if (slider->subControls & SC_SliderTickmarks)
        DrawSliderTicks(slider, painter, widget);
}

void CZelvioStyle::DrawSliderTicks(const QStyleOptionSlider* option, QPainter* painter, const QWidget* widget) const
{
    const int tickOffset = pixelMetric(PM_SliderTickmarkOffset, option, widget);
    const int thickness = pixelMetric(PM_SliderControlThickness, option, widget);
    const int length = pixelMetric(PM_SliderLength, option, widget);
    const int available = pixelMetric(PM_SliderSpaceAvailable, option, widget);
    int interval = option->tickInterval;
    if (interval <= 0) {
        interval = option->singleStep;
        const int64_t next = std::min<int64_t>(int64_t(option->minimum) + interval, option->maximum);
        if (QStyle::sliderPositionFromValue(option->minimum, option->maximum, int(next), available) < 3)
            interval = option->pageStep;
    }
    const int step = interval <= 1 ? 1 : interval;
    painter->save();
    painter->translate(option->rect.topLeft());
    painter->setPen(option->palette.windowText().color());
    const int end = option->maximum + 1;
    for (int64_t v = option->minimum; v <= end; v += step) {
        const int value = int(std::min<int64_t>(v, option->maximum));
        const int position = QStyle::sliderPositionFromValue(option->minimum + 1, option->maximum, value, available);
        if (position != 0) {
            const int p = position + length / 2;
            if (option->tickPosition & QSlider::TicksAbove)
                painter->drawLine(p, 10, p, tickOffset);
            if (option->tickPosition & QSlider::TicksBelow)
                painter->drawLine(p, tickOffset + thickness - 4, p, tickOffset + thickness + 1);
        }
        if (interval < 2 && v >= end)
            break;
        if (v > INT_MAX - step)
            break;  // the next value would overflow
    }
    painter->restore();
}

QRect CZelvioStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl subControl, const QWidget* widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control != CC_Slider)
        return rect;
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!slider || slider->orientation != Qt::Horizontal)
        return rect;
    const int half = slider->rect.height() / 2;
    if (subControl == SC_SliderGroove) {
        rect.setTop(half - 2);
        rect.setBottom(half + 1);
    } else if (subControl == SC_SliderHandle) {
        rect.setTop(half - 4);
        rect.setBottom(half + 5);
    }
    return rect;
}

int CZelvioStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_SliderLength:
        return 13;
    case PM_MenuButtonIndicator:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize CZelvioStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                     const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_RadioButton)
        result.rwidth() += 20;
    else if (type == CT_Slider)
        result.setHeight(10);
    return result;
}
