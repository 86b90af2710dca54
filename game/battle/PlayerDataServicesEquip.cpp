#include "game/battle/PlayerDataServices.h"
#include "game/frame/EventServices.h"
#include "game/frame/IdGenerate.h"

// The save side of the player's equipment and hero skills.

namespace game {

void PlayerDataServices::AddEquip(EquipSaveData data) {
    auto& owned = EquipSaveDatas.Get();
    // Identities are the dictionary's keys: a colliding record draws until it has a free one.
    while (owned.Contains(data.Identify))
        data.Identify = IdGenerate::GenerateId();
    owned.Set(data.Identify, data);
    EquipSaveDatas.Save();
}

void PlayerDataServices::RemoveEquip(int identify) {
    EquipSaveDatas.Get().Erase(identify);
    EquipSaveDatas.Save();
}

void PlayerDataServices::SaveEquip() {
    EquipSaveDatas.Save();
}

Dictionary<int, Dictionary<int, int>>& PlayerDataServices::EquipedIdentify() {
    if (_quipedIdentify.Get().Size() < static_cast<size_t>(_equipGroupCount)) InitEquipGroupData();
    return _quipedIdentify.Get();
}

void PlayerDataServices::InitEquipGroupData() {
    auto& groups = _quipedIdentify.Get();
    // Every group index that is missing gets an empty table; tables already there are kept whole.
    for (int group = 0; group < _equipGroupCount; ++group)
        if (!groups.Contains(group)) groups.Set(group, {});
    _quipedIdentify.Save();
}

void PlayerDataServices::SaveEquipedData() {
    _quipedIdentify.Save();
}

void PlayerDataServices::Equip(int groupIndex, int part, int identify) {
    EquipedIdentify()[groupIndex].Set(part, identify);
    SaveEquipedData();
    EventServices::Broadcast(CustomEventType::RefreshRoleEquippedData);
}

void PlayerDataServices::UnEquip(int groupIndex, int part) {
    auto& groups = EquipedIdentify();
    if (!groups.Contains(groupIndex) || !groups.At(groupIndex).Erase(part)) return;
    SaveEquipedData();
    EventServices::Broadcast(CustomEventType::RefreshRoleEquippedData);
}

void PlayerDataServices::RefreshEquipGroupData(int identify) {
    for (auto& [group, parts] : _quipedIdentify.Get()) {
        for (const auto& [part, worn] : parts) {
            if (worn != identify) continue;
            const int key = part;  // the entry dies in the erase
            parts.Erase(key);
            break;
        }
    }
    EventServices::Broadcast(CustomEventType::RefreshRoleEquippedData);
}

void PlayerDataServices::AddNewSkill(int skillId, HeroSkillSaveData data) {
    auto& owned = HeroSkillSaveDatas.Get();
    if (!owned.Contains(skillId)) owned.Set(skillId, data);
    SaveHeroSkill();
}

void PlayerDataServices::SaveHeroSkill() {
    HeroSkillSaveDatas.Save();
    EventServices::Broadcast(CustomEventType::RefreshRoleElementData);
}

}  // namespace game
