// The thumbnail grid and the grouped thumbnail view: paging, pieces across
// pages, folding, one group alone, selection and its positions.
#include "Playback/CPicLabel.h"
#include "Playback/CPicLabelList.h"
#include "Playback/CPictureGroup.h"
#include "Playback/CTitleBar.h"
#include "Widget/CPageInfo.h"
#include "Widget/CPushButton.h"

#include "UiTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Names count from zero, so Paths(3) gives p0, p1 and p2. No picture files are written: the grids
// are tested on paths alone.
QList<QString> Paths(int count, const QString& prefix = QStringLiteral("p"))
{
    QList<QString> paths;
    for (int i = 0; i < count; ++i)
        paths << prefix + QString::number(i);
    return paths;
}

// The import tree's view, with a group box of 516 by 416.
std::unique_ptr<CPictureGroup> ImportView()
{
    auto view = std::make_unique<CPictureGroup>();
    view->Init(28, 96, 75, 25);
    // The pager takes its height from the view, so that height is added to leave the group box
    // exactly 416. The page sums in the tests below depend on it.
    view->resize(516, 416 + view->GetPageCtrlHeiht());
    view->show();
    return view;
}

// Returns the labels of the page now shown. A group that is folded or not on that page gives an
// empty list.
QList<CPicLabel*> Thumbnails(const CPictureGroup& view, uint id)
{
    QList<CPicLabel*> labels;
    CPicLabelList* grid = nullptr;
    if (view.GetPicListbyLsh(id, &grid))
        grid->GetPicLabels(&labels);
    return labels;
}

// Counts the labels in each row by watching for a change of y, so it relies on the labels coming
// row by row. Starting at -1 makes the first label open a row.
QList<int> RowLengths(const QList<CPicLabel*>& labels)
{
    QList<int> rows;
    int lastY = -1;
    for (CPicLabel* label : labels) {
        if (label->y() != lastY) {
            rows << 0;
            lastY = label->y();
        }
        ++rows.last();
    }
    return rows;
}

}  // namespace

TEST(PicLabelListTest, PagesByRowsThatFitAndKeysCountOn)
{
    struct Case {
        int width, height, pictures;
        QList<int> pages;
    };
    // With thumbnails of 172 by 120, a grid of 600 by 260 holds three across (516) and two down
    // (240), so 15 pictures make pages of 6, 6 and 3. Exactly 6 must not open an empty second
    // page. At 182 by 125 each picture has a page of its own.
    const Case cases[] = {
        { 600, 260, 15, { 6, 6, 3 } },
        { 600, 260, 6, { 6 } },
        { 182, 125, 3, { 1, 1, 1 } },
    };
    for (const Case& c : cases) {
        CPicLabelList grid(172, 120);
        grid.resize(c.width, c.height);
        grid.AddPics(Paths(c.pictures));
        QList<int> counts;
        for (const tagPicGroupInfo& page : grid.Pages())
            counts << page.nPicNum;
        EXPECT_EQ(counts, c.pages) << c.width << "x" << c.height;
        EXPECT_EQ(grid.TotalPages(), uint(c.pages.size()));
    }

    CPicLabelList grid(172, 120);
    grid.resize(600, 260);
    // The largest uint stands for "no picture", both in an empty grid and after the last key.
    EXPECT_EQ(grid.GetFirstPicLsh(), uint(-1));
    EXPECT_EQ(grid.AddPics(Paths(3)), (QList<uint> { 1, 2, 3 }));
    // A path already in the grid gets its old key back instead of a second entry; a new path takes
    // the next number.
    EXPECT_EQ(grid.AddPic(QStringLiteral("p1")), 2u);
    EXPECT_EQ(grid.AddPic(QStringLiteral("new")), 4u);
    EXPECT_EQ(grid.GetNextPicLsh(4), uint(-1));
    EXPECT_EQ(grid.GetNextPicLsh(2), 3u);
    EXPECT_FALSE(grid.UpdatePic(9, QStringLiteral("x")));
    // A grid too small for one thumbnail keeps its pages.
    grid.resize(100, 100);
    EXPECT_EQ(grid.TotalPages(), 1u);
    grid.DelPics({ 1, 2, 3, 4 });
    EXPECT_EQ(grid.TotalPages(), 0u);
    // Once the grid has been emptied, the keys start at 1 again.
    EXPECT_EQ(grid.AddPics(Paths(1)), (QList<uint> { 1 }));
}

