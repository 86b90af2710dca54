#include "game/battle/BattleMapServices.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "game/battle/ChapterServices.h"
#include "game/battle/MapAI.h"
#include "game/config/ConfigService.h"
#include "game/config/ProgressTables.h"
#include "game/frame/ListHelper.h"
#include "game/frame/LogHelper.h"
#include "game/frame/assets/ObjectPoolHelper.h"

namespace game {
namespace {

constexpr MapPos FirstTile{0, 0};
constexpr DoorType Sides[] = {DoorType::Left, DoorType::Top, DoorType::Right, DoorType::Down};

std::string PoolName(const MapConfig& config) {
    return config.ModelName + "@" + config.ABName;
}

}  // namespace

engine::GameObject& BattleMapServices::MapParent() {
    if (engine::GameObject* live = _mapParent.Get(); live != nullptr && !live->Destroying()) return *live;
    // The tile models are pooled, and pooled objects live in the persistent scene: so does their parent.
    auto& runtime = engine::Runtime::Get();
    engine::GameObject& parent = runtime.CreateObject(ParentName);
    runtime.DontDestroyOnLoad(parent);
    parent.GetTransform().SetPosition(engine::Vec3(0));
    parent.GetTransform().SetLocalEulerAngles({0, ParentYaw, 0});
    // Tiles join the navigation mesh at their cell of this grid.
    engine::NavMesh::Get().SetGrid(parent.GetTransform().Position(), ParentYaw, TileSize);
    _mapParent = engine::Handle<engine::GameObject>(parent);
    return parent;
}

void BattleMapServices::InitSceneMap(int sceneType) {
    _sceneMapIds.clear();
    _map.clear();
    for (const MapConfig* row : ConfigService::sharedInstance().GetAll<MapConfig>()) {
        if (row->SceneType == sceneType) _sceneMapIds.push_back(row->Id);
    }
}

std::shared_ptr<MapAI> BattleMapServices::CreateMap(int mapId, const MapPos& pos, DoorType doorType) {
    // A dead end's exit may lead back to a place already used. The tile there is replaced; should its model
    // still stand (the door walk keeps neighbours), it goes back to its pool first, so that two tiles never
    // overlap and the old one's leaving takes nothing of the new one's ground with it.
    if (auto old = _map.find(MapAI::GetKey(pos)); old != _map.end() && old->second->IsActive()) {
        if (CurMap == old->second) CurMap.reset();
        old->second->RecycleGO();
    }
    auto tile = std::make_shared<MapAI>();
    tile->PosInfo = pos;
    tile->Active(mapId);
    _map[tile->GetKey()] = tile;
    tile->SetDoor(doorType);
    if (!CurMap) OnMapChange(tile);
    return tile;
}

void BattleMapServices::LevelComplete(int mapId) {
    if (!CurMap) {
        LogHelper::LogError("a level was completed with no current map tile");
        return;
    }
    const bool walk = SwitchLevelType == 1;
    if (walk) CurMap->OpenOutDoor();
    CurMap->IsFinshed = true;
    const MapPos next = CountNextPos(CurMap->PosInfo, CurMap->OutDoorType);
    const DoorType entry = CountInDoor(CurMap->OutDoorType);
    NextMap = CreateMap(mapId, next, entry);
    if (walk)
        NextMap->OpenInDoor();  // the current tile changes when the player walks in
    else
        OnMapChange(NextMap);
}

void BattleMapServices::OnMapChange(const std::shared_ptr<MapAI>& mapAi) {
    if (!mapAi || (CurMap && CurMap->GetKey() == mapAi->GetKey())) return;
    CurMap = mapAi;
    if (mapAi->GO) {
        if (auto* shadow = mapAi->GO->GetComponent<ShadowTool>()) shadow->SetAllRender();
    }
}

void BattleMapServices::PlayerGoIntoMap() {
    if (Flow.SetLevelInfo) Flow.SetLevelInfo();
    RecycleFarMap();
}

void BattleMapServices::RecycleFarMap() {
    if (!CurMap) return;
    for (auto& [key, tile] : _map) {
        if (!tile->IsActive() || tile->Identify == CurMap->Identify) continue;
        if (SwitchLevelType == 1) {
            // The four edge neighbours stay for the walk; diagonal and farther tiles go.
            const int dx = tile->PosInfo.x - CurMap->PosInfo.x, dy = tile->PosInfo.y - CurMap->PosInfo.y;
            if (dx * dx + dy * dy <= 1) continue;
        }
        tile->RecycleGO();
    }
}

void BattleMapServices::RecycleAll() {
    CurMap.reset();
    for (auto& [key, tile] : _map)
        tile->Recycle();
    _map.clear();
    auto& config = ConfigService::sharedInstance();
    for (int id : _sceneMapIds) {
        if (const MapConfig* row = config.TryGet<MapConfig>(id))
            ObjectPoolHelper::Instance().ClearPool(PoolName(*row));
    }
}

MapPos BattleMapServices::CountNextPos(const MapPos& pos, DoorType doorType) {
    switch (doorType) {
        case DoorType::Left:
            return {pos.x, pos.y - 1};
        case DoorType::Top:
            return {pos.x + 1, pos.y};
        case DoorType::Right:
            return {pos.x, pos.y + 1};
        case DoorType::Down:
            return {pos.x - 1, pos.y};
        default:
            return pos;
    }
}

DoorType BattleMapServices::CountInDoor(DoorType doorType) {
    switch (doorType) {
        case DoorType::Left:
            return DoorType::Right;
        case DoorType::Top:
            return DoorType::Down;
        case DoorType::Right:
            return DoorType::Left;
        case DoorType::Down:
            return DoorType::Top;
        default:
            return doorType;
    }
}

bool BattleMapServices::IsHadMap(const MapPos& pos) const {
    return _map.count(MapAI::GetKey(pos)) != 0;
}

bool BattleMapServices::IsHaveOutDoor(const MapPos& pos) const {
    for (DoorType side : Sides) {
        if (!IsHadMap(CountNextPos(pos, side))) return true;
    }
    return false;
}

engine::Vec3 BattleMapServices::CountPosition(const MapPos& pos) {
    return {TileSize * static_cast<float>(pos.y), 0, TileSize * static_cast<float>(pos.x)};
}

std::string BattleMapServices::GetMapABName(int sceneType) {
    return fmt::format("scene{}", sceneType);
}

std::shared_ptr<MapAI> BattleMapServices::CreateFirstMap(const std::vector<int>& mapIds) {
    // An empty list gives id 0, which has no row: every level must name at least one map.
    const int id = mapIds.empty() ? 0 : ListHelper::ListRandom(mapIds);
    return CreateMap(id, FirstTile, DoorType::None);
}

void BattleMapServices::InstallChapterFlow() {
    auto& flow = ChapterServices::Flow;
    flow.InitSceneMap = [](int sceneType) { Instance().InitSceneMap(sceneType); };
    // The first tile belongs to a level's set-up, which the level flow takes over with the rest of it; until
    // then the chapter's start makes the tile alone, so that the battle has its ground.
    if (!flow.InitLevel) {
        flow.InitLevel = [](int levelId, bool isFirst) {
            if (!isFirst) return;
            const LevelConfig* level = ConfigService::sharedInstance().TryGet<LevelConfig>(levelId);
            Instance().CreateFirstMap(level != nullptr ? level->MapId : std::vector<int>());
        };
    }
    if (!flow.InitSaveLevel)
        flow.InitSaveLevel = [](int mapId) { Instance().CreateMap(mapId, FirstTile, DoorType::None); };
}

}  // namespace game
