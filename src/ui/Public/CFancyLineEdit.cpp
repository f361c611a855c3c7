#include "CFancyLineEdit.h"

#include "CFancyLineEditPrivate.h"
#include "GuiHelper.h"

#include "Widget/CIconButton.h"

#include <QCursor>
#include <QMenu>
#include <QStyle>

CFancyLineEdit::CFancyLineEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_pPrivate(new CFancyLineEditPrivate(this))
{
    // Not polished here: a form sets the field's own sheet after making it,
    // which would style it a second time; the margins need no style.
    UpdateMargins();
    connect(this, &QLineEdit::textChanged, this, &CFancyLineEdit::OnCheckButtons);
    for (CIconButton* button : m_pPrivate->m_pIconButtons)
        connect(button, &QAbstractButton::clicked, this, &CFancyLineEdit::OnIconClicked);
}

CFancyLineEdit::~CFancyLineEdit() = default;

void CFancyLineEdit::SetButtonPixmap(Side side, const QPixmap& pixmap)
{
    m_pPrivate->m_pixmaps[side] = pixmap;
    m_pPrivate->m_pIconButtons[side]->SetPixmap(pixmap);
    UpdateMargins();
    update();
}

QPixmap CFancyLineEdit::ButtonPixmap(Side side) const
{
    return m_pPrivate->m_pixmaps[side];
}

void CFancyLineEdit::SetButtonVisible(Side side, bool visible)
{
    qZelvio::SetShown(m_pPrivate->m_pIconButtons[side], visible);
    m_pPrivate->m_bIconEnabled[side] = visible;
    UpdateMargins();
}

bool CFancyLineEdit::IsButtonVisible(Side side) const
{
    return m_pPrivate->m_bIconEnabled[side];
}

void CFancyLineEdit::SetButtonMenu(Side side, QMenu* menu)
{
    m_pPrivate->m_menus[side] = menu;
    m_pPrivate->m_pIconButtons[side]->SetIconOpacity(1.0f);
}

QMenu* CFancyLineEdit::ButtonMenu(Side side) const
{
    return m_pPrivate->m_menus[side];
}

void CFancyLineEdit::SetMenuTabFocusTrigger(Side side, bool on)
{
    if (m_pPrivate->m_bMenuTabFocusTrigger[side] == on)
        return;
    m_pPrivate->m_bMenuTabFocusTrigger[side] = on;
    m_pPrivate->m_pIconButtons[side]->setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

bool CFancyLineEdit::HasMenuTabFocusTrigger(Side side) const
{
    return m_pPrivate->m_bMenuTabFocusTrigger[side];
}

void CFancyLineEdit::SetAutoHideButton(Side side, bool on)
{
    CIconButton* button = m_pPrivate->m_pIconButtons[side];
    button->SetAutoHide(on);
    button->SetIconOpacity(on && text().isEmpty() ? 0.0f : 1.0f);
}

bool CFancyLineEdit::HasAutoHideButton(Side side) const
{
    return m_pPrivate->m_pIconButtons[side]->GetAutoHide();
}

void CFancyLineEdit::SetButtonToolTip(Side, const QString& text)
{
    m_strButtonToolTip = text;
}

void CFancyLineEdit::SetButtonFocusPolicy(Side side, Qt::FocusPolicy policy)
{
    m_pPrivate->m_pIconButtons[side]->setFocusPolicy(policy);
}

void CFancyLineEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    UpdateButtonPositions();
}

void CFancyLineEdit::OnCheckButtons(const QString& text)
{
    if (m_strLastText.isEmpty() || text.isEmpty()) {
        for (CIconButton* button : m_pPrivate->m_pIconButtons) {
            if (!button->GetAutoHide())
                continue;
            button->AnimateShow(!text.isEmpty());
            button->setToolTip(text.isEmpty() ? QString() : m_strButtonToolTip);
        }
        m_strLastText = text;
    }
    UpdateMargins();
}

void CFancyLineEdit::OnIconClicked()
{
    int side = -1;
    for (int i = 0; i < 2; ++i) {
        if (sender() == m_pPrivate->m_pIconButtons[i])
            side = i;
    }
    if (side < 0)
        return;
    if (QMenu* menu = m_pPrivate->m_menus[side]) {
        menu->exec(QCursor::pos());
        return;
    }
    emit SignalButtonClicked(Side(side));
    if (side == Right)
        emit SignalRightButtonClicked();
    else
        emit SignalLeftButtonClicked();
}

void CFancyLineEdit::UpdateMargins()
{
    const bool leftToRight = layoutDirection() == Qt::LeftToRight;
    const Side realLeft = leftToRight ? Left : Right;
    const Side realRight = leftToRight ? Right : Left;

    int leftMargin = m_pPrivate->m_pixmaps[realLeft].width() + 8;
    int rightMargin = m_pPrivate->m_pixmaps[realRight].width() + 8;
    // That style draws a frame that would cover a smaller margin.
    if (style()->inherits("OxygenStyle")) {
        leftMargin = qMax(24, leftMargin);
        rightMargin = qMax(24, rightMargin);
    }
    const int left = m_pPrivate->m_bIconEnabled[realLeft] ? leftMargin : 0;
    const int right = m_pPrivate->m_bIconEnabled[realRight] && !text().isEmpty() ? rightMargin : 0;
    setTextMargins(left, 0, right, 0);
    UpdateButtonPositions();
}

void CFancyLineEdit::UpdateButtonPositions()
{
    const QMargins margins = textMargins();
    const bool leftToRight = layoutDirection() == Qt::LeftToRight;
    for (int side = 0; side < 2; ++side) {
        const bool onRight = (side == Right) == leftToRight;
        QRect area;
        if (onRight) {
            const int x = width() - (margins.right() + 4);
            area = QRect(x, 0, width() - x, height());
        } else {
            area = QRect(0, 0, margins.left() + 3, height());
        }
        m_pPrivate->m_pIconButtons[side]->setGeometry(area);
    }
}
