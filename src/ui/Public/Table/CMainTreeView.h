#pragma once

#include "CTreeView.h"

// The plain camera tree of the live view and the e-map page: no header, no
// indentation, no grid lines, the group tree's look.
class CMainTreeView : public CTreeView {
    Q_OBJECT
public:
    explicit CMainTreeView(QWidget* parent = nullptr);
};
