#include "CToolTip.h"

#include "CToolLabel.h"

#include <QAbstractButton>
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

QPoint CToolTip::BesideField(const QWidget* field)
{
    constexpr int kGap = 4;
    return field->mapToGlobal(QPoint(field->width() + kGap, 0)) - CToolLabel::kOffset;
}

QPoint CToolTip::AboveField(const QWidget* field, int tipHeight)
{
    constexpr int kGap = 2;
    return field->mapToGlobal(QPoint(0, -kGap - tipHeight)) - CToolLabel::kOffset;
}

bool CToolTip::CoversAButton(const QRect& tip, const QWidget* field)
{
    const QWidget* window = field->window();
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() != window || !button->isVisible())
            continue;
        if (QRect(button->mapToGlobal(QPoint(0, 0)), button->size()).intersects(tip))
            return true;
    }
    return false;
}

void CToolTip::ShowAtField(QWidget* field, const QString& text)
{
    field->setFocus();
    // Under the field the tip may lie over the window's buttons, which the
    // user goes to next (a login's own, right under its password): then it
    // stands beside the field, on the field's row, or else above it. The
    // place is chosen before the tip shows: a tip moved away from under the
    // pointer once shown would take the pointer's leave for the user's.
    Show(AtField(field), text, field, QRect(), "ctooltip_label", [field](const QSize& tip) {
        for (const QPoint& at : {AtField(field), BesideField(field), AboveField(field, tip.height())}) {
            if (!CoversAButton(CToolLabel::PlacedAt(at, field, tip), field))
                return at;
        }
        return AtField(field);
    });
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
                    const char* objectName, const Place& place)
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
            current->placeTip(place ? place(current->size()) : globalPos, widget);
        }
        return;
    }
    if (text.isEmpty())
        return;
    auto* tip = new CToolLabel(text, widget);
    tip->setTipRect(widget, rect);
    tip->placeTip(place ? place(tip->size()) : globalPos, widget);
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
