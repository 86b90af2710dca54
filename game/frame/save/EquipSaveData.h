#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/frame/save/ElementType.h"

namespace game {

/// One owned equipment item as the save keeps it, under its identity in the player's dictionary.
struct EquipSaveData {
    int EqupeId = 0;   ///< equipment configuration id
    int Identify = 0;  ///< this item's identity; its key in the player's dictionary
    int Level = 1;     ///< enhancement level, from 1
    float CurrentExp = 0;
    game::ElementType ElementType{};  ///< 0 until given

    /// A new item of configuration `id`: a fresh identity, level 1, no experience; the element stays.
    void Init(int id);
    /// Sets the element; `Random` draws one of the five real elements (never `Pu`).
    void InitEquipElementType(int type);

    bool operator==(const EquipSaveData&) const = default;
};

void WriteSaveJson(nlohmann::ordered_json& json, const EquipSaveData& record);
/// Fields that are missing or damaged get their defaults; a level below 1 reads as 1 and negative
/// experience as 0. False only when the JSON is not an object.
bool ReadSaveJson(const nlohmann::ordered_json& json, EquipSaveData& out);

}  // namespace game
