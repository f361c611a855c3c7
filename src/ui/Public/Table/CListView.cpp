#include "CListView.h"

CListView::CListView(QWidget* parent)
    : QListView(parent)
{
}
