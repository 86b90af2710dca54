/*
 * Decides what a dead monster drops, keeps the drops on the map and tallies what the hero
 * collects. DorpItem rolls a count, draws that many entries from the rank's weighted list and
 * places each through GetDorpItem, which reuses parked drops. A drop sits in NotPickItem until its
 * PickUp calls back into AddPool and, for counted goods, AddReward. Weight lists are cached until
 * ClearLevelDropData, so that has to run when the level changes. ClearDropItems ends the battle's
 * drops and empties the tally, so results must be read before it.
 */
#include "game/battle/DropItemServices.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/actors/hero/HeroAi.h"
#include "game/battle/DropItemBase.h"
#include "game/battle/GameItemServices.h"
#include "game/battle/LevelServices.h"
#include "game/config/ConfigService.h"
#include "game/config/EquipTables.h"
#include "game/config/ProgressTables.h"
#include "game/frame/Clock.h"
#include "game/frame/Define.h"
#include "game/frame/TimerService.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "game/frame/media/ParticleService.h"

namespace game {
namespace {

/// The decimal fields of one "a:b:c" entry; a field that is not a number reads as 0.
std::vector<int> Fields(std::string_view entry) {
    std::vector<int> fields;
    // The last field has no colon after it, and substr then takes the rest. "3:50:2" gives 3, 50
    // and 2; an empty entry gives a single 0, so the result has at least one field.
    while (true) {
        const size_t colon = entry.find(':');
        const std::string_view cell = entry.substr(0, colon);
        int value = 0;
        std::from_chars(cell.data(), cell.data() + cell.size(), value);
        fields.push_back(value);
        if (colon == std::string_view::npos) return fields;
        entry.remove_prefix(colon + 1);
    }
}

// Lets short entries pass: a field that is absent reads as 0, like one that is not a number.
int Field(const std::vector<int>& fields, size_t at) {
    return at < fields.size() ? fields[at] : 0;
}

// Borrowed pointers into a configuration row, to be used only while that row exists.
struct RankLists {
    const std::vector<std::string>* Count;
    const std::vector<std::string>* Goods;
    const std::vector<std::string>* Numbers;
};

// A rank other than elite or boss uses the general lists. WeightsOf has to group the ranks in the
// same way, or one rank's weights would be cached for another.
RankLists ListsOf(const DropConfig& row, MonsterType monsterType) {
    switch (monsterType) {
        case MonsterType::Elite:
            return {&row.EliteDropCount, &row.EliteDrop, &row.EliteDropItemNum};
        case MonsterType::Boss:
            return {&row.BossDropCount, &row.BossDrop, &row.BossDropItemNum};
        case MonsterType::General:
        default:
            return {&row.GeneralDropCount, &row.GeneralDrop, &row.GeneralDropItemNum};
    }
}

// Keeps the drops' stream apart from the game's and the engine's, which start from the same seed.
constexpr uint64_t DropStream = 0x64726f707374726dull;

float GameTime() {
    return static_cast<float>(engine::Time::Now());
}

}  // namespace

DropData::DropData(int goodsId, int realId, int probability, int maxNum, int minNum)
    : Probability(probability),
      RealId(realId),
      GoodsId(static_cast<game::GoodsId>(goodsId)),
      MaxNum(maxNum),
      MinNum(minNum) {
    if (goodsId != static_cast<int>(GoodsId::Equip)) return;
    // Equipment of any part drops, pools and shows as the part its row names.
    const auto* row = ConfigService::sharedInstance().TryGet<EquipConfig>(realId);
    // Part 0 stands in for a missing row, which makes the drop a weapon. A row with part 2 turns
    // 30000 into 30003.
    const int part = row != nullptr ? row->Part : 0;
    GoodsId = static_cast<game::GoodsId>(static_cast<int>(GoodsId::Weapon) + part);
}

// The seed is read at the first call, and the stream then runs on for the rest of the process.
// Rolling in a different order or number changes the drops that follow for the same seed.
engine::Random& DropItemServices::DropRandom() {
    static engine::Random random(engine::Runtime::Get().Seed() ^ DropStream);
    return random;
}

// Both ends can come up; the +1 is there because the integer Range leaves out its upper end.
int DropItemServices::Roll(int lower, int upper) {
    return DropRandom().Range(lower, upper + 1);
}

// Entries read "count:percent" and their percents add up along the list. With "1:50" and "2:30", a
// roll of 50 gives 1, 51 to 80 gives 2, and 81 or more falls past the list and gives 0.
int DropItemServices::CountForRoll(const std::vector<std::string>& counts, int roll) {
    int running = 0;
    for (const std::string& entry : counts) {
        const std::vector<int> fields = Fields(entry);
        const int percent = Field(fields, 1);
        if (percent + running >= roll) return Field(fields, 0);
        running += percent;
    }
    return 0;
}

// Walks the running sum of the weights. With weights 10 and 20, rolls 0 to 10 choose entry 0 and
// 11 to 30 choose entry 1. A roll above the sum takes the last entry, and an empty list gives -1,
// which callers must not use as an index.
int DropItemServices::EntryForRoll(const std::vector<DropData>& weights, int roll) {
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i].Probability;
        if (roll <= sum) return static_cast<int>(i);
    }
    return weights.empty() ? -1 : static_cast<int>(weights.size()) - 1;
}

