/*
 * Lays pictures out as pages of thumbnails and handles their selection by click, Ctrl-click and
 * rubber band. Keys, paths, tips and names are lists matched by index, so an entry must leave all
 * of them together. DoPaging() only divides the keys into pages and announces the count;
 * ShowPage() then builds the labels for one page, and those exist until ClearAllPics(). Selection
 * lives in the labels themselves, so it covers the page on show and is lost when that page is
 * rebuilt. The grid owns the data items, while the model merely points to them.
 */
#include "CPicLabelList.h"

#include "CPicLabel.h"

#include <QApplication>
#include <QDebug>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSpacerItem>

namespace {

bool WithCommand(const QMouseEvent* event)
{
    // An exact comparison: Ctrl together with Shift counts as a plain press.
    return event->modifiers() == Qt::ControlModifier;
}

}  // namespace

CPicLabelList::CPicLabelList(uint thumbnailWidth, uint thumbnailHeight, QWidget* parent)
    : QFrame(parent), m_uPicWidth(thumbnailWidth), m_uPicHeight(thumbnailHeight)
{
    setObjectName(QStringLiteral("CPicLabelList"));
}

CPicLabelList::~CPicLabelList() = default;

bool CPicLabelList::GetPicLabels(QList<CPicLabel*>* labels) const
{
    // The caller gets a copy of the list, but the labels remain the grid's and are deleted by the
    // next ClearAllPics().
    if (!labels)
        return false;
    *labels = m_labels;
    return true;
}

void CPicLabelList::AppendKey(const QString& path)
{
    // Keys ascend from 1, and a new one follows the last in the list: after 1, 2, 3 with 2
    // deleted, the next is 4.
    AppendKeyFrom(m_keys.isEmpty() ? 1 : m_keys.last() + 1, path);
}

void CPicLabelList::AppendKeyFrom(uint key, const QString& path)
{
    m_keys.append(key);
    m_paths.append(path);
    if (m_pModel) {
        // m_items keeps the ownership and the model gets the bare pointer. Without a model no item
        // is made.
        auto item = std::make_unique<CDataItem>();
        m_pModel->AddItem(key, item.get());
        m_items[key] = std::move(item);
    }
}

void CPicLabelList::ForgetItem(uint key)
{
    // The model drops its pointer before erase() frees the item.
    if (m_pModel)
        m_pModel->DelItem(key);
    m_items.erase(key);
}

QList<uint> CPicLabelList::AddPics(const QList<QString>& paths)
{
    // Callers empty the grid first; pictures still in it go, so that keys
    // and paths stay parallel, and the new keys count on from theirs.
    const QList<uint> before = m_keys;
    for (uint key : before)
        ForgetItem(key);
    m_paths.clear();
    m_tips.clear();
    m_names.clear();
    m_keys.clear();
    // Worked out from the saved keys because m_keys is empty by now and AppendKey() would start at
    // 1 again. After keys 1 to 3, two new paths get 4 and 5.
    uint next = before.isEmpty() ? 1 : before.last() + 1;
    for (const QString& path : paths)
        AppendKeyFrom(next++, path);
    m_nCount = int(m_keys.size());
    DoPaging();
    return m_keys;
}

uint CPicLabelList::AddPic(const QString& path)
{
    // A path already in the grid is not added twice; its first key is returned. AddPics() makes no
    // such check.
    const int index = int(m_paths.indexOf(path));
    if (index >= 0)
        return m_keys.at(index);
    AppendKey(path);
    m_nCount = int(m_keys.size());
    DoPaging();
    return m_keys.last();
}

bool CPicLabelList::UpdatePic(uint key, const QString& path)
{
    const int index = int(m_keys.indexOf(key));
    if (index < 0) {
        qDebug() << "PicLsh " << key << "is not existed.";
        return false;
    }
    // A thumbnail already on show keeps its old picture until its page is built again.
    m_paths[index] = path;
    DoPaging();
    return true;
}

bool CPicLabelList::DelPics(const QList<uint>& keys)
{
    for (uint key : keys) {
        // Looked up afresh for each key, because every removal shifts the indexes behind it. An
        // unknown key is logged and skipped, and the result is still true.
        const int index = int(m_keys.indexOf(key));
        if (index < 0) {
            qDebug() << "PicLsh " << key << "is not existed.";
            continue;
        }
        m_keys.removeAt(index);
        m_paths.removeAt(index);
        // Tips and names may be shorter than the key list, so each is checked before its entry is
        // removed.
        for (QList<QString>* texts : { &m_tips, &m_names })
            if (index < texts->size())
                texts->removeAt(index);
        ForgetItem(key);
    }
    m_nCount = int(m_keys.size());
    // Done before DoPaging(), whose signal may lead a receiver to show a page; clearing afterwards
    // would wipe that page.
    ClearAllPics();
    DoPaging();
    return true;
}

void CPicLabelList::SetLabelTips(const QList<QString>& tips)
{
    m_tips = tips;
    for (CPicLabel* label : m_labels) {
        const int index = int(m_keys.indexOf(label->GetPicLsh()));
        if (index >= 0 && index < m_tips.size())
            label->SetTips(m_tips.at(index));
    }
}

