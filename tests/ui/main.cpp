// One application object for the whole program, in a home of its own.
#include <QApplication>

#include "Frame/CViewStoregeManager.h"
#include "MainView/CMainViewContainer.h"
#include "Public/CModelManager.h"
#include "RecordFolderEnvironment.h"
#include "Style/CZelvioStyle.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The default offscreen screen is smaller than the client accepts.
void UseLargeOffscreenScreen(const std::string& root)
{
    if (root.empty() || qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    ZelvioTest::UseOffscreenScreen(root, 1280, 1024);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string root = ZelvioTest::IsolateEnvironment("zelvio-ui");
    // Test discovery runs at build time, without the test script's settings.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    UseLargeOffscreenScreen(root);
    int result;
    {
        QApplication application(argc, argv);
        // Widgets are tested in the look and the font the client gives them.
        CZelvioStyle::Install(application);
        testing::InitGoogleTest(&argc, argv);
        ZelvioTest::IsolateEachTest(root);
        testing::AddGlobalTestEnvironment(new ZelvioTest::RecordFolderEnvironment);
        result = RUN_ALL_TESTS();
        // Pages, windows and shared models that tests left behind go now,
        // while the business modules their threads and listeners use live;
        // the singletons' own destructors would run after those modules.
        CMainViewContainer::Teardown();
        Zelvio::CSingleton<CViewStoregeManager>::Instance()->Clear();
        if (CModelManager::Exists())
            Zelvio::CSingleton<CModelManager>::Instance()->Clear();
    }
    if (!root.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    return result;
}
