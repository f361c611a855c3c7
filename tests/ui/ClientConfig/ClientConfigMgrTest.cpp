/*
 * Loads small Setup.xml files into the shared settings object and checks what its getters then
 * return. A setting goes from the XML text into an entry, and the typed getters read that entry or
 * fall back to a default, so most tests compare the raw entry with the value derived from it. The
 * settings outlive a single load, which is why Clear comes before the next file within a test. A
 * file that is missing, malformed or too large has to leave no entries at all.
 */
#include "ClientConfig/ClientConfigMgr.h"
#include "Public/CSecretStore.h"
#include "Public/CSingleton.h"
#include "Public/CTextCodec.h"
#include "Public/CXMLManager.h"

#include "Log/LogService.h"

#include "UiTestSupport.h"

using ZelvioTest::AppDirTest;

namespace {

class Setup : public AppDirTest {
protected:
    static QString Value(int type)
    {
        ClientConfig* entry = Settings()->GetClientConfig(type);
        return entry ? entry->m_strValue : QStringLiteral("<none>");
    }
    static QByteArray DeviceCodec() { return Settings()->GetDeviceCodec()->Name(); }
    static QByteArray LocaleCodec() { return Settings()->GetLocaleCodec()->Name(); }
};

// The body goes in unescaped, so it has to be well-formed XML by itself.
std::string File(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Setup>" + body + "</Setup>\n";
}

}  // namespace

// The load fails, yet each getter still has an answer. Numbers without a setting behind them, such
// as 10 and 12, have a null key name, and type -1 gives no entry instead of reading outside the
// table.
TEST_F(Setup, WithoutAFileEverySettingIsItsDefault)
{
    EXPECT_FALSE(Settings()->LoadConfigXml(AppFile("Setup.xml")));
    for (int type = 0; type < 4; ++type)
        EXPECT_EQ(Settings()->GetClientConfig(type), nullptr) << type;
    EXPECT_EQ(Settings()->GetDBToolName(), "Quorvel");
    EXPECT_EQ(Settings()->GetDBToolPath(), AppFile("Quorvel"));
    EXPECT_EQ(DeviceCodec(), "GBK");
    EXPECT_EQ(Settings()->GetIntConfig(ClientConfigMgr::LogLevel), 0);
    EXPECT_EQ(Settings()->GetKey(2), "VersionType");
    EXPECT_EQ(Settings()->GetKey(4), "DefaultDevicePassword");
    EXPECT_EQ(Settings()->GetKey(8), "DefaultCameraPassword");
    EXPECT_EQ(Settings()->GetDefaultCameraPassword(), "70629");
    EXPECT_EQ(Settings()->GetKey(9), "ShowPlayWndToolsBar");
    EXPECT_EQ(Settings()->GetIntConfig(ClientConfigMgr::ShowPlayWndToolsBar), 0);
    EXPECT_TRUE(Settings()->GetKey(10).isNull());
    EXPECT_EQ(Settings()->GetKey(11), "EmailRelayServer");
    EXPECT_EQ(Settings()->GetEmailRelayServer(), "smtp-relay.zelvio.sim");
    EXPECT_TRUE(Settings()->GetKey(12).isNull());
    EXPECT_EQ(Settings()->GetClientConfig(-1), nullptr);
}

// Blanks around the host name are cut off; a value of blanks alone is empty after that and counts
// as not set.
TEST_F(Setup, TheEmailRelayIsASettingAndBlanksGiveTheDefault)
{
    ASSERT_TRUE(LoadSetup(File("<EmailRelayServer><Value> relay.example.sim </Value></EmailRelayServer>")));
    EXPECT_EQ(Settings()->GetEmailRelayServer(), "relay.example.sim");
    Settings()->Clear();
    ASSERT_TRUE(LoadSetup(File("<EmailRelayServer><Value>  </Value></EmailRelayServer>")));
    EXPECT_EQ(Settings()->GetEmailRelayServer(), "smtp-relay.zelvio.sim");
}

