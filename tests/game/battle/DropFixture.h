#pragma once

#include <memory>

#include "engine/core/Transform.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/DropItemBase.h"
#include "game/battle/DropItemServices.h"
#include "game/battle/LevelServices.h"
#include "game/start/GameController.h"
#include "tests/game/start/StartFixture.h"

namespace droptest {

constexpr int ChapterOne = 10000;

/// The whole game on its real content, in chapter 1's first level with the hero standing by (the save
/// steers by hand) and too tough to fall, so that drops can be made, watched and picked up on the real map.
class Drops : public starttest::StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        ASSERT_TRUE(StartInBattle(ChapterOne)) << Problems;
        Hero()->HP = game::Attribute(1e7f);
    }

    static game::DropItemServices& Service() { return game::DropItemServices::Instance(); }
    static std::shared_ptr<game::HeroAi> Hero() { return game::HeroServices::Instance().GetMyHero(); }
    static engine::Vec3 HeroAt() { return Hero()->Transform->Position(); }
    /// A point on the map this far to the hero's right, out of its reach.
    static engine::Vec3 Away(float distance = 12) { return HeroAt() + engine::Vec3(distance, 0, 0); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            App().Frame();
    }
    /// Runs until the drop has stopped bouncing.
    bool Landed(const game::DropItemBase& drop, double seconds = 10) {
        return RunUntil([&] { return !drop.IsLocked(); }, seconds);
    }
};

}  // namespace droptest
