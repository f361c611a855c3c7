#pragma once

#include "ClientLanguageProperty.h"

#include <QString>

#include <memory>
#include <vector>

// The language records, one per language and edition (keys 0 to 11 with the
// plain splash pictures, 12 to 23 the same languages branded), built when the
// manager is created, which needs the application object. The one instance is
// Zelvio::CSingleton<ClientPropertyMgr>::Instance().
class ClientPropertyMgr {
public:
    typedef int LanguageType;
    enum { LanguageCount = 12, KeyCount = 24 };

    ClientPropertyMgr();
    virtual ~ClientPropertyMgr();
    ClientPropertyMgr(const ClientPropertyMgr&) = delete;
    ClientPropertyMgr& operator=(const ClientPropertyMgr&) = delete;

    void InitTranslator();
    // Builds the record of a key, keeping it when its files allow (English always).
    bool LoadTranslator(LanguageType key);
    void LoadPixmap(LanguageType key, ClientLanguageProperty& record);
    ClientLanguageProperty* GetClientLanguageProperty(LanguageType key) const;
    // The record the "Translator" and "VersionType" settings choose; never null
    // once the English record exists, since that is the fall-back.
    ClientLanguageProperty* GetClientCurLanguageProperty() const;
    void Clear();

    // The folder of the translation files, beside the executable.
    static QString TranslationsDir();
    // The compiled-in splash picture of a key; empty outside 0 to 23.
    static QString SplashPixmapName(LanguageType key);

private:
    std::vector<std::unique_ptr<ClientLanguageProperty>> m_vecProperty;
};
