// Users, their permissions and the remembered login: round trips, grouping of
// rights, and passwords that never stand readable in the database file.
#include "DBFixture.h"

#include "InfoMgr/DataProcess/CPermissionDataProcess.h"
#include "InfoMgr/DataProcess/CSpencialTablePassword.h"
#include "InfoMgr/DataProcess/CUserDataProcess.h"
#include "Public/CPasswordHash.h"
#include "Public/Utility.h"

#include <corlink/Corlink.h>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

const uint32_t kNone = static_cast<uint32_t>(-1);
using P = tagPermissionData;

class UserTable : public DBTest {
public:
    void SetUp() override
    {
        DBTest::SetUp();
        CPasswordHash::SetLimits(0, 0);  // fast hashes
    }
    void TearDown() override
    {
        CPasswordHash::ResetLimits();
        DBTest::TearDown();
    }

    // Every byte of the database file, once the connection has let it go.
    std::string FileBytes()
    {
        CBaseProcess::CloseSQLite3Conn();
        return ReadFile(DBPath());
    }

    tagUserData User(const std::string& name, const std::string& password, tagUserData::UserLevel level)
    {
        tagUserData user;
        CopyText(user.Name, name);
        CopyText(user.Password, password);
        user.Type = level;
        return user;
    }
};

using PermissionTable = DBTest;
using RememberedLogin = UserTable;

std::vector<unsigned int> KeysOf(const std::vector<tagPermissionWrap>& wraps, P::PermissionType type)
{
    for (const tagPermissionWrap& wrap : wraps)
        if (wrap.PermissionType == type)
            return wrap.Keys;
    return {};
}

}  // namespace

TEST_F(UserTable, UsersRoundTripWithTheirPasswordsHashed)
{
    tagUserData admin = User("O'Neil", "Pa'ss-w0rd!", tagUserData::SuperAdmin);
    CUserDataProcess::InsertInto(admin);
    EXPECT_EQ(admin.LSH, 1u);
    EXPECT_TRUE(CPasswordHash::IsHash(admin.Password));
    tagUserData other = User(QuotedText(64, 'u'), "Other-Secret-77", tagUserData::Operator);
    other.LoginTimes = 3;
    other.LastLoginTime = 1368000000;
    CUserDataProcess::InsertInto(other);
    EXPECT_EQ(other.LSH, 2u);
    EXPECT_EQ(Scalar("SELECT MAX(LSH) FROM TInfo_User"), "2");

    std::vector<tagUserData> users;
    CUserDataProcess::SelectAll(users);
    ASSERT_EQ(users.size(), 2u);
    EXPECT_STREQ(users[0].Name, "O'Neil");
    EXPECT_EQ(users[0].Type, tagUserData::SuperAdmin);
    EXPECT_EQ(users[0].LastLoginTime, 0);
    EXPECT_EQ(CPasswordHash::Verify(users[0].Password, "Pa'ss-w0rd!"), CPasswordHash::Match);
    EXPECT_EQ(CPasswordHash::Verify(users[0].Password, "Pa'ss-w0rd"), CPasswordHash::Mismatch);
    EXPECT_STREQ(users[1].Name, other.Name);
    EXPECT_STREQ(users[1].Password, other.Password);
    EXPECT_EQ(users[1].Type, tagUserData::Operator);
    EXPECT_EQ(users[1].LoginTimes, 3u);
    EXPECT_EQ(users[1].LastLoginTime, 1368000000);

    // A new plain password given to Update is hashed as well; a hash is kept.
    tagUserData changed = users[1];
    CopyText(changed.Password, "Changed-Secret-88");
    changed.Type = tagUserData::Admin;
    changed.LoginTimes = 4;
    CUserDataProcess::Update(changed);
    CUserDataProcess::Update(users[0]);
    CUserDataProcess::SelectAll(users);
    EXPECT_EQ(CPasswordHash::Verify(users[1].Password, "Changed-Secret-88"), CPasswordHash::Match);
    EXPECT_EQ(users[1].Type, tagUserData::Admin);
    EXPECT_EQ(users[1].LoginTimes, 4u);
    EXPECT_EQ(CPasswordHash::Verify(users[0].Password, "Pa'ss-w0rd!"), CPasswordHash::Match);

    const std::string bytes = FileBytes();
    for (const char* password : {"Pa'ss-w0rd!", "Pa''ss-w0rd!", "Other-Secret-77", "Changed-Secret-88"})
        EXPECT_EQ(bytes.find(password), std::string::npos) << password;
    EXPECT_NE(bytes.find("O'Neil"), std::string::npos);  // the file is the one written

    CUserDataProcess::DeleteByLSH(1);
    CUserDataProcess::SelectAll(users);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].LSH, 2u);
    CUserDataProcess::DeleteAll();
    CUserDataProcess::SelectAll(users);
    EXPECT_TRUE(users.empty());
}

