/*
 * Lays named groups of pictures out in pages and draws one page at a time. PagingByGroup turns the
 * groups, with their pictures, captions and folds, into m_pieces, one piece for a group's part of
 * a page, and hands the page count to the pager. The pager's SignalShowPage leads through
 * OnShowPage to ShowGroupPage, which builds title bars and thumbnail grids from those pieces.
 * Changes to the groups therefore page again instead of touching widgets. The selection methods
 * work on m_grids, the grids of the page on screen, which ClearAll empties before a page is drawn.
 */
#include "CPictureGroup.h"

#include "CPicLabel.h"
#include "CPicLabelList.h"
#include "CTitleBar.h"

#include "Widget/CPageInfo.h"

#include <QApplication>
#include <QDebug>
#include <QResizeEvent>

#include <algorithm>

CPictureGroup::CPictureGroup(QWidget* parent) : QFrame(parent)
{
    m_pGroupBox = new QFrame(this);
    // The style sheet selects the frame by this object name, so the title bars and grids inside it
    // do not take the border.
    m_pGroupBox->setObjectName(QStringLiteral("m_pGroupBox"));
    m_pGroupBox->setStyleSheet(
        QStringLiteral("QFrame#m_pGroupBox{border-image:url(:/images/public/TreeView/tree_bg.png) 2 2 2 2;"
                       " border-width: 2px;}"));
    m_pPageInfo = new CPageInfo(this);
    connect(m_pPageInfo, &CPageInfo::SignalShowPage, this, &CPictureGroup::OnShowPage);
}

CPictureGroup::~CPictureGroup()
{
    // The bars are also children of m_pGroupBox. Deleting one takes it out of its parent, so the
    // frame does not delete it a second time.
    qDeleteAll(m_titleBars);
}

// Sets the sizes without paging, so it has to come before the paging that is to use them.
void CPictureGroup::Init(uint titleHeight, uint thumbnailWidth, uint thumbnailHeight, uint margin)
{
    m_uTitleHeight = titleHeight;
    m_uCellWidth = thumbnailWidth + 2;
    m_uCellHeight = thumbnailHeight + 2;
    m_uMargin = margin;
}

// Takes one use off the name and drops the entry at zero, which makes the name free for
// AddPicGroup again. An unknown name is ignored.
void CPictureGroup::ForgetName(const QString& name)
{
    auto found = m_nameUses.find(name);
    if (found != m_nameUses.end() && --found.value() <= 0)
        m_nameUses.erase(found);
}

uint CPictureGroup::AddPicGroup(const QString& name, const QList<QString>& paths, const QList<QString>& captions)
{
    if (m_nameUses.value(name) > 0) {
        qDebug() << "The group with the same Name is existed.";
        return 0;
    }
    // New ids go above the last one, which keeps m_groupIds ascending for the binary search in
    // IndexOfGroup. The id of a deleted last group comes back: after 1, 2, 3 and the removal of 3,
    // the next is 3 again.
    const uint id = m_groupIds.isEmpty() ? 1 : m_groupIds.last() + 1;
    m_groupIds.append(id);
    m_groupNames.append(name);
    ++m_nameUses[name];
    m_pictures.insert(id, paths);
    m_captions.insert(id, captions);
    if (!m_bAdding)
        PagingByGroup();
    return id;
}

void CPictureGroup::BeginAdding()
{
    // A flag, not a counter: the first EndAdding ends the batch however often this was called.
    m_bAdding = true;
}

void CPictureGroup::EndAdding()
{
    if (!m_bAdding)
        return;
    m_bAdding = false;
    PagingByGroup();
}

bool CPictureGroup::ModifyPicGroup(uint id, const QString& name, const QList<QString>& paths,
                                   const QList<QString>& captions)
{
    const int index = IndexOfGroup(id);
    if (index < 0) {
        qDebug() << "GroupLsh " << id << "is not existed.";
        return false;
    }
    // The old name is released before the new one is counted, so keeping the same name leaves its
    // count unchanged. Unlike AddPicGroup, this accepts a name another group has, which is why
    // names are counted.
    ForgetName(m_groupNames.at(index));
    m_groupNames[index] = name;
    ++m_nameUses[name];
    m_pictures.insert(id, paths);
    // Captions left out by the caller arrive as an empty list and replace the earlier ones.
    m_captions.insert(id, captions);
    PagingByGroup();
    return true;
}

