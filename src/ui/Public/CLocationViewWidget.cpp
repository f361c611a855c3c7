/*
 * Searches the bound view's model by keywords and reports the hit through SignalSearchFinished,
 * which SetView connects to the view's setCurrentIndex. A changed filter text searches from the
 * top of the model, while the search signal steps on from the view's current item, so the view
 * itself holds the search position. Both paths drop the skipped kinds after matching, and both do
 * nothing without a view and a model.
 */
#include "CLocationViewWidget.h"

#include <QAbstractItemView>

#include <algorithm>

CLocationViewWidget::CLocationViewWidget(QWidget* parent)
    : CSearchLineEdit(parent)
{
    setToolTip(tr("Use space to separate the keywords."));
    connect(this, &CSearchLineEdit::SignalFilterChanged, this, &CLocationViewWidget::OnFilterChanged);
    connect(this, &CSearchLineEdit::SignalSearch, this, &CLocationViewWidget::OnSearchNext);
}

void CLocationViewWidget::SetView(QAbstractItemView* view)
{
    // The former view must be let go, or it would go on following the searches meant for the new
    // one.
    if (m_pView)
        disconnect(this, &CLocationViewWidget::SignalSearchFinished, m_pView, &QAbstractItemView::setCurrentIndex);
    m_pView = view;
    if (m_pView)
        connect(this, &CLocationViewWidget::SignalSearchFinished, m_pView, &QAbstractItemView::setCurrentIndex);
}

bool CLocationViewWidget::IsSkipped(const QModelIndex& index)
{
    // An item without this role reads as 0, which is GroupItem, so it can be landed on.
    const int kind = index.data(kItemTypeRole).toInt();
    return kind == ClipsItem || kind == SnapShotsItem || kind == EmapItem;
}

void CLocationViewWidget::OnFilterChanged(const QString& text)
{
    QAbstractItemModel* model = m_pView ? m_pView->model() : nullptr;
    if (!model)
        return;
    const QString trimmed = text.trimmed();
    const Qt::MatchFlags flags = Qt::MatchContains | Qt::MatchWrap | Qt::MatchRecursive;
    const QModelIndex start = model->index(0, 0);
    // Every hit, so that a skipped kind matching first does not hide a later
    // camera that matches too.
    QModelIndexList candidates;
    if (!trimmed.contains(QLatin1Char(' '))) {
        candidates = model->match(start, Qt::DisplayRole, trimmed, -1, flags);
    } else {
        // Two spaces in a row give an empty word, which every text contains, so it excludes
        // nothing.
        const QStringList words = trimmed.split(QLatin1Char(' '));
        candidates = model->match(start, Qt::DisplayRole, words.first(), -1, flags);
        // Runs backwards because removeAt moves the later hits down, and a forward loop would step
        // over one.
        for (int i = int(candidates.size()) - 1; i >= 0; --i) {
            const QString display = candidates.at(i).data(Qt::DisplayRole).toString();
            for (int w = 1; w < words.size(); ++w) {
                if (!display.contains(words.at(w), Qt::CaseSensitive)) {
                    candidates.removeAt(i);
                    break;
                }
            }
        }
    }
    QModelIndex result;
    for (const QModelIndex& candidate : candidates) {
        if (!IsSkipped(candidate)) {
            result = candidate;
            break;
        }
    }
    // Sent without a hit as well: the invalid index clears the view's current item.
    emit SignalSearchFinished(result);
}

// Walks the tree in display order, each parent before its children. The current item is added even
// if it does not match, so that OnSearchNext can find its place: with matches A and C and the
// current item B between them the list is A, B, C, and the next step goes to C.
QModelIndexList CLocationViewWidget::MatchNext(const QModelIndex& parent, const QStringList& keywords) const
{
    QModelIndexList found;
    QAbstractItemModel* model = m_pView ? m_pView->model() : nullptr;
    if (!model)
        return found;
    const QModelIndex current = m_pView->currentIndex();
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const QString display = index.data(Qt::DisplayRole).toString();
        bool all = true;
        for (const QString& keyword : keywords) {
            if (!display.contains(keyword, Qt::CaseInsensitive)) {
                all = false;
                break;
            }
        }
        if (all || index == current)
            found.append(index);
        if (model->hasChildren(index))
            found += MatchNext(index, keywords);
    }
    return found;
}

void CLocationViewWidget::OnSearchNext()
{
    if (!m_pView || !m_pView->model())
        return;
    const QStringList keywords = GetCurrentFilterText().split(QLatin1Char(' '));
    QModelIndexList list = MatchNext(QModelIndex(), keywords);
    list.erase(std::remove_if(list.begin(), list.end(), &CLocationViewWidget::IsSkipped), list.end());
    if (list.size() < 2)
        return;
    const QModelIndex current = m_pView->currentIndex();
    // With nothing current, or at the end of the list, the search starts over at the first match.
    if (!current.isValid() || current == list.last()) {
        emit SignalSearchFinished(list.first());
        return;
    }
    const qsizetype at = list.indexOf(current);
    // A current item of a skipped kind has been taken out of the list, so it has no place to step
    // on from. Below, at + 1 stays in range because the last item was handled above.
    if (at < 0)
        return;
    emit SignalSearchFinished(list.at(at + 1));
}
