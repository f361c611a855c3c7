// The client runs on the X screen until its main window shows, and one block
// made while it runs is never freed: the leak checker must fail this entry.
// Built only to show that (ZELVIO_SHOW_CLIENT_LEAK).
#include "AppTestSupport.h"
#include "ClientSteps.h"

#include "MainWindow/CMainWindow.h"

#include <cstring>

using namespace ZelvioTest;

namespace {

class DeliberateLeakClientTest : public ClientRunTest {
protected:
    SuperUserBusiness m_business;
};

__attribute__((noinline)) void LeakOneBlock()
{
    char* block = new char[48];
    std::memset(block, 7, 48);
}

}  // namespace

TEST_F(DeliberateLeakClientTest, TheClientRunsAndOneBlockIsNeverFreed)
{
    ClientStages<int> stages(0);
    RunClient(m_business, 20, [&]() {
        CMainWindow* window = ShownMainWindow();
        if (!window || stages.At(1))
            return;
        LeakOneBlock();
        stages.Finish(1, window);
    });
    EXPECT_TRUE(stages.At(1));
}
