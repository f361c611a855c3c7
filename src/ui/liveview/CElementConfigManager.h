#pragma once

#include "ElementConfig.h"

#include <map>
#include <memory>
#include <string>

// The layouts of one layout document by name, each owned here.
class CElementConfigManager {
public:
    CElementConfigManager() = default;
    CElementConfigManager(const CElementConfigManager&) = delete;
    CElementConfigManager& operator=(const CElementConfigManager&) = delete;

    // Takes ownership; a layout of the same name goes first. Null is ignored.
    void AddElementConfig(ElementConfig* config);
    // Null when absent.
    ElementConfig* GetElementConfig(const std::string& name) const;
    void Erase(const std::string& name);
    void Clear();
    int Size() const { return int(m_configs.size()); }

private:
    std::map<std::string, std::unique_ptr<ElementConfig>> m_configs;
};
