/*
 * Reads a wave rule from JSON text and checks it before handing it out. Parse returns nullopt with
 * the reason in error when the text does not read or the waves do not fit; on success it leaves
 * error untouched.
 */
#include "game/actors/monster/MonsterCreateData.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::json;

std::vector<int> Ints(const Json& wave, const char* name) {
    std::vector<int> out;
    // A missing or non-array entry gives an empty list, but an element that is not a number
    // throws, and Parse reports it.
    if (!wave.contains(name) || !wave[name].is_array()) return out;
    for (const Json& value : wave[name])
        out.push_back(value.get<int>());
    return out;
}

}  // namespace

size_t MonsterWaveData::EntryCount() const {
    // The three lists run in parallel, so the shortest sets the count: 3 ids, 3 numbers and 2
    // levels make 2 entries.
    return std::min({MonsterId.size(), MonsterNum.size(), MonsterLevel.size()});
}

std::optional<MonsterCreateData> MonsterCreateData::Parse(const std::string& text, std::string& error) {
    try {
        const Json json = Json::parse(text);
        if (!json.is_object()) {
            error = "the wave rule is not a JSON object";
            return std::nullopt;
        }
        MonsterCreateData rule;
        // The defaults cover missing keys only; a value of the wrong type throws.
        rule.Id = json.value("Id", 0);
        rule.WaveType = static_cast<MonsterCreateWaveType>(json.value("MonsterCreateWaveType", 0));
        rule.WaveNum = json.value("WaveNum", 0);
        rule.WaveTime = json.value("WaveTime", 0.0f);
        if (json.contains("MonsterWaveDatas") && json["MonsterWaveDatas"].is_array()) {
            for (const Json& wave : json["MonsterWaveDatas"]) {
                if (!wave.is_object()) continue;
                rule.MonsterWaveDatas.push_back(
                    {Ints(wave, "MonsterId"), Ints(wave, "MonsterNum"), Ints(wave, "MonsterLevel")});
            }
        }
        if (rule.MonsterWaveDatas.empty()) {
            error = "the wave rule has no waves";
            return std::nullopt;
        }
        // With 3 waves kept, 1 to 3 pass, while 4 and the default 0 of a missing WaveNum are
        // refused.
        if (rule.WaveNum < 1 || rule.WaveNum > static_cast<int>(rule.MonsterWaveDatas.size())) {
            error = fmt::format("the wave rule's WaveNum {} is not 1 to {}", rule.WaveNum,
                                rule.MonsterWaveDatas.size());
            return std::nullopt;
        }
        return rule;
    } catch (const Json::exception& e) {
        error = std::string("the wave rule does not read: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace game
