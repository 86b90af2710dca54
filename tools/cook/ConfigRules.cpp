/*
 * Checks table rows for faults that show only when fields, rows or whole tables are compared. A
 * rule gets one row, its position and the set of tables, and returns its complaints as text; an
 * empty list means that the row passes. RegisterConfigRules ties each rule to a table by name, and
 * must run before the tables are checked. The rules share no state and only read, so none depends
 * on another having run. Most of the reading goes through small helpers that turn values of the
 * wrong type into 0 or an empty list instead of failing.
 */
#include "tools/cook/ConfigRules.h"

#include <fmt/format.h>
#include <charconv>
#include <set>

#include "tools/cook/MonsterRules.h"
#include "tools/cook/TableCooker.h"

namespace cook {
namespace {

using Problems = std::vector<std::string>;

// A field that is not a list counts as empty. The field itself must be in the row, since
// operator[] on a const Json may not be given a missing key.
size_t Length(const Json& row, const std::string& field) {
    const Json& list = row[field];
    return list.is_array() ? list.size() : 0;
}

// Anything but a whole number reads as 0: the text "7", null and 1.5 alike.
long long Number(const Json& value) {
    return value.is_number_integer() ? value.get<long long>() : 0;
}

// An absent table passes, so that it does not raise a complaint for every row that refers to it.
// Only a table that is there but lacks the id gives false.
bool Has(const TableSet& tables, const std::string& record, long long id) {
    return tables.Rows(record) == nullptr || tables.Row(record, id) != nullptr;
}

/// The whole numbers of one "a:b:c" text entry; false when a piece is not one.
bool Numbers(const std::string& entry, std::vector<long long>& out) {
    // Emptied first, so that callers can reuse one vector. After a false return it still holds the
    // pieces read before the bad one and must not be used.
    out.clear();
    for (const std::string& piece : Split(entry, ':')) {
        long long value = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops quietly at the first character it cannot use, so the end is compared as
        // well: the piece "12x" yields 12 without an error, but stops before the x and is refused.
        if (ec != std::errc() || end != piece.data() + piece.size()) return false;
        out.push_back(value);
    }
    return true;
}

/// Each row's lists named in `parallel` run in step with `lead`.
RowRule InStep(std::string lead, std::vector<std::string> parallel) {
    // The names are captured by copy because the rule is called after InStep has returned.
    return [lead, parallel](const Json& row, size_t, const TableSet&) {
        Problems problems;
        for (const std::string& field : parallel) {
            // Only the lengths are compared: five MonsterIds with four Hp entries are reported,
            // whatever the values are.
            if (Length(row, field) != Length(row, lead))
                problems.push_back(fmt::format("{} has {} entries but {} has {}", field, Length(row, field),
                                               lead, Length(row, lead)));
        }
        return problems;
    };
}

/// Rows are levels: row p has the id p + 1, so position and level agree.
RowRule Levels() {
    return [](const Json& row, size_t position, const TableSet&) {
        Problems problems;
        // Positions count from 0, so the third row has position 2 and must have the id 3. A gap, a
        // duplicate or two swapped rows all break this.
        if (Number(row["Id"]) != static_cast<long long>(position) + 1)
            problems.push_back(
                fmt::format("rows are levels from 1 in order: this row must have the id {}", position + 1));
        return problems;
    };
}

// ColliderFind points into different tables depending on the row. With the value 12, an attack of
// type 5 needs row 12 in AttackConfig only; one of another type whose UseCon is 2 needs it in both
// AttackConfig and ColliderFindConfig; the rest need it in ColliderFindConfig only.
Problems AttackTargets(const Json& row, size_t, const TableSet& tables) {
    Problems problems;
    const long long find = Number(row["ColliderFind"]);
    const bool shoots = Number(row["AttackType"]) == 5;
    const bool leadsIn = Number(row["UseCon"]) == 2;
    // Zero or less means that no target is named, which is accepted unless the attack shoots.
    if (find <= 0) {
        if (shoots) problems.push_back("ColliderFind: a shooting attack names the attack of its bullet");
        return problems;
    }
    if ((shoots || leadsIn) && !Has(tables, "AttackConfig", find))
        problems.push_back(fmt::format("ColliderFind: no table:AttackConfig \"{}\"", find));
    if (!shoots && !Has(tables, "ColliderFindConfig", find))
        problems.push_back(fmt::format("ColliderFind: no table:ColliderFindConfig \"{}\"", find));
    return problems;
}

// Works from the monster table back to the level row: the row's ids go into a set, then each
// monster of MonsterDataConfig must be found there. A newly added monster is therefore reported
// for every level row that does not list it yet.
Problems MonsterLevelCovers(const Json& row, size_t, const TableSet& tables) {
    Problems problems;
    const Json* monsters = tables.Rows("MonsterDataConfig");
    if (monsters == nullptr) return problems;
    std::set<long long> listed;
    for (const Json& id : row["MonsterIds"])
        listed.insert(Number(id));
    for (const Json& monster : *monsters) {
        if (listed.count(Number(monster["Id"])) == 0)
            problems.push_back(
                fmt::format("MonsterIds: monster {} has no stats at this level", Number(monster["Id"])));
    }
    return problems;
}

/// The monster level row a spawn reads: the row of that id, else the table's last row.
const Json* MonsterLevelRow(const TableSet& tables, long long level) {
    const Json* rows = tables.Rows("MonsterLevelData");
    if (rows == nullptr || rows->empty()) return nullptr;
    // The fallback is the last row by position, not the nearest level. In a table of levels 1 to
    // 60, level 75 reads row 60, and so does level 0.
    const Json* row = tables.Row("MonsterLevelData", level);
    return row != nullptr ? row : &rows->back();
}

// Checks one wave and adds to the caller's list, so that the faults of several waves are reported
// together. Waves are numbered from 1 in the messages, while `index` counts from 0.
void CheckWave(const Json& wave, size_t index, const TableSet& tables, Problems& problems) {
    const std::string at = fmt::format("CreateMonsterData: wave {}", index + 1);
    // A wave is free-form JSON, unlike a table row, so each key is tested with contains before it
    // is read. A wave that is not an object ends here too, as one without monsters.
    const Json& ids = wave.contains("MonsterId") ? wave["MonsterId"] : Json();
    if (!ids.is_array() || ids.empty()) return problems.push_back(at + " has no MonsterId list");
    for (const char* list : {"MonsterNum", "MonsterLevel"}) {
        // Entries are matched to monsters by index, so a list may be longer than MonsterId but not
        // shorter.
        if (!wave.contains(list) || !wave[list].is_array() || wave[list].size() < ids.size())
            problems.push_back(fmt::format("{}: {} needs an entry for each monster", at, list));
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        const long long id = Number(ids[i]);
        if (!Has(tables, "MonsterDataConfig", id)) {
            problems.push_back(fmt::format("{}: no table:MonsterDataConfig \"{}\"", at, id));
            // An unknown monster cannot have stats either, so one complaint is enough.
            continue;
        }
        const Json& levels = wave.contains("MonsterLevel") ? wave["MonsterLevel"] : Json();
        // A short or missing level list was reported above; here it reads as level 0 rather than
        // past the end, and the monster is still looked up in the stats.
        const long long level = levels.is_array() && i < levels.size() ? Number(levels[i]) : 0;
        const Json* stats = MonsterLevelRow(tables, level);
        if (stats == nullptr) continue;
        bool listed = false;
        for (const Json& m : (*stats)["MonsterIds"])
            listed = listed || Number(m) == id;
        if (!listed)
            problems.push_back(fmt::format("{}: monster {} is missing from the stats of level {}", at, id,
                                           Number((*stats)["Id"])));
    }
}

// The cell holds a whole JSON document as text. Faults that leave no waves to look at return at
// once with a single message; after that, problems are collected.
Problems LevelWaves(const Json& row, size_t, const TableSet& tables) {
    Problems problems;
    const Json& text = row["CreateMonsterData"];
    if (!text.is_string() || text.get<std::string>().empty())
        return {"CreateMonsterData: a level needs its waves"};
    // With false as its last argument, parse does not throw on broken text but returns a discarded
    // value, which is not an object and so is caught by the next line.
    Json rule = Json::parse(text.get<std::string>(), nullptr, false);
    if (!rule.is_object()) return {"CreateMonsterData: not a JSON object"};
    const Json& waves = rule.contains("MonsterWaveDatas") ? rule["MonsterWaveDatas"] : Json();
    if (!waves.is_array() || waves.empty()) return {"CreateMonsterData: MonsterWaveDatas needs a wave"};
    const long long count = rule.contains("WaveNum") ? Number(rule["WaveNum"]) : 0;
    // WaveNum may be lower than the number of waves written: with three waves, 1 to 3 pass, while
    // 0, 4 or a missing value are reported.
    if (count < 1 || count > static_cast<long long>(waves.size()))
        problems.push_back(fmt::format("CreateMonsterData: WaveNum must be 1 to {}", waves.size()));
    // Every wave is checked, including those beyond WaveNum.
    for (size_t i = 0; i < waves.size(); ++i)
        CheckWave(waves[i], i, tables, problems);
    return problems;
}

/// Text-list entries of `width` numbers each.
void Entries(const Json& row, const std::string& field, size_t width, Problems& problems,
             std::vector<std::vector<long long>>& out) {
    // Only well-formed entries reach `out`; the others are reported and left out, so callers can
    // index each entry up to `width` without a test.
    out.clear();
    std::vector<long long> numbers;
    for (const Json& entry : row[field]) {
        const std::string text = entry.is_string() ? entry.get<std::string>() : "";
        // An entry that is not text was turned into "" above and fails here, since it cannot give
        // `width` numbers.
        if (!Numbers(text, numbers) || numbers.size() != width) {
            problems.push_back(fmt::format("{}: \"{}\" needs {} numbers written a:b{}", field, text, width,
                                           width == 3 ? ":c" : ""));
            continue;
        }
        out.push_back(numbers);
    }
}

// Runs the same checks for three groups of columns and reuses `entries` throughout, so the order
// matters: the count column is read for its form alone, and its result is replaced by the drops
// before the loop looks at them.
Problems Drops(const Json& row, size_t, const TableSet& tables) {
    Problems problems;
    std::vector<std::vector<long long>> entries;
    for (const std::string group : {"General", "Elite", "Boss"}) {
        Entries(row, group + "DropCount", 2, problems, entries);
        Entries(row, group + "Drop", 3, problems, entries);
        for (const auto& drop : entries) {
            // The first number decides what the second means. "30002:7:1" is equipment and needs
            // row 7 of EquipConfig; "101:7:1" is an item and needs row 101 of ItemConfig.
            const bool equipment = drop[0] >= 30000 && drop[0] <= 30006;
            if (equipment ? !Has(tables, "EquipConfig", drop[1]) : !Has(tables, "ItemConfig", drop[0]))
                problems.push_back(
                    fmt::format("{}Drop: nothing to drop for \"{}:{}\"", group, drop[0], drop[1]));
        }
        // Kept now because the next call to Entries overwrites the list.
        const size_t drops = entries.size();
        Entries(row, group + "DropItemNum", 2, problems, entries);
        if (entries.size() != drops)
            problems.push_back(fmt::format("{}DropItemNum needs one \"low:high\" for each drop", group));
    }
    return problems;
}

// An entry is a key and a value such as "21003:2.5". The key is split by its size: 21003 is kind
// 20000 plus element 1003. The value may have a fraction.
Problems Attributes(const Json& row, size_t, const TableSet&) {
    Problems problems;
    const Json& list = row["EquipAttributes"];
    // An empty list or a first entry of "0" stands for no attributes, and whatever follows that
    // "0" is not looked at.
    if (list.empty() || list[0] == "0") return problems;
    static const std::set<long long> kinds{10000, 20000, 30000, 50000, 60000, 70000, 80000, 90000};
    for (const Json& entry : list) {
        const std::string text = entry.is_string() ? entry.get<std::string>() : "";
        const auto colon = text.find(':');
        long long key = 0;
        double value = 0;
        // Without a colon, substr takes the whole text as the key and the value stays empty, which
        // from_chars refuses.
        const std::string keyText = text.substr(0, colon);
        const std::string valueText = colon == std::string::npos ? "" : text.substr(colon + 1);
        auto [end, ec] = std::from_chars(keyText.data(), keyText.data() + keyText.size(), key);
        auto [vend, vec] = std::from_chars(valueText.data(), valueText.data() + valueText.size(), value);
        const long long element = key % 10000;
        // Both numbers must use up their whole text. The integer division rounds the key down to
        // its kind, so 41000 gives 40000 and is refused; the remainder must be 0 or 1000 to 1005,
        // so 20000 passes and 21006 does not.
        if (ec != std::errc() || end != keyText.data() + keyText.size() || vec != std::errc() ||
            vend != valueText.data() + valueText.size() || kinds.count(key / 10000 * 10000) == 0 ||
            (element != 0 && (element < 1000 || element > 1005)))
            problems.push_back(
                fmt::format("EquipAttributes: \"{}\" is not \"stat kind + element:percent\"", text));
    }
    return problems;
}

/// A hurt row's looping effect is a prefab of the row's bundle.
Problems HurtEffect(const Json& row, size_t, const TableSet& tables) {
    Problems problems;
    const std::string effect = row["Effect"].is_string() ? row["Effect"].get<std::string>() : "";
    if (effect.empty()) return problems;
    const std::string bundle = row["ABName"].is_string() ? row["ABName"].get<std::string>() : "";
    std::string path;
    // BundleDocument fills in `path`, so that the message can show where the prefab was looked
    // for.
    if (tables.BundleDocument(bundle, effect, ".prefab.json", &path) == nullptr)
        problems.push_back(fmt::format("Effect: no effect {} in bundle {} ({})", effect, bundle, path));
    return problems;
}

/// A goods row's drop look is a prefab of the row's bundle, which the battle loads on entry.
Problems ItemModel(const Json& row, size_t, const TableSet& tables) {
    Problems problems;
    const std::string model = row["ModelName"].is_string() ? row["ModelName"].get<std::string>() : "";
    // Both an empty cell and "0" mean that the row has no model.
    if (model.empty() || model == "0") return problems;
    const std::string bundle = row["ABName"].is_string() ? row["ABName"].get<std::string>() : "";
    std::string path;
    if (tables.BundleDocument(bundle, model, ".prefab.json", &path) == nullptr)
        problems.push_back(fmt::format("ModelName: no prefab {} in bundle {} ({})", model, bundle, path));
    return problems;
}

// Checks the form only, two numbers for each entry; the ids are not looked up in another table.
Problems RewardEquipment(const Json& row, size_t, const TableSet&) {
    Problems problems;
    const Json& list = row["Equip"];
    if (list.empty() || list[0] == "0") return problems;
    std::vector<std::vector<long long>> entries;
    Entries(row, "Equip", 2, problems, entries);
    return problems;
}

}  // namespace

void RegisterConfigRules() {
    static bool done = false;
    if (done) return;
    // Set before the rules are added, so a second call in the same process does nothing and no
    // rule is added twice.
    done = true;
    TableCooker::AddRule("AttackConfig", AttackTargets);
    RegisterMonsterRules();
    TableCooker::AddRule("HurtConfig", InStep("ElementType", {"Atk"}));
    TableCooker::AddRule("HurtConfig", HurtEffect);
    TableCooker::AddRule("ItemConfig", ItemModel);
    TableCooker::AddRule("ElementLevelData", InStep("ElementType", {"Atk"}));
    // The column names are put together from the prefix: "Lei" makes LeiIds the lead of LeiAtks
    // and LeiCombineAtks.
    for (const std::string element : {"Lei", "Bing", "Huo", "Tu", "Feng"})
        TableCooker::AddRule("ElementLevelData",
                             InStep(element + "Ids", {element + "Atks", element + "CombineAtks"}));
    // These columns run alongside MonsterIds, one value for each monster. MonsterLevelCovers,
    // added next, makes sure that the id list itself is complete.
    TableCooker::AddRule("MonsterLevelData",
                         InStep("MonsterIds", {"Hp", "Atk", "LeiAtk", "BingAtk", "HuoAtk", "TuAtk", "FengAtk",
                                               "Defense", "LeiDef", "BingDef", "HuoDef", "TuDef", "FengDef",
                                               "Crit", "Tenacity", "CritValue", "Hit", "Dodge"}));
    TableCooker::AddRule("MonsterLevelData", MonsterLevelCovers);
    TableCooker::AddRule("LevelConfig", LevelWaves);
    TableCooker::AddRule("DropConfig", Drops);
    TableCooker::AddRule("EquipConfig", Attributes);
    TableCooker::AddRule("RewardConfig", RewardEquipment);
    TableCooker::AddRule("SkillUpgradeMoney", InStep("Element", {"ElementMoney", "ElementMaterial"}));
    // Gives five rules, three active tiers and two passive ones. For "Active" and "1",
    // ActiveSkill1 leads ActiveMoney1 and ActiveMaterial1.
    for (const std::string group : {"Active", "Passive"}) {
        for (const std::string tier : {"1", "2", "3"}) {
            if (group == "Passive" && tier == "3") continue;
            TableCooker::AddRule(
                "SkillUpgradeMoney",
                InStep(group + "Skill" + tier, {group + "Money" + tier, group + "Material" + tier}));
        }
    }
    // A table added here must keep its rows in order, with ids running from 1 without gaps.
    for (const char* table : {"HeroLevelData", "ElementLevelData", "SkillUpgradeMoney", "EquipDataConfig"})
        TableCooker::AddRule(table, Levels());
}

}  // namespace cook
