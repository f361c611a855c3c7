#pragma once

#include "Public/Table/CGroupModel.h"

#include <functional>
#include <vector>

// The playback page's camera tree: the group tree with a check box drawn on
// every camera row. The boxes are not the user's to click (the view toggles
// them); at most kMaxChecked cameras stay checked and a zero channel never.
class CPlaybackGroupModel : public CGroupModel {
    Q_OBJECT
public:
    static constexpr int kMaxChecked = 16;

    explicit CPlaybackGroupModel(QTreeView* parent = nullptr);

    CStreamItem* InsertStreamItem(const HStream& stream, int pos, const QModelIndex& groupIndex) override;

    // Checked cameras in tree order, groups first to last.
    std::vector<QModelIndex> CheckedCameras() const;

public slots:
    // Undoes a check beyond the limit or of a zero channel.
    void OnCheckBoxChanged(const QModelIndex& index);

private:
    // Visits the checked cameras in tree order until visit returns false.
    void ForEachChecked(const std::function<bool(QStandardItem*)>& visit) const;
    static void MakeUncheckedBox(QStandardItem* item);
};
