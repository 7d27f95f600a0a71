#pragma once
// Settings of a ParticleSystem, grouped the way effect templates fill them in: the main block, emission,
// shape and the over-lifetime modules. Plain records; the system reads them every step, so a template
// or game code may change any field at any time.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/UIRect.h"

namespace engine {

class Texture;
struct Sprite;

// A value that is either constant or drawn uniformly between two bounds for each particle.
struct MinMaxFloat {
    float min = 0, max = 0;
    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float constant) : min(constant), max(constant) {}
    constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    bool IsConstant() const { return min == max; }
    // Draws from the engine's random numbers only when the bounds differ.
    float Evaluate() const;
};

// A colour that is either constant or a random blend between two colours.
struct MinMaxColor {
    Color min = Color::White(), max = Color::White();
    constexpr MinMaxColor() = default;
    constexpr MinMaxColor(Color constant) : min(constant), max(constant) {}
    constexpr MinMaxColor(Color a, Color b) : min(a), max(b) {}
    Color Evaluate() const;
};

// Piecewise-linear curve over [0, 1] (normalised age); flat beyond its first and last keys.
struct AnimationCurve {
    struct Key {
        float time = 0, value = 0;
    };
    std::vector<Key> keys;  // ascending time

    static AnimationCurve Constant(float v) { return {{{0, v}}}; }
    static AnimationCurve Linear(float from, float to) { return {{{0, from}, {1, to}}}; }
    // 1 for an empty curve, so an unset multiplier changes nothing.
    float Evaluate(float t) const;
};

// Colour gradient: rgb keys and alpha keys, interpolated separately (a fade needs only alpha keys).
struct Gradient {
    struct ColorKey {
        Color color;  // alpha ignored
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };
    std::vector<ColorKey> colorKeys;  // ascending time; none: white
    std::vector<AlphaKey> alphaKeys;  // ascending time; none: opaque

    Color Evaluate(float t) const;
};

enum class ParticleSimulationSpace : int32_t { Local, World };
// What happens to the object once the system has stopped and its last particle died.
// Callback calls OnParticleSystemStopped on the object's ParticleSystemStoppedReceiver components.
enum class ParticleStopAction : int32_t { None, Disable, Destroy, Callback };
enum class ParticleShapeType : int32_t { Point, Box, Circle, Texture };

struct ParticleMainModule {
    float duration = 5;  // seconds of one emission cycle
    bool looping = true;
    float startDelay = 0;
    MinMaxFloat startLifetime = 5;
    MinMaxFloat startSpeed = 5;
    MinMaxFloat startSize = 1;
    MinMaxFloat startRotation = 0;  // degrees
    MinMaxColor startColor;
    float gravityModifier = 0;  // multiples of ParticleSystem::kGravity, pulling towards -y
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    ParticleStopAction stopAction = ParticleStopAction::None;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 1;
    int cycles = 1;          // repeats within one cycle of the system
    float interval = 0.01f;  // seconds between repeats
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType type = ParticleShapeType::Circle;
    Vec2 position;  // centre of the shape in the system's local space
    // Box: the area; particles leave along `direction`.
    Vec2 boxSize{1, 1};
    // Circle: particles leave outwards from the centre.
    float radius = 1;
    float arc = 360;  // degrees, counter-clockwise from +x
    bool emitFromEdge = false;
    // Box, Point and Texture shapes: the direction particles leave in.
    Vec2 direction{0, 1};
    // 0: use the shape's direction; 1: a fully random direction.
    float randomDirectionAmount = 0;
    // Texture: particles are born on pixels of `sprite` whose alpha is above `alphaThreshold`, coloured
    // by the pixel (times the start colour). `size` is the shape's size in local units (zero: the
    // sprite's pixel size); the sprite's pivot sits at `position`.
    std::shared_ptr<Sprite> sprite;
    float alphaThreshold = 0.5f;
    Vec2 size;
    bool useTextureColor = true;
};

struct ParticleVelocityModule {
    bool enabled = false;
    Vec2 linear;  // added to every particle's velocity, units per second
    // Drag: speed falls by a factor e^-damping each second, the same at any frame rate (0: none).
    float damping = 0;
};

struct ParticleSizeModule {
    bool enabled = false;
    AnimationCurve size;  // multiplies the start size over normalised age
};

struct ParticleColorModule {
    bool enabled = false;
    Gradient color;  // multiplies the start colour over normalised age
};

struct ParticleRotationModule {
    bool enabled = false;
    MinMaxFloat angularVelocity = 0;  // degrees per second, drawn per particle
};

// How particles are drawn: the texture of each quad (null: a soft round dot).
struct ParticleRendererModule {
    std::shared_ptr<Texture> texture;
    UIRect uv{0, 0, 1, 1};
};

}  // namespace engine