// Goods entries read "kind:row:weight" and the number entry at the same index reads "max:min",
// maximum first. "30000:12:40" with "3:1" is equipment row 12 at weight 40, one to three pieces. A
// missing number entry gives 0 pieces, which for a health item means healing on pick-up.
std::vector<DropData> DropItemServices::BuildWeights(const std::vector<std::string>& goods,
                                                     const std::vector<std::string>& numbers) {
    std::vector<DropData> weights;
    for (size_t i = 0; i < goods.size(); ++i) {
        const std::vector<int> entry = Fields(goods[i]);
        const std::vector<int> number = i < numbers.size() ? Fields(numbers[i]) : std::vector<int>{};
        weights.emplace_back(Field(entry, 0), Field(entry, 1), Field(entry, 2), Field(number, 0),
                             Field(number, 1));
    }
    return weights;
}

// Returns the cache slot itself, so DorpItem can fill an empty one in place. An empty slot means
// not built yet, which differs from a list built with no entries.
std::optional<std::vector<DropData>>& DropItemServices::WeightsOf(MonsterType monsterType) {
    switch (monsterType) {
        case MonsterType::Elite:
            return _eliteDropWeight;
        case MonsterType::Boss:
            return _bossDropWeight;
        case MonsterType::General:
        default:
            return _genenralDropWeight;
    }
}

std::vector<DropItemServices::Draw> DropItemServices::DrawGoods(const std::vector<DropData>& weights,
                                                                int count) const {
    std::vector<Draw> draws;
    // Also keeps EntryForRoll's -1 from becoming an index below.
    if (weights.empty()) return draws;
    int total = 0;
    for (const DropData& entry : weights)
        total += entry.Probability;
    // Entries are drawn with replacement, so one kind can come up several times. Each draw takes
    // two rolls, first the entry and then the number.
    for (int n = 0; n < count; ++n) {
        const DropData& entry = weights[static_cast<size_t>(EntryForRoll(weights, Roll(0, total)))];
        const int number = Roll(entry.MinNum, entry.MaxNum);
        draws.push_back({entry.GoodsId, number, entry.RealId});
    }
    return draws;
}

void DropItemServices::DorpItem(MonsterType monsterType, engine::Vec3 pos) {
    const LevelConfig* level = LevelServices::Instance().CurLevelConfig;
    if (level == nullptr) return;
    // Added before the drop row is looked up, so a level without drops still gives its experience.
    DropExp += level->Exp;
    const auto* row = ConfigService::sharedInstance().TryGet<DropConfig>(level->DropData);
    if (row == nullptr) return;
    const RankLists lists = ListsOf(*row, monsterType);
    // An empty count list uses no roll and drops nothing.
    _tempDropCount = lists.Count->empty() ? 0 : CountForRoll(*lists.Count, Roll(0, RollTop));
    std::optional<std::vector<DropData>>& weights = WeightsOf(monsterType);
    // Built at the rank's first kill and reused for later ones, so the text entries are not parsed
    // for every monster.
    if (!weights) weights = BuildWeights(*lists.Goods, *lists.Numbers);
    for (const Draw& draw : DrawGoods(*weights, _tempDropCount))
        GetDorpItem(draw.Kind, draw.Number, pos, draw.RealId);
}

