#include "Public/CError.h"
#include "Public/CObservable.h"
#include "Public/CObserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using Zelvio::CError;
using Zelvio::CObservable;
using Zelvio::CObserver;

namespace {

struct Counter : CObserver {
    int calls = 0;
    bool fail = false;
    void Update() override
    {
        ++calls;
        if (fail)
            throw std::runtime_error("observer failed");
    }
};

}  // namespace

TEST(Observer, AFailingUpdateDoesNotStopTheOthersAndIsReportedAfterwards)
{
    CObservable subject;
    Counter first, failing, last;
    failing.fail = true;
    first.RegisterWith(&subject);
    failing.RegisterWith(&subject);
    last.RegisterWith(&subject);
    try {
        subject.NotifyObservers();
        FAIL() << "no CError";
    } catch (const CError& error) {
        EXPECT_EQ(error.GetLevel1(), 1);
        EXPECT_EQ(error.GetLevel2(), 0);
    }
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(failing.calls, 1);
    EXPECT_EQ(last.calls, 1);
}

TEST(Observer, RegisteringTwiceNotifiesTwiceAndOneUnregisterRemovesOne)
{
    CObservable subject;
    Counter observer;
    observer.RegisterWith(&subject);
    observer.RegisterWith(&subject);
    subject.NotifyObservers();
    EXPECT_EQ(observer.calls, 2);
    observer.UnregisterWith(&subject);
    subject.NotifyObservers();
    EXPECT_EQ(observer.calls, 3);
    EXPECT_TRUE(subject.IsRegisterObserver(&observer));
    observer.UnregisterWith(&subject);
    EXPECT_FALSE(subject.IsRegisterObserver(&observer));
}

TEST(Observer, DestroyingEitherSideRemovesItFromTheOther)
{
    Counter observer;
    auto subject = std::make_unique<CObservable>();
    CObservable survivor;
    observer.RegisterWith(subject.get());
    observer.RegisterWith(&survivor);
    subject.reset();  // the observer forgets it; its own destruction later must not touch it
    survivor.NotifyObservers();
    EXPECT_EQ(observer.calls, 1);

    {
        Counter shortLived;
        shortLived.RegisterWith(&survivor);
        EXPECT_TRUE(survivor.IsRegisterObserver(&shortLived));
    }
    survivor.NotifyObservers();  // would call a destroyed observer if it were still listed
    EXPECT_EQ(observer.calls, 2);
}

TEST(Observer, CopiesOfObservablesHaveNoObserversButCopiesOfObserversObserveTheSame)
{
    CObservable subject;
    Counter observer;
    observer.RegisterWith(&subject);

    CObservable copied(subject);
    copied.NotifyObservers();
    EXPECT_EQ(observer.calls, 0);

    Counter twin(observer);
    subject.NotifyObservers();
    EXPECT_EQ(observer.calls, 1);
    EXPECT_EQ(twin.calls, 1);
}

TEST(Observer, AssignmentNotifiesTheAssignedObjectButSelfAssignmentDoesNot)
{
    CObservable subject, other;
    Counter observer;
    observer.RegisterWith(&subject);
    CObservable& alias = subject;
    subject = alias;
    EXPECT_EQ(observer.calls, 0);
    subject = other;
    EXPECT_EQ(observer.calls, 1);
    EXPECT_TRUE(subject.IsRegisterObserver(&observer));  // the list stays
}

TEST(Observer, ObserverAssignmentMovesItsRegistrations)
{
    CObservable a, b;
    Counter onA, onB;
    onA.RegisterWith(&a);
    onB.RegisterWith(&b);
    onA = onB;
    a.NotifyObservers();
    b.NotifyObservers();
    EXPECT_EQ(onA.calls, 1);  // from b only
    EXPECT_FALSE(a.IsRegisterObserver(&onA));
}

TEST(Observer, NullRegistrationsChangeNothing)
{
    Counter observer;
    observer.RegisterWith(nullptr);
    observer.UnregisterWith(nullptr);
    CObservable subject;
    subject.RegisterObserver(nullptr);
    EXPECT_NO_THROW(subject.NotifyObservers());
}
