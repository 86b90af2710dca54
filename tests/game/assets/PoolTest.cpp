/*
 * Checks the object pool through its singleton: registering a template under a name, popping and
 * pushing instances, and clearing. Templates built by Counting raise a counter whenever they make
 * an object, so a test can tell a reused instance from a new one. Instances are compared by
 * handle, and a handle turns false once its object has been destroyed and the frame has ended.
 */
#include <string>

#include "AssetFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/frame/assets/ObjectPoolHelper.h"

using game::ObjectPoolHelper;
using game::PoolTemplate;
using Object = ObjectPoolHelper::Object;

namespace {

/// Pools over plain objects made by hand, counting what the template made.
class PoolTest : public AssetFixture {
protected:
    PoolTemplate Counting(std::string name) {
        PoolTemplate made;
        made.Name = name;
        // The name is captured by value because the pool calls this later, long after Counting has
        // returned; the counter is reached through the fixture.
        made.Make = [this, name](engine::Scene& scene) {
            ++Made;
            return Object(scene.CreateObject(name));
        };
        return made;
    }
    ObjectPoolHelper& Pools = ObjectPoolHelper::Instance();
    int Made = 0;
};

}  // namespace

TEST_F(PoolTest, PopsParkedInstancesLastInFirstOutAndMakesNewOnesWhenEmpty) {
    Pools.AddPool(Counting("Bolt"));  // no name: the template's own
    Object none;
    EXPECT_FALSE(Pools.TryPop("Nothing", none));
    EXPECT_FALSE(none);

    Object first, second;
    ASSERT_TRUE(Pools.TryPop("Bolt", first));
    ASSERT_TRUE(Pools.TryPop("Bolt", engine::Vec3(1, 2, 3), second));
    EXPECT_EQ(Made, 2);
    EXPECT_EQ(first->Name(), "Bolt");
    EXPECT_EQ(second->GetTransform().Position(), engine::Vec3(1, 2, 3));

    // The push order decides the pops below: second goes on top of first and comes back before it.
    // If the repeated push were parked again, the third pop would return second instead of making
    // a new object.
    Pools.Push(first);
    Pools.Push(second);
    Pools.Push(second);  // parked once
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(second->GetTransform().Parent(), &Pools.PoolRoot().GetTransform());

    EXPECT_EQ(Pools.NotSafePop("Bolt", engine::Vec3(0, 5, 0)), second);
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_EQ(second->GetTransform().Position(), engine::Vec3(0, 5, 0));
    EXPECT_EQ(Pools.NotSafePop("Bolt"), first);
    // Both parked instances are out again by now, so this pop has to use the template, which takes
    // the count from 2 to 3.
    EXPECT_NE(Pools.NotSafePop("Bolt"), second);
    EXPECT_EQ(Made, 3);
}

TEST_F(PoolTest, SkipsInstancesDestroyedWhileParked) {
    // The pool's name wins over the template's: the template makes an object called "Rock", yet
    // the popped instance is named "Rock@Map".
    Pools.AddPool(Counting("Rock"), "Rock@Map");
    Object below = Pools.NotSafePop("Rock@Map");
    Object top = Pools.NotSafePop("Rock@Map");
    Pools.Push(below);
    Pools.Push(top);
    // Destroyed but not yet removed, as no frame has run since. The next pop must pass over this
    // top entry and reach the one below it.
    engine::GameObject::Destroy(*top.Get());
    EXPECT_EQ(Pools.NotSafePop("Rock@Map"), below);
    Frame();  // the destroyed one goes at the end of the frame
    Pools.Push(below);
    engine::GameObject::Destroy(*below.Get());
    Frame();
    // The only parked instance is gone, so the pop falls through to the template.
    Object fresh = Pools.NotSafePop("Rock@Map");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Name(), "Rock@Map");
}

TEST_F(PoolTest, RegistrationAndReturnErrors) {
    Pools.AddPool(Counting("Gem"));
    Pools.AddPool(Counting("Other"), "Gem");
    EXPECT_TRUE(Logged("warning: already have this pool Gem"));
    Object gem = Pools.NotSafePop("Gem");
    EXPECT_EQ(gem->Name(), "Gem") << "the first template stays";

    Object parked = Pools.NotSafePop("Gem");
    Pools.Push(parked);
    Pools.ClearPool("Gem");
    Frame();
    EXPECT_FALSE(parked) << "parked instances go with their pool";
    EXPECT_FALSE(Pools.HasPool("Gem"));
    Pools.Push(gem);
    EXPECT_TRUE(Logged("error: no such pool Gem"));
    EXPECT_TRUE(gem->ActiveSelf()) << "an instance with no pool is left as it is";

    EXPECT_FALSE(Pools.SafePop("Ghost", PoolTemplate{}));
    EXPECT_TRUE(Logged("error: no such prefab Ghost"));
    Object safe = Pools.SafePop("Coin", Counting("Coin"));
    ASSERT_TRUE(safe);
    Pools.Push(safe);
    // The empty template can make nothing, but it is not needed: the first SafePop registered the
    // pool, and the parked coin is handed back.
    EXPECT_EQ(Pools.SafePop("Coin", PoolTemplate{}), safe);
}

TEST_F(PoolTest, ClearAllDestroysParkedButKeepsPools) {
    Pools.AddPool(Counting("Drop"));
    Object parked = Pools.NotSafePop("Drop");
    // Stays out of the pool, to show that clearing touches parked instances and not those in use.
    Object used = Pools.NotSafePop("Drop");
    Pools.Push(parked);
    Pools.ClearAll();
    Frame();
    EXPECT_FALSE(parked);
    EXPECT_TRUE(used);
    EXPECT_TRUE(Pools.HasPool("Drop"));
    EXPECT_TRUE(Pools.NotSafePop("Drop"));
}
