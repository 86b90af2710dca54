// Monsters of every kind on their real models: spawning and placing, the target rule by temper, the
// attack choice, the attack phases and their ends, blows on the hero, death, sinking and recycling.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/ControlState.h"
#include "game/actors/monster/MonsterTasks.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/attacks/AttackBase.h"
#include "game/combat/bullets/MonsterBullets.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/frame/MathHelper.h"
#include "tests/game/actors/MonsterFixture.h"

namespace {

using game::AttackBase;
using game::MonsterAi;
using game::MonsterServices;
using monstertest::MonsterFixture;

// The ids are rows of the real monster table, and the tests lean on the traits noted beside them.
// A data change that gives a kind other attacks or another temper can therefore fail a test with
// no change in code.
constexpr int Slime = 20001;     // seeks, one slam
constexpr int Goblin = 20002;    // seeks, one thrust
constexpr int Bat = 20004;       // a dive (fly attack) among two bites
constexpr int Golem = 20006;     // elite, three attacks
constexpr int Wolf = 20007;      // a fast run among bites
constexpr int Wisp = 20009;      // never attacks
constexpr int Turtle = 20011;    // waits until hit; a shell raised when hit
constexpr int Mushroom = 20003;  // shoots a spore lob

// Dereferences the lookup without a check, so the id has to be in the loaded table. Expectations
// built on it follow the table when a number there is tuned.
const game::AttackConfig& Row(int id) {
    return *game::ConfigService::sharedInstance().Get<game::AttackConfig>(id);
}

TEST_F(MonsterFixture, EveryKindSpawnsOnTheGroundAtItsSizeAndLivesWithoutAnError) {
    const auto rows = game::ConfigService::sharedInstance().GetAll<game::MonsterDataConfig>();
    ASSERT_EQ(rows.size(), 14u);
    std::vector<std::shared_ptr<MonsterAi>> spawned;
    float x = 10;
    for (const game::MonsterDataConfig* row : rows) {
        auto monster = Spawn(row->Id, {x, 0, 50});
        // Keeps the kinds 6 apart in one line: the first stands at x = 10 and the fourteenth at 10
        // + 13 x 6 = 88.
        x += 6;
        ASSERT_TRUE(monster) << row->Id;
        spawned.push_back(monster);
    }
    Steps(90);  // three seconds of idling and wandering
    for (const auto& monster : spawned) {
        const int id = monster->Config()->Id;
        EXPECT_TRUE(monster->IsActive()) << id;
        EXPECT_NEAR(monster->Position().y, 0, 0.3f) << id;
        EXPECT_FLOAT_EQ(monster->Transform->LocalScale().x, monster->Config()->ModelSacle) << id;
        EXPECT_FLOAT_EQ(monster->Size, monster->MonsterModelConfig->Size * monster->Config()->ModelSacle)
            << id;
        // Attacks are split over two lists, so only their sum can match the configured ids. An id
        // that produced no attack would leave the sum short.
        EXPECT_EQ(monster->AllAttacks.size() + monster->MovingAttacks.size(),
                  monster->Config()->AttackIds.size())
            << id;
        EXPECT_GT(monster->HP.MaxVal, 0) << id;
        // The start position has no height, so the born position is flattened before the two are
        // compared.
        EXPECT_EQ(game::MathHelper::ToNoY(monster->MonsterMonoBase->BornPos), monster->StartPos()) << id;
    }
    EXPECT_EQ(MonsterServices::Instance().Monsters().size(), 14u);
    // The message after << is evaluated only when the check fails, and then Lines holds at least
    // one entry. That is why front() is never called on an empty list here.
    EXPECT_TRUE(Lines.empty()) << Lines.front();
}

TEST_F(MonsterFixture, AnUnknownMonsterIsRefusedWithoutASpawn) {
    EXPECT_FALSE(MonsterServices::Instance().CreateMonster(99999, 1, {50, 0, 50}));
    EXPECT_TRUE(MonsterServices::Instance().Monsters().empty());
    EXPECT_TRUE(LoggedContaining("no monster 99999"));
}

TEST_F(MonsterFixture, TheTargetRuleFollowsTheTemper) {
    PlaceHero({50, 0, 70});  // 20 away: 400 squared, beyond every FindDisSqr
    auto seeker = Spawn(Goblin, {50, 0, 50});
    auto waiter = Spawn(Turtle, {40, 0, 50});
    auto wisp = Spawn(Wisp, {60, 0, 50});

    EXPECT_FALSE(seeker->CheckFindTarget()) << "out of its range";
    // Now 8 away, 64 squared, which is inside the goblin's range.
    Hero->PlaceAt({50, 0, 58});
    EXPECT_TRUE(seeker->CheckFindTarget());
    // 40 away, twice the distance at which the search failed above. The target already found has
    // to hold, because a seeker's range limits finding and not following.
    Hero->PlaceAt({50, 0, 90});
    EXPECT_TRUE(seeker->IsTargetActive()) << "a seeker follows at any distance";

    waiter->SetTarget(Hero, false);  // as a hit does
    EXPECT_EQ(waiter->Target(), Hero);
    EXPECT_FALSE(waiter->IsTargetActive()) << "beyond its range the waiter does not react";
    // From about 41 away the hero comes to 2 away. The turtle kept him as its target all along, so
    // distance alone switches its reaction on.
    Hero->PlaceAt({42, 0, 50});
    EXPECT_TRUE(waiter->IsTargetActive());
    // Passes when the search finds nothing and also when it answers with the hero. Only a switch
    // to some other target fails it.
    EXPECT_FALSE(waiter->CheckFindTarget() && waiter->Target() != Hero);

    wisp->SetTarget(Hero, true);
    EXPECT_FALSE(wisp->Target());
    EXPECT_FALSE(wisp->CheckFindTarget());
}

// Sets weights and cooldowns by hand on two of the golem's real attacks, so the expected share
// does not depend on the table.
TEST_F(MonsterFixture, TheDrawFollowsTheWeightsAndSkipsAttacksOnCooldown) {
    auto golem = Spawn(Golem);
    ASSERT_EQ(golem->AllAttacks.size(), 3u);
    std::vector<std::shared_ptr<AttackBase>> two{golem->AllAttacks[0], golem->AllAttacks[1]};
    two[0]->Weight = 3;
    two[1]->Weight = 1;
    int first = 0;
    constexpr int Draws = 4000;
    for (int i = 0; i < Draws; ++i)
        first += AttackBase::GetRandomAttack(two) == two[0];
    // The share is 3 / (3 + 1) = 0.75. Over 4000 draws the standard deviation is about 0.007, so a
    // tolerance of 0.03 leaves more than four of them and a chance failure is very rare.
    EXPECT_NEAR(first / static_cast<double>(Draws), 0.75, 0.03);

    // A running cooldown takes an attack out of the draw whatever its weight, so the lighter one
    // must now win each of the 50 draws.
    two[0]->CdTime = 1;
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(AttackBase::GetRandomAttack(two), two[1]);
    // With both cooling down the draw answers null, a result callers have to handle.
    two[1]->CdTime = 1;
    EXPECT_FALSE(AttackBase::GetRandomAttack(two));
}

TEST_F(MonsterFixture, AChosenAttackStaysChosenUntilItHasRun) {
    auto golem = Spawn(Golem);
    golem->CheckAttack();
    const auto chosen = golem->CurAttack();
    ASSERT_TRUE(chosen);
    // One repeat could draw the same attack by luck. Twenty repeats among three attacks make a
    // hidden redraw show up.
    for (int i = 0; i < 20; ++i) {
        golem->CheckAttack();
        EXPECT_EQ(golem->CurAttack(), chosen);
    }
    // The chosen attack gets a cooldown as well, so the next draw comes back empty. CurAttack must
    // then keep its old value instead of turning null.
    for (auto& attack : golem->AllAttacks)
        attack->CdTime = 5;
    chosen->IsUsed = true;  // it has run, and every attack is cooling down now
    golem->CheckAttack();
    EXPECT_EQ(golem->CurAttack(), chosen) << "with nothing usable the last attack stays";
    // Staying chosen does not make it startable: the cooldown still blocks it, so CurAttack alone
    // is no sign that an attack may begin.
    EXPECT_FALSE(chosen->IsCanStart());
}

TEST_F(MonsterFixture, PhasesRunForceThenDurationAndNegativeTimesSkipThem) {
    auto golem = Spawn(Golem);
    AttackBase& attack = *golem->AllAttacks[0];  // 100006: wind-up 1 s, no duration
    attack.StartAttack();
    EXPECT_TRUE(attack.IsInUse);
    EXPECT_TRUE(attack.IsInForce);
    // The cooldown is set at the start of the attack, not at its end, so it already runs during
    // the wind-up.
    EXPECT_FLOAT_EQ(attack.CdTime, Row(100006).CD);
    attack.Update(0.5f);
    EXPECT_TRUE(attack.IsInForce);
    // 0.5 + 0.6 = 1.1 s passes the wind-up of 1 s, while the first update left half a second to
    // go.
    attack.Update(0.6f);
    EXPECT_FALSE(attack.IsInForce);
    EXPECT_FALSE(attack.IsInDuration) << "a duration of 0 opens and closes within the update";
    EXPECT_TRUE(attack.IsInUse) << "phases do not end the attack";
    attack.OnAttackEnd();
    EXPECT_FALSE(attack.IsInUse);

    auto bat = Spawn(Bat, {30, 0, 30});
    ASSERT_EQ(bat->MovingAttacks.size(), 1u);
    AttackBase& dive = *bat->MovingAttacks[0];  // 100004: -1 and -1
    dive.StartAttack();
    EXPECT_FALSE(dive.IsInForce);
    EXPECT_FALSE(dive.IsInDuration);
    // The negative times stay exactly as configured. They mark a phase as skipped and are not
    // counted down.
    EXPECT_EQ(dive.ForceTime, -1);
    EXPECT_EQ(dive.Duration, -1);
}

TEST_F(MonsterFixture, TheFlightsSuperArmourGoesOnEveryEnd) {
    auto bat = Spawn(Bat);
    AttackBase& dive = *bat->MovingAttacks[0];
    // Counts the entries instead of asking whether one exists, so armour added twice or removed
    // only once would show.
    auto armoured = [&] {
        const auto& states = bat->ControlState->States();
        return std::count(states.begin(), states.end(), game::ControlStateEnum::SuperArmor);
    };

    dive.StartAttack();
    EXPECT_TRUE(bat->IsFly);
    EXPECT_EQ(armoured(), 1);
    // Landing alone does not end the dive. The attack notices it in its own Update, which is why
    // the next line is needed before the checks.
    bat->ChangeFlyState(0);  // landed
    dive.Update(0.03f);
    EXPECT_FALSE(dive.IsInUse) << "ends at the first update after landing";
    EXPECT_EQ(armoured(), 0);

    dive.StartAttack();
    // The dive was started directly on the attack, so the monster has to be told by hand which
    // moving attack is running before the abort can end it.
    bat->MovingAttack = bat->MovingAttacks[0];
    bat->AbortAttack();  // frozen in the air
    EXPECT_FALSE(dive.IsInUse);
    EXPECT_EQ(armoured(), 0) << "an abort in the air removes the flight's armour too";
}

TEST_F(MonsterFixture, AFastRunGivesBackExactlyItsBonus) {
    PlaceHero({50, 0, 80});
    auto wolf = Spawn(Wolf);
    wolf->SetTarget(Hero, true);
    const float before = wolf->MoveSpeed.CurrentVal;
    AttackBase& run = *wolf->MovingAttacks[0];
    run.StartAttack();
    // The row's speed is added on top of the current value, so the end has to take off the same
    // amount.
    EXPECT_FLOAT_EQ(wolf->MoveSpeed.CurrentVal, before + Row(100010).Speed);
    Steps(10);
    wolf->MovingAttack = wolf->MovingAttacks[0];
    wolf->OnAttackEnd();
    EXPECT_FALSE(run.IsInUse);
    EXPECT_FLOAT_EQ(wolf->MoveSpeed.CurrentVal, before);
    // If the end took the bonus off without asking whether the run was still in use, this call
    // would leave the speed at before minus the row's Speed.
    run.OnAttackEnd();  // a second end changes nothing
    EXPECT_FLOAT_EQ(wolf->MoveSpeed.CurrentVal, before);
}

TEST_F(MonsterFixture, TheDefenceRaisedWhenHitEndsWithTheDefenceAsBefore) {
    auto turtle = Spawn(Turtle);
    // The shell is found by its attack type and not by its place in the list, so the order of the
    // ids in the table does not matter.
    auto shell = std::find_if(turtle->AllAttacks.begin(), turtle->AllAttacks.end(),
                              [](const auto& a) { return a->AttackConfig.AttackType == 2; });
    ASSERT_NE(shell, turtle->AllAttacks.end());
    const game::ElementValue before = turtle->Defense;
    ASSERT_TRUE(turtle->BeAttackDele);
    // Calling the delegate directly stands in for a hit, with no damage that could disturb the
    // comparison of the defence.
    turtle->BeAttackDele();
    EXPECT_TRUE((*shell)->IsInUse);
    EXPECT_FALSE(turtle->Defense == before);
    (*shell)->Update(0.2f);
    turtle->BeAttackDele();  // again in the wind-up: one bonus, the wind-up anew
    // The 0.2 s already waited are forgotten and the full wind-up stands again. Had the second hit
    // also added a second bonus, the single removal at the end would leave one behind and the
    // defence check below would fail.
    EXPECT_FLOAT_EQ((*shell)->ForceTime, Row(100015).ForceTime);
    // Bounded at 200 x 0.05 = 10 s, so a shell that never ends fails the next check instead of
    // hanging the test.
    for (int i = 0; i < 200 && (*shell)->IsInUse; ++i)
        (*shell)->Update(0.05f);
    EXPECT_FALSE((*shell)->IsInUse);
    EXPECT_TRUE(turtle->Defense == before);
    EXPECT_FALSE((*shell)->IsCanUse());
}

TEST_F(MonsterFixture, AMonsterWarnsThenStrikesTheHeroInReach) {
    std::vector<std::string> order;
    game::MonsterHooks::Instance().ShowWarningIndicator = [&](AttackBase&, bool) { order.push_back("warn"); };
    game::MonsterHooks::Instance().HideWarningIndicator = [&](int) { order.push_back("hide"); };
    PlaceHero({50, 0, 52});
    auto goblin = Spawn(Goblin, {50, 0, 50});
    const float full = Hero->HP.CurrentVal;
    // Stops at the first loss of health, so exactly one blow is recorded, and it is recorded last.
    // 150 steps at 30 a second are the five seconds of the message.
    for (int i = 0; i < 150 && Hero->HP.CurrentVal == full; ++i) {
        Step();
        // Pushed after the step has finished, so a warning shown or hidden in that same step comes
        // before the blow in the list.
        if (Hero->HP.CurrentVal < full) order.push_back("blow");
    }
    EXPECT_LT(Hero->HP.CurrentVal, full) << "the goblin struck within five seconds";
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "warn");
    EXPECT_EQ(order.back(), "blow");
    EXPECT_EQ(goblin->Target(), Hero);
}

