#pragma once

#include <QPoint>

class QEvent;
class QWidget;

namespace qZelvio {

// The pop-up panels of a main view page (the layout picker, the cycle
// settings) close when they lose activation to a place outside the button
// that opens them, or on Escape; a click on that button toggles them through
// the page. Consumes every activation change and the Escape key: true when
// the event was one.
bool HandlePagePopupEvent(QWidget* popup, QEvent* event);

// Moves the pop-up to topLeft, kept inside the available area of the screen
// it opens on: the one under its opener's centre, else the opener's own.
void PlacePagePopup(QWidget* popup, const QPoint& topLeft);

// Shows the pop-up active: one that never had the activation would never
// lose it, and a click outside would leave it open.
void ShowPagePopup(QWidget* popup);

}  // namespace qZelvio
