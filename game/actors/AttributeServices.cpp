/*
 * Turns level, equipment and element skill rows into combat stats, and stats into a single
 * fighting score. InitData has to fill the equipment table before any item is evaluated. The
 * player's stats are cached: events only raise flags, and the next GetPlayerData call reloads the
 * flagged rows and integrates again. Integration adds each row either as base value or as flat
 * bonus, a choice that matters once a percentage bonus is applied.
 */
#include "game/actors/AttributeServices.h"

#include <algorithm>
#include <array>

#include "game/battle/Equip.h"
#include "game/battle/EquipServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/EquipTables.h"
#include "game/config/RoleTables.h"
#include "game/config/SkillTables.h"
#include "game/frame/EventServices.h"
#include "game/frame/LogHelper.h"

namespace game {
namespace {

// The kinds present in the zero row at index 0 of EquipDatas. GetEquipData copies that row as its
// set of running totals, so a scalar kind missing here would not start from an explicit 0.
constexpr std::array<PropertyType, 8> RowKinds{
    PropertyType::HP,  PropertyType::Crit,  PropertyType::CritDamage, PropertyType::Tenacity,
    PropertyType::Hit, PropertyType::Dodge, PropertyType::Attack,     PropertyType::Defense};
constexpr std::array<ElementType, 5> SkillElements{ElementType::Lei, ElementType::Bing, ElementType::Huo,
                                                   ElementType::Tu, ElementType::Feng};

float Sum(const Dictionary<ElementType, float>& values) {
    float sum = 0;
    for (const auto& [type, value] : values)
        sum += value;
    return sum;
}

float ValueOr0(const Dictionary<ElementType, float>& values, ElementType type) {
    return values.Contains(type) ? values.At(type) : 0;
}

/// Adds one row's scalars as base values.
void AddBaseScalars(PropertyData& data, const RoleBaseAttr& row) {
    data.HP.AddBase(row.Hp, true);
    data.Crit.AddBase(row.Crit, true);
    data.CritValue.AddBase(row.CritValue, true);
    data.Tenacity.AddBase(row.Tenacity, true);
    data.Hit.AddBase(row.Hit, true);
    data.Dodge.AddBase(row.Dodge, true);
}

// Goes to AddVal, which a percentage bonus does not scale, whereas AddBaseScalars feeds BaseVal,
// which it does.
void AddBonusScalars(PropertyData& data, const RoleBaseAttr& row) {
    data.HP.AddValue(row.Hp, true);
    data.Crit.AddValue(row.Crit, true);
    data.CritValue.AddValue(row.CritValue, true);
    data.Tenacity.AddValue(row.Tenacity, true);
    data.Hit.AddValue(row.Hit, true);
    data.Dodge.AddValue(row.Dodge, true);
}

// Leaves the stats full once the rows are in. MP is filled as well, but no row supplies it, so it
// stays at 0 here. Attack and Defense hold one attribute per element and therefore have their own
// reset.
void FillEveryCurrentValue(PropertyData& data) {
    for (Attribute* stat :
         {&data.HP, &data.MP, &data.Crit, &data.Tenacity, &data.CritValue, &data.Hit, &data.Dodge})
        stat->ResetCurrentValue();
    data.Attack.ResetAllCurrentValue();
    data.Defense.ResetAllCurrentValue();
}

std::vector<std::shared_ptr<Equip>> WornItems() {
    std::vector<std::shared_ptr<Equip>> worn;
    for (const auto& [part, item] : EquipServices::Instance().Equippeds)
        worn.push_back(item);
    return worn;
}

}  // namespace

AttributeServices::AttributeServices()
    : _levelToken(ListenerToken::Make()),
      _equipToken(ListenerToken::Make()),
      _elementToken(ListenerToken::Make()) {}

void AttributeServices::InitData() {
    Dictionary<PropertyType, float> zeros;
    for (PropertyType kind : RowKinds)
        zeros[kind] = 0;
    // The zero row takes index 0, so the first table row lands at index 1. GetEquipData uses an
    // item's level directly as the index, which relies on GetAll returning the rows in level order
    // from 1 without gaps. Because assign replaces the old contents, calling InitData again does
    // not append the table twice.
    EquipDatas.assign(1, zeros);
    for (const EquipDataConfig* row : ConfigService::sharedInstance().GetAll<EquipDataConfig>()) {
        Dictionary<PropertyType, float> level;
        level[PropertyType::HP] = row->Hp;
        level[PropertyType::Crit] = row->Crit;
        level[PropertyType::CritDamage] = row->CritDamage;
        level[PropertyType::Tenacity] = row->Tenacity;
        level[PropertyType::Hit] = row->HitRatio;
        level[PropertyType::Dodge] = row->Dodge;
        level[PropertyType::Attack] = row->Attack;
        level[PropertyType::Defense] = row->Defense;
        EquipDatas.push_back(std::move(level));
    }
}

// Returns the cached stats until an event outdates them. A rebuild puts its result in a new
// object, so a caller that kept the earlier pointer still sees the earlier numbers and has to ask
// again for fresh ones.
std::shared_ptr<PropertyData> AttributeServices::GetPlayerData() {
    const bool first = _playerData == nullptr;
    if (!first && !_outdated) return _playerData;
    // The first build takes every row; later ones only the rows an event outdated.
    auto& player = PlayerDataServices::Instance();
    if (first || Refreshbase)
        _baseRow = GetBaseData(player.CurrentUseHeroId.Value(), player.PlayerLevel.Value());
    if (first || RefreshEquipped) _equipRow = GetEquipsData(WornItems());
    if (first || RefreshElementData) _elementRow = GetElementSkillData(player.HeroSkillSaveDatas.Get());
    Refreshbase = RefreshEquipped = RefreshElementData = _outdated = false;
    // Only the first build registers, so later rebuilds do not add the listeners again. After
    // ClearPlayerData the pointer is null, which makes the next call a first build: it loads all
    // rows and registers anew.
    if (first) Listen(true);
    _playerData = std::make_shared<PropertyData>(IntegratePlayerData());
    return _playerData;
}

void AttributeServices::ClearPlayerData() {
    // Must come before the reset: Listen(false) removes the listeners only while _playerData is
    // set, so the reverse order would leave them registered.
    Listen(false);
    _playerData.reset();
}

void AttributeServices::Listen(bool on) {
    using Refresh = EventCallBack<>;
    // These callbacks are built anew on every call, for removal too; what the adding and the
    // removing call share is the member token. The lambdas capture this, so they must not stay
    // registered beyond the object's life.
    const Refresh level(_levelToken, [this] { RefreshBaseDataEvent(); });
    const Refresh equip(_equipToken, [this] { RefreshEquippedDataEvent(); });
    const Refresh element(_elementToken, [this] { RefreshRoleElementData(); });
    if (on) {
        EventServices::AddListener(CustomEventType::RefreshRoleLevelData, level);
        EventServices::AddListener(CustomEventType::RefreshRoleEquippedData, equip);
        EventServices::AddListener(CustomEventType::RefreshRoleElementData, element);
    } else if (_playerData != nullptr) {
        EventServices::RemoveListener(CustomEventType::RefreshRoleLevelData, level);
        EventServices::RemoveListener(CustomEventType::RefreshRoleEquippedData, equip);
        EventServices::RemoveListener(CustomEventType::RefreshRoleElementData, element);
    }
}

// The three handlers only set flags. Several events between two reads thus cost one rebuild, and
// rows whose flag is unset are reused.
void AttributeServices::RefreshBaseDataEvent() {
    Refreshbase = _outdated = true;
}

void AttributeServices::RefreshEquippedDataEvent() {
    RefreshEquipped = _outdated = true;
}

void AttributeServices::RefreshRoleElementData() {
    RefreshElementData = _outdated = true;
}

RoleBaseAttr AttributeServices::GetBaseData(int id, int level) const {
    return HeroLevelDataCategory::GetHeroData(id, level);
}

RoleBaseAttr AttributeServices::GetEquipData(const Equip& equip) const {
    return GetEquipData(equip, equip.EquipSaveData().Level);
}

// Each entry of the item's Addition is a percentage of the level's stat: 30 on an attack stat of
// 200 adds 60 to that element. Entries for the same kind and element add up.
RoleBaseAttr AttributeServices::GetEquipData(const Equip& equip, int level) const {
    RoleBaseAttr attr;
    // This check also protects the clamp below, whose upper bound would be -1 for an empty table.
    if (EquipDatas.empty()) {
        LogHelper::LogError("equipment stat rows asked for before they were built");
        return attr;
    }
    if (level < 0 || level >= static_cast<int>(EquipDatas.size())) {
        // An item above the table keeps the stats of the table's top level rather than losing them.
        LogHelper::LogWarning("EquipDataConfig has no level " + std::to_string(level));
        // With ten table rows the size is 11, so level 15 becomes 10. A negative level becomes 0,
        // the zero row, and the item then gives nothing.
        level = std::clamp(level, 0, static_cast<int>(EquipDatas.size()) - 1);
    }
    const auto& stats = EquipDatas[level];
    Dictionary<PropertyType, float> kinds = EquipDatas[0];
    for (const auto& [key, percent] : equip.Addition) {
        const auto kind = static_cast<PropertyType>(GetPropertyType(key));
        // The remainder by 10000 carries the element, so a key ending in 0003 gives element 3.
        // Only attack and defence use it; the scalar kinds ignore it.
        const auto element = static_cast<ElementType>(key % 10000);
        if (!stats.Contains(kind)) continue;  // a kind equipment has no level stat of adds nothing
        if (kind == PropertyType::Attack)
            SetElementValue(attr.Attacks, element, stats.At(kind) * percent / 100);
        else if (kind == PropertyType::Defense)
            SetElementValue(attr.Defenses, element, stats.At(kind) * percent / 100);
        else
            kinds[kind] += percent / 100 * stats.At(kind);
    }
    attr.Hp = kinds[PropertyType::HP];
    attr.Crit = kinds[PropertyType::Crit];
    attr.CritValue = kinds[PropertyType::CritDamage];
    attr.Tenacity = kinds[PropertyType::Tenacity];
    attr.Hit = kinds[PropertyType::Hit];
    attr.Dodge = kinds[PropertyType::Dodge];
    return attr;
}

RoleBaseAttr AttributeServices::GetEquipsData(const std::vector<std::shared_ptr<Equip>>& equips) const {
    RoleBaseAttr sum;
    for (const auto& equip : equips) {
        // WornItems passes on entries as they are, so a null item is skipped here.
        if (equip == nullptr) continue;
        const RoleBaseAttr row = GetEquipData(*equip);
        sum.Hp += row.Hp;
        sum.Crit += row.Crit;
        sum.CritValue += row.CritValue;
        sum.Tenacity += row.Tenacity;
        sum.Hit += row.Hit;
        sum.Dodge += row.Dodge;
        for (const auto& [type, value] : row.Attacks)
            SetElementValue(sum.Attacks, type, value);
        for (const auto& [type, value] : row.Defenses)
            SetElementValue(sum.Defenses, type, value);
    }
    return sum;
}

RoleBaseAttr AttributeServices::GetElementSkillData(const Dictionary<int, HeroSkillSaveData>& saved) const {
    RoleBaseAttr attr;
    for (ElementType element : SkillElements) {
        const int id = static_cast<int>(element);
        if (saved.Contains(id))
            attr.Attacks[element] = ElementLevelDataCategory::GetElementLevelData(id, saved.At(id).Level);
    }
    return attr;
}

// The table value is passed on plus 1, so 0.15 arrives as 1.15. An element without a saved skill
// is skipped and its attack left alone.
void AttributeServices::CountElementAtk(ElementValue& attack,
                                        const Dictionary<int, HeroSkillSaveData>& saved) const {
    for (ElementType element : SkillElements) {
        const int id = static_cast<int>(element);
        if (saved.Contains(id))
            attack.CountElementAttack(
                element, ElementLevelDataCategory::GetElementLevelData(id, saved.At(id).Level) + 1);
    }
}

// Adds to the entry despite its name; the summing in GetEquipData and GetEquipsData depends on
// that. A missing entry is expected to start at 0.
void AttributeServices::SetElementValue(Dictionary<ElementType, float>& baseData, ElementType type,
                                        float value) {
    baseData[type] += value;
}

void AttributeServices::AddElementValue(ElementValue& elementValue,
                                        const Dictionary<ElementType, float>& baseData) {
    for (const auto& [type, value] : baseData)
        elementValue.AddNewToAddition(type, value);
}

PropertyData AttributeServices::Integrate(const std::vector<RoleBaseAttr>& baseDatas,
                                          const std::vector<RoleBaseAttr>& additionDatas) const {
    PropertyData data;
    for (const RoleBaseAttr& row : baseDatas) {
        AddBaseScalars(data, row);
        data.Attack = data.Attack + ElementValue(row.Attacks);
        data.Defense = data.Defense + ElementValue(row.Defenses);
    }
    for (const RoleBaseAttr& row : additionDatas) {
        AddBonusScalars(data, row);
        AddElementValue(data.Attack, row.Attacks);
        AddElementValue(data.Defense, row.Defenses);
    }
    FillEveryCurrentValue(data);
    return data;
}

PropertyData AttributeServices::IntegratePlayerData() const {
    // Equipment counts as base value, not as a bonus.
    return Integrate(std::vector<RoleBaseAttr>{_baseRow, _equipRow}, std::vector<RoleBaseAttr>{});
}

// Equipment is a bonus here, unlike in IntegratePlayerData. With a level row of 100 HP and
// equipment of 50, both give 150, but a later AddPro of 0.2 makes it 50 + 120 = 170 here and 180
// there.
PropertyData AttributeServices::IntegrateData(int id, int level,
                                              const std::vector<std::shared_ptr<Equip>>& equips) const {
    return Integrate(std::vector<RoleBaseAttr>{GetBaseData(id, level)},
                     std::vector<RoleBaseAttr>{GetEquipsData(equips)});
}

PropertyData AttributeServices::Integrate(const RoleBaseAttr& baseData, const RoleBaseAttr& equipData,
                                          const RoleBaseAttr& equipmentBar) const {
    PropertyData data =
        Integrate(std::vector<RoleBaseAttr>{baseData}, std::vector<RoleBaseAttr>{equipData, equipmentBar});
    // Set after integration, which leaves MP at 0 because the rows carry no mana.
    data.MP = Attribute(1);
    return data;
}

// Reads maximums, so damage taken does not lower the score. Plain defence is split off because it
// has its own weight; without a Pu entry it counts as 0.
float AttributeServices::GetFightingCapacity(const PropertyData& data) const {
    float allAttack = 0;
    for (const auto& [type, attribute] : data.Attack.Attributes)
        allAttack += attribute.MaxVal;
    float allDefense = 0;
    float plainDefense = 0;
    for (const auto& [type, attribute] : data.Defense.Attributes) {
        allDefense += attribute.MaxVal;
        if (type == ElementType::Pu) plainDefense = attribute.MaxVal;
    }
    return CalculateFightingCapacity(allAttack, plainDefense, allDefense - plainDefense, data.HP.MaxVal,
                                     data.Crit.MaxVal, data.Tenacity.MaxVal, data.Dodge.MaxVal,
                                     data.Hit.MaxVal, data.CritValue.MaxVal);
}

float AttributeServices::GetEquipFightingCapacity(const Equip& equip) const {
    const RoleBaseAttr row = GetEquipData(equip);
    // A row holds only the elements its item adds to, so Pu may be absent.
    const float plainDefense = ValueOr0(row.Defenses, ElementType::Pu);
    return CalculateFightingCapacity(Sum(row.Attacks), plainDefense, Sum(row.Defenses) - plainDefense, row.Hp,
                                     row.Crit, row.Tenacity, row.Dodge, row.Hit, row.CritValue);
}

float AttributeServices::CalculateFightingCapacity(float allAttack, float plainDefense, float otherDefense,
                                                   float hp, float crit, float tenacity, float dodge,
                                                   float hit, float critValue) {
    // For attack 200, plain defence 20, other defence 30, HP 1000, the four ratings totalling 60
    // and critValue 0.5, this gives 200 + 100 + 100 + 20 + 500 + 30 = 950.
    return allAttack + 5 * plainDefense + hp / 10 + (crit + tenacity + dodge + hit) / 3 + 1000 * critValue +
           otherDefense;
}

}  // namespace game
