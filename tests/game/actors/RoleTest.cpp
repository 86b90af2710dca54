// The role base on a real model: damage, hit answers, health, distances, death and recycling.

#include <cmath>
#include <limits>

#include "engine/behavior/BehaviorTreeHost.h"
#include "game/combat/buffs/BuffKinds.h"
#include "game/combat/buffs/DeControlStateBuff.h"
#include "game/combat/buffs/ShaderEffectBuff.h"
#include "game/config/AttackTables.h"
#include "game/frame/EventServices.h"
#include "game/frame/MathHelper.h"
#include "tests/game/actors/RoleFixture.h"

using namespace game;
using roletest::RoleFixture;
using roletest::TestRole;

namespace {

// The hit calls take their elements as a list of ints beside a list of weights, so the enum values
// are cast once here.
constexpr int Pu = static_cast<int>(ElementType::Pu);
constexpr int Huo = static_cast<int>(ElementType::Huo);

ElementValue Elements(std::initializer_list<std::pair<ElementType, float>> entries) {
    // An element with no entry is not added at all. The damage cases below rely on such a gap
    // counting as no attack or no defence of that element.
    ElementValue value;
    for (const auto& [type, amount] : entries)
        value.AddNew(type, amount);
    return value;
}

/// A buff that only counts its calls.
class CountingBuff final : public BuffBase {
public:
    // The end action goes to the base class alone, so endActs rises just when the base decides to
    // run it, while ends counts the calls of OnBuffEnd.
    CountingBuff(int& ends, int& endActs)
        : BuffBase(nullptr, nullptr, [&endActs] { ++endActs; }), _ends(ends) {}
    // The base call has to stay. Without it the end action could not run, and a count of 0 after
    // recycling would prove nothing.
    void OnBuffEnd(bool isEndAct) override {
        ++_ends;
        BuffBase::OnBuffEnd(isEndAct);
    }
    // The buff does not finish by itself, so an end that is counted comes from outside, as when
    // its role is recycled.
    bool IsEnd() override { return false; }

private:
    // Refers to a local of the test, so the buff has to be ended before that local goes out of
    // scope.
    int& _ends;
};

class RoleTest : public RoleFixture {};

// Drives SubHealthy directly, without an attacker, so that no dodge or critical roll comes between
// the inputs and the damage.
TEST_F(RoleTest, DamageIsAttackLessDefenceWeightedAndNeverBelowOne) {
    struct Case {
        const char* name;
        ElementValue attack;
        ElementValue defence;
        // Runs in parallel with weights by index. The weight list may be the shorter one, and the
        // last case depends on that.
        std::vector<int> types;
        std::vector<float> weights;
        float crit;
        float damage;
        // The kind of number shown with the amount: 0 for plain damage and 1 for a critical hit.
        // The healing test finds 2 for a heal.
        int shownAs;
    };
    // The critical factor applies to the attack before defence comes off: 100 * 1.5 - 50 = 100,
    // not (100 - 50) * 1.5 = 75. The floor of 1 applies to the sum and not to single elements:
    // plain gives 100 - 120 = -20, fire 40 - 0 = 40, together 20. In the last case the weights are
    // 2 and, past the end of the list, 1: 100 * 2 + 40 = 240.
    const std::vector<Case> cases = {
        {"plain", Elements({{ElementType::Pu, 100}}), Elements({{ElementType::Pu, 30}}), {Pu}, {1}, 1, 70, 0},
        {"swallowed",
         Elements({{ElementType::Pu, 100}}),
         Elements({{ElementType::Pu, 150}}),
         {Pu},
         {1},
         1,
         1,
         0},
        {"fire passes a plain guard",
         Elements({{ElementType::Pu, 100}, {ElementType::Huo, 40}}),
         Elements({{ElementType::Pu, 120}}),
         {Pu, Huo},
         {1, 1},
         1,
         20,
         0},
        {"critical",
         Elements({{ElementType::Pu, 100}}),
         Elements({{ElementType::Pu, 50}}),
         {Pu},
         {1},
         1.5f,
         100,
         1},
        {"weight beyond the list counts 1",
         Elements({{ElementType::Pu, 100}, {ElementType::Huo, 40}}),
         ElementValue(),
         {Pu, Huo},
         {2},
         1,
         240,
         0},
    };
    for (const Case& c : cases) {
        // A new role for each case, because health and the recorded numbers carry over from one
        // hit to the next.
        auto role = MakeRole();
        role->Defense = c.defence;
        role->SubHealthy(c.attack, c.crit, c.types, c.weights, 1, true);
        // Health is not held at 0 here: the 240 damage of the last case leaves a full bar of 100
        // at -140.
        EXPECT_FLOAT_EQ(role->HP.CurrentVal, 100 - c.damage) << c.name;
        ASSERT_EQ(role->Numbers.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(role->Numbers[0].first, c.damage) << c.name;
        EXPECT_EQ(role->Numbers[0].second, c.shownAs) << c.name;
    }
}

TEST_F(RoleTest, AFullHitLandsKillsAndRecordsTheKiller) {
    auto attacker = MakeRole({40, 0, 50});
    auto role = MakeRole();
    // The hit below lists Pu alone, so the 500 of Lei must stay out of the sum: 100 - 30 = 70,
    // which leaves 30 of 100.
    attacker->Attack = Elements({{ElementType::Pu, 100}, {ElementType::Lei, 500}});
    role->Defense = Elements({{ElementType::Pu, 30}});
    int heard = 0;
    // Rises once for each hit that lands. Two of the three hits below do, and the one on the role
    // without health is not heard.
    role->BeAttackDele = [&heard] { ++heard; };

    // Dodge and critical chances with both inputs 0 are no number: neither happens.
    EXPECT_TRUE(role->BeAttack(attacker, ControlData(), {Pu}, {1}, "", "", 1));
    EXPECT_FLOAT_EQ(role->HP.CurrentVal, 30);  // the attacker's thunder is not part of this hit
    EXPECT_EQ(role->Hits, 1);
    EXPECT_EQ(heard, 1);
    // No killer is recorded as long as the role survives the hit.
    EXPECT_EQ(role->KillIdentify, 0);

    // With the defence gone, an attack of 30 takes exactly the 30 health left, which tests the
    // edge where health reaches 0 without passing it.
    role->Defense = ElementValue();
    attacker->Attack = Elements({{ElementType::Pu, 30}});
    EXPECT_TRUE(role->BeAttack(attacker, ControlData(), {Pu}, {1}, "", "", 1));
    EXPECT_FLOAT_EQ(role->HP.CurrentVal, 0);
    EXPECT_EQ(role->KillIdentify, attacker->Identify);
    // Health of 0 is enough to refuse a hit; the test has not called Die.
    EXPECT_FALSE(role->BeAttack(attacker, ControlData(), {Pu}, {1}, "", "", 1));
    EXPECT_EQ(heard, 2);
}

TEST_F(RoleTest, HitsWithoutDamageAndHitsOnInvincibleRoles) {
    auto attacker = MakeRole({40, 0, 50});
    attacker->Attack = Elements({{ElementType::Pu, 100}});
    auto role = MakeRole();
    // A weight of 0 means a hit without damage, which differs from a hit swallowed by defence: it
    // lands and returns true, but the floor of 1 does not apply and no number is shown. An empty
    // element list and the overload without an attacker behave the same way.
    EXPECT_TRUE(role->BeAttack(attacker, ControlData(), {Pu}, {0}, "", "", 1));
    EXPECT_TRUE(role->BeAttack(attacker, ControlData(), {}, {}, "", "", 1));
    EXPECT_TRUE(role->BeAttack(Elements({{ElementType::Pu, 50}}), {Pu}, {0}, 1));
    EXPECT_TRUE(role->Numbers.empty());
    EXPECT_FLOAT_EQ(role->HP.CurrentVal, 100);

    role->ControlState->AddState(ControlStateEnum::Invincible);
    // Refused although its weight is 0 and it would cost no health, so invincibility turns away
    // the whole hit and not just the damage.
    EXPECT_FALSE(role->BeAttack(attacker, ControlData(), {Pu}, {0}, "", "", 1));
    EXPECT_FALSE(role->BeAttack(attacker, ControlData(), {Pu}, {1}, "", "", 1));
    EXPECT_FALSE(role->BeAttack(Elements({{ElementType::Pu, 50}}), {Pu}, {1}, 1));
    EXPECT_FLOAT_EQ(role->HP.CurrentVal, 100);
}

TEST_F(RoleTest, AHitFromARecycledCasterDoesNotLand) {
    auto caster = MakeRole({40, 0, 50});
    caster->Attack = Elements({{ElementType::Pu, 100}});
    // The shared pointer keeps the caster object alive after this, so a null test would not catch
    // it. The hit has to look at whether the caster is still in play.
    caster->Recycle();
    auto role = MakeRole();
    // Its hit effect would be turned away from where the caster stood; nothing of it may be read.
    EXPECT_FALSE(role->BeAttack(caster, ControlData(), {Pu}, {1}, "Role_hit", "HeroCommom", 1));
    // A missing caster gives the same answer as a recycled one.
    EXPECT_FALSE(role->BeAttack(nullptr, ControlData(), {Pu}, {1}, "", "", 1));
    EXPECT_FLOAT_EQ(role->HP.CurrentVal, 100);
    EXPECT_EQ(role->Hits, 0);
}

TEST_F(RoleTest, AHitFromAnAttackRowUsesItsDamageRule) {
    const AttackConfig* attack = nullptr;
    const HurtConfig* hurt = nullptr;
    // Looks through the real tables for a row whose rule has a positive first damage entry and
    // that names no hit effect, so the test does not hang on a fixed id. The break matters,
    // because it leaves hurt pointing at the rule that belongs to attack.
    for (const AttackConfig* row : ConfigService::sharedInstance().GetAll<AttackConfig>()) {
        hurt = ConfigService::sharedInstance().TryGet<HurtConfig>(row->HurtConfigId);
        if (hurt != nullptr && !hurt->Atk.empty() && hurt->Atk[0] > 0 && row->HitEffect.empty()) {
            attack = row;
            break;
        }
    }
    // Has to stop the test here, since both pointers are used below.
    ASSERT_NE(attack, nullptr);
    auto attacker = MakeRole({40, 0, 50});
    // Gives the attacker a strong value in each element the rule names, whichever row was found.
    for (int element : hurt->ElementType)
        attacker->Attack.AddNew(static_cast<ElementType>(element), 1000);
    auto role = MakeRole();
    // Enough health to outlast the hit whatever the row's weights are. A float near 1e9 moves in
    // steps of 64, so a very small loss would round away, which is one reason for the large attack
    // above.
    role->HP = Attribute(1e9f);
    EXPECT_TRUE(role->BeAttack(attacker, *attack, {40, 0, 50}, 1));
    EXPECT_LT(role->HP.CurrentVal, 1e9f);
}

// The results are percentages to hold against a roll: 50 means one hit in two, and 100 / 12 is
// about 8.33.
TEST_F(RoleTest, ChanceFormulas) {
    EXPECT_FLOAT_EQ(MathHelper::CountDodge(10, 0), 50);
    EXPECT_NEAR(MathHelper::CountDodge(5, 5), 100.0f / 12, 1e-4);
    EXPECT_FLOAT_EQ(MathHelper::CountDodge(0, 7), 0);
    EXPECT_NEAR(MathHelper::CountCirt(3, 0), 66.6667f, 1e-3);
    // Both 0: no number, never above a roll of 0.
    EXPECT_FALSE(MathHelper::CountDodge(0, 0) > 0);
    // Written as a negated > on purpose. Ordered comparisons with NaN are false, so EXPECT_LE on
    // the same value would fail.
    EXPECT_FALSE(MathHelper::CountCirt(0, 0) > 0);
}

TEST_F(RoleTest, HealingShowsTheFullAmountAndStopsAtTheMaximum) {
    auto role = MakeRole();
    role->HP.CurrentVal = 30;
    // With 1 as the second argument the amount is a share of the maximum: 0.5 of 100 is 50, and 30
    // + 50 = 80. The next call reaches 130 and is cut to 100, yet still shows 50.
    role->RecoverHp(0.5f, 1);
    EXPECT_FLOAT_EQ(role->HP.CurrentVal, 80);
    role->RecoverHp(0.5f, 1);
    EXPECT_FLOAT_EQ(role->HP.CurrentVal, 100);
    // With 0 the amount is taken as it stands. The bar is full already, but the 7 is shown all the
    // same.
    role->RecoverHp(7, 0);
    ASSERT_EQ(role->Numbers.size(), 3u);
    EXPECT_EQ(role->Numbers[1], std::make_pair(50.0f, 2));
    EXPECT_EQ(role->Numbers[2], std::make_pair(7.0f, 2));

    role->AniSubHealthy(0.1f);
    EXPECT_FLOAT_EQ(role->HP.CurrentVal, 0);

    role->Die();
    role->RecoverHp(10, 0);
    role->SubHp(10);
    EXPECT_FLOAT_EQ(role->HP.CurrentVal, 0);  // an inactive role takes neither
}

TEST_F(RoleTest, DistancesCountBothSizes) {
    auto a = MakeRole({10, 0, 10});
    auto b = MakeRole({12.5f, 0, 10});
    // The centres are 2.5 apart and the gap is 0.5, so the two sizes together take off 2.
    EXPECT_FLOAT_EQ(a->GetDisWithSize(*b), 0.5f);
    // The comparison is strict: a gap of exactly 0.5 is not within 0.5.
    EXPECT_FALSE(a->CheckDis(*b, 0.5f));
    EXPECT_TRUE(a->CheckDis(*b, 0.6f));
    // Without a target the distance is the largest float, so a test for being near enough fails
    // without a special case.
    EXPECT_EQ(a->GetSelf2TargetDistance(), std::numeric_limits<float>::max());
    a->SetTarget(b, false);
    // Unlike the gap above, this is the squared distance between the centres, with no sizes taken
    // off: 2.5 * 2.5 = 6.25.
    EXPECT_FLOAT_EQ(a->GetSelf2TargetDistance(), 6.25f);
}

TEST_F(RoleTest, ARecycledTargetIsLookedForAgainOnce) {
    auto role = MakeRole();
    auto target = MakeRole({60, 0, 50});
    role->SetTarget(target, false);
    // An active target is kept as it is, without a search.
    EXPECT_TRUE(role->CheckFindTarget());
    EXPECT_EQ(role->FindCalls, 0);
    target->Recycle();
    EXPECT_FALSE(role->IsTargetActive());
    // The search runs once and finds nobody, so the answer is false and the recycled target is let
    // go rather than kept.
    EXPECT_FALSE(role->CheckFindTarget());
    EXPECT_EQ(role->FindCalls, 1);
    EXPECT_EQ(role->Target(), nullptr);
}

TEST_F(RoleTest, TurningToTheTarget) {
    auto role = MakeRole({50, 0, 50});
    auto target = MakeRole({60, 0, 50});
    role->SetTarget(target, false);
    // Faces the target in one step whatever the frame time, unlike TurnToTargetBySpeed below.
    role->TurnToTargetNow();
    EXPECT_NEAR(role->Forward().x, 1, 1e-5);
    target->PlaceAt({50, 0, 60});
    role->TurnToTargetBySpeed();  // outside a frame the frame time is 0: nothing turns
    // Gives the role a frame time above 0, without which the second turn by speed would do nothing
    // either.
    Frame();
    const engine::Vec3 before = role->Forward();
    role->TurnToTargetBySpeed();
    EXPECT_GT(role->Forward().z, before.z);
}

TEST_F(RoleTest, DeathStopsTheBodyAndSinkingRecyclesIt) {
    auto role = MakeRole();
    // Velocity and pace are set to unusual values first, so that the checks after Die show a reset
    // and not the starting state.
    role->Rigidbody->SetVelocity({3, 0, 0});
    role->ChangeAiScale(0.5f);
    role->Die();
    EXPECT_FALSE(role->IsActive());
    EXPECT_EQ(role->Rigidbody->Velocity(), engine::Vec3(0));
    EXPECT_FLOAT_EQ(role->AiSacle, 1);
    EXPECT_TRUE(role->ModelAnimator().GetBool("IsDie"));

    Frame();
    role->DieAct();  // the death clip has not reached its end yet
    EXPECT_FLOAT_EQ(role->Transform->Position().y, 0);
    // Set by hand in place of waiting for the death clip to run to its end; DieAct does not sink
    // the body before this flag is up.
    role->IsDieAct = true;
    // Just above the depth at which the body is recycled, so one sinking step is enough. From
    // height 0 it would take many.
    role->PlaceAt({50, -1.99f, 50});
    role->DieAct();
    EXPECT_FALSE(role->GO);
    // The flag is lowered again, or the role's next life would begin with its death clip marked as
    // finished.
    EXPECT_FALSE(role->IsDieAct);
}

TEST_F(RoleTest, RecyclingEndsTheBuffsWithoutTheirEndActions) {
    auto role = MakeRole();
    int ends = 0, endActs = 0;
    // Two buffs, so that a clean-up which stops after the first one is noticed.
    role->BuffFactory->AddBuff(std::make_shared<CountingBuff>(ends, endActs));
    role->BuffFactory->AddBuff(std::make_shared<CountingBuff>(ends, endActs));
    role->Recycle();
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(endActs, 0);
    EXPECT_EQ(role->BuffFactory->Count(), 0u);
}

TEST_F(RoleTest, PaceAndPauseReachTheAnimatorTheMovementAndTheTree) {
    auto role = MakeRole();
    role->ChangeAiScale(0.5f);
    EXPECT_FLOAT_EQ(role->ModelAnimator().Speed(), 0.5f);
    // The role's own top speed is 5, so a pace of 0.5 gives 2.5.
    EXPECT_FLOAT_EQ(role->RoleMove->MoveSpeed(), 2.5f);
    role->Pause();
    EXPECT_FLOAT_EQ(role->ModelAnimator().Speed(), 0);
    EXPECT_FLOAT_EQ(role->RoleMove->MoveSpeed(), 0);
    // Pausing stops both speeds but keeps the pace: Resume goes back to 0.5 and 2.5, not to 1 and
    // 5.
    role->Resume();
    EXPECT_FLOAT_EQ(role->ModelAnimator().Speed(), 0.5f);
    EXPECT_FLOAT_EQ(role->RoleMove->MoveSpeed(), 2.5f);
    role->ResetAiScale();
    EXPECT_FLOAT_EQ(role->ModelAnimator().Speed(), 1);
    EXPECT_FLOAT_EQ(role->RoleMove->MoveSpeed(), 5);
}

TEST_F(RoleTest, AnimationEventsReachTheRoleOnceBound) {
    auto role = MakeRole();
    std::vector<std::pair<int, int>> shakes;
    EventCallBack<int, int> listener(ListenerToken::Make(),
                                     [&shakes](int type, int times) { shakes.emplace_back(type, times); });
    EventServices::AddListener(CustomEventType::CameraShack, listener);

    engine::AnimationEvent event;
    event.Name = "CameraShack";
    event.Argument = engine::EventArgument::Text;
    // The text holds type and times with a colon between them: "2:6" arrives as 2 and 6. In "1:"
    // the missing second part counts as 0, and "3", without a colon, is logged and sends nothing.
    event.Text = "2:6";
    role->Relay->OnAnimationEvent(event);  // nothing bound yet: ignored
    // The relay belongs to the role, so a callback holding the role strongly would form a ring
    // that keeps both alive.
    std::weak_ptr<RoleAiBase> weak = role;
    role->Relay->CameraShackAction = [weak](int type, int times) {
        if (auto held = weak.lock()) held->CameraShack(type, times);
    };
    role->Relay->LockDirectionEventAction = [weak](int lock) {
        if (auto held = weak.lock()) held->LockDirectionEvent(lock);
    };
    role->Relay->OnAnimationEvent(event);
    event.Text = "1:";
    role->Relay->OnAnimationEvent(event);
    event.Text = "3";  // a faulty clip
    role->Relay->OnAnimationEvent(event);
    EXPECT_EQ(shakes, (std::vector<std::pair<int, int>>{{2, 6}, {1, 0}}));
    EXPECT_TRUE(LoggedContaining("CameraShack"));

    engine::AnimationEvent lock;
    lock.Name = "LockDirectionEvent";
    lock.Argument = engine::EventArgument::Int;
    // A value of 2 locks as well, so the argument is not compared with 1; 0 unlocks.
    lock.Int = 2;
    role->Relay->OnAnimationEvent(lock);
    EXPECT_TRUE(role->IsLockDirection);
    lock.Int = 0;
    role->Relay->OnAnimationEvent(lock);
    EXPECT_FALSE(role->IsLockDirection);
    // The listener writes to a local of this test and the event service outlives it, so it must be
    // taken off before the test returns.
    EventServices::RemoveListener(CustomEventType::CameraShack, listener);
}

}  // namespace

namespace {

/// The role base's reactions with the game's own buff kinds installed, as start-up installs them.
class ReactionTest : public RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        InstallBuffKinds();
    }
    void TearDown() override {
        // The table of buff kinds is shared by all roles. It is emptied so that tests which run
        // later do not find these kinds installed.
        RoleAiBase::Buffs() = {};
        RoleFixture::TearDown();
    }
    /// The tint the role shows, or None.
    static ShaderEffectEnum Tint(const RoleAiBase& role) {
        // The result is null when no tint buff is running, and that is read as None.
        auto tint = role.BuffFactory->GetBuff<ShaderEffectBuff>();
        return tint ? tint->Tint() : ShaderEffectEnum::None;
    }
};

