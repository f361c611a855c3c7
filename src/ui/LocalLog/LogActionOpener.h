#pragma once

class QModelIndex;
class QWidget;

// Opens what the action cell of a local log row points to: its clip in the
// owner's player window, else its snapshot in the owner's picture viewer,
// both made on first use as the owner's children. The keys are looked up in
// the file tables; a record or file that is gone is named in a notice. Keys
// of the device, group and camera the cell carries go to the player for its
// own logs.
void OpenLogAction(QWidget* owner, const QModelIndex& index);
