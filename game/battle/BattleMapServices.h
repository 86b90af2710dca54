#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/battle/DoorType.h"
#include "game/effects/ShadowTool.h"
#include "game/frame/Define.h"
#include "game/frame/Singleton.h"

namespace game {

class MapAI;

/// What the battle map calls in the level flow. The level flow installs it; an empty step is skipped.
struct MapFlow {
    std::function<void()> SetLevelInfo;  ///< the HUD's level line, when the player walks onto a new tile
};

/// The tiles of the running battle: a grid of 100 x 100 tiles under one parent turned 40 degrees about the
/// vertical. Every level is fought on one tile (CurMap); a won level makes the next tile behind the current
/// tile's exit door, and the tiles left behind go back to their pools.
///
/// A service for the whole run. Tiles are remembered by grid key from the chapter's set-up until the battle
/// is torn down, recycled or not, so the path of tiles never returns to a place it has used. The parent
/// lives in the persistent scene with the pools, whose models it carries. Main thread only.
class BattleMapServices final : public Singleton<BattleMapServices> {
public:
    static constexpr float TileSize = 100;  ///< world units from one tile to the next
    static constexpr float ParentYaw = 40;  ///< degrees the grid is turned about the vertical
    static constexpr const char* ParentName = "MapParent";

    static inline MapFlow Flow;

    std::shared_ptr<MapAI> CurMap;
    std::shared_ptr<MapAI> NextMap;
    /// 0: a won level's next tile becomes current at once; 1: the player walks to it through open doors.
    int SwitchLevelType = Define::SwitchLevelType;

    /// The common parent of every tile, made (and the navigation grid set to it) when it does not exist.
    engine::GameObject& MapParent();

    /// Forgets the tiles and collects the MapConfig ids of scene kind `sceneType`, in table order.
    void InitSceneMap(int sceneType);
    /// Makes a tile of MapConfig `mapId` at `pos`, entered by `doorType`; the first tile becomes current.
    std::shared_ptr<MapAI> CreateMap(int mapId, const MapPos& pos, DoorType doorType);
    /// A chapter's first tile: one of `mapIds` at random at (0, 0), entered by no door; it becomes current.
    std::shared_ptr<MapAI> CreateFirstMap(const std::vector<int>& mapIds);
    /// The current tile is won: the next tile of `mapId` is made behind its exit door.
    void LevelComplete(int mapId);
    /// Makes `mapAi` the current tile, unless a tile of its key already is.
    void OnMapChange(const std::shared_ptr<MapAI>& mapAi);
    /// The player is on the current tile for good: the level line, and the tiles behind go back.
    void PlayerGoIntoMap();
    void RecycleAll();

    static MapPos CountNextPos(const MapPos& pos, DoorType doorType);
    static DoorType CountInDoor(DoorType doorType);
    bool IsHadMap(const MapPos& pos) const;
    /// Whether one of the four neighbours of `pos` is still free.
    bool IsHaveOutDoor(const MapPos& pos) const;
    /// The local position of a tile's corner under the parent.
    static engine::Vec3 CountPosition(const MapPos& pos);
    /// "scene{sceneType}".
    static std::string GetMapABName(int sceneType);

    const std::vector<int>& SceneMapIds() const { return _sceneMapIds; }
    const std::map<std::string, std::shared_ptr<MapAI>>& Maps() const { return _map; }

    /// Installs the map's steps into the chapter's start: the scene kind's tiles, and the first tile for a
    /// fresh or a resumed chapter where no level flow has installed its own set-up.
    static void InstallChapterFlow();

private:
    friend class Singleton<BattleMapServices>;
    BattleMapServices() = default;

    void RecycleFarMap();

    std::vector<int> _sceneMapIds;
    std::map<std::string, std::shared_ptr<MapAI>> _map;
    engine::Handle<engine::GameObject> _mapParent;
};

}  // namespace game
