#pragma once

#include "CTableDelegate.h"

#include <QFontMetrics>
#include <QString>

// The look of the group trees: group rows on a band with an expand arrow at
// the right, camera rows with up to two state pictures (roles 150, 151) at
// the right end. Editing is the table delegate's.
class CTreeViewDelegate : public CTableDelegate {
    Q_OBJECT
public:
    explicit CTreeViewDelegate(CTableView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The text as a row of that width shows it: whole where it fits, else
    // cut by one ellipsis that leaves most of the room to the text's end.
    static QString ShownText(const QFontMetrics& metrics, const QString& text, int width);
};
