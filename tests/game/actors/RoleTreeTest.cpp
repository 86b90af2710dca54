// The tree pool, the shared variable "AI" and the role tasks, on trees built here from JSON.

#include <nlohmann/json.hpp>

#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/BehaviorTreeHost.h"
#include "game/actors/tree/BehaviorTreeService.h"
#include "game/battle/BattleServices.h"
#include "game/combat/HeroSkill.h"
#include "game/config/SkillTables.h"
#include "game/frame/save/HeroSkillSaveData.h"
#include "tests/game/actors/RoleFixture.h"

using namespace game;
using engine::TaskStatus;
using roletest::RoleFixture;
using roletest::TestRole;

namespace {

/// A role tree of one task under the root: `task` is a node's JSON.
std::string TreeWith(const std::string& task) {
    // Declares AI as an object variable, the one through which the tasks reach their role. The
    // last brace closes the outer object, so the task has to be a complete JSON node.
    return R"({"variables": {"AI": {"type": "object"}}, "root": )" + task + "}";
}

/// Trees by resource path, as the game's resources would give them.
std::map<std::string, std::string>& Trees() {
    // Shared by all tests in the process and not cleared between them, so a test that needs its
    // own tree adds it under its own name.
    static std::map<std::string, std::string> trees;
    return trees;
}

/// A role that notes how many trees its pool held at the moment it was recycled.
class CountingRole final : public TestRole {
public:
    std::string TreeName;
    // Starts at a number the pool does not hold here, so that a 0 read later proves Recycle ran.
    size_t PooledAtRecycle = 99;

    void Recycle() override {
        // The base goes first, so that a tree it handed back at once would already be in the
        // count.
        TestRole::Recycle();
        PooledAtRecycle = BehaviorTreeService::Instance().Count(TreeName);
    }
};

/// A monster to the tasks, with a rank and an attack that may lock its facing.
class TestMonster final : public TestRole, public TreeMonster {
public:
    // Rank and lock are plain fields behind the interface the tasks ask, so a test can change them
    // between two frames.
    MonsterType MonsterRank = MonsterType::General;
    bool Locked = false;
    MonsterType Rank() const override { return MonsterRank; }
    bool IsAttackDirectionLocked() const override { return Locked; }
    bool StartMovingAttack() override { return false; }
};

/// A hero to the tasks: a skill interval and the skills it could cast now.
class TestHero final : public TestRole, public TreeHero {
public:
    // Below 0 means the interval has run out, so a new hero is due for a skill on its first tick.
    float Interval = -1;
    bool Pending = false;
    std::vector<std::shared_ptr<HeroSkill>> Ready;  ///< what CheckCanUseSkill finds
    std::vector<std::shared_ptr<HeroSkill>> Usable;
    int Resets = 0;

    float SkillIntervalTimer() const override { return Interval; }
    bool AutoSkillPending() const override { return Pending; }
    void SetAutoSkillPending(bool pending) override { Pending = pending; }
    void ResetSkillInterval() override {
        ++Resets;
        // A positive interval makes the next ticks skip the skill choice until a test sets it
        // below 0 again.
        Interval = 2.5f;
    }
    // Copies the list, because the choice removes entries from Usable. Ready stays whole for the
    // next search and for comparison.
    void CheckCanUseSkill() override { Usable = Ready; }
    std::vector<std::shared_ptr<HeroSkill>>& UsableSkills() override { return Usable; }
    float GetAttackDis() override { return 3; }
};

class RoleTreeTest : public RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        // Replaces the game's resources with the map above. An unknown path gives null rather than
        // an exception, which lets a test see how the pool deals with a missing tree.
        BehaviorTreeService::SetTreeSource(
            [](const std::string& path) -> std::shared_ptr<const nlohmann::ordered_json> {
                auto found = Trees().find(path);
                if (found == Trees().end()) return nullptr;
                return std::make_shared<const nlohmann::ordered_json>(
                    nlohmann::ordered_json::parse(found->second));
            });
        // The pool puts "BehaviorTree/" before a tree's name to get its path. The two standard
        // trees are set for each test because Preload builds both.
        Trees()["BehaviorTree/HeroBehaviorTree"] = TreeWith(R"({"class": "RIsActiveCon"})");
        Trees()["BehaviorTree/MonsterBehaviorTree"] = TreeWith(R"({"class": "RIsActiveCon"})");
    }
    /// Puts a tree of that name on the role and ticks it once (the frame's tree runner).
    static TaskStatus TickOnce(RoleAiBase& role, const std::string& name) {
        // Binding does not run the tree; the frame after it does. The status is read through the
        // role afterwards, so this does not suit a tree that recycles its own role, since the role
        // then has no tree left.
        role.BindTree(name);
        Frame();
        return role.Tree->Tree()->Status();
    }
};

