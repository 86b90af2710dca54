/*
 * Answers questions that span several progress tables: which main chapters a difficulty has, what
 * unlocks it, and what levelling up grants. Rows come from ConfigService, and the chapter lists by
 * difficulty are kept in the static MainChapterId. Rewards are summed in a dictionary that passes
 * through GetReward and GrantEquipment, then copied into a list. Missing rows are logged and the
 * work goes on with what is left.
 */
#include <charconv>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "game/config/ConfigService.h"
#include "game/config/EquipTables.h"
#include "game/config/ProgressTables.h"
#include "game/frame/LogHelper.h"
#include "game/frame/save/GameItem.h"

namespace game {
namespace {

constexpr int MainChapterType = 0;
/// `UnlockLevelId` of a chapter that needs the whole of its unlock chapter.
constexpr int WholeChapter = -1;

void SetAll(int& hard, int& chapterIndex, int& levelIndex, int value) {
    hard = chapterIndex = levelIndex = value;
}

// A missing row gives quality 0, so the goods are still granted.
int ItemQuality(GoodsId kind) {
    const auto* item = ConfigService::sharedInstance().Get<ItemConfig>(static_cast<int>(kind));
    if (item != nullptr) return item->Quality;
    LogHelper::LogError(fmt::format("ItemConfig has no goods {}", static_cast<int>(kind)));
    return 0;
}

int EquipQuality(int equipId) {
    const auto* equip = ConfigService::sharedInstance().Get<EquipConfig>(equipId);
    if (equip != nullptr) return equip->Quality;
    LogHelper::LogError(fmt::format("EquipConfig has no equipment {}", equipId));
    return 0;
}

// Unlike the cell parser for authoring rows, empty text is no number here; "5x" and overflowing
// values are refused too.
std::optional<int> ReadInt(std::string_view text) {
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return value;
}

/// "equipment id:count", or nothing when the entry does not hold two numbers.
std::optional<std::pair<int, int>> EquipEntry(std::string_view entry) {
    // "1001:2" gives 1001 and 2. In "1001:2:9" the count ends at the second colon and the 9 is
    // ignored; "1001" alone gives nothing.
    const size_t colon = entry.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view rest = entry.substr(colon + 1);
    const auto id = ReadInt(entry.substr(0, colon));
    const auto count = ReadInt(rest.substr(0, rest.find(':')));
    if (!id || !count) return std::nullopt;
    return std::pair{*id, *count};
}

// Adds equipment under its equipment id. Goods sit in the same dictionary under their goods
// number, so the two ranges must not overlap or their counts would merge into one record. An entry
// that does not parse is skipped without a log.
void GrantEquipment(Dictionary<int, GameItem>& dic, const std::vector<std::string>& equip) {
    // The empty test has to come first, since front() on an empty vector is undefined.
    if (equip.empty() || equip.front() == "0") return;
    for (const std::string& text : equip) {
        const auto entry = EquipEntry(text);
        if (!entry) continue;
        const auto [equipId, count] = *entry;
        if (dic.Contains(equipId))
            dic.At(equipId).Number += count;
        else
            dic.Set(equipId, GameItem::CreateGameItem(static_cast<int>(GoodsId::Equip), count,
                                                      EquipQuality(equipId), equipId));
    }
}

std::vector<GameItem> ToList(const Dictionary<int, GameItem>& dic) {
    std::vector<GameItem> items;
    items.reserve(dic.Size());
    for (const auto& [key, item] : dic)
        items.push_back(item);
    return items;
}

}  // namespace

std::vector<int> ChapterConfigCategory::GetMainChapter() {
    std::vector<int> ids;
    for (const ChapterConfig* chapter : ConfigService::sharedInstance().GetAll<ChapterConfig>())
        if (chapter->Type == MainChapterType) ids.push_back(chapter->Id);
    return ids;
}

// An empty result is cached as well, so the chapter table must be filled before the first call for
// a difficulty; chapters that appear later are not picked up.
const std::vector<int>& ChapterConfigCategory::GetMainChapterByHard(int hardType) {
    if (auto found = MainChapterId.find(hardType); found != MainChapterId.end()) return found->second;
    std::vector<int> ids;
    for (const ChapterConfig* chapter : ConfigService::sharedInstance().GetAll<ChapterConfig>())
        if (chapter->Type == MainChapterType && chapter->HardType == hardType) ids.push_back(chapter->Id);
    return MainChapterId.emplace(hardType, std::move(ids)).first->second;
}

void ChapterConfigCategory::GetHardUnlockCondition(int hardType, int& hard, int& chapterIndex,
                                                   int& levelIndex) {
    // Set before anything can return, so every early exit leaves all three at -1.
    SetAll(hard, chapterIndex, levelIndex, -1);
    const std::vector<int>& chapters = GetMainChapterByHard(hardType);
    if (chapters.empty()) return;
    const ConfigService& config = ConfigService::sharedInstance();
    // The first main chapter in table order stands for the whole difficulty: its unlock condition
    // is the one reported.
    const auto* first = config.Get<ChapterConfig>(chapters.front());
    // Chapter 0 is how an open chapter names its unlock chapter: nothing to report then.
    if (first == nullptr || first->UnlockChapterId == 0) return;
    const auto* unlock = config.Get<ChapterConfig>(first->UnlockChapterId);
    if (unlock == nullptr) {
        LogHelper::LogError(fmt::format("ChapterConfig has no chapter {}", first->UnlockChapterId));
        return;
    }
    hard = unlock->HardType;
    chapterIndex = unlock->ChapterIndex;
    // With `UnlockLevelId` -1, passing the whole chapter means passing its last level, so
    // `EndLevelId` is looked up instead. `hard` and `chapterIndex` are already filled by now and
    // stay so even if the level is not found.
    const int levelId = first->UnlockLevelId == WholeChapter ? unlock->EndLevelId : first->UnlockLevelId;
    if (const auto* level = config.Get<LevelConfig>(levelId))
        levelIndex = level->LevelIndex;
    else
        LogHelper::LogError(fmt::format("LevelConfig has no level {}", levelId));
}

Dictionary<int, GameItem>& RewardConfigCategory::GetReward(int id, Dictionary<int, GameItem>& dic) {
    const auto* row = ConfigService::sharedInstance().Get<RewardConfig>(id);
    if (row == nullptr) {
        LogHelper::LogError(fmt::format("RewardConfig has no level {}", id));
        return dic;
    }
    // In the goods kinds' own order, whatever order the row's fields stand in.
    const std::pair<GoodsId, int> amounts[] = {
        {GoodsId::Gold, row->Gold},
        {GoodsId::Diamond, row->Diamond},
        {GoodsId::Energy, row->Energy},
        {GoodsId::Exp, row->Exp},
        {GoodsId::CrystalElement, row->CrystalElement},
        {GoodsId::ForgeCoinBlue, row->ForgeCoinBlue},
        {GoodsId::ForgeCoinPurple, row->ForgeCoinPurple},
        {GoodsId::ForgeCoinOrange, row->ForgeCoinOrange},
    };
    // Zero and negative amounts create no record. Quality is looked up only when a kind is first
    // added; later amounts just raise `Number`.
    for (const auto& [kind, amount] : amounts) {
        const int key = static_cast<int>(kind);
        if (amount <= 0) continue;
        if (dic.Contains(key))
            dic.At(key).Number += amount;
        else
            dic.Set(key, GameItem::CreateGameItem(key, amount, ItemQuality(kind), 0));
    }
    GrantEquipment(dic, row->Equip);
    return dic;
}

std::vector<GameItem> RewardConfigCategory::GetReward(int id) {
    Dictionary<int, GameItem> dic;
    return ToList(GetReward(id, dic));
}

std::vector<GameItem> RewardConfigCategory::GetRewardByLevel(int startLevel, int endLevel) {
    Dictionary<int, GameItem> dic;
    // Going from level 3 to 5 collects rows 4 and 5. If they grant 100 and 150 gold, the shared
    // dictionary yields one record of 250. An `endLevel` not above `startLevel` gives an empty
    // list.
    for (int level = startLevel + 1; level <= endLevel; ++level)
        GetReward(level, dic);
    return ToList(dic);
}

}  // namespace game
