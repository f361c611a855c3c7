/*
 * Sets up a group's row: not editable, marked as a group.
 */
#include "CGroupItem.h"

#include "ItemType.h"

CGroupItem::CGroupItem(const Zelvio::CHandle<Zelvio::CGroup>& group) : m_hGroup(group)
{
    setEditable(false);
    setData(int(qZelvio::ItemGroup), qZelvio::kItemTypeRole);
}
