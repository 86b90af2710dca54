#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/actors/RoleEnums.h"
#include "game/battle/DropData.h"
#include "game/frame/Dictionary.h"
#include "game/frame/Singleton.h"
#include "game/frame/save/GameItem.h"

namespace engine {
class Random;
}

namespace game {

class Clock;
class DropItemBase;
class HeroAi;

/// The battle's drops: rolls what a dying monster leaves from the level's drop row, spawns the drops on the
/// map, sends them to the hero on a pick-all, tallies what the hero picks up (granted only by the result
/// window; the potion alone heals at once) and counts the run's kill experience. Owns the pools of drop
/// objects, per goods kind, and of their glows, per quality.
///
/// A service for the run, main thread only. The tally and the experience last from the battle's entry
/// until ClearDropItems when it is left; the weighted lists last one level. The tally is keyed by goods
/// kind, except equipment, which is keyed by its row id so that pieces of one part stay apart.
class DropItemServices final : public Singleton<DropItemServices> {
public:
    static constexpr float PickAllGap = 2.0f;    ///< seconds a pick-all blocks the next plain one
    static constexpr float PickAllRetry = 2.5f;  ///< seconds a deferred pick-all waits
    static constexpr int RollTop = 100;          ///< count rolls run 0..100
    static constexpr float HiddenHeight = 1000;  ///< parked glows wait this high
    static constexpr float PickedHeight = 2000;  ///< picked-up models wait this high
    static constexpr const char* QualityBundle = "QualityEffect";

    Dictionary<int, GameItem> DropItems;
    std::vector<std::shared_ptr<DropItemBase>> NotPickItem;
    std::map<GoodsId, std::vector<std::shared_ptr<DropItemBase>>> DropItemPool;
    std::map<int, std::vector<engine::Handle<engine::GameObject>>> ParticlePool;
    int DropExp = 0;

    void DorpItem(MonsterType monsterType, engine::Vec3 pos);
    std::shared_ptr<DropItemBase> GetDorpItem(GoodsId goodsId, int num, engine::Vec3 pos, int id);
    void PickAllItem(bool Force);
    void PickAllItemsNow();
    bool IsPickAllItems() const { return NotPickItem.empty(); }
    void Update();
    void AddReward(const GameItem& item);
    void AddExp(int num) { DropExp += num; }
    void SetDropTime();
    void ClearLevelDropData();
    void ClearDropItems();
    engine::Handle<engine::GameObject> GetQualityParticle(int quality);
    void HideParticle(int quality, engine::Handle<engine::GameObject> glow);
    void AddPool(const std::shared_ptr<DropItemBase>& item);
    static std::string GetParticleName(int quality);

    /// The hero's reach test of each frame: picks up every drop lying within reach.
    void PickUpNear(const HeroAi& hero, float sqrSize);
    /// The tally's key of a record: its kind, or its row id for equipment.
    static int TallyKey(const GameItem& item);
    /// The tally as a list, in the order the kinds were first picked up.
    std::vector<GameItem> CollectedGoods() const;

    /// How many goods a roll of 0..100 draws from a "count:percent" list.
    static int CountForRoll(const std::vector<std::string>& counts, int roll);
    /// The entry a roll of 0..total weight takes; -1 for an empty list.
    static int EntryForRoll(const std::vector<DropData>& weights, int roll);
    /// The weighted list of "goods:real id:weight" entries, each with its "max:min" number entry.
    static std::vector<DropData> BuildWeights(const std::vector<std::string>& goods,
                                              const std::vector<std::string>& numbers);

    /// The drops' own random stream, started from the host's seed like the game's: the rolls, spreads and
    /// bounces of drops leave the other random numbers of a run as they would be without them.
    static engine::Random& DropRandom();
    /// A whole number from `lower` to `upper`, both included, from the drops' stream.
    static int Roll(int lower, int upper);

    /// A pending deferred pick-all, if any.
    bool IsPickAllPending() const { return _clock != nullptr; }
    int LastDropCount() const { return _tempDropCount; }

private:
    friend class Singleton<DropItemServices>;
    DropItemServices() = default;

    struct Draw {
        GoodsId Kind;
        int Number;
        int RealId;
    };
    std::vector<Draw> DrawGoods(const std::vector<DropData>& weights, int count) const;
    std::optional<std::vector<DropData>>& WeightsOf(MonsterType monsterType);

    float _dropTime = 0;
    std::shared_ptr<Clock> _clock;
    std::optional<std::vector<DropData>> _genenralDropWeight;
    std::optional<std::vector<DropData>> _eliteDropWeight;
    std::optional<std::vector<DropData>> _bossDropWeight;
    int _tempDropCount = 0;
};

}  // namespace game
