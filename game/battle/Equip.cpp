/*
 * Ties one saved equipment record to its configuration rows. The constructor parses the row's
 * bonus entries into the addition table once, while every later row or score lookup goes through
 * the record accessor, which prefers the save's live entry and refreshes the private copy from it.
 */
#include "game/battle/Equip.h"

#include <charconv>
#include <string_view>

#include "game/actors/AttributeServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/EquipTables.h"

namespace game {
namespace {

// The whole trimmed text must be a number: " 15 " gives 15, while "15x" and an empty text give 0.
template <typename Number>
Number ParseOrZero(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return Number{};
    return value;
}

}  // namespace

Equip::Equip(const game::EquipSaveData& equipSaveData) : _record(equipSaveData) {
    const auto* config = EquipConfig();
    if (config == nullptr || config->EquipAttributes.empty() || config->EquipAttributes.front() == "0")
        return;
    for (const std::string& entry : config->EquipAttributes) {
        const std::string_view text(entry);
        const size_t colon = text.find(':');
        // An entry without a colon is all key, and its value then reads as 0.
        const std::string_view key = text.substr(0, colon);
        const std::string_view value =
            colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
        // "21001:15" stores 15 under key 21001; a repeated key keeps its last value.
        Addition[ParseOrZero<int>(key)] = ParseOrZero<float>(value);
    }
}

game::EquipSaveData& Equip::EquipSaveData() {
    // Looked up each time: the save's dictionary moves its entries when an item is added.
    auto& saved = PlayerDataServices::Instance().EquipSaveDatas.Get();
    if (!saved.Contains(_record.Identify)) return _record;
    auto& record = saved.At(_record.Identify);
    // This copy lets the item keep answering after the save drops its entry.
    _record = record;
    return record;
}

const game::EquipSaveData& Equip::EquipSaveData() const {
    // The shared path may refresh the private copy even on a const call.
    return const_cast<Equip&>(*this).EquipSaveData();
}

const game::EquipConfig* Equip::EquipConfig() const {
    return ConfigService::sharedInstance().Get<game::EquipConfig>(EquipSaveData().EqupeId);
}

const game::EquipDataConfig* Equip::EquipDataConfig() const {
    return ConfigService::sharedInstance().Get<game::EquipDataConfig>(EquipSaveData().EqupeId);
}

float Equip::FightingCapacity() const {
    return AttributeServices::Instance().GetEquipFightingCapacity(*this);
}

void Equip::ChangeData(const game::EquipSaveData& equipSaveData) {
    // If the save holds the new identity, the next record lookup replaces this copy with the
    // save's entry.
    _record = equipSaveData;
}

}  // namespace game
