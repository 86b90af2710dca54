#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

class btCollisionShape;
class btTransform;

namespace engine {

class Collider;
class Rigidbody;

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

/// Every layer, for a query's mask.
constexpr uint32_t AllLayers = UINT32_MAX;

/// One ray hit: where, the surface normal there, how far along the ray, and what was hit.
struct RaycastHit {
    Vec3 Point{0};
    Vec3 Normal{0};
    float Distance = 0;
    Handle<engine::Collider> Collider;
};

/// The one physics world of the process: Bullet bodies for every enabled collider, stepped at each fixed
/// step, plus the queries and the layer-pair switches.
///
/// Lives for the process (made on first use, never torn down, so colliders dying at exit can still leave
/// it). Each fixed step, after the components' FixedUpdate, it pushes transforms that game code moved into
/// Bullet, applies drag, steps, writes the moved bodies back to their transforms and then delivers contact
/// and trigger news (see PhysicsListener). Every query first pushes moved transforms, so it sees the world as
/// game code left it. Results are sorted by distance, then by the collider's handle slot, so a seed replays.
class PhysicsWorld {
public:
    /// Units per second squared, downward: a jump of t seconds is launched at 40 t.
    static constexpr float Gravity = 80;

    static PhysicsWorld& Get();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One step of `dt` seconds; the runtime calls it from each fixed step.
    void Step(float dt);
    /// Pushes every collider whose transform, layer or shape changed into Bullet.
    void SyncTransforms();

    /// Colliders overlapping the ball, sorted by the distance from `center` to each collider's centre. A
    /// non-empty `ownerTag` keeps only colliders whose object bears that tag, before any shape test, so a
    /// query for one target in a crowd on the same layer pays only for the target.
    std::vector<Handle<Collider>> OverlapSphere(const Vec3& center, float radius,
                                                uint32_t layerMask = AllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide,
                                                std::string_view ownerTag = {});
    /// Colliders overlapping the box of `halfExtents` turned by `rotation`, sorted and filtered as
    /// OverlapSphere.
    std::vector<Handle<Collider>> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                             const Quat& rotation, uint32_t layerMask = AllLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide,
                                             std::string_view ownerTag = {});
    /// The nearest hit along the ray within `maxDistance`; a zero direction hits nothing.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = 1e5f,
                                      uint32_t layerMask = AllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider along the ray, its nearest hit each, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = 1e5f,
                                       uint32_t layerMask = AllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    /// Whether a solid collider on `layerMask` lies under `collider` within `distance`: its shape moved down
    /// by `distance` would overlap something whose surface faces up.
    bool IsGrounded(const Collider& collider, float distance = 0.1f, uint32_t layerMask = AllLayers);

    /// Stops (or restores) contacts and triggers between two layers; pairs already touching exit.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    /// Colliders in the world now (enabled, on active objects).
    size_t ColliderCount() const;

private:
    PhysicsWorld();
    ~PhysicsWorld();
    friend class Collider;
    friend class Rigidbody;

    void Add(Collider& collider);
    /// Takes the collider out of Bullet; `notify` false drops its pairs silently (a dying component).
    void Remove(Collider& collider, bool notify = true);
    void Build(Collider& collider);
    void Push(Collider& collider);
    void ApplyDrag(float dt);
    void WriteBack();
    void GatherEvents();
    /// Takes `collider` out of every pair it is in and, if `notify`, tells both sides they exited.
    void LeavePairs(const Collider& collider, bool notify);
    void Relayer(Collider& collider);
    std::vector<Handle<Collider>> Overlap(btCollisionShape& shape, const btTransform& pose,
                                          uint32_t layerMask, QueryTriggers triggers, std::string_view ownerTag);

    struct State;
    std::unique_ptr<State> _state;
};

/// Registers the physics components by class name.
void RegisterPhysicsComponents();

}  // namespace engine