TEST_F(MonsterFixture, AMonsterThatChasesFromAfarStopsInReachAndStrikes) {
    // Out of reach at first, so the chase starts; the reach must be asked again while chasing.
    PlaceHero({50, 0, 58});
    auto goblin = Spawn(Goblin, {50, 0, 50});
    const float full = Hero->HP.CurrentVal;
    for (int i = 0; i < 300 && Hero->HP.CurrentVal == full; ++i)
        Step();
    EXPECT_LT(Hero->HP.CurrentVal, full) << "the goblin walked up and struck within ten seconds";
    // The two start 8 apart, so a distance below 6 also shows that the goblin closed in before it
    // struck.
    EXPECT_LT(goblin->GetDis(*Hero), 6.0f) << "it stopped in reach, not on the hero";
}

TEST_F(MonsterFixture, ABatStrikesOnTheGroundAndFromTheAir) {
    PlaceHero({50, 0, 58});
    auto bat = Spawn(Bat, {50, 0, 50});
    // Whatever it chose at the spawn, a bite and a flight are all it may use, so it bites once it is aloft.
    for (auto& attack : bat->AllAttacks)
        if (attack->AttackConfig.UseCon == 3) attack->CdTime = 1000;
    int blows = 0;
    bool bitAloft = false;
    float hp = Hero->HP.CurrentVal;
    // Allows up to 30 seconds, since the draw decides when the bat takes off. The loop leaves
    // early once a bite has landed in flight.
    for (int i = 0; i < 900 && !bitAloft; ++i) {
        Step();
        if (Hero->HP.CurrentVal < hp) {
            ++blows;
            // IsFly is read right after the step in which the health dropped, so it tells whether
            // that very blow came from the air.
            bitAloft = bitAloft || bat->IsFly;
        }
        // The baseline moves on with each step, so one blow is counted once and not again in the
        // steps after it.
        hp = Hero->HP.CurrentVal;
    }
    EXPECT_GT(blows, 0);
    EXPECT_TRUE(bitAloft) << "a bite chosen in the air is bitten, not left waiting";
}

