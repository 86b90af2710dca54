/*
 * Exercises the static event bus: listeners are added under an event code with a fixed argument
 * list, and a broadcast calls them in the order they were added. Listeners are Ear components,
 * shared actors or lambdas under a token, and what they hear is collected in the fixture. Misuse
 * is reported through the engine log rather than thrown, so most tests check the heard lines and
 * the captured errors together. A last test covers the lazily made singleton.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/frame/EventServices.h"
#include "game/frame/Singleton.h"
#include "tests/game/frame/LogCapture.h"

using game::CustomEventType;
using game::EventCallBack;
using game::EventServices;

namespace {

constexpr double Frame = 1.0 / 30.0;

/// A component that hears the bus and notes what it heard.
class Ear final : public engine::Component {
public:
    // Borrowed from the fixture and not owned. MakeEar sets it before the ear is registered, as
    // the handlers write through it without a check.
    std::vector<std::string>* Heard = nullptr;
    void OnShake(int strength, int frames) {
        Heard->push_back("shake " + std::to_string(strength) + " " + std::to_string(frames));
    }
    // Shares OnShake's signature on purpose: the two can sit in one chain, and only the method
    // tells them apart.
    void OnOther(int strength, int frames) {
        Heard->push_back("other " + std::to_string(strength) + " " + std::to_string(frames));
    }
    void OnWarn(int show) { Heard->push_back("warn " + std::to_string(show)); }
};

/// A shared object that hears the bus, like an actor.
struct Actor {
    int Rolls = 0;
    void OnAttack() { ++Rolls; }
};

class EventBus : public ::testing::Test {
protected:
    // Each call makes a new object with its own Ear, so two results are two different targets even
    // though they write to the same list.
    Ear& MakeEar() {
        Ear& ear = engine::Runtime::Get().CreateObject("Ear").AddComponent<Ear>();
        ear.Heard = &heard;
        return ear;
    }
    void TearDown() override { engine::Runtime::Get().Shutdown(); }

    std::vector<std::string> heard;
    // Being a member, it outlives TearDown, so errors written during the runtime's shutdown still
    // find a listener.
    gametest::LogCapture log;
};

using Shake = EventCallBack<int, int>;

}  // namespace

TEST_F(EventBus, BroadcastWithoutListenersDoesNothingAndSaysNothing) {
    EventServices::Broadcast(CustomEventType::InputTouchEnd);
    EventServices::Broadcast(CustomEventType::CameraShack, 1, 2);
    EXPECT_TRUE(log.Errors.empty());
    // Broadcasting must not create an entry as a side effect.
    EXPECT_FALSE(EventServices::HasEntry(CustomEventType::CameraShack));
}

TEST_F(EventBus, ListenersRunInOrderAndOneRemoveTakesOneOccurrence) {
    Ear& a = MakeEar();
    Ear& b = MakeEar();
    EventServices::AddListener(CustomEventType::CameraShack, Shake(a, &Ear::OnShake));
    EventServices::AddListener(CustomEventType::CameraShack, Shake(b, &Ear::OnOther));
    // The same object and method go in a second time. Duplicates are kept, so one broadcast
    // reaches OnShake twice, with OnOther in between.
    EventServices::AddListener(CustomEventType::CameraShack, Shake(a, &Ear::OnShake));
    EventServices::Broadcast(CustomEventType::CameraShack, 2, -1);
    EXPECT_EQ(heard, (std::vector<std::string>{"shake 2 -1", "other 2 -1", "shake 2 -1"}));

    // A listener made anew from the same object and method stands for the earlier one; the last goes.
    heard.clear();
    EventServices::RemoveListener(CustomEventType::CameraShack, Shake(a, &Ear::OnShake));
    EventServices::Broadcast(CustomEventType::CameraShack, 0, 5);
    // Had the first occurrence gone instead, the order would be other, then shake.
    EXPECT_EQ(heard, (std::vector<std::string>{"shake 0 5", "other 0 5"}));

    // Another method of the same object, or the same method of another object, is another listener.
    EventServices::RemoveListener(CustomEventType::CameraShack, Shake(a, &Ear::OnOther));
    EventServices::RemoveListener(CustomEventType::CameraShack, Shake(MakeEar(), &Ear::OnShake));
    // Removing a listener that is not in the chain changes nothing, and it is no error as long as
    // the event has an entry and the signature fits.
    EXPECT_EQ(EventServices::ListenerCount(CustomEventType::CameraShack), 2u);
    EXPECT_TRUE(log.Errors.empty());
}

TEST_F(EventBus, RemovingTheLastListenerDropsTheEntry) {
    Ear& a = MakeEar();
    EventServices::AddListener(CustomEventType::ShowLowHpWarn, EventCallBack<int>(a, &Ear::OnWarn));
    EventServices::RemoveListener(CustomEventType::ShowLowHpWarn, EventCallBack<int>(a, &Ear::OnWarn));
    // An event with no listeners left has no entry at all, instead of an empty chain. The
    // broadcast below therefore behaves as if nobody had ever listened.
    EXPECT_FALSE(EventServices::HasEntry(CustomEventType::ShowLowHpWarn));
    EventServices::Broadcast(CustomEventType::ShowLowHpWarn, 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Errors.empty());

    // Now that the entry is gone, the same removal is an error. It is logged once and must not
    // bring the entry back.
    EventServices::RemoveListener(CustomEventType::ShowLowHpWarn, EventCallBack<int>(a, &Ear::OnWarn));
    EXPECT_EQ(log.Errors, (std::vector<std::string>{"移除监听错误：没有事件码ShowLowHpWarn"}));
    EXPECT_FALSE(EventServices::HasEntry(CustomEventType::ShowLowHpWarn));
}

TEST_F(EventBus, AnotherSignatureIsRefusedAndLogged) {
    Ear& a = MakeEar();
    EventServices::AddListener(CustomEventType::CameraShack, Shake(a, &Ear::OnShake));
    // The listener already in the chain fixes its signature as two ints. A one-int listener is
    // turned away and the chain stays as it was.
    EventServices::AddListener(CustomEventType::CameraShack, EventCallBack<int>(a, &Ear::OnWarn));
    // An ASSERT rather than an EXPECT, since the next check indexes the first error.
    ASSERT_EQ(log.Errors.size(), 1u);
    EXPECT_EQ(log.Errors[0],
              "尝试为事件CameraShack添加不同类型的委托，当前事件所对应的委托是EventCallBack<int,int>，"
              "要添加的委托类型为EventCallBack<int>");
    EXPECT_EQ(EventServices::ListenerCount(CustomEventType::CameraShack), 1u);

    // One argument does not fit a two-int chain: no listener runs, and the mismatch is logged
    // instead of the missing value being filled in.
    EventServices::Broadcast(CustomEventType::CameraShack, 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.Errors.back(), "广播事件错误：事件CameraShack对应委托具有不同的类型");

    EventServices::RemoveListener(CustomEventType::CameraShack, EventCallBack<int>(a, &Ear::OnWarn));
    EXPECT_EQ(log.Errors.back(),
              "移除监听错误：尝试为事件CameraShack移除不同类型的委托，当前委托类型为EventCallBack<int,int>，"
              "要移除的委托类型为EventCallBack<int>");
    EXPECT_EQ(EventServices::ListenerCount(CustomEventType::CameraShack), 1u);
    // After three refused calls the original listener must still work.
    EventServices::Broadcast(CustomEventType::CameraShack, 3, 4);
    EXPECT_EQ(heard, (std::vector<std::string>{"shake 3 4"}));
}

TEST_F(EventBus, ABroadcastWalksTheChainAsItStoodWhenItBegan) {
    int firstCalls = 0, secondCalls = 0;
    // A lambda cannot be compared with another, so a token gives it the identity by which it can
    // be removed later.
    const auto first = game::ListenerToken::Make();
    const auto second = game::ListenerToken::Make();
    EventServices::AddListener(CustomEventType::InputAttack, EventCallBack<>(first, [&] {
                                   ++firstCalls;
                                   // The callback passed for removal has an empty body: the token
                                   // alone decides the match.
                                   EventServices::RemoveListener(CustomEventType::InputAttack,
                                                                 EventCallBack<>(second, {}));
                               }));
    EventServices::AddListener(CustomEventType::InputAttack, EventCallBack<>(second, [&] { ++secondCalls; }));
    EventServices::Broadcast(CustomEventType::InputAttack);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);  // removed during the walk, still reached this time
    // The removal takes effect from this broadcast on, so the counts go from 1 and 1 to 2 and 1.
    EventServices::Broadcast(CustomEventType::InputAttack);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 1);
}

TEST_F(EventBus, AListenerWhoseTargetDiedIsNeverCalled) {
    Ear& a = MakeEar();
    Ear& b = MakeEar();
    EventServices::AddListener(CustomEventType::CameraShack, Shake(a, &Ear::OnShake));
    EventServices::AddListener(CustomEventType::CameraShack, Shake(b, &Ear::OnOther));
    // The component's listener is not removed by hand. Destroying its owner and running a frame is
    // enough for the bus to pass over it.
    engine::GameObject::Destroy(a.Owner());
    engine::Runtime::Get().Frame(Frame);

    auto actor = std::make_shared<Actor>();
    EventServices::AddListener(CustomEventType::InputAttack, EventCallBack<>(actor, &Actor::OnAttack));
    EventServices::Broadcast(CustomEventType::InputAttack);
    EXPECT_EQ(actor->Rolls, 1);
    std::weak_ptr<Actor> gone = actor;
    actor.reset();
    EventServices::Broadcast(CustomEventType::InputAttack);  // nothing to call, and nothing breaks

    // Only the surviving ear answers, and skipping the dead one is not reported as an error.
    EventServices::Broadcast(CustomEventType::CameraShack, 1, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"other 1 1"}));
    EXPECT_TRUE(log.Errors.empty());
}

TEST_F(EventBus, AThrowingListenerIsLoggedAndTheRestStillRun) {
    Ear& a = MakeEar();
    // Registered first on purpose: the second listener is reached only if the exception is caught
    // around each call and not around the whole walk.
    EventServices::AddListener(CustomEventType::CameraShack, Shake(game::ListenerToken::Make(), [](int, int) {
                                   throw std::runtime_error("boom");
                               }));
    EventServices::AddListener(CustomEventType::CameraShack, Shake(a, &Ear::OnShake));
    EventServices::Broadcast(CustomEventType::CameraShack, 1, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"shake 1 2"}));
    ASSERT_EQ(log.Errors.size(), 1u);
    // Only the exception's own text is looked for, which leaves the wording around it free.
    EXPECT_NE(log.Errors[0].find("boom"), std::string::npos);
}

TEST_F(EventBus, EveryEventHasItsName) {
    EXPECT_EQ(game::CustomEventTypeName(CustomEventType::InputTouchEnd), "InputTouchEnd");
    EXPECT_EQ(game::CustomEventTypeName(CustomEventType::HandShankSiwtch), "HandShankSiwtch");
    EXPECT_EQ(game::CustomEventTypeName(CustomEventType::OnShadowRenderRemove), "OnShadowRenderRemove");
    // Ties the count to the last enumerator. An event added after OnShadowRenderRemove fails here
    // until this line and the count follow, and the loop below relies on values running from 0
    // without gaps.
    EXPECT_EQ(static_cast<int>(CustomEventType::OnShadowRenderRemove), game::CustomEventTypeCount - 1);
    for (int i = 0; i < game::CustomEventTypeCount; ++i)
        EXPECT_FALSE(game::CustomEventTypeName(static_cast<CustomEventType>(i)).empty()) << i;
}

namespace {
// A type used by this test alone, so nothing else can have made the instance before Made is first
// read.
struct Counted final : game::Singleton<Counted> {
    static inline int Made = 0;
    Counted() { ++Made; }
};
}  // namespace

TEST(Singletons, OneInstanceMadeOnFirstUse) {
    // Zero here shows that the instance is not built at program start.
    EXPECT_EQ(Counted::Made, 0);
    Counted& first = Counted::Instance();
    EXPECT_EQ(&first, &Counted::Instance());
    EXPECT_EQ(Counted::Made, 1);
}
