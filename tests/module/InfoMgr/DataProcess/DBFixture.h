#pragma once

#include "InfoMgr/DataProcess/CBaseProcess.h"
#include "Public/CErrorImpl.h"
#include "Public/CErrorImplMgr.h"
#include "Public/CSecretStore.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace ZelvioTest {

// A fresh ZorIvo.db made from the built template in a temporary application
// directory, with its own key file; the shared connection is closed again
// afterwards so the next test opens its own database.
class DBTest : public ::testing::Test {
public:
    void SetUp() override
    {
        Zelvio::CBaseProcess::CloseSQLite3Conn();
        Zelvio::g_struStrResource.strAppDir = m_dir.Dir();
        std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, m_dir.File("ZorIvo.db"));
        ASSERT_TRUE(Zelvio::CSingleton<Zelvio::CSecretStore>::Instance()->SetKeyFile(m_dir.File("Zelvio.key")));
    }

    void TearDown() override { Zelvio::CBaseProcess::CloseSQLite3Conn(); }

    std::string DBPath() const { return m_dir.File("ZorIvo.db"); }

    // A side look at the file through a connection of the test's own.
    std::string Scalar(const std::string& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open(DBPath().c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        std::string value = "<error>";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            int result = sqlite3_step(stmt);
            if (result == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                value = text ? reinterpret_cast<const char*>(text) : "<null>";
            } else if (result == SQLITE_DONE) {
                value = "<none>";
            }
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    void Exec(const std::string& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open(DBPath().c_str(), &db);
        char* error = nullptr;
        int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        std::string text = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(result, SQLITE_OK) << text;
    }

    TempDir m_dir;
};

// Takes (or refuses) every error while registered.
class RecordingHandler : public Zelvio::CErrorImpl {
public:
    explicit RecordingHandler(bool take = true) : m_take(take)
    {
        Zelvio::CSingleton<Zelvio::CErrorImplMgr>::Instance()->AddErrorImpl(this);
    }
    ~RecordingHandler() { Zelvio::CSingleton<Zelvio::CErrorImplMgr>::Instance()->DelErrorImpl(this); }

    bool Receive(const Zelvio::CError*) override
    {
        ++received;
        return m_take;
    }

    std::atomic<int> received{0};

private:
    bool m_take;
};

// A text of exactly n bytes with quotes in it, different for each seed.
inline std::string QuotedText(size_t n, char seed)
{
    std::string text;
    const std::string pattern = std::string("O'") + seed + "\"'; --";
    while (text.size() < n)
        text += pattern;
    text.resize(n);
    return text;
}

}  // namespace ZelvioTest
