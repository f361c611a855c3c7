#pragma once

#include <QStandardItem>

// The "SnapShots" row, the last one of every group of the live view's tree.
class SnapShotsItem : public QStandardItem {
public:
    SnapShotsItem();
};
