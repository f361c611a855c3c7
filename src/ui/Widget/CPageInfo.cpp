/*
 * Shows the pages in fixed groups of ten: 1 to 10, 11 to 20 and so on. SetPageInfo only stores the
 * count; ShowSelectedPage then fills the buttons for the group that holds the page and emits
 * SignalShowPage. A click inside the group just moves the highlight, while the step buttons work
 * out the first page of a neighbouring group and go through ShowSelectedPage.
 */
#include "CPageInfo.h"

#include "CPushButton.h"

#include <QHBoxLayout>
#include <QSpacerItem>

namespace {

// The page buttons are only 20 pixels wide: the application's button padding
// and border would leave no room for a two-digit number.
const char kStepLook[] =
    "QPushButton{border-image: url(:/images/button/button.png); color: rgb(121, 121, 121);}"
    "QPushButton:hover{border-image: url(:/images/button/button_hover.png); color: rgb(0, 0, 0);}";
const char kPageLook[] =
    "QPushButton{border-image: url(:/images/button/button.png); color: rgb(121, 121, 121); border: none; padding: 0px;}"
    "QPushButton:hover{border-image: url(:/images/button/button_hover.png); color: rgb(0, 0, 0);}";
const char kHighlightedLook[] =
    "QPushButton{border-image: url(:/images/button/button_hover.png); color: rgb(0, 0, 0); border: none; padding: 0px;}";

}  // namespace

CPageInfo::CPageInfo(QWidget* parent) : QFrame(parent)
{
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(0, 2, 0, 2);
    m_pSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    // Takes up the spare width, which pushes the buttons to the right edge.
    m_pLayout->addItem(m_pSpacer);

    m_pPriorBtn = new CPushButton(tr("Previous"), this);
    m_pPriorBtn->setFixedHeight(20);
    m_pPriorBtn->setStyleSheet(QLatin1String(kStepLook));
    m_pLayout->addWidget(m_pPriorBtn);
    connect(m_pPriorBtn, &QPushButton::clicked, this, &CPageInfo::ClickedPrior);

    for (CPushButton*& button : m_pageButtons) {
        button = new CPushButton(this);
        button->setFixedSize(20, 20);
        m_pLayout->addWidget(button);
        connect(button, &QPushButton::clicked, this, &CPageInfo::ClickPage);
    }
    resize(215, 31);

    m_pNextBtn = new CPushButton(tr("Next"), this);
    m_pNextBtn->setFixedHeight(20);
    m_pNextBtn->setStyleSheet(QLatin1String(kStepLook));
    m_pLayout->addWidget(m_pNextBtn);
    connect(m_pNextBtn, &QPushButton::clicked, this, &CPageInfo::ClickedNext);

    // Nothing is visible until ShowSelectedPage is given a page that exists.
    HideAllPage();
}

void CPageInfo::SetPageInfo(int pageCount)
{
    // A negative count would let every page number through.
    m_uiPageCount = pageCount > 0 ? static_cast<unsigned>(pageCount) : 0u;
}

// Hides the buttons only; the page count and the current page are kept.
void CPageInfo::HideAllPage()
{
    for (CPushButton* button : m_pageButtons)
        button->hide();
    m_pPriorBtn->hide();
    m_pNextBtn->hide();
}

int CPageInfo::ShowSelectedPage(unsigned page)
{
    // Pages count from 1. A refused page leaves the buttons, the highlight and the current page as
    // they were, and no signal is sent.
    if (page == 0 || page > m_uiPageCount)
        return -1;
    for (CPushButton* button : m_pageButtons)
        button->hide();
    // Groups count from 0: page 23 gives 22 / 10 = 2, whose first page is 2 * 10 + 1 = 21.
    const unsigned group = (page - 1) / kGroupSize;
    // Shown while a later group exists. With 25 pages the last group is 24 / 10 = 2, so it shows
    // on page 20 (group 1) and hides on page 21.
    m_pNextBtn->setVisible(group < (m_uiPageCount - 1) / kGroupSize);
    m_pPriorBtn->setVisible(page - 1 >= static_cast<unsigned>(kGroupSize));
    const unsigned first = group * kGroupSize + 1;
    for (unsigned i = 0; i < static_cast<unsigned>(kGroupSize) && first + i <= m_uiPageCount; ++i) {
        CPushButton* button = m_pageButtons[i];
        button->setText(QString::number(first + i));
        button->setStyleSheet(QLatin1String(kPageLook));
        // 20 wide at least, wider for a page number that needs it.
        button->ensurePolished();
        button->setFixedWidth(qMax(20, button->fontMetrics().horizontalAdvance(button->text()) + 6));
        button->show();
    }
    m_iHighlighted = static_cast<int>((page - 1) % kGroupSize);
    m_pageButtons[m_iHighlighted]->setStyleSheet(QLatin1String(kHighlightedLook));
    m_uiCurrentPage = m_pageButtons[m_iHighlighted]->text().toUInt();
    // Sent last, so a slot already finds the new state, and sent even when the page was the
    // current one.
    emit SignalShowPage(page);
    return 0;
}

void CPageInfo::ClickPage()
{
    // Finds the clicked button by its sender, so this must run as a slot of a page button; a
    // direct call matches none and returns.
    int index = -1;
    for (int i = 0; i < kGroupSize; ++i) {
        if (sender() == m_pageButtons[i])
            index = i;
    }
    // Clicking the highlighted page again reports nothing.
    if (index < 0 || index == m_iHighlighted)
        return;
    m_pageButtons[m_iHighlighted]->setStyleSheet(QLatin1String(kPageLook));
    m_iHighlighted = index;
    m_pageButtons[index]->setStyleSheet(QLatin1String(kHighlightedLook));
    m_uiCurrentPage = m_pageButtons[index]->text().toUInt();
    emit SignalShowPage(m_uiCurrentPage);
}

// From page 23 this asks for 23 - 2 - 10 = 11, the first page of the group before.
void CPageInfo::ClickedPrior()
{
    // Unsigned: below page 1 wraps round and is refused.
    ShowSelectedPage(m_uiCurrentPage - (m_uiCurrentPage - 1) % kGroupSize - kGroupSize);
}

void CPageInfo::ClickedNext()
{
    // From page 23 this asks for 23 - 2 + 10 = 31; a page past the count is refused by
    // ShowSelectedPage.
    ShowSelectedPage(m_uiCurrentPage - (m_uiCurrentPage - 1) % kGroupSize + kGroupSize);
}
