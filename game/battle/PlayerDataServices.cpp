/*
 * Applies the rules for granting and spending the player's currencies and fight value, and keeps
 * the chapter selection, level snapshot, version check and settings. A change is checked first,
 * then written to its save cell, and only then announced, so listeners read the new balance.
 * Energy has one more step between the two: EnergyCountServices is told of the change. Crystal
 * elements and forge coins follow the same checks but raise no event here. The chapter selection
 * and the snapshot are edited in place through Get(), so each edit has to be followed by Save().
 */
#include "game/battle/PlayerDataServices.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/battle/ChapterServices.h"
#include "game/battle/EnergyCountServices.h"
#include "game/config/ProgressTables.h"
#include "game/frame/EventServices.h"
#include "game/frame/StringHelper.h"
#include "game/frame/save/SaveJson.h"
#include "game/platform/TimeHelper.h"

#ifndef NORVANE_VERSION
// Used only when the build does not define the macro. The value goes into the save defaults and
// has the dotted form that CheckVersion splits.
#define NORVANE_VERSION "0.0"
#endif

namespace game {
namespace {

void Raise(CustomEventType type) {
    EventServices::Broadcast(type);
}

/// Amounts of currency are whole or fractional counts; a negative or non-number one is a caller's
/// mistake that must not turn a spend into a grant.
bool Refused(double amount) {
    // Written as a negated >= because comparisons with NaN are false: NaN is refused here, while a
    // plain amount < 0 would let it through. Without the sign check, spending -5 from 100 would
    // pass the balance test and leave 105.
    return !(amount >= 0) || std::isinf(amount);
}

}  // namespace

PlayerDataServices::PlayerDataServices() : PlayerSaveCells(PlayerSaveDefaults{NORVANE_VERSION}) {}

void PlayerDataServices::AddGold(double gold) {
    if (Refused(gold)) return;
    Gold.SetValue(Gold.Value() + gold);
    Raise(CustomEventType::UpGradeGold);
}

bool PlayerDataServices::UseGold(double gold) {
    if (Refused(gold) || Gold.Value() < gold) return false;
    Gold.SetValue(Gold.Value() - gold);
    Raise(CustomEventType::UpGradeGold);
    return true;
}

void PlayerDataServices::AddDiamond(int diamond) {
    if (diamond < 0) return;
    Diamond.SetValue(Diamond.Value() + diamond);
    Raise(CustomEventType::UpgradeDiamond);
}

bool PlayerDataServices::UseDiamond(int diamond) {
    if (diamond < 0 || Diamond.Value() < diamond) return false;
    Diamond.SetValue(Diamond.Value() - diamond);
    Raise(CustomEventType::UpgradeDiamond);
    return true;
}

bool PlayerDataServices::AddEnergy(int energy, bool allowExcced) {
    if (energy < 0) return false;
    // The cap is tested against the balance before the grant. With a cap of 20, a balance of 19
    // takes an ordinary grant of 5 and becomes 24; at 20 the same grant is refused unless
    // allowExcced is set.
    if (Energy.Value() >= maxEnergy && !allowExcced) return false;
    Energy.SetValue(Energy.Value() + energy);
    // The sign is the reverse of the balance change: a grant passes a negative amount, a spend a
    // positive one. As in UseEnergy, the new balance is already stored.
    EnergyCountServices::Instance().CountFullTime(-energy);
    Raise(CustomEventType::UpGradeEnergy);
    return true;
}

bool PlayerDataServices::UseEnergy(int energy) {
    if (energy < 0 || Energy.Value() < energy) return false;
    Energy.SetValue(Energy.Value() - energy);
    EnergyCountServices::Instance().CountFullTime(energy);  // sees the lowered balance
    Raise(CustomEventType::UpGradeEnergy);
    return true;
}

void PlayerDataServices::AddCrystalElement(int num) {
    if (num < 0) return;
    CrystalElement.SetValue(CrystalElement.Value() + num);
}

bool PlayerDataServices::UseCrystalElement(int num) {
    if (num < 0 || CrystalElement.Value() < num) return false;
    CrystalElement.SetValue(CrystalElement.Value() - num);
    return true;
}

// The index picks the coin: 0 is blue, 1 purple, 2 orange. The named wrappers below and the
// accessors in the header rely on the same numbering.
void PlayerDataServices::AddForgeCoinOf(int which, int num) {
    if (num < 0) return;
    SetForgeCoin(which, ForgeCoin(which) + num);
}

bool PlayerDataServices::UseForgeCoinOf(int which, int num) {
    if (num < 0 || ForgeCoin(which) < num) return false;
    SetForgeCoin(which, ForgeCoin(which) - num);
    return true;
}

void PlayerDataServices::AddBlueForgeCoin(int num) {
    AddForgeCoinOf(0, num);
}
void PlayerDataServices::AddPurpleForgeCoin(int num) {
    AddForgeCoinOf(1, num);
}
void PlayerDataServices::AddOrangeForgeCoin(int num) {
    AddForgeCoinOf(2, num);
}
bool PlayerDataServices::UseBlueForgeCoin(int num) {
    return UseForgeCoinOf(0, num);
}
bool PlayerDataServices::UsePurpleForgeCoin(int num) {
    return UseForgeCoinOf(1, num);
}
bool PlayerDataServices::UseOrangeForgeCoin(int num) {
    return UseForgeCoinOf(2, num);
}

bool PlayerDataServices::UseForgeCoin(GoodsId goodsId, int num) {
    switch (goodsId) {
        case GoodsId::ForgeCoinBlue:
            return UseBlueForgeCoin(num);
        case GoodsId::ForgeCoinPurple:
            return UsePurpleForgeCoin(num);
        case GoodsId::ForgeCoinOrange:
            return UseOrangeForgeCoin(num);
        default:
            return false;
    }
}

void PlayerDataServices::AddFight(double fight) {
    if (Refused(fight)) return;
    PlayerFight.SetValue(PlayerFight.Value() + fight);
    Raise(CustomEventType::UpGradeFight);
}

void PlayerDataServices::CutFight(double fight) {
    // A cut larger than the current value is dropped whole, not clamped: from 100, a cut of 120
    // leaves 100 and raises no event, while a cut of 100 leaves 0.
    if (Refused(fight) || fight > PlayerFight.Value()) return;
    PlayerFight.SetValue(PlayerFight.Value() - fight);
    Raise(CustomEventType::UpGradeFight);
}

void PlayerDataServices::ClearNewPlayer() {
    IsNewPlayer.SetValue(false);
}

}  // namespace game

