#pragma once

#include "UiTestSupport.h"

#include "BusinessRelated/CMailSender.h"

#include "InfoMgr/DataProcess/CBaseProcess.h"
#include "Public/CSecretStore.h"
#include "Public/Utility.h"

#include <filesystem>

namespace ZelvioTest {

// The mails sent so far have ended and their outcomes been handed over, so
// none lands in a later test.
inline bool MailSendsEnded(int timeoutMs = 60000)
{
    return WaitForUi([] { return CMailSender::Pending() == 0 && CMailSender::Running() == 0; }, timeoutMs);
}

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
        MailSendsEnded();
        Zelvio::CBaseProcess::CloseSQLite3Conn();
        AppDirTest::TearDown();
    }
};

}  // namespace ZelvioTest
