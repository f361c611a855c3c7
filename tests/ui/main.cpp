// One application object for the whole program, in a home of its own.
#include <QApplication>
#include <QFile>

#include "Style/CZelvioStyle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// HOME, the settings and runtime folders and TMPDIR of this process point into
// one fresh folder, so no settings store or lock is shared with the user or
// with another test; set before anything reads them.
std::string IsolateEnvironment()
{
    std::string root = (std::filesystem::temp_directory_path() / "zelvio-ui-XXXXXX").string();
    if (!mkdtemp(root.data()))
        return std::string();
    const char* const folders[][2] = {
        {"HOME", "/home"}, {"XDG_CONFIG_HOME", "/config"}, {"XDG_RUNTIME_DIR", "/runtime"}, {"TMPDIR", "/tmp"}};
    for (const auto& folder : folders) {
        std::string path = root + folder[1];
        mkdir(path.c_str(), 0700);
        setenv(folder[0], path.c_str(), 1);
    }
    return root;
}

// The default offscreen screen is smaller than the client accepts.
void UseLargeOffscreenScreen(const std::string& root)
{
    if (root.empty() || qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    const std::string config = root + "/screens.json";
    std::ofstream(config) << R"({"screens": [{"name": "screen0", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
                             R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
}

// Widgets are tested in the look the client gives them.
void InstallApplicationStyle(QApplication& application)
{
    QApplication::setStyle(new CZelvioStyle);
    QFile sheet(QStringLiteral(":/qss/Zelvio.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        application.setStyleSheet(QString::fromLatin1(sheet.readAll()));
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 9));
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string root = IsolateEnvironment();
    // Test discovery runs at build time, without the test script's settings.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    UseLargeOffscreenScreen(root);
    int result;
    {
        QApplication application(argc, argv);
        InstallApplicationStyle(application);
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    if (!root.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    return result;
}
