#pragma once

#include <map>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "tools/cook/CookContext.h"

namespace cook {

/// The relay classes content's clip events may call, filled where classes are registered.
engine::AnimationEventCatalog& EventCatalog();

/// Clips (`*.clip.json`) and animators (`*.animator.json`), checked with the animation module's own rules:
/// every parameter, state, clip and event an animator names must exist, in the form its relay takes.
/// Both are kept as JSON; references of kind "clip" and "animator" name them.
class AnimationCooker final : public Cooker {
public:
    explicit AnimationCooker(bool animator) : _animator(animator) {}
    void Reset() override { Clips().clear(); }
    void Scan(CookContext& context, const SourceFile& file) override;
    void Check(CookContext& context, const SourceFile& file) override;
    void Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) override;

private:
    /// Every clip of the run by "bundle/key" (bundle in lower case), for the animators' checks.
    static std::map<std::string, const Json*>& Clips();
    bool _animator;
};

}  // namespace cook
