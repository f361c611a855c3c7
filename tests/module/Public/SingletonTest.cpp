#include "Public/CSingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using Zelvio::CSingleton;

namespace {

std::atomic<int> g_slowConstructions{0};

struct Slow {
    Slow()
    {
        ++g_slowConstructions;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // widen the race window
    }
};

std::atomic<int> g_flakyAttempts{0};

struct Flaky {
    Flaky()
    {
        if (g_flakyAttempts++ == 0)
            throw std::runtime_error("first construction fails");
    }
};

// A class that is its own singleton.
class Manager : public CSingleton<Manager> {
public:
    int value = 7;
};

}  // namespace

TEST(Singleton, ConcurrentFirstCallsCreateOneObject)
{
    std::vector<Slow*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = CSingleton<Slow>::Instance(); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(g_slowConstructions.load(), 1);
    for (Slow* instance : seen)
        EXPECT_EQ(instance, seen[0]);
}

TEST(Singleton, AFailedConstructionLeavesNoInstanceAndTheNextCallTriesAgain)
{
    EXPECT_THROW(CSingleton<Flaky>::Instance(), std::runtime_error);
    Flaky* instance = CSingleton<Flaky>::Instance();
    EXPECT_NE(instance, nullptr);
    EXPECT_EQ(CSingleton<Flaky>::Instance(), instance);
    EXPECT_EQ(g_flakyAttempts.load(), 2);
}

TEST(Singleton, AClassDerivedFromItsOwnSingleton)
{
    EXPECT_EQ(Manager::Instance()->value, 7);
    EXPECT_EQ(Manager::Instance(), CSingleton<Manager>::Instance());
}