void CPicLabelList::SetLabelNames(const QList<QString>& names)
{
    m_names = names;
    for (CPicLabel* label : m_labels) {
        const int index = int(m_keys.indexOf(label->GetPicLsh()));
        // A label beyond the end of the names gets an empty one, which clears its caption.
        // SetLabelTips() instead leaves such a label's tip as it was.
        label->SetName(index >= 0 ? m_names.value(index) : QString());
    }
}

void CPicLabelList::DoPaging()
{
    if (m_keys.isEmpty()) {
        m_pages.clear();
        m_uTotalPage = 0;
        return;
    }
    const int width = this->width();
    const int height = this->height();
    // Too small for a single thumbnail: the former pages stay. Past this check there is at least
    // one column, so the modulo below can't divide by zero, and the first row fits, so the first
    // page is never empty.
    if (width < int(m_uPicWidth) + 10 || height < int(m_uPicHeight) + 5)
        return;
    m_nWidth = width;
    m_nHeight = height;
    const int columns = int(uint(width) / (m_uPicWidth + 5));

    QList<tagPicGroupInfo> pages;
    tagPicGroupInfo page;
    page.nPageNo = 1;
    page.nColumns = columns;
    int room = height - 5;
    for (int i = 0; i < m_keys.size(); ++i) {
        if (i % columns == 0) {
            // Checked at the start of each row. With height 325 and thumbnails 100 high, room goes
            // 320, 215, 110, 5, so the fourth row opens a new page. At width 330 and thumbnails
            // 100 wide there are 3 columns, and 10 pictures make pages of 9 and 1.
            if (room < int(m_uPicHeight)) {
                pages.append(page);
                page = tagPicGroupInfo();
                page.nPageNo = int(pages.size()) + 1;
                page.nColumns = columns;
                room = height - 5;
            }
            room -= int(m_uPicHeight) + 5;
            ++page.nRows;
        }
        page.keys.append(m_keys.at(i));
        ++page.nPicNum;
    }
    pages.append(page);
    m_pages = pages;
    m_uTotalPage = uint(m_pages.size());
    // Fewer pages may be left than before: page 4 of now 3 becomes 3.
    if (m_uCurPage > m_uTotalPage)
        m_uCurPage = m_uTotalPage;
    emit SignalSetPageInfo(m_uTotalPage, m_uCurPage);
}

void CPicLabelList::ShowPage(uint page)
{
    // Pages count from 1; a number out of range leaves the display as it is.
    if (page == 0 || page > m_uTotalPage)
        return;
    // The old layout must be gone first, as a widget accepts only one.
    ClearAllPics();
    m_uCurPage = page;
    const tagPicGroupInfo& info = m_pages.at(int(page - 1));
    m_pLayout = new QGridLayout(this);
    m_pLayout->setSpacing(5);
    m_pLayout->setContentsMargins(5, 5, 5, 5);
    const int columns = info.nColumns > 0 ? info.nColumns : 1;
    for (int i = 0; i < info.keys.size(); ++i) {
        const uint key = info.keys.at(i);
        auto* label = new CPicLabel(this);
        m_labels.append(label);
        connect(label, &CPicLabel::SignalDoubleClicked, this, &CPicLabelList::SignalLabelDbClicked);
        // Owners clear the selection on SignalLabelClicked before the grid
        // records the pressed thumbnail.
        connect(label, &CPicLabel::SignalPicLabelClicked, this, &CPicLabelList::SignalLabelClicked);
        connect(label, &CPicLabel::SignalPicLabelClicked, this, &CPicLabelList::OnPicLabelClicked);
        const int index = int(m_keys.indexOf(key));
        // A key no longer in the list gets an empty path, with which the label keeps its default
        // picture.
        label->PutPicture(key, index >= 0 ? m_paths.at(index) : QString());
        label->setFixedSize(int(m_uPicWidth), int(m_uPicHeight));
        const int row = i / columns;
        const int column = i % columns;
        m_pLayout->addWidget(label, row, column, Qt::AlignLeft | Qt::AlignTop);
        if (!m_tips.isEmpty() && index >= 0 && index < m_tips.size())
            label->SetTips(m_tips.at(index));
        if (index >= 0 && index < m_names.size())
            label->SetName(m_names.at(index));
        // The stretch after the last thumbnail of a row takes the spare width, so the thumbnails
        // stay together on the left.
        if (column == columns - 1 || i == info.keys.size() - 1)
            m_pLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), row, column + 1);
        label->show();
    }
    if (!info.keys.isEmpty()) {
        // Seven pictures in 3 columns end in row 2, so the vertical stretch goes into row 3.
        const int lastRow = int(info.keys.size() - 1) / columns;
        m_pLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), lastRow + 1, 0);
    }
}

void CPicLabelList::OnShowPage(uint uiPageNO)
{
    ShowPage(uiPageNO);
}

