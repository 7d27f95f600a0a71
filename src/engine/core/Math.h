/*
 * Provides componentwise arithmetic and exact comparison for small types that are passed by value.
 * The vector Lerps are built on the vector operators, and the Color one calls the scalar Lerp per
 * channel. Int2 also has an ordering and a hash, so it can be a key in both sorted and hashed
 * containers.
 */
#pragma once
// Small value types shared by the engine and the game: vectors, colours, integer grid positions.
#include <cmath>
#include <cstdint>
#include <functional>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact float comparison without a tolerance: values that differ by rounding are unequal, and
    // a NaN is unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    // z may be left out, so {x, y} gives a point at z = 0.
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 does not turn into a Vec3 unnoticed.
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Colour with float channels in [0, 1].
struct Color {
    // A default colour is opaque white, not transparent black.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Its rgb is black, so a Lerp from Clear to White is grey halfway, (0.5, 0.5, 0.5, 0.5). To
    // fade alpha alone, start from the same colour with WithAlpha(0).
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB.
    static constexpr Color FromRgb(uint32_t rgb, float alpha = 1) {
        // Bits above the low 24 are ignored. 0xFF8000 gives r = 255/255 = 1, g = 128/255 (about
        // 0.502) and b = 0.
        return {float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f, float(rgb & 0xFF) / 255.f,
                alpha};
    }
};

// "#RRGGBB" or "#RRGGBBAA" (the "#" is optional). False on anything else.
bool ParseHtmlColor(const char* text, Color& out);

// A grid position or any pair of integers: (row, column) in the puzzle.
struct Int2 {
    int32_t x = 0, y = 0;
    constexpr Int2() = default;
    constexpr Int2(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    constexpr Int2 operator+(Int2 o) const { return {x + o.x, y + o.y}; }
    constexpr Int2 operator-(Int2 o) const { return {x - o.x, y - o.y}; }
    constexpr Int2 operator*(int32_t s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Int2&) const = default;
    // Compares x first, then y, so (0, 5) sorts before (1, 0): row by row when x is the row.
    constexpr auto operator<=>(const Int2&) const = default;
};

// t is not clamped: Lerp(10, 20, 1.5) is 25. Pass t through Clamp01 where overshoot is unwanted.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// A NaN fails both tests and comes back unchanged.
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

}  // namespace engine

// Lets Int2 be a key in unordered containers and in OrderedMap.
template <>
struct std::hash<engine::Int2> {
    size_t operator()(const engine::Int2& p) const noexcept {
        // Packs both halves into one 64-bit key, distinct for distinct pairs. The uint32_t cast on
        // y matters: a negative y would otherwise sign-extend over x's half. (1, -1) packs to
        // 0x00000001FFFFFFFF.
        return std::hash<uint64_t>()((uint64_t(uint32_t(p.x)) << 32) | uint32_t(p.y));
    }
};
