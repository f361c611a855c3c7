#pragma once

#include <QRect>

class QAbstractItemView;
class QComboBox;
class QWidget;

namespace qZelvio {

// Where the list popup of a combo box goes: below the box (or the anchor
// rectangle, in the box's coordinates), as high as its rows up to the box's
// visible maximum, kept on the box's screen and turned above the box when
// there is more room there. A fixed width or height (not -1) replaces the
// computed one after the choice between below and above. A null rectangle
// when the view has no rows.
QRect PopupGeometry(const QComboBox* box, const QAbstractItemView* view, int rows, const QRect& anchor = QRect(),
                    int fixedWidth = -1, int fixedHeight = -1);

// Where a pop-up goes beside an anchor given in global coordinates: below it,
// left-aligned, turned above it when the screen has no room below, and moved
// left to stay inside the available area of the anchor's screen (the primary
// screen when no screen holds the anchor's centre). Only the top-left corner
// is meant to be used.
QRect GetBorderAvailableGeometry(const QRect& rect, const QWidget* widget);

// Where a pop-up wanted at the given rectangle lies wholly inside area:
// shifted left and up when it runs past the right or bottom edge, then right
// and down when past the left or top one, so that one larger than the area
// keeps its top-left corner on it.
QPoint KeepInside(const QRect& wanted, const QRect& area);

}  // namespace qZelvio