TEST(PicLabelListTest, AnimationFramesAndACommandDragThatFlipsTheSelection)
{
    CPicLabel label;
    // The frame is 8 minus the state: 3 gives 5 and 1 gives 7. State 8 would give 0 and shows
    // frame 8 instead, since 0 is kept for a label that is not animating.
    for (auto [state, frame] : { std::pair { 3, 5 }, { 8, 8 }, { 1, 7 }, { 0, 0 } }) {
        label.SetAnimationState(state);
        EXPECT_EQ(label.AnimationFrame(), frame) << state;
        EXPECT_EQ(label.IsAnimating(), state != 0);
    }

    CPicLabelList grid(96, 75);
    grid.resize(600, 260);
    grid.AddPics(Paths(4));
    // Labels exist for a shown page only, so the page is chosen before they are asked for.
    grid.ShowPage(1);
    grid.show();
    QList<CPicLabel*> labels;
    grid.GetPicLabels(&labels);
    ASSERT_EQ(labels.size(), 4);
    labels[0]->SetSelected(true);
    labels[1]->SetSelected(true);
    // A Command drag from the empty right part over the first two: they
    // leave the selection while the band covers them.
    const QPoint start(590, 40);
    QTest::mousePress(&grid, Qt::LeftButton, Qt::ControlModifier, start);
    // Built by hand so that the move carries the held left button and the modifier, which a band
    // drag needs.
    QMouseEvent move(QEvent::MouseMove, QPointF(labels[0]->geometry().center()), grid.mapToGlobal(QPointF(labels[0]->geometry().center())),
                     Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(&grid, &move);
    // The band runs from the right edge to the middle of the first label, so it touches the later
    // ones as well: the two selected labels are switched off and the third is switched on.
    EXPECT_FALSE(labels[0]->IsSelected());
    EXPECT_FALSE(labels[1]->IsSelected());
    EXPECT_TRUE(labels[2]->IsSelected());
    // Back at the starting point the band covers nothing, and each label has the state it had at
    // the press. The flip is therefore worked out from that state and not added up from move to
    // move.
    QMouseEvent back(QEvent::MouseMove, QPointF(start), grid.mapToGlobal(QPointF(start)), Qt::LeftButton, Qt::LeftButton,
                     Qt::ControlModifier);
    QApplication::sendEvent(&grid, &back);
    EXPECT_TRUE(labels[0]->IsSelected());
    EXPECT_TRUE(labels[1]->IsSelected());
    EXPECT_FALSE(labels[2]->IsSelected());
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::ControlModifier, start);
}

TEST(PictureGroupTest, AGroupOfTenInTheImportLayout)
{
    auto view = ImportView();
    ASSERT_EQ(view->GroupBox()->size(), QSize(516, 416));
    const uint id = view->AddPicGroup(QStringLiteral("Lobby"), Paths(10));
    EXPECT_EQ(id, 1u);
    ASSERT_EQ(view->Pieces().size(), 1);
    const tagGroupPicInfo& piece = view->Pieces().first();
    // The title starts at 10 and is 28 high, so the thumbnails begin at 38.
    EXPECT_EQ(piece.y, 38);
    // Ten pictures at four in a row take three rows: 3 * 82 + 5 = 251, the same height the grid
    // itself must have below.
    EXPECT_EQ(piece.nHeight, 3 * 82 + 5);
    EXPECT_EQ(piece.x, 22);
    CTitleBar* bar = view->TitleBarOf(id);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(5, 10, 508, 28));
    EXPECT_EQ(bar->TitleName(), QStringLiteral("Lobby"));
    CPicLabelList* grid = nullptr;
    ASSERT_TRUE(view->GetPicListbyLsh(id, &grid));
    EXPECT_EQ(grid->geometry(), QRect(22, 38, 516 - 25, 251));
    EXPECT_EQ(RowLengths(Thumbnails(*view, id)), (QList<int> { 4, 4, 2 }));

    // A duplicate name is refused and changes nothing.
    EXPECT_EQ(view->AddPicGroup(QStringLiteral("Lobby"), Paths(2)), 0u);
    EXPECT_EQ(view->GroupIds(), (QList<uint> { 1 }));
    EXPECT_FALSE(view->DelPicGroup(7));
}

