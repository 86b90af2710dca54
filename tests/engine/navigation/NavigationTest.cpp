/*
 * Bakes small pieces of flat ground into tiles, loads them into the shared NavMesh and checks
 * paths, rays, obstacles, the turned grid and the agent components. The usual path is Ground,
 * BakeTile, AddTile and then a query such as FindPath. Two corners in a path mean a straight line,
 * so corner counts show whether something was in the way. The fixture sets an unturned grid before
 * each test and shuts the Runtime down after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/assets/MeshData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavBake.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"

using namespace engine;

namespace {

/// Flat ground over [x0, x1] x [z0, z1] at height y, cut into quads of `step` units.
MeshData Ground(float x0, float z0, float x1, float z1, float y = 0, float step = 10) {
    MeshData mesh;
    // The division drops any remainder, so an extent that is no multiple of step comes out short:
    // 80 units at step 0.6 give 133 rows, or 79.8 units.
    const int nx = static_cast<int>((x1 - x0) / step), nz = static_cast<int>((z1 - z0) / step);
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i)
            mesh.Positions.push_back({x0 + i * step, y, z0 + j * step});
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            // A row holds nx + 1 points. With nx = 10, the quad at i = 2, j = 1 has a = 13, b = 14
            // beside it in x, and c = 24 and d = 25 one row on in z.
            uint32_t a = j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
            // Both triangles wind so that (c - a) x (b - a) points to +y. Keep that order, so the
            // ground faces up.
            mesh.Indices.insert(mesh.Indices.end(), {a, c, b, b, c, d});
        }
    return mesh;
}

/// A whole 100 x 100 tile of flat ground, baked once per test process.
const std::vector<uint8_t>& FlatTile() {
    // The bytes carry no place in the grid: the tests add this same tile at several columns and
    // rows.
    static const std::vector<uint8_t> tile = BakeTile(Ground(0, 0, 100, 100));
    return tile;
}

/// Distance in the ground plane; the mesh floats up to one voxel (0.2 units) above the ground it covers.
float Flat(const Vec3& a, const Vec3& b) {
    return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z));
}

// Looks at the ground plane only and for boxes that are not turned. A point exactly on a face
// counts as outside, so a path may touch the box.
bool InsideBox(const Vec3& p, const Vec3& center, const Vec3& half) {
    return std::abs(p.x - center.x) < half.x && std::abs(p.z - center.z) < half.z;
}

/// Points every half unit along the path's segments.
std::vector<Vec3> Walk(const NavPath& path) {
    std::vector<Vec3> points;
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number on an empty
    // path.
    for (size_t i = 0; i + 1 < path.Corners.size(); ++i) {
        const Vec3 a = path.Corners[i], b = path.Corners[i + 1];
        // At least one step, since two corners less than half a unit apart would otherwise give 0
        // and a division by zero below.
        const int steps = std::max(1, static_cast<int>(glm::distance(a, b) * 2));
        for (int s = 0; s <= steps; ++s)
            points.push_back(a + (b - a) * (static_cast<float>(s) / steps));
    }
    return points;
}

class Navigation : public ::testing::Test {
protected:
    // The mesh is one object for the whole process, and one of the tests turns its grid, so each
    // test starts by setting the grid straight.
    void SetUp() override { Mesh.SetGrid({0, 0, 0}, 0); }
    void TearDown() override { Runtime::Get().Shutdown(); }
    NavMesh& Mesh = NavMesh::Get();
};

}  // namespace

TEST(NavBake, RefusesMeshesWithNoWalkableArea) {
    MeshData wall;  // a vertical quad: nothing to stand on
    wall.Positions = {{10, 0, 10}, {90, 0, 10}, {90, 20, 10}, {10, 20, 10}};
    wall.Indices = {0, 1, 2, 0, 2, 3};
    MeshData sliver = Ground(10, 10, 10.6f, 90, 0, 0.6f);  // narrower than an agent
    MeshData outside = Ground(300, 300, 400, 400);         // wholly off the tile
    MeshData badIndex = Ground(0, 0, 100, 100);
    // The ground has 11 x 11 = 121 points, so valid indices end at 120.
    badIndex.Indices[4] = 9999;
    MeshData empty;
    struct Case {
        const char* name;
        const MeshData* mesh;
        std::string message;
    } cases[] = {{"wall", &wall, "no walkable area"},
                 {"sliver", &sliver, "no walkable area"},
                 {"outside", &outside, "no walkable area"},
                 {"bad index", &badIndex, "index 9999"},
                 {"empty", &empty, "whole triangles"}};
    for (const Case& c : cases) {
        try {
            BakeTile(*c.mesh);
            // Reached only when the bake did not throw, which is the failure this loop looks for.
            ADD_FAILURE() << c.name << ": baked";
        } catch (const NavBakeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
    BakeSettings bad;
    // The ground itself is good here, so the refusal comes from the settings alone.
    bad.CellSize = 0;
    EXPECT_THROW(BakeTile(Ground(0, 0, 100, 100), bad), NavBakeError);
}

TEST_F(Navigation, RejectsBytesThatAreNoTile) {
    // The first half is genuine, so the start of the data looks right and only the missing rest
    // gives it away.
    std::vector<uint8_t> truncated(FlatTile().begin(), FlatTile().begin() + FlatTile().size() / 2);
    EXPECT_THROW(Mesh.AddTile(truncated, 0, 0), NavBakeError);
    EXPECT_THROW(Mesh.AddTile({1, 2, 3}, 0, 0), NavBakeError);
    // A polygon count that does not match the bytes that follow it must not reach the polygon code.
    std::vector<uint8_t> lying = FlatTile();
    const uint8_t polygonMagic[] = {'V', 'A', 'N', 'D'};
    // The header is found by its marker bytes, so the test does not depend on where in the tile it
    // lies.
    auto header = std::search(lying.begin(), lying.end(), std::begin(polygonMagic), std::end(polygonMagic));
    ASSERT_NE(header, lying.end());
    // XOR with a set bit always changes the byte, whatever count the bake gave, and leaves the
    // rest of the tile as it was.
    header[24] ^= 0x40;  // the header's polygon count
    EXPECT_THROW(Mesh.AddTile(lying, 0, 0), NavBakeError);
    BakeSettings small;
    // A well-formed tile, but 50 units wide where the other tests add tiles of 100.
    small.TileSize = 50;
    EXPECT_THROW(Mesh.AddTile(BakeTile(Ground(0, 0, 50, 50), small), 0, 0), NavBakeError);
    // None of the refused tiles may leave anything behind in the mesh.
    EXPECT_EQ(Mesh.TileCount(), 0);
}

TEST_F(Navigation, PathBendsRoundAnObstacleAndStraightensWhenItGoes) {
    Mesh.AddTile(FlatTile(), 0, 0);
    const Vec3 from(10, 0, 50), to(90, 0, 50);
    NavPath open = Mesh.FindPath(from, to);
    ASSERT_EQ(open.Status, PathStatus::Complete);
    EXPECT_EQ(open.Corners.size(), 2u);

    // The box covers x 45 to 55 and z 30 to 70, right across the straight line at z = 50.
    const Vec3 center(50, 1, 50), half(5, 1, 20);
    ObstacleId box = Mesh.AddBoxObstacle(center, half);
    NavPath bent = Mesh.FindPath(from, to);
    ASSERT_EQ(bent.Status, PathStatus::Complete);
    EXPECT_GT(bent.Corners.size(), 2u);
    for (const Vec3& p : Walk(bent))
        ASSERT_FALSE(InsideBox(p, center, half)) << p.x << ", " << p.z;
    EXPECT_NEAR(Flat(bent.Corners.back(), to), 0, 0.01f);

    EXPECT_TRUE(Mesh.RemoveObstacle(box));
    // The id is spent after the first removal, and using it again answers false.
    EXPECT_FALSE(Mesh.RemoveObstacle(box));
    EXPECT_EQ(Mesh.FindPath(from, to).Corners.size(), 2u);
}

TEST_F(Navigation, AGoalAskedForAgainFollowsTheMeshAsItChanges) {
    // A crowd asks for one goal over and over: the same answer while the mesh stands, a new one once an
    // obstacle covers the goal, the old one when the obstacle goes.
    Mesh.AddTile(FlatTile(), 0, 0);
    const Vec3 goal(70, 0, 50);
    const NavPath first = Mesh.FindPath({10, 0, 50}, goal);
    ASSERT_EQ(first.Status, PathStatus::Complete);
    // A different start with the same goal has to end at that goal too, so an answer kept for the
    // goal must not bring the first start's path with it.
    const NavPath other = Mesh.FindPath({30, 0, 20}, goal);
    ASSERT_EQ(other.Status, PathStatus::Complete);
    EXPECT_NEAR(Flat(other.Corners.back(), goal), 0, 0.01f);

    const ObstacleId box = Mesh.AddBoxObstacle({70, 1, 50}, {1, 1, 1});
    const NavPath covered = Mesh.FindPath({10, 0, 50}, goal);
    // The goal is under the box but the ground around it is reachable, so there must be a path;
    // whether it counts as complete or partial is left open.
    ASSERT_NE(covered.Status, PathStatus::NoPath);
    ASSERT_FALSE(covered.Corners.empty());
    EXPECT_FALSE(InsideBox(covered.Corners.back(), {70, 1, 50}, {1, 1, 1}));
    // The nearest side of the box is 1 unit from the goal, and 0.9 leaves a little room for
    // rounding to voxels.
    EXPECT_GT(Flat(covered.Corners.back(), goal), 0.9f);

    EXPECT_TRUE(Mesh.RemoveObstacle(box));
    const NavPath again = Mesh.FindPath({10, 0, 50}, goal);
    ASSERT_EQ(again.Status, PathStatus::Complete);
    EXPECT_NEAR(Flat(again.Corners.back(), goal), 0, 0.01f);
}

TEST_F(Navigation, CylinderObstaclesAndWallsAcrossTheMesh) {
    Mesh.AddTile(FlatTile(), 0, 0);
    Mesh.AddCylinderObstacle({50, 0, 50}, 6, 2);
    NavPath bent = Mesh.FindPath({20, 0, 50}, {80, 0, 50});
    ASSERT_EQ(bent.Status, PathStatus::Complete);
    EXPECT_GT(bent.Corners.size(), 2u);
    for (const Vec3& p : Walk(bent))
        ASSERT_GE(glm::distance(Vec2(p.x, p.z), Vec2(50, 50)), 6.0f);

    // A wall right across the tile leaves the far side unreachable: the path stops short of it.
    Mesh.AddBoxObstacle({30, 1, 50}, {1, 1, 60});
    NavPath blocked = Mesh.FindPath({10, 0, 50}, {80, 0, 50});
    EXPECT_EQ(blocked.Status, PathStatus::Partial);
    ASSERT_FALSE(blocked.Corners.empty());
    EXPECT_LT(blocked.Corners.back().x, 30);
    NavRayHit ray = Mesh.Raycast({10, 0, 50}, {80, 0, 50});
    EXPECT_TRUE(ray.Started && ray.Hit);
    // The near face of the wall is at x = 29, and the ray is expected to stop about half a unit
    // before it. The normal points back along -x, towards the start.
    EXPECT_NEAR(ray.Position.x, 28.5f, 1.0f);
    EXPECT_LT(ray.Normal.x, -0.9f);
    // Stays between x = 10 and 25, in front of the wall, so it runs its full length without a hit.
    NavRayHit clear = Mesh.Raycast({10, 0, 20}, {25, 0, 80});
    EXPECT_TRUE(clear.Started && !clear.Hit);
    EXPECT_NEAR(clear.Position.z, 80, 0.01f);
}

TEST_F(Navigation, PathsCrossTileSeamsUntilATileGoes) {
    Mesh.AddTile(FlatTile(), 0, 0);
    // Column 1 covers x 100 to 200, so the two tiles meet at x = 100 and the path below has to
    // cross there.
    Mesh.AddTile(FlatTile(), 1, 0);
    const Vec3 from(50, 0, 50), to(150, 0, 60);
    NavPath across = Mesh.FindPath(from, to);
    ASSERT_EQ(across.Status, PathStatus::Complete);
    // The seam costs no corner: ground that reaches a tile's edge is not trimmed there.
    EXPECT_EQ(across.Corners.size(), 2u);
    EXPECT_NEAR(Flat(across.Corners.back(), to), 0, 0.01f);

    EXPECT_TRUE(Mesh.RemoveTile(1, 0));
    EXPECT_FALSE(Mesh.HasTile(1, 0));
    // The goal's own ground is gone, which gives NoPath. A goal that exists but cannot be reached
    // gives Partial instead.
    EXPECT_EQ(Mesh.FindPath(from, to).Status, PathStatus::NoPath);
    Mesh.AddTile(FlatTile(), 1, 0);
    EXPECT_EQ(Mesh.FindPath(from, to).Status, PathStatus::Complete);
}

TEST_F(Navigation, ObstacleOnASeamCarvesBothTiles) {
    // The box covers x 96 to 104, so each tile has to lose its own 4 units of it. Carving only one
    // would let the path cut through the other half.
    Mesh.AddBoxObstacle({100, 1, 50}, {4, 1, 30});  // before the tiles: carved as they arrive
    Mesh.AddTile(FlatTile(), 0, 0);
    Mesh.AddTile(FlatTile(), 1, 0);
    NavPath bent = Mesh.FindPath({60, 0, 50}, {140, 0, 50});
    ASSERT_EQ(bent.Status, PathStatus::Complete);
    EXPECT_GT(bent.Corners.size(), 2u);
    for (const Vec3& p : Walk(bent))
        ASSERT_FALSE(InsideBox(p, {100, 1, 50}, {4, 1, 30}));
}

TEST_F(Navigation, RotatedGridPlacesTilesWhereTheMapPutsThem) {
    const Vec3 origin(10, 0, -5);
    Mesh.SetGrid(origin, 40);
    // Column 1, row 2 covers x 100 to 200 and z 200 to 300 in the grid's own space, before the
    // turn.
    Mesh.AddTile(FlatTile(), 1, 2);

    // The map turns a parent by 40 degrees and puts the tile at (100 x column, 0, 100 x row) under it.
    GameObject& parent = Runtime::Get().CreateObject("MapParent");
    parent.GetTransform().SetPosition(origin);
    parent.GetTransform().SetEulerAngles({0, 40, 0});
    GameObject& centre = Runtime::Get().CreateObject("Centre", &parent.GetTransform());
    centre.GetTransform().SetLocalPosition({150, 0, 250});
    const Vec3 world = centre.GetTransform().Position();
    // The grid's conversion must agree with the transform hierarchy, or tiles would drift away
    // from the map objects drawn over them.
    EXPECT_NEAR(glm::distance(Mesh.GridToWorld({150, 0, 250}), world), 0, 1e-3f);

    std::optional<Vec3> onTile = Mesh.NearestPoint(world, 0.5f);
    ASSERT_TRUE(onTile);
    EXPECT_NEAR(Flat(*onTile, world), 0, 0.01f);
    // The mesh may float one voxel, 0.2 units, above the ground; 0.25 allows for that.
    EXPECT_NEAR(onTile->y, world.y, 0.25f);
    EXPECT_FALSE(Mesh.NearestPoint(origin + Vec3(150, 0, 250), 1));  // where an unturned grid would put it

    for (const Vec3& corner : Mesh.Triangles()) {
        // Turned back into grid space, the corners can be held against the tile's plain bounds,
        // with 0.1 units of slack.
        const Vec3 local = Mesh.WorldToGrid(corner);
        ASSERT_TRUE(local.x >= 99.9f && local.x <= 200.1f && local.z >= 199.9f && local.z <= 300.1f)
            << local.x << ", " << local.z;
    }
    // A path from one corner region of the turned tile to the other runs straight in world space.
    const Vec3 a = Mesh.GridToWorld({110, 0, 210}), b = Mesh.GridToWorld({190, 0, 290});
    NavPath path = Mesh.FindPath(a, b);
    ASSERT_EQ(path.Status, PathStatus::Complete);
    ASSERT_EQ(path.Corners.size(), 2u);
    EXPECT_NEAR(Flat(path.Corners.front(), a), 0, 0.01f);
    EXPECT_NEAR(Flat(path.Corners.back(), b), 0, 0.01f);
}

TEST_F(Navigation, OffMeshQueriesAnswerNoPath) {
    NavPath none = Mesh.FindPath({0, 0, 0}, {10, 0, 10});  // no tile at all
    EXPECT_EQ(none.Status, PathStatus::NoPath);
    // Failure counts as finished too, so a caller that waits for planning does not wait for ever.
    EXPECT_TRUE(none.PlanningFinished());
    Mesh.AddTile(FlatTile(), 0, 0);
    struct Case {
        Vec3 from, to;
    } cases[] = {{{50, 0, 50}, {500, 0, 500}}, {{-40, 0, 50}, {50, 0, 50}}, {{50, 30, 50}, {60, 0, 60}}};
    // In turn: the goal is off the tile, the start is off the tile, and the start is over the tile
    // but 30 units too high to count as standing on it.
    for (const Case& c : cases) {
        NavPath path = Mesh.FindPath(c.from, c.to);
        EXPECT_EQ(path.Status, PathStatus::NoPath);
        EXPECT_TRUE(path.Corners.empty());
        EXPECT_FALSE(path.Found());
    }
    // Started tells a ray that had no ground to begin on from one that simply hit nothing.
    EXPECT_FALSE(Mesh.Raycast({-40, 0, 50}, {50, 0, 50}).Started);
}

TEST_F(Navigation, NearestPointWithinRadius) {
    Mesh.AddTile(FlatTile(), 0, 0);
    // The radius counts height as well: 2 units up is within 3, while 10 units up finds nothing,
    // although the same ground lies below.
    std::optional<Vec3> above = Mesh.NearestPoint({50, 2, 50}, 3);
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->y, 0, 0.3f);
    EXPECT_NEAR(above->x, 50, 0.01f);
    EXPECT_FALSE(Mesh.NearestPoint({50, 10, 50}, 3));
    // Outside the tile by 2 units, so the answer is pulled to the edge near x = 0. At 5 units
    // outside, the edge is beyond the radius.
    std::optional<Vec3> beyond = Mesh.NearestPoint({-2, 0, 50}, 3);
    ASSERT_TRUE(beyond);
    EXPECT_NEAR(beyond->x, 0, 1.0f);
    EXPECT_FALSE(Mesh.NearestPoint({-5, 0, 50}, 3));

    // The fixed seed draws the same 20 points on each run, so a failure can be repeated.
    Random random(7);
    for (int i = 0; i < 20; ++i) {
        std::optional<Vec3> p = Mesh.RandomPoint(random);
        ASSERT_TRUE(p);
        EXPECT_TRUE(Mesh.NearestPoint(*p, 0.1f));
    }
}

TEST_F(Navigation, AgentPlansAndObstacleComponentCarvesWhileEnabled) {
    Mesh.AddTile(FlatTile(), 0, 0);
    GameObject& role = Runtime::Get().CreateObject("Agent");
    auto& agent = role.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.Warp({-50, 0, 50}));
    // The failed Warp left the agent off the mesh, and from there no destination is accepted.
    EXPECT_FALSE(agent.SetDestination({90, 0, 50}));
    // The target is 1 unit above the ground, and the agent is set down on the mesh, not left in
    // the air.
    ASSERT_TRUE(agent.Warp({10, 1, 50}));
    EXPECT_NEAR(role.GetTransform().Position().y, 0, 0.3f);

    GameObject& door = Runtime::Get().CreateObject("Door");
    door.GetTransform().SetPosition({50, 1, 50});
    // Inactive before the component is added, so the obstacle gets its size before it first
    // carves.
    door.SetActive(false);
    auto& obstacle = door.AddComponent<NavMeshObstacle>();
    obstacle.Size = {4, 2, 40};
    EXPECT_TRUE(agent.SetDestination({90, 0, 50}));
    // Still a straight line: an obstacle on an inactive object cuts nothing out.
    EXPECT_EQ(agent.Corners().size(), 2u);

    door.SetActive(true);
    // Carving starts inside SetActive, without a frame in between, so the plan right after it
    // already bends.
    EXPECT_TRUE(obstacle.IsCarving());
    ASSERT_TRUE(agent.SetDestination({90, 0, 50}));
    // SetDestination plans within the call, and the corners can be read straight away.
    EXPECT_FALSE(agent.PathPending());
    EXPECT_GT(agent.Corners().size(), 2u);

    door.GetTransform().SetPosition({50, 1, 200});  // moved off the tile: re-carved where it now is
    // A move is picked up by the next frame, unlike switching the object on or off.
    Runtime::Get().Frame(1.0 / 30);
    agent.SetDestination({90, 0, 50});
    EXPECT_EQ(agent.Corners().size(), 2u);

    door.GetTransform().SetPosition({50, 1, 50});
    // The door blocks the way again after this frame, so the straight path below shows that
    // switching it off also clears a hole carved after a move.
    Runtime::Get().Frame(1.0 / 30);
    door.SetActive(false);
    EXPECT_FALSE(obstacle.IsCarving());
    agent.SetDestination({90, 0, 50});
    EXPECT_EQ(agent.Corners().size(), 2u);
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
}
