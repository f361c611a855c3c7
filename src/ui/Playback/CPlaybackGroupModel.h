#pragma once

#include "Public/Table/CGroupModel.h"

#include <functional>
#include <unordered_set>
#include <vector>

// The playback page's camera tree: the group tree with a check box drawn on
// every camera row. The boxes are not the user's to click (the view toggles
// them); at most kMaxChecked cameras stay checked and a zero channel never.
class CPlaybackGroupModel : public CGroupModel {
    Q_OBJECT
public:
    static constexpr int kMaxChecked = 16;

    // With like, the camera rows are copies of its rows where it shows the
    // same cameras (see CGroupModel).
    explicit CPlaybackGroupModel(QTreeView* parent = nullptr, const CGroupModel* like = nullptr);
    // The base removes its rows as it goes, after this part is gone.
    ~CPlaybackGroupModel() override;

    // A camera row whose box was never written reads as unchecked.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QMap<int, QVariant> itemData(const QModelIndex& index) const override;

    // Checked cameras in tree order, groups first to last.
    std::vector<QModelIndex> CheckedCameras() const;

public slots:
    // Undoes a check beyond the limit or of a zero channel.
    void OnCheckBoxChanged(const QModelIndex& index);

    // How many cameras are checked, as the tree's rows say.
    int CheckedCount() const { return int(m_checked.size()); }

private:
    // Visits the checked cameras in tree order until visit returns false.
    void ForEachChecked(const std::function<bool(QStandardItem*)>& visit) const;
    // The checked cameras follow every write of a row's check state and
    // every row that comes or goes, so the limit is kept without a walk over
    // the whole tree at each check.
    void NoteCheck(const QModelIndex& index);
    void NoteRows(const QModelIndex& parent, int first, int last, bool coming);

    std::unordered_set<const QStandardItem*> m_checked;
    std::vector<QMetaObject::Connection> m_rowWatches;
};
