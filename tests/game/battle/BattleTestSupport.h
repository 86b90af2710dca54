#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/battle/EnergyCountServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/RoleTables.h"
#include "game/frame/EventServices.h"
#include "game/platform/TimeHelper.h"
#include "tests/game/save/SaveTestSupport.h"

namespace battletest {

/// A player data store on a save of its own, with the real web-time clock on a device clock that the test
/// moves, and a count of every store event raised.
class PlayerStore : public savetest::SaveTest {
protected:
    static constexpr int64_t Start = 1700000000;  // Unix seconds at the start of each test

    void SetUp() override {
        SaveTest::SetUp();
        game::TimeHelper::SetEndpoints("", "");  // no time server: the first query trusts the device
        game::TimeHelper::SetDeviceClock([this] { return (Start + Elapsed) * 1000000; });
        game::EnergyCountServices::Instance();  // registers the recount for the first web time
        for (auto type :
             {game::CustomEventType::UpGradeGold, game::CustomEventType::UpgradeDiamond,
              game::CustomEventType::UpGradeEnergy, game::CustomEventType::UpGradeFight,
              game::CustomEventType::UpGradePlayerLevel, game::CustomEventType::RefreshRoleLevelData,
              game::CustomEventType::RefreshRoleEquippedData,
              game::CustomEventType::RefreshRoleElementData}) {
            game::EventServices::AddListener(
                type,
                game::EventCallBack<>(game::ListenerToken::Make(), [this, type] { Raised.push_back(type); }));
        }
    }

    game::PlayerDataServices& Store() { return game::PlayerDataServices::Instance(); }
    game::EnergyCountServices& Clock() { return game::EnergyCountServices::Instance(); }

    void ArriveWebTime() {
        game::TimeHelper::GetWebTime();
        ASSERT_TRUE(game::TimeHelper::IsGetWebTime());
    }
    int64_t Now() const { return Start + Elapsed; }
    void Advance(int64_t seconds) { Elapsed += seconds; }
    int Count(game::CustomEventType type) const {
        int count = 0;
        for (auto raised : Raised)
            count += raised == type;
        return count;
    }

    /// Level rows 1.. with these experience thresholds.
    static void LevelRows(const std::vector<int>& needs) {
        auto table = std::make_unique<game::HeroLevelDataCategory>();
        for (size_t i = 0; i < needs.size(); ++i) {
            game::HeroLevelData row;
            row.Id = static_cast<int>(i) + 1;
            row.NeedExp = needs[i];
            table->Data.push_back(row);
        }
        game::ConfigService::sharedInstance().Register(std::move(table));
    }

    int64_t Elapsed = 0;
    std::vector<game::CustomEventType> Raised;
};

}  // namespace battletest
