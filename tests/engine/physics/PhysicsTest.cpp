/*
 * Drives the engine's physics through whole frames of the runtime and checks where bodies end up,
 * which contact and trigger events arrive and what spatial queries return. The helpers build
 * objects in the runtime's active world, and stepping it moves them; expectations then compare
 * positions and velocities with values worked out by hand from a gravity of 80 units/s^2 and a
 * step of 0.02 s. The runtime and the physics world are shared by the whole process, so a shutdown
 * after a test clears them, and references into the old world must not be used past it. Queries
 * are made both after steps and straight after a change with no step between.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/MeshData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Layer numbers, used as they are for SetLayer and as bits for query masks: Role is 9, so its mask
// is 1u << 9. The prefab text in the last test writes the same 9 out as a number, so the two must
// change together.
constexpr int Ground = 8;
constexpr int Role = 9;
constexpr int HeroSkill = 11;

/// Writes down every contact and trigger call it gets, as "kind:other".
class Recorder final : public Component, public PhysicsListener {
public:
    // In order of arrival, so a comparison with a whole list also catches doubled, missing and
    // swapped events.
    std::vector<std::string> Events;

    void OnTriggerEnter(Collider& other) override { Note("trigger+", other); }
    void OnTriggerExit(Collider& other) override { Note("trigger-", other); }
    void OnCollisionEnter(Collider& other) override { Note("contact+", other); }
    void OnCollisionExit(Collider& other) override { Note("contact-", other); }

private:
    void Note(const char* kind, Collider& other) {
        // Builds the text at the time of the call, so an entry stays readable after the other
        // object is destroyed. A "#" marks an object tagged "Player": a tagged Hero entering a
        // zone gives "trigger+Hero#", an untagged Zone gives "trigger+Zone".
        Events.push_back(kind + other.Owner().Name() + (other.Owner().CompareTag("Player") ? "#" : ""));
    }
};

// Each frame is handed exactly one fixed step of time, so a count of steps converts directly to
// simulated time: 50 steps are one second.
void Steps(int count) {
    for (int i = 0; i < count; ++i)
        Runtime::Get().Frame(Time::FixedDeltaTime);
}

GameObject& Make(const std::string& name, const Vec3& position, int layer = 0) {
    GameObject& object = Runtime::Get().CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.SetLayer(layer);
    return object;
}

/// A 100 x 1 x 100 floor whose top is at y = 0.
GameObject& Floor(int layer = Ground) {
    // The box is 1 thick and centred on its object, so the centre at -0.5 puts the top at 0. A
    // ball of radius 0.5 therefore rests with its centre at 0.5, the height many checks below
    // expect.
    GameObject& floor = Make("Floor", {0, -0.5f, 0}, layer);
    floor.AddComponent<BoxCollider>().SetSize({100, 1, 100});
    return floor;
}

// Returns the body rather than the object, since most tests go on to set or read its motion; the
// object is reached through Owner().
Rigidbody& Ball(const std::string& name, const Vec3& position, int layer = Role, float radius = 0.5f) {
    GameObject& ball = Make(name, position, layer);
    ball.AddComponent<SphereCollider>().SetRadius(radius);
    return ball.AddComponent<Rigidbody>();
}

/// An upright role: a capsule 2 tall, radius 0.5, its feet at the object's origin.
Rigidbody& Upright(const std::string& name, const Vec3& position) {
    GameObject& role = Make(name, position, Role);
    auto& capsule = role.AddComponent<CapsuleCollider>();
    capsule.SetCenter({0, 1, 0});
    auto& body = role.AddComponent<Rigidbody>();
    // Locks turning about x and z, the axes that would tip the capsule over, and leaves y free so
    // that the role can still face about.
    body.SetFreezeRotation(true, false, true);
    return body;
}

float Y(const Component& c) {
    return c.GetTransform().Position().y;
}

class Physics : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a test that stops halfway leaves no objects behind for
    // the next one.
    void TearDown() override { Runtime::Get().Shutdown(); }
    PhysicsWorld& World() { return PhysicsWorld::Get(); }
};

}  // namespace

// Follows one ball through free fall, a fast landing, rest and a jump. The fall is compared with
// the exact parabola after each step: at t = 2 s the ball should be at 200 - 160 = 40, give or
// take 3.2, because stepwise integration drifts from the curve by up to about one step's travel.
TEST_F(Physics, BodiesFallAtEightyAndComeToRestOnTheFloor) {
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 200, 0});
    for (int step = 1; step <= 100; ++step) {
        Steps(1);
        const float t = step * Time::FixedDeltaTime;
        // Within one step's travel of the exact 40 t^2.
        ASSERT_NEAR(Y(ball), 200 - 40 * t * t, 80 * t * Time::FixedDeltaTime) << "after " << t << " s";
    }
    EXPECT_NEAR(ball.Velocity().y, -80 * 2.0f, 1e-2f);
    EXPECT_FALSE(ball.IsGrounded());
    // At 160 units/s the ball covers 3.2 units in a step, over three times the floor's thickness,
    // so comparing only the positions at the ends of steps could miss the floor altogether.
    Steps(60);  // lands at 160 units/s and stays: no tunnelling through the floor
    EXPECT_NEAR(Y(ball), 0.5f, 0.05f) << "resting on the floor's top";
    EXPECT_NEAR(ball.Velocity().y, 0, 0.5f);
    EXPECT_TRUE(ball.IsGrounded());
    EXPECT_FALSE(ball.IsGrounded(0.1f, 1u << Role)) << "the floor is not on the role layer";

    // A jump launched at 40 t lands t seconds later.
    ball.SetVelocity({0, 40 * 0.5f, 0});
    // Launched at 20 units/s, the ball is 4.8 - 2.3 = 2.5 above its rest height after 12 steps
    // (0.24 s), close to the top of the jump. The flight takes 0.5 s or 25 steps, so the 14 steps
    // that follow bring it just past the landing.
    Steps(12);
    EXPECT_GT(Y(ball), 2.5f);
    EXPECT_FALSE(ball.IsGrounded());
    Steps(14);
    EXPECT_NEAR(Y(ball), 0.5f, 0.1f);
}

// Both sides of the pair carry a recorder, so each must hear of the other exactly once per
// crossing. The ball needs several steps to cross the 4 unit zone, and an event repeated while it
// is inside would lengthen the lists.
TEST_F(Physics, ATriggerReportsATaggedBodyOnceOnEntryAndOnceOnExit) {
    GameObject& zone = Make("Zone", {0, 0, 0}, HeroSkill);
    zone.AddComponent<BoxCollider>().SetSize({4, 4, 4});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& zoneLog = zone.AddComponent<Recorder>();
    Rigidbody& hero = Ball("Hero", {0, 10, 0});
    hero.Owner().SetTag("Player");
    auto& heroLog = hero.Owner().AddComponent<Recorder>();

    // 60 steps are 1.2 s, a fall of 57.6 units from y = 10 to about -47.6, well out of the zone's
    // bottom at -2.
    Steps(60);  // falls through the zone and far below it
    EXPECT_LT(Y(hero), -20) << "a trigger stops nothing";
    EXPECT_EQ(zoneLog.Events, (std::vector<std::string>{"trigger+Hero#", "trigger-Hero#"}));
    EXPECT_EQ(heroLog.Events, (std::vector<std::string>{"trigger+Zone", "trigger-Zone"}));
}

// The ball floats at the centre of the zone without gravity, so it cannot leave by moving: the
// exit can come only from its being switched off or destroyed. The first pass deactivates it, the
// second destroys it.
TEST_F(Physics, ABodyThatLeavesATriggerByDyingOrDeactivatingExitsOnce) {
    for (bool destroy : {false, true}) {
        GameObject& zone = Make("Zone", {0, 0, 0});
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize({4, 4, 4});
        box.SetIsTrigger(true);
        auto& log = zone.AddComponent<Recorder>();
        Rigidbody& ball = Ball("Ball", {0, 0, 0});
        ball.SetUseGravity(false);
        Steps(2);
        ASSERT_EQ(log.Events, std::vector<std::string>{"trigger+Ball"});
        if (destroy) {
            GameObject::Destroy(ball.Owner());
        } else {
            ball.Owner().SetActive(false);
        }
        // More steps than the exit needs, so that one sent again on a later step would show.
        Steps(3);
        EXPECT_EQ(log.Events, (std::vector<std::string>{"trigger+Ball", "trigger-Ball"})) << destroy;
        // The mask leaves out the zone, which is on layer 0 and still there; only a leftover of
        // the ball could be found.
        EXPECT_TRUE(World().OverlapSphere({0, 0, 0}, 1, 1u << Role).empty());
        // Clears the world between the passes, so the second one starts with no zone or ball of
        // the first.
        Runtime::Get().Shutdown();
    }
}

// Checks that an ignored pair of layers is skipped for contacts and triggers alike, that other
// pairs are unaffected and that the pair can be switched back on. The stone is the control: it
// drops beside the ghost on a layer that still meets the floor.
TEST_F(Physics, IgnoredLayerPairsNeitherCollideNorTrigger) {
    Floor(Ground);
    World().IgnoreLayerCollision(Ground, Role);
    // Asked with the layers the other way round from the call that set them: the setting belongs
    // to the pair, not to an order.
    EXPECT_TRUE(World().GetIgnoreLayerCollision(Role, Ground));
    Rigidbody& ghost = Ball("Ghost", {0, 2, 0}, Role);
    Rigidbody& stone = Ball("Stone", {5, 2, 0}, HeroSkill);
    GameObject& zone = Make("Zone", {0, -10, 0}, Ground);
    zone.AddComponent<SphereCollider>().SetRadius(3);
    zone.GetComponent<SphereCollider>()->SetIsTrigger(true);
    auto& log = zone.AddComponent<Recorder>();
    Steps(50);
    EXPECT_LT(Y(ghost), -20) << "passed through the floor";
    EXPECT_NEAR(Y(stone), 0.5f, 0.05f) << "other layers still land";
    EXPECT_TRUE(log.Events.empty()) << "nor did the ghost touch the trigger it fell through";

    World().IgnoreLayerCollision(Ground, Role, false);
    EXPECT_FALSE(World().GetIgnoreLayerCollision(Ground, Role));
    // After a second of falling the ghost is far below the floor at about 80 units/s. Both
    // position and velocity have to be put back, or it would meet the floor with the speed of the
    // old fall.
    ghost.GetTransform().SetPosition({0, 2, 0});
    ghost.SetVelocity({0, 0, 0});
    Steps(50);
    EXPECT_NEAR(Y(ghost), 0.5f, 0.05f);
}

// Turns the floor into a trigger under a ball that already rests on it. The ball must start to
// fall without being touched, and the log must show the contact ending before the trigger begins,
// then one exit once the ball has sunk through the floor.
TEST_F(Physics, SwitchingAColliderToTriggerLetsABodyFallThrough) {
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<Recorder>();
    Rigidbody& ball = Ball("Ball", {0, 1, 0});
    Steps(30);
    ASSERT_NEAR(Y(ball), 0.5f, 0.05f);
    EXPECT_EQ(floorLog.Events, std::vector<std::string>{"contact+Ball"});

    floor.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(30);
    EXPECT_LT(Y(ball), -5);
    EXPECT_EQ(floorLog.Events,
              (std::vector<std::string>{"contact+Ball", "contact-Ball", "trigger+Ball", "trigger-Ball"}));
}

// Moves objects through their transforms and queries with no step in between, so the queries
// themselves have to take up pending moves. The old places must be empty as well as the new ones
// filled, or a stale copy would pass unnoticed.
TEST_F(Physics, ATransformMovedByCodeIsSeenByTheVeryNextQuery) {
    GameObject& post = Make("Post", {0, 0, 0});
    post.AddComponent<SphereCollider>();
    Rigidbody& ball = Ball("Ball", {0, 0, 10});
    ball.SetUseGravity(false);
    Steps(1);

    post.GetTransform().SetPosition({50, 0, 0});
    ball.GetTransform().SetPosition({-50, 0, 0});
    auto there = World().OverlapSphere({50, 0, 0}, 1);
    ASSERT_EQ(there.size(), 1u);
    EXPECT_EQ(there[0]->Owner().Name(), "Post");
    EXPECT_TRUE(World().OverlapSphere({0, 0, 0}, 1).empty());
    // The ray starts 10 above the ball's centre and meets its surface at radius 0.5, hence a
    // distance of 9.5.
    auto hit = World().Raycast({-50, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider->Owner().Name(), "Ball");
    EXPECT_NEAR(hit->Distance, 9.5f, 1e-3f);

    // A parent's move carries its child collider along.
    GameObject& holder = Make("Holder", {0, 0, 0});
    // The holder is still at the origin here, so the post stays at x = 50; moving the holder to z
    // = -30 afterwards should then carry it to (50, 0, -30).
    post.GetTransform().SetParent(&holder.GetTransform(), false);
    holder.GetTransform().SetPosition({0, 0, -30});
    EXPECT_EQ(World().OverlapSphere({50, 0, -30}, 0.1f).size(), 1u);
}

TEST_F(Physics, QueriesBetweenStepsSeeEveryMoveLayerChangeAndNewCollider) {
    // A crowd's queries come between its members' moves, with no step in between: each query must see the
    // world as game code left it, whatever changed since the query before.
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    ball.SetUseGravity(false);
    GameObject& post = Make("Post", {10, 0, 0}, Role);
    post.AddComponent<SphereCollider>();
    Steps(1);
    // Names whatever lies within 0.2 of a point. The small radius keeps the old and new places, 5
    // units apart, from being mistaken for each other.
    auto at = [this](const Vec3& where, uint32_t mask = AllLayers) {
        std::vector<std::string> names;
        for (const auto& c : World().OverlapSphere(where, 0.2f, mask))
            names.push_back(c->Owner().Name());
        return names;
    };
    for (int x = 1; x <= 3; ++x) {
        ball.GetTransform().SetPosition({0, 0, 5.0f * x});
        EXPECT_EQ(at({0, 0, 5.0f * x}), std::vector<std::string>{"Ball"}) << x;
        EXPECT_TRUE(at({0, 0, 5.0f * (x - 1)}).empty()) << x;
    }
    // A layer change alone, with nothing moved.
    EXPECT_EQ(at({10, 0, 0}, 1u << Role), std::vector<std::string>{"Post"});
    post.SetLayer(HeroSkill);
    EXPECT_TRUE(at({10, 0, 0}, 1u << Role).empty());
    EXPECT_EQ(at({10, 0, 0}, 1u << HeroSkill), std::vector<std::string>{"Post"});
    // A collider made, reshaped, turned off and on again between two queries.
    GameObject& late = Make("Late", {-10, 0, 0});
    auto& sphere = late.AddComponent<SphereCollider>();
    EXPECT_EQ(at({-10, 0, 0}), std::vector<std::string>{"Late"});
    // The next query is 2.5 from the centre, out of reach for the default radius of 0.5 plus the
    // query's 0.2, but inside a radius of 3. Finding the sphere there proves that the new shape is
    // in use.
    sphere.SetRadius(3);
    EXPECT_EQ(at({-12.5f, 0, 0}), std::vector<std::string>{"Late"});
    late.SetActive(false);
    EXPECT_TRUE(at({-10, 0, 0}).empty());
    // Moved while inactive: when it is turned on again it must appear at -20 and not where it was
    // switched off.
    late.GetTransform().SetPosition({-20, 0, 0});
    late.SetActive(true);
    EXPECT_EQ(at({-20, 0, 0}), std::vector<std::string>{"Late"});
    // One destroyed between queries leaves them sound, and the others still move.
    GameObject::Destroy(late);
    Steps(1);
    EXPECT_TRUE(at({-20, 0, 0}).empty());
    post.GetTransform().SetPosition({0, 0, -10});
    EXPECT_EQ(at({0, 0, -10}), std::vector<std::string>{"Post"});
}

// Pins down what a query leaves out and the order of what it returns, since game code that walks
// the results would otherwise behave differently from run to run.
TEST_F(Physics, QueriesFilterByLayerAndTriggerAndComeInAStableOrder) {
    // Three balls at the same distance, one nearer, one trigger, one on another layer.
    const std::vector<std::pair<std::string, Vec3>> places = {
        {"EastB", {3, 0, 0}}, {"North", {0, 0, 3}}, {"Near", {1, 0, 0}}, {"West", {-3, 0, 0}}};
    std::vector<GameObject*> balls;
    for (const auto& [name, where] : places) {
        balls.push_back(&Make(name, where, Role));
        balls.back()->AddComponent<SphereCollider>();
    }
    GameObject& mist = Make("Mist", {0, 0, 2}, Role);
    mist.AddComponent<SphereCollider>().SetIsTrigger(true);
    Make("Wall", {0, 0, -2}, Ground).AddComponent<BoxCollider>();

    auto names = [](const std::vector<Handle<Collider>>& found) {
        std::vector<std::string> out;
        for (const auto& c : found)
            out.push_back(c->Owner().Name());
        return out;
    };
    // The centres are 1 away for Near, 2 for Mist and Wall and 3 for the rest. Equal distances
    // fall back to the order of creation, so Mist comes before Wall and EastB before North and
    // West.
    auto all = names(World().OverlapSphere({0, 0, 0}, 3));
    EXPECT_EQ(all, (std::vector<std::string>{"Near", "Mist", "Wall", "EastB", "North", "West"}))
        << "by distance, then by slot (the order they were made)";
    EXPECT_EQ(names(World().OverlapSphere({0, 0, 0}, 3, 1u << Role, QueryTriggers::Ignore)),
              (std::vector<std::string>{"Near", "EastB", "North", "West"}));
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(names(World().OverlapSphere({0, 0, 0}, 3)), all);

    // An oriented box: a thin bar along z finds North only, turned 90 degrees it finds the east and west.
    EXPECT_EQ(names(World().OverlapBox({0, 0, 3}, {0.2f, 0.2f, 0.2f}, Quat(1, 0, 0, 0))),
              std::vector<std::string>{"North"});
    // The box is given in half extents: a 3 along z becomes, after the quarter turn about y, a bar
    // from x = -3 to 3. It passes through Near and reaches both outer balls.
    EXPECT_EQ(names(World().OverlapBox({0, 0, 0}, {0.1f, 0.1f, 3}, FromEuler({0, 90, 0}), 1u << Role)),
              (std::vector<std::string>{"Near", "EastB", "West"}));
    // A tag keeps only the objects that bear it, in the same order as without it.
    for (GameObject* tagged : {balls[0], balls[3], &mist})
        tagged->SetTag("Target");
    EXPECT_EQ(names(World().OverlapSphere({0, 0, 0}, 3, AllLayers, QueryTriggers::Collide, "Target")),
              (std::vector<std::string>{"Mist", "EastB", "West"}));
    EXPECT_EQ(names(World().OverlapBox({0, 0, 0}, {0.1f, 0.1f, 3}, FromEuler({0, 90, 0}), 1u << Role,
                                       QueryTriggers::Ignore, "Target")),
              (std::vector<std::string>{"EastB", "West"}));
    EXPECT_TRUE(World().OverlapSphere({0, 0, 0}, 3, AllLayers, QueryTriggers::Collide, "Nobody").empty());

    // The balls have radius 0.5, so a ray from x = -10 enters West at -3.5 (distance 6.5), Near at
    // 0.5 and EastB at 2.5. Hits come nearest first.
    auto line = World().RaycastAll({-10, 0, 0}, {1, 0, 0}, 20);
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line[0].Collider->Owner().Name(), "West");
    EXPECT_NEAR(line[0].Distance, 6.5f, 1e-3f);
    EXPECT_NEAR(line[0].Normal.x, -1, 1e-3f);
    EXPECT_NEAR(line[0].Point.x, -3.5f, 1e-3f);
    EXPECT_EQ(line[1].Collider->Owner().Name(), "Near");
    EXPECT_EQ(line[2].Collider->Owner().Name(), "EastB");
    // A length of 5 ends short of the first surface at 6.5, and a direction of zero length yields
    // no hit instead of an arbitrary one.
    EXPECT_FALSE(World().Raycast({-10, 0, 0}, {1, 0, 0}, 5));
    EXPECT_FALSE(World().Raycast({-10, 0, 0}, {0, 0, 0}));
    auto skipMist = World().Raycast({0, 0, 10}, {0, 0, -1}, 20, AllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(skipMist);
    EXPECT_EQ(skipMist->Collider->Owner().Name(), "North");
}

// Drag multiplies the velocity by 1 - drag * 0.02 in each step, not going below zero. Drag 2 gives
// a factor of 0.96, so 10 becomes about 6.65 after ten steps; drag 50 stops the body in one step;
// drag 80 would give -0.6 and must stop it rather than throw it backwards.
TEST_F(Physics, DragScalesVelocityEachFixedStep) {
    struct Case {
        float Drag;
        int Steps;
        float Expected;
    };
    for (const Case& c : {Case{0, 10, 10}, Case{2, 10, 10 * std::pow(1 - 2 * 0.02f, 10.0f)}, Case{50, 1, 0},
                          Case{80, 3, 0}}) {
        Rigidbody& body = Ball("Puck", {0, 0, 0});
        body.SetUseGravity(false);
        body.SetDrag(c.Drag);
        body.SetVelocity({10, 0, 0});  // before the body exists: kept for it
        Steps(c.Steps);
        EXPECT_NEAR(body.Velocity().x, c.Expected, 1e-3f) << "drag " << c.Drag;
        Runtime::Get().Shutdown();
    }
}

// With a mass of 2, an impulse of 4 changes the velocity by 2 at once, with no step needed to read
// it. A velocity change ignores the mass, and a force of 100 gives 50 units/s^2, which over 0.02 s
// adds 1.
TEST_F(Physics, ForcesAndImpulsesFollowTheirModes) {
    Rigidbody& body = Ball("Puck", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetMass(2);
    Steps(1);
    body.AddForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body.Velocity().x, 2, 1e-4f);
    body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
    body.AddForce({0, 100, 0}, ForceMode::Force);  // 50 units/s^2 for one step
    Steps(1);
    EXPECT_NEAR(body.Velocity().y, 1, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, 1, 1e-4f);
    Steps(1);
    EXPECT_NEAR(body.Velocity().y, 1, 1e-4f) << "a force lasts one step";
}

TEST_F(Physics, AScaledBodyThatTurnsEveryStepKeepsItsBodyAndItsSpeed) {
    // A monster drawn 1.3 times its size turns towards the hero every frame. The scale read back from its
    // turned matrix differs in the last bits from step to step; that must not rebuild its body, which would
    // cost a broadphase removal each time and put back a stale velocity.
    Rigidbody& ball = Ball("Ball", {0, 200, 0});
    ball.GetTransform().SetLocalScale(Vec3(1.3f));
    Steps(1);
    for (int step = 0; step < 25; ++step) {
        ball.GetTransform().SetRotation(glm::angleAxis(glm::radians(7.0f * step), Vec3(0, 1, 0)));
        Steps(1);
    }
    const float t = 26 * Time::FixedDeltaTime;
    // A step of gravity adds 1.6, more than the tolerance of 1, so even a single step's speed lost
    // to a rebuild would fail. After 26 steps the expected speed is 41.6 downwards.
    EXPECT_NEAR(ball.Velocity().y, -80 * t, 1.0f);
    EXPECT_NEAR(Y(ball), 200 - 40 * t * t, 80 * t * Time::FixedDeltaTime);
}

TEST_F(Physics, UprightCapsulesNeverTipWhenHitFromTheSide) {
    Floor();
    Rigidbody& role = Upright("Role", {0, 0, 0});
    Steps(10);
    // Travels 1.2 units a step and strikes in the fifth, at a height of 1.8 against a capsule
    // whose centre is at 1. So high a blow from a mass of 20 would topple the role if its rotation
    // were free.
    Rigidbody& rock = Ball("Rock", {-6, 1.8f, 0}, Role, 0.4f);
    rock.SetMass(20);
    rock.SetUseGravity(false);
    rock.SetVelocity({60, 0, 0});
    for (int i = 0; i < 20; ++i) {  // 20 steps: still on the floor
        Steps(1);
        const Vec3 up = role.GetTransform().Up();
        ASSERT_NEAR(up.y, 1, 1e-4f) << "step " << i;
    }
    EXPECT_GT(role.GetTransform().Position().x, 1) << "the blow pushed it";
    EXPECT_NEAR(Y(role), 0, 0.05f);
    EXPECT_TRUE(role.IsGrounded());
}

TEST_F(Physics, AMeshColliderIsGround) {
    MeshData quad;
    quad.Positions = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Two triangles wound so that their normals point up, towards the ball and the ray below; the
    // normal check at the end relies on this.
    quad.Indices = {0, 2, 1, 0, 3, 2};
    GameObject& ground = Make("Ground", {0, 1, 0}, Ground);
    auto& mesh = ground.AddComponent<MeshCollider>();
    mesh.SetMesh(quad);
    EXPECT_EQ(mesh.TriangleCount(), 2u);
    Rigidbody& ball = Ball("Ball", {0, 5, 0});
    Steps(60);
    // The quad lies at y = 1 through its object's position, so the ball of radius 0.5 rests at
    // 1.5. There is no other floor to catch it.
    EXPECT_NEAR(Y(ball), 1.5f, 0.05f);
    auto down = World().Raycast({3, 10, 3}, {0, -1, 0});
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->Point.y, 1, 1e-3f);
    EXPECT_NEAR(down->Normal.y, 1, 1e-3f);
}

TEST_F(Physics, CollidersComeFromContentByClassName) {
    // Has to come before the check and the instantiation, which look components up by the class
    // names in the text.
    RegisterPhysicsComponents();
    const auto node = nlohmann::ordered_json::parse(R"({
        "name": "Slime", "layer": 9, "position": [0, 3, 0],
        "components": [
            {"class": "CapsuleCollider", "Radius": 0.8, "Height": 1.6, "Center": [0, 0.8, 0]},
            {"class": "Rigidbody", "Mass": 3, "Drag": 1, "FreezeRotationX": true, "FreezeRotationZ": true}
        ]})");
    EXPECT_TRUE(Prefab::Check(node).empty());
    GameObject& slime = Prefab::Instantiate(node, Runtime::Get().ActiveScene());
    Floor();
    Steps(60);
    EXPECT_NEAR(slime.GetTransform().Position().y, 0, 0.05f) << "a ball of 0.8 whose centre is 0.8 up";
    auto* body = slime.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Mass(), 3);
    EXPECT_TRUE(body->FreezeRotationX());
    // Asking for the base class Collider finds the capsule, and that collider must point back at
    // the body made from the same node.
    EXPECT_EQ(body->Owner().GetComponent<Collider>()->AttachedRigidbody().Get(), body);
}