// Takes the drop that has been parked longest, or makes one if none of this kind is parked.
// InitItemData resets it either way, so nothing of its last use carries over.
std::shared_ptr<DropItemBase> DropItemServices::GetDorpItem(GoodsId goodsId, int num, engine::Vec3 pos,
                                                            int id) {
    std::shared_ptr<DropItemBase> item;
    auto parked = DropItemPool.find(goodsId);
    if (parked != DropItemPool.end() && !parked->second.empty()) {
        item = parked->second.front();
        parked->second.erase(parked->second.begin());
    } else {
        DropItemPool.try_emplace(goodsId);
        item = std::make_shared<DropItemBase>(goodsId);
    }
    item->InitItemData(num, pos, id);
    NotPickItem.push_back(item);
    return item;
}

// Force skips both the time gap and the check for a pending retry. Drops still bouncing only note
// the request and fly once they come to rest.
void DropItemServices::PickAllItem(bool Force) {
    if (Force || (_dropTime < GameTime() - PickAllGap && _clock == nullptr)) {
        for (size_t i = 0; i < NotPickItem.size(); ++i) {
            std::shared_ptr<DropItemBase> item = NotPickItem[i];
            item->SetAction(ItemActionState::Fly, true);
        }
        SetDropTime();
        return;
    }
    // A retry armed while one is pending takes its place; the old one would otherwise fire as well.
    if (_clock) _clock->SetIsTerminate(true);
    _clock = TimerService::Instance().Decrease(
        PickAllRetry,
        [] {
            DropItemServices& self = Instance();
            self.PickAllItem(false);
            self._clock.reset();
        },
        3);
}

// Ends because each PickUp removes its drop from the list through AddPool; a pick-up that left it
// there would loop forever. The local copy keeps the drop alive while its list entry is erased.
void DropItemServices::PickAllItemsNow() {
    while (!NotPickItem.empty()) {
        std::shared_ptr<DropItemBase> first = NotPickItem.front();
        first->PickUp();
    }
}

// Moves the drops without collecting them, so even a drop flying at the hero waits for PickUpNear.
void DropItemServices::Update() {
    for (size_t i = 0; i < NotPickItem.size(); ++i) {
        std::shared_ptr<DropItemBase> item = NotPickItem[i];
        item->Update();
    }
}

// Works in squared units throughout: sqrSize widens the reach, and PickUpReach is compared with a
// squared distance. A drop 3 units away with sqrSize 1 is tested as 9 - 1 = 8. Height counts too,
// and drops in mid-bounce can be picked up.
void DropItemServices::PickUpNear(const HeroAi& hero, float sqrSize) {
    if (!hero.Transform) return;
    const engine::Vec3 at = hero.Transform->Position();
    for (size_t i = 0; i < NotPickItem.size();) {
        std::shared_ptr<DropItemBase> item = NotPickItem[i];
        const engine::Vec3 offset = item->Position() - at;
        if (glm::dot(offset, offset) - sqrSize < HeroAi::PickUpReach)
            item->PickUp();  // leaves the list: the next drop moves up to i
        else
            ++i;
    }
}

// Equipment is tallied by its row, so two different weapons stay apart, while other goods of one
// kind add up under a single key.
int DropItemServices::TallyKey(const GameItem& item) {
    return GameItemServices::IsEquip(item.Type) ? item.Id : static_cast<int>(item.Type);
}

// The tally keeps its own clone, since PickUp sets the drop's number to 0 right after this call.
void DropItemServices::AddReward(const GameItem& item) {
    const int key = TallyKey(item);
    if (!DropItems.Contains(key))
        DropItems.Set(key, item.Clone());
    else
        DropItems.At(key).Number += item.Number;
}

// The list holds copies, so changing it leaves the tally as it is.
std::vector<GameItem> DropItemServices::CollectedGoods() const {
    std::vector<GameItem> goods;
    for (const auto& [key, item] : DropItems)
        goods.push_back(item);
    return goods;
}

void DropItemServices::SetDropTime() {
    _dropTime = GameTime();
}