TEST_F(ReactionTest, ControlEffectsTakeHoldAboveTheProtectionAndWearOff) {
    auto role = MakeRole();
    // This protection stops a low hit but not a high one: the first AddControl leaves no buff, the
    // second takes control away.
    role->ControlState->AddBornState(ControlStateEnum::NoBeHit);
    role->AddControl(nullptr, ControlData(DeControlStateEnum::BeHitLow, 0.5f, 0, {}));
    EXPECT_EQ(role->BuffFactory->Count(), 0u);
    role->AddControl(nullptr, ControlData(DeControlStateEnum::BeHitHigh, 0.5f, 0, {}));
    EXPECT_TRUE(role->ControlState->IsLoseControl());
    role->BuffFactory->Update(0.6f);
    // The first update runs past the 0.5 duration. The second gives the factory one more pass, so
    // the check does not depend on an ended buff being dropped in the same update.
    role->BuffFactory->Update(0.1f);
    EXPECT_FALSE(role->ControlState->IsLoseControl());

    // Super armour also stops the pull that the inborn protection lets through. Once it is
    // removed, the same call moves the body at speed 4 along {1, 0, 0}.
    role->ControlState->AddState(ControlStateEnum::SuperArmor);
    role->AddControl(nullptr, ControlData(DeControlStateEnum::PullBack, 1, 4, {1, 0, 0}));
    EXPECT_EQ(role->Rigidbody->Velocity(), engine::Vec3(0));
    role->ControlState->RemoveState(ControlStateEnum::SuperArmor);
    role->AddControl(nullptr, ControlData(DeControlStateEnum::PullBack, 1, 4, {1, 0, 0}));
    EXPECT_EQ(role->Rigidbody->Velocity(), engine::Vec3(4, 0, 0));
}

