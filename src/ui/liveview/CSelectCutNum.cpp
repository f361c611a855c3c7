/*
 * Builds a frameless popup of icon buttons from one constant table and turns a click into a layout
 * number. A button's number is its table position plus one, so the constructor, GetButton and
 * ClickedBtn all rest on the table's order, while row and column only place the button in the
 * grid. The window counts kept beside the buttons decide which of them SetMaxWndNum shows.
 */
#include "CSelectCutNum.h"

#include "PagePopup.h"
#include "Public/GuiHelper.h"

#include <QGridLayout>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QToolButton>

namespace {

struct CutLayout {
    // Name of the picture without its folder and extension; the constructor adds both.
    const char* icon;
    int windows;
    int row;
    int column;
};

// In split type order; each grid row is ordered by window count.
const CutLayout kCutLayouts[CSelectCutNum::kLayoutCount] = {
    {"Cut_1_1", 1, 0, 0},   {"Cut_2_4", 4, 0, 1},   {"Cut_3_6", 6, 0, 2},   {"Cut_3_9", 9, 0, 4},
    {"Cut_4_8", 8, 0, 3},   {"Cut_4_10", 10, 0, 5}, {"Cut_4_13", 13, 1, 1}, {"Cut_4_16", 16, 1, 4},
    {"Cut_5_10", 10, 1, 0}, {"Cut_5_13", 13, 1, 2}, {"Cut_5_14", 14, 1, 3}, {"Cut_5_17", 17, 1, 5},
    {"Cut_5_19", 19, 2, 0}, {"Cut_5_22", 22, 2, 1}, {"Cut_5_25", 25, 2, 2}, {"Cut_7_32", 32, 2, 3},
    {"Cut_8_64", 64, 2, 4},
};

}  // namespace

CSelectCutNum::CSelectCutNum(QWidget* parent) : QFrame(parent)
{
    // Filled in table order, so that index i means the same layout in m_buttons and kCutLayouts.
    for (const CutLayout& layout : kCutLayouts) {
        auto* button = new QToolButton(this);
        m_buttons.append(button);
        m_wndCounts.insert(button, layout.windows);
    }
    m_pGridLayout = new QGridLayout(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_pGridLayout->setContentsMargins(0, 0, 0, 0);
    m_pGridLayout->setHorizontalSpacing(0);
    m_pGridLayout->setVerticalSpacing(0);
    for (int i = 0; i < kLayoutCount; ++i) {
        QToolButton* button = m_buttons[i];
        const CutLayout& layout = kCutLayouts[i];
        button->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/MainView/CutWnd/%1.png").arg(QLatin1String(layout.icon))));
        button->setText(QString::number(layout.windows));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(40, 32));
        m_pGridLayout->addWidget(button, layout.row, layout.column);
        connect(button, &QToolButton::clicked, this, &CSelectCutNum::ClickedBtn);
    }
    // Set before the heights below, because the style sheet takes part in each button's sizeHint.
    setStyleSheet(QStringLiteral("QFrame{background:rgb(12, 12, 12); border: 2px solid rgb(102, 100, 98);}"
                                 "                  "
                                 "QToolButton{background:rgb(12, 12, 12); border:none; color:white;}"));
    // At most 45 high, unless the number under the icon needs more in the shown font.
    for (QToolButton* button : m_buttons)
        button->setMaximumHeight(qMax(45, button->sizeHint().height()));
}

void CSelectCutNum::SetMaxWndNum(int max)
{
    // A max of 16 hides the six layouts from 17 to 64 windows. Hidden buttons keep their place in
    // m_buttons, so the other numbers do not shift.
    for (QToolButton* button : m_buttons)
        button->setVisible(m_wndCounts.value(button) <= max);
}

QToolButton* CSelectCutNum::GetButton(int number) const
{
    return number >= 1 && number <= m_buttons.size() ? m_buttons[number - 1] : nullptr;
}

void CSelectCutNum::ClickedBtn()
{
    // Outside a button's signal sender() gives no button, the index is -1 and nothing is emitted.
    // The third button emits 3, not its 6 windows.
    const int index = m_buttons.indexOf(qobject_cast<QToolButton*>(sender()));
    if (index >= 0)
        emit SignalClickedBtn(index + 1);
}

bool CSelectCutNum::event(QEvent* event)
{
    if (qZelvio::HandlePagePopupEvent(this, event))
        return true;
    return QFrame::event(event);
}

void CSelectCutNum::showEvent(QShowEvent* event)
{
    // Scaled anew at each show; a resize while visible leaves the brush as it is.
    const QPixmap background = QPixmap(QStringLiteral(":/images/MainView/PlayArea_Background.png"))
                                   .scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(background));
    setPalette(palette);
    QFrame::showEvent(event);
}
