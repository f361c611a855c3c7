/*
 * Sets the popup tree's bare look once, at construction.
 */
#include "CComboBoxTreeView.h"

#include <QHeaderView>

CComboBoxTreeView::CComboBoxTreeView(QWidget* parent)
    : CTreeView(parent)
{
    setRootIsDecorated(false);
    ShowGridLine(false);
    header()->hide();
}
