#pragma once

#include <QTreeView>

// The bare tree of a location combo box's popup: no root decoration, no header.
class CComboBoxTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit CComboBoxTreeView(QWidget* parent = nullptr);
};
