// Hit areas on the real physics world: which colliders a sector, ring, box or sphere finds around a
// striker, and the nearest target across tags.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/combat/ColliderFindServices.h"
#include "game/config/AttackTables.h"
#include "tests/game/actors/MonsterFixture.h"

namespace {

using game::ColliderFindConfig;
using game::ColliderFindServices;

// Each test places small balls around a bare striker transform, runs a hit area through the real
// collider finder and checks by address which balls came back. The striker carries no collider, so
// it can't turn up in its own result.
class HitAreaTest : public monstertest::MonsterFixture {
protected:
    /// A small ball on the role layer at `at`.
    engine::Collider& Ball(engine::Vec3 at) {
        engine::GameObject& object = engine::Runtime::Get().CreateObject("Ball");
        object.SetLayer(9);
        object.GetTransform().SetPosition(at);
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(0.1f);
        return sphere;
    }
    engine::Transform& Striker(engine::Vec3 at) {
        engine::GameObject& object = engine::Runtime::Get().CreateObject("Striker");
        object.GetTransform().SetPosition(at);
        return object.GetTransform();
    }
    // `width` changes meaning with the type: the full opening in degrees for a sector (0), the
    // size across for a box (1), the inner radius for a ring (3). `length` is the reach of a
    // sector, sphere (2) or ring, but the full length of a box.
    static ColliderFindConfig Area(int type, int dir, float offset, float length, float width) {
        ColliderFindConfig config;
        config.AreaType = type;
        config.Dir = dir;
        config.OffsetDis = offset;
        config.Long = length;
        config.Width = width;
        return config;
    }
    static bool Has(const ColliderFindServices::Colliders& found, const engine::Collider& collider) {
        return std::any_of(found.begin(), found.end(), [&](const auto& c) { return &*c == &collider; });
    }
    static ColliderFindServices::Colliders Find(const ColliderFindConfig& area, const engine::Transform& at) {
        return ColliderFindServices::Instance().FindCollidersByConfig(&area, at,
                                                                      ColliderFindServices::RoleLayers(), 1);
    }
};

TEST_F(HitAreaTest, ASectorKeepsWhatLiesInsideHalfItsOpening) {
    const engine::Transform& striker = Striker({50, 0, 50});
    const float r = 3;
    auto at = [&](float degrees) {
        const float rad = glm::radians(degrees);
        return engine::Vec3(50 + r * std::sin(rad), 0, 50 + r * std::cos(rad));
    };
    engine::Collider& inside = Ball(at(44));
    // Half of 90 is 45, so this ball is half a degree out. At 3 units its radius of 0.1 spans
    // about 1.9 degrees to each side, so it still pokes into the sector: the test expects its
    // position to count, not its surface.
    engine::Collider& edge = Ball(at(45.5f));
    engine::Collider& behind = Ball(at(180));
    engine::Collider& far = Ball({50, 0, 56});
    const auto found = Find(Area(0, 0, 0, 5, 90), striker);
    EXPECT_TRUE(Has(found, inside));
    EXPECT_FALSE(Has(found, edge));
    EXPECT_FALSE(Has(found, behind));
    EXPECT_FALSE(Has(found, far));
}

TEST_F(HitAreaTest, ARingDropsWhatIsInsideItsInnerRadius) {
    const engine::Transform& striker = Striker({50, 0, 50});
    engine::Collider& inRing = Ball({53, 0, 50});
    engine::Collider& tooNear = Ball({51.5f, 0, 50});
    const auto found = Find(Area(3, 0, 0, 5, 2), striker);
    EXPECT_TRUE(Has(found, inRing));
    EXPECT_FALSE(Has(found, tooNear));

    // The ring's outer ball is not flattened: a striker high above finds nothing on the ground.
    const engine::Transform& high = Striker({50, 10, 50});
    // From a height of 10 the ball is sqrt(9 + 100), about 10.4 units away, beyond the outer
    // radius of 5, though only 3 along the ground.
    EXPECT_FALSE(Has(Find(Area(3, 0, 0, 5, 2), high), inRing));
    EXPECT_TRUE(Has(Find(Area(2, 0, 0, 5, 0), high), inRing)) << "a sphere is placed on the ground";
}

TEST_F(HitAreaTest, ABoxIsPlacedAheadBesideOrBehindTheStriker) {
    const engine::Transform& striker = Striker({50, 0, 50});  // facing +z, its right +x
    engine::Collider& ahead = Ball({50, 0, 52});
    engine::Collider& behind = Ball({50, 0, 48});
    engine::Collider& right = Ball({53, 0, 50});
    engine::Collider& left = Ball({47, 0, 50});
    // Centred on the striker, the box covers z 47.5 to 52.5 and x 49 to 51.
    const auto centred = Find(Area(1, 0, 0, 5, 2), striker);
    EXPECT_TRUE(Has(centred, ahead));
    EXPECT_TRUE(Has(centred, behind)) << "half its length reaches behind";
    EXPECT_FALSE(Has(centred, right));
    // Dir 2 with an offset of 3 centres a 2 by 2 box on x 53, covering 52 to 54; Dir 1 below
    // mirrors it to 46 to 48.
    const auto onRight = Find(Area(1, 2, 3, 2, 2), striker);
    EXPECT_TRUE(Has(onRight, right));
    EXPECT_FALSE(Has(onRight, left));
    const auto onLeft = Find(Area(1, 1, 3, 2, 2), striker);
    EXPECT_TRUE(Has(onLeft, left));
    EXPECT_TRUE(Find(Area(7, 0, 0, 5, 5), striker).empty()) << "an unknown area finds nothing";
    EXPECT_TRUE(ColliderFindServices::Instance().FindCollidersByConfig(nullptr, striker, -1, 1).empty());
}

TEST_F(HitAreaTest, TheNearestTargetAcrossTagsWins) {
    PlaceHero({53, 0, 50});
    auto monster = Spawn(20011, {54, 0, 50});
    const std::vector<std::string> both{"Monster", "Player"};
    auto& finder = game::TargetFindServices::Instance();
    // Squared distances decide, not the order of the tags: from x 50 the hero is at 9 and the
    // monster at 16, from x 58 they are at 25 and 16.
    EXPECT_EQ(finder.FindClosestTargetByDisSqr({50, 0, 50}, 100, both), Hero);
    EXPECT_EQ(finder.FindClosestTargetByDisSqr({58, 0, 50}, 100, both), monster);
    // The limit is squared as well, so 4 reaches 2 units and the hero, 3 away, is out.
    EXPECT_FALSE(finder.FindClosestTargetByDisSqr({50, 0, 50}, 4, both));
    EXPECT_FALSE(finder.FindClosestTargetByDisSqr({50, 0, 50}, 100, std::vector<std::string>{"Door"}));
}

}  // namespace
