#pragma once

// Skill objects on the real engine layer: the monsters' fixture with a save folder of the test's own (the
// saved skill records that casts start from), the buff kinds that strikes bring, and the live list.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        _save = std::filesystem::path(::testing::TempDir()) /
                ("norvane-skills-" + name + "-" + std::to_string(getpid()));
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