TEST_F(RoleTreeTest, ThePoolIsToppedUpWhenItRunsLow) {
    auto& pool = BehaviorTreeService::Instance();
    pool.Preload();
    EXPECT_EQ(pool.Count(BehaviorTreeService::HeroTree), 5u);
    EXPECT_EQ(pool.Count(BehaviorTreeService::MonsterTree), 20u);

    // Takes 20 down to 5, which does not yet trigger a refill.
    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(pool.Get(BehaviorTreeService::MonsterTree));
    EXPECT_EQ(pool.Count(BehaviorTreeService::MonsterTree), 5u);
    // The next one does: 5 - 1 leaves 4, and 5 new trees make 9.
    pool.Get(BehaviorTreeService::MonsterTree);
    EXPECT_EQ(pool.Count(BehaviorTreeService::MonsterTree), 9u);

    // The hero pool has smaller numbers: 5 falls to 3 without a refill, and the third Get leaves 2
    // and adds 2, which makes 4.
    pool.Get(BehaviorTreeService::HeroTree);
    pool.Get(BehaviorTreeService::HeroTree);
    EXPECT_EQ(pool.Count(BehaviorTreeService::HeroTree), 3u);
    auto hero = pool.Get(BehaviorTreeService::HeroTree);
    EXPECT_EQ(pool.Count(BehaviorTreeService::HeroTree), 4u);
    // The tree carries its pool's name, since Push is given nothing but the tree.
    EXPECT_EQ(hero->Name(), BehaviorTreeService::HeroTree);
}

TEST_F(RoleTreeTest, ATreeNeverPreloadedIsMadeEachTimeUntilOneComesBack) {
    Trees()["BehaviorTree/BossTree"] = TreeWith(R"({"class": "RIsDieCon"})");
    auto& pool = BehaviorTreeService::Instance();
    // No stock is built for a name outside Preload: both calls make a new tree and the count stays
    // at 0.
    auto first = pool.Get("BossTree");
    auto second = pool.Get("BossTree");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(pool.Count("BossTree"), 0u);
    pool.Push(first);
    EXPECT_EQ(pool.Count("BossTree"), 1u);
    // A returned tree is handed out again before a new one is made.
    EXPECT_EQ(pool.Get("BossTree"), first);
    EXPECT_EQ(pool.Count("BossTree"), 0u);

    // A tree that cannot be loaded gives null and a log entry with its full path.
    EXPECT_EQ(pool.Get("NoSuchTree"), nullptr);
    EXPECT_TRUE(LoggedContaining("BehaviorTree/NoSuchTree"));
}

TEST_F(RoleTreeTest, ATreeThatRecyclesItsOwnerReturnsToThePoolAfterItsTick) {
    // The condition lets the sequence go on to the death task, which recycles the role from inside
    // the tree's own tick.
    Trees()["BehaviorTree/DeathTree"] =
        TreeWith(R"({"class": "Sequence", "children": [{"class": "RIsDieCon"}, {"class": "RDieAct"}]})");
    // Built by hand because the role has to be a CountingRole; Active puts it into play.
    auto role = std::make_shared<CountingRole>();
    role->TreeName = "DeathTree";
    role->Active(0);
    role->PlaceAt({50, -3, 50});  // below the ground already: the first sink recycles it
    // Both lines are needed: health of 0 passes the condition, and the flag lets the death task
    // sink the body instead of waiting for the clip.
    role->HP.CurrentVal = 0;
    role->IsDieAct = true;
    role->BindTree("DeathTree");
    // A weak reference, so that the test does not keep the tree alive itself. It can still be
    // compared later because the pool owns the tree by then.
    std::weak_ptr<engine::BehaviorTree> tree = role->Tree->Tree();

    Frame();
    EXPECT_FALSE(role->GO);
    EXPECT_FALSE(role->Tree);
    EXPECT_EQ(role->PooledAtRecycle, 0u);  // still ticking when its task recycled the role
    auto& pool = BehaviorTreeService::Instance();
    // Has to hold before Get, which would otherwise make a new tree and leave the checks below
    // looking at the wrong one.
    ASSERT_EQ(pool.Count("DeathTree"), 1u);
    auto pooled = pool.Get("DeathTree");
    EXPECT_EQ(pooled, tree.lock());
    // A pooled tree keeps nothing of its last role: it is switched off, has no owner, its status
    // is reset and its AI variable is empty.
    EXPECT_FALSE(pooled->Enabled());
    EXPECT_FALSE(pooled->Owner());
    EXPECT_EQ(pooled->Status(), TaskStatus::Inactive);
    EXPECT_EQ(pooled->Variables().GetObject<RoleAiBase>("AI"), nullptr);
}

