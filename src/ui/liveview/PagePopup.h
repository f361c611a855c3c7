#pragma once

class QEvent;
class QWidget;

namespace qZelvio {

// The pop-up panels of a main view page (the layout picker, the cycle
// settings) close when they lose activation to a place outside the button
// that opens them; a click on that button toggles them through the page.
// Consumes every activation change: true when the event was one.
bool HidePagePopupOnDeactivation(QWidget* popup, QEvent* event);

}  // namespace qZelvio