TEST(PictureGroupTest, ANameIsFreeAgainOnceNoGroupHoldsIt)
{
    auto view = ImportView();
    const uint lobby = view->AddPicGroup(QStringLiteral("Lobby"), Paths(1));
    const uint door = view->AddPicGroup(QStringLiteral("Door"), Paths(1));
    // Renamed: the old name is free, the new one taken.
    ASSERT_TRUE(view->ModifyPicGroup(lobby, QStringLiteral("Hall"), Paths(1)));
    EXPECT_EQ(view->AddPicGroup(QStringLiteral("Hall"), Paths(1)), 0u);
    const uint again = view->AddPicGroup(QStringLiteral("Lobby"), Paths(1));
    EXPECT_NE(again, 0u);
    // Two groups renamed alike: the name stays taken until both are gone.
    ASSERT_TRUE(view->ModifyPicGroup(door, QStringLiteral("Hall"), Paths(1)));
    ASSERT_TRUE(view->DelPicGroup(lobby));
    EXPECT_EQ(view->AddPicGroup(QStringLiteral("Hall"), Paths(1)), 0u);
    ASSERT_TRUE(view->DelPicGroup(door));
    EXPECT_NE(view->AddPicGroup(QStringLiteral("Hall"), Paths(1)), 0u);
}

// Groups added between BeginAdding and EndAdding are paged once at the end,
// into the same pages as one by one; the pager is not told in between.
TEST(PictureGroupTest, GroupsAddedTogetherArePagedOnceAsIfAddedOneByOne)
{
    auto single = ImportView();
    auto together = ImportView();
    // The count of a view without groups is taken as the reference instead of assuming a number.
    const uint empty = together->GetPageCount();
    together->BeginAdding();
    // The picture counts go from 1 to 7, so at four in a row there are groups of one row and of
    // two, and page breaks fall at different places.
    for (int group = 0; group < 40; ++group) {
        const QString name = QStringLiteral("D") + QString::number(group);
        single->AddPicGroup(name, Paths(group % 7 + 1));
        together->AddPicGroup(name, Paths(group % 7 + 1));
    }
    EXPECT_EQ(together->GetPageCount(), empty) << "paged before the end";
    EXPECT_TRUE(together->Pieces().isEmpty()) << "paged before the end";
    together->EndAdding();
    // With a single page the comparison would say little about paging, so the test insists on
    // more.
    ASSERT_GT(single->GetPageCount(), 1u);
    EXPECT_EQ(together->GetPageCount(), single->GetPageCount());
    ASSERT_EQ(together->Pieces().size(), single->Pieces().size());
    for (int i = 0; i < single->Pieces().size(); ++i) {
        const tagGroupPicInfo& a = single->Pieces()[i];
        const tagGroupPicInfo& b = together->Pieces()[i];
        // The five values are compared as one vector, so a failure prints them together. Of the
        // paths only the number is compared.
        EXPECT_EQ((std::vector<long long>{b.uGroupLsh, b.uPage, b.y, b.nHeight, b.paths.size()}),
                  (std::vector<long long>{a.uGroupLsh, a.uPage, a.y, a.nHeight, a.paths.size()}))
            << i;
    }
    // A later group is paged at once again.
    together->AddPicGroup(QStringLiteral("Late"), Paths(30));
    // EndAdding must have ended the batch: if paging were still held back, this group would be
    // missing from the page count of the other view.
    single->AddPicGroup(QStringLiteral("Late"), Paths(30));
    EXPECT_EQ(together->GetPageCount(), single->GetPageCount());
}

TEST(PictureGroupTest, AnOverflowingGroupGoesOnWithoutATitleAndItsPositionsContinue)
{
    auto view = ImportView();
    view->AddPicGroup(QStringLiteral("A"), Paths(10, "a"));
    const uint big = view->AddPicGroup(QStringLiteral("B"), Paths(30, "b"));
    EXPECT_EQ(view->GetPageCount(), 3u);
    QList<tagGroupPicInfo> pieces;
    for (const tagGroupPicInfo& piece : view->Pieces()) {
        if (piece.uGroupLsh == big)
            pieces << piece;
    }
    ASSERT_EQ(pieces.size(), 3);
    // Group A ends at 38 + 251 = 289 and leaves 127 of 416. The title of B takes 28 of that; one
    // row (87) still fits, two rows (169) do not.
    EXPECT_EQ(pieces[0].paths.size(), 4);  // one row under its title on page 1
    // Starting at 8 without a title, four rows end at 8 + 333 = 341, while five would end at 423,
    // past 416. That makes 16 here, and 30 - 4 - 16 = 10 are left for page 3.
    EXPECT_EQ(pieces[1].paths.size(), 16);
    EXPECT_FALSE(pieces[1].bFirst);
    EXPECT_EQ(pieces[1].y, 8);
    EXPECT_EQ(pieces[2].paths.size(), 10);

    ASSERT_TRUE(view->ShowGroupPage(2));
    EXPECT_EQ(view->TitleBarOf(big), nullptr);
    CPicLabelList* grid = nullptr;
    ASSERT_TRUE(view->GetPicListbyLsh(big, &grid));
    EXPECT_EQ(grid->y(), 8);
    QList<CPicLabel*> labels = Thumbnails(*view, big);
    ASSERT_EQ(labels.size(), 16);
    labels[0]->SetSelected(true);
    labels[2]->SetSelected(true);
    QMap<uint, QList<uint>> selected;
    ASSERT_TRUE(view->GetSelectedPics(&selected));
    // Positions count from 1 through the whole group: page 1 shows four pictures of B, so the
    // first and third labels here are 5 and 7.
    EXPECT_EQ(selected.value(big), (QList<uint> { 5, 7 }));
    // The cast picks the map overload; a bare null would fit the list overload as well.
    EXPECT_FALSE(view->GetSelectedPics(static_cast<QMap<uint, QList<uint>>*>(nullptr)));
}

