#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/actors/AiBase.h"
#include "game/battle/DoorType.h"
#include "game/effects/ShadowTool.h"

namespace engine {
class Transform;
}

namespace game {

class DoorAi;

/// One square tile of the battle map: its pooled model, its grid place and world centre, its four doors with
/// the one it was entered by and the one it will be left by, and the born points where monsters appear.
///
/// Made by the battle map for each tile of a battle and kept in its dictionary (shared) until the battle is
/// torn down, even after its model has gone back to the pool. The model and the doors are held by handle,
/// since the scene may destroy them first. Main thread only.
class MapAI final : public AiBase, public std::enable_shared_from_this<MapAI> {
public:
    MapPos PosInfo;
    engine::Vec3 CenterPos{0};
    int MapConfigId = 0;
    DoorType InDoorType = DoorType::None;
    DoorType OutDoorType = DoorType::None;
    bool IsFinshed = false;

    /// Takes a model of MapConfig row `id` from its pool and places it at PosInfo under the map's parent.
    void Active(int id) override;
    /// Sets the entry door, marks the tile unfinished and draws its exit door.
    void SetDoor(DoorType inDoorType);
    /// The world position of a random born point; the centre when the model has none.
    engine::Vec3 GetBornPos() const;
    std::string GetKey() const { return GetKey(PosInfo); }
    /// "R{x}C{y}".
    static std::string GetKey(const MapPos& pos);

    void OpenOutDoor();
    void CloseOutDoor();
    void OpenInDoor();
    void CloseInDoor();
    /// Sends the model back to its pool; the tile itself stays known to the map.
    void RecycleGO();

    /// The door of a side, or null when the model has none there (or it is gone).
    DoorAi* Door(DoorType type) const;
    size_t DoorCount() const { return _doorAis.size(); }
    /// The born points' parent, "MonsterPoint"; null before Active or when the model lacks it.
    engine::Transform* MonsterPoint() const { return _monsterPoint.Get(); }

private:
    void RandomOutDoor();
    /// Runs `act` on the door of `type`, when there is such a door.
    template <typename Act>
    void OnDoor(DoorType type, Act act);

    engine::Handle<engine::Transform> _monsterPoint;
    std::vector<engine::Handle<DoorAi>> _doorAis;  // by DoorType, so the index is the door's side
};

}  // namespace game
