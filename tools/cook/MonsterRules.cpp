#include "tools/cook/MonsterRules.h"

#include <fmt/format.h>
#include <charconv>
#include <set>

#include "engine/assets/AssetService.h"
#include "tools/cook/TableCooker.h"

namespace cook {
namespace {

using Problems = std::vector<std::string>;

/// The clip event that makes a monster's current shooting attack fire its bullet or ray.
constexpr const char* ShootEvent = "ShootEvent";
/// The clip event of a single blow; its whole-number argument is the attack's slot.
constexpr const char* AttackEvent = "AttackEvent";
/// Animator triggers that start the attack at slot n of a monster's AttackIds.
constexpr std::string_view AttackTrigger = "IsAttack_";
/// Attack kinds that leave from a muzzle: a shot and a ray.
constexpr long long ShootKind = 5;
constexpr long long RayKind = 7;
/// The bullet or ray a shooting attack makes: the monster's model row id, then the attack's slot.
constexpr const char* BulletModel = "fxM{}Bullet{}";

long long Whole(const Json& value) {
    return value.is_number_integer() ? value.get<long long>() : 0;
}

std::string Text(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string()
               ? object[key].get<std::string>()
               : "";
}

/// One component of a monster's prefab, with where it sits, for messages.
struct Found {
    const Json* Component = nullptr;
    std::string Key;  ///< "children[0].components[1]"
};

void FindComponents(const Json& node, const std::string& at, const std::string& className,
                    std::vector<Found>& out) {
    if (!node.is_object()) return;
    if (node.contains("components") && node["components"].is_array()) {
        const Json& components = node["components"];
        for (size_t i = 0; i < components.size(); ++i) {
            if (Text(components[i], "class") == className)
                out.push_back({&components[i], fmt::format("{}components[{}]", at, i)});
        }
    }
    if (node.contains("children") && node["children"].is_array()) {
        const Json& children = node["children"];
        for (size_t i = 0; i < children.size(); ++i)
            FindComponents(children[i], fmt::format("{}children[{}].", at, i), className, out);
    }
}

/// What a monster's animator says about its attacks: the slots its triggers and blows name, and the
/// clips that shoot.
struct AnimatorSlots {
    std::map<long long, std::string> Named;  ///< slot -> where it is named ("file: key")
    std::vector<std::string> Shooters;       ///< "clip file: events[i]" of every ShootEvent
};

void ReadClip(const TableSet& tables, const std::string& bundle, const std::string& reference,
              AnimatorSlots& slots) {
    std::string path, clipBundle, clipKey;
    const Json* clip = tables.BundleDocument(bundle, reference, ".clip.json", &path);
    if (clip == nullptr && engine::AssetService::SplitReference(reference, clipBundle, clipKey))
        clip = tables.BundleDocument(clipBundle, clipKey, ".clip.json", &path);
    if (clip == nullptr || !clip->contains("events") || !(*clip)["events"].is_array()) return;
    const Json& events = (*clip)["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        const std::string name = Text(events[i], "name");
        const std::string where = fmt::format("{}: events[{}]", path, i);
        if (name == ShootEvent) slots.Shooters.push_back(where);
        if (name == AttackEvent && events[i].contains("int"))
            slots.Named.emplace(Whole(events[i]["int"]), where);
    }
}

void ReadConditions(const Json& transitions, const std::string& at, const std::string& path,
                    AnimatorSlots& slots) {
    if (!transitions.is_array()) return;
    for (size_t t = 0; t < transitions.size(); ++t) {
        const Json& conditions = transitions[t].is_object() && transitions[t].contains("conditions")
                                     ? transitions[t]["conditions"]
                                     : Json();
        for (size_t c = 0; conditions.is_array() && c < conditions.size(); ++c) {
            const std::string parameter = Text(conditions[c], "parameter");
            if (parameter.rfind(AttackTrigger, 0) != 0) continue;
            long long slot = 0;
            const char* first = parameter.data() + AttackTrigger.size();
            const char* last = parameter.data() + parameter.size();
            auto [end, ec] = std::from_chars(first, last, slot);
            if (ec == std::errc() && end == last)
                slots.Named.emplace(slot, fmt::format("{}: {}[{}].conditions[{}]", path, at, t, c));
        }
    }
}

AnimatorSlots ReadAnimator(const TableSet& tables, const std::string& reference) {
    AnimatorSlots slots;
    std::string bundle, key, path;
    if (!engine::AssetService::SplitReference(reference, bundle, key)) return slots;
    const Json* animator = tables.BundleDocument(bundle, key, ".animator.json", &path);
    if (animator == nullptr || !animator->contains("layers") || !(*animator)["layers"].is_array())
        return slots;
    const Json& layers = (*animator)["layers"];
    for (size_t l = 0; l < layers.size(); ++l) {
        if (!layers[l].is_object()) continue;
        const std::string at = fmt::format("layers[{}]", l);
        if (layers[l].contains("anyState"))
            ReadConditions(layers[l]["anyState"], at + ".anyState", path, slots);
        const Json& states = layers[l].contains("states") ? layers[l]["states"] : Json();
        for (size_t s = 0; states.is_array() && s < states.size(); ++s) {
            if (!states[s].is_object()) continue;
            if (states[s].contains("transitions"))
                ReadConditions(states[s]["transitions"], fmt::format("{}.states[{}].transitions", at, s),
                               path, slots);
            if (const std::string clip = Text(states[s], "clip"); !clip.empty())
                ReadClip(tables, bundle, clip, slots);
        }
    }
    return slots;
}

/// Every entry of AttackIds holds an attack id and its weight; answers the attack ids by slot.
std::vector<long long> AttackSlots(const Json& row, Problems& problems) {
    std::vector<long long> attacks;
    const Json& list = row.contains("AttackIds") ? row["AttackIds"] : Json();
    for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
        const std::string entry = list[i].is_string() ? list[i].get<std::string>() : "";
        const std::vector<std::string> pieces = Split(entry, ':');
        long long id = 0, weight = 0;
        bool whole = pieces.size() == 2;
        for (size_t p = 0; whole && p < 2; ++p) {
            long long& into = p == 0 ? id : weight;
            auto [end, ec] = std::from_chars(pieces[p].data(), pieces[p].data() + pieces[p].size(), into);
            whole = ec == std::errc() && end == pieces[p].data() + pieces[p].size();
        }
        // An attack id without a row is the field's own reference check.
        if (!whole)
            problems.push_back(
                fmt::format("AttackIds: \"{}\" (slot {}) needs an attack id and a weight, a:b", entry, i));
        attacks.push_back(whole ? id : 0);
    }
    return attacks;
}

/// Whether the attack leaves from a muzzle: a shot or a ray.
bool Shoots(const TableSet& tables, long long attackId) {
    const Json* attack = tables.Row("AttackConfig", attackId);
    const long long kind = attack == nullptr ? -1 : Whole((*attack)["AttackType"]);
    return kind == ShootKind || kind == RayKind;
}

/// The slots a muzzle component lists, by its AttackIndex and Muzzles lists.
std::set<long long> Muzzles(const Json& shootPoint) {
    std::set<long long> slots;
    const Json& indices = shootPoint.contains("AttackIndex") ? shootPoint["AttackIndex"] : Json();
    const Json& muzzles = shootPoint.contains("Muzzles") ? shootPoint["Muzzles"] : Json();
    for (size_t i = 0; indices.is_array() && i < indices.size(); ++i) {
        if (muzzles.is_array() && i < muzzles.size() && muzzles[i].is_string())
            slots.insert(Whole(indices[i]));
    }
    return slots;
}

/// A monster's content agrees with its row: every attack slot that AttackIds, its animator's triggers or
/// its clips' blows name is an attack with a row, and a monster whose clips shoot has a muzzle on its
/// model for every shooting attack.
Problems MonsterContent(const Json& row, size_t, const TableSet& tables) {
    Problems problems;
    const std::vector<long long> attacks = AttackSlots(row, problems);
    const Json* model = tables.Row("MonsterModelConfig", Whole(row["ModelId"]));
    if (model == nullptr) return problems;  // the field's own reference check reports it
    const std::string bundle = Text(*model, "ModelAB"), name = Text(*model, "ModelName");
    if (bundle.empty() || name.empty()) return problems;  // a row that names no model content yet
    std::string prefabPath;
    const Json* prefab = tables.BundleDocument(bundle, name, ".prefab.json", &prefabPath);
    if (prefab == nullptr) {
        problems.push_back(fmt::format("ModelId: model {} has no prefab {} (ModelAB/ModelName)",
                                       Whole((*model)["Id"]), prefabPath));
        return problems;
    }
    std::vector<Found> animators, shootPoints;
    FindComponents(*prefab, "", "Animator", animators);
    FindComponents(*prefab, "", "ShootPoint", shootPoints);
    AnimatorSlots slots;
    for (const Found& animator : animators) {
        AnimatorSlots more = ReadAnimator(tables, Text(*animator.Component, "Controller"));
        slots.Named.merge(more.Named);
        slots.Shooters.insert(slots.Shooters.end(), more.Shooters.begin(), more.Shooters.end());
    }
    for (const auto& [slot, where] : slots.Named) {
        if (slot < 0 || slot >= static_cast<long long>(attacks.size()))
            problems.push_back(
                fmt::format("AttackIds: {} names attack slot {}, but the monster has {} attacks", where, slot,
                            attacks.size()));
    }
    for (size_t slot = 0; slot < attacks.size(); ++slot) {
        if (!Shoots(tables, attacks[slot])) continue;
        // A shot's bullet or ray is the model named after the monster's model and the attack's slot.
        const std::string bullet = fmt::format(BulletModel, Whole((*model)["Id"]), slot);
        std::string path;
        if (tables.BundleDocument(bundle, bullet, ".prefab.json", &path) == nullptr)
            problems.push_back(fmt::format("AttackIds: slot {} (attack {}) shoots {}, which is missing", slot,
                                           attacks[slot], path));
    }
    if (slots.Shooters.empty()) return problems;
    if (shootPoints.empty()) {
        problems.push_back(fmt::format("{}: has no ShootPoint component, but {} shoots", prefabPath,
                                       slots.Shooters.front()));
        return problems;
    }
    std::set<long long> muzzles;
    for (const Found& shootPoint : shootPoints)
        muzzles.merge(Muzzles(*shootPoint.Component));
    for (size_t slot = 0; slot < attacks.size(); ++slot) {
        if (!Shoots(tables, attacks[slot]) || muzzles.contains(static_cast<long long>(slot))) continue;
        problems.push_back(
            fmt::format("{}: {}.AttackIndex has no muzzle for attack slot {} (attack {}), but {} shoots",
                        prefabPath, shootPoints.front().Key, slot, attacks[slot], slots.Shooters.front()));
    }
    return problems;
}

/// A shot that lays a warning hands it to its bullet, and only the bullet hides it when it ends: a bullet
/// row that does not say so would leave the warning on the ground for the rest of the battle.
Problems ShotWarnings(const Json& row, size_t, const TableSet& tables) {
    if (Whole(row["AttackType"]) != ShootKind || Whole(row["WarningIndicator"]) != 1) return {};
    const Json* bullet = tables.Row("AttackConfig", Whole(row["ColliderFind"]));
    if (bullet == nullptr || Whole((*bullet)["WarningIndicator"]) == 1) return {};
    return {
        fmt::format("WarningIndicator: the shot's warning passes to its bullet {}, whose WarningIndicator "
                    "must be 1 for it to be hidden",
                    Whole((*bullet)["Id"]))};
}

}  // namespace

void RegisterMonsterRules() {
    TableCooker::AddRule("MonsterDataConfig", MonsterContent);
    TableCooker::AddRule("AttackConfig", ShotWarnings);
}

}  // namespace cook
