// The animator wrapper on a role's model: state kinds, pause, death and the relay it finds.

#include "tests/game/actors/RoleFixture.h"

using namespace game;
using roletest::RoleFixture;

namespace {

class AnimatorWrapperTest : public RoleFixture {};

TEST_F(AnimatorWrapperTest, StateKindsFollowTheBaseLayersTags) {
    auto role = MakeRole();
    const RoleAiAnimatorBase& wrapper = *role->AiAnimator;
    // One state and the answers expected while it plays. FastAttack counts as an attack too, so it
    // sets two flags; AttackEnd is a kind of its own and does not count as an attack.
    struct Case {
        const char* state;
        bool attack, fast, end, idle, move, hit;
    };
    const Case cases[] = {
        {"Idle", false, false, false, true, false, false},
        {"Run", false, false, false, false, true, false},
        {"Attack", true, false, false, false, false, false},
        {"FastAttack", true, true, false, false, false, false},
        {"AttackEnd", false, false, true, false, false, false},
        {"Hit", false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        role->ModelAnimator().Play(c.state);
        // The flags are read after a frame has run on the newly played state.
        Frame();
        EXPECT_EQ(wrapper.IsInAttack(), c.attack) << c.state;
        EXPECT_EQ(wrapper.IsInFastAttack(), c.fast) << c.state;
        EXPECT_EQ(wrapper.IsInAttackEnd(), c.end) << c.state;
        EXPECT_EQ(wrapper.IsInIdle(), c.idle) << c.state;
        EXPECT_EQ(wrapper.IsInMove(), c.move) << c.state;
        EXPECT_EQ(wrapper.IsInHit(), c.hit) << c.state;
    }
}

TEST_F(AnimatorWrapperTest, ASecondPauseRemembersTheStoppedSpeed) {
    auto role = MakeRole();
    role->AiAnimator->ChangeSpeed(0.7f);
    role->AiAnimator->Pause();
    role->AiAnimator->Resume();
    EXPECT_FLOAT_EQ(role->ModelAnimator().Speed(), 0.7f);
    role->AiAnimator->Pause();
    // The first Pause stores 0.7 and stops the animator; the second stores the speed it finds, now
    // 0, so Resume puts back 0. One Pause per Resume keeps the real speed.
    role->AiAnimator->Pause();
    role->AiAnimator->Resume();
    EXPECT_FLOAT_EQ(role->ModelAnimator().Speed(), 0);
}

TEST_F(AnimatorWrapperTest, DeathClearsTheWrappersOwnParametersAndSetsIsDie) {
    auto role = MakeRole();
    engine::Animator& animator = role->ModelAnimator();
    role->AiAnimator->PlayMove();
    // Without this, the check that death clears the flag would prove nothing.
    ASSERT_TRUE(animator.GetBool("IsMove"));
    role->AiAnimator->PlayDie();
    EXPECT_FALSE(animator.GetBool("IsMove"));
    EXPECT_TRUE(animator.GetBool("IsDie"));
    // Both triggers can still be raised after death. No frame runs before they are read, so no
    // transition has consumed them.
    role->AiAnimator->PlayVertigo();
    role->AiAnimator->TriggerResurgence();
    EXPECT_TRUE(animator.IsTriggerSet("Vertigo"));
    EXPECT_TRUE(animator.IsTriggerSet("Resurgence"));
}

TEST_F(AnimatorWrapperTest, InitFindsTheModelsRelayAndResetsLayersAndSpeed) {
    auto role = MakeRole();
    engine::Animator& animator = role->ModelAnimator();
    // Values unlike the expected ones, so that the checks below show Init resetting them.
    animator.SetLayerWeight(1, 1);
    animator.SetSpeed(3);
    // A second wrapper on a model that already has a relay: Init returns that relay and adds no
    // other, and the role keeps its own wrapper.
    RoleAiAnimatorBase second;
    RoleAnimatorEvent& relay = second.Init<RoleAnimatorEvent>(animator);
    EXPECT_EQ(&relay, role->Relay);
    EXPECT_EQ(animator.Owner().GetComponents<RoleAnimatorEvent>().size(), 1u);
    EXPECT_FLOAT_EQ(animator.LayerWeight(0), 1);
    EXPECT_FLOAT_EQ(animator.LayerWeight(1), 0);
    EXPECT_FLOAT_EQ(animator.Speed(), 1);
    EXPECT_EQ(role->GetAnimator<roletest::TestAnimator>(), role->AiAnimator);
}

}  // namespace
