/*
 * Puts translation files into the application's folder, builds a language manager and checks which
 * language records it holds and which one the settings select. Each language has two records, key
 * k and key k + 12, one for each kind of edition. The files have to be there before the manager is
 * built, while the settings are read at each question, so one manager can be asked about many of
 * them. The last test covers the lifetime of the translators and the splash pictures.
 */
#include "ClientConfig/ClientPropertyMgr.h"

#include "UiTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using ZelvioTest::AppDirTest;

namespace {

class Languages : public AppDirTest {
protected:
    // Puts a fixture translation into the application's folder under `name`.
    void Provide(const char* name, bool product = true)
    {
        // QFile::copy neither creates folders nor overwrites a file, so the folder comes first and
        // a name can be provided once per test. The ASSERT below leaves only this helper; the test
        // itself goes on.
        QDir().mkpath(ClientPropertyMgr::TranslationsDir());
        const QString source = QString::fromUtf8(ZELVIO_TEST_QM_DIR) + (product ? "fixture_product.qm" : "fixture_qt.qm");
        ASSERT_TRUE(QFile::copy(source, ClientPropertyMgr::TranslationsDir() + name)) << name;
    }
    static std::vector<int> Keys(const ClientPropertyMgr& manager)
    {
        std::vector<int> keys;
        // Probes beyond the last key, 23, so that a record too many would show up as well.
        for (int key = 0; key < 40; ++key) {
            if (manager.GetClientLanguageProperty(key))
                keys.push_back(key);
        }
        return keys;
    }
    // Translator is the language and VersionType the edition. Clear drops the previous question's
    // values; with both strings empty no file is loaded, and the defaults, 0 and 0, decide.
    int CurrentKey(const ClientPropertyMgr& manager, const std::string& translator, const std::string& edition)
    {
        Settings()->Clear();
        std::string body;
        if (!translator.empty())
            body += "<Translator><Value>" + translator + "</Value></Translator>";
        if (!edition.empty())
            body += "<VersionType><Value>" + edition + "</Value></VersionType>";
        if (!body.empty()) {
            EXPECT_TRUE(LoadSetup("<Setup>" + body + "</Setup>"));
        }
        return manager.GetClientCurLanguageProperty()->m_key;
    }
};

}  // namespace

