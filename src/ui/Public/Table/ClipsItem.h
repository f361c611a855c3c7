#pragma once

#include <QStandardItem>

// The "Local Clips" row closing every group of the live view's tree.
class ClipsItem : public QStandardItem {
public:
    ClipsItem();
};
