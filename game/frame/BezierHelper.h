#pragma once

#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace game {

/// A Bezier curve through any number of control points (at least two), evaluated in the Bernstein form
/// with binomial coefficients from Pascal's triangle. A plain value; the static functions evaluate once.
class BezierHelper {
public:
    /// Throws std::invalid_argument for fewer than two points.
    explicit BezierHelper(std::vector<engine::Vec3> points);

    /// The point at `t`: 0 is the first control point, 1 the last.
    engine::Vec3 GetPoint(float t) const;
    /// The length of the polyline through the control points.
    float GetDis() const;
    /// `speed` as a step of the parameter: speed over the polyline's length.
    float CountTempValue(float speed) const { return speed / GetDis(); }

    /// Row `length` - 1 of Pascal's triangle, `length` entries (1 gives 1).
    static std::vector<int> GetYangHui(int length);

    static float GetBezier2Value(float start, float middle, float end, float t);
    static engine::Vec3 GetBezier2Value(const engine::Vec3& start, const engine::Vec3& middle,
                                        const engine::Vec3& end, float t);
    /// The first three values as start, middle and end.
    static float GetBezier2Value(std::span<const float> values, float t);
    static float GetBezierValue(std::span<const float> values, float t);
    static engine::Vec3 GetBezierVector3(std::span<const engine::Vec3> points, float t);
    /// Appends `target` to `points` (the list keeps it), then evaluates over the list.
    static engine::Vec3 GetBezierVector3(std::vector<engine::Vec3>& points, const engine::Vec3& target,
                                         float t);
    /// `current` moved one unit towards `next`.
    static engine::Vec3 GetBezierCurAngle(const engine::Vec3& current, const engine::Vec3& next);

private:
    std::vector<engine::Vec3> _vector3s;
    std::vector<int> _yanghuis;
};

}  // namespace game
