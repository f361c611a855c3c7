/*
 * Builds one record per key at construction: the remainder of the key by 12 picks the translation
 * files and locale, while the key itself picks the splash picture. A key whose required files do
 * not load leaves no record, so records are found by comparing keys, not by position. The current
 * record is then chosen from two settings, with key 0 as the fall-back. The records own their
 * translators, so pointers handed out here die with Clear().
 */
#include "ClientPropertyMgr.h"

#include "ClientConfigMgr.h"
#include "Public/GuiHelper.h"

#include "Public/CSingleton.h"

#include <QFileInfo>

namespace {

struct Language {
    const char* product;
    const char* qt;
    QLocale::Language language;
    QLocale::Territory territory;
};

// Rows of kLanguages that LoadTranslator treats by rules of their own.
enum { English = 0, Chinese = 1 };

// A row's position is its language number, so rows cannot be reordered: key 15 gives 15 % 12 = 3,
// the Dutch row.
const Language kLanguages[ClientPropertyMgr::LanguageCount] = {
    {"Zelvio_en.qm", "qt_en_CN.qm", QLocale::English, QLocale::UnitedStates},
    {"Zelvio_zh.qm", "qt_zh_CN.qm", QLocale::Chinese, QLocale::China},
    {"Zelvio_gr.qm", "qt_gr.qm", QLocale::Greek, QLocale::Greece},
    {"Zelvio_du.qm", "qt_du.qm", QLocale::Dutch, QLocale::Netherlands},
    {"Zelvio_cz.qm", "qt_cz.qm", QLocale::Czech, QLocale::CzechRepublic},
    {"Zelvio_sl.qm", "qt_sl.qm", QLocale::Slovak, QLocale::Slovakia},
    {"Zelvio_fr.qm", "qt_fr.qm", QLocale::French, QLocale::France},
    {"Zelvio_it.qm", "qt_it.qm", QLocale::Italian, QLocale::Italy},
    {"Zelvio_ru.qm", "qt_ru.qm", QLocale::Russian, QLocale::Russia},
    {"Zelvio_ko.qm", "qt_ko.qm", QLocale::Korean, QLocale::SouthKorea},
    {"Zelvio_th.qm", "qt_th.qm", QLocale::Thai, QLocale::Thailand},
    {"Zelvio_zh_TW.qm", "qt_zh_TW.qm", QLocale::Chinese, QLocale::Taiwan},
};

// Only the named file: Qt's loader would otherwise try shorter names, and a
// missing traditional Chinese file would quietly load the simplified one.
bool LoadExact(QTranslator& translator, const QString& path)
{
    return QFileInfo(path).isFile() && translator.load(path);
}

}  // namespace

ClientPropertyMgr::ClientPropertyMgr()
{
    InitTranslator();
}

ClientPropertyMgr::~ClientPropertyMgr()
{
    Clear();
}

QString ClientPropertyMgr::TranslationsDir()
{
    return qZelvio::GetTargetPath() + QStringLiteral("translations/");
}

QString ClientPropertyMgr::SplashPixmapName(LanguageType key)
{
    if (key < 0 || key >= KeyCount)
        return QString();
    // The single keys are tested before the range, or 13 would fall under key >= 12. The other
    // Chinese row, keys 11 and 23, gets the English pictures.
    if (key == 1)
        return QStringLiteral(":images/Loading_bg_Chinese.png");
    if (key == 13)
        return QStringLiteral(":images/Loading_bg_Chinese_Tvx.png");
    if (key >= 12)
        return QStringLiteral(":images/Loading_bg_English_Tvx.png");
    return QStringLiteral(":images/Loading_bg_English.png");
}

// Appends without emptying the list: a second run without Clear() would add records that the
// lookup, stopping at the first match, does not reach.
void ClientPropertyMgr::InitTranslator()
{
    for (LanguageType key = 0; key < KeyCount; ++key)
        LoadTranslator(key);
}

bool ClientPropertyMgr::LoadTranslator(LanguageType key)
{
    auto record = std::make_unique<ClientLanguageProperty>();
    record->SetKey(key);
    auto* translator = new QTranslator;
    auto* qtTranslator = new QTranslator;
    // The record owns them from here on, kept or not.
    record->SetTranslator(translator);
    record->SetQtTranslator(qtTranslator);

    bool kept = true;
    if (key >= 0 && key < KeyCount) {
        const int language = key % LanguageCount;
        const Language& files = kLanguages[language];
        const QString dir = TranslationsDir();
        const bool product = LoadExact(*translator, dir + QLatin1String(files.product));
        // English is kept even with neither file, since an empty translator leaves the source
        // texts showing. Chinese (row 1) needs both files; the other rows need only the product
        // file, so a missing qt_gr.qm still keeps Greek.
        if (language == English) {
            LoadExact(*qtTranslator, dir + QLatin1String(files.qt));
        } else if (!product) {
            kept = false;
        } else {
            const bool qt = LoadExact(*qtTranslator, dir + QLatin1String(files.qt));
            if (language == Chinese)
                kept = qt;
        }
        if (kept)
            record->SetLocale(QLocale(files.language, files.territory));
    }
    if (!kept)
        return false;
    LoadPixmap(key, *record);
    m_vecProperty.push_back(std::move(record));
    return true;
}

void ClientPropertyMgr::LoadPixmap(LanguageType key, ClientLanguageProperty& record)
{
    record.SetSplashPixmapName(SplashPixmapName(key));
}

ClientLanguageProperty* ClientPropertyMgr::GetClientLanguageProperty(LanguageType key) const
{
    for (const auto& record : m_vecProperty) {
        if (record->m_key == key)
            return record.get();
    }
    return nullptr;
}

ClientLanguageProperty* ClientPropertyMgr::GetClientCurLanguageProperty() const
{
    const ClientConfigMgr* settings = Zelvio::CSingleton<ClientConfigMgr>::Instance();
    const int language = settings->GetIntConfig(ClientConfigMgr::Translator);
    const int edition = settings->GetIntConfig(ClientConfigMgr::VersionType);
    // Language 2 with edition 0 gives 2 + 12 = 14. A missing setting reads as 0, so with neither
    // set the key is 12.
    LanguageType key = language;
    if (language >= 0 && language < LanguageCount && edition == 0)
        key = language + LanguageCount;
    if (ClientLanguageProperty* record = GetClientLanguageProperty(key))
        return record;
    // This is key 0 for both editions: a language whose file is missing falls back to English with
    // the plain picture.
    return GetClientLanguageProperty(0);
}

void ClientPropertyMgr::Clear()
{
    m_vecProperty.clear();
}
