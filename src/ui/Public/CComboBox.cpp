/*
 * Keeps the tooltip in step with the shown text, widens the size hints slightly and filters mouse
 * presses before the base class opens the list. Both text signals end in OnTextChanged, and both
 * size hints pass through WithLabelInset.
 */
#include "CComboBox.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

CComboBox::CComboBox(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::editTextChanged, this, &CComboBox::OnTextChanged);
    // A box that is not editable has no edit text to change, so the index signal serves it. Index
    // -1 gives an empty text, which clears the tooltip.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) { OnTextChanged(itemText(index)); });
}

void CComboBox::OnTextChanged(const QString& text)
{
    setToolTip(text);
}

void CComboBox::AddItem(const QString& text, const QString& toolTip, const QVariant& userData)
{
    addItem(text, userData);
    // addItem appends, so the new item is the last row.
    setItemData(count() - 1, toolTip, Qt::ToolTipRole);
}

QSize CComboBox::sizeHint() const
{
    return WithLabelInset(QComboBox::sizeHint());
}

QSize CComboBox::minimumSizeHint() const
{
    return WithLabelInset(QComboBox::minimumSizeHint());
}

QSize CComboBox::WithLabelInset(QSize hint) const
{
    constexpr int kInset = 2;
    // An editable box shows its text in its line edit, and a box sized to a
    // number of letters does not measure its items.
    if (!isEditable() && sizeAdjustPolicy() != QComboBox::AdjustToMinimumContentsLengthWithIcon)
        hint.rwidth() += kInset;
    return hint;
}

void CComboBox::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    const QPoint pos = event->position().toPoint();
    const QStyle::SubControl hit = style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, pos, this);
    // An ignored press goes on to the parent widget.
    if (isEditable() && hit != QStyle::SC_ComboBoxArrow) {
        event->ignore();
        return;
    }
    if (!isEditable() && !rect().contains(pos)) {
        event->ignore();
        return;
    }
    QComboBox::mousePressEvent(event);
}
