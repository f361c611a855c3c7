#pragma once

// What the interface test programs set up before their first application
// object: a home of their own, a roomy disk and the offscreen platform's
// screen.
#include "RoomyDisk.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace ZelvioTest {

// HOME, the settings and runtime folders and TMPDIR point into folder, made
// fresh; false when it could not be made.
inline bool IsolateInto(const std::string& folder)
{
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    const char* const folders[][2] = {
        {"HOME", "/home"}, {"XDG_CONFIG_HOME", "/config"}, {"XDG_RUNTIME_DIR", "/runtime"}, {"TMPDIR", "/tmp"}};
    for (const auto& entry : folders) {
        const std::string path = folder + entry[1];
        mkdir(path.c_str(), 0700);
        setenv(entry[0], path.c_str(), 1);
    }
    return true;
}

// HOME, the settings and runtime folders and TMPDIR of this process point into
// one fresh folder, so no settings store or lock is shared with the user or
// with another test; set before anything reads them. The folder is named
// after prefix; empty when it could not be made.
inline std::string IsolateEnvironment(const std::string& prefix)
{
    std::string root = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(root.data()) || !IsolateInto(root + "/process"))
        return std::string();
    // The simulated devices keep nothing beside the test program unless a
    // test asks for a state file.
    setenv("ZELVIO_SIM_STATE", "", 1);
    return root;
}

// The tests of a suite share a process: each still starts with a home,
// settings, lock and temporary folder of its own, on a roomy disk. They stay
// until the root goes at exit, since a process-wide object may keep a path
// into the first.
class PerTestEnvironment : public testing::EmptyTestEventListener {
public:
    explicit PerTestEnvironment(std::string root) : m_root(std::move(root)) {}
    void OnTestStart(const testing::TestInfo&) override
    {
        IsolateInto(m_root + "/test" + std::to_string(++m_count));
        SimulateRoomyDisk(m_root);
    }

private:
    std::string m_root;
    int m_count = 0;
};

// Installs the listener above; call after InitGoogleTest.
inline void IsolateEachTest(const std::string& root)
{
    if (!root.empty())
        testing::UnitTest::GetInstance()->listeners().Append(new PerTestEnvironment(root));
}

// The offscreen platform with one screen of this size, for the next
// application object; its configuration file goes into folder.
inline void UseOffscreenScreen(const std::string& folder, int width, int height)
{
    const std::string config = (std::filesystem::path(folder) / "screens.json").string();
    std::ofstream(config) << R"({"screens": [{"name": "screen0", "x": 0, "y": 0, "width": )" << width
                          << R"(, "height": )" << height
                          << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
}

// Puts the platform choice back as it was when this was made, so a test
// that chose the offscreen screen leaves the X screen to the next one.
class PlatformRestore {
public:
    PlatformRestore() : m_set(qEnvironmentVariableIsSet("QT_QPA_PLATFORM")), m_value(qgetenv("QT_QPA_PLATFORM")) {}
    ~PlatformRestore()
    {
        if (m_set)
            qputenv("QT_QPA_PLATFORM", m_value);
        else
            qunsetenv("QT_QPA_PLATFORM");
    }
    PlatformRestore(const PlatformRestore&) = delete;
    PlatformRestore& operator=(const PlatformRestore&) = delete;

private:
    bool m_set;
    QByteArray m_value;
};

}  // namespace ZelvioTest