TEST_F(ReactionTest, AFreezeEndsTheSlowStopsTheAnimatorAndThawsToTheRolesPace) {
    auto role = MakeRole();
    role->SlowSpeed(0.3f, 2);
    ASSERT_NE(RoleAiBase::Buffs().RunningSlow(*role->BuffFactory), nullptr);
    // The first argument is the share taken away, so 0.3 leaves a speed of 0.7.
    EXPECT_FLOAT_EQ(role->BuffFactory->GetBuff<IceSlowSpeedBuff>()->Speed(), 0.7f);
    EXPECT_EQ(Tint(*role), ShaderEffectEnum::Ice);
    role->AddControl(nullptr, ControlData(DeControlStateEnum::Frozen, 1, 0, {}));
    EXPECT_EQ(RoleAiBase::Buffs().RunningSlow(*role->BuffFactory), nullptr);
    EXPECT_TRUE(role->ControlState->IsFrozen());
    EXPECT_FLOAT_EQ(role->ModelAnimator().Speed(), 0);
    role->SlowSpeed(0.3f, 2);  // nothing while frozen
    EXPECT_EQ(RoleAiBase::Buffs().RunningSlow(*role->BuffFactory), nullptr);
    // The slow is gone by now, so this ice tint comes from the freeze.
    EXPECT_EQ(Tint(*role), ShaderEffectEnum::Ice);

    // Written to the field directly, because ChangeAiScale would also reach the animator. The thaw
    // has to read the role's current pace, 0.8, instead of going back to 1.
    role->AiSacle = 0.8f;
    role->BuffFactory->Update(1.1f);
    role->BuffFactory->Update(0.1f);
    EXPECT_FALSE(role->ControlState->IsFrozen());
    EXPECT_FLOAT_EQ(role->ModelAnimator().Speed(), 0.8f);
}

TEST_F(ReactionTest, AHurtRowsMarkFollowsItsDamage) {
    const HurtConfig* thunder = nullptr;
    for (const HurtConfig* row : ConfigService::sharedInstance().GetAll<HurtConfig>()) {
        // There is no break, so the last row with this mark is used; the assertion below guards
        // against a table without one.
        if (row->HurtEffectType == 3) thunder = row;
    }
    ASSERT_NE(thunder, nullptr);
    auto role = MakeRole();
    // One call does both parts: 10 damage at weight 1 takes the health from 100 to 90, and the
    // row's mark sets the thunder state and its tint.
    role->HitHurt(*thunder, Elements({{ElementType::Lei, 10}}), {static_cast<int>(ElementType::Lei)}, {1});
    EXPECT_FLOAT_EQ(role->HP.CurrentVal, 90);
    EXPECT_TRUE(role->ControlState->IsThunder());
    EXPECT_EQ(Tint(*role), ShaderEffectEnum::Lei);
}

}  // namespace