void CPicLabelList::RefreshCurrentPage()
{
    // Paging comes first, since it may lower m_uCurPage to a page that still exists.
    DoPaging();
    ShowPage(m_uCurPage);
}

void CPicLabelList::SelectAllPics()
{
    for (CPicLabel* label : m_labels)
        label->SetSelected(true);
}

void CPicLabelList::SetNoSelectedPic()
{
    for (CPicLabel* label : m_labels)
        label->SetSelected(false);
}

void CPicLabelList::SetPicSelected(uint key)
{
    // A key on another page has no label here and is passed over.
    for (CPicLabel* label : m_labels) {
        if (label->GetPicLsh() == key)
            label->SetSelected(true);
    }
}

QList<uint> CPicLabelList::GetSelectedPics(CPicDataModel* selection) const
{
    QList<uint> keys;
    if (selection)
        selection->ClearAll();
    for (CPicLabel* label : m_labels) {
        if (!label->IsSelected())
            continue;
        keys.append(label->GetPicLsh());
        // The selection shares the grid's items rather than copying them; without a model the key
        // is still entered, with a null item.
        if (selection)
            selection->AddItem(label->GetPicLsh(), m_pModel ? m_pModel->GetItem(label->GetPicLsh()) : nullptr);
    }
    return keys;
}

uint CPicLabelList::GetFirstPicLsh() const
{
    // uint(-1) stands for "no picture", here and in GetNextPicLsh(), where an unknown key and the
    // last key both give it.
    return m_keys.isEmpty() ? uint(-1) : m_keys.first();
}

uint CPicLabelList::GetNextPicLsh(uint key) const
{
    const int index = int(m_keys.indexOf(key));
    if (index < 0 || index + 1 >= m_keys.size())
        return uint(-1);
    return m_keys.at(index + 1);
}

void CPicLabelList::ClearAllPics()
{
    qDeleteAll(m_labels);
    m_labels.clear();
    delete m_pLayout;
    m_pLayout = nullptr;
    m_pLastClicked = nullptr;
    m_pressSelection.clear();
}

void CPicLabelList::OnPicLabelClicked()
{
    // sender() is valid only while a signal is being delivered, so this must stay a slot of the
    // label's signal.
    m_pLastClicked = qobject_cast<CPicLabel*>(sender());
}

void CPicLabelList::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    m_bDragging = true;
    m_pressPoint = point;
    m_band = QRect(point, point);
    // The label reports the press before the event reaches the grid. The remembered label may come
    // from an earlier press, so it counts only if the point lies within it.
    CPicLabel* clicked = m_pLastClicked && m_pLastClicked->geometry().contains(point) ? m_pLastClicked.data() : nullptr;
    if (!WithCommand(event)) {
        // A plain press only adds the thumbnail; clearing the others is left to whoever receives
        // SignalLabelClicked.
        if (clicked)
            clicked->SetSelected(true);
        return;
    }
    if (clicked) {
        if (clicked->IsSelected()) {
            clicked->SetSelected(false);
            // Noted as selected at the press although just switched off. The band starts inside
            // this thumbnail, so a drag keeps it off.
            m_pressSelection.append(clicked);
        } else {
            clicked->SetSelected(true);
        }
    }
    for (CPicLabel* label : m_labels) {
        if (label != clicked && label->IsSelected())
            m_pressSelection.append(label);
    }
}

void CPicLabelList::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDragging)
        return;
    const QPoint point = event->position().toPoint();
    const QRect band = QRect(m_pressPoint, point).normalized();
    // Every move decides afresh from the whole band, so a thumbnail the band withdraws from is
    // deselected again.
    for (CPicLabel* label : m_labels)
        label->SetSelected(label->geometry().intersects(band));
    if (WithCommand(event)) {
        // With Ctrl, thumbnails selected at the press are inverted by the band: if A was selected
        // and the band covers A and B, A goes off and B on, while selected ones outside it stay
        // on.
        for (const QPointer<CPicLabel>& label : m_pressSelection) {
            if (label)
                label->SetSelected(!label->geometry().intersects(band));
        }
    }
    // Only the drawn band is held inside the grid, the selection above uses the real point: at
    // width 300, x = 350 is drawn at 298.
    QPoint end(qMax(point.x(), 0), qMax(point.y(), 0));
    if (end.x() > width())
        end.setX(width() - 2);
    if (end.y() > height())
        end.setY(height() - 2);
    m_band = QRect(m_pressPoint, end);
    update();
}

void CPicLabelList::mouseReleaseEvent(QMouseEvent*)
{
    m_bDragging = false;
    m_pressSelection.clear();
    update();
}

void CPicLabelList::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!m_bDragging)
        return;
    QPainter painter(this);
    painter.setPen(QPen(QBrush(Qt::yellow), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Dragging up or left leaves m_band with a negative size, hence normalized().
    painter.drawRect(m_band.normalized());
}

void CPicLabelList::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Only the division into pages is renewed; the labels stay as laid out until a page is shown
    // again.
    DoPaging();
}
