#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace game {

class SkillAiBase;

/// The way back from a skill's model (and the collider on its root) to the skill object, so that two
/// overlapping skills can meet. Lives on the model and is pooled with it; the object is held weakly, since
/// the model outlives it in the pool and the next object on that model binds it again.
class SkillMonoBase final : public engine::Component {
public:
    void Init(const std::shared_ptr<SkillAiBase>& skillAiBase) { _parent = skillAiBase; }
    /// The skill object, or null once it is gone.
    std::shared_ptr<SkillAiBase> Parent() const { return _parent.lock(); }

private:
    std::weak_ptr<SkillAiBase> _parent;
};

}  // namespace game
