/*
 * Covers the packing of 64-bit error codes, the fields of CError, and the delivery of errors by
 * CErrorImplMgr to its registered handlers. The delivery tests each use a local manager, so no
 * handler carries over between them. Their handler can run a callback inside Receive, which lets a
 * test change the list or send again in mid-delivery.
 */
#include "Public/CError.h"
#include "Public/CErrorImpl.h"
#include "Public/CErrorImplMgr.h"
#include "Public/CErrorMgr.h"

#include <gtest/gtest.h>

#include <functional>

using Zelvio::CError;
using Zelvio::CErrorImpl;
using Zelvio::CErrorImplMgr;
using Zelvio::CErrorMgr;

namespace {

struct Handler : CErrorImpl {
    bool answer = true;
    int received = 0;
    std::function<void()> onReceive;
    bool Receive(const CError*) override
    {
        // Counted before the callback runs, so the callback can tell the first delivery from a
        // nested one.
        ++received;
        if (onReceive)
            onReceive();
        return answer;
    }
};

}  // namespace

TEST(ErrorCode, ComposesAndSplits)
{
    // The upper 32 bits hold the module code, main module in the high half and sub module in the
    // low half. So 0x20000 is main 2 with sub 0, and 0x30005 is main 3 with sub 5.
    uint64_t code = CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, 0x10102);
    EXPECT_EQ(code >> 32, 0x20000u);
    EXPECT_EQ(code & 0xffffffffu, 0x10102u);
    EXPECT_EQ(CErrorMgr::CreateModuleCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_PLAYER), 0x30005u);

    // A code of all ones shows that nothing spills into the module bits: the whole value is
    // 0x000A0001FFFFFFFF.
    uint64_t sdk = CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_VOICE_TALK, CErrorMgr::SUB_DEVICE_SDK, 0xffffffffu);
    EXPECT_EQ(CErrorMgr::MainModuleOf(sdk), 10);
    EXPECT_EQ(CErrorMgr::SubModuleOf(sdk), 1);
    EXPECT_EQ(CErrorMgr::CodeOf(sdk), 0xffffffffu);
}

TEST(Error, TheMessageStandsBetweenTheCodes)
{
    CError error(3, "disk I/O error", 10);
    EXPECT_EQ(error.GetLevel1(), 3);
    EXPECT_EQ(error.GetLevel2(), 10);
    EXPECT_EQ(error.GetMessage(), "disk I/O error");
}

TEST(ErrorImplMgr, AHandlerRegisteredTwiceReceivesOnce)
{
    CErrorImplMgr mgr;
    Handler handler;
    EXPECT_TRUE(mgr.AddErrorImpl(&handler));
    EXPECT_FALSE(mgr.AddErrorImpl(&handler));
    EXPECT_FALSE(mgr.AddErrorImpl(nullptr));
    CError error(2, "x", 0);
    EXPECT_TRUE(mgr.Send(&error));
    EXPECT_EQ(handler.received, 1);
}

TEST(ErrorImplMgr, EveryHandlerIsCalledAndOneTakingIsEnough)
{
    CErrorImplMgr mgr;
    Handler taking, declining;
    declining.answer = false;
    // The taking handler is registered first, so a manager that stopped at the first true would
    // leave the declining one at 0.
    mgr.AddErrorImpl(&taking);
    mgr.AddErrorImpl(&declining);
    CError error(2, "x", 0);
    EXPECT_TRUE(mgr.Send(&error));
    EXPECT_EQ(taking.received, 1);
    EXPECT_EQ(declining.received, 1);

    mgr.DelErrorImpl(&taking);
    EXPECT_FALSE(mgr.Send(&error));
    mgr.DelErrorImpl(&declining);
    EXPECT_FALSE(mgr.Send(&error));  // nobody left
}

TEST(ErrorImplMgr, AHandlerLeavingDuringDeliveryFinishesItAndGetsNoMore)
{
    CErrorImplMgr mgr;
    Handler leaving, staying;
    // The removal is asked for from inside Receive, while the delivery is under way; the other
    // handler must still get both errors.
    leaving.onReceive = [&] { mgr.DelErrorImplAsyn(&leaving); };
    mgr.AddErrorImpl(&leaving);
    mgr.AddErrorImpl(&staying);
    CError error(2, "x", 0);
    mgr.Send(&error);
    mgr.Send(&error);
    EXPECT_EQ(leaving.received, 1);
    EXPECT_EQ(staying.received, 2);
}

TEST(ErrorImplMgr, AReceiveMaySendAgainOnItsThread)
{
    CErrorImplMgr mgr;
    Handler handler;
    CError inner(4, "inner", 0);
    handler.onReceive = [&] {
        // Without this check each nested Send would trigger another. Here the outer error makes
        // received 1, the inner one makes it 2, and the recursion ends.
        if (handler.received == 1)
            mgr.Send(&inner);  // re-enters the handler lock
    };
    mgr.AddErrorImpl(&handler);
    CError outer(3, "outer", 1);
    EXPECT_TRUE(mgr.Send(&outer));
    EXPECT_EQ(handler.received, 2);
}
