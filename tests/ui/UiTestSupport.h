#pragma once

#include "TestSupport.h"

#include "ClientConfig/ClientConfigMgr.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace ZelvioTest {

// A test whose application directory is a fresh folder and whose settings
// start from no "Setup.xml"; both are put back afterwards.
class AppDirTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_savedAppDir = Zelvio::g_struStrResource.strAppDir;
        Zelvio::g_struStrResource.strAppDir = m_dir.Dir();
        Settings()->Clear();
    }
    void TearDown() override
    {
        Settings()->Clear();
        Zelvio::g_struStrResource.strAppDir = m_savedAppDir;
    }

    static ClientConfigMgr* Settings() { return Zelvio::CSingleton<ClientConfigMgr>::Instance(); }
    QString AppFile(const std::string& name) const { return QString::fromStdString(m_dir.File(name)); }
    // Writes "Setup.xml" and loads it into the settings.
    bool LoadSetup(const std::string& text)
    {
        WriteFile(m_dir.Path() / "Setup.xml", text);
        return Settings()->LoadConfigXml(AppFile("Setup.xml"));
    }

    TempDir m_dir;

private:
    std::string m_savedAppDir;
};

}  // namespace ZelvioTest