TEST_F(MonsterFixture, AShotLeavesFromTheMuzzleWithTheBulletOfItsSlot) {
    int handedOver = 0;
    game::MonsterHooks::Instance().BulletChangeIdentify = [&](int, const std::shared_ptr<game::AiBase>&) {
        ++handedOver;
    };
    auto mushroom = Spawn(Mushroom);
    mushroom->CheckAttack();
    ASSERT_TRUE(mushroom->CurAttack());
    // Called directly in place of the clip's event, so the shot does not depend on the animation
    // reaching its shooting moment.
    mushroom->ShootEvent();
    const auto& shots = game::HeroSkillServices::Instance().SkillAiBases();
    ASSERT_EQ(shots.size(), 1u);
    const auto& spore = *shots.front();
    // Checks the class of the bullet that was built, which the skill id and the effect name below
    // would not prove.
    EXPECT_NE(dynamic_cast<const game::PoisonPoolBulletSkill*>(&spore), nullptr);
    EXPECT_EQ(spore.SkillId, 1000351);
    // rfind with position 0 can match only at the start of the name, so this is a prefix test and
    // anything appended to the name is accepted.
    EXPECT_EQ(spore.GO->Name().rfind("fxM31003Bullet0", 0), 0u) << spore.GO->Name();
    EXPECT_EQ(handedOver, 1);
    EXPECT_GT(spore.Position().y, 0.5f) << "from the muzzle, not the feet";
}

