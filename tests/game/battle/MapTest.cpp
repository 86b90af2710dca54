// The battle map on the real scene-1 tiles after a real start-up: where tiles go and which door they take
// next, the doors as walls and passages with their smoke, the player walking through an open door, the
// tiles' navigation joining the grid, and each tile's baked shadow published when it comes up.

#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "game/battle/BattleMapServices.h"
#include "game/battle/DoorAi.h"
#include "game/battle/MapAI.h"
#include "game/effects/ShadowTool.h"
#include "game/frame/TagAndLayerHelper.h"
#include "game/frame/assets/ResourcesService.h"
#include "tests/game/start/StartFixture.h"

namespace {

using game::BattleMapServices;
using game::DoorAi;
using game::DoorType;
using game::MapAI;
using game::MapPos;

// DoorType::None is left out because it means no door, as on the entry side of the first tile; the
// rest are in the order the checks walk them.
constexpr DoorType Sides[] = {DoorType::Left, DoorType::Top, DoorType::Right, DoorType::Down};

class BattleMap : public starttest::StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        Start();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no map test runs on a
        // start-up that did not get as far as Home.
        ASSERT_TRUE(RunUntil(Home)) << Problems;
        game::ResourcesService::Instance()->LoadBundle("scene1");
        Map().InitSceneMap(1);
    }
    static BattleMapServices& Map() { return BattleMapServices::Instance(); }
    // Reads the position in the map parent's space. The parent is turned, so a step of 100 lies
    // along one axis here but is split over x and z in world space.
    static engine::Vec3 Local(const MapAI& tile) { return tile.Transform->LocalPosition(); }
    /// Whatever was logged about the map, its tiles and doors (start-up's own complaints aside).
    std::string MapProblems() const {
        // Matching is case-sensitive, hence both spellings of tile and door. The break adds a line
        // once even if it holds several of the words; a line naming both a tile and a door would
        // otherwise appear twice. An empty result means no line matched.
        std::string found, line;
        std::istringstream lines(Problems);
        while (std::getline(lines, line)) {
            for (const char* word : {"scene1", "Tile", "tile", "door", "Door", "MapConfig", "navigation"})
                if (line.find(word) != std::string::npos) {
                    found += line + "\n";
                    break;
                }
        }
        return found;
    }
    // Compares by distance because positions that pass through the turned parent pick up rounding
    // errors, which an exact comparison would report as failures.
    static bool Near(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(a - b) < 1e-3f; }
    // A closed door is several states that must agree: the flag, the navigation obstacle, the
    // active smoke object and both smoke layers at their resting alphas, 0.3 and 1.
    static void ExpectClosedWithSmoke(const DoorAi& door) {
        EXPECT_TRUE(door.IsClosed());
        EXPECT_TRUE(door.Owner().GetComponent<engine::NavMeshObstacle>()->Enabled());
        EXPECT_TRUE(door.GetTransform().Find("Smoke01")->Owner().ActiveSelf());
        EXPECT_FLOAT_EQ(door.Smoke1Alpha(), 0.3f);
        EXPECT_FLOAT_EQ(door.Smoke2Alpha(), 1);
    }
};

