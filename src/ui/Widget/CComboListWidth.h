#pragma once

#include "CComboListWatch.h"

// Widens the open list of every combo box it watches to show each item
// whole: drawn as menu entries, the items keep more room beside their texts
// than the box's field, and Qt opens the list only as wide as the box. The
// list stays on the screen. The client's style watches every box it polishes.
class CComboListWidth : public CComboListWatch {
public:
    explicit CComboListWidth(QObject* parent = nullptr);

protected:
    bool ListEvent(QComboBox* combo, QWidget* list, QEvent* event) override;

private:
    static void Fit(QComboBox* combo);
    // The width of the box's list window that shows each item whole.
    static int ListWidth(const QComboBox* combo);
};
