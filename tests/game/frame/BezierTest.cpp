/*
 * Checks curve evaluation both through a BezierHelper built from control points and through the
 * static one-shot functions. The same three points go down both routes, which holds them to one
 * answer. Vectors are compared component by component within 1e-5.
 */
#include <gtest/gtest.h>

#include "game/frame/BezierHelper.h"

using engine::Vec3;
using game::BezierHelper;

namespace {
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}
}  // namespace

TEST(Bezier, PascalRows) {
    EXPECT_EQ(BezierHelper::GetYangHui(2), (std::vector<int>{1, 1}));
    EXPECT_EQ(BezierHelper::GetYangHui(3), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(BezierHelper::GetYangHui(5), (std::vector<int>{1, 4, 6, 4, 1}));
    EXPECT_EQ(BezierHelper::GetYangHui(1), (std::vector<int>{1}));
}

TEST(Bezier, CurvesRunFromFirstToLastPoint) {
    const Vec3 p0(0, 0, 0), p1(4, 8, 0), p2(8, 0, 2);
    BezierHelper curve({p0, p1, p2});
    ExpectNear(curve.GetPoint(0), p0);
    ExpectNear(curve.GetPoint(1), p2);
    // At t = 0.5 the weights are the row 1 2 1 divided by 4, so the expected point is (4, 4, 0.5).
    ExpectNear(curve.GetPoint(0.5f), 0.25f * p0 + 0.5f * p1 + 0.25f * p2);
    ExpectNear(BezierHelper::GetBezier2Value(p0, p1, p2, 0.3f), curve.GetPoint(0.3f));
    // The expected length is that of the two straight legs between control points, (4, 8, 0) and
    // (4, -8, 2), not the arc length.
    EXPECT_NEAR(curve.GetDis(), std::sqrt(80.0f) + std::sqrt(84.0f), 1e-4f);

    BezierHelper line({Vec3(1, 1, 1), Vec3(3, 1, 1)});
    ExpectNear(line.GetPoint(0.25f), Vec3(1.5f, 1, 1));
    EXPECT_FLOAT_EQ(line.CountTempValue(4), 2);
    EXPECT_THROW(BezierHelper({p0}), std::invalid_argument);
}

TEST(Bezier, OneShotEvaluations) {
    const float values[] = {0, 10, 0};
    EXPECT_FLOAT_EQ(BezierHelper::GetBezierValue(values, 0.5f), 5);
    EXPECT_FLOAT_EQ(BezierHelper::GetBezier2Value(std::span<const float>(values), 0.5f), 5);
    std::vector<Vec3> points{Vec3(0), Vec3(2, 0, 0)};
    ExpectNear(BezierHelper::GetBezierVector3(points, Vec3(4, 0, 0), 0.5f), Vec3(2, 0, 0));
    EXPECT_EQ(points.size(), 3u);  // the target stays appended
    // The result lies one unit from the first point however far the second is: 5 apart along z
    // still moves only 1. Coincident points have no direction and give the first point back.
    ExpectNear(BezierHelper::GetBezierCurAngle(Vec3(1, 0, 0), Vec3(1, 0, 5)), Vec3(1, 0, 1));
    ExpectNear(BezierHelper::GetBezierCurAngle(Vec3(1, 0, 0), Vec3(1, 0, 0)), Vec3(1, 0, 0));
}