TEST_F(UserTable, APlainPasswordOfAnOlderFileIsAcceptedOnceAndReplaced)
{
    Exec("INSERT INTO TInfo_User (Name, Password, Type) VALUES ('admin', 'old-plain-1', 0)");
    std::vector<tagUserData> users;
    CUserDataProcess::SelectAll(users);
    ASSERT_EQ(users.size(), 1u);
    ASSERT_EQ(CPasswordHash::Verify(users[0].Password, "old-plain-1"), CPasswordHash::MatchNeedsRehash);
    EXPECT_EQ(CPasswordHash::Verify(users[0].Password, "old-plain-2"), CPasswordHash::Mismatch);
    CopyText(users[0].Password, CPasswordHash::Hash("old-plain-1"));
    CUserDataProcess::Update(users[0]);
    EXPECT_EQ(Scalar("SELECT substr(Password, 1, 10) FROM TInfo_User"), "$argon2id$");
    CUserDataProcess::SelectAll(users);
    EXPECT_EQ(CPasswordHash::Verify(users[0].Password, "old-plain-1"), CPasswordHash::Match);
    // No copy of the replaced value stays behind in the file's free space.
    EXPECT_EQ(FileBytes().find("old-plain-1"), std::string::npos);
}

TEST_F(PermissionTable, RightsAreStoredByKindAndGroupedByType)
{
    const unsigned user = 4;
    EXPECT_TRUE(CPermissionDataProcess::InsertPermisWithStreamLSH(user, P::PTZControl, 9));
    EXPECT_TRUE(CPermissionDataProcess::InsertPermisWithStreamLSH(user, P::PTZControl, 7));
    EXPECT_TRUE(CPermissionDataProcess::InsertPermisWithStreamLSH(user, P::PTZControl, 7));  // no check
    EXPECT_TRUE(CPermissionDataProcess::InsertPermisWithDeviceLSH(user, P::DeviceParameterConfiguration, 3));
    EXPECT_FALSE(CPermissionDataProcess::InsertPermisWithDeviceLSH(user, P::DeviceParameterConfiguration, 3));
    EXPECT_TRUE(CPermissionDataProcess::InsertPermisWithDeviceLSH(user, P::DeviceParameterConfiguration, 2));
    EXPECT_TRUE(CPermissionDataProcess::InsertPermis(user, P::DeviceManagement));
    EXPECT_FALSE(CPermissionDataProcess::InsertPermis(user, P::DeviceManagement));
    EXPECT_TRUE(CPermissionDataProcess::InsertPermis(5, P::DeviceManagement));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TInfo_UserPermission WHERE UserLSH = 4"), "6");
    EXPECT_EQ(Scalar("SELECT StreamLSH FROM TInfo_UserPermission WHERE PermissionType = 300 AND UserLSH = 4"), "-1");

    std::vector<tagPermissionWrap> wraps(1);
    CPermissionDataProcess::SelectByUserLSH(wraps, user);
    ASSERT_EQ(wraps.size(), 3u);
    EXPECT_EQ(wraps[0].PermissionType, P::PTZControl);
    EXPECT_EQ(wraps[0].Keys, (std::vector<unsigned int> {7, 7, 9}));
    EXPECT_EQ(wraps[1].PermissionType, P::DeviceParameterConfiguration);
    EXPECT_EQ(wraps[1].Keys, (std::vector<unsigned int> {2, 3}));
    EXPECT_EQ(wraps[2].PermissionType, P::DeviceManagement);
    EXPECT_TRUE(wraps[2].Keys.empty());
    CPermissionDataProcess::SelectByUserLSH(wraps, 99);
    EXPECT_TRUE(wraps.empty());

    EXPECT_TRUE(CPermissionDataProcess::HasPermis(user, P::PTZControl));  // whatever the camera
    EXPECT_TRUE(CPermissionDataProcess::HasPermisWithStreamLSH(user, P::PTZControl, 9));
    EXPECT_FALSE(CPermissionDataProcess::HasPermisWithStreamLSH(user, P::PTZControl, 8));
    EXPECT_FALSE(CPermissionDataProcess::HasPermisWithStreamLSH(user, P::Preview, 9));
    EXPECT_TRUE(CPermissionDataProcess::HasPermisWithDeviceLSH(user, P::DeviceParameterConfiguration, 2));
    EXPECT_FALSE(CPermissionDataProcess::HasPermisWithDeviceLSH(user, P::VoiceBroadcast, 2));
    EXPECT_FALSE(CPermissionDataProcess::HasPermis(user, P::OperatorAllUsers));

    CPermissionDataProcess::DeletePermisWithStreamLSH(user, P::PTZControl, 7);
    EXPECT_FALSE(CPermissionDataProcess::HasPermisWithStreamLSH(user, P::PTZControl, 7));
    CPermissionDataProcess::DeletePermisWithDeviceLSH(user, P::DeviceParameterConfiguration, 2);
    CPermissionDataProcess::SelectByUserLSH(wraps, user);
    EXPECT_EQ(KeysOf(wraps, P::PTZControl), (std::vector<unsigned int> {9}));
    EXPECT_EQ(KeysOf(wraps, P::DeviceParameterConfiguration), (std::vector<unsigned int> {3}));
    CPermissionDataProcess::DeletePermis(user, P::PTZControl);
    EXPECT_FALSE(CPermissionDataProcess::HasPermis(user, P::PTZControl));
    CPermissionDataProcess::Delete(user);
    CPermissionDataProcess::SelectByUserLSH(wraps, user);
    EXPECT_TRUE(wraps.empty());
    EXPECT_TRUE(CPermissionDataProcess::HasPermis(5, P::DeviceManagement));
    CPermissionDataProcess::DeleteAll();
    EXPECT_FALSE(CPermissionDataProcess::HasPermis(5, P::DeviceManagement));
}

