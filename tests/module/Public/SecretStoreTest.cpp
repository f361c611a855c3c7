#include "Public/CSecretStore.h"
#include "Public/StringResource.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using Zelvio::CSecretStore;
using ZelvioTest::TempDir;

TEST(SecretStore, EncryptsWithAPrivateKeyFileAndDecryptsAgain)
{
    TempDir dir;
    CSecretStore store;
    ASSERT_TRUE(store.SetKeyFile(dir.File("Zelvio.key")));
    struct stat info;
    ASSERT_EQ(stat(dir.File("Zelvio.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::string stored = store.Encrypt("pa'ss\"word12345");
    EXPECT_TRUE(CSecretStore::IsEncrypted(stored));
    EXPECT_EQ(stored.find("pa'ss"), std::string::npos);
    EXPECT_NE(store.Encrypt("pa'ss\"word12345"), stored);  // a fresh nonce each time

    // Another store with the same key file (the next start) reads it.
    CSecretStore later;
    ASSERT_TRUE(later.SetKeyFile(dir.File("Zelvio.key")));
    std::string plain;
    ASSERT_TRUE(later.Decrypt(stored, plain));
    EXPECT_EQ(plain, "pa'ss\"word12345");
}

TEST(SecretStore, PlainOlderValuesAndEmptyPasswordsPassAsTheyAre)
{
    TempDir dir;
    CSecretStore store;
    store.SetKeyFile(dir.File("k"));
    std::string plain;
    ASSERT_TRUE(store.Decrypt("12345", plain));
    EXPECT_EQ(plain, "12345");
    EXPECT_EQ(store.Encrypt(""), "");
    ASSERT_TRUE(store.Decrypt("", plain));
    EXPECT_EQ(plain, "");
}

TEST(SecretStore, ADamagedTextOrAnotherKeyIsRefused)
{
    TempDir dir;
    CSecretStore store, stranger;
    store.SetKeyFile(dir.File("a"));
    stranger.SetKeyFile(dir.File("b"));
    std::string stored = store.Encrypt("secret");
    std::string plain = "unchanged";
    EXPECT_FALSE(stranger.Decrypt(stored, plain));
    EXPECT_EQ(plain, "");
    std::string damaged = stored;
    damaged[damaged.size() - 3] ^= 1;
    EXPECT_FALSE(store.Decrypt(damaged, plain));
    EXPECT_FALSE(store.Decrypt(std::string(CSecretStore::kPrefix) + "!!", plain));

    ZelvioTest::WriteFile(dir.Path() / "short", "too short");
    CSecretStore broken;
    EXPECT_FALSE(broken.SetKeyFile(dir.File("short")));
    EXPECT_EQ(broken.Encrypt("x"), "");  // never stored in clear
}

TEST(SecretStore, AResetStoreFollowsTheApplicationDirectoryAndMakesItsKeyOnlyWhenNeeded)
{
    TempDir given, app;
    const std::string savedAppDir = Zelvio::g_struStrResource.strAppDir;
    Zelvio::g_struStrResource.strAppDir = app.Dir();
    CSecretStore store;
    ASSERT_TRUE(store.SetKeyFile(given.File("Zelvio.key")));
    const std::string before = store.Encrypt("secret");

    store.ResetKeyFile();
    EXPECT_EQ(store.KeyFile(), app.File("Zelvio.key"));
    struct stat info;
    EXPECT_NE(stat(app.File("Zelvio.key").c_str(), &info), 0) << "made before it was needed";
    std::string plain;
    EXPECT_FALSE(store.Decrypt(before, plain)) << "the given key was forgotten";
    const std::string after = store.Encrypt("secret");
    EXPECT_TRUE(CSecretStore::IsEncrypted(after));
    EXPECT_EQ(stat(app.File("Zelvio.key").c_str(), &info), 0);
    ASSERT_TRUE(store.Decrypt(after, plain));
    EXPECT_EQ(plain, "secret");
    Zelvio::g_struStrResource.strAppDir = savedAppDir;
}
