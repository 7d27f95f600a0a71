#pragma once
// The data an Animator plays, written by template builders: clips of keyframed property tracks with
// timed events, and a small state machine whose transitions fire on named triggers.
//
//   auto ctl = std::make_shared<engine::AnimatorController>();
//   engine::AnimationClip open{"Open", {}, {}, 0, false};
//   open.tracks.push_back({"Lid", engine::AnimProperty::Rotation,
//                          {{0, 0}, {0.3f, -80, engine::Ease::OutBack}}});
//   open.events.push_back({0.3f, "Opened"});
//   ctl->states.push_back({"Idle", idleClip});
//   ctl->states.push_back({"Open", open, 1, "Idle"});
//   ctl->transitions.push_back({"", "Go", "Open"});   // from any state
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

// What a track animates on its target object.
//  Position, PositionX, PositionY: the anchored position of a RectTransform, else the local position.
//  Scale (x, y, z), UniformScale (one value for all axes), Rotation (z, degrees): the Transform.
//  Alpha: the CanvasGroup's alpha if the object has one, else the alpha of its Graphic's colour.
//  Color: the Graphic's colour (r, g, b, a).
enum class AnimProperty : int32_t {
    Position,
    PositionX,
    PositionY,
    Scale,
    UniformScale,
    Rotation,
    Alpha,
    Color
};

struct AnimationKey {
    float time = 0;
    std::array<float, 4> value{};  // x, y, z or r, g, b, a; one-value properties use the first
    Ease ease = Ease::Linear;      // of the segment that ends at this key

    AnimationKey() = default;
    AnimationKey(float t, float v, Ease e = Ease::Linear) : time(t), value{v, 0, 0, 0}, ease(e) {}
    AnimationKey(float t, Vec3 v, Ease e = Ease::Linear) : time(t), value{v.x, v.y, v.z, 0}, ease(e) {}
    AnimationKey(float t, Color c, Ease e = Ease::Linear) : time(t), value{c.r, c.g, c.b, c.a}, ease(e) {}
};

struct AnimationTrack {
    std::string path;  // child path from the animator's object ("" for the object itself)
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimationKey> keys;  // ascending time; the value holds before the first and after the last
};

// A named moment in a clip. The callback (if any) runs, then every AnimationEventReceiver component on
// the animator's object hears the name.
struct AnimationEvent {
    float time = 0;
    std::string name;
    std::function<void()> callback;

    AnimationEvent(float t = 0, std::string n = "", std::function<void()> cb = {})
        : time(t), name(std::move(n)), callback(std::move(cb)) {}
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    float length = 0;  // seconds; 0: up to the last key or event
    bool loop = false;

    // The clip's length as played.
    float Length() const;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    // State entered when a non-looping clip ends ("" stays in this state, finished).
    std::string next;

    AnimatorState(std::string n = "", AnimationClip c = {}, float s = 1, std::string then = "")
        : name(std::move(n)), clip(std::move(c)), speed(s), next(std::move(then)) {}
};

struct AnimatorTransition {
    std::string from;  // "" from any state
    std::string trigger;
    std::string to;
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // "" the first state

    const AnimatorState* FindState(const std::string& name) const;
};

}  // namespace engine