TEST_F(MonsterFixture, TheDeadSinkAndAreRecycledWithNothingLeftBehind) {
    auto slime = Spawn(Slime);
    // Gives the slime a running effect to clean up. Without it the checks on leftover effects
    // would pass for a death that cleans nothing.
    slime->PlayLoopEffect(0);
    ASSERT_TRUE(slime->LoopEffects[0]);
    const size_t loops = game::ParticleService::Instance().LoopParticleCount();
    slime->SubHp(slime->HP.MaxVal);
    // The test's own pointer keeps the slime object alive after recycling, so its emptied GO ends
    // the loop and its fields can still be read.
    for (int i = 0; i < 300 && slime->GO; ++i)
        Step();
    EXPECT_FALSE(slime->GO) << "the body sank and went back to its pool";
    EXPECT_TRUE(MonsterServices::Instance().Monsters().empty());
    EXPECT_TRUE(MonsterServices::Instance().Dying().empty());
    EXPECT_FALSE(slime->MonsterAnimatorEvent);
    for (const auto& effect : slime->LoopEffects)
        EXPECT_FALSE(effect);
    // The count was taken while the slime's loop was playing, so it is an upper limit and not an
    // exact figure.
    EXPECT_LE(game::ParticleService::Instance().LoopParticleCount(), loops);

    auto again = Spawn(Slime);
    EXPECT_TRUE(again->IsActive()) << "the pooled model serves the next slime";
    EXPECT_TRUE(again->MonsterAnimatorEvent);
    EXPECT_EQ(again->GO->GetComponentsInChildren<game::MonsterAnimatorEvent>(true).size(), 1u)
        << "the last slime's relay is gone, not stacked under the new one";
}

