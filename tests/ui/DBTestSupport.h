#pragma once

#include "UiTestSupport.h"

#include "InfoMgr/DataProcess/CBaseProcess.h"
#include "Public/CSecretStore.h"
#include "Public/Utility.h"

#include <filesystem>

namespace ZelvioTest {

// A fresh ZorIvo.db from the built template in the test's application
// directory; the shared connection is closed before and after.
class UiDBTest : public AppDirTest {
protected:
    void SetUp() override
    {
        AppDirTest::SetUp();
        Zelvio::CBaseProcess::CloseSQLite3Conn();
        std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, m_dir.File("ZorIvo.db"));
        ASSERT_TRUE(Zelvio::CSingleton<Zelvio::CSecretStore>::Instance()->SetKeyFile(m_dir.File("Zelvio.key")));
    }
    void TearDown() override
    {
        Zelvio::CBaseProcess::CloseSQLite3Conn();
        AppDirTest::TearDown();
    }
};

}  // namespace ZelvioTest
