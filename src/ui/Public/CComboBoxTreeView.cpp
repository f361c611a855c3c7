#include "CComboBoxTreeView.h"

#include <QHeaderView>

CComboBoxTreeView::CComboBoxTreeView(QWidget* parent)
    : QTreeView(parent)
{
    setRootIsDecorated(false);
    header()->hide();
}