TEST_F(PermissionTable, RowsOfTypeZeroAreNeverListed)
{
    Exec("INSERT INTO TInfo_UserPermission (UserLSH, PermissionType, StreamLSH) VALUES (1, 0, 5), (1, 1, -1), "
         "(1, 6, 4)");
    std::vector<tagPermissionWrap> wraps;
    CPermissionDataProcess::SelectByUserLSH(wraps, 1);
    ASSERT_EQ(wraps.size(), 2u);
    EXPECT_EQ(wraps[0].PermissionType, P::Preview);
    EXPECT_EQ(wraps[0].Keys, std::vector<unsigned int> {kNone});
    EXPECT_EQ(static_cast<int>(wraps[1].PermissionType), 6);  // no permission: no keys
    EXPECT_TRUE(wraps[1].Keys.empty());
}

TEST_F(RememberedLogin, IsKeptEncryptedAndReadBack)
{
    ASSERT_TRUE(CSpencialTablePassword::IsTableCreate());
    EXPECT_FALSE(CSpencialTablePassword::HasValues());
    std::string name = "kept", password = "kept";
    EXPECT_FALSE(CSpencialTablePassword::Select(name, password));
    EXPECT_EQ(name, "kept");

    CSpencialTablePassword::InsertInto("O'Neil", "Remembered-Secret-1");
    EXPECT_TRUE(CSpencialTablePassword::HasValues());
    EXPECT_EQ(Scalar("SELECT substr(Symbol2, 1, 5) FROM TSpecial1"), "enc1:");
    EXPECT_EQ(Scalar("SELECT Size1 || ',' || Size2 FROM TSpecial1"), "6,19");
    ASSERT_TRUE(CSpencialTablePassword::Select(name, password));
    EXPECT_EQ(name, "O'Neil");
    EXPECT_EQ(password, "Remembered-Secret-1");

    // An empty password is an empty text of length 0.
    CSpencialTablePassword::InsertInto("second", "x");
    CSpencialTablePassword::Update("admin", "");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TSpecial1 WHERE Symbol2 = '' AND Size2 = 0 AND Size1 = 5"), "2");
    ASSERT_TRUE(CSpencialTablePassword::Select(name, password));
    EXPECT_EQ(name, "admin");
    EXPECT_EQ(password, "");

    CSpencialTablePassword::Update("admin", "Remembered-Secret-2");
    const std::string bytes = FileBytes();
    EXPECT_EQ(bytes.find("Remembered-Secret"), std::string::npos);
    EXPECT_EQ(bytes.find("O'Neil"), std::string::npos);
}

