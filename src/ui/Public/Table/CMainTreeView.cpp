#include "CMainTreeView.h"

#include "CTreeViewDelegate.h"

#include <QHeaderView>

CMainTreeView::CMainTreeView(QWidget* parent) : CTreeView(parent)
{
    header()->hide();
    setIndentation(0);
    ShowGridLine(false);
    setItemDelegate(new CTreeViewDelegate(this));
}
