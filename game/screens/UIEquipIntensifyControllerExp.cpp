#include <fmt/format.h>
#include <algorithm>

#include "game/battle/Equip.h"
#include "game/battle/EquipServices.h"
#include "game/battle/GameItemServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/frame/EventServices.h"
#include "game/frame/LogHelper.h"
#include "game/screens/UIEquipIntensifyController.h"

// The enhancement preview: what a material is worth, how experience fills levels up to the player's
// level, the gold that follows it both ways, the bar, and what the save keeps of it.

namespace game {
namespace {

const EquipDataConfig* LevelRow(int level) {
    return ConfigService::sharedInstance().TryGet<EquipDataConfig>(level);
}

/// Share `part` of `whole`, with an empty bar (a level the table lacks) giving no share.
float Share(float part, float whole) {
    return whole == 0 ? 0.0f : part / whole;
}

}  // namespace

float UIEquipIntensifyController::UpGradeConsumeOf(int quality) {
    const auto& factors = EquipServices::Instance().UpGradeConsume;
    const int grade = std::clamp(quality, 0, static_cast<int>(factors.size()) - 1);
    return factors[static_cast<size_t>(grade)];
}

float UIEquipIntensifyController::StoredExp(float barValue, float barMax) {
    if (barValue == barMax) return 0;
    return barValue > barMax ? barValue - barMax : barValue;
}

int UIEquipIntensifyController::PlayerLevel() const {
    return PlayerDataServices::Instance().PlayerLevel.Value();
}

std::shared_ptr<Equip> UIEquipIntensifyController::WornItem() const {
    const auto& worn = EquipServices::Instance().Equippeds;
    return worn.Contains(selectIndex) ? worn.At(selectIndex) : nullptr;
}

EquipSaveData* UIEquipIntensifyController::WornRecord() const {
    const auto item = WornItem();
    if (!item) return nullptr;
    auto& saved = PlayerDataServices::Instance().EquipSaveDatas.Get();
    return saved.Contains(item->Identify()) ? &saved.At(item->Identify()) : nullptr;
}

const EquipDataConfig& UIEquipIntensifyController::LookUpLevel(int level) {
    const auto* row = LevelRow(level);
    _tempEquipDataConfig = row != nullptr ? *row : EquipDataConfig{};
    return _tempEquipDataConfig;
}

std::pair<double, double> UIEquipIntensifyController::GetMaterialAddition(const GameItem& item) {
    if (!GameItemServices::IsEquip(static_cast<int>(item.Type))) {
        const auto* goods = ConfigService::sharedInstance().TryGet<ItemConfig>(static_cast<int>(item.Type));
        if (goods == nullptr || goods->TypeNumber.size() <= static_cast<size_t>(ItemExpEntry)) return {0, 0};
        return {goods->TypeNumber[ItemExpEntry], 0};
    }
    const auto equip = EquipServices::Instance().GetEquip(item.Id);
    if (!equip) return {0, 0};
    if (const auto* config = equip->EquipConfig()) _tempEquipConfig = *config;
    const auto& saved = PlayerDataServices::Instance().EquipSaveDatas.Get();
    if (!saved.Contains(item.Id)) return {0, 0};
    const auto& record = saved.At(item.Id);

    const float k = ComsumeExp = UpGradeConsumeOf(_tempEquipConfig.Quality);
    const float e = record.CurrentExp;
    const auto* own = LevelRow(std::max(record.Level, 1));
    const float ownExp = own != nullptr ? static_cast<float>(own->UpgradeExp) : 0.0f;
    const float ownCoin = own != nullptr ? static_cast<float>(own->UpgradeCoin) : 0.0f;
    if (record.Level <= 1) {
        const float exp = (e + static_cast<float>(_tempEquipConfig.SupplyExp)) * k;
        const float gold = k * (Share(e, ownExp) * ownCoin);
        return {exp, gold};
    }
    // The levels behind the item give back their experience at the item's factor, but their gold as it
    // was paid, less the share the forge keeps.
    float levelsExp = 0;
    float levelsCoin = 0;
    for (int level = 1; level < record.Level; ++level)
        if (const auto* row = LevelRow(level)) {
            levelsExp += static_cast<float>(row->UpgradeExp);
            levelsCoin += static_cast<float>(row->UpgradeCoin);
        }
    const float exp = (levelsExp + e) * k;
    const float gold = (levelsCoin + k * (Share(e, ownExp) * ownCoin)) * InvestedGoldShare;
    return {exp, gold};
}

std::pair<double, int> UIEquipIntensifyController::UpLoad(double exp) {
    double x = exp;
    const int cap = PlayerLevel();
    LookUpLevel(_curLevel);
    float c = BarOf(_tempEquipDataConfig);
    double b = c - CurrentExp;
    float a = GoldOf(_tempEquipDataConfig);
    while (x >= b && _curLevel < cap) {
        _curLevel += 1;
        if (CurrentExp <= static_cast<double>(EmptyBar)) {
            // A bar this close to empty is bought whole; the crumb left in it carries to the next level.
            ComsumeGold += a;
            x -= c;
        } else {
            ComsumeGold += static_cast<float>(b * Share(a, c));
            CurrentExp = 0;
            x -= b;
        }
        LookUpLevel(_curLevel);
        c = BarOf(_tempEquipDataConfig);
        b = c - CurrentExp;
        a = GoldOf(_tempEquipDataConfig);
    }
    const double rate = Share(a, c);
    if (_curLevel < cap) {
        if (x >= b) {
            LogHelper::LogError("走到这里是错误的计算");
            return {CurrentExp, UpLoadWrong};
        }
        if (x > 0) {
            CurrentExp += x;
            ComsumeGold += static_cast<float>(x * rate);
        }
        return {CurrentExp, UpLoadBelowCap};
    }
    if (x + CurrentExp < c - 1.0) {
        CurrentExp += x;
        ComsumeGold += static_cast<float>(x * rate);
        return {CurrentExp, UpLoadAtCap};
    }
    // At the player's level only what fills the bar is paid; the rest waits above it.
    ComsumeGold += rate * (c - CurrentExp);
    CurrentExp += x;
    LogHelper::Log("超出上限了");
    return {CurrentExp, UpLoadOverCap};
}

std::pair<double, int> UIEquipIntensifyController::DownLoad(double exp, double gold, int level) {
    (void)gold;  // the caller has already given the material's invested gold back
    double x = exp;
    for (;;) {
        LookUpLevel(level);
        const float bar = BarOf(_tempEquipDataConfig);
        const float levelGold = GoldOf(_tempEquipDataConfig);
        if (level <= 1) {
            ComsumeGold -= static_cast<float>(bar == 0 ? 0.0 : x / bar * levelGold);
            CurrentExp -= x;
            break;
        }
        if (x > CurrentExp) {
            if (bar != 0)
                ComsumeGold -=
                    static_cast<float>(std::min(CurrentExp, static_cast<double>(bar)) / bar * levelGold);
            level -= 1;
            x -= CurrentExp;
            LookUpLevel(level);
            CurrentExp = BarOf(_tempEquipDataConfig);
            continue;
        }
        const double before = CurrentExp;
        CurrentExp -= x;
        if (CurrentExp >= bar) break;
        // Only the part of the removal that lay inside the bar had been paid for.
        const double share = bar == 0 ? 0.0 : before > bar ? (bar - CurrentExp) / bar : x / bar;
        ComsumeGold -= static_cast<float>(levelGold * share);
        break;
    }
    _curLevel = level;
    return {CurrentExp, level};
}

void UIEquipIntensifyController::InitProgress() {
    if (WornItem()) {
        const auto* record = WornRecord();
        if (record == nullptr) return;
        _curLevel = record->Level;
        CurrentExp = record->CurrentExp;
    } else {
        CurrentExp = 0;
        _curLevel = 1;
    }
    InitProgress(CurrentExp, _curLevel);
}

void UIEquipIntensifyController::InitProgress(double curExp, int curLevel) {
    if (!Pro_IntensifyExp) return;
    const auto* row = LevelRow(curLevel);
    Pro_IntensifyExp->SetMax(row != nullptr ? BarOf(*row) : 0.0f);
    Pro_IntensifyExp->SetValue(static_cast<float>(curExp));
    const auto show = [&](const char* name, int level) {
        if (auto* found = Pro_IntensifyExp->FindDeep(name); found && found->As<engine::Label>())
            found->As<engine::Label>()->SetText(std::to_string(level));
    };
    show("Text_CurLevel", curLevel);
    show("Text_Next_Level", curLevel + 1);
}

void UIEquipIntensifyController::CheckIsCanUp() {
    if (!Pro_IntensifyExp || Pro_IntensifyExp->Value() != Pro_IntensifyExp->Max()) return;
    auto* record = WornRecord();
    if (record == nullptr || record->Level >= PlayerLevel()) return;
    // The full bar is spent on the level it buys, so the record starts the new level empty.
    record->CurrentExp = StoredExp(record->CurrentExp, Pro_IntensifyExp->Max());
    record->Level += 1;
    _curLevel = record->Level;
    CurrentExp = record->CurrentExp;
    InitProgress(0, _curLevel);
    PlayerDataServices::Instance().SaveEquip();
    EventServices::Broadcast(CustomEventType::RefreshRoleEquippedData);
    RefreshHeroScreen();
}

double UIEquipIntensifyController::RangeCoin(int maxLevel, int type) {
    const auto* record = WornRecord();
    if (record == nullptr) return 0;
    double sum = 0;
    for (int level = record->Level; level < maxLevel; ++level) {
        const auto* row = LevelRow(level);
        if (row == nullptr) continue;
        if (type == RangeExp)
            sum += BarOf(*row);
        else if (type == RangeGold)
            sum += GoldOf(*row);
    }
    return sum;
}

void UIEquipIntensifyController::SubGold(double curExp, float maxExp, float maxGold) {
    if (maxExp != 0) ComsumeGold -= static_cast<float>(curExp / maxExp * maxGold);
}

double UIEquipIntensifyController::CalculateEquipUpgradeGold(const Equip& equip) const {
    (void)equip;  // an item's upgrade is priced level by level through the preview instead
    return 0;
}

}  // namespace game
