#pragma once

#include "CSearchLineEdit.h"

#include <QAbstractItemView>
#include <QModelIndex>
#include <QPointer>

// A search box bound to an item view: typing selects the first matching item,
// the button steps to the next match and wraps around. Local-clips and
// snapshot roots and e-map items are never landed on.
class CLocationViewWidget : public CSearchLineEdit {
    Q_OBJECT
public:
    // The item-type role of the group models and the kinds it holds.
    static constexpr int kItemTypeRole = Qt::UserRole + 100;
    enum ItemKind { GroupItem = 0, StreamItem = 1, ClipsItem = 2, SnapShotsItem = 3, EmapItem = 4 };

    explicit CLocationViewWidget(QWidget* parent = nullptr);

    void SetView(QAbstractItemView* view);
    QAbstractItemView* View() const { return m_pView; }

signals:
    // The found item; an invalid index when nothing matched.
    void SignalSearchFinished(const QModelIndex& index);

protected slots:
    void OnFilterChanged(const QString& text);
    void OnSearchNext();

protected:
    QModelIndexList MatchNext(const QModelIndex& parent, const QStringList& keywords) const;

private:
    static bool IsSkipped(const QModelIndex& index);

    QPointer<QAbstractItemView> m_pView;  // not owned
};
