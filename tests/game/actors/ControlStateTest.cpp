// Protective states against control effects, and the hard-control test.

#include <gtest/gtest.h>

#include "game/actors/ControlState.h"

using namespace game;

namespace {

using S = ControlStateEnum;
using D = DeControlStateEnum;

// Each row is tried on two objects, one holding the protection as an added state and one as its
// born state, so both sources must shield alike. SuperArmor shows the ordering: it stops HitBack
// and AttackFly but lets Vertigo, Frozen and Thunder through, while Invincible stops Thunder as
// well.
TEST(ControlState, AnEffectMustBeStrongerThanTheStrongestProtection) {
    struct Case {
        S held;
        D effect;
        bool takesHold;
    };
    // The two No...Hurt marks expect false even with nothing held, so a false answer does not
    // prove that a protection was present.
    const Case cases[] = {
        {S::None, D::BeHitLow, true},         {S::NoBeHit, D::BeHitLow, false},
        {S::NoBeHit, D::BeHitHigh, true},     {S::SuperArmor, D::HitBack, false},
        {S::SuperArmor, D::SlowSpped, false}, {S::SuperArmor, D::PullBack, false},
        {S::SuperArmor, D::AttackFly, false}, {S::SuperArmor, D::Vertigo, true},
        {S::SuperArmor, D::Frozen, true},     {S::SuperArmor, D::Thunder, true},
        {S::Invincible, D::Thunder, false},   {S::None, D::NoFireWallHurt, false},
        {S::None, D::NoIceSqureHurt, false},
    };
    for (const Case& c : cases) {
        ControlState held;
        held.AddState(c.held);
        ControlState born;
        born.AddBornState(c.held);
        EXPECT_EQ(held.IsDeControlStateEffect(c.effect), c.takesHold)
            << static_cast<int>(c.held) << " vs " << static_cast<int>(c.effect);
        EXPECT_EQ(born.IsDeControlStateEffect(c.effect), c.takesHold);
    }
}

// Added states are counted, not merely flagged: SuperArmor added twice needs two removals before
// the born NoBeHit shows through again. HighestState weighs added and born states together, while
// States lists the added ones alone.
TEST(ControlState, NestedHoldersEachRemoveTheirOwnInstance) {
    ControlState state;
    state.AddBornState(S::NoBeHit);
    state.AddState(S::SuperArmor);
    state.AddState(S::Roll);
    state.RemoveState(S::Roll);
    EXPECT_EQ(state.HighestState(), S::SuperArmor);
    state.AddState(S::SuperArmor);
    state.RemoveState(S::SuperArmor);
    EXPECT_EQ(state.HighestState(), S::SuperArmor);
    state.RemoveState(S::SuperArmor);
    EXPECT_EQ(state.HighestState(), S::NoBeHit);
    state.RemoveState(S::Invincible);  // not held: nothing changes
    EXPECT_EQ(state.HighestState(), S::NoBeHit);
    EXPECT_TRUE(state.States().empty());
    state.AddBornState(S::Invincible);
    EXPECT_TRUE(state.IsInvincible());
    state.AddBornState(S::None);  // a new born state replaces the old one
    state.RemoveState(S::None);
    EXPECT_EQ(state.HighestState(), S::None);
}

TEST(ControlState, HardControlAndTheOtherEffects) {
    // A fresh object per effect keeps one hard mark from hiding another that fails to register.
    for (D hard : {D::AttackFly, D::Frozen, D::Vertigo, D::BeHitLow, D::BeHitHigh, D::HitBack}) {
        ControlState state;
        state.AddDeState(hard);
        EXPECT_TRUE(state.IsLoseControl()) << static_cast<int>(hard);
        state.RemovedDeState(hard);
        EXPECT_FALSE(state.IsLoseControl());
    }
    ControlState state;
    // These five pile up on one object, so even together they must leave the role in control,
    // though at least one of them pins it in place.
    for (D soft : {D::SlowSpped, D::PullBack, D::Silence, D::Twining, D::Thunder})
        state.AddDeState(soft);
    EXPECT_FALSE(state.IsLoseControl());
    EXPECT_TRUE(state.InNoMove());
    EXPECT_TRUE(state.IsThunder());
    state.AddDeState(D::Thunder);
    state.RemovedDeState(D::Thunder);
    EXPECT_TRUE(state.IsThunder());   // two marks, one removed
    state.RemovedDeState(D::Frozen);  // not there: nothing
    EXPECT_FALSE(state.IsFrozen());
    state.AddDeState(D::NoFireWallHurt);
    EXPECT_TRUE(state.IsNoFireWall());
    EXPECT_FALSE(state.IsNoIceSqure());
}

}  // namespace
