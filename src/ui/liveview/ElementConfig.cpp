#include "ElementConfig.h"

const ElementItem* ElementConfig::GetElementItem(int index) const
{
    if (index < 0 || index >= Size())
        return nullptr;
    return &m_items[size_t(index)];
}

void ElementConfig::AddElementItem(const ElementItem& item)
{
    m_items.push_back(item);
}

void ElementConfig::RemoveElementItem(int index)
{
    if (index < 0 || index >= Size())
        return;
    m_items.erase(m_items.begin() + index);
}

void ElementConfig::Clear()
{
    m_items.clear();
}