TEST(PictureGroupTest, FoldingAndOneGroupAlone)
{
    auto view = ImportView();
    const uint a = view->AddPicGroup(QStringLiteral("A"), Paths(3));
    const uint b = view->AddPicGroup(QStringLiteral("B"), Paths(5));
    const uint c = view->AddPicGroup(QStringLiteral("C"), Paths(2));
    view->FoldAllPicList();
    QList<int> tops;
    for (uint id : { a, b, c }) {
        ASSERT_NE(view->TitleBarOf(id), nullptr);
        tops << view->TitleBarOf(id)->y();
        // A folded group has no grid on the page, so the lookup is false. The second argument may
        // be null when only that answer is wanted.
        EXPECT_FALSE(view->GetPicListbyLsh(id, nullptr));
    }
    // Folded titles stand 33 apart, 28 for the title and 5 for the gap.
    EXPECT_EQ(tops, (QList<int> { 10, 43, 76 }));
    // A double click on a folded group's title selects nothing.
    QTest::mouseDClick(view->TitleBarOf(b), Qt::LeftButton);
    QList<CPicLabel*> none;
    view->GetSelectedPics(&none);
    EXPECT_TRUE(none.isEmpty());
    view->ExpandAllPicList();
    // Open again, the same double click selects all five pictures of B and none of the other
    // groups.
    QTest::mouseDClick(view->TitleBarOf(b), Qt::LeftButton);
    QList<CPicLabel*> all;
    view->GetSelectedPics(&all);
    EXPECT_EQ(all.size(), 5);

    ASSERT_TRUE(view->ShowCurGroup(b));
    for (const tagGroupPicInfo& piece : view->Pieces())
        EXPECT_EQ(piece.uPage == 0, piece.uGroupLsh != b) << piece.uGroupLsh;
    EXPECT_EQ(view->TitleBarOf(a), nullptr);
    EXPECT_EQ(view->TitleBarOf(b)->y(), 10);
    EXPECT_FALSE(view->ShowCurGroup(99));
    // All again: A and B on the first page, C, which no longer fits, on the second.
    ASSERT_TRUE(view->ShowCurGroup(0));
    EXPECT_NE(view->TitleBarOf(a), nullptr);
    for (const tagGroupPicInfo& piece : view->Pieces())
        EXPECT_EQ(piece.uPage, piece.uGroupLsh == c ? 2u : 1u) << piece.uGroupLsh;
}

// A title's own button folds and opens its group alone; a folded group that
// goes leaves nothing folded behind for the group given its id next.
TEST(PictureGroupTest, ATitlesButtonFoldsItsGroupAloneAndAGoneGroupsFoldGoesWithIt)
{
    auto view = ImportView();
    const uint a = view->AddPicGroup(QStringLiteral("A"), Paths(2));
    const uint b = view->AddPicGroup(QStringLiteral("B"), Paths(2));
    const auto open = [&](uint id) { return view->GetPicListbyLsh(id, nullptr); };
    // The signal is what the title's button sends. The bar is looked up anew for each one, so the
    // test does not rely on a bar outliving a new layout.
    emit view->TitleBarOf(b)->SignalExpandBtnClicked();
    EXPECT_TRUE(open(a));
    EXPECT_FALSE(open(b));
    emit view->TitleBarOf(a)->SignalExpandBtnClicked();
    EXPECT_FALSE(open(a));
    emit view->TitleBarOf(b)->SignalExpandBtnClicked();
    EXPECT_FALSE(open(a));
    EXPECT_TRUE(open(b));

    view->FoldAllPicList();
    ASSERT_TRUE(view->DelPicGroup(b));
    // B had the highest id, so C is given the same one. Had the fold been kept under that id, C
    // would appear folded; A, which was not removed, stays folded.
    EXPECT_EQ(view->AddPicGroup(QStringLiteral("C"), Paths(2)), b);
    EXPECT_FALSE(open(a));
    EXPECT_TRUE(open(b));
}

