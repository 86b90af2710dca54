/*
 * Routes nearest-target queries by tag and picks the best answer across several tags. The
 * single-tag overloads ask the monster service or the installed hero finders; the list overloads
 * run them once per tag through Nearest, which compares squared distances. The hero finders are
 * shared static state that must be filled before "Player" can yield a target.
 */
#include "game/combat/TargetFindServices.h"

#include <limits>

#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/MonsterServices.h"
#include "game/frame/TagAndLayerHelper.h"

namespace game {

TargetFindServices::HeroFinders& TargetFindServices::Heroes() {
    // A function-local static is built on first use, so finders can be installed at any point of
    // start-up.
    static HeroFinders finders;
    return finders;
}

namespace {
float DisSqr(const std::shared_ptr<RoleAiBase>& role, engine::Vec3 pos) {
    const engine::Vec3 offset = role->Position() - pos;
    return glm::dot(offset, offset);
}

/// The nearest of each tag's candidate; the earlier tag stays on equal distance.
template <typename Candidate>
std::shared_ptr<RoleAiBase> Nearest(engine::Vec3 pos, const std::vector<std::string>& tags,
                                    Candidate candidate) {
    std::shared_ptr<RoleAiBase> best;
    float bestSqr = std::numeric_limits<float>::max();
    for (const std::string& tag : tags) {
        std::shared_ptr<RoleAiBase> found = candidate(tag);
        if (!found) continue;
        const float sqr = DisSqr(found, pos);
        // The first hit is taken whatever its distance; later ones must be strictly nearer.
        // Squared distances 25 then 16 choose the second, 25 then 25 keep the first. An empty list
        // returns null.
        if (!best || sqr < bestSqr) {
            best = std::move(found);
            bestSqr = sqr;
        }
    }
    return best;
}
}  // namespace

// The limit is a squared distance, so a range of 5 is passed as 25.
std::shared_ptr<RoleAiBase> TargetFindServices::FindClosestTargetByDisSqr(engine::Vec3 startPos, float disSqr,
                                                                          const std::string& tag) const {
    if (tag == TagAndLayerHelper::Monster)
        return MonsterServices::Instance().FindClosestMonsterByDisSqr(startPos, disSqr);
    // Calling an empty std::function throws, so an uninstalled finder falls through to null, as an
    // unknown tag does.
    if (tag == TagAndLayerHelper::Player && Heroes().ClosestByDisSqr)
        return Heroes().ClosestByDisSqr(startPos, disSqr);
    return nullptr;
}

std::shared_ptr<RoleAiBase> TargetFindServices::FindClosestTarget(engine::Vec3 startPos,
                                                                  const std::string& tag) const {
    if (tag == TagAndLayerHelper::Monster) return MonsterServices::Instance().FindClosestMonster(startPos);
    if (tag == TagAndLayerHelper::Player && Heroes().Closest) return Heroes().Closest(startPos);
    return nullptr;
}

std::shared_ptr<RoleAiBase> TargetFindServices::FindClosestTargetByDisSqr(
    engine::Vec3 startPos, float disSqr, const std::vector<std::string>& tags) const {
    return Nearest(startPos, tags,
                   [&](const std::string& tag) { return FindClosestTargetByDisSqr(startPos, disSqr, tag); });
}

std::shared_ptr<RoleAiBase> TargetFindServices::FindClosestTarget(
    engine::Vec3 startPos, const std::vector<std::string>& tags) const {
    return Nearest(startPos, tags, [&](const std::string& tag) { return FindClosestTarget(startPos, tag); });
}

}  // namespace game
