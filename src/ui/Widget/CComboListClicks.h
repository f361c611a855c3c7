#pragma once

#include "CComboListWatch.h"

#include <QPointer>

class QWindow;

// Hands on the clicks that reach a combo box's list after it has closed.
// While the list is open the X server hands every press to it; a press made
// at once after the pick (or while the client is busy) is handed over
// before the client has closed the list, and would be lost: the user meant
// what lies under the pointer, the Start button beside the box, say. Such a
// press and its release go to the box's window where it shows under the
// pointer. An open list keeps its clicks: one outside it closes it, as the
// platform's lists do. The client's style watches every box it polishes.
class CComboListClicks : public CComboListWatch {
public:
    explicit CComboListClicks(QObject* parent = nullptr);

protected:
    bool ListEvent(QComboBox* combo, QWidget* list, QEvent* event) override;

private:
    // Where the last press was handed on: only its release follows it, a
    // release alone would act as half a click.
    QPointer<QWindow> m_pressedIn;
};