TEST_F(MonsterFixture, AnInstantFollowUpHurtLeavesNoEffectAtTheOrigin) {
    PlaceHero({50, 0, 52});
    auto slime = Spawn(Slime);
    slime->CheckAttack();
    ASSERT_TRUE(slime->CurAttack());
    // An instant follow-up (any hurt type but 1) with an effect named in its row.
    const auto* hurt = game::ConfigService::sharedInstance().Get<game::HurtConfig>(100001);
    auto& attack = const_cast<game::AttackConfig&>(slime->CurAttack()->AttackConfig);
    const std::vector<int> kept = attack.EndHurtConfigId;
    // The follow-up is read from the current attack, hence the CheckAttack above. Pointing the
    // attack at one known hurt row lets the test decide the kind of follow-up.
    attack.EndHurtConfigId = {100001};
    auto& row = const_cast<game::HurtConfig&>(*hurt);
    const std::string effect = row.Effect;
    const int type = row.HurtType;
    row.Effect = "Monster_hit";
    row.ABName = "MonsterCommon";
    row.HurtType = 0;
    const size_t loops = game::ParticleService::Instance().LoopParticleCount();
    slime->EndHurtBuff(Hero, true);
    // The count is compared with the one taken just before the call, so a single loop effect
    // started and left behind by the hurt would raise it.
    EXPECT_EQ(game::ParticleService::Instance().LoopParticleCount(), loops);
    attack.EndHurtConfigId = kept;
    row.Effect = effect;
    row.HurtType = type;
}

