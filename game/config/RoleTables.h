#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/actors/RoleEnums.h"
#include "game/config/ACategory.h"

namespace game {

struct RoleBaseAttr;

/// The hero's behaviour numbers (the hero is row 1000).
struct HeroDataConfig final : ConfigRecord<HeroDataConfig> {
    static constexpr std::string_view RecordClass = "HeroDataConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = false;

    int ModelId = 0;                 ///< model numbers of the hero
    float MoveSpeed = 0;             ///< walking speed (touch settings rule it)
    float TurnSpeed = 0;             ///< turning speed
    float AttackDis = 0;             ///< reach of the normal attack
    std::vector<int> NormalAttacks;  ///< attacks of the normal attack by step
    float RollSpeed = 0;             ///< roll speed (touch settings rule it)
    float RollInterval = 0;          ///< seconds after a roll before the next

    void Fields(engine::FieldVisitor& visitor) override;
};

class HeroDataConfigCategory final : public ACategoryOf<HeroDataConfig> {};

/// The hero's base stats at one player level.
struct HeroLevelData final : ConfigRecord<HeroLevelData> {
    static constexpr std::string_view RecordClass = "HeroLevelData";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = false;

    float Hp = 0;
    float Atk = 0;  ///< plain attack
    float LeiAtk = 0;
    float BingAtk = 0;
    float HuoAtk = 0;
    float TuAtk = 0;
    float FengAtk = 0;
    float Defense = 0;  ///< plain defence
    float LeiDef = 0;
    float BingDef = 0;
    float HuoDef = 0;
    float TuDef = 0;
    float FengDef = 0;
    float Crit = 0;       ///< critical-hit rate
    float Tenacity = 0;   ///< resistance to critical hits
    float CritValue = 0;  ///< critical damage factor
    float Hit = 0;        ///< hit rate
    float Dodge = 0;      ///< dodge rate
    int NeedExp = 0;      ///< experience needed for the next level

    void Fields(engine::FieldVisitor& visitor) override;
};

class HeroLevelDataCategory final : public ACategoryOf<HeroLevelData> {
public:
    /// The hero's stat row at player level `lv`, new on every call. Every hero shares the level table,
    /// so `id` does not matter. A level without a row gives an empty row (logged).
    static RoleBaseAttr GetHeroData(int id, int lv);
};

/// The hero's model numbers.
struct HeroModelConfig final : ConfigRecord<HeroModelConfig> {
    static constexpr std::string_view RecordClass = "HeroModelConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = false;

    std::string ModelName;
    std::string ModelAB;
    std::vector<std::string> Effect;  ///< effects the hero plays by index
    float Size = 0;                   ///< body diameter
    float BloodBarHigh = 0;           ///< UI units from the projected feet up to the health bar's top

    void Fields(engine::FieldVisitor& visitor) override;
};

class HeroModelConfigCategory final : public ACategoryOf<HeroModelConfig> {};

/// One monster's behaviour numbers.
struct MonsterDataConfig final : ConfigRecord<MonsterDataConfig> {
    static constexpr std::string_view RecordClass = "MonsterDataConfig";
    static constexpr std::array<int, 1> UnreadCells{4};
    static constexpr bool ExportEndsWithTab = false;

    int ModelId = 0;                            ///< model numbers
    float ModelSacle = 0;                       ///< scale of the model
    int Name = 0;                               ///< text of the name
    int AttackType = 0;                         ///< temper: 1 seeks, 2 never attacks, else waits until hit
    int MoveType = 0;                           ///< movement while its attack cools down
    game::MonsterType MonsterType{};            ///< general, elite or boss
    float SaunterDis = 0;                       ///< distance it wanders while idle
    float AttackWaitDis = 0;                    ///< distance it moves while waiting to attack
    float MoveSpeed = 0;                        ///< run speed
    float TurnSpeed = 0;                        ///< turning speed
    float FindDisSqr = 0;                       ///< squared distance within which it notices the hero
    float AttackDis = 0;                        ///< reach when no attack is chosen
    float AttackTemp = 0;                       ///< seconds between attacks
    game::ControlStateEnum BornControlState{};  ///< protective state from its spawn on
    std::vector<std::string> AttackIds;         ///< attacks as "attack id:weight"
    float HP = 0;                               ///< unused: health comes from the level table
    float MpRecover = 0;                        ///< mana the hero regains per hit on it

    void Fields(engine::FieldVisitor& visitor) override;
};

class MonsterDataConfigCategory final : public ACategoryOf<MonsterDataConfig> {};

/// Monster stats at one monster level, one list entry per monster of MonsterIds.
struct MonsterLevelData final : ConfigRecord<MonsterLevelData> {
    static constexpr std::string_view RecordClass = "MonsterLevelData";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = false;

    std::vector<int> MonsterIds;  ///< monsters the row covers
    std::vector<float> Hp;
    std::vector<float> Atk;
    std::vector<float> LeiAtk;
    std::vector<float> BingAtk;
    std::vector<float> HuoAtk;
    std::vector<float> TuAtk;
    std::vector<float> FengAtk;
    std::vector<float> Defense;
    std::vector<float> LeiDef;
    std::vector<float> BingDef;
    std::vector<float> HuoDef;
    std::vector<float> TuDef;
    std::vector<float> FengDef;
    std::vector<float> Crit;
    std::vector<float> Tenacity;
    std::vector<float> CritValue;
    std::vector<float> Hit;
    std::vector<float> Dodge;

    void Fields(engine::FieldVisitor& visitor) override;
};

/// Monster stats by level. Rows are built once per (level, monster) and shared for the run.
class MonsterLevelDataCategory final : public ACategoryOf<MonsterLevelData> {
public:
    /// The shared stat row of a monster at a level. A level beyond the table uses its last row; a
    /// monster the row does not list uses the row's first entries. An empty table gives an empty row
    /// (logged, not kept).
    static std::shared_ptr<const RoleBaseAttr> GetMonsterData(int monsterId, int monsterLevel);
    /// The cache key: level 3 and monster 20001 give "L3I20001".
    static std::string GetKey(int monsterLevel, int monsterId);
    /// Forgets every cached row; rows already handed out stay valid with their holders.
    static void Clear();
};

/// One monster's model numbers.
struct MonsterModelConfig final : ConfigRecord<MonsterModelConfig> {
    static constexpr std::string_view RecordClass = "MonsterModelConfig";
    static constexpr std::array<int, 0> UnreadCells{};
    static constexpr bool ExportEndsWithTab = true;

    std::string ModelName;            ///< model, taken from the pool of its bundle
    std::string ModelAB;              ///< bundle of the model, its effects and bullets
    std::vector<std::string> Effect;  ///< effects the monster plays by index
    float Size = 0;                   ///< body diameter before the model scale
    std::string BornEffect;           ///< effect played at the spawn
    float BloodBarHigh = 0;           ///< UI units from the projected feet up to the health bar's top

    void Fields(engine::FieldVisitor& visitor) override;
};

class MonsterModelConfigCategory final : public ACategoryOf<MonsterModelConfig> {};

}  // namespace game
