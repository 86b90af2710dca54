// The battle hero on the real engine, the cooked tables and the HeroCommom bundle (its rig, parts, moves
// and tree).

#include <unistd.h>
#include <filesystem>

#include "engine/behavior/BehaviorTreeHost.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/AttributeServices.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroAnimatorBase.h"
#include "game/actors/hero/HeroAnimatorEvent.h"
#include "game/actors/hero/HeroMonoBase.h"
#include "game/actors/hero/HeroServices.h"
#include "game/actors/hero/HeroTasks.h"
#include "game/battle/BattleServices.h"
#include "game/battle/EquipServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/HeroSkill.h"
#include "game/combat/buffs/BuffBase.h"
#include "game/combat/input/InputServices.h"
#include "game/config/AttackTables.h"
#include "game/config/RoleTables.h"
#include "game/frame/EventServices.h"
#include "game/frame/TagAndLayerHelper.h"
#include "game/frame/save/DataSaveHelper.h"
#include "game/frame/save/HeroSkillSaveData.h"
#include "tests/game/actors/RoleFixture.h"

using namespace game;
using roletest::RoleFixture;

namespace {

constexpr int RoleLayer = TagAndLayerHelper::Role;
/// The middle of the fixture's tile.
constexpr engine::Vec3 TileCentre{50, 0, 50};

/// A timed buff for the tests, in place of the battle's own kinds: its effect every step, its end after
/// `duration` seconds of battle time.
class StepBuff final : public BuffBase {
public:
    // The three callbacks go to the base class, which runs them; this class keeps nothing but the
    // remaining time.
    StepBuff(float duration, Act add, Act effect, Act end)
        : BuffBase(std::move(add), std::move(effect), std::move(end)), _left(duration) {}
    // Time is taken off before the effect runs, so the step that uses up the duration still
    // applies it: with 1 second and steps of 0.4, the effect runs at 0.6, 0.2 and -0.2 left, and
    // then IsEnd is true.
    void UpdateBuff(float tickTime) override {
        _left -= tickTime;
        OnBuffEffect();
    }
    bool IsEnd() override { return _left <= 0; }

private:
    float _left;
};

/// The real hero on a save of the test's own, on the fixture's flat tile, in a chapter's fight.
class HeroTest : public RoleFixture {
protected:
    // The test name and process id give each test a save folder of its own, so parallel runs do
    // not share progress. The path has to be set before LoadData, and the app has to run before
    // the role fixture builds its world in it.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _save = std::filesystem::path(::testing::TempDir()) /
                ("norvane-hero-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(_save);
        DataSaveHelper::SetSavePath(_save);
        _app = roletest::OffscreenApp(NORVANE_COOKED_DATA);
        RoleFixture::SetUp();
        RegisterHeroClasses();
        DataSaveHelper::LoadData();
        AttributeServices::Instance().InitData();
        PlayerDataServices::Instance().PlayerLevel.SetValue(1);
        EquipServices::Instance().InitEquipsdata();
        BattleServices::Instance().CurGameType = GameType::Level;
        BattleServices::Instance().IsInFight = true;
        // The ground the hero's body stands on, under the fixture's navigation tile.
        engine::GameObject& ground = engine::Runtime::Get().CreateObject("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y 0, level with the tile
        // centre. It spans -50 to 150 in x and z, which covers the far monster at z 80 too.
        ground.GetTransform().SetPosition({50, -0.5f, 50});
        ground.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
        // The factory is static and shared by all roles, so TearDown sets it back to null. It
        // ignores the first number it gets, because StepBuff acts on every step and not at an
        // interval.
        RoleAiBase::Buffs().IntervalTime = [](float, float duration, BuffBase::Act add, BuffBase::Act effect,
                                              BuffBase::Act end) {
            return std::make_shared<StepBuff>(duration, std::move(add), std::move(effect), std::move(end));
        };
    }
    // Heroes are recycled first, while the world they stand in still exists. Flow is static and
    // its hooks may capture locals of the finished test, so it is emptied here. The save folder
    // goes last, after the app.
    void TearDown() override {
        HeroServices::Instance().RecycleAll();
        HeroAi::Flow = {};
        RoleAiBase::Buffs().IntervalTime = nullptr;
        RoleFixture::TearDown();
        _app.reset();
        std::filesystem::remove_all(_save);
    }
    // The start position has to be set before InitPos, which places the hero by it. The body
    // reaches the tile during the first frames, so tests that measure distances run two or three
    // frames before they note a position.
    static std::shared_ptr<HeroAi> MakeHero() {
        auto& heroes = HeroServices::Instance();
        heroes.CreateMyHero();
        std::shared_ptr<HeroAi> hero = heroes.GetMyHero();
        hero->SetStartPos(TileCentre);
        hero->InitPos();
        return hero;
    }
    /// One frame of the game: the battle step (as the game controller runs it), then the engine's frame.
    static void BattleFrame() {
        // The battle step runs first, so the movement and animator values it sets take part in the
        // engine frame that follows.
        BattleServices::Instance().Update();
        Frame();
    }
    static void BattleFrames(int count) {
        for (int i = 0; i < count; ++i)
            BattleFrame();
    }
    static bool IsMoving(const HeroAi& hero) { return hero.AiAnimator->Animator->GetBool("IsMove"); }
    // Reads the physics setting of the role layer against itself. It is global to the world, so a
    // roll that failed to restore it would let all roles walk through each other.
    static bool RolesPassThrough() {
        return engine::PhysicsWorld::Get().GetIgnoreLayerCollision(RoleLayer, RoleLayer);
    }

private:
    std::filesystem::path _save;
    std::unique_ptr<engine::App> _app;
};

// Checks the state that activation leaves behind: model, links back to the hero, tree, full health
// and mana, and the born protection that shields a new hero from light hits.
TEST_F(HeroTest, ActivatesOnTheDressedModelWithFullStatsAndSpawnProtection) {
    auto hero = MakeHero();
    ASSERT_TRUE(hero->IsActive());
    EXPECT_TRUE(hero->GO->CompareTag(TagAndLayerHelper::Player)) << "the doors know the player by its tag";
    ASSERT_TRUE(hero->HeroMonoBase);
    EXPECT_EQ(hero->HeroMonoBase->GetParent(), hero);
    EXPECT_TRUE(hero->HeroAnimatorEvent) << "the relay sits on the model's animator";
    ASSERT_TRUE(hero->Tree) << "the hero's tree from the pool";
    EXPECT_EQ(hero->MP.CurrentVal, 1000);
    EXPECT_EQ(hero->HP.CurrentVal, hero->HP.MaxVal);
    EXPECT_GT(hero->HP.MaxVal, 0);
    EXPECT_EQ(hero->ControlState->BornState(), ControlStateEnum::NoBeHit);
    EXPECT_EQ(hero->CanAttackTagList, std::vector<std::string>{"Monster"});
    EXPECT_EQ(hero->CurControlState, HeroControlState::Input) << "a fresh save steers by hand";
    // There is a loop effect slot for each effect of the model's config, so clip events can use
    // the config's index directly.
    EXPECT_EQ(hero->LoopEffects.size(), hero->ModelConfig->Effect.size());
}

// Expects movement at full speed from the first frame, while the turn takes several. The z check
// shows that the hero slides along the stick and not along its old facing.
TEST_F(HeroTest, TheStickWalksTheHeroAtItsSpeedAndTurnsItTowardTheStick) {
    auto hero = MakeHero();
    BattleFrames(3);
    const engine::Vec3 start = hero->Position();
    InputServices::Instance().MoveDirection = {1, 0, 0};
    InputServices::Instance().MoveDistance = 1;
    BattleFrame();
    EXPECT_NEAR(hero->Position().x - start.x, 9.0f / 30, 1e-3f) << "speed 9, a frame of 1/30 s";
    EXPECT_NEAR(hero->Position().z, start.z, 1e-3f);
    EXPECT_TRUE(IsMoving(*hero));
    BattleFrames(20);
    EXPECT_GT(hero->Forward().x, 0.95f) << "turned toward the stick over a few frames";

    // The direction is left at x 1 on purpose: the distance alone decides whether the stick is in
    // use.
    InputServices::Instance().MoveDistance = 0;
    BattleFrames(10);
    EXPECT_FALSE(IsMoving(*hero));
    const engine::Vec3 stopped = hero->Position();
    // The fight is closed before the stick is pushed again, so any movement in the next frame
    // would come from input that ignored the flag.
    BattleServices::Instance().IsInFight = false;
    InputServices::Instance().MoveDistance = 1;
    BattleFrame();
    EXPECT_NEAR(glm::length(hero->Position() - stopped), 0, 1e-3f)
        << "outside the fight the stick does nothing";
    // The input service outlives the test, so the stick is released for the tests that follow.
    InputServices::Instance().MoveDistance = 0;
}

TEST_F(HeroTest, ManaRegeneratesAndNeverLeavesItsRange) {
    auto hero = MakeHero();
    hero->UseMp(300);
    // 1000 less 300 leaves 700, and 300 frames at 1/30 second are ten seconds; reaching 710 means
    // one mana per second.
    BattleFrames(300);  // ten seconds of battle time
    EXPECT_NEAR(hero->MP.CurrentVal, 710, 0.5f);
    // Both ends are clamped: 30 less 50 stops at 0, and 5000 on top stops at 1000. No frame runs
    // in between, so regeneration cannot blur the exact values.
    hero->MP.CurrentVal = 30;
    hero->UseMp(50);
    EXPECT_EQ(hero->MP.CurrentVal, 0);
    hero->RecoverMp(5000);
    EXPECT_EQ(hero->MP.CurrentVal, 1000);
}

// Repeated picks of one element stay in one slot. The first three move through skills 10021, 10022
// and 10023; the fourth and fifth find no further skill and raise TempLevel to 2 instead.
TEST_F(HeroTest, ElementPicksEquipTheirSkillsInOneSlotThenRaiseItsLevel) {
    auto hero = MakeHero();
    std::vector<int> changed;
    EventServices::AddListener<int>(
        CustomEventType::HeroSkillChange,
        EventCallBack<int>(ListenerToken::Make(), [&](int slot) { changed.push_back(slot); }));
    std::vector<int> ids;
    for (int pick = 0; pick < 5; ++pick) {
        hero->AddElement(ElementType::Bing, 1);
        ASSERT_EQ(hero->EquipedSkills.size(), 1u);
        ids.push_back(hero->EquipedSkills[0]->HeroSkillSaveData().Id);
    }
    EXPECT_EQ(ids, (std::vector<int>{10021, 10022, 10023, 10023, 10023}));
    EXPECT_EQ(hero->EquipedSkills[0]->TempLevel, 2);
    // Five picks give three announcements, all for slot 0: a new skill in the slot is broadcast, a
    // raised level is not.
    EXPECT_EQ(changed, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(hero->Elements[ElementType::Bing], 5);

    hero->AddElement(ElementType::Lei, 1);
    hero->AddElement(ElementType::Huo, 1);
    // The second and third elements fill the remaining slots and are announced too, so the record
    // is emptied before the fourth element, which has to stay silent.
    changed.clear();
    hero->AddElement(ElementType::Tu, 1);
    EXPECT_EQ(hero->EquipedSkills.size(), 3u) << "a fourth element while three slots are taken only counts";
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(hero->Elements[ElementType::Tu], 1);
}

TEST_F(HeroTest, TouchesSwitchTheModeOnlyForAPlayerWhoLetsTheHeroFight) {
    auto& heroes = HeroServices::Instance();
    auto hero = MakeHero();
    struct Case {
        HeroControlState saved;
        HeroControlState afterEnd;
    };
    for (const Case& c : {Case{HeroControlState::Auto, HeroControlState::Auto},
                          Case{HeroControlState::Input, HeroControlState::Input}}) {
        // The saved mode and the current one are separate. A touch switches the current one to
        // Input, and lifting the finger brings back what was saved, so an Auto player returns to
        // Auto.
        heroes.SetHeroControlState(c.saved);
        EventServices::Broadcast(CustomEventType::InputTouchBegin);
        EXPECT_EQ(hero->CurControlState, HeroControlState::Input);
        EventServices::Broadcast(CustomEventType::InputTouchEnd);
        EXPECT_EQ(hero->CurControlState, c.afterEnd);
    }
    heroes.SetHeroControlState(HeroControlState::Input);
    // Inside a passage the hero steers itself even though Input is saved, and a touch may not take
    // over. Leaving it restores the saved mode.
    hero->SetIsInPass(true);
    EXPECT_EQ(hero->CurControlState, HeroControlState::Auto) << "a door's passage is walked on its own";
    EventServices::Broadcast(CustomEventType::InputTouchBegin);
    EXPECT_EQ(hero->CurControlState, HeroControlState::Auto);
    hero->SetIsInPass(false);
    EXPECT_EQ(hero->CurControlState, HeroControlState::Input);

    BattleServices::Instance().CurGameType = GameType::Idle;
    EXPECT_EQ(heroes.GetHeroControlState(), HeroControlState::Auto) << "the idle battle fights on its own";
    BattleServices::Instance().CurGameType = GameType::Level;
}

// Follows one roll from request to end of cooldown, and shows that a request made while cooling is
// dropped, not stored for later.
TEST_F(HeroTest, ARollMovesTheHeroThroughOtherRolesThenCoolsDown) {
    auto hero = MakeHero();
    BattleFrames(3);
    const engine::Vec3 start = hero->Position();
    EventServices::Broadcast<engine::Vec3>(CustomEventType::InputRoll, engine::Vec3(0, 0, 1));
    // Checked before a frame has run: the collisions between roles are already off when the
    // request returns.
    EXPECT_TRUE(RolesPassThrough());
    BattleFrame();
    EXPECT_TRUE(hero->ControlState->InInRoll());
    // Together with the frame before, this makes 16 frames or about 0.53 seconds, enough for the
    // 0.4 second roll to end but not its cooldown.
    BattleFrames(15);
    EXPECT_FALSE(hero->ControlState->InInRoll());
    EXPECT_FALSE(RolesPassThrough());
    EXPECT_NEAR(hero->Position().z - start.z, 6, 0.6f) << "0.4 s at roll speed 15";
    EXPECT_TRUE(hero->IsWaitToRoll());
    const engine::Vec3 rolled = hero->Position();
    EventServices::Broadcast<engine::Vec3>(CustomEventType::InputRoll, engine::Vec3(0, 0, 1));
    BattleFrame();
    EXPECT_FALSE(hero->ControlState->InInRoll()) << "a roll asked for while it cools is ignored";
    BattleFrames(30);
    EXPECT_FALSE(hero->IsWaitToRoll());
    // A stored request would have started once the cooldown ran out during these 30 frames, so
    // standing still is the proof that it was dropped.
    EXPECT_NEAR(glm::length(hero->Position() - rolled), 0, 0.05f);
}

// The end of a roll normally restores the collisions, but neither a dead nor a recycled hero gets
// that far. Both ways out therefore have to restore them on their own, at once and without a
// further frame.
TEST_F(HeroTest, ARollCutShortByDeathOrRecyclingLetsRolesCollideAgain) {
    for (bool recycle : {false, true}) {
        BattleServices::Instance().IsInFight = true;  // the fall before stopped it
        auto hero = MakeHero();
        BattleFrames(2);
        hero->InputRollEvent({1, 0, 0});
        BattleFrame();
        ASSERT_TRUE(RolesPassThrough());
        if (recycle) {
            HeroServices::Instance().RecycleAll();
        } else {
            hero->HP.CurrentVal = 0;
            hero->Die();
        }
        EXPECT_FALSE(RolesPassThrough()) << (recycle ? "recycled" : "dead") << " mid-roll";
        HeroServices::Instance().RecycleAll();
    }
}

TEST_F(HeroTest, ASkillEventCastsTheChosenSkillOnceAndNothingWithoutOne) {
    auto hero = MakeHero();
    hero->AddElement(ElementType::Lei, 1);
    std::shared_ptr<HeroSkill> aimed = hero->EquipedSkills.at(0);
    aimed->MpUse = 100;
    int casts = 0;
    // Flow's hooks stand in for choosing and releasing a skill, so the test sees the hero's own
    // part: remembering the choice, paying the mana and forgetting it again. The lambda holds a
    // shared pointer until TearDown empties Flow.
    HeroAi::Flow.CurrentSkill = [aimed] { return aimed; };
    HeroAi::Flow.StartSkill = [&](HeroSkill& skill, HeroAi&, engine::Vec3, float, engine::Vec3) {
        EXPECT_EQ(&skill, aimed.get());
        ++casts;
        return true;
    };
    hero->HeroAnimatorEvent->SkillEvent(0);
    EXPECT_EQ(casts, 0) << "no cast began: the event is ignored";

    // UseSkill stores the choice, and the first event uses it up, so the second finds none. The
    // cost of 100 is taken once, at the release, which leaves 900 of 1000.
    hero->UseSkill();
    EXPECT_EQ(hero->ChooseSkill(), aimed);
    hero->HeroAnimatorEvent->SkillEvent(0);
    hero->HeroAnimatorEvent->SkillEvent(0);
    EXPECT_EQ(casts, 1) << "the second event of one cast releases nothing";
    EXPECT_EQ(hero->MP.CurrentVal, 900);
    EXPECT_EQ(hero->ChooseSkill(), nullptr);
}

// The limit includes its own value: mana equal to MpUse is enough and half a point less is not.
// The last row has full mana, so cooling alone is what refuses the cast.
TEST_F(HeroTest, ASkillCanBeCastWithManaEqualToItsCostAndNotWhileCooling) {
    auto hero = MakeHero();
    hero->AddElement(ElementType::Lei, 1);
    HeroSkill& skill = *hero->EquipedSkills.at(0);
    ASSERT_GT(skill.MpUse, 0);
    struct Case {
        float mp;
        bool cooling;
        bool usable;
    };
    for (const Case& c : {Case{skill.MpUse, false, true}, Case{skill.MpUse - 0.5f, false, false},
                          Case{HeroAi::MaxMp, true, false}}) {
        hero->MP.CurrentVal = c.mp;
        skill.IsCDing = c.cooling;
        EXPECT_EQ(skill.CanUseSKill(), c.usable) << "mana " << c.mp << (c.cooling ? ", cooling" : "");
    }
}

// A clip can still send events after its hero went back to the pool. The shared pointer keeps the
// object alive here, so the calls land on a valid but inactive hero and must do nothing.
TEST_F(HeroTest, ARecycledHerosLateClipEventsHitNothing) {
    auto hero = MakeHero();
    auto monster = MakeRole(hero->Position() + engine::Vec3(0, 0, 1.5f));
    monster->GO->SetTag(std::string(TagAndLayerHelper::Monster));
    int searches = 0;
    // Counts searches and finds nothing, so zero shows that the attack event stopped before it
    // looked for targets at all.
    HeroAi::Flow.FindColliders = [&](const ColliderFindConfig&, engine::Transform&, uint32_t) {
        ++searches;
        return std::vector<engine::Collider*>{};
    };
    HeroServices::Instance().RecycleAll();
    EXPECT_NO_THROW(hero->AttackEvent(0));
    EXPECT_EQ(searches, 0);
    const float health = monster->HP.CurrentVal;
    const AttackConfig* swing = ConfigService::sharedInstance().Get<AttackConfig>(2000);
    ASSERT_NE(swing, nullptr);
    // Calls the damage step directly with a real attack row, since a hit already on its way would
    // skip the search; the recycled hero has to be refused here as well.
    hero->HurtTarget(monster, *swing, 1);
    EXPECT_EQ(monster->HP.CurrentVal, health);
}

TEST_F(HeroTest, TheHerosTreeStandsByInAutoModeWithNoMonstersAndFallsOnce) {
    HeroServices::Instance().SetHeroControlState(HeroControlState::Auto);
    auto hero = MakeHero();
    ASSERT_EQ(hero->CurControlState, HeroControlState::Auto);
    BattleFrames(2);  // the warp onto the tile
    const engine::Vec3 start = hero->Position();
    BattleFrames(30);
    const engine::Vec3 moved = hero->Position() - start;
    // Height is left out of the distance, because the body may still settle on the ground without
    // the hero having walked.
    EXPECT_NEAR(glm::length(engine::Vec3(moved.x, 0, moved.z)), 0, 0.05f) << "nothing to fight: it stands by";
    EXPECT_TRUE(hero->IsActive());
    int falls = 0;
    // Adds one for each broadcast of false and nothing for true, so it counts how often the
    // controls were closed.
    EventServices::AddListener<bool>(
        CustomEventType::HandShankSiwtch,
        EventCallBack<bool>(ListenerToken::Make(), [&](bool open) { falls += !open; }));
    // Health is emptied without calling Die, so the tree itself has to notice it. Five frames give
    // it the chance to fall more than once, which the count of one rules out.
    hero->HP.CurrentVal = 0;
    BattleFrames(5);
    EXPECT_FALSE(hero->IsActive()) << "the tree's fall branch";
    EXPECT_EQ(falls, 1);
    EXPECT_FALSE(BattleServices::Instance().IsInFight);
    HeroServices::Instance().ResurgenceMyHero();
    EXPECT_TRUE(hero->IsActive());
    EXPECT_EQ(hero->HP.CurrentVal, hero->HP.MaxVal);
    EXPECT_EQ(hero->MP.CurrentVal, 1000);
}

// Between two waves the hero has nothing to chase and stands by; the next wave may be of monsters that
// wait where they were placed, out of the hero's reach, so standing by must give way to the chase.
TEST_F(HeroTest, TheHeroStandingByGoesAfterAMonsterThatAppearsOutOfReach) {
    HeroServices::Instance().SetHeroControlState(HeroControlState::Auto);
    std::shared_ptr<RoleAiBase> wave;
    // The hook reads the wave variable by reference: it returns null while the hero stands by, and
    // the monster as soon as the variable is assigned, with no change to the hook.
    HeroAi::Flow.FindClosestTarget = [&](engine::Vec3, const std::vector<std::string>&) { return wave; };
    auto hero = MakeHero();
    BattleFrames(30);  // the warp, then nothing to fight
    const engine::Vec3 monsterAt = TileCentre + engine::Vec3(0, 0, 30);
    auto monster = MakeRole(monsterAt);
    monster->GO->SetTag(std::string(TagAndLayerHelper::Monster));
    wave = monster;
    const float before = glm::length(monsterAt - hero->Position());
    BattleFrames(60);
    EXPECT_EQ(hero->Target(), monster);
    EXPECT_TRUE(IsMoving(*hero));
    // Sixty frames are two seconds, in which speed 9 could cover up to 18 units. Asking for 5
    // leaves room for the turn and for the tree to change its mind.
    EXPECT_LT(glm::length(monsterAt - hero->Position()), before - 5) << "it walks toward the monster";
}

TEST_F(HeroTest, ClosestHeroQueriesKeepTheEarlierOnATie) {
    auto& heroes = HeroServices::Instance();
    // Neither hero is given a start position, so both stand on the same spot and every distance to
    // them is equal; the order of creation has to decide.
    auto first = heroes.CreateHeroAi();
    auto second = heroes.CreateHeroAi();
    BattleFrames(2);
    const engine::Vec3 at = first->Position();
    EXPECT_EQ(heroes.FindClosestHero(at + engine::Vec3(0, 0, 1)), first);
    EXPECT_EQ(heroes.FindClosestHeroWithOut(at, first->Identify), second);
    // The limit is a squared distance: 50 units away is 2500, far above 4, so no hero qualifies
    // and the answer is null.
    EXPECT_EQ(heroes.FindClosestHeroByDisSqr(at + engine::Vec3(50, 0, 0), 4), nullptr);
    second->MP.CurrentVal = 0;
    // The mana goes to the hero with that number, and the unknown number -5 is passed over without
    // harm. No frame follows, so regeneration adds nothing to the 10.
    heroes.RecoverMpByKill(second->Identify, 10);
    heroes.RecoverMpByKill(-5, 10);
    EXPECT_EQ(second->MP.CurrentVal, 10);
    EXPECT_EQ(first->MP.CurrentVal, 1000);
}

// The warning is sent on a change of side, not on every change of health: 31 to 30 shows it, 30 to
// 31 hides it, and 20 to 25 stays low and sends nothing.
TEST_F(HeroTest, HealthCrossingThirtyPercentTogglesTheLowHealthWarning) {
    auto hero = MakeHero();
    std::vector<int> warnings;
    EventServices::AddListener<int>(
        CustomEventType::ShowLowHpWarn,
        EventCallBack<int>(ListenerToken::Make(), [&](int on) { warnings.push_back(on); }));
    // A maximum of 100 turns the thirty percent limit into a health of exactly 30.
    hero->HP = Attribute(100);
    hero->HP.CurrentVal = 31;
    hero->SubHp(1);
    EXPECT_EQ(warnings, std::vector<int>{1}) << "30 of 100 is low";
    hero->RecoverHp(1, 0);
    EXPECT_EQ(warnings, (std::vector<int>{1, 0}));
    hero->HP.CurrentVal = 20;
    warnings.clear();
    hero->RecoverHp(5, 0);
    EXPECT_TRUE(warnings.empty()) << "still low: nothing to hide";
}

// The velocities are read right after each call, before a physics step can slow the body or
// gravity act on it. Both calls set the velocity outright: nothing of the push along x remains
// after the launch.
TEST_F(HeroTest, KnockBackAndLaunchPushTheBodyAndDropTheTarget) {
    auto hero = MakeHero();
    BattleFrames(2);
    hero->HitBack(2, 0.5f, {1, 0, 0});
    EXPECT_EQ(hero->Rigidbody->Velocity(), engine::Vec3(10, 0, 0));
    EXPECT_EQ(hero->TargetValue(), HeroAi::FreeTarget);
    hero->HitFly(4, 0.5f, {0, 0, 1});
    EXPECT_EQ(hero->Rigidbody->Velocity(), engine::Vec3(0, 22.5f, 4));
    // The launch goes toward positive z and the hero looks toward negative z, back to where the
    // blow came from.
    EXPECT_NEAR(hero->Forward().z, -1, 1e-4f) << "it faces the blow";
}

}  // namespace
