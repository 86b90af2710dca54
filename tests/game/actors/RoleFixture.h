#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/app/App.h"
#include "engine/assets/AssetService.h"
#include "engine/assets/MeshData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavBake.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleAiAnimatorBase.h"
#include "game/actors/RoleAiBase.h"
#include "game/actors/RoleAnimatorEvent.h"
#include "game/actors/RoleMove.h"
#include "game/actors/tree/RoleTasks.h"
#include "game/combat/buffs/BuffFactory.h"
#include "game/config/ConfigService.h"
#include "game/effects/EffectComponents.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "game/frame/assets/ResourcesService.h"

namespace roletest {

/// The states a role's animator controller has, each with the tag the wrapper asks about; no clips, so
/// each state holds its pose. Bools and triggers the wrappers set.
inline const char* ControllerJson() {
    return R"({"name": "TestRole",
      "parameters": [{"name": "IsDie", "type": "bool"}, {"name": "IsMove", "type": "bool"},
                     {"name": "Resurgence", "type": "trigger"}, {"name": "Vertigo", "type": "trigger"}],
      "layers": [{"name": "Base", "default": "Idle", "states": [
          {"name": "Idle", "tags": ["Idle"]}, {"name": "Run", "tags": ["Move"]},
          {"name": "Attack", "tags": ["IsAttack"]}, {"name": "FastAttack", "tags": ["IsFastAttack"]},
          {"name": "AttackEnd", "tags": ["AttackEnd"]}, {"name": "Hit", "tags": ["Hit"]},
          {"name": "Die", "tags": ["Die"]}]},
        {"name": "Upper", "weight": 1, "default": "None", "states": [{"name": "None"}]}]})";
}

/// A wrapper whose own parameter the death clears, as the hero's and the monster's do.
class TestAnimator : public game::RoleAiAnimatorBase {
public:
    void PlayMove() override {
        if (Animator) Animator->SetBool("IsMove", true);
    }
    void ResetPar() override {
        if (Animator) Animator->SetBool("IsMove", false);
    }
};

/// A small role on a real model: a pooled object with a rigid body and an animator, walking on the
/// process's navigation mesh. It records what its display hooks were asked to show.
class TestRole : public game::RoleAiBase {
public:
    static constexpr const char* PoolName = "TestRole";

    std::shared_ptr<game::RoleAiBase> Found;  ///< what FindTarget answers
    int FindCalls = 0;
    std::vector<std::pair<float, int>> Numbers;  ///< ShowBloodNum calls
    std::vector<int> Tips;                       ///< ShowHeadTip calls
    int Hits = 0;                                ///< PlayBeAttackSound calls
    game::RoleAnimatorEvent* Relay = nullptr;

    void Active(int id) override {
        RoleAiBase::Active(id);
        game::PoolTemplate model{PoolName, [](engine::Scene& scene) {
                                     engine::GameObject& object = scene.CreateObject(PoolName);
                                     object.AddComponent<engine::Rigidbody>();
                                     auto& animator = object.AddComponent<engine::Animator>();
                                     animator.SetController(engine::AnimatorController::FromJson(
                                         nlohmann::ordered_json::parse(ControllerJson()),
                                         [](const std::string&) { return nullptr; }));
                                     return engine::Handle<engine::GameObject>(object);
                                 }};
        GO = game::ObjectPoolHelper::Instance().SafePop(PoolName, model);
        Transform = GO->GetTransform();
        Rigidbody = GO->GetComponent<engine::Rigidbody>();
        RoleMove = std::make_shared<game::RoleMove>(shared_from_this(), *Rigidbody);
        auto animator = std::make_shared<TestAnimator>();
        Relay = &animator->Init<game::RoleAnimatorEvent>(*GO->GetComponent<engine::Animator>());
        AiAnimator = animator;
        HP = game::Attribute(100);
        Size = 1;
        ActiveState = 1;
    }
    std::shared_ptr<game::RoleAiBase> FindTarget() override {
        ++FindCalls;
        return Found;
    }
    float GetMoveSpeed() override { return 5 * AiSacle; }
    void ShowBloodNum(float hurt, int type) override { Numbers.emplace_back(hurt, type); }
    void ShowHeadTip(int type) override { Tips.push_back(type); }
    void PlayBeAttackSound() override { ++Hits; }

    engine::Animator& ModelAnimator() const { return *GO->GetComponent<engine::Animator>(); }
    void PlaceAt(const engine::Vec3& pos) { Transform->SetPosition(pos); }
};

/// The whole engine on a small off-screen host over the cooked content, drawing nothing: models find their
/// animators' controllers and clips there.
inline std::unique_ptr<engine::App> OffscreenApp(const char* dataFolder) {
    engine::AppOptions options;
    options.Host.Offscreen = true;
    options.Host.SimulatedTime = true;
    options.Host.Width = 300;
    options.Host.Height = 400;
    options.LoopbackAudio = true;
    options.FakeNetwork = true;
    options.DataFolder = dataFolder;
    auto app = std::make_unique<engine::App>(options);
    app->SetDrawing(false);
    return app;
}

inline engine::MeshData Ground(float size) {
    engine::MeshData mesh;
    const float step = 10;
    const int n = static_cast<int>(size / step);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            mesh.Positions.push_back({i * step, 0, j * step});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const uint32_t a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            mesh.Indices.insert(mesh.Indices.end(), {a, c, b, b, c, d});
        }
    return mesh;
}

/// The cooked game data (tables and the hero's common bundle), a resource service, a flat 100 x 100
/// map tile on the navigation mesh, and the log's warnings and errors collected.
class RoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AssetService::SetDataFolder(NORVANE_COOKED_DATA);
        engine::Log::SetEcho(false);
        engine::Log::SetListener([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) Lines.emplace_back(line);
        });
        engine::RegisterEngineComponents();
        game::RegisterEffectComponents();  // the cooked effects time their parts
        game::RegisterRoleClasses();
        Resources = &engine::Runtime::Get().CreateObject("Resources").AddComponent<game::ResourcesService>();
        Resources->LoadBundle("HeroCommom");
        game::ConfigService::sharedInstance().PreLoad();
        static const std::vector<uint8_t> tile = engine::BakeTile(Ground(100));
        engine::NavMesh::Get().SetGrid({0, 0, 0}, 0);
        engine::NavMesh::Get().AddTile(tile, 0, 0);
    }
    void TearDown() override {
        game::ConfigService::sharedInstance().Clear();
        engine::Runtime::Get().Shutdown();
        engine::Log::SetListener({});
    }

    static void Frame() { engine::Runtime::Get().Frame(1.0 / 30.0); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    static std::shared_ptr<TestRole> MakeRole(const engine::Vec3& at = {50, 0, 50}) {
        auto role = std::make_shared<TestRole>();
        role->Active(0);
        role->PlaceAt(at);
        return role;
    }
    bool LoggedContaining(const std::string& part) const {
        for (const auto& line : Lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    game::ResourcesService* Resources = nullptr;
    std::vector<std::string> Lines;
};

}  // namespace roletest