TEST_F(RememberedLogin, AnOlderBase64RowIsReadAndWrittenEncryptedNext)
{
    // "admin" is "YWRtaW4=" and "12345" "MTIzNDU=", both without their padding.
    Exec("INSERT INTO TSpecial1 VALUES ('YWRtaW4', 5, 'MTIzNDU', 5)");
    std::string name, password;
    ASSERT_TRUE(CSpencialTablePassword::Select(name, password));
    EXPECT_EQ(name, "admin");
    EXPECT_EQ(password, "12345");
    CSpencialTablePassword::Update(name, password);
    EXPECT_EQ(Scalar("SELECT substr(Symbol1, 1, 5) || substr(Symbol2, 1, 5) FROM TSpecial1"), "enc1:enc1:");
    ASSERT_TRUE(CSpencialTablePassword::Select(name, password));
    EXPECT_EQ(name, "admin");
    EXPECT_EQ(password, "12345");
}

TEST_F(RememberedLogin, DamagedOlderRowsGiveEmptyTextsWithinTheirLength)
{
    struct Case {
        const char* symbol;
        int size;
        std::string expected;
    } cases[] = {
        {"YWRtaW4", 5, "admin"},
        {"YWRtaW4", 2, "ad"},  // cut to its length, never past it
        {"YWRtaW5pc3RyYXRvcg", 5, "admin"},  // a text longer than its length
        {"YW\x01taW4", 5, ""},  // not Base64
        {"YWRtaW4", 0, ""},
        {"YWRtaW4", -3, ""},
        {"YQBi", 3, "a"},  // a NUL byte ends the text
    };
    for (const Case& c : cases) {
        Exec("DELETE FROM TSpecial1");
        Exec(std::string("INSERT INTO TSpecial1 VALUES ('") + c.symbol + "', " + std::to_string(c.size) + ", '', 0)");
        std::string name = "kept", password = "kept";
        ASSERT_TRUE(CSpencialTablePassword::Select(name, password));
        EXPECT_EQ(name, c.expected) << c.symbol << " " << c.size;
        EXPECT_EQ(password, "");
    }
}

TEST_F(RememberedLogin, TheTableIsCreatedWhereItIsMissing)
{
    Exec("DROP TABLE TSpecial1");
    EXPECT_FALSE(CSpencialTablePassword::IsTableCreate());
    CSpencialTablePassword::CreateTable();
    EXPECT_TRUE(CSpencialTablePassword::IsTableCreate());
    EXPECT_FALSE(CSpencialTablePassword::HasValues());
    EXPECT_EQ(Scalar("SELECT sql FROM sqlite_master WHERE name = 'TSpecial1'"),
              "CREATE TABLE TSpecial1(Symbol1 VARCHAR(256), Size1 INTEGER, Symbol2 VARCHAR(256), Size2 INTEGER)");
}