bool CPictureGroup::DelPicGroup(uint id)
{
    const int index = IndexOfGroup(id);
    if (index < 0) {
        qDebug() << "GroupLsh " << id << "is not existed.";
        return false;
    }
    m_groupIds.removeAt(index);
    ForgetName(m_groupNames.takeAt(index));
    m_pictures.remove(id);
    m_captions.remove(id);
    // A later group can get this id again, and would inherit the disabled buttons and the fold if
    // they stayed.
    m_disabledButtons.remove(id);
    m_folded.remove(id);
    // With the deleted id still set here, paging would hide every remaining group.
    if (m_uOnlyGroup == id)
        m_uOnlyGroup = 0;
    PagingByGroup();
    return true;
}

void CPictureGroup::AddPicList(uint id, const QList<QString>& paths)
{
    if (IndexOfGroup(id) < 0) {
        qDebug() << "The group is not existed.";
        return;
    }
    // Replaces the group's pictures; it does not append to them.
    m_pictures.insert(id, paths);
    PagingByGroup();
}

void CPictureGroup::AddButtoninTitle(QList<tagTitleBtnInfo>* buttons)
{
    if (buttons)
        m_buttons = *buttons;
}

// For id 0 the shared state in m_buttons changes, otherwise the group's own list of disabled
// roles. DressTitle applies the shared state first and then the list, so enabling a role for one
// group does not lift a disable made for all.
void CPictureGroup::UpdateTitleBtn(int role, bool enabled, uint id)
{
    if (id == 0) {
        for (tagTitleBtnInfo& button : m_buttons) {
            if (button.iRole == role)
                button.bEnabled = enabled;
        }
        return;
    }
    if (IndexOfGroup(id) < 0)
        return;
    // A role is listed once, so that one enable undoes any number of disables.
    QList<int>& disabled = m_disabledButtons[id];
    if (enabled)
        disabled.removeOne(role);
    else if (!disabled.contains(role))
        disabled.append(role);
}

bool CPictureGroup::ShowCurGroup(uint id)
{
    if (id != 0) {
        if (IndexOfGroup(id) < 0)
            return false;
        if (m_uOnlyGroup == id)
            return true;
    }
    // Id 0 ends the single view and shows all groups again.
    m_uOnlyGroup = id;
    PagingByGroup();
    return true;
}

void CPictureGroup::FoldAllPicList()
{
    // Folds the groups present now; one added later starts expanded.
    m_folded = QSet<uint>(m_groupIds.cbegin(), m_groupIds.cend());
    PagingByGroup();
}

void CPictureGroup::ExpandAllPicList()
{
    m_folded.clear();
    PagingByGroup();
}

