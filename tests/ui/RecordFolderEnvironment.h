#pragma once

// The local storage library takes its record folder once per process, from
// the settings at the first recorder, and keeps it: a test that made the
// first recorder would leave every later one a folder it took away (or
// none). The first recorder is made here, before any test, in the record
// folder of the whole program.
#include "InfoMgr/DataProcess/CBaseProcess.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "PreviewEx/CRecord.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ZelvioTest {

class RecordFolderEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        const TempDir app;
        const std::string savedAppDir = Zelvio::g_struStrResource.strAppDir;
        Zelvio::g_struStrResource.strAppDir = app.Dir();
        Zelvio::CBaseProcess::CloseSQLite3Conn();
        std::filesystem::copy_file(ZELVIO_TEMPLATE_DB, app.File("ZorIvo.db"));
        Zelvio::CSystemCfgMgr* settings = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance();
        settings->InitSystemMgr();
        const bool set = settings->GetSystemCfg() && settings->GetSystemCfg()->SetVideoFile(RecordFolder().Dir());
        if (set) {
            const Zelvio::CRecord first;
        }
        settings->UninitSystemMgr();
        Zelvio::CBaseProcess::CloseSQLite3Conn();
        Zelvio::g_struStrResource.strAppDir = savedAppDir;
        ASSERT_TRUE(set) << "no record folder for the program";
    }
};

}  // namespace ZelvioTest
