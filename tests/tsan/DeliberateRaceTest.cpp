// Two threads write one plain integer with nothing between them: the
// sanitizer reports it and the run fails. Built only to show that.
#include <gtest/gtest.h>

#include <thread>

namespace {
int g_shared = 0;
}

TEST(DeliberateRace, TwoThreadsWriteOneIntegerUnguarded)
{
    std::thread other([] { ++g_shared; });
    ++g_shared;
    other.join();
    EXPECT_GE(g_shared, 1);
}
