// The client's own application object is made by each test: no
// QApplication here, only a home of this process's own.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    std::string root = (std::filesystem::temp_directory_path() / "zelvio-app-XXXXXX").string();
    if (!mkdtemp(root.data()))
        return 1;
    const char* const folders[][2] = {
        {"HOME", "/home"}, {"XDG_CONFIG_HOME", "/config"}, {"XDG_RUNTIME_DIR", "/runtime"}, {"TMPDIR", "/tmp"}};
    for (const auto& folder : folders) {
        const std::string path = root + folder[1];
        mkdir(path.c_str(), 0700);
        setenv(folder[0], path.c_str(), 1);
    }
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}
