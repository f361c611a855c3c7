#pragma once

#include <Qt>

namespace qZelvio {

// What a row of the group trees stands for, kept in kItemTypeRole of every
// item of the group model family.
enum ItemType {
    ItemGroup = 0,
    ItemStream = 1,
    ItemClips = 2,
    ItemSnapShots = 3,
    ItemEmap = 4,
};

constexpr int kItemTypeRole = Qt::UserRole + 100;

}  // namespace qZelvio