TEST_F(RoleTreeTest, TheVariableFollowsWhicheverRoleItHoldsAndRefusesOtherKinds) {
    engine::SharedVariables variables;
    variables.Declare("AI", engine::VariableType::Object, engine::ObjectRef{});
    // Bound by name once. Later calls have to follow changes to the variable without binding
    // again.
    ShardRoleAi shard;
    shard.Bind(variables, "AI");
    EXPECT_EQ(shard.Role(), nullptr);

    auto monster = std::make_shared<TestMonster>();
    auto plain = std::make_shared<TestRole>();
    // A shared object that is no role, so even the plain role lookup has to refuse it.
    struct NotARole final : engine::SharedObject {};
    auto other = std::make_shared<NotARole>();
    // Asked twice each time, so that an answer kept from the last call is asked too.
    for (int round = 0; round < 2; ++round) {
        variables.SetObject("AI", monster);
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_EQ(shard.Role(), monster);
            EXPECT_EQ(shard.GetValue<TestMonster>(), monster);
            // The interface is a second base of TestMonster and may lie at another address within
            // the object, so the pointer is cast before comparing.
            EXPECT_EQ(shard.GetValue<TreeMonster>().get(), static_cast<TreeMonster*>(monster.get()));
        }
        variables.SetObject("AI", plain);
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_EQ(shard.Role(), plain);
            // A live object of the wrong kind throws, while an empty variable gives null. A task
            // can thus tell a wrong set-up from a role that is gone.
            EXPECT_THROW(shard.GetValue<TestMonster>(), engine::VariableError);
        }
        variables.SetObject("AI", other);
        EXPECT_THROW(shard.Role(), engine::VariableError);
    }
    variables.SetObject("AI", monster);
    // This was the last owner. The null answers below show that neither the variable nor an answer
    // kept by shard holds a role alive.
    monster.reset();
    EXPECT_EQ(shard.Role(), nullptr);
    EXPECT_EQ(shard.GetValue<TestMonster>(), nullptr);
}

TEST_F(RoleTreeTest, TheActiveTestAnswersSuccessOnlyForAnInactiveRole) {
    auto role = MakeRole();
    EXPECT_EQ(TickOnce(*role, BehaviorTreeService::HeroTree), TaskStatus::Failure);
    role->Die();
    // Die leaves the tree on the role, so it still ticks and can notice the change.
    Frame();
    EXPECT_EQ(role->Tree->Tree()->Status(), TaskStatus::Success);
}

TEST_F(RoleTreeTest, ConditionsReadTheRolesStateAndTheAnimator) {
    struct Case {
        const char* task;
        std::function<void(TestRole&)> prepare;
        TaskStatus expected;
    };
    // Being hit is read from two sources, a hit-back control state or the animator's Hit state,
    // and a slow does not count. RIsInAttackCon succeeds while no attack plays and fails during
    // one. The order of the RIsStartFightCon rows matters, because the loop does not put the
    // shared battle settings back: the last row still has the game type Level from the row before
    // and fails because a fight is already running.
    const std::vector<Case> cases = {
        {"RIsDieCon", [](TestRole&) {}, TaskStatus::Failure},
        {"RIsDieCon", [](TestRole& r) { r.HP.CurrentVal = 0; }, TaskStatus::Success},
        {"RIsBeAttackCon", [](TestRole& r) { r.ControlState->AddDeState(DeControlStateEnum::HitBack); },
         TaskStatus::Success},
        {"RIsBeAttackCon", [](TestRole& r) { r.ModelAnimator().Play("Hit"); }, TaskStatus::Success},
        {"RIsBeAttackCon", [](TestRole& r) { r.ControlState->AddDeState(DeControlStateEnum::SlowSpped); },
         TaskStatus::Failure},
        {"RIsCanMoveCon", [](TestRole& r) { r.ModelAnimator().Play("Hit"); }, TaskStatus::Failure},
        {"RIsCanMoveCon", [](TestRole&) {}, TaskStatus::Success},
        {"RIsHardControlCon", [](TestRole& r) { r.ControlState->AddDeState(DeControlStateEnum::Frozen); },
         TaskStatus::Success},
        {"RIsInAttackCon", [](TestRole& r) { r.ModelAnimator().Play("FastAttack"); }, TaskStatus::Failure},
        {"RIsInAttackCon", [](TestRole&) {}, TaskStatus::Success},
        {"RIsAttackEndCon", [](TestRole& r) { r.ModelAnimator().Play("AttackEnd"); }, TaskStatus::Running},
        {"RIsAttackEndCon", [](TestRole&) {}, TaskStatus::Failure},
        {"RIsTargetActiveCon", [](TestRole&) {}, TaskStatus::Failure},
        {"RIsStartFightCon", [](TestRole&) {}, TaskStatus::Failure},  // the idle battle
        {"RIsStartFightCon", [](TestRole&) { BattleServices::Instance().CurGameType = GameType::Level; },
         TaskStatus::Success},
        {"RIsStartFightCon", [](TestRole&) { BattleServices::Instance().IsInFight = true; },
         TaskStatus::Failure},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // The pool is keyed by name, so a name per case keeps one case from being given another's
        // tree.
        const std::string name = "Case" + std::to_string(i);
        Trees()["BehaviorTree/" + name] = TreeWith(std::string(R"({"class": ")") + cases[i].task + "\"}");
        auto role = MakeRole();
        // The state has to be in place before TickOnce, whose single frame gives the answer.
        cases[i].prepare(*role);
        EXPECT_EQ(TickOnce(*role, name), cases[i].expected) << cases[i].task << " case " << i;
    }
}

