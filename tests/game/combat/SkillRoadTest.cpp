// A skill's road through the whole game: in a chapter's battle the hero's cast clip releases the aimed skill
// once through the battle's own wiring (objects, cooldown, mana), a lock-on skill with no target to lock on
// to releases nothing and costs nothing, a repeated skill event casts nothing, and going home leaves nothing
// of the battle's live skills behind.

#include "engine/core/Transform.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroAnimatorEvent.h"
#include "game/actors/hero/HeroServices.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/MonsterServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/HeroSkill.h"
#include "game/combat/skills/IntervalTimeSkill.h"
#include "game/config/SkillTables.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/start/GameController.h"
#include "game/start/SceneServices.h"
#include "tests/game/start/StartFixture.h"

namespace {

using game::HeroSkillServices;
using starttest::StartFixture;

TEST_F(StartFixture, AHeroCastsItsAimedSkillOnceAndGoingHomeLeavesNoSkillBehind) {
    Start();
    ASSERT_TRUE(RunUntil(Home)) << Problems;
    auto& controller = *game::GameController::Instance();
    controller.IdleIntoBattleScene(10000);
    ASSERT_TRUE(RunUntil([&] { return !controller.IsSwitching(); })) << Problems;
    std::shared_ptr<game::HeroAi> hero;
    ASSERT_TRUE(RunUntil([&] {
        hero = game::HeroServices::Instance().GetMyHero();
        return hero && hero->IsActive();
    }));

    // The thunderbolt's own kind comes with the element skills: a plain interval object stands in for it.
    constexpr int Thunderbolt = 10011;
    int made = 0;
    auto& skills = HeroSkillServices::Instance();
    skills.SetClass(Thunderbolt, [&made] {
        ++made;
        return std::make_shared<game::IntervalTimeSkill>();
    });
    game::ResourcesService::Instance()->LoadBundle("LeiSkill");
    hero->AddElement(game::ElementType::Lei, 1);
    std::shared_ptr<game::HeroSkill> bolt = hero->EquipedSkills.at(0);
    ASSERT_EQ(bolt->HeroSkillConfig()->Id, Thunderbolt);
    ASSERT_NE(bolt->HeroSkillConfig()->IsLockTarget, 0);

    // First with nothing to lock on to: a hero that sees no enemy keeps no target through the clip.
    const std::vector<std::string> enemies = hero->CanAttackTagList;
    hero->CanAttackTagList.clear();
    hero->SetTarget(nullptr, true);
    hero->MP.CurrentVal = bolt->MpUse + 10;
    skills.SetCurrentSkill(bolt);
    hero->UseSkill();
    ASSERT_EQ(hero->ChooseSkill(), bolt) << "the cast clip began";
    ASSERT_TRUE(RunUntil([&] { return !hero->ChooseSkill(); }, 3)) << "its skill event came";
    EXPECT_EQ(made, 0) << "a lock-on skill without a target is not cast";
    EXPECT_FALSE(bolt->IsCDing) << "nor does it cool";
    EXPECT_GE(hero->MP.CurrentVal, bolt->MpUse + 10) << "nor cost mana";
    Seconds(1);  // the clip and its super armour run out

    // Then at a monster.
    hero->CanAttackTagList = enemies;
    auto monster =
        game::MonsterServices::Instance().CreateMonster(20001, 1, hero->Position() + engine::Vec3(6, 0, 0));
    ASSERT_TRUE(monster);
    ASSERT_TRUE(RunUntil([&] { return monster->IsActive(); }, 3));
    hero->SetTarget(monster, true);
    hero->MP.CurrentVal = bolt->MpUse + 10;
    skills.SetCurrentSkill(bolt);
    hero->UseSkill();
    float before = 0;  // the mana in the frame before the release
    ASSERT_TRUE(RunUntil(
        [&] {
            if (made == 0) before = hero->MP.CurrentVal;
            return made > 0;
        },
        3))
        << "the cast clip's event releases the skill";
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(bolt->IsCDing);
    EXPECT_NEAR(hero->MP.CurrentVal, before - bolt->MpUse, 2)
        << "the cost paid once (a frame's regeneration aside)";
    ASSERT_FALSE(skills.SkillAiBases().empty());
    EXPECT_EQ(skills.SkillAiBases().front()->Parent, hero);
    hero->HeroAnimatorEvent->SkillEvent(0);
    Seconds(1);
    EXPECT_EQ(made, 1) << "a repeated event casts nothing";

    // Something long-lived still in the list when the battle is left.
    game::SkillStartValue start(hero->Position() + engine::Vec3(3, 0, 0), {0, 0, 1}, 0);
    auto pool = skills.StartMonsterSkill(hero, 1000352, 1, 1000, start, "MonsterCommon", "fxSporePool");
    ASSERT_TRUE(pool);
    controller.BattleIntoIdle();
    ASSERT_TRUE(RunUntil([&] { return !controller.IsSwitching(); })) << Problems;
    EXPECT_EQ(game::SceneServices::Instance().CurScene(), game::SceneEnum::Idle);
    EXPECT_TRUE(skills.SkillAiBases().empty());
    EXPECT_FALSE(pool->GO) << "its model went back to its pool";
}

}  // namespace
