// The client's own application object is made by each test: no
// QApplication here, only a home of this process's own.
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    const std::string root = ZelvioTest::IsolateEnvironment("zelvio-app");
    if (root.empty())
        return 1;
    testing::InitGoogleTest(&argc, argv);
    ZelvioTest::IsolateEachTest(root);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}