TEST_F(MonsterFixture, AMonsterRecycledBeforeItsPlacingLandsIsNeverPlaced) {
    // Created directly and with no step run, because the placing happens in a later frame and the
    // recycling has to come before it.
    auto monster = MonsterServices::Instance().CreateMonster(Goblin, 1, {50, 0, 50});
    ASSERT_TRUE(monster);
    MonsterServices::Instance().RecycleAll();  // the battle torn down in the spawn's frame
    // Counted after the recycling, so whatever appears during the three steps can only come from a
    // placing that still ran.
    const size_t effects = game::ParticleService::Instance().ParticleCount();
    Steps(3);
    EXPECT_EQ(monster->ActiveState, 0);
    EXPECT_FALSE(monster->IsActive());
    EXPECT_EQ(game::ParticleService::Instance().ParticleCount(), effects) << "no born effect";
}

TEST_F(MonsterFixture, AKnockBackBreaksOffTheAttackAndAKnockUpDoesNot) {
    auto goblin = Spawn(Goblin);
    goblin->CheckAttack();
    goblin->PlayAttack();
    ASSERT_TRUE(goblin->CurAttack()->IsInUse);
    // The knock-up comes first on purpose: it sets the drag to 0, so the knock-back below has
    // something to restore to GroundDrag.
    goblin->HitFly(5, 0.5f, {0, 0, 1});
    EXPECT_TRUE(goblin->CurAttack()->IsInUse);
    EXPECT_FLOAT_EQ(goblin->Rigidbody->Drag(), 0) << "in the air";
    goblin->HitBack(5, 0.5f, {0, 0, 1});
    EXPECT_FALSE(goblin->CurAttack()->IsInUse);
    EXPECT_FLOAT_EQ(goblin->MonsterMonoBase->AttackWaitTime, 0) << "the next attack may come at once";
    EXPECT_FLOAT_EQ(goblin->Rigidbody->Drag(), MonsterAi::GroundDrag);
}