// Walks the groups in id order and gives each its place, with room as the height still free on the
// current page. Returns false when the view is too small, leaving the earlier pieces and page
// count as they were.
bool CPictureGroup::PagingByGroup()
{
    const int U = m_pGroupBox->width() - 8;
    const int V = m_pGroupBox->height() - 16;
    m_nUsableWidth = U;
    m_nUsableHeight = V;
    const int C = int(m_uCellWidth);
    const int R = int(m_uCellHeight);
    const int T = int(m_uTitleHeight);
    const int M = int(m_uMargin);
    // Ensures at least one column, and one row on a continuation page. Without it the division
    // below could give zero columns, and the loop over continuation pages would never end.
    if (U < M + C + 3 || V < R || V - 8 < R + 5)
        return false;

    m_pieces.clear();
    // Each cell takes 3 pixels more than its width: U 500, M 8 and C 120 give 492 / 123 = 4
    // columns.
    const int columns = (U - M) / (C + 3);
    uint page = 1;
    int room = V;
    for (uint id : m_groupIds) {
        if (m_uOnlyGroup != 0 && id != m_uOnlyGroup) {
            // Page 0 marks a hidden group. It takes no room, and ShowGroupPage and PicturesBefore
            // pass over it.
            tagGroupPicInfo hidden;
            hidden.bFirst = true;
            hidden.uGroupLsh = id;
            m_pieces.append(hidden);
            continue;
        }
        if (room < R + T + 5) {
            ++page;
            room = V;
        }
        tagGroupPicInfo piece;
        piece.bFirst = true;
        piece.uGroupLsh = id;
        piece.uPage = page;
        piece.x = M - 3;
        // The place of the grid; the title bar goes T above it. With V 500 and T 30 the first
        // group gets y 40, so its bar starts at 10.
        piece.y = V - room + T + 10;
        room -= T + 5;
        if (m_folded.contains(id)) {
            m_pieces.append(piece);
            continue;
        }
        const QList<QString> paths = m_pictures.value(id);
        const QList<QString> captions = m_captions.value(id);
        const int count = int(paths.size());
        int n = count;
        int rows = 0;
        auto fillRows = [&]() {
            // A short last row still costs a full row of height, and n stops at 0: 10 pictures in
            // 4 columns go 10, 6, 2, 0 in three rows.
            while (n > 0 && room >= R + 5) {
                n = columns > n ? 0 : n - columns;
                room -= R + 5;
                ++rows;
            }
        };
        fillRows();
        if (n == 0) {
            piece.nHeight = rows * (R + 5) + 5;
            piece.paths = paths;
            piece.names = captions;
            m_pieces.append(piece);
            continue;
        }
        // The group goes on, so this piece takes the rest of the page. With V 500, T 30, R 100 and
        // 4 columns, 20 pictures have 465 left under the title: four rows of 105 hold 16, and the
        // height is 420 + 45 = 465.
        piece.nHeight = rows * (R + 5) + room;
        piece.paths = paths.mid(0, count - n);
        piece.names = captions.mid(0, count - n);
        m_pieces.append(piece);
        // Each round fills one page from the top, without a title. The last 4 pictures of that
        // example take one row, and the room left after it goes to the next group.
        while (n > 0) {
            ++page;
            tagGroupPicInfo next;
            next.uGroupLsh = id;
            next.uPage = page;
            next.x = M - 3;
            next.y = 8;
            room = V - 8;
            rows = 0;
            const int from = count - n;
            fillRows();
            next.nHeight = rows * (R + 5) + 5;
            next.paths = paths.mid(from, (count - n) - from);
            next.names = captions.mid(from, (count - n) - from);
            m_pieces.append(next);
        }
    }
    m_uPageCount = page;
    // Folding or deleting can leave fewer pages: on page 4 with 2 left, page 2 becomes the current
    // one.
    if (m_uCurPage > m_uPageCount)
        m_uCurPage = m_uPageCount;
    m_pPageInfo->SetPageInfo(int(m_uPageCount));
    m_pPageInfo->ShowSelectedPage(m_uCurPage);
    // Without groups the page count is still 1, so the pager has to be hidden explicitly.
    if (m_groupIds.isEmpty())
        m_pPageInfo->HideAllPage();
    return true;
}

int CPictureGroup::GetPageCtrlHeiht() const
{
    return m_pPageInfo ? m_pPageInfo->height() : 0;
}

void CPictureGroup::OnShowPage(uint uiPageNO)
{
    ShowGroupPage(uiPageNO);
}

void CPictureGroup::UpdateCurrentPage()
{
    ShowGroupPage(m_uCurPage);
}

int CPictureGroup::IndexOfGroup(uint id) const
{
    // Ids only grow as groups are added, so the list stays in order: a
    // start asks for every device's group among all the others.
    const auto found = std::lower_bound(m_groupIds.cbegin(), m_groupIds.cend(), id);
    return found != m_groupIds.cend() && *found == id ? int(found - m_groupIds.cbegin()) : -1;
}

QString CPictureGroup::NameOf(uint id) const
{
    const int index = IndexOfGroup(id);
    return index >= 0 ? m_groupNames.at(index) : QString();
}

// Runs each time a bar is dressed, so ClearAll must have cut the bar's earlier connections, or
// each click would be handled twice.
void CPictureGroup::ConnectTitle(CTitleBar* bar)
{
    connect(bar, &CTitleBar::SignalBtnClicked, this, &CPictureGroup::SignalTitleBtnClicked);
    connect(bar, &CTitleBar::SignalDbClicked, this, &CPictureGroup::OnTitleBarDbClicked);
    connect(bar, &CTitleBar::SignalEnter, this, &CPictureGroup::SignalEnterTitleBar);
    connect(bar, &CTitleBar::SignalLeave, this, &CPictureGroup::SignalLeaveTitleBar);
    connect(bar, &CTitleBar::SignalExpandBtnClicked, this, &CPictureGroup::OnExpandBtnClicked);
    connect(bar, &CTitleBar::SignalShowExInfo, this, &CPictureGroup::OnShowTitleExInfo);
    connect(bar, &CTitleBar::SignalHideExInfo, this, &CPictureGroup::OnHideTitleExInfo);
}

void CPictureGroup::DressTitle(CTitleBar* bar, uint id, const QString& name)
{
    bar->SetLsh(id);
    bar->SetTitleName(name);
    for (const tagTitleBtnInfo& button : m_buttons)
        bar->SetButtonEnabled(button.iRole, button.bEnabled);
    for (int role : m_disabledButtons.value(id))
        bar->SetButtonEnabled(role, false);
    bar->UpdateExpandBtn(!m_folded.contains(id));
    ConnectTitle(bar);
}