TEST(PictureGroupTest, AClickSelectsOneThumbnailAndMoveToNextCrossesGroups)
{
    auto view = ImportView();
    const uint a = view->AddPicGroup(QStringLiteral("A"), Paths(2));
    const uint b = view->AddPicGroup(QStringLiteral("B"), Paths(2));
    QList<CPicLabel*> first = Thumbnails(*view, a);
    QList<CPicLabel*> second = Thumbnails(*view, b);
    ASSERT_EQ(first.size(), 2);
    // Selected in the other group beforehand, to show that a plain click clears the selection
    // across the whole page and not just in its own grid.
    second[1]->SetSelected(true);
    QTest::mouseClick(first[1], Qt::LeftButton);
    EXPECT_TRUE(first[1]->IsSelected());
    EXPECT_FALSE(second[1]->IsSelected());
    // The clicked label is the last of A, so the next one is the first of B.
    view->OnMoveToNext();
    EXPECT_FALSE(first[1]->IsSelected());
    EXPECT_TRUE(second[0]->IsSelected());
    view->OnMoveToNext();
    view->OnMoveToNext();  // the last one stays
    EXPECT_TRUE(second[1]->IsSelected());

    // A role disabled twice for a group is enabled again by one enable.
    tagTitleBtnInfo info;
    info.iRole = 3;
    QList<tagTitleBtnInfo> buttons { info };
    auto other = ImportView();
    // The buttons are given to the view before the group is added, so its title is made with them.
    other->AddButtoninTitle(&buttons);
    const uint id = other->AddPicGroup(QStringLiteral("D"), Paths(1));
    other->UpdateTitleBtn(3, false, id);
    other->UpdateTitleBtn(3, false, id);
    // The bar is read only after the page has been refreshed with the new state.
    other->UpdateCurrentPage();
    EXPECT_FALSE(other->TitleBarOf(id)->Button(3)->isEnabled());
    // One enable undoes both calls, so being disabled is a state for each role and group and not a
    // count.
    other->UpdateTitleBtn(3, true, id);
    other->UpdateCurrentPage();
    EXPECT_TRUE(other->TitleBarOf(id)->Button(3)->isEnabled());
}

TEST(PictureGroupTest, EachGroupIsFoundByItsIdAfterOthersGo)
{
    auto view = ImportView();
    QList<uint> ids;
    for (const char* name : { "A", "B", "C", "D", "E" })
        ids << view->AddPicGroup(QString::fromLatin1(name), Paths(1));
    ASSERT_EQ(ids, (QList<uint> { 1, 2, 3, 4, 5 }));
    ASSERT_TRUE(view->DelPicGroup(2));
    ASSERT_TRUE(view->DelPicGroup(5));
    // The id after the last one is given again once the last has gone.
    EXPECT_EQ(view->AddPicGroup(QStringLiteral("F"), Paths(1)), 5u);
    EXPECT_EQ(view->GroupIds(), (QList<uint> { 1, 3, 4, 5 }));
    const struct {
        uint id;
        bool shown;
    } cases[] = { { 0, false }, { 1, true }, { 2, false }, { 3, true }, { 4, true }, { 5, true }, { 6, false } };
    for (const auto& probe : cases) {
        EXPECT_EQ(view->ModifyPicGroup(probe.id, QStringLiteral("G%1").arg(probe.id), Paths(1)), probe.shown)
            << probe.id;
        // Id 0 is the one that differs: no group can be renamed by it, but showing it succeeds
        // because it means all groups.
        EXPECT_EQ(view->ShowCurGroup(probe.id), probe.shown || probe.id == 0) << probe.id;
    }
    // Each renamed group, shown alone, carries its new name.
    for (uint id : view->GroupIds()) {
        // Each group is shown alone so that its title bar is on the page, whatever the paging of
        // the others.
        ASSERT_TRUE(view->ShowCurGroup(id));
        ASSERT_NE(view->TitleBarOf(id), nullptr) << id;
        EXPECT_EQ(view->TitleBarOf(id)->TitleName(), QStringLiteral("G%1").arg(id));
    }
    ASSERT_TRUE(view->ShowCurGroup(0));
    // A second removal of the same id is refused and leaves the rest as it was.
    EXPECT_FALSE(view->DelPicGroup(2));
    EXPECT_TRUE(view->DelPicGroup(1));
    EXPECT_EQ(view->GroupIds(), (QList<uint> { 3, 4, 5 }));
}
