/*
 * Checks how CDebugConfig turns Module.xml into on/off switches and which message it logs. Each
 * table row gets its own temporary directory, set as the executable directory, which receives both
 * the file and the log. The constructor does the reading, so file and log target must be in place
 * before the object is made.
 */
#include "Log/LogService.h"
#include "Public/CDebugConfig.h"
#include "Public/Utility.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using Zelvio::CDebugConfig;
using ZelvioTest::TempDir;

namespace {

struct Case {
    const char* name;
    const char* file;  // null: no Module.xml
    // Must contain one %s, which the test replaces with the full path of Module.xml; without it,
    // replace would throw out_of_range.
    const char* logged;
    std::vector<std::string> off;  // every other switch stays on
};

const char* const kAll[] = {"OnStream", "OnDecode", "OnDraw", "OnAlarm", "OnTemp1",
                            "OnTemp2",  "OnTemp3",  "OnTemp4", "OnTemp5"};

bool SwitchOf(const CDebugConfig& config, const std::string& name)
{
    // With position 0, rfind can match only at the start, so this is a prefix test covering
    // OnTemp1 to OnTemp5.
    if (name.rfind("OnTemp", 0) == 0)
        return config.Template().Get(name);
    if (name == "OnAlarm")
        return config.Alarm().Get(name);
    return config.Preview().Get(name);
}

}  // namespace

TEST(DebugConfig, ReadsModuleXmlOnceWithItsForwardOnlyRules)
{
    // In "order counts", finding OnStream moves past OnDraw, so the 0 in OnDraw is missed and only
    // OnStream goes off. In "any non-zero is on", 2, -1 and even the non-number x leave their
    // switches on, while a 0 after a space still turns OnTemp2 off.
    const Case cases[] = {
        {"no file", nullptr, "[ov]Failed to load [%s]", {}},
        {"malformed", "<Module><Debug>", "[ov]Load [%s] successful", {}},
        {"not xml", "plain words", "[ov]Failed to load [%s]", {}},
        {"no Debug", "<Module><Other/></Module>", "[ov] [%s] no Debug configuration", {}},
        {"one off", "<Module><Debug><Preview><OnDecode>0</OnDecode></Preview></Debug></Module>",
         "[ov]Load [%s] successful", {"OnDecode"}},
        {"order counts",
         "<Module><Debug><Preview><OnDraw>0</OnDraw><OnStream>0</OnStream></Preview></Debug></Module>",
         "[ov]Load [%s] successful", {"OnStream"}},
        {"any non-zero is on",
         "<Module><Debug><Alarm><OnAlarm>2</OnAlarm></Alarm><Template><OnTemp1>-1</OnTemp1>"
         "<OnTemp2> 0</OnTemp2><OnTemp5>x</OnTemp5></Template></Debug></Module>",
         "[ov]Load [%s] successful", {"OnTemp2"}},
        {"parts out of order",
         "<Module><Debug><Alarm><OnAlarm>0</OnAlarm></Alarm><Preview><OnDraw>0</OnDraw></Preview></Debug></Module>",
         "[ov]Load [%s] successful", {"OnDraw"}},  // Alarm stood before Preview: not seen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Zelvio::SetCurExeDir(dir.Dir());
        if (c.file)
            ZelvioTest::WriteFile(dir.Path() / "Module.xml", c.file);
        // Dir() has to end in a separator, since Log and Module.xml are appended to it directly.
        EnableTarget(LOG_FILE, (dir.Dir() + "Log").c_str(), 0, 0);
        AdjustLogLevel(INF);

        CDebugConfig config;
        for (const char* name : kAll) {
            bool off = std::find(c.off.begin(), c.off.end(), name) != c.off.end();
            EXPECT_EQ(SwitchOf(config, name), !off) << name;
        }

        // Turned off before the log files are read and before the directory goes at the end of the
        // round; the next row enables it again on its own directory.
        DisableTarget(LOG_FILE);
        std::string expected = c.logged;
        expected.replace(expected.find("%s"), 2, dir.Dir() + "Module.xml");
        std::string log;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "Log"))
            log += ZelvioTest::ReadFile(entry.path());
        EXPECT_NE(log.find("[DBG] " + expected), std::string::npos) << log;
    }
}
