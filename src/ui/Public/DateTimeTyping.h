#pragma once

class QDateTimeEdit;
class QKeyEvent;
class QLineEdit;

namespace qZelvio {

// A date or time typed whole, separators and all, into a date or time field
// whose text is edit. Qt moves on by itself when a section fills up, so a
// separator typed after it would skip a further section: such a separator is
// taken (true: the field must not see the key). A digit at a section's start,
// within or after a section already full (the cursor a click leaves in the
// day "31"), or over a selection of several sections (all of it, after
// Ctrl+A), selects that section first, so typing goes over it section by
// section: Qt refuses a digit that would make a full section longer. Called
// before the field's own handling of the key.
bool TakeTypedKey(QDateTimeEdit& field, QLineEdit& edit, QKeyEvent* event);

// Every key pressed in field goes through TakeTypedKey first. The date and
// time fields of the client's own classes do this themselves; a form's
// plain time or date field calls it once. A second call changes nothing.
void TakeTypedDates(QDateTimeEdit* field);

}  // namespace qZelvio
