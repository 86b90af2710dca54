/*
 * Puts a battle map tile into the scene, chooses the side it is left by, and opens or closes its
 * entry and exit doors. Active needs PosInfo set beforehand: it takes a model from the pool,
 * places it, indexes the doors by side and notes the centre and the born points. SetDoor records
 * the entry and draws the exit, asking BattleMapServices which neighbouring places are unused and
 * lead on. The door calls and GetBornPos work through handles that Active filled, so without a
 * live object behind them they do nothing or return CenterPos.
 */
#include "game/battle/MapAI.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshTile.h"
#include "game/battle/BattleMapServices.h"
#include "game/battle/DoorAi.h"
#include "game/config/ConfigService.h"
#include "game/config/ProgressTables.h"
#include "game/frame/ListHelper.h"
#include "game/frame/LogHelper.h"
#include "game/frame/RandomHelper.h"
#include "game/frame/assets/ResourcesService.h"

namespace game {
namespace {

/// A tile model has its origin at a corner; its centre is half a tile in along both axes.
constexpr engine::Vec3 HalfTile{BattleMapServices::TileSize / 2, 0, BattleMapServices::TileSize / 2};

}  // namespace

// The letter between the numbers keeps keys distinct: (1, 12) gives "R1C12" while (11, 2) gives
// "R11C2".
std::string MapAI::GetKey(const MapPos& pos) {
    return fmt::format("R{}C{}", pos.x, pos.y);
}

void MapAI::Active(int id) {
    MapConfigId = id;
    const MapConfig* config = ConfigService::sharedInstance().TryGet<MapConfig>(id);
    ResourcesService* resources = ResourcesService::Instance();
    if (config == nullptr || resources == nullptr) {
        LogHelper::LogError(fmt::format("MapConfig {} cannot be made: {}", id,
                                        config == nullptr ? "no such row" : "no resource service"));
        return;
    }
    GO = resources->GetObjFromBundlePool(config->ModelName, config->ABName);
    if (!GO) return;  // the resource service has logged what is missing
    Transform = engine::Handle<engine::Transform>(GO->GetTransform());
    engine::Transform& parent = BattleMapServices::Instance().MapParent().GetTransform();
    const engine::Vec3 local = BattleMapServices::CountPosition(PosInfo);
    Transform->SetParent(&parent, false);
    Transform->SetLocalPosition(local);
    Transform->SetLocalRotation(engine::Quat(1, 0, 0, 0));

    if (auto* shadow = GO->GetComponent<ShadowTool>()) {
        shadow->PosInfo = PosInfo;
    } else {
        LogHelper::LogError(config->ModelName + ": a map tile needs a ShadowTool on its root");
    }
    std::vector<DoorAi*> doors = GO->GetComponentsInChildren<DoorAi>(true);
    // Door() uses the side's enum value as an index, so the doors are sorted before their handles
    // are stored. This holds only while the model has one door for each side, hence the count
    // check below.
    std::sort(doors.begin(), doors.end(), [](const DoorAi* a, const DoorAi* b) {
        return static_cast<int>(a->DoorType) < static_cast<int>(b->DoorType);
    });
    _doorAis.clear();
    for (DoorAi* door : doors) {
        // Set before Init, so the door already knows its tile there. The link is weak and does not
        // keep the tile alive; it is empty unless a shared_ptr owns the tile.
        door->Parent = weak_from_this();
        door->Init();
        _doorAis.emplace_back(*door);
    }
    if (doors.size() != 4)
        LogHelper::LogError(
            fmt::format("{}: a map tile needs four doors, has {}", config->ModelName, doors.size()));
    // The pool popped the model where it was parked; its walkable ground joins the grid where it stands now.
    for (engine::NavMeshTile* tile : GO->GetComponentsInChildren<engine::NavMeshTile>())
        tile->Refresh();
    // The half-tile offset is added in the parent's space and then transformed, so the parent's
    // position, rotation and scale count. The result is a stored point and does not follow a later
    // move of the parent.
    CenterPos = parent.TransformPoint(local + HalfTile);
    engine::Transform* point = Transform->Find("MonsterPoint");
    if (point == nullptr || point->ChildCount() == 0)
        LogHelper::LogError(config->ModelName + ": a map tile needs \"MonsterPoint\" with born points");
    _monsterPoint =
        point != nullptr ? engine::Handle<engine::Transform>(*point) : engine::Handle<engine::Transform>();
    // Reached only once the model is placed; a missing row, service or model returns earlier and
    // leaves the state as it was.
    ActiveState = 1;
}

void MapAI::SetDoor(DoorType inDoorType) {
    // Must be assigned before the draw, which leaves this side out.
    InDoorType = inDoorType;
    IsFinshed = false;
    RandomOutDoor();
}

// Example: entered by Left, with the place beyond Top already used, the candidates are Right and
// Down, provided each leads to a place with a way on.
void MapAI::RandomOutDoor() {
    auto& map = BattleMapServices::Instance();
    std::vector<DoorType> candidates;
    for (DoorType door : {DoorType::Left, DoorType::Top, DoorType::Right, DoorType::Down}) {
        if (door == InDoorType) continue;
        // Never towards a place used before, nor one that would leave the next tile no way on.
        const MapPos next = BattleMapServices::CountNextPos(PosInfo, door);
        if (map.IsHadMap(next) || !map.IsHaveOutDoor(next)) continue;
        candidates.push_back(door);
    }
    // With every side ruled out nothing is drawn and the exit is set to Left.
    OutDoorType = candidates.empty() ? DoorType::Left : ListHelper::ListRandom(candidates);
}

engine::Vec3 MapAI::GetBornPos() const {
    engine::Transform* point = _monsterPoint.Get();
    if (point == nullptr || point->ChildCount() == 0) {
        LogHelper::LogError(fmt::format("map tile {} has no born points", GetKey()));
        return CenterPos;
    }
    // The index goes straight to Child, so the draw has to stay below ChildCount.
    const int index = RandomHelper::RandomNumber(0, static_cast<int>(point->ChildCount()));
    return point->Child(static_cast<size_t>(index)).Position();
}

DoorAi* MapAI::Door(DoorType type) const {
    const int index = static_cast<int>(type);
    // Before Active the list is empty, so every side ends here; a stored door that has since been
    // destroyed comes back as null from its handle instead.
    if (index < 0 || index >= static_cast<int>(_doorAis.size())) return nullptr;
    return _doorAis[static_cast<size_t>(index)].Get();
}

template <typename Act>
void MapAI::OnDoor(DoorType type, Act act) {
    if (type == DoorType::None) return;
    if (DoorAi* door = Door(type)) act(*door);
}

void MapAI::OpenOutDoor() {
    OnDoor(OutDoorType, [](DoorAi& door) { door.OpenDoor(true); });
}

void MapAI::CloseOutDoor() {
    OnDoor(OutDoorType, [](DoorAi& door) { door.CloseDoor(false, false); });
}

void MapAI::OpenInDoor() {
    OnDoor(InDoorType, [](DoorAi& door) { door.OpenDoor(true); });
}

void MapAI::CloseInDoor() {
    OnDoor(InDoorType, [](DoorAi& door) { door.CloseDoor(true, true); });
}

void MapAI::RecycleGO() {
    AiBase::Recycle();
}

}  // namespace game
