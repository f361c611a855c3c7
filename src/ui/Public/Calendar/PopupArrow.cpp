/*
 * Tests a press against two areas in different coordinates: the editor's arrow in global ones and
 * the pop-up's rectangle in its own.
 */
#include "PopupArrow.h"

#include <QDateTimeEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace qZelvio {

bool PressOnEditorArrowOrInside(const QWidget* popup, const QMouseEvent* event)
{
    // Without a date-time editor as parent the answer is false, even for a press inside the
    // pop-up.
    const auto* editor = qobject_cast<const QDateTimeEdit*>(popup->parentWidget());
    if (!editor)
        return false;
    QStyleOptionComboBox option;
    option.initFrom(editor);
    QRect arrow = editor->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, editor);
    // The style gives the arrow relative to the editor: an arrow at x 100 in an editor at global x
    // 300 moves to 400.
    arrow.moveTo(editor->mapToGlobal(arrow.topLeft()));
    return arrow.contains(event->globalPosition().toPoint()) || popup->rect().contains(event->position().toPoint());
}

}  // namespace qZelvio
