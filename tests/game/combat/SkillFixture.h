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

#include <fmt/format.h>

#include "game/battle/BattleServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/buffs/BuffKinds.h"
#include "game/combat/skills/SkillAiBase.h"
#include "game/frame/EventServices.h"
#include "game/frame/save/DataSaveHelper.h"
#include "tests/game/actors/MonsterFixture.h"

namespace skilltest {

/// Writes down the camera shakes and their cancels that the bus carries while it lives, one line each:
/// "shake <strength> <frames>", "cancel <strength>".
class Shakes {
public:
    Shakes() {
        game::EventServices::AddListener(
            game::CustomEventType::CameraShack,
            game::EventCallBack<int, int>(_token, [this](int strength, int frames) {
                Lines.push_back(fmt::format("shake {} {}", strength, frames));
            }));
        game::EventServices::AddListener(game::CustomEventType::CancelCameraShack,
                                         game::EventCallBack<int>(_token, [this](int strength) {
                                             Lines.push_back(fmt::format("cancel {}", strength));
                                         }));
    }
    ~Shakes() {
        game::EventServices::RemoveListener(game::CustomEventType::CameraShack,
                                            game::EventCallBack<int, int>(_token, {}));
        game::EventServices::RemoveListener(game::CustomEventType::CancelCameraShack,
                                            game::EventCallBack<int>(_token, {}));
    }
    Shakes(const Shakes&) = delete;
    Shakes& operator=(const Shakes&) = delete;
    std::vector<std::string> Lines;

private:
    game::ListenerToken _token = game::ListenerToken::Make();
};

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