TEST_F(RoleTreeTest, TheChaseWalksTowardTheTargetUnlessTheRoleIsEntangled) {
    Trees()["BehaviorTree/Chase"] = TreeWith(R"({"class": "RNavMoveAct"})");
    auto role = MakeRole({20, 0, 20});
    role->SetStartPos({20, 0, 20});
    // Places the role on the navigation mesh at its start position, which it needs before a path
    // can be asked for.
    role->InitPos();
    auto target = MakeRole({40, 0, 20});
    role->SetTarget(target, false);
    // Cleared first, so that the 5 found below must have been set by the task when it started.
    role->RoleMove->SetMoveSpeed(0);
    EXPECT_EQ(TickOnce(*role, "Chase"), TaskStatus::Running);
    EXPECT_FLOAT_EQ(role->RoleMove->MoveSpeed(), 5);  // the role's own top speed, set on start
    EXPECT_TRUE(role->RoleMove->HasTarget());
    EXPECT_TRUE(role->ModelAnimator().GetBool("IsMove"));

    // The chase checks for this on later ticks too: a task already running fails in the next
    // frame.
    role->ControlState->AddDeState(DeControlStateEnum::Twining);
    Frame();
    EXPECT_EQ(role->Tree->Tree()->Status(), TaskStatus::Failure);
}

TEST_F(RoleTreeTest, TurningSucceedsWithinFifteenDegrees) {
    Trees()["BehaviorTree/Turn"] = TreeWith(R"({"class": "RTurn2TargetAct"})");
    auto role = MakeRole({50, 0, 50});
    auto target = MakeRole();
    role->SetTarget(target, false);
    const float radians = glm::radians(15.0f);
    // Puts the target 10 units away at exactly 15 degrees from the role's forward direction, +z:
    // about 2.59 along x and 9.66 along z. The limit itself still counts as facing the target.
    target->PlaceAt({50 + 10 * std::sin(radians), 0, 50 + 10 * std::cos(radians)});
    EXPECT_EQ(TickOnce(*role, "Turn"), TaskStatus::Success);
    EXPECT_NEAR(role->Forward().z, 1, 1e-6);  // not turned

    // Now 90 degrees off. The task turns the role in this tick but answers Running, and succeeds
    // in the next one, when it finds the angle small enough.
    target->PlaceAt({60, 0, 50});
    Frame();
    EXPECT_EQ(role->Tree->Tree()->Status(), TaskStatus::Running);
    EXPECT_NEAR(role->Forward().x, 1, 1e-5);  // faced at once
    Frame();
    EXPECT_EQ(role->Tree->Tree()->Status(), TaskStatus::Success);

    auto monster = std::make_shared<TestMonster>();
    monster->Active(0);
    monster->PlaceAt({20, 0, 20});
    // The target lies about 53 degrees off this monster's forward direction. With the direction
    // locked the task succeeds without turning it, so an attack keeps its line.
    monster->Locked = true;
    monster->SetTarget(target, false);
    EXPECT_EQ(TickOnce(*monster, "Turn"), TaskStatus::Success);
    EXPECT_NEAR(monster->Forward().z, 1, 1e-6);
}

