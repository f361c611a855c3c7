#include "CToolTip.h"

#include "CToolLabel.h"

#include <QApplication>
#include <QWindow>

#include <memory>

namespace {

std::unique_ptr<QPalette>& TipPalette()
{
    static std::unique_ptr<QPalette> palette;
    return palette;
}

}  // namespace

QPoint CToolTip::AtField(const QWidget* field)
{
    return AtField(field, field->rect());
}

QPoint CToolTip::AtField(const QWidget* widget, const QRect& field)
{
    constexpr int kGap = 2;
    return widget->mapToGlobal(QPoint(field.left(), field.top() + field.height() + kGap)) - CToolLabel::kOffset;
}

void CToolTip::ShowAtField(QWidget* field, const QString& text)
{
    field->setFocus();
    showText(AtField(field), text, field);
}

void CToolTip::showText(const QPoint& globalPos, const QString& text, QWidget* widget)
{
    showText(globalPos, text, widget, QRect());
}

void CToolTip::showText(const QPoint& globalPos, const QString& text, QWidget* widget, const QRect& rect)
{
    Show(globalPos, text, widget, rect, "ctooltip_label");
}

void CToolTip::ShowTextUpdatabel(const QPoint& globalPos, const QString& text, QWidget* widget)
{
    Show(globalPos, text, widget, QRect(), "CTooltipLabel");
}

void CToolTip::Show(const QPoint& globalPos, const QString& text, QWidget* widget, const QRect& rect,
                    const char* objectName)
{
    CToolLabel* current = CToolLabel::Current();
    if (current && current->isVisible()) {
        if (text.isEmpty()) {
            current->hideTip();
            return;
        }
        const QPoint localPos = widget ? widget->mapFromGlobal(globalPos) : globalPos;
        if (current->tipChanged(localPos, text, widget)) {
            current->reuseTip(text);
            current->setTipRect(widget, rect);
            current->placeTip(globalPos, widget);
        }
        return;
    }
    if (text.isEmpty())
        return;
    auto* tip = new CToolLabel(text, widget);
    tip->setTipRect(widget, rect);
    tip->placeTip(globalPos, widget);
    tip->setObjectName(QLatin1String(objectName));
    tip->show();
    // The tip takes no input: a click where it stands reaches the field
    // under it, as a tip at a refused field often covers the next one. The
    // X screen takes the flag from a window on screen, not at its making.
    if (QWindow* window = tip->windowHandle())
        window->setFlag(Qt::WindowTransparentForInput);
}

void CToolTip::HideTipImmediately()
{
    CToolLabel* current = CToolLabel::Current();
    if (current && current->isVisible())
        current->hide();
}

bool CToolTip::isVisible()
{
    CToolLabel* current = CToolLabel::Current();
    return current && current->isVisible();
}

QString CToolTip::text()
{
    CToolLabel* current = CToolLabel::Current();
    return current ? current->text() : QString();
}

QFont CToolTip::font()
{
    return QApplication::font("CToolLabel");
}

void CToolTip::setFont(const QFont& font)
{
    QApplication::setFont(font, "CToolLabel");
}

QPalette CToolTip::palette()
{
    std::unique_ptr<QPalette>& palette = TipPalette();
    if (!palette)
        palette = std::make_unique<QPalette>(QApplication::palette());
    return *palette;
}

void CToolTip::setPalette(const QPalette& palette)
{
    TipPalette() = std::make_unique<QPalette>(palette);
    if (CToolLabel* current = CToolLabel::Current())
        current->setPalette(palette);
}