// Makes a new bar when a page needs more than exist. The buttons are added here, once per bar; a
// reused bar just gets their states from DressTitle.
CTitleBar* CPictureGroup::SetTitle(uint id, const QString& name)
{
    auto* bar = new CTitleBar(int(m_uTitleHeight), name, id, m_pGroupBox);
    for (const tagTitleBtnInfo& button : m_buttons)
        bar->AddButton(button.iRole, button.strText, button.strTips, button.icon);
    DressTitle(bar, id, name);
    // This connection runs from the view to the bar. The disconnect in ClearAll covers the other
    // direction, so it is made once and lasts.
    connect(this, &CPictureGroup::SignalUpdateExinfoBtnTips, bar, &CTitleBar::OnUpdateExinfoBtnTips);
    m_titleBars.append(bar);
    return bar;
}

bool CPictureGroup::ShowGroupPage(uint page)
{
    if (page == 0 || page > m_uPageCount)
        return false;
    ClearAll();
    m_uCurPage = page;
    const int T = int(m_uTitleHeight);
    int usedBars = 0;
    for (tagGroupPicInfo& piece : m_pieces) {
        // Pieces stand in page order apart from the hidden ones, whose page 0 may come anywhere.
        // They must be skipped before the break below can rely on the order.
        if (piece.uPage == 0 || piece.uPage < page)
            continue;
        if (piece.uPage > page)
            break;
        if (piece.bFirst) {
            CTitleBar* bar = nullptr;
            // Bars are kept from page to page and handed out in order; those left over stay
            // hidden.
            if (usedBars < m_titleBars.size()) {
                bar = m_titleBars.at(usedBars);
                DressTitle(bar, piece.uGroupLsh, NameOf(piece.uGroupLsh));
            } else {
                bar = SetTitle(piece.uGroupLsh, NameOf(piece.uGroupLsh));
            }
            ++usedBars;
            bar->setGeometry(5, piece.y - T, m_nUsableWidth, T);
            bar->show();
        }
        // A folded or empty group has its title bar and no grid, so m_grids has no entry for it.
        if (piece.paths.isEmpty())
            continue;
        auto* grid = new CPicLabelList(m_uCellWidth, m_uCellHeight, m_pGroupBox);
        // Queued: the owner's handler runs once the grid has finished the event.
        connect(grid, &CPicLabelList::SignalLabelDbClicked, this, &CPictureGroup::SignalPicDbClicked,
                Qt::QueuedConnection);
        connect(grid, &CPicLabelList::SignalLabelClicked, this, &CPictureGroup::SignalPicClicked);
        connect(grid, &CPicLabelList::SignalLabelClicked, this, &CPictureGroup::OnLabelClicked);
        grid->setGeometry(piece.x, piece.y, m_pGroupBox->width() - int(m_uMargin), piece.nHeight);
        piece.keys = grid->AddPics(piece.paths);
        grid->SetLabelNames(piece.names);
        grid->ShowPage(1);
        grid->setVisible(true);
        grid->SetShowStyle(QStringLiteral("CPicLabelList:hover{background-color: rgb(230, 230, 230)}"));
        // A group has at most one piece on a page, so its id is enough as the key.
        m_grids.insert(piece.uGroupLsh, grid);
    }
    return true;
}

void CPictureGroup::ClearAll()
{
    for (CTitleBar* bar : m_titleBars) {
        disconnect(bar, nullptr, this, nullptr);
        bar->hide();
    }
    // A grid may be the sender of what led here: it goes once its event is over.
    for (CPicLabelList* grid : m_grids) {
        grid->hide();
        disconnect(grid, nullptr, this, nullptr);
        grid->deleteLater();
    }
    m_grids.clear();
}

CTitleBar* CPictureGroup::TitleBarOf(uint id) const
{
    for (CTitleBar* bar : m_titleBars) {
        // A hidden bar keeps the id it last had, so the id alone could find a bar that is not on
        // the page.
        if (bar->GetLsh() == id && !bar->isHidden())
            return bar;
    }
    return nullptr;
}

bool CPictureGroup::GetPicListbyLsh(uint id, CPicLabelList** grid) const
{
    if (IndexOfGroup(id) < 0) {
        qDebug() << "The group is not existed.";
        return false;
    }
    // An existing group has no grid when it is folded, empty, hidden or on another page; the
    // result is then false as well.
    CPicLabelList* found = m_grids.value(id, nullptr);
    if (!found)
        return false;
    if (grid)
        *grid = found;
    return true;
}