TEST_F(Languages, WithoutFilesOnlyTheEnglishRecordsExist)
{
    ClientPropertyMgr manager;
    EXPECT_EQ(Keys(manager), std::vector<int>({0, 12}));
    ClientLanguageProperty* english = manager.GetClientLanguageProperty(12);
    EXPECT_EQ(english->m_locale, QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(english->m_translator);
    EXPECT_TRUE(english->m_translator->isEmpty());
    // No setting: language 0, edition 0, the branded English record.
    EXPECT_EQ(CurrentKey(manager, "", ""), 12);
    // Language 2 in edition 0 would be key 14. Without its record the answer is key 0, not the
    // English record of the same edition, 12.
    EXPECT_EQ(CurrentKey(manager, "2", "0"), 0);
}

TEST_F(Languages, RecordsAreKeptOrDroppedByTheFilesPresent)
{
    Provide("Zelvio_en.qm");
    Provide("Zelvio_zh.qm");       // without qt_zh_CN.qm: Chinese is dropped
    Provide("Zelvio_gr.qm");       // Greek needs only its product file
    Provide("qt_du.qm", false);    // a Qt file alone keeps nothing
    Provide("Zelvio_zh_TW.qm");
    Provide("qt_zh_TW.qm", false);
    Provide("Zelvio_it.qm");
    Provide("qt_it.qm", false);
    ClientPropertyMgr manager;
    // The languages left are 0, 2, 7 and 11, each followed by its partner 12 higher: 12, 14, 19
    // and 23. Chinese, 1 and 13, is missing.
    EXPECT_EQ(Keys(manager), std::vector<int>({0, 2, 7, 11, 12, 14, 19, 23}));

    ClientLanguageProperty* italian = manager.GetClientLanguageProperty(7);
    EXPECT_EQ(italian->m_locale, QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_FALSE(italian->m_translator->isEmpty());
    EXPECT_FALSE(italian->m_qtTranslator->isEmpty());
    EXPECT_EQ(manager.GetClientLanguageProperty(11)->m_locale, QLocale(QLocale::Chinese, QLocale::Taiwan));
    EXPECT_FALSE(manager.GetClientLanguageProperty(0)->m_translator->isEmpty());
    EXPECT_EQ(manager.GetClientLanguageProperty(2)->m_locale, QLocale(QLocale::Greek, QLocale::Greece));
    EXPECT_TRUE(manager.GetClientLanguageProperty(14)->m_qtTranslator->isEmpty());

    // A missing or dropped language falls back to the first record.
    EXPECT_EQ(CurrentKey(manager, "1", "1"), 0);
    EXPECT_EQ(CurrentKey(manager, "3", "0"), 0);
    EXPECT_EQ(CurrentKey(manager, "30", "0"), 0);
    // A negative language is not shifted: -1 + 12 would be 11, which exists here, but the answer
    // is the first record.
    EXPECT_EQ(CurrentKey(manager, "-1", "0"), 0);
    EXPECT_EQ(CurrentKey(manager, "7", "1"), 7);
    // Edition 0 adds 12 to a language below 12, so 7 becomes 19; editions 1 and 2 leave it at 7.
    EXPECT_EQ(CurrentKey(manager, "7", "0"), 19);
    EXPECT_EQ(CurrentKey(manager, "7", "2"), 7);
    EXPECT_EQ(CurrentKey(manager, "23", "1"), 23);  // 12 to 23 are taken as they are
}

TEST_F(Languages, ChineseNeedsBothFiles)
{
    Provide("Zelvio_zh.qm");
    Provide("qt_zh_CN.qm", false);
    ClientPropertyMgr manager;
    EXPECT_EQ(Keys(manager), std::vector<int>({0, 1, 12, 13}));
    EXPECT_EQ(CurrentKey(manager, "1", "1"), 1);
    EXPECT_EQ(CurrentKey(manager, "13", "1"), 13);
    EXPECT_EQ(manager.GetClientLanguageProperty(1)->m_locale, QLocale(QLocale::Chinese, QLocale::China));
}

TEST_F(Languages, TheRecordOwnsItsTranslatorsAndSplashNamesFollowTheKey)
{
    // No Qt file this time: Italian, like Greek, keeps its record with the product file alone.
    Provide("Zelvio_it.qm");
    // QPointer turns null when its object is destroyed, which shows after the block that the
    // translator went with the manager. A destroyed QTranslator also leaves the application's
    // list, so the lookup returns the source text again without a removeTranslator call.
    QPointer<QTranslator> translator;
    {
        ClientPropertyMgr manager;
        translator = manager.GetClientLanguageProperty(7)->m_translator;
        QCoreApplication::installTranslator(translator);
        EXPECT_EQ(QCoreApplication::translate("QObject", "Error code is %1."), "Codice di errore %1.");
    }
    EXPECT_TRUE(translator.isNull());
    EXPECT_EQ(QCoreApplication::translate("QObject", "Error code is %1."), "Error code is %1.");

    // Only 1 and 13 have the Chinese picture; 11 and 23, the Taiwan records, show the English one.
    // Keys from 12 to 23 take the "_Tvx" variant, and 24, past the last key, has no name.
    EXPECT_EQ(ClientPropertyMgr::SplashPixmapName(1), ":images/Loading_bg_Chinese.png");
    EXPECT_EQ(ClientPropertyMgr::SplashPixmapName(13), ":images/Loading_bg_Chinese_Tvx.png");
    EXPECT_EQ(ClientPropertyMgr::SplashPixmapName(12), ":images/Loading_bg_English_Tvx.png");
    EXPECT_EQ(ClientPropertyMgr::SplashPixmapName(23), ":images/Loading_bg_English_Tvx.png");
    EXPECT_EQ(ClientPropertyMgr::SplashPixmapName(0), ":images/Loading_bg_English.png");
    EXPECT_EQ(ClientPropertyMgr::SplashPixmapName(11), ":images/Loading_bg_English.png");
    EXPECT_EQ(ClientPropertyMgr::SplashPixmapName(24), "");

    // Both editions' records show a picture, as large as its message bands
    // need; English needs no translation files.
    ClientPropertyMgr manager;
    for (ClientPropertyMgr::LanguageType key : {0, 12}) {
        ASSERT_NE(manager.GetClientLanguageProperty(key), nullptr) << key;
        const QPixmap picture = manager.GetClientLanguageProperty(key)->SplashPixmap();
        EXPECT_FALSE(picture.isNull()) << key;
        EXPECT_GE(picture.height(), 357) << key;
    }
}