TEST_F(RoleTreeTest, TheHeroUsesASkillWhenItsIntervalRunsOutElseClosesIn) {
    Trees()["BehaviorTree/Close"] = TreeWith(R"({"class": "RIsCloseToTargetCon"})");
    HeroSkillSaveData record;
    record.Id = 10011;
    const auto skill = std::make_shared<HeroSkill>(record);
    SetFellowCounter([](const RoleAiBase&) { return 5; });  // a crowd: always a skill, of tier 2 or 3
    auto hero = std::make_shared<TestHero>();
    // Active comes before placing and binding, as for the roles made by hand above.
    hero->Active(0);
    hero->PlaceAt({50, 0, 50});
    auto monster = std::make_shared<TestMonster>();
    monster->Active(0);
    monster->PlaceAt({60, 0, 50});
    hero->SetTarget(monster, false);

    hero->Ready = {skill};                                     // tier 1 only: not for a crowd
    EXPECT_EQ(TickOnce(*hero, "Close"), TaskStatus::Failure);  // no skill, and the target is out of reach
    // The interval starts again even though no skill was found, so the search is not repeated on
    // each tick.
    EXPECT_EQ(hero->Resets, 1);
    // The choice took the unsuitable skill out of the list, while Ready still holds it.
    EXPECT_TRUE(hero->Usable.empty());

    SetFellowCounter([](const RoleAiBase&) { return 1; });
    // Makes the interval due again; the reset above had set it to 2.5.
    hero->Interval = -1;
    Frame();  // a lone monster: a tier-1 skill on a roll below 90, or else none
    EXPECT_EQ(hero->Resets, 2);
    // The roll is random here, so either result is right. What must hold is that success and a
    // skill left in the list go together.
    EXPECT_EQ(hero->Tree->Tree()->Status() == TaskStatus::Success, hero->Usable == hero->Ready);

    // Empties what the last roll may have left, so that the success below comes from the distance
    // alone.
    hero->Usable.clear();
    monster->PlaceAt({53.5f, 0, 50});  // 1.5 between the bodies: within the reach of 3 less its size
    Frame();
    EXPECT_EQ(hero->Tree->Tree()->Status(), TaskStatus::Success);
    EXPECT_EQ(hero->Resets, 2);  // the interval is not due
    // The counter is shared state outside the fixture, so it is taken out again for the tests that
    // follow.
    SetFellowCounter({});
}

TEST_F(RoleTreeTest, TheHerosSkillChoiceFollowsTheCrowd) {
    // Builds a skill from a save record with nothing but its id set; the level is then read from
    // the skill's table row.
    auto skill = [](int id) {
        HeroSkillSaveData record;
        record.Id = id;
        return std::make_shared<HeroSkill>(record);
    };
    // Tier 1 and tier 3 thunder skills.
    const auto low = skill(10011), high = skill(10013);
    // The cases below rest on these two tiers, so a changed table stops the test here instead of
    // giving puzzling choices.
    ASSERT_EQ(low->HeroSkillConfig()->SkillLevel, 1);
    ASSERT_EQ(high->HeroSkillConfig()->SkillLevel, 3);
    // Replaces the random roll with a fixed value and ignores the range it is asked for, so the
    // edges can be hit exactly.
    auto rollOf = [](int value) { return [value](int, int) { return value; }; };

    struct Case {
        MonsterType rank;
        int fellows;
        int roll;
        std::shared_ptr<HeroSkill> chosen;
    };
    // For a general monster standing alone, a roll of 89 is below 90 and gives the low skill,
    // while 90 gives none. With 3 or 5 fellows the high skill is chosen at 0 and at 99 alike. For
    // a boss the roll is an index into the list, so 1 picks high.
    const std::vector<Case> cases = {
        {MonsterType::General, 1, 89, low}, {MonsterType::General, 1, 90, nullptr},
        {MonsterType::General, 3, 0, high}, {MonsterType::General, 5, 99, high},
        {MonsterType::Boss, 1, 1, high},  // every tier allowed: the roll picks the second of two
    };
    for (const Case& c : cases) {
        // Made anew for each case, because ChooseSkill removes entries from the list it is given.
        std::vector<std::shared_ptr<HeroSkill>> usable{low, high};
        const auto chosen = RIsCloseToTargetCon::ChooseSkill(c.rank, c.fellows, usable, rollOf(c.roll));
        EXPECT_EQ(chosen, c.chosen) << c.fellows << " " << c.roll;
        // The list is narrowed to the tier that suits the crowd, which leaves the chosen skill
        // alone in it. A boss allows both tiers, so its case is left out of this check.
        if (c.chosen && c.rank == MonsterType::General) {
            EXPECT_EQ(usable, std::vector<std::shared_ptr<HeroSkill>>{c.chosen});
        }
    }
}

}  // namespace
