#include "Public/CHandle.h"

#include <gtest/gtest.h>

#include <string>

using Zelvio::CGeneralHandleException;
using Zelvio::CHandle;
using Zelvio::CHandleException;
using Zelvio::CObservable;
using Zelvio::CObserver;
using Zelvio::CRelinkableHandle;

namespace {

struct Camera : CObservable {
    int number = 3;
};

struct LinkWatcher : CObserver {
    int calls = 0;
    void Update() override { ++calls; }
};

}  // namespace

TEST(Handle, AnEmptyHandleThrowsItsOwnException)
{
    CHandle<Camera> handle;
    EXPECT_TRUE(handle.Empty());
    try {
        (void)handle->number;
        FAIL() << "no exception";
    } catch (const CGeneralHandleException<Camera>& error) {
        EXPECT_STREQ(error.what(), "empty Handle cannot be dereferenced");
    }
    EXPECT_THROW(handle.CurrentLink(), CHandleException);
}

TEST(Handle, RelinkingToNothingEmptiesEveryCopy)
{
    Camera camera;
    CRelinkableHandle<Camera> managers(&camera, true);
    CHandle<Camera> copy = managers;
    CHandle<Camera> copyOfCopy(copy);
    EXPECT_EQ(copy->number, 3);
    EXPECT_EQ(copyOfCopy.CurrentLink(), &camera);

    managers.LinkTo(nullptr, true);
    EXPECT_TRUE(copy.Empty());
    EXPECT_TRUE(copyOfCopy.Empty());
    EXPECT_THROW(copy.CurrentLink(), CGeneralHandleException<Camera>);
    EXPECT_TRUE(copy == managers);
}

TEST(Handle, HandlesMadeApartForOneObjectAreNotEqual)
{
    Camera camera;
    CHandle<Camera> a(&camera, true), b(&camera, true);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == CHandle<Camera>(a));
}

TEST(Handle, TheLinkPassesOnTheTargetsNotificationsAndRelinks)
{
    Camera first, second;
    CRelinkableHandle<Camera> handle(&first, true);
    LinkWatcher watcher;
    watcher.RegisterWith(handle.GetLinkObservable());

    first.NotifyObservers();
    EXPECT_EQ(watcher.calls, 1);

    handle.LinkTo(&first, true);  // same target and flag: nobody hears of it
    EXPECT_EQ(watcher.calls, 1);

    handle.LinkTo(&second, true);
    EXPECT_EQ(watcher.calls, 2);
    first.NotifyObservers();  // no longer observed
    EXPECT_EQ(watcher.calls, 2);
    second.NotifyObservers();
    EXPECT_EQ(watcher.calls, 3);
}

TEST(Handle, SelfAssignmentKeepsTheLink)
{
    Camera camera;
    CHandle<Camera> handle(&camera, true);
    CHandle<Camera>& alias = handle;
    handle = alias;
    EXPECT_EQ(handle.CurrentLink(), &camera);
}

TEST(Handle, TheDeletionProtocolLeavesNoDanglingUse)
{
    auto* camera = new Camera;
    CRelinkableHandle<Camera> managers(camera, true);
    CHandle<Camera> held = managers;

    CRelinkableHandle<Camera> copy = managers;
    Camera* raw = copy.CurrentLink();
    copy.LinkTo(nullptr, true);
    delete raw;

    EXPECT_TRUE(held.Empty());
    EXPECT_THROW((void)held->number, CHandleException);
}

TEST(Handle, AHandleMadeEmptyTakesALinkWhenFirstLinked)
{
    CRelinkableHandle<Camera> handle;
    CHandle<Camera> before = handle;
    EXPECT_EQ(handle.GetLinkObservable(), nullptr);
    handle.LinkTo(nullptr, true);
    EXPECT_TRUE(handle.Empty());
    EXPECT_TRUE(before == handle);

    Camera camera;
    handle.LinkTo(&camera, true);
    ASSERT_NE(handle.GetLinkObservable(), nullptr);
    LinkWatcher watcher;
    watcher.RegisterWith(handle.GetLinkObservable());
    camera.NotifyObservers();
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_EQ(handle->number, 3);
    // A copy taken before the first link is not a copy of that link.
    EXPECT_TRUE(before.Empty());
    EXPECT_FALSE(before == handle);
    handle.LinkTo(nullptr, true);
}
