#pragma once

// Skill objects on the real engine layer with the cooked tables and bundles and real monsters: the monster
// fixture with a save of its own (for the player's skill records), the buff kinds that strikes hand out,
// and the skill service's live list at hand.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/battle/BattleServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/buffs/BuffKinds.h"
#include "game/combat/skills/SkillAiBase.h"
#include "game/frame/save/DataSaveHelper.h"
#include "tests/game/actors/MonsterFixture.h"

namespace skilltest {

class SkillFixture : public monstertest::MonsterFixture {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _save = std::filesystem::path(::testing::TempDir()) /
                ("norvane-skills-" + std::string(info->test_suite_name()) + "-" + std::string(info->name()) +
                 "-" + std::to_string(getpid()));
        std::filesystem::create_directories(_save);
        game::DataSaveHelper::SetSavePath(_save);
        MonsterFixture::SetUp();
        game::DataSaveHelper::LoadData();
        game::InstallBuffKinds();
    }
    void TearDown() override {
        game::BattleServices::BATTLESCALE = 1;
        MonsterFixture::TearDown();
        std::filesystem::remove_all(_save);
    }

    static game::HeroSkillServices& Skills() { return game::HeroSkillServices::Instance(); }
    static const std::vector<std::shared_ptr<game::SkillAiBase>>& Live() { return Skills().SkillAiBases(); }
    static bool Listed(const std::shared_ptr<game::SkillAiBase>& skill) {
        return std::find(Live().begin(), Live().end(), skill) != Live().end();
    }

private:
    std::filesystem::path _save;
};

}  // namespace skilltest
