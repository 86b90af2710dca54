#pragma once

// Monsters on the real engine layer: the cooked tables, the MonsterCommon bundle with its models, clips and
// effects, the monster tree from the built-in resources, and a flat tile of navigation mesh. The hero is a
// small stand-in role with a collider tagged "Player", found through the hero finders that the hero service
// installs in the game.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/MonsterAnimatorBase.h"
#include "game/actors/monster/MonsterAnimatorEvent.h"
#include "game/actors/monster/MonsterHooks.h"
#include "game/actors/monster/MonsterMonoBase.h"
#include "game/actors/monster/MonsterServices.h"
#include "game/actors/monster/ShootPoint.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/TargetFindServices.h"
#include "game/config/RoleTables.h"
#include "game/frame/media/ParticleService.h"
#include "tests/game/actors/RoleFixture.h"

namespace monstertest {

/// The hero as monsters see it: a pooled body with a capsule on the role layer, tagged "Player", whose link
/// component names this role.
class TestHero : public roletest::TestRole {
public:
    static constexpr const char* PoolName = "TestHero";

    void Active(int id) override {
        roletest::TestRole::Active(id);
        GO->SetTag("Player");
        GO->SetLayer(9);
        if (GO->GetComponent<engine::CapsuleCollider>() == nullptr) {
            auto& capsule = GO->AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(0.5f);
            capsule.SetHeight(2);
            capsule.SetCenter({0, 1, 0});
        }
        auto& link = GO->GetComponent<game::AiMonoBase>() != nullptr ? *GO->GetComponent<game::AiMonoBase>()
                                                                     : GO->AddComponent<game::AiMonoBase>();
        link.Init(shared_from_this(), *game::ConfigService::sharedInstance().Get<game::HeroDataConfig>(1000),
                  Identify);
        HP = game::Attribute(1000000);
        Size = 0.5f;
        if (Rigidbody) Rigidbody->SetUseGravity(false);
    }
};

class MonsterFixture : public roletest::RoleFixture {
protected:
    /// The app installs where animators find their controllers, clips and rigs in cooked content.
    static void SetUpTestSuite() {
        engine::AppOptions options;
        options.Host.Offscreen = true;
        options.Host.SimulatedTime = true;
        options.DataFolder = NORVANE_COOKED_DATA;
        options.LoopbackAudio = true;
        _app = new engine::App(options);
        _app->SetDrawing(false);
    }
    static void TearDownTestSuite() {
        delete _app;
        _app = nullptr;
    }
    void SetUp() override {
        RoleFixture::SetUp();
        game::RegisterMonsterClasses();
        game::ShootPoint::Register();
        Resources->LoadBundle("MonsterCommon");
        // The tile's floor, which the map's ground collider is in the game.
        engine::GameObject& floor = engine::Runtime::Get().CreateObject("Floor");
        floor.GetTransform().SetPosition({50, -0.5f, 50});
        floor.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
        game::TargetFindServices::Heroes().ClosestByDisSqr = [this](engine::Vec3 pos, float disSqr) {
            std::shared_ptr<game::RoleAiBase> hero = Hero;
            if (!hero) return hero;
            const engine::Vec3 offset = hero->Position() - pos;
            return glm::dot(offset, offset) < disSqr ? hero : nullptr;
        };
    }
    void TearDown() override {
        game::MonsterServices::Instance().RecycleAll();
        game::HeroSkillServices::Instance().RecycleAll();
        game::TargetFindServices::Heroes() = {};
        game::MonsterHooks::Instance() = {};
        Hero.reset();
        RoleFixture::TearDown();
    }

    /// A monster of row `id` placed at `at` and stepped until it is active.
    std::shared_ptr<game::MonsterAi> Spawn(int id, engine::Vec3 at = {50, 0, 50}, int level = 1) {
        auto monster = game::MonsterServices::Instance().CreateMonster(id, level, at);
        for (int i = 0; i < 5 && monster && monster->ActiveState == 0; ++i)
            Step();
        return monster;
    }
    /// One frame with the monsters' and the live skills' battle steps, as the battle runs them.
    static void Step() {
        game::MonsterServices::Instance().Update();
        game::HeroSkillServices::Instance().Update();
        Frame();
    }
    static void Steps(int count) {
        for (int i = 0; i < count; ++i)
            Step();
    }
    void PlaceHero(engine::Vec3 at) {
        auto hero = std::make_shared<TestHero>();
        hero->Active(0);
        hero->PlaceAt(at);
        Hero = hero;
    }

    std::shared_ptr<TestHero> Hero;
    static inline engine::App* _app = nullptr;
};

}  // namespace monstertest
