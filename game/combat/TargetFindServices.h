#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/frame/Singleton.h"

namespace game {

class RoleAiBase;

/// Finds the nearest enemy role for a list of target tags: "Monster" asks the monster service, "Player"
/// the hero service (through `Flow`, which the hero service fills).
///
/// A stateless service for the run.
class TargetFindServices final : public Singleton<TargetFindServices> {
public:
    using Finder = std::function<std::shared_ptr<RoleAiBase>(engine::Vec3 pos)>;
    using RangeFinder = std::function<std::shared_ptr<RoleAiBase>(engine::Vec3 pos, float disSqr)>;
    /// The heroes' nearest-hero queries; empty until the hero service installs them.
    struct HeroFinders {
        Finder Closest;
        RangeFinder ClosestByDisSqr;
    };
    static HeroFinders& Heroes();

    std::shared_ptr<RoleAiBase> FindClosestTargetByDisSqr(engine::Vec3 startPos, float disSqr,
                                                          const std::vector<std::string>& tags) const;
    std::shared_ptr<RoleAiBase> FindClosestTarget(engine::Vec3 startPos,
                                                  const std::vector<std::string>& tags) const;
    std::shared_ptr<RoleAiBase> FindClosestTargetByDisSqr(engine::Vec3 startPos, float disSqr,
                                                          const std::string& tag) const;
    std::shared_ptr<RoleAiBase> FindClosestTarget(engine::Vec3 startPos, const std::string& tag) const;

private:
    friend class Singleton<TargetFindServices>;
    TargetFindServices() = default;
};

}  // namespace game
