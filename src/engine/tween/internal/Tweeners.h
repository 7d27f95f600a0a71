#pragma once
// Internal: the records of the value-carrying tweens, one per kind of curve (a value between two ends, a
// jump, a Bezier path, a shake, a punch). Tweens:: in Tween.cpp makes them; each one reads its start
// values in Startup and writes the eased value in Apply.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/internal/TweenCore.h"

namespace engine::detail {

// From the value read at start to `end` (or start + end when relative); MakeFrom turns it round. T is
// float, Vec2, Vec3 or Color. `shortestAngles` (Vec3 only) turns each Euler axis the short way round.
template <class T>
std::shared_ptr<TweenCore> MakeValueTweener(std::function<T()> get, std::function<void(T)> set, T end,
                                            bool shortestAngles = false);
// `jumps` hops of height `power` on the way to `end`.
std::shared_ptr<TweenCore> MakeJumpTweener(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                                           float power, int jumps);
// Along cubic Bezier segments at constant speed.
std::shared_ptr<TweenCore> MakePathTweener(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                           std::vector<BezierSegment> path);
// Around the start and back to it (see Tweens::Shake).
std::shared_ptr<TweenCore> MakeShakeTweener(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                            float seconds, Vec3 strength, int vibrato, float randomness,
                                            bool fadeOut);
// Out by `punch` and back, springing (see Tweens::Punch).
std::shared_ptr<TweenCore> MakePunchTweener(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                            Vec3 punch, float seconds, int vibrato, float elasticity);

}  // namespace engine::detail
