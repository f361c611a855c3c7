#pragma once

#include <QRect>

class QAbstractItemView;
class QComboBox;

namespace qZelvio {

// Where the list popup of a combo box goes: below the box (or the anchor
// rectangle, in the box's coordinates), as high as its rows up to the box's
// visible maximum, kept on the box's screen and turned above the box when
// there is more room there. A fixed width or height (not -1) replaces the
// computed one after the choice between below and above. A null rectangle
// when the view has no rows.
QRect PopupGeometry(const QComboBox* box, const QAbstractItemView* view, int rows, const QRect& anchor = QRect(),
                    int fixedWidth = -1, int fixedHeight = -1);

}  // namespace qZelvio
