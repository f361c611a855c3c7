#include "ClientConfig/CTemporaryMgr.h"

#include "Public/CSecretStore.h"

#include "UiTestSupport.h"

#include <QSettings>

using ZelvioTest::AppDirTest;

namespace {

class Remembered : public AppDirTest {
protected:
    void SetUp() override
    {
        AppDirTest::SetUp();
        ASSERT_TRUE(Secrets().SetKeyFile(m_dir.File("Zelvio.key")));
        QSettings("Temporary", "").clear();
    }
    static Zelvio::CSecretStore& Secrets() { return *Zelvio::CSingleton<Zelvio::CSecretStore>::Instance(); }
    // What the store itself holds under the key.
    static QString Raw(const char* key) { return QSettings("Temporary", "").value(key).toString(); }
};

}  // namespace

TEST_F(Remembered, ValuesAreKeptUntilANormalExit)
{
    {
        CTemporaryMgr store;
        EXPECT_FALSE(store.GetValue("Device/UserName").isValid());
        EXPECT_EQ(store.GetValue("Device/UserName", "none").toString(), "none");
        store.SetValue("Device/UserName", "admin");
        store.SetValue("Device/UserName", "operator");
        store.SetValue("NVR/UserName", "nvr");
        EXPECT_EQ(store.GetValue("Device/UserName").toString(), "operator");
        EXPECT_EQ(CTemporaryMgr().GetValue("NVR/UserName").toString(), "nvr") << "another object, the same store";
    }
    // An abnormal end skips the destructor: the values wait for the next run.
    auto* crashed = new CTemporaryMgr;
    crashed->SetValue("NVR/UserName", "left over");
    EXPECT_EQ(CTemporaryMgr().GetValue("NVR/UserName").toString(), "left over");
    delete crashed;  // the next normal exit
    EXPECT_FALSE(CTemporaryMgr().GetValue("NVR/UserName").isValid());
}

TEST_F(Remembered, PasswordsAreNeverStoredInClear)
{
    CTemporaryMgr store;
    store.SetValue("Device/Password", "pa'ss 12345");
    store.SetValue("NVR/Password", "");
    EXPECT_EQ(store.GetValue("Device/Password").toString(), "pa'ss 12345");
    EXPECT_TRUE(Zelvio::CSecretStore::IsEncrypted(Raw("Device/Password").toStdString()));
    EXPECT_FALSE(Raw("Device/Password").contains("12345"));
    EXPECT_EQ(store.GetValue("NVR/Password", "x").toString(), "");

    // A clear value of an earlier version is read as it is.
    QSettings("Temporary", "").setValue("NVR/Password", "old plain");
    EXPECT_EQ(store.GetValue("NVR/Password").toString(), "old plain");
    // One that cannot be opened gives the default.
    QSettings("Temporary", "").setValue("NVR/Password", QString(Zelvio::CSecretStore::kPrefix) + "broken");
    EXPECT_FALSE(store.GetValue("NVR/Password").isValid());

    // Without a usable key the password is left out rather than kept in clear.
    ZelvioTest::WriteFile(m_dir.Path() / "short.key", "short");
    EXPECT_FALSE(Secrets().SetKeyFile(m_dir.File("short.key")));
    store.SetValue("Device/Password", "secret");
    EXPECT_FALSE(store.GetValue("Device/Password").isValid());
    EXPECT_FALSE(QSettings("Temporary", "").contains("Device/Password"));
}

TEST_F(Remembered, OtherNamesGiveAnotherStore)
{
    CTemporaryMgr store;
    store.SetValue("Device/UserName", "one");
    CTemporaryMgr other;
    other.SetOrganizationAppName("Elsewhere", "");
    EXPECT_FALSE(other.GetValue("Device/UserName").isValid());
    other.SetValue("Device/UserName", "two");
    EXPECT_EQ(store.GetValue("Device/UserName").toString(), "one");
}
