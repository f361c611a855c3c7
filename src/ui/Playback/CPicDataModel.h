#pragma once

#include "Event/CUserDataInterface.h"

#include <QMap>

// What a picture carries: values by role number.
using CDataItem = CUserDataInterface;

// The items of a picture grid by picture key. It never frees an item: the
// grid that made an item frees it, and a selection model shares the grid's
// items until the grid next changes.
class CPicDataModel {
public:
    // Both insert or replace.
    void AddItem(uint key, CDataItem* item) { m_items.insert(key, item); }
    void ModifyItem(uint key, CDataItem* item) { m_items.insert(key, item); }
    CDataItem* GetItem(uint key) const { return m_items.value(key, nullptr); }
    void DelItem(uint key) { m_items.remove(key); }
    int GetItemNum() const { return int(m_items.size()); }
    void ClearAll() { m_items.clear(); }

private:
    QMap<uint, CDataItem*> m_items;
};
