// The battle screen as the player sees it, on the whole game with its real content: every health bar stands
// just over its own role's head on the shortest and the tallest phone screens, and the level banner speaks
// the player's language.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Frustum.h"
#include "engine/render/GpuMesh.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderers.h"
#include "game/actors/hero/HeroServices.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/MonsterServices.h"
#include "game/battle/BattleMapServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/MapAI.h"
#include "game/screens/UIBattleController.h"
#include "game/ui/HpBarCom.h"
#include "game/ui/UIServices.h"
#include "game/ui/UiBloodServices.h"
#include "game/ui/UiCoordinates.h"
#include "tests/game/start/StartFixture.h"

namespace {

using starttest::StartFixture;

/// UI units a bar may trail a walking role by: it closes half the gap each frame.
constexpr float FollowLag = 12;

class HealthBars : public StartFixture, public ::testing::WithParamInterface<int> {
protected:
    /// The top of the role's body as modelled (its bind pose), straight over the point it stands on.
    static engine::Vec3 HeadOf(const game::RoleAiBase& role) {
        float top = -std::numeric_limits<float>::infinity();
        for (const auto* skin : role.GO->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
            if (!skin->Mesh()) continue;
            const engine::Bounds box =
                engine::Bounds{skin->Mesh()->BoundsMin(), skin->Mesh()->BoundsMax()}.Transformed(
                    skin->GetTransform().LocalToWorld());
            top = std::max(top, box.Max.y);
        }
        const engine::Vec3 feet = role.Transform->Position();
        return {feet.x, top, feet.z};
    }
    static engine::Vec2 RootPointOf(const engine::Vec3& world) {
        const engine::Vec3 s = game::BattleServices::Instance().MainCamera()->WorldToScreenPoint(world);
        return game::ScreenToRoot({s.x, s.y});
    }
    /// The bar's bottom edge lies over the head, and not far over it.
    static void ExpectOverHead(const game::HpBarCom& bar, const game::RoleAiBase& role,
                               const std::string& what) {
        const engine::Vec2 head = RootPointOf(HeadOf(role));
        const engine::Vec2 feet = RootPointOf(role.Transform->Position());
        const float bottom = bar.Y() + bar.Height() * bar.Scale().y;
        EXPECT_LE(bottom, head.y) << what << ": the bar covers the head";
        EXPECT_GE(bottom, head.y - (feet.y - head.y))
            << what << ": the bar floats off by more than the role's height";
        EXPECT_NEAR(bar.GetCenterPos().x, feet.x, FollowLag) << what << ": the bar is not over its role";
    }
};

TEST_P(HealthBars, StandOverTheirOwnRolesHeads) {
    Width = 750;
    Height = GetParam();
    Start();
    ASSERT_TRUE(RunUntil(Home)) << Problems;
    game::GameController::Instance()->IdleIntoBattleScene(10000);
    ASSERT_TRUE(RunUntil([] { return !game::GameController::Instance()->IsSwitching(); }));
    Seconds(2);
    auto hero = game::HeroServices::Instance().GetMyHero();
    ASSERT_TRUE(hero);
    const game::HeroBarCom* heroBar = game::UiBloodServices::Instance().HeroBar(hero->Identify);
    ASSERT_NE(heroBar, nullptr);
    ExpectOverHead(*heroBar, *hero, "hero");

    // One monster of every model, on the tile's born points around the hero; each is measured in its
    // first frames, while it is still rising from its born point and its bar has caught up.
    const auto& map = game::BattleMapServices::Instance().CurMap;
    ASSERT_TRUE(map);
    engine::Transform* points = map->MonsterPoint();
    ASSERT_TRUE(points != nullptr && points->ChildCount() > 0);
    const int ids[] = {20001, 20002, 20003, 20004, 20005, 20006, 20007,
                       20008, 20009, 20010, 20011, 20012, 20013, 20014};
    size_t next = 0;
    for (int id : ids) {
        const engine::Vec3 at = points->Child(next++ % points->ChildCount()).Position();
        auto monster = game::MonsterServices::Instance().CreateMonster(id, 1, at);
        ASSERT_TRUE(monster) << id;
        ASSERT_TRUE(RunUntil([&] { return monster->ActiveState != 0; }, 2)) << id;
        Seconds(0.1);
        const game::MonsterBarCom* bar = game::UiBloodServices::Instance().MonsterBar(monster->Identify);
        ASSERT_NE(bar, nullptr) << id;
        ExpectOverHead(*bar, *monster, "monster " + std::to_string(id));
        game::MonsterServices::Instance().RecycleAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HealthBars, ::testing::Values(1334, 1624));

struct BannerCase {
    const char* name;
    const char* locale;
    const char* level;  ///< the banner of the chapter's first level
};

void PrintTo(const BannerCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelBanner : public StartFixture, public ::testing::WithParamInterface<BannerCase> {};

// The banner's package text is an English placeholder; the battle writes the level in the player's script.
TEST_P(LevelBanner, NamesTheLevelInThePlayersScript) {
    setenv("LC_ALL", GetParam().locale, 1);
    Start();
    ASSERT_TRUE(RunUntil(Home)) << Problems;
    game::GameController::Instance()->IdleIntoBattleScene(10000);
    ASSERT_TRUE(RunUntil([] { return !game::GameController::Instance()->IsSwitching(); }));
    Seconds(1);
    game::UIBattleController* hud = nullptr;
    ASSERT_TRUE(game::UIServices::Instance().TryGetOpeningWindow(game::UiEnum::Panel_Battle, hud) && hud);
    ASSERT_TRUE(hud->Text_Chapter);
    EXPECT_EQ(hud->Text_Chapter->PlainText(), GetParam().level);
    unsetenv("LC_ALL");
}

INSTANTIATE_TEST_SUITE_P(Scripts, LevelBanner,
                         ::testing::Values(BannerCase{"English", "en_GB.UTF-8", "Level 1"},
                                           BannerCase{"Simplified", "zh_CN.UTF-8", "第1关"},
                                           BannerCase{"Traditional", "zh_TW.UTF-8", "第1關"}),
                         [](const ::testing::TestParamInfo<BannerCase>& info) { return info.param.name; });

}  // namespace
