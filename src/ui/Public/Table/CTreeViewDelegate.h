#pragma once

#include "CTableDelegate.h"

// The look of the group trees: group rows on a band with an expand arrow at
// the right, camera rows with up to two state pictures (roles 150, 151) at
// the right end. Editing is the table delegate's.
class CTreeViewDelegate : public CTableDelegate {
    Q_OBJECT
public:
    explicit CTreeViewDelegate(CTableView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
