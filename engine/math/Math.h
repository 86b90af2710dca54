#pragma once

/// The engine's space and the small helpers every module shares.
///
/// Left-handed: x right, y up, z forward. Euler angles are in degrees and applied z, then x, then y, so a
/// positive pitch (x) looks down and a positive yaw (y) turns right. Normalising a zero vector gives zero.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

/// A colour with components 0..1, straight (not premultiplied) alpha.
struct Color {
    float R = 1, G = 1, B = 1, A = 1;

    /// From 0xRRGGBB, as the design's palette writes colours.
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    Vec4 ToVec4() const { return {R, G, B, A}; }
    bool operator==(const Color&) const = default;
};

constexpr Vec3 Right{1, 0, 0};
constexpr Vec3 Up{0, 1, 0};
constexpr Vec3 Forward{0, 0, 1};

/// The rotation of Euler angles in degrees: z first, then x, then y.
Quat FromEuler(const Vec3& degrees);
/// Euler angles in degrees (x and y in 0..360, z in 0..360) that FromEuler turns back into `rotation`.
Vec3 ToEuler(const Quat& rotation);
/// The rotation whose forward is `forward` and whose up leans toward `up`; a zero forward gives identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);
/// The vector scaled to length 1, or zero when it is (almost) zero.
Vec3 SafeNormalize(const Vec3& v);
Vec2 SafeNormalize(const Vec2& v);
/// Blend factor clamped to 0..1.
float Clamp01(float t);
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
/// The smaller angle in degrees between two directions (0..180); 0 when either is zero.
float Angle(const Vec3& from, const Vec3& to);
/// Moves `current` toward `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

/// Model matrix from position, rotation and scale.
Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale);
/// Left-handed perspective projection, depth -1..1, field of view in degrees (vertical).
Mat4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
/// Left-handed orthographic projection; `size` is half the view's height.
Mat4 Orthographic(float size, float aspect, float nearPlane, float farPlane);

}  // namespace engine
