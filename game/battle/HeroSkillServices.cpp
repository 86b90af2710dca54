/*
 * Decides which hero skills are owned and answers look-ups in the skill tables. Ownership is read
 * from the player's save; when the save has no record, the unlock rule of the table row is tried,
 * and a rule that is met writes the record at once. The slots, counts and later unlock rules then
 * work from those records, so asking about a skill can change the save.
 */
#include "game/battle/HeroSkillServices.h"

#include <algorithm>

#include "game/battle/PlayerDataServices.h"
#include "game/combat/HeroSkill.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/config/SkillTables.h"
#include "game/config/SkillUpgradeMoney.h"
#include "game/frame/LogHelper.h"

namespace game {
namespace {

// The first three are values of a row's UnlockType; the last two are unlock states written into a
// new record, both of which count as owned because the test is UnlockState >= 0.
constexpr int UnlockAtStart = -1;
constexpr int UnlockBySkillLevel = 1;
constexpr int NeverListed = -2;
constexpr int OwnedFromStart = 1;
constexpr int OwnedByRule = 0;

const Dictionary<int, HeroSkillSaveData>& Saved() {
    return PlayerDataServices::Instance().HeroSkillSaveDatas.Get();
}

bool IsRealElement(ElementType type) {
    return type >= ElementType::Lei && type <= ElementType::Feng;
}

}  // namespace

void HeroSkillServices::CheckNoLockSkill() {
    // Table order matters: a rule that points to a skill in an earlier row can already see the
    // record made for it in this pass.
    for (const HeroSkillConfig* row : ConfigService::sharedInstance().GetAll<HeroSkillConfig>())
        IsSkillUnlock(row->Id);
}

bool HeroSkillServices::IsSkillUnlock(int skillId, std::optional<HeroSkillSaveData>& heroSkillSaveData) {
    heroSkillSaveData.reset();
    // A record settles the answer by itself: one with a negative state is reported as locked, and
    // the table rule is not tried.
    if (Saved().Contains(skillId)) {
        heroSkillSaveData = Saved().At(skillId);
        return heroSkillSaveData->UnlockState >= 0;
    }
    const auto* row = ConfigService::sharedInstance().Get<HeroSkillConfig>(skillId);
    if (row == nullptr) {
        LogHelper::LogError("HeroSkillConfig has no row " + std::to_string(skillId));
        return false;
    }
    if (row->UnlockType == UnlockAtStart) {
        UnlockNewSkill(skillId, OwnedFromStart);
    } else if (row->UnlockType == UnlockBySkillLevel && Saved().Contains(row->UnlockId) &&
               Saved().At(row->UnlockId).Level >= row->UnlockValue) {
        UnlockNewSkill(skillId, OwnedByRule);
    } else {
        return false;
    }
    // Read back from the save, so the caller gets the record as it is stored there.
    heroSkillSaveData = Saved().At(skillId);
    return true;
}

bool HeroSkillServices::IsSkillUnlock(int skillId) {
    std::optional<HeroSkillSaveData> ignored;
    return IsSkillUnlock(skillId, ignored);
}

void HeroSkillServices::UnlockNewSkill(int skillId, int unlockState) {
    HeroSkillSaveData record;
    record.Init(skillId, unlockState);
    PlayerDataServices::Instance().AddNewSkill(skillId, record);
}

std::shared_ptr<HeroSkill> HeroSkillServices::GetSkill(int skillId) const {
    if (!Saved().Contains(skillId)) return nullptr;
    return std::make_shared<HeroSkill>(Saved().At(skillId));
}

std::vector<const HeroSkillConfig*> HeroSkillServices::GetAllSkill(ElementType elementType) const {
    std::vector<const HeroSkillConfig*> rows;
    for (const HeroSkillConfig* row : ConfigService::sharedInstance().GetAll<HeroSkillConfig>())
        if (row->EleType == elementType && row->UnlockType != NeverListed) rows.push_back(row);
    return rows;
}

// Element rows are numbered element * 10 + level. For an element of value 1002, level 2 gives row
// 10022, and level 5 is cut to 3 and gives 10023.
const HeroSkillConfig* HeroSkillServices::GetSkillConfig(ElementType elementType, int level) const {
    const int base = IsRealElement(elementType) ? static_cast<int>(elementType) * 10 : 0;
    return ConfigService::sharedInstance().Get<HeroSkillConfig>(base + std::min(level, HEROSKILLLEVEL));
}

const HeroSkillConfig* HeroSkillServices::GetElementData(ElementType elementType) const {
    return ConfigService::sharedInstance().Get<HeroSkillConfig>(static_cast<int>(elementType));
}

const SkillUpgradeMoney* HeroSkillServices::GetUpGradeData(int skillLevel) const {
    // Level 99 is the last one looked up; from 100 on there is no next level to pay for.
    if (skillLevel >= MaxSkillLevel) return nullptr;
    return ConfigService::sharedInstance().Get<SkillUpgradeMoney>(skillLevel);
}

int HeroSkillServices::GetUnLockNum(ElementType elementType) const {
    int count = 0;
    // Counts stored records without trying any rule, so a skill whose rule has just been met
    // counts once IsSkillUnlock has been asked about it.
    for (const HeroSkillConfig* row : ConfigService::sharedInstance().GetAll<HeroSkillConfig>())
        if (row->EleType == elementType && Saved().Contains(row->Id) && Saved().At(row->Id).UnlockState >= 0)
            ++count;
    return count;
}

void HeroSkillServices::SetCurrentSkill(const std::shared_ptr<HeroSkill>& skill) {
    CurrentSKill = skill;
    // Cleared before the look-up, so that a skill without a row cannot keep the attack row of the
    // skill aimed before it.
    CurrentAttackConfig = nullptr;
    if (!skill) return;
    if (const auto* row = skill->HeroSkillConfig())
        CurrentAttackConfig = ConfigService::sharedInstance().TryGet<AttackConfig>(row->AttackConfig);
}

}  // namespace game
