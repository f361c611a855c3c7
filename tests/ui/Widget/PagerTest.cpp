// Page groups of ten, the group jumps and the page signal.
#include "Widget/CPageInfo.h"
#include "Widget/CPushButton.h"

#include "UiTestSupport.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The labels of the page buttons that are not hidden, left to right.
QStringList ShownPages(const CPageInfo& pager)
{
    // Asks whether a button was hidden, not whether it is visible: in a pager that was never shown
    // no button counts as visible, yet its hidden state is already right.
    QStringList labels;
    for (int i = 0; i < CPageInfo::kGroupSize; ++i) {
        if (!pager.PageButton(i)->isHidden())
            labels << pager.PageButton(i)->text();
    }
    return labels;
}

// Both ends are included, so 21 to 25 gives five labels; a last below the first gives an empty
// list.
QStringList Range(int first, int last)
{
    QStringList labels;
    for (int i = first; i <= last; ++i)
        labels << QString::number(i);
    return labels;
}

}  // namespace

// The group starts at the last multiple of ten below the page, plus one, and ends after ten pages
// or at the count. Page 13 of 25 gives 11 to 20, page 21 gives 21 to 25.
TEST(PagerTest, ShowsTheGroupOfTenHoldingThePage)
{
    struct Case {
        int count;
        unsigned page;
        int first;
        int last;
        bool prior;
        bool next;
    };
    // The cases sit on the group borders: page 10 still belongs to the first group and 11 opens
    // the second. Page 20 has a next group when there are 21 pages, but none when there are 20.
    const Case cases[] = {
        {25, 13, 11, 20, true, true}, {25, 21, 21, 25, true, false}, {10, 1, 1, 10, false, false},
        {25, 10, 1, 10, false, true}, {25, 11, 11, 20, true, true},  {20, 20, 11, 20, true, false},
        {21, 20, 11, 20, true, true}, {1, 1, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        CPageInfo pager;
        pager.SetPageInfo(c.count);
        // The spy is attached after the count is set, so the single signal it expects comes from
        // selecting the page.
        QSignalSpy shown(&pager, &CPageInfo::SignalShowPage);
        ASSERT_EQ(pager.ShowSelectedPage(c.page), 0) << c.page;
        EXPECT_EQ(ShownPages(pager), Range(c.first, c.last)) << c.count << "/" << c.page;
        EXPECT_EQ(!pager.PriorButton()->isHidden(), c.prior) << c.count << "/" << c.page;
        EXPECT_EQ(!pager.NextButton()->isHidden(), c.next) << c.count << "/" << c.page;
        EXPECT_EQ(pager.CurrentPage(), c.page);
        // The highlighted button is a position within the group, not a page number: page 13 is at
        // position 2.
        EXPECT_EQ(pager.PageButton(pager.HighlightedButton())->text(), QString::number(c.page));
        ASSERT_EQ(shown.count(), 1);
        EXPECT_EQ(shown.at(0).at(0).toUInt(), c.page);
    }
}

TEST(PagerTest, RefusesPagesThatDoNotExist)
{
    CPageInfo pager;
    // Before the owner gives a count, every page is refused.
    EXPECT_EQ(pager.ShowSelectedPage(1), -1);
    pager.SetPageInfo(-3);
    EXPECT_EQ(pager.ShowSelectedPage(1), -1);

    pager.SetPageInfo(25);
    ASSERT_EQ(pager.ShowSelectedPage(13), 0);
    QSignalSpy shown(&pager, &CPageInfo::SignalShowPage);
    // Page 0 and page 26 lie just outside 1 to 25. A refusal returns -1, emits nothing and leaves
    // the page and its group on display.
    EXPECT_EQ(pager.ShowSelectedPage(0), -1);
    EXPECT_EQ(pager.ShowSelectedPage(26), -1);
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(pager.CurrentPage(), 13u);
    EXPECT_EQ(ShownPages(pager), Range(11, 20));
}

TEST(PagerTest, PreviousAndNextJumpToTheFirstPageOfTheNeighbouringGroup)
{
    CPageInfo pager;
    pager.SetPageInfo(25);
    pager.show();
    ASSERT_EQ(pager.ShowSelectedPage(13), 0);
    QSignalSpy shown(&pager, &CPageInfo::SignalShowPage);
    QTest::mouseClick(pager.NextButton(), Qt::LeftButton);
    EXPECT_EQ(pager.CurrentPage(), 21u);
    EXPECT_EQ(ShownPages(pager), Range(21, 25));
    ASSERT_TRUE(pager.ShowSelectedPage(13) == 0);
    QTest::mouseClick(pager.PriorButton(), Qt::LeftButton);
    EXPECT_EQ(pager.CurrentPage(), 1u);
    EXPECT_TRUE(pager.PriorButton()->isHidden());
    // From the first group "Previous" is refused even when called directly.
    pager.ClickedPrior();
    EXPECT_EQ(pager.CurrentPage(), 1u);
    // The three signals are 21 from the next button, 13 from the reselection and 1 from the prior
    // button. The refused call adds no fourth.
    ASSERT_EQ(shown.count(), 3);
    EXPECT_EQ(shown.at(0).at(0).toUInt(), 21u);
    EXPECT_EQ(shown.at(2).at(0).toUInt(), 1u);
}

TEST(PagerTest, ClickingAPageButtonHighlightsItOnce)
{
    CPageInfo pager;
    pager.SetPageInfo(25);
    pager.show();
    ASSERT_EQ(pager.ShowSelectedPage(13), 0);
    QSignalSpy shown(&pager, &CPageInfo::SignalShowPage);
    // Page 13 is at position 2 and already current, so clicking it emits nothing. Position 6 in
    // the group from 11 is page 17.
    QTest::mouseClick(pager.PageButton(2), Qt::LeftButton);
    EXPECT_EQ(shown.count(), 0);
    QTest::mouseClick(pager.PageButton(6), Qt::LeftButton);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toUInt(), 17u);
    EXPECT_EQ(pager.CurrentPage(), 17u);
    EXPECT_EQ(pager.HighlightedButton(), 6);
    // The style sheet carries the highlight, so the button that lost it must be set back as well
    // as the new one marked.
    EXPECT_TRUE(pager.PageButton(6)->styleSheet().startsWith(QStringLiteral("QPushButton{border-image: url(:/images/button/button_hover.png)")));
    EXPECT_TRUE(pager.PageButton(2)->styleSheet().contains(QStringLiteral("border: none")));
}