TEST_F(BattleMap, CollectsTheSceneKindsTilesInTableOrder) {
    EXPECT_EQ(Map().SceneMapIds(), (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(BattleMapServices::GetMapABName(1), "scene1");
}

TEST_F(BattleMap, TheFirstTileStandsAtTheOriginWithFourClosedDoorsAndBornPoints) {
    auto tile = Map().CreateFirstMap({101});
    ASSERT_TRUE(tile->IsActive()) << Problems;
    EXPECT_EQ(Map().CurMap, tile);
    EXPECT_EQ(tile->GetKey(), "R0C0");
    EXPECT_TRUE(Near(Local(*tile), {0, 0, 0}));
    // The centre is (50, 0, 50) in the parent's space, half of the 100-unit tile step, and has to
    // be carried through the parent's transform to compare with CenterPos.
    const engine::Vec3 center = Map().MapParent().GetTransform().TransformPoint({50, 0, 50});
    EXPECT_TRUE(Near(tile->CenterPos, center));
    // Guards the check above: with an unturned parent at the origin both points would be equal,
    // and a tile that ignored its parent would still pass.
    EXPECT_GT(glm::length(center - engine::Vec3(50, 0, 50)), 1) << "the grid is turned 40 degrees";
    EXPECT_EQ(tile->InDoorType, DoorType::None);
    EXPECT_NE(tile->OutDoorType, DoorType::None);
    EXPECT_EQ(tile->GO->GetComponent<game::ShadowTool>()->PosInfo, (MapPos{0, 0}));

    ASSERT_EQ(tile->DoorCount(), 4u);
    for (DoorType side : Sides) {
        DoorAi* door = tile->Door(side);
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->DoorType, side) << "doors are sorted so that the index is the side";
        ExpectClosedWithSmoke(*door);
    }
    // Born points spread spawns over the arena's points.
    std::set<std::pair<int, int>> seen;
    // Sixty draws must reach each child of MonsterPoint at least once. Rounding to whole units
    // lets the set count points instead of tiny float differences, so two points that round to the
    // same pair would break the count.
    for (int i = 0; i < 60; ++i) {
        const engine::Vec3 born = tile->GetBornPos();
        EXPECT_LT(glm::length(born - tile->CenterPos), 16) << "inside the arena";
        seen.insert({static_cast<int>(std::lround(born.x)), static_cast<int>(std::lround(born.z))});
    }
    EXPECT_EQ(seen.size(), tile->MonsterPoint()->ChildCount());
    EXPECT_EQ(MapProblems(), "");
}

TEST_F(BattleMap, EveryTileOfEverySceneKindHasWhatTheMapNeeds) {
    for (int sceneType : {1, 2}) {
        game::ResourcesService::Instance()->LoadBundle(BattleMapServices::GetMapABName(sceneType));
        Map().InitSceneMap(sceneType);
        ASSERT_EQ(Map().SceneMapIds().size(), 3u) << sceneType;
        int row = 0;
        for (int id : Map().SceneMapIds()) {
            // Rows 0, 1 and 2 in column 0 give each tile its own place, so none replaces the one
            // before it.
            auto tile = Map().CreateMap(id, {row++, 0}, DoorType::Down);
            ASSERT_TRUE(tile->IsActive()) << id;
            EXPECT_EQ(tile->DoorCount(), 4u) << id;
            EXPECT_GT(tile->MonsterPoint()->ChildCount(), 1u) << id;
            EXPECT_FALSE(tile->GO->GetComponent<game::ShadowTool>()->shadowMap.empty()) << id;
            EXPECT_TRUE(engine::NavMesh::Get().HasTile(0, tile->PosInfo.x)) << id;
        }
        // Clears the places first, since the next scene kind starts again at row 0.
        Map().RecycleAll();
    }
    EXPECT_EQ(MapProblems(), "");
}

TEST_F(BattleMap, ATilesGroundJoinsTheNavigationMeshAndClosedDoorsWallItIn) {
    auto tile = Map().CreateFirstMap({101});
    App().Frame();  // obstacles follow their doors to the tile's place on the next update
    auto& mesh = engine::NavMesh::Get();
    EXPECT_TRUE(mesh.HasTile(0, 0));
    const engine::Vec3 born = tile->GetBornPos();
    EXPECT_EQ(mesh.FindPath(tile->CenterPos, born).Status, engine::PathStatus::Complete);
    // Behind the top door, in its passage: a closed door lets no path through, an open one does.
    engine::Transform& parent = Map().MapParent().GetTransform();
    // The point is 30 units from the centre along the parent's z axis and still short of the
    // tile's edge at 100, so it tests the tile's own ground and needs no neighbour.
    const engine::Vec3 passage = parent.TransformPoint({50, 0, 80});
    EXPECT_NE(mesh.FindPath(tile->CenterPos, passage).Status, engine::PathStatus::Complete);
    // No frame runs between opening the door and the next path query, so the obstacle has to leave
    // the mesh within the call itself.
    tile->Door(DoorType::Top)->OpenDoor(false);
    EXPECT_EQ(mesh.FindPath(tile->CenterPos, passage).Status, engine::PathStatus::Complete);
}

TEST_F(BattleMap, NeighboursFollowTheExitDoorAndGiveTheOppositeEntry) {
    struct Case {
        DoorType out;
        MapPos next;
        DoorType entry;
        engine::Vec3 local;
    };
    // MapPos holds the row first and then the column, while the local position takes x from the
    // column and z from the row, at 100 units a step. Right therefore goes from {0, 0} to {0, 1},
    // which stands at (100, 0, 0).
    for (const Case& c : {Case{DoorType::Top, {1, 0}, DoorType::Down, {0, 0, 100}},
                          Case{DoorType::Right, {0, 1}, DoorType::Left, {100, 0, 0}},
                          Case{DoorType::Left, {0, -1}, DoorType::Right, {-100, 0, 0}},
                          Case{DoorType::Down, {-1, 0}, DoorType::Top, {0, 0, -100}}}) {
        EXPECT_EQ(BattleMapServices::CountNextPos({0, 0}, c.out), c.next);
        EXPECT_EQ(BattleMapServices::CountInDoor(c.out), c.entry);
        EXPECT_TRUE(Near(BattleMapServices::CountPosition(c.next), c.local));
    }
    // With no exit door the place stays as it was and there is no opposite side to enter by.
    EXPECT_EQ(BattleMapServices::CountNextPos({2, 3}, DoorType::None), (MapPos{2, 3}));
    EXPECT_EQ(BattleMapServices::CountInDoor(DoorType::None), DoorType::None);

    auto first = Map().CreateFirstMap({101});
    // A new tile already has an exit door of its own, so it is fixed here before LevelComplete
    // reads it; R1C0 and the entry by Down both follow from Top.
    first->OutDoorType = DoorType::Top;
    Map().LevelComplete(102);
    auto next = Map().NextMap;
    EXPECT_TRUE(first->IsFinshed);
    EXPECT_EQ(next->GetKey(), "R1C0");
    EXPECT_TRUE(Near(Local(*next), {0, 0, 100}));
    EXPECT_EQ(next->InDoorType, DoorType::Down);
    EXPECT_EQ(Map().CurMap, next) << "in the build's switch kind the next tile is current at once";
    EXPECT_TRUE(first->Door(DoorType::Top)->IsClosed()) << "kind 0 never opens a door";

    int levelLines = 0;
    BattleMapServices::Flow.SetLevelInfo = [&levelLines] { ++levelLines; };
    Map().PlayerGoIntoMap();
    EXPECT_EQ(levelLines, 1);
    EXPECT_FALSE(first->IsActive()) << "the tile left behind goes back to its pool";
    EXPECT_TRUE(next->IsActive());
    EXPECT_EQ(Map().Maps().size(), 2u) << "recycled tiles stay listed";
    // HasTile takes the column before the row, the reverse of MapPos: place {1, 0} is asked for as
    // (0, 1).
    EXPECT_TRUE(engine::NavMesh::Get().HasTile(0, 1)) << "column 0, row 1";
    EXPECT_FALSE(engine::NavMesh::Get().HasTile(0, 0)) << "a parked tile leaves the mesh";
    // Flow is static and outlives the test, while the callback holds a reference to the local
    // counter. It must be emptied before the counter goes out of scope.
    BattleMapServices::Flow.SetLevelInfo = {};
}

TEST_F(BattleMap, TheWalkNeverReturnsToAPlaceItUsed) {
    Map().CreateFirstMap({101});
    std::set<std::string> used{"R0C0"};
    // Follows the exits the tiles choose for themselves, for at most 24 levels. It stops early
    // when the next place was already used, which is allowed only with the Left exit.
    for (int level = 0; level < 24; ++level) {
        const auto current = Map().CurMap;
        const MapPos next = BattleMapServices::CountNextPos(current->PosInfo, current->OutDoorType);
        const bool deadEnd = used.count(MapAI::GetKey(next)) != 0;
        if (deadEnd) {
            EXPECT_EQ(current->OutDoorType, DoorType::Left) << "a tile with no way on takes Left";
            break;
        }
        EXPECT_NE(current->OutDoorType, current->InDoorType);
        Map().LevelComplete(101 + level % 3);
        Map().PlayerGoIntoMap();
        used.insert(Map().CurMap->GetKey());
    }
    // The set starts with R0C0, so more than ten places means at least ten steps were made before
    // a dead end.
    EXPECT_GT(used.size(), 10u);
    EXPECT_EQ(MapProblems(), "");
}

TEST_F(BattleMap, ATileMadeWhereAStandingTileIsReplacesIt) {
    // A dead end sends the walk back to a place in use: the tile standing there gives way whole.
    Map().SwitchLevelType = 1;
    auto first = Map().CreateFirstMap({101});
    first->OutDoorType = DoorType::Top;
    Map().LevelComplete(102);
    auto stale = Map().NextMap;
    auto again = Map().CreateMap(103, {1, 0}, DoorType::Down);
    EXPECT_FALSE(stale->IsActive()) << "its model went back to the pool";
    EXPECT_TRUE(again->IsActive());
    EXPECT_EQ(Map().Maps().at("R1C0"), again);
    // Both tiles use the same navigation slot, so the old ground must be taken out before the new
    // one is added; the other order would leave the slot empty.
    EXPECT_TRUE(engine::NavMesh::Get().HasTile(0, 1)) << "the new tile keeps its ground";
}

TEST_F(BattleMap, OpenDoorsFadeTheirSmokeAndCloseBehindThePlayer) {
    Map().SwitchLevelType = 1;
    auto first = Map().CreateFirstMap({101});
    first->OutDoorType = DoorType::Right;
    Map().LevelComplete(103);
    auto next = Map().NextMap;
    EXPECT_EQ(Map().CurMap, first) << "the walk changes the tile when the player steps in";
    DoorAi& out = *first->Door(DoorType::Right);
    DoorAi& in = *next->Door(DoorType::Left);
    // One LevelComplete opens both sides of the passage, the won tile's exit and the next tile's
    // entry, and takes both obstacles out of the navigation mesh.
    for (DoorAi* door : {&out, &in}) {
        EXPECT_FALSE(door->IsClosed());
        EXPECT_FALSE(door->Owner().GetComponent<engine::NavMeshObstacle>()->Enabled());
    }
    engine::GameObject& smoke = out.GetTransform().Find("Smoke01")->Owner();
    // Halfway the alpha lies between 0 and its resting 0.3 with the object still active. After 1.1
    // seconds in total it must be exactly 0, so the fade takes longer than 0.5 and at most 1.1
    // seconds.
    Seconds(0.5);
    EXPECT_GT(out.Smoke1Alpha(), 0);
    EXPECT_LT(out.Smoke1Alpha(), 0.3f);
    EXPECT_TRUE(smoke.ActiveSelf());
    Seconds(0.6);
    EXPECT_FLOAT_EQ(out.Smoke1Alpha(), 0);
    EXPECT_FLOAT_EQ(out.Smoke2Alpha(), 0);
    EXPECT_FALSE(smoke.ActiveSelf()) << "the outer smoke switches off at the end of its fade";

    // The player walks from the won tile's centre through both doors onto the next tile.
    engine::GameObject& player = engine::Runtime::Get().CreateObject("Player");
    player.SetTag(std::string(game::TagAndLayerHelper::Player));
    player.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    auto& body = player.AddComponent<engine::Rigidbody>();
    // The loop below sets the position itself, so physics must not move the body between steps.
    body.SetIsKinematic(true);
    int levelLines = 0;
    BattleMapServices::Flow.SetLevelInfo = [&levelLines] { ++levelLines; };
    const engine::Vec3 from = first->CenterPos + engine::Vec3(0, 1, 0),
                       to = next->CenterPos + engine::Vec3(0, 1, 0);
    // Steps 0 and 200 are the two centres. These are 100 units apart in the map's space, so each
    // frame moves the player half a unit and the collider passes through the doors gradually
    // instead of jumping over them.
    for (int step = 0; step <= 200; ++step) {
        player.GetTransform().SetPosition(glm::mix(from, to, step / 200.0f));
        App().Frame();
    }
    EXPECT_EQ(Map().CurMap, next);
    EXPECT_TRUE(out.IsClosed()) << "the way back closes once the player has left the won tile";
    EXPECT_FALSE(out.GetTransform().Find("Smoke01")->Owner().ActiveSelf()) << "closed without smoke";
    EXPECT_TRUE(in.IsClosed());
    EXPECT_EQ(levelLines, 1);
    EXPECT_TRUE(first->IsActive()) << "in the walk the edge neighbour stays";
    BattleMapServices::Flow.SetLevelInfo = {};

    // Closing with smoke after an open: the outer smoke comes back at 0 and fades in with the inner one.
    out.OpenDoor(false);
    out.CloseDoor(true, true);
    EXPECT_TRUE(out.GetTransform().Find("Smoke01")->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(out.Smoke1Alpha(), 0);
    Seconds(1.1);
    EXPECT_FLOAT_EQ(out.Smoke1Alpha(), 0.3f);
    EXPECT_FLOAT_EQ(out.Smoke2Alpha(), 1);
}

TEST_F(BattleMap, EachTileThatComesUpPublishesItsBakedShadow) {
    auto& globals = engine::GlobalShaderValues::Instance();
    auto first = Map().CreateFirstMap({101});
    auto* shadow = first->GO->GetComponent<game::ShadowTool>();
    // The texture handle is kept so that the last check can compare identity and not merely that
    // some texture is set.
    const auto baked = globals.GetTexture(game::ShadowTool::BakedMapName);
    ASSERT_NE(baked, nullptr) << Problems;
    // Another tile with no texture comes up: the global follows it, to nothing.
    auto second = Map().CreateMap(102, {1, 0}, DoorType::Down);
    auto* other = second->GO->GetComponent<game::ShadowTool>();
    other->shadowMap.clear();
    // Clearing the name changes nothing that was already published. The tile has to go down and
    // come up again for the empty name to be read.
    second->GO->SetActive(false);
    second->GO->SetActive(true);
    EXPECT_EQ(globals.GetTexture(game::ShadowTool::BakedMapName), nullptr);
    // Recycled and made again, the first tile publishes its texture once more.
    shadow->SetEnabled(false);
    shadow->SetEnabled(true);
    EXPECT_EQ(globals.GetTexture(game::ShadowTool::BakedMapName), baked);
}

TEST_F(BattleMap, ATornDownBattleStartsAfreshAtTheOrigin) {
    Map().CreateFirstMap({101});
    Map().LevelComplete(102);
    // Two tiles exist by now. Unlike a tile recycled by PlayerGoIntoMap, which stays listed,
    // RecycleAll also empties the list, the current tile and the navigation mesh, so the origin is
    // free for the next first tile.
    Map().RecycleAll();
    EXPECT_EQ(Map().CurMap, nullptr);
    EXPECT_TRUE(Map().Maps().empty());
    EXPECT_EQ(engine::NavMesh::Get().TileCount(), 0);
    Map().InitSceneMap(1);
    auto again = Map().CreateFirstMap({103});
    EXPECT_EQ(again->GetKey(), "R0C0");
    EXPECT_EQ(Map().CurMap, again);
    EXPECT_TRUE(again->IsActive());
    EXPECT_EQ(MapProblems(), "");
}

}  // namespace
