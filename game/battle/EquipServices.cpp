/*
 * Keeps the run-time list of owned equipment and the table of worn items in step with the player
 * data store. Start-up wraps each saved record in a shared item and matches it to the current
 * group's worn identities; later operations change the store and these two collections together.
 * The worn table covers the current group only, so changes to other groups reach the store alone,
 * and a switch of group needs RefreshEquippeds. Wearing and taking off broadcast a power update
 * once both sides agree.
 */
#include "game/battle/EquipServices.h"

#include <algorithm>

#include "game/actors/RoleBaseAttr.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/EquipTables.h"
#include "game/frame/EventServices.h"
#include "game/frame/IdGenerate.h"
#include "game/frame/LogHelper.h"

namespace game {
namespace {

// Part numbers also select the default looks: the weapon's is 101 + 0, and parts 1 to 5 give 102
// to 106.
constexpr int WeaponPart = 0;
constexpr int FirstArmourPart = 1;
constexpr int LastPart = 5;

PlayerDataServices& Player() {
    return PlayerDataServices::Instance();
}

int CurrentGroup() {
    return Player().CurrentEquipGroupIndex.Value();
}

/// A fresh identity that no owned item carries. The counter never repeats within a run and start-up
/// reserves every saved identity, so the loop only guards against a save edited by hand.
int FreshIdentify() {
    const auto& saved = Player().EquipSaveDatas.Get();
    int identify = IdGenerate::GenerateId();
    while (saved.Contains(identify))
        identify = IdGenerate::GenerateId();
    return identify;
}

}  // namespace

void EquipServices::InitEquipsdata() {
    const auto* look = ConfigService::sharedInstance().Get<EquipConfig>(DefaultLookId);
    for (int quality = 0; quality < QualityCount; ++quality) {
        // The table holds percentages, so an entry of 150 becomes a factor of 1.5.
        const bool known = look != nullptr && quality < static_cast<int>(look->SupplyMoney.size());
        // A factor missing from the table charges the level's full experience rather than none.
        UpGradeConsume[quality] = known ? look->SupplyMoney[quality] / 100.0f : 1.0f;
        if (!known) LogHelper::LogWarning("EquipConfig 101 has no enhancement factor for a quality grade");
    }
    // A repeated call refreshes the factors above but must not wrap the saved records a second
    // time.
    if (!MyEquips.empty()) return;

    auto pairs = Player().EquipedIdentify()[CurrentGroup()];  // a copy: pairs are used up as matched
    for (const auto& [identify, record] : Player().EquipSaveDatas.Get()) {
        IdGenerate::ReserveUpTo(identify);
        auto item = std::make_shared<game::Equip>(record);
        MyEquips.push_back(item);
        for (const auto& [part, worn] : pairs) {
            if (worn != identify) continue;
            Equippeds[part] = item;
            pairs.Erase(part);
            // The erase has changed the dictionary being walked, so the loop has to end here; an
            // item therefore fills at most one part.
            break;
        }
    }
}

std::shared_ptr<game::Equip> EquipServices::AddEquip(int id) {
    const auto* config = ConfigService::sharedInstance().Get<EquipConfig>(id);
    if (config == nullptr) {
        LogHelper::LogError("EquipConfig has no row " + std::to_string(id) + "; the item is not granted");
        return nullptr;
    }
    game::EquipSaveData record;
    record.Init(id);
    record.Identify = FreshIdentify();
    // The element is drawn before the record is saved, so the save keeps the one the item shows.
    record.InitEquipElementType(static_cast<int>(config->ElementType));
    // Saving comes before wrapping, so the new item works on the save's entry from its constructor
    // onwards instead of on a private copy.
    Player().AddEquip(record);
    return AddEquip(record);
}

std::shared_ptr<game::Equip> EquipServices::AddEquip(game::EquipSaveData data) {
    // An identity already owned returns its existing item, which keeps one shared object per
    // identity.
    if (auto owned = GetEquip(data.Identify)) return owned;
    // Element 0 counts as not yet set. The drawn element must also reach the save's entry, because
    // the item's next record lookup copies that entry over its own and would bring the 0 back.
    if (static_cast<int>(data.ElementType) == 0) {
        if (const auto* config = ConfigService::sharedInstance().Get<EquipConfig>(data.EqupeId))
            data.InitEquipElementType(static_cast<int>(config->ElementType));
        auto& saved = Player().EquipSaveDatas.Get();
        if (saved.Contains(data.Identify)) {
            saved.At(data.Identify).ElementType = data.ElementType;
            Player().SaveEquip();
        }
    }
    auto item = std::make_shared<game::Equip>(data);
    MyEquips.push_back(item);
    return item;
}

void EquipServices::RemoveEquip(int identify) {
    auto found = std::find_if(MyEquips.begin(), MyEquips.end(),
                              [identify](const auto& item) { return item->Identify() == identify; });
    if (found == MyEquips.end()) return;
    // A spent item comes off every part that wears it first, so no group names an item not owned.
    auto groups = Player().EquipedIdentify();
    // These loops walk a copy of the groups, since UnEquip changes the store's table underneath.
    // It leaves the owned list alone, so the iterator found above still holds for the erase below.
    for (const auto& [group, parts] : groups)
        for (const auto& [part, worn] : parts)
            if (worn == identify) UnEquip(group, part);
    MyEquips.erase(found);
    Player().RemoveEquip(identify);
}

std::shared_ptr<game::Equip> EquipServices::GetEquip(int identify) const {
    for (const auto& item : MyEquips)
        if (item->Identify() == identify) return item;
    return nullptr;
}

const EquipConfig* EquipServices::GetEquipById(int id) const {
    for (const EquipConfig* row : ConfigService::sharedInstance().GetAll<EquipConfig>())
        if (row->Id == id) return row;
    return nullptr;
}

void EquipServices::Equip(int groupIndex, int part, int identify) {
    auto item = GetEquip(identify);
    if (item == nullptr) {
        LogHelper::LogWarning("no owned equipment " + std::to_string(identify) + " to wear");
        return;
    }
    // One item is worn on one part of a group at most: a move from another part takes it off there.
    auto parts = Player().EquipedIdentify()[groupIndex];
    // Moving an item from part 2 to part 3 clears part 2 first, in the store and, for the current
    // group, in the worn table. The store is called directly here rather than this class's
    // UnEquip, so a move raises one broadcast instead of two.
    for (const auto& [other, worn] : parts)
        if (worn == identify && other != part) {
            Player().UnEquip(groupIndex, other);
            if (groupIndex == CurrentGroup()) Equippeds.Erase(other);
        }
    Player().Equip(groupIndex, part, identify);
    if (groupIndex == CurrentGroup()) Equippeds[part] = item;
    // Raised last, so that listeners read the finished change.
    EventServices::Broadcast(CustomEventType::UpGradeFight);
}

void EquipServices::UnEquip(int groupIndex, int part) {
    auto& groups = Player().EquipedIdentify();
    // A bare part returns before the broadcast, and checking both levels first means At is not
    // asked for a missing key.
    if (!groups.Contains(groupIndex) || !groups.At(groupIndex).Contains(part)) return;
    Player().UnEquip(groupIndex, part);
    if (groupIndex == CurrentGroup()) Equippeds.Erase(part);
    EventServices::Broadcast(CustomEventType::UpGradeFight);
}

std::vector<std::shared_ptr<game::Equip>> EquipServices::GetEquipsByPart(int part) const {
    std::vector<std::shared_ptr<game::Equip>> items;
    for (const auto& item : MyEquips) {
        const auto* config = item->EquipConfig();
        // The bound is exclusive: row 10000 still counts as a default look. Items whose row is
        // missing are skipped.
        if (config != nullptr && config->Part == part && config->Id > RealEquipIdAbove) items.push_back(item);
    }
    return items;
}

std::vector<int> EquipServices::GetAllEquipedIds() const {
    std::vector<int> ids;
    // The list has five entries, with part p at index p - 1; a bare part 3 puts 104 at index 2.
    for (int part = FirstArmourPart; part <= LastPart; ++part)
        ids.push_back(Equippeds.Contains(part) ? Equippeds.At(part)->EquipSaveData().EqupeId
                                               : DefaultLookId + part);
    return ids;
}

int EquipServices::GetEquippedWeapon() const {
    return Equippeds.Contains(WeaponPart) ? Equippeds.At(WeaponPart)->EquipSaveData().EqupeId : DefaultLookId;
}

Dictionary<AttributeIcon, float> EquipServices::GetAttribute(const RoleBaseAttr& attr) const {
    Dictionary<AttributeIcon, float> rows;
    // Attack and defence appear whenever their Pu entry exists, even at 0, while the plain stats
    // below are left out at 0.
    if (attr.Attacks.Contains(ElementType::Pu))
        rows[AttributeIcon::gongji] = attr.Attacks.At(ElementType::Pu);
    if (attr.Hp != 0) rows[AttributeIcon::shengming] = attr.Hp;
    if (attr.Crit != 0) rows[AttributeIcon::baoji] = attr.Crit;
    if (attr.Defenses.Contains(ElementType::Pu))
        rows[AttributeIcon::fangyu] = attr.Defenses.At(ElementType::Pu);
    if (attr.Dodge != 0) rows[AttributeIcon::shanbi] = attr.Dodge;
    if (attr.Hit != 0) rows[AttributeIcon::mingzhong] = attr.Hit;
    if (attr.Tenacity != 0) rows[AttributeIcon::naili] = attr.Tenacity;
    if (attr.CritValue != 0) rows[AttributeIcon::baojishanghai] = attr.CritValue;
    return rows;
}

void EquipServices::RefreshEquippeds() {
    // Clearing first drops parts worn only in the previous state. An identity with no owned item
    // leaves its part bare, so readers of the table need no null check.
    Equippeds.Clear();
    for (const auto& [part, identify] : Player().EquipedIdentify()[CurrentGroup()])
        if (auto item = GetEquip(identify)) Equippeds[part] = item;
}

}  // namespace game
