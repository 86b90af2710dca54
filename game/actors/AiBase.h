#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Transform;
}

namespace game {

class IConfig;
class RoleAiBase;

/// Everything that takes part in a battle: the hero, the monsters, the live skill objects and bullets, and
/// the map tiles. A plain object, not a component: it owns one model in the scene, held by handle because
/// the scene may destroy it first, and is shared (`shared_ptr`) by the services that step it.
///
/// Made once per actor; `Active` builds or reuses the model, `Recycle` parks the model in its pool. The
/// identity is run-unique and never reset; hit-once lists and kill records remember actors by it.
class AiBase {
public:
    AiBase();
    virtual ~AiBase() = default;
    AiBase(const AiBase&) = delete;
    AiBase& operator=(const AiBase&) = delete;

    int Identify = 0;
    engine::Handle<engine::GameObject> GO;
    engine::Handle<engine::Transform> Transform;
    /// The actor's own speed factor: 1 at its normal pace.
    float AiSacle = 1;
    /// 1 while active, 0 otherwise.
    int ActiveState = 0;

    /// Builds or reuses the model and starts the actor from configuration row `id`.
    virtual void Active(int id) = 0;
    /// Active, and its model not destroyed by the scene in the meantime.
    virtual bool IsActive() const;
    /// One battle step.
    virtual void Update() {}
    /// Parks the model in its pool (when it still has one) and makes the actor inactive.
    virtual void Recycle();
    virtual void ResetAiScale() { AiSacle = 1; }
    virtual void ChangeAiScale(float scale) { AiSacle = scale; }

    /// The battle-wide factor on frame time, without the actor's own pace.
    static float GetAiTimeScale();
    /// The battle-wide factor times the actor's own pace.
    float GetAiScale() const;
};

/// The way back from an actor's model (and so from its colliders) to the role that owns it. Lives on the
/// model; the role may be recycled while a query still holds a collider, so the link is weak.
class AiMonoBase : public engine::Component {
public:
    AiMonoBase();
    ~AiMonoBase() override;

    int Identify = 0;

    /// Binds the model to its owner; keeps a private copy of the row the owner was built from.
    void Init(const std::shared_ptr<RoleAiBase>& parent, const IConfig& config, int identify);
    /// The stored copy of the owner's row, or null before Init.
    const IConfig* GetConfig() const { return _config.get(); }
    /// The owner, or null once it is gone.
    std::shared_ptr<RoleAiBase> GetParent() const { return _parent.lock(); }

protected:
    void SetParent(const std::shared_ptr<RoleAiBase>& parent) { _parent = parent; }

private:
    std::weak_ptr<RoleAiBase> _parent;
    std::unique_ptr<IConfig> _config;
};

}  // namespace game