// Appends to the caller's list without clearing it. The thumbnails come from grids that ClearAll
// sends to deletion, so the pointers should not be kept across a page change.
bool CPictureGroup::GetSelectedPics(QList<CPicLabel*>* labels) const
{
    if (!labels)
        return false;
    for (CPicLabelList* grid : m_grids) {
        QList<CPicLabel*> thumbnails;
        grid->GetPicLabels(&thumbnails);
        for (CPicLabel* label : thumbnails) {
            if (label->IsSelected())
                labels->append(label);
        }
    }
    return true;
}

int CPictureGroup::PicturesBefore(uint id) const
{
    int before = 0;
    for (const tagGroupPicInfo& piece : m_pieces) {
        if (piece.uGroupLsh == id && piece.uPage != 0 && piece.uPage < m_uCurPage)
            before += int(piece.paths.size());
    }
    return before;
}

bool CPictureGroup::GetSelectedPics(QMap<uint, QList<uint>>* selected) const
{
    if (!selected)
        return false;
    for (auto it = m_grids.constBegin(); it != m_grids.constEnd(); ++it) {
        const int before = PicturesBefore(it.key());
        QList<uint> positions;
        QList<CPicLabel*> thumbnails;
        it.value()->GetPicLabels(&thumbnails);
        for (CPicLabel* label : thumbnails) {
            // Keys start at 1 in each grid. With 16 pictures of the group on earlier pages, key 4
            // is position 20.
            if (label->IsSelected())
                positions.append(label->GetPicLsh() + uint(before));
        }
        selected->insert(it.key(), positions);
    }
    return true;
}

void CPictureGroup::OnLabelClicked()
{
    // The modifiers must be exactly Control; Control with Shift clears the selection too. The
    // clearing covers all grids on the page, so a selection does not linger in another group.
    if (QApplication::keyboardModifiers() == Qt::ControlModifier)
        return;
    for (CPicLabelList* grid : m_grids)
        grid->SetNoSelectedPic();
}

void CPictureGroup::OnTitleBarDbClicked(uint uGroupLsh)
{
    if (CPicLabelList* grid = m_grids.value(uGroupLsh, nullptr))
        grid->SelectAllPics();
}

// Moves the selection from the first selected thumbnail to the one after it, going on to the next
// group with a grid. At the end of the page it stays where it is; the page is not turned.
void CPictureGroup::OnMoveToNext()
{
    const QList<uint> ids = m_grids.keys();
    for (int g = 0; g < ids.size(); ++g) {
        QList<CPicLabel*> thumbnails;
        m_grids.value(ids.at(g))->GetPicLabels(&thumbnails);
        for (int i = 0; i < thumbnails.size(); ++i) {
            if (!thumbnails.at(i)->IsSelected())
                continue;
            CPicLabel* next = i + 1 < thumbnails.size() ? thumbnails.at(i + 1) : nullptr;
            for (int h = g + 1; !next && h < ids.size(); ++h) {
                QList<CPicLabel*> others;
                m_grids.value(ids.at(h))->GetPicLabels(&others);
                if (!others.isEmpty())
                    next = others.first();
            }
            if (!next)
                return;
            thumbnails.at(i)->SetSelected(false);
            next->SetSelected(true);
            return;
        }
    }
}

void CPictureGroup::OnExpandBtnClicked()
{
    auto* bar = qobject_cast<CTitleBar*>(sender());
    if (!bar)
        return;
    // Read before paging, since a redraw may give this bar to another group.
    const uint id = bar->GetLsh();
    // remove returns false when the group was not folded, so the two calls together toggle it.
    if (!m_folded.remove(id))
        m_folded.insert(id);
    PagingByGroup();
}

void CPictureGroup::OnShowTitleExInfo()
{
    if (auto* bar = qobject_cast<CTitleBar*>(sender()))
        emit SignalShowTitleExInfo(bar->GetLsh(), bar->mapToGlobal(QPoint(0, 0)), true);
}

void CPictureGroup::OnHideTitleExInfo()
{
    if (auto* bar = qobject_cast<CTitleBar*>(sender()))
        emit SignalShowTitleExInfo(bar->GetLsh(), bar->pos(), false);
}

void CPictureGroup::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    const int pager = GetPageCtrlHeiht();
    // A QRect made from two points includes both, so the box is w wide and h - pager high.
    m_pGroupBox->setGeometry(QRect(QPoint(0, 0), QPoint(w - 1, h - pager - 1)));
    m_pPageInfo->setGeometry(0, h - 30, w, pager);
    // Paging measures the box, so it comes after the new geometry is set.
    PagingByGroup();
}
