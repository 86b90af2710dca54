// Walking a role along the navigation mesh, and warping it.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "tests/game/actors/RoleFixture.h"

using namespace game;
using roletest::RoleFixture;

namespace {

float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::distance(engine::Vec2(a.x, a.z), engine::Vec2(b.x, b.z));
}

class RoleMoveTest : public RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        Role = MakeRole({10, 0, 10});
        Role->SetStartPos({10, 0, 10});
        Role->InitPos();
        Frame();  // the warp's model step
        ASSERT_TRUE(Role->RoleMove->Agent());
    }
    /// Asks for a path to `target` and collects it in one movement step.
    void PlanTo(const engine::Vec3& target) {
        Role->RoleMove->SetTargetPos(target);
        Role->RoleMove->Update();
    }

    std::shared_ptr<roletest::TestRole> Role;
};

TEST_F(RoleMoveTest, WalksTheCornersAndArrives) {
    const engine::Vec3 goal{30, 0, 10};
    Role->RoleMove->SetMoveASpeed(100);
    Role->RoleMove->SetTargetPos(goal);
    EXPECT_TRUE(Role->RoleMove->IsInCountPath());
    for (int i = 0; i < 200 && !Role->RoleMove->IsArrived(); ++i) {
        Frame();
        Role->RoleMove->Update();
    }
    EXPECT_TRUE(Role->RoleMove->IsArrived());
    EXPECT_LT(FlatDistance(Role->Position(), goal), Role->RoleMove->StopDis());
    EXPECT_FLOAT_EQ(Role->RoleMove->CurrentSpeed(), 0);
    EXPECT_GT(Role->Forward().x, 0.5f);  // turned toward the way it went
}

TEST_F(RoleMoveTest, AHeldPathServesATargetThatStaysNearIt) {
    // A wall across the straight way, so that the path bends around it.
    engine::NavMesh::Get().AddBoxObstacle({20, 0, 10}, {1, 2, 6});
    PlanTo({30, 0, 10});
    ASSERT_GE(Role->RoleMove->CornerCount(), 3u);
    const size_t at = Role->RoleMove->CornerIndex();
    const engine::Vec3 a = Role->RoleMove->Corner(at), b = Role->RoleMove->Corner(at + 1);
    const engine::Vec3 across = glm::normalize(glm::cross(b - a, engine::Vec3(0, 1, 0)));

    // One unit beside the middle of the segment being walked: the path ends there, nothing is planned.
    const engine::Vec3 beside = (a + b) * 0.5f + across;
    Role->RoleMove->SetTargetPos(beside);
    EXPECT_FALSE(Role->RoleMove->IsInCountPath());
    EXPECT_EQ(Role->RoleMove->CornerCount(), at + 2);
    EXPECT_EQ(Role->RoleMove->Corner(at + 1), beside);
}

TEST_F(RoleMoveTest, ATargetOffThePathIsPlannedForOnceItMovesFarEnough) {
    PlanTo({30, 0, 10});
    ASSERT_EQ(Role->RoleMove->CornerCount(), 2u);
    // Near the end of the path but off what is left of it: a new path once the target is more than
    // Accuracy (2, squared units) from the last one planned for.
    Role->RoleMove->SetTargetPos(engine::Vec3(31, 0, 10));
    EXPECT_FALSE(Role->RoleMove->IsInCountPath());
    Role->RoleMove->SetTargetPos(engine::Vec3(31.5f, 0, 10));
    EXPECT_TRUE(Role->RoleMove->IsInCountPath());
}

TEST_F(RoleMoveTest, StoppingKeepsThePathAndAZeroTopSpeedStopsTheBody) {
    Role->RoleMove->SetMoveASpeed(30);
    PlanTo({60, 0, 10});
    Frames(3);
    Role->RoleMove->Update();
    Role->RoleMove->Update();
    const float speed = Role->RoleMove->CurrentSpeed();
    ASSERT_GT(speed, 0);
    Role->RoleMove->StopMove();
    const engine::Vec3 at = Role->Position();
    Role->RoleMove->Update();
    EXPECT_EQ(Role->Position(), at);
    EXPECT_EQ(Role->RoleMove->CornerCount(), 2u);
    Role->RoleMove->StartMove();
    Role->RoleMove->Update();
    EXPECT_GE(Role->RoleMove->CurrentSpeed(), speed);
    EXPECT_GT(Role->Position().x, at.x);

    Role->RoleMove->SetMoveSpeed(0);
    Role->RoleMove->Update();
    EXPECT_FLOAT_EQ(Role->RoleMove->CurrentSpeed(), 0);
}

TEST_F(RoleMoveTest, ACornerWithinTheStopDistanceEndsThePathAtOnce) {
    PlanTo(Role->Position() + engine::Vec3(0.2f, 0, 0));
    Role->RoleMove->Update();
    EXPECT_EQ(Role->RoleMove->CornerCount(), 0u);
    EXPECT_FALSE(Role->RoleMove->HasTarget());
}

TEST_F(RoleMoveTest, AWarpMovesTheModelInTheNextFrame) {
    engine::Vec3 reported{-1};
    const engine::Vec3 placed = Role->RoleMove->Warp({70, 0, 70}, [&](engine::Vec3 pos) { reported = pos; });
    EXPECT_LT(FlatDistance(placed, {70, 0, 70}), 0.01f);
    EXPECT_LT(FlatDistance(Role->Position(), {10, 0, 10}), 0.01f);
    Frame();
    EXPECT_LT(FlatDistance(Role->Position(), {70, 0, 70}), 0.01f);
    EXPECT_EQ(reported, Role->Position());

    // Off the mesh, but within reach of its edge: the nearest mesh point.
    const engine::Vec3 snapped = Role->RoleMove->Warp({105, 0, 50});
    EXPECT_LE(snapped.x, 100.0f);
    EXPECT_LT(FlatDistance(snapped, {100, 0, 50}), 1.0f);
}

TEST_F(RoleMoveTest, ARecycledRolesPendingWarpDoesNothing) {
    // The movement given back (as the hero and the monster do when they are recycled): the model that
    // still stands in the scene is not moved, and the completion never runs.
    bool completed = false;
    Role->RoleMove->Warp({70, 0, 70}, [&](engine::Vec3) { completed = true; });
    Role->RoleMove->Recycle();
    Frame();
    EXPECT_FALSE(completed);
    EXPECT_LT(FlatDistance(Role->Position(), {10, 0, 10}), 0.01f);
    EXPECT_TRUE(Lines.empty()) << Lines.front();  // the agent went back to its own pool

    // The role recycled: its model is parked in the pool and stays there untouched.
    auto other = MakeRole({20, 0, 20});
    other->SetStartPos({20, 0, 20});
    other->InitPos();
    Frame();
    other->RoleMove->Warp({70, 0, 70}, [&](engine::Vec3) { completed = true; });
    engine::Handle<engine::GameObject> model = other->GO;
    other->Recycle();
    const engine::Vec3 parked = model->GetTransform().Position();
    Lines.clear();
    Frame();
    EXPECT_FALSE(completed);
    EXPECT_EQ(model->GetTransform().Position(), parked);
    EXPECT_TRUE(Lines.empty()) << Lines.front();
}

}  // namespace