TEST_F(Setup, EntriesAndTheDeviceCodecFollowTheFile)
{
    struct Case {
        const char* name;
        std::string body;
        QString translator;  // the entry's value, "<none>" without an entry
        int language;
        bool gbk;
    };
    // Languages 0 and 1 use GBK, any other number the locale's codec, even -1 and 30. The entry
    // keeps its text as written while the number is parsed on reading: "abc" stays "abc" but reads
    // as 0, and so selects GBK.
    const Case cases[] = {
        {"complete", "<Translator><Value>1</Value></Translator><LogLevel><Value>3</Value></LogLevel>", "1", 1, true},
        {"locale language", "<Translator><Value>7</Value></Translator>", "7", 7, false},
        {"negative language", "<Translator><Value>-1</Value></Translator>", "-1", -1, false},
        {"out of range", "<Translator><Value>30</Value></Translator>", "30", 30, false},
        {"no Value element", "<Translator/>", "", 0, true},
        {"not a number", "<Translator><Value>abc</Value></Translator>", "abc", 0, true},
        {"nested Value", "<Translator><Group><Value>2</Value></Group></Translator>", "2", 2, false},
        {"duplicate key: the first counts",
         "<Translator><Value>0</Value></Translator><Translator><Value>9</Value></Translator>", "0", 0, true},
        {"keys are case-sensitive", "<translator><Value>9</Value></translator>", "<none>", 0, true},
        {"unknown keys and loose text are ignored", "text<Other><Value>5</Value></Other>", "<none>", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings()->Clear();
        ASSERT_TRUE(LoadSetup(File(c.body)));
        EXPECT_EQ(Value(ClientConfigMgr::Translator), c.translator);
        EXPECT_EQ(Settings()->GetIntConfig(ClientConfigMgr::Translator), c.language);
        EXPECT_EQ(DeviceCodec(), c.gbk ? QByteArray("GBK") : LocaleCodec());
    }
    // The complete case's other setting.
    Settings()->Clear();
    LoadSetup(File("<Translator><Value>1</Value></Translator><LogLevel><Value>3</Value></LogLevel>"));
    EXPECT_EQ(Settings()->GetIntConfig(ClientConfigMgr::LogLevel), 3);
    // After Clear every reader is back at the defaults.
    Settings()->Clear();
    EXPECT_EQ(Settings()->GetClientConfig(ClientConfigMgr::Translator), nullptr);
    EXPECT_EQ(DeviceCodec(), "GBK");
}

TEST_F(Setup, TheDatabaseToolIsAPlainNameBesideTheExecutable)
{
    struct Case {
        std::string value;
        QString name;
    };
    // The name is joined to the executable's folder, so anything that could lead out of it, a
    // slash, a backslash, "." or "..", is refused in favour of the default.
    const Case cases[] = {
        {"<Value>Tool2</Value>", "Tool2"},
        {"<Value></Value>", ""},  // present but empty: no program, not the default
        {"", ""},
        {"<Value>../bin/sh</Value>", "Quorvel"},
        {"<Value>/bin/sh</Value>", "Quorvel"},
        {"<Value>a\\b</Value>", "Quorvel"},
        {"<Value>..</Value>", "Quorvel"},
        {"<Value>.</Value>", "Quorvel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Settings()->Clear();
        ASSERT_TRUE(LoadSetup(File("<DBToolName>" + c.value + "</DBToolName>")));
        EXPECT_EQ(Settings()->GetDBToolName(), c.name);
        // An empty name must give an empty path, not the folder itself.
        EXPECT_EQ(Settings()->GetDBToolPath(), c.name.isEmpty() ? QString() : AppFile(c.name.toStdString()));
    }
}

TEST_F(Setup, TheCameraPasswordMayBeKeptInTheProtectedForm)
{
    const std::string stored = Zelvio::CSingleton<Zelvio::CSecretStore>::Instance()->Encrypt("Cam-2026");
    ASSERT_TRUE(Zelvio::CSecretStore::IsEncrypted(stored));
    // An empty password falls back to the default, unlike an empty tool name. A value with the
    // prefix that cannot be decrypted does too; its raw text must not be used as the password.
    const struct {
        std::string value;
        QString password;
    } cases[] = {
        {stored, "Cam-2026"},
        {"Plain-1", "Plain-1"},  // an older plain value reads as it is
        {"", "70629"},
        {std::string(Zelvio::CSecretStore::kPrefix) + "broken", "70629"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Settings()->Clear();
        ASSERT_TRUE(LoadSetup(File("<DefaultCameraPassword><Value>" + c.value + "</Value></DefaultCameraPassword>")));
        EXPECT_EQ(Settings()->GetDefaultCameraPassword(), c.password);
    }
}

TEST_F(Setup, AMalformedFileGivesTheDefaultsAndALogLine)
{
    ZelvioTest::TempDir logs;
    // The file target is on before the load, to catch its message, and off again before the log is
    // read and its folder removed. The load is checked with EXPECT, so a failure there still
    // reaches DisableTarget.
    EnableTarget(LOG_FILE, logs.Dir().c_str(), 0, 0);
    // Well-formed at first, broken later: nothing of it counts.
    EXPECT_FALSE(LoadSetup("<Setup><Translator><Value>7</Value></Translator><LogLevel>"));
    DisableTarget(LOG_FILE);
    EXPECT_EQ(Settings()->GetClientConfig(ClientConfigMgr::Translator), nullptr);
    // Language 7 was complete before the break and would have selected the locale's codec; GBK
    // shows that it was dropped.
    EXPECT_EQ(DeviceCodec(), "GBK");
    const std::string log = ZelvioTest::ReadFile(logs.Path() / "ClientLog_1_W.log");
    EXPECT_NE(log.find("[ClientConfigMgr]"), std::string::npos) << log;
    EXPECT_NE(log.find("Setup.xml"), std::string::npos) << log;

    EXPECT_FALSE(LoadSetup(""));
    // The explicit length keeps the zero byte and what follows; otherwise the string would end
    // after two bytes.
    EXPECT_FALSE(LoadSetup(std::string("\xff\xfe\x00<", 4)));
    EXPECT_EQ(Settings()->GetDBToolName(), "Quorvel");
}

TEST_F(Setup, ALargeFileIsReadWholeAndAHugeOneGivesTheDefaults)
{
    std::string body;
    // The size is checked before an entry is added, so the last one can pass the mark. With
    // six-digit numbers an entry has 48 bytes, at most 47 of them beyond it; the wrapper and
    // LogLevel take 93 more, and 140 fits into the 200 left free. LogLevel stands last, so finding
    // it proves that the end was read.
    for (int i = 0; body.size() < size_t(CXMLManager::kMaxFileSize) - 200; ++i)
        body += "<Extra" + std::to_string(i) + "><Value>" + std::to_string(i) + "</Value></Extra" + std::to_string(i) + ">";
    ASSERT_TRUE(LoadSetup(File(body + "<LogLevel><Value>2</Value></LogLevel>")));
    EXPECT_EQ(Settings()->GetIntConfig(ClientConfigMgr::LogLevel), 2);

    Settings()->Clear();
    // 50 << 20 is 52428800 blanks, which is valid XML, so only the size can be the reason for
    // refusing it.
    std::string huge = File(std::string(50 << 20, ' ') + "<LogLevel><Value>2</Value></LogLevel>");
    EXPECT_FALSE(LoadSetup(huge));
    EXPECT_EQ(Settings()->GetClientConfig(ClientConfigMgr::LogLevel), nullptr);
}
