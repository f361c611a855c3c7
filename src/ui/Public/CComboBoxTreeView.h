#pragma once

#include "Table/CTreeView.h"

// The bare tree of a location combo box's popup: no root decoration, no grid
// lines, no header.
class CComboBoxTreeView : public CTreeView {
    Q_OBJECT
public:
    explicit CComboBoxTreeView(QWidget* parent = nullptr);
};
