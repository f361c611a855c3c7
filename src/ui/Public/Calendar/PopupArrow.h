#pragma once

class QMouseEvent;
class QWidget;

namespace qZelvio {

// Whether a press that reaches a date editor's pop-up lies inside the pop-up
// or on the drop-down arrow of the editor that is its parent: such a press
// closes the pop-up and must not reach the editor again to reopen it.
bool PressOnEditorArrowOrInside(const QWidget* popup, const QMouseEvent* event);

}  // namespace qZelvio