TEST_F(MonsterFixture, TheTurnTaskSucceedsAtOnceForAnAttackThatNeverTurns) {
    PlaceHero({40, 0, 50});  // behind the golem's left
    auto golem = Spawn(Golem);
    golem->SetTarget(Hero, true);
    for (auto& attack : golem->AllAttacks) {
        attack->IsUsed = true;  // as if each had run since it was chosen
        // -1 marks an attack that never turns. All others are put on cooldown, which leaves the
        // draw a single outcome.
        if (attack->AttackConfig.IsLockDirection != -1) attack->CdTime = 10;
    }
    golem->CheckAttack();  // only the slam (100006, never turns) is usable
    ASSERT_EQ(golem->CurAttack()->AttackConfig.Id, 100006);
    const engine::Vec3 facing = golem->Forward();
    // Success without a turn matters because a task that waited for the golem to face the hero
    // would hold this attack back for good.
    EXPECT_TRUE(game::MTurnToTargetAct::Turn(*golem));
    EXPECT_EQ(golem->Forward(), facing);

    auto goblin = Spawn(Goblin, {60, 0, 50});
    goblin->SetTarget(Hero, true);
    goblin->CheckAttack();  // turns at once (IsLockDirection 0)
    // The first call does the turning and reports that it is not done. Only the next call finds
    // the goblin facing the hero and succeeds.
    EXPECT_FALSE(game::MTurnToTargetAct::Turn(*goblin));
    EXPECT_TRUE(game::MTurnToTargetAct::Turn(*goblin)) << "facing the hero after one step";
}

TEST_F(MonsterFixture, ClipEventsPushTheBodyAndSwapItsLoopingEffects) {
    auto slime = Spawn(Slime);
    game::MonsterAnimatorEvent& relay = *slime->MonsterAnimatorEvent;
    const engine::Vec3 forward = slime->Forward();
    // The part before the colon picks the direction, 1 for backwards and 0 for forwards. The part
    // after it is ten times the speed, so 50 gives 5.
    relay.AddVelocity("1:50");
    EXPECT_NEAR(glm::length(slime->Rigidbody->Velocity() + forward * 5.0f), 0, 1e-4f) << "backwards at 5";
    // Replaces the velocity and does not add to it: adding 5 forwards to the 5 backwards would
    // have left the body standing still.
    relay.AddVelocity("0:50");
    EXPECT_NEAR(glm::length(slime->Rigidbody->Velocity() - forward * 5.0f), 0, 1e-4f);

    relay.JumpToTarget(0.5f);  // without its data prepared: nothing
    EXPECT_NEAR(slime->Rigidbody->Velocity().y, 0, 1e-4f);

    relay.PlayLoopEffect(0);
    const auto first = slime->LoopEffects[0];
    relay.PlayLoopEffect(0);
    EXPECT_TRUE(slime->LoopEffects[0]);
    // Fails only if the first effect is still showing while the slot holds another one. Getting
    // the same object back from the pool is fine.
    EXPECT_FALSE(first && first->ActiveInHierarchy() && slime->LoopEffects[0] != first)
        << "the first went back";
    relay.PlayLoopEffect(2);
    // -1 stops the effects of all slots, here 0 and 2, where other values name one slot.
    relay.StopLoopEffect(-1);
    for (const auto& effect : slime->LoopEffects)
        EXPECT_FALSE(effect);
}

TEST_F(MonsterFixture, AChargingBoarStartsItsChargeFromAfar) {
    PlaceHero({50, 0, 60});  // within its sight, beyond the charge's reach
    auto boar = Spawn(20010, {50, 0, 50});
    std::shared_ptr<AttackBase> charge;
    for (auto& attack : boar->AllAttacks) {
        attack->IsUsed = true;  // whatever the spawn chose counts as run
        if (attack->AttackConfig.UseCon == 1)
            charge = attack;
        else
            attack->CdTime = 100;  // only the charge can be chosen
    }
    ASSERT_TRUE(charge);
    // The charge is the one attack left both unused and ready. If the spawn chose another, that
    // one counts as run and the next draw can only give the charge.
    charge->IsUsed = false;
    charge->CdTime = 0;
    // Starting an attack sets its cooldown, so a value above 0 is the sign that the charge began.
    // The wait is at most five seconds.
    for (int i = 0; i < 150 && charge->CdTime <= 0; ++i)
        Step();
    EXPECT_GT(charge->CdTime, 0)
        << "the chosen charge was started, not left waiting for a reach it never needs";
}

}  // namespace
