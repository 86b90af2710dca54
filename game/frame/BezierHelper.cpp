/*
 * Evaluates Bezier curves as a sum of control points weighted by a Pascal's triangle row and
 * powers of 1 - t and t. An instance computes its row once, in the constructor, and reuses it for
 * each GetPoint, while the static functions for any number of points build the row on each call.
 * The quadratic overloads use the expanded three-point formula instead. Nothing clamps t, so
 * values outside 0 to 1 extrapolate.
 */
#include "game/frame/BezierHelper.h"

#include <cmath>
#include <stdexcept>

namespace game {

namespace {

/// The Bernstein sum over `points`, terms added in point order from zero.
template <typename T>
T Bernstein(std::span<const T> points, const std::vector<int>& coefficients, float t) {
    T sum{};
    const int last = static_cast<int>(points.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // Three points at t = 0.5 get the weights 0.25, 0.5 and 0.25. At t = 0 the first term
        // relies on std::pow(0, 0) being 1.
        const float weight = static_cast<float>(coefficients[static_cast<size_t>(i)]) *
                             std::pow(1 - t, static_cast<float>(last - i)) *
                             std::pow(t, static_cast<float>(i));
        sum += weight * points[static_cast<size_t>(i)];
    }
    return sum;
}

template <typename T>
T Evaluate(std::span<const T> points, float t) {
    // Empty input yields a default value here, where the constructor throws; a single point comes
    // back unchanged for every t.
    if (points.empty()) return T{};
    return Bernstein(points, BezierHelper::GetYangHui(static_cast<int>(points.size())), t);
}

}  // namespace

BezierHelper::BezierHelper(std::vector<engine::Vec3> points) : _vector3s(std::move(points)) {
    // Tests the member, because the parameter has already been moved from.
    if (_vector3s.size() < 2) throw std::invalid_argument("a Bezier curve needs at least two points");
    _yanghuis = GetYangHui(static_cast<int>(_vector3s.size()));
}

engine::Vec3 BezierHelper::GetPoint(float t) const {
    return Bernstein(std::span<const engine::Vec3>(_vector3s), _yanghuis, t);
}

float BezierHelper::GetDis() const {
    float length = 0;
    // The polyline is never shorter than the curve itself, so this is an upper bound on the
    // curve's length.
    for (size_t i = 1; i < _vector3s.size(); ++i) {
        const engine::Vec3 d = _vector3s[i] - _vector3s[i - 1];
        length += std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
    return length;
}

std::vector<int> BezierHelper::GetYangHui(int length) {
    if (length <= 0) return {};
    if (length == 1) return {1};
    std::vector<int> row = {1, 1};
    for (int i = 3; i <= length; ++i) {
        const std::vector<int> previous = row;
        row.assign(static_cast<size_t>(i), 1);
        // The ends stay 1 and each inner entry adds two neighbours of the row before: 1 2 1
        // becomes 1 3 3 1.
        for (int j = 1; j <= i - 2; ++j)
            row[static_cast<size_t>(j)] =
                previous[static_cast<size_t>(j - 1)] + previous[static_cast<size_t>(j)];
    }
    return row;
}

float BezierHelper::GetBezier2Value(float start, float middle, float end, float t) {
    return (1 - t) * (1 - t) * start + 2 * t * (1 - t) * middle + t * t * end;
}

engine::Vec3 BezierHelper::GetBezier2Value(const engine::Vec3& start, const engine::Vec3& middle,
                                           const engine::Vec3& end, float t) {
    return (1 - t) * (1 - t) * start + 2 * t * (1 - t) * middle + t * t * end;
}

float BezierHelper::GetBezier2Value(std::span<const float> values, float t) {
    if (values.size() < 3) throw std::invalid_argument("a quadratic Bezier curve needs three values");
    return GetBezier2Value(values[0], values[1], values[2], t);
}

float BezierHelper::GetBezierValue(std::span<const float> values, float t) {
    return Evaluate(values, t);
}

engine::Vec3 BezierHelper::GetBezierVector3(std::span<const engine::Vec3> points, float t) {
    return Evaluate(points, t);
}

engine::Vec3 BezierHelper::GetBezierVector3(std::vector<engine::Vec3>& points, const engine::Vec3& target,
                                            float t) {
    // The push may reallocate the list, so the span is made after it. Each call with the same list
    // adds a point and raises the degree.
    points.push_back(target);
    return GetBezierVector3(std::span<const engine::Vec3>(points), t);
}

engine::Vec3 BezierHelper::GetBezierCurAngle(const engine::Vec3& current, const engine::Vec3& next) {
    return current + engine::SafeNormalize(next - current);
}

}  // namespace game