void DropItemServices::ClearLevelDropData() {
    _genenralDropWeight.reset();
    _eliteDropWeight.reset();
    _bossDropWeight.reset();
}

void DropItemServices::ClearDropItems() {
    ClearLevelDropData();
    // Runs before the clearing below, so drops still on the map and their glows reach the pools
    // emptied further down. The rewards this adds are wiped with the tally.
    PickAllItemsNow();
    NotPickItem.clear();
    DropItems.Clear();
    DropExp = 0;
    // Stopped as well as released, so that a pending retry does not fire after the battle's drops
    // are gone.
    if (_clock) _clock->SetIsTerminate(true);
    _clock.reset();
    ParticleService& particles = ParticleService::Instance();
    particles.RecycleAll();
    for (auto& [goodsId, items] : DropItemPool) {
        if (const auto* row = ConfigService::sharedInstance().TryGet<ItemConfig>(static_cast<int>(goodsId)))
            ObjectPoolHelper::Instance().ClearPool(row->ModelName + "@" + row->ABName);
        // Parked drops keep their models instead of returning them to the object pool, so these
        // are destroyed one by one.
        for (const std::shared_ptr<DropItemBase>& item : items)
            if (item->GO && !item->GO->Destroying()) engine::GameObject::Destroy(*item->GO);
        items.clear();
    }
    // The parked glows go back to the effect pools, where the next battle's drops find them again.
    for (auto& [quality, glows] : ParticlePool)
        for (const engine::Handle<engine::GameObject>& glow : glows)
            if (glow) particles.RecycleLoop(glow);
    ParticlePool.clear();
    DropItemPool.clear();
}

engine::Handle<engine::GameObject> DropItemServices::GetQualityParticle(int quality) {
    // Creates the quality's entry even when nothing is parked; HideParticle parks a glow only
    // where that entry exists.
    auto& parked = ParticlePool[quality];
    while (!parked.empty()) {
        engine::Handle<engine::GameObject> glow = parked.front();
        parked.erase(parked.begin());
        // Glows destroyed along with their scene are dropped from the list here until a live one
        // turns up.
        if (glow && !glow->Destroying()) return glow;
    }
    // A new glow's particle systems draw their seeds from the engine's source; they draw them from the
    // drops' stream instead, so that the run's other random numbers stay as they would be without drops.
    const engine::Random kept = engine::Random::Engine();
    engine::Random::Engine() = DropRandom();
    engine::Handle<engine::GameObject> glow = ParticleService::Instance().ShowLoopParticle(
        GetParticleName(quality), QualityBundle, {0, DropItemBase::GlowHeight, 0}, engine::Vec3(0), 1, true);
    // Carries the advanced state back, or the next drop would repeat the numbers this glow used.
    DropRandom() = engine::Random::Engine();
    engine::Random::Engine() = kept;
    return glow;
}

// Takes the glow off the drop's model, so that destroying the model later does not take the glow
// with it. The glow is moved out of the way, not switched off. Without an entry for the quality,
// the call does nothing.
void DropItemServices::HideParticle(int quality, engine::Handle<engine::GameObject> glow) {
    auto parked = ParticlePool.find(quality);
    if (parked == ParticlePool.end() || !glow) return;
    parked->second.push_back(glow);
    engine::Transform& transform = glow->GetTransform();
    transform.SetPosition({0, HiddenHeight, 0});
    transform.SetParent(&Define::Effect().GetTransform(), true);
}

// Parks the drop before erasing it from the map's list, so it keeps an owner throughout. Erasing
// preserves the order of the rest, which PickUpNear relies on when it stays at the same index.
// Pass a pointer held outside NotPickItem, as PickUp does, because the erase overwrites the list's
// own.
void DropItemServices::AddPool(const std::shared_ptr<DropItemBase>& item) {
    DropItemPool[item->GoodsId].push_back(item);
    for (size_t i = 0; i < NotPickItem.size(); ++i) {
        if (NotPickItem[i] == item) {
            NotPickItem.erase(NotPickItem.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

// Quality 3 gives "sence_dropobj_glow_3"; the name has to match the effect in the bundle letter
// for letter.
std::string DropItemServices::GetParticleName(int quality) {
    return fmt::format("sence_dropobj_glow_{}", quality);
}

}  // namespace game