namespace game {

// A stored selection is returned without checking again that it is unlocked. Otherwise the
// installed step is asked for the first open chapter and its answer is stored, so this getter can
// write to the save. A locked difficulty gives -1 and stores nothing, so the next call asks again.
int PlayerDataServices::GetCurChapterIdByHard(int hardType) {
    auto& selected = CurChapterId.Get();
    if (selected.Contains(hardType)) return selected.At(hardType);
    const int first = FirstOpenMainChapter ? FirstOpenMainChapter(hardType) : -1;
    if (first == -1) return -1;
    ChangeSelectChapterId(hardType, first);
    return first;
}

void PlayerDataServices::ChangeSelectChapterId(int hardType, int chapterId) {
    CurChapterId.Get().Set(hardType, chapterId);
    CurChapterId.Save();
}

void PlayerDataServices::SaveChapter() {
    UnlockChapter.Save();
}

void PlayerDataServices::SaveLevelSaveData() {
    auto& snapshot = LevelSaveData.Get();
    // The first snapshot of a save is created here; later calls refill the same object.
    if (!snapshot) snapshot.emplace();
    snapshot->SetData();
    // The snapshot names its chapter, so a resume enters the chapter it was taken in.
    if (const ChapterConfig* chapter = ChapterServices::Instance().CurChapterConfig();
        chapter != nullptr && snapshot->isSaveData == 1 && snapshot->ChapterId == 0)
        snapshot->ChapterId = chapter->Id;
    // Saved after the naming, so the data and its chapter are written back together.
    LevelSaveData.Save();
}

void PlayerDataServices::ReSetLevelSaveData() {
    auto& snapshot = LevelSaveData.Get();
    // With no snapshot there is nothing to reset, and none is created or saved.
    if (!snapshot) return;
    snapshot->ReSetData();
    // The snapshot is part of the save, whose contents stay out of the log.
    engine::Log::Info("Level snapshot reset");
    LevelSaveData.Save();
}

// True only when newVersion is higher, compared part by part as numbers: from "1.2.9" to "1.10.0"
// the second parts decide, 10 against 2, although as text "10" sorts before "2". Equal versions
// give false.
bool PlayerDataServices::CheckVersion(const std::string& oldVersion, const std::string& newVersion) {
    std::vector<int> before, after;
    try {
        before = StringHelper::ToIntArr(oldVersion, '.');
        after = StringHelper::ToIntArr(newVersion, '.');
    } catch (const std::invalid_argument&) {
        return false;  // a damaged version text in the save is no newer version
    }
    // Versions with different numbers of parts are not compared: "1.2" to "1.2.1" gives false.
    if (before.size() != after.size()) return false;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) return after[i] > before[i];
    return false;
}

// Writes without looking at the current values, so a call after the player has changed these
// settings discards the choices.
void PlayerDataServices::InitDefaultConfig() {
    IsOpenSpatialBlend.SetValue(0);
    CurrentVolume.SetValue(100);
    IsEffectMute.SetValue(0);
    IsBGMMute.SetValue(0);
}

void PlayerDataServices::SavePlayerKillData() {
    // The cell written back is PlayerCurrentSkill; no kill count is touched here.
    PlayerCurrentSkill.Save();
}

void PlayerDataServices::UpdateDay() {
    // The day count is read but no rule acts on a new day yet.
    if (!TimeHelper::IsGetWebTime()) return;
    [[maybe_unused]] const int today = TimeHelper::ClintNow();
    [[maybe_unused]] const int last = LastPlayGameDay.Value();
}

}  // namespace game
