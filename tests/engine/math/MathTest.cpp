/*
 * Pins down the conventions the rest of the engine builds on: left-handed axes, the order of Euler
 * angles, the results for zero vectors and the depth range of the projection. Rotations are judged
 * by where they send the axes, not by comparing quaternions, since q and -q are the same rotation.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"

using namespace engine;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerFollowsTheLeftHandedConvention) {
    ExpectNear(FromEuler({90, 0, 0}) * Forward, -Up);    // positive pitch looks down
    ExpectNear(FromEuler({0, 90, 0}) * Forward, Right);  // positive yaw turns right
    ExpectNear(FromEuler({0, 0, 90}) * Right, Up);       // roll about forward
    // z is applied first, then x, then y.
    const Quat q = FromEuler({30, 40, 50});
    // Quaternion products act from right to left, so the z turn stands last to be applied first.
    const Quat manual = FromEuler({0, 40, 0}) * FromEuler({30, 0, 0}) * FromEuler({0, 0, 50});
    ExpectNear(q * Right, manual * Right);
    ExpectNear(q * Forward, manual * Forward);
}

TEST(Math, EulerRoundTrips) {
    for (Vec3 angles : {Vec3{30, 40, 50}, Vec3{10, 350, 5}, Vec3{300, 120, 200}, Vec3{0, 0, 0}}) {
        const Quat q = FromEuler(angles);
        // The angles themselves are not compared, since different triples can give one rotation: a
        // yaw of 350 equals -10. Forward and Right together fix the whole rotation.
        const Quat back = FromEuler(ToEuler(q));
        ExpectNear(back * Forward, q * Forward);
        ExpectNear(back * Right, q * Right);
    }
}

TEST(Math, ZeroVectorsAreSafe) {
    EXPECT_EQ(SafeNormalize(Vec3(0)), Vec3(0));
    EXPECT_EQ(SafeNormalize(Vec2(0)), Vec2(0));
    // A zero direction gives no rotation at all, instead of the NaN that dividing by its length
    // would produce.
    const Quat id = LookRotation(Vec3(0));
    ExpectNear(id * Forward, Forward);
    ExpectNear(LookRotation(Right) * Forward, Right);
    ExpectNear(LookRotation(Up) * Forward, Up);  // straight up still gives a rotation
    EXPECT_EQ(Angle(Vec3(0), Forward), 0);
    EXPECT_EQ(Lerp(0.0f, 10.0f, 2.0f), 10.0f);  // blend factors clamp
    EXPECT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
}

TEST(Math, ProjectionIsLeftHanded) {
    const Mat4 p = Perspective(60, 1, 0.3f, 100);
    // Points in front of the camera have positive z. After the divide by w the near plane lands on
    // -1 and the far plane on 1, the depth range OpenGL clips to.
    Vec4 nearPoint = p * Vec4(0, 0, 0.3f, 1);
    Vec4 farPoint = p * Vec4(0, 0, 100, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1, 1e-4);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1, 1e-4);
}
