#include "CElementConfigManager.h"

void CElementConfigManager::AddElementConfig(ElementConfig* config)
{
    if (!config)
        return;
    std::unique_ptr<ElementConfig> owned(config);
    m_configs.erase(owned->m_name);
    const std::string name = owned->m_name;
    m_configs.emplace(name, std::move(owned));
}

ElementConfig* CElementConfigManager::GetElementConfig(const std::string& name) const
{
    auto found = m_configs.find(name);
    return found == m_configs.end() ? nullptr : found->second.get();
}

void CElementConfigManager::Erase(const std::string& name)
{
    m_configs.erase(name);
}

void CElementConfigManager::Clear()
{
    m_configs.clear();
}
