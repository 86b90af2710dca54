/*
 * Converts between Euler angles, quaternions and matrices, and supplies blending, stepping and
 * projection helpers, as free functions that keep no state. FromEuler and ToEuler share one
 * convention, y * x * z about Up, Right and Forward, so they must change together. Directions pass
 * through SafeNormalize, which turns a near-zero vector into an exact zero that LookRotation and
 * Angle then test for.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Quat FromEuler(const Vec3& degrees) {
    const Quat x = glm::angleAxis(glm::radians(degrees.x), Right);
    const Quat y = glm::angleAxis(glm::radians(degrees.y), Up);
    const Quat z = glm::angleAxis(glm::radians(degrees.z), Forward);
    return y * x * z;
}

Vec3 ToEuler(const Quat& q) {
    // Inverse of y * x * z: read pitch from the rotated forward's height, then yaw and roll.
    const Mat3 m = glm::mat3_cast(q);
    // Rounding can push the element just past 1, where asin would give NaN.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis, so roll is set to 0
        // and yaw takes the whole turn.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    // fmod keeps the sign, so a pitch of -10 degrees needs the extra turn to become 350.
    auto wrap = [](float radians) {
        float d = glm::degrees(radians);
        d = std::fmod(d, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

Vec3 SafeNormalize(const Vec3& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec3(0);
}

Vec2 SafeNormalize(const Vec2& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec2(0);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = SafeNormalize(forward);
    if (f == Vec3(0)) return Quat(1, 0, 0, 0);
    Vec3 r = SafeNormalize(glm::cross(up, f));
    // The cross product vanishes when up is parallel to forward. Forward (0, 1, 0) then takes
    // Right as its helper, giving r = (0, 0, 1) and u = (1, 0, 0).
    if (r == Vec3(0)) r = SafeNormalize(glm::cross(std::abs(f.y) < 0.9f ? Up : Right, f));
    const Vec3 u = glm::cross(f, r);
    return glm::quat_cast(Mat3(r, u, f));
}

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Angle(const Vec3& from, const Vec3& to) {
    const Vec3 a = SafeNormalize(from), b = SafeNormalize(to);
    if (a == Vec3(0) || b == Vec3(0)) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float length = glm::length(d);
    if (length <= maxDelta || length < 1e-9f) return target;
    return current + d / length * maxDelta;
}

Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the columns applies the scale before the rotation, along the object's own axes.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1);
    return m;
}

Mat4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveLH_NO(glm::radians(fovDegrees), aspect, nearPlane, farPlane);
}

Mat4 Orthographic(float size, float aspect, float nearPlane, float farPlane) {
    return glm::orthoLH_NO(-size * aspect, size * aspect, -size, size, nearPlane, farPlane);
}

}  // namespace engine
