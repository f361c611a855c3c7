#pragma once

#include "ElementItem.h"

#include <cstdint>
#include <string>
#include <vector>

// One named play-window layout of the layout document: its grid's stretch
// factors as written and its items in document order.
class ElementConfig {
public:
    ElementConfig() = default;

    const std::vector<ElementItem>& GetElementItems() const { return m_items; }
    // Fillers included.
    int Size() const { return int(m_items.size()); }
    // Null when index is negative or past the end.
    const ElementItem* GetElementItem(int index) const;
    void AddElementItem(const ElementItem& item);
    // Nothing when out of range; later items move up.
    void RemoveElementItem(int index);
    void Clear();

    std::string m_name;
    // Kept as read; -1 until read.
    int32_t m_type = -1;
    std::string m_rowStretch;
    std::string m_columnStretch;

private:
    std::vector<ElementItem> m_items;
};
