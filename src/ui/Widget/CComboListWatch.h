#pragma once

#include <QObject>

class QComboBox;
class QWidget;

// Watches the list window of every combo box it is given. A box makes its
// list window when the list is first asked for, and the window is whole
// only once polished, before it first shows: the box is watched until then.
// Each event of a watched list window goes to ListEvent first.
class CComboListWatch : public QObject {
public:
    explicit CComboListWatch(QObject* parent = nullptr);

    void Watch(QComboBox* combo);
    void Unwatch(QComboBox* combo);

    bool eventFilter(QObject* object, QEvent* event) override;

protected:
    // An event of the box's list window; true keeps it from the window.
    virtual bool ListEvent(QComboBox* combo, QWidget* list, QEvent* event) = 0;
};
