// Physics/N and RawPhysics/N: one fixed step of N touching, moving upright capsules on a floor, through the
// engine (transforms synchronised, drag applied, contact and trigger news gathered) and with bare Bullet.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Both benchmarks build their crowd from these numbers, so a change here moves both figures
// together. Height counts the round ends: a capsule 2 tall with radius 0.5 has a straight part of
// 2 - 2 * 0.5 = 1.
constexpr float Radius = 0.5f;
constexpr float Height = 2;
constexpr float Drag = 1;
constexpr float Speed = 3;
constexpr float Step = 0.02f;

/// Grid places one diameter apart, so that neighbours touch; the grid is centred on the origin.
engine::Vec3 Place(int index, int count) {
    // The side is rounded up so that the square has room for every index. A count of 100 gives
    // side 10, and places run from (0 - 4.5) * 2 * 0.5 = -4.5 to 4.5 on both axes.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float x = (index % side - (side - 1) * 0.5f) * 2 * Radius;
    const float z = (index / side - (side - 1) * 0.5f) * 2 * Radius;
    return {x, 0, z};
}

/// Everyone walks toward the middle, so that the crowd keeps pushing.
engine::Vec3 Walk(const engine::Vec3& at) {
    const engine::Vec3 flat(at.x, 0, at.z);
    const float length = glm::length(flat);
    // A capsule that has reached the middle has no direction to walk in; the threshold keeps the
    // division away from a length of zero.
    return length > 1e-3f ? -flat / length * Speed : engine::Vec3(0);
}

// Builds the scene from engine components and times setting the velocities plus one world step.
// RawPhysics mirrors the sizes, places and speeds, so change the two together or their figures no
// longer compare.
void Physics(benchmark::State& state) {
    using namespace engine;
    const int count = static_cast<int>(state.range(0));
    Runtime& runtime = Runtime::Get();
    GameObject& floor = runtime.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({100, 1, 100});
    GameObject& zone = runtime.CreateObject("Zone");
    auto& trigger = zone.AddComponent<BoxCollider>();
    trigger.SetSize({4, 4, 4});
    trigger.SetIsTrigger(true);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < count; ++i) {
        GameObject& role = runtime.CreateObject("Role");
        role.GetTransform().SetPosition(Place(i, count));
        auto& capsule = role.AddComponent<CapsuleCollider>();
        capsule.SetRadius(Radius);
        capsule.SetHeight(Height);
        // Lifts the capsule by half its height, so the object's own position is at the feet, level
        // with the floor's top at -0.5 + 0.5 = 0.
        capsule.SetCenter({0, Height / 2, 0});
        auto& body = role.AddComponent<Rigidbody>();
        body.SetFreezeRotation(true, false, true);
        body.SetDrag(Drag);
        bodies.push_back(&body);
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    // One step runs before timing, so work done just on the first step stays out of the figure.
    world.Step(Step);
    for (auto _ : state) {
        for (Rigidbody* body : bodies) {
            const Vec3 walk = Walk(body->GetTransform().Position());
            // The vertical speed is kept, so gravity and the floor still decide it; the walk sets
            // x and z alone.
            body->SetVelocity({walk.x, body->Velocity().y, walk.z});
        }
        world.Step(Step);
    }
    // The library may call this function several times while it looks for an iteration count. The
    // runtime is shared by those calls, so the scene has to be taken down at the end of each.
    runtime.Shutdown();
}

void RawPhysics(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // The world keeps pointers to the four objects declared before it. Locals are destroyed in
    // reverse order, so the world goes before the parts it uses.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -engine::PhysicsWorld::Gravity, 0));

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Takes ownership of the shape and keeps it beside the body, because Bullet's body just points
    // at its shape. A mass of 0 makes the body static, and it then needs no inertia.
    auto add = [&](btCollisionShape* shape, float mass, const btVector3& at) -> btRigidBody& {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        info.m_friction = 0.5f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    };
    // Bullet boxes take half extents, so this is the same 100 x 1 x 100 floor as in Physics.
    add(new btBoxShape(btVector3(50, 0.5f, 50)), 0, btVector3(0, -0.5f, 0));
    btRigidBody& zone = add(new btBoxShape(btVector3(2, 2, 2)), 0, btVector3(0, 0, 0));
    // With this flag overlaps are still found but push nothing, which is how Bullet expresses a
    // trigger.
    zone.setCollisionFlags(zone.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    std::vector<btRigidBody*> roles;
    for (int i = 0; i < count; ++i) {
        const engine::Vec3 at = Place(i, count);
        // Bullet's capsule height leaves out the round ends, hence 2 - 1 = 1, and its origin is
        // the centre, hence y = 1.
        btRigidBody& body =
            add(new btCapsuleShape(Radius, Height - 2 * Radius), 1, btVector3(at.x, Height / 2, at.z));
        body.setAngularFactor(btVector3(0, 1, 0));
        // Bullet would otherwise put slow bodies to sleep and leave them out of the step, making
        // the work uneven.
        body.setActivationState(DISABLE_DEACTIVATION);
        // Continuous collision begins when a body moves more than 0.165 in a step. Walking covers
        // 3 * 0.02 = 0.06, so it stays idle at walking speed.
        body.setCcdMotionThreshold(Radius * 0.33f);
        body.setCcdSweptSphereRadius(Radius * 0.8f);
        roles.push_back(&body);
    }
    // With zero sub-steps Bullet advances by exactly the time given, in one step, without its own
    // accumulator.
    world.stepSimulation(Step, 0);
    for (auto _ : state) {
        for (btRigidBody* body : roles) {
            const btVector3& p = body->getWorldTransform().getOrigin();
            const engine::Vec3 walk = Walk({p.x(), p.y(), p.z()});
            // Drag is applied by hand as a factor of 1 - 1 * 0.02 = 0.98, on the vertical speed
            // too.
            body->setLinearVelocity(btVector3(walk.x, body->getLinearVelocity().y(), walk.z) *
                                    std::max(0.0f, 1 - Drag * Step));
        }
        world.stepSimulation(Step, 0);
    }
    // The bodies are declared after the world and so are destroyed before it; they must leave it
    // first, or it would hold dangling pointers.
    for (auto& body : bodies)
        world.removeRigidBody(body.get());
}

}  // namespace

BENCHMARK(Physics)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawPhysics)->Arg(100)->Unit(benchmark::kMicrosecond);
