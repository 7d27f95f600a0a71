#pragma once
// Shortcuts that tween a scene object's properties through a weak handle (engine::Handle<T> or
// anything with `T* Get()` and `explicit operator bool`). Each sets the tween's target key to the
// object the handle refers to (TweenManager::Kill(obj) stops it) and is dropped without any callback
// once the object is gone (inside a sequence it just stops writing).
// A handle that is already empty gives an empty Tween and a log line.
//
//   DOLocalMove(transform, {0, 160, 0}, 0.3f).SetEase(engine::Ease::OutBack);
//   DOFade(canvasGroup, 0, 0.4f);        // Alpha()/SetAlpha, or the alpha of GetColor()/SetColor
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace detail {

// A getter and setter of one property that read a default and write nothing once the object is gone.
template <class V, class H, class G, class S>
std::pair<std::function<V()>, std::function<void(V)>> Accessors(const H& target, G get, S set) {
    return {[target, get]() -> V {
                auto* o = target.Get();
                return o ? V(get(o)) : V{};
            },
            [target, set](V v) {
                if (auto* o = target.Get()) set(o, v);
            }};
}

// Creates the tween with `make(getter, setter)` and binds it to the target; empty when it is gone.
template <class V, class H, class G, class S, class Make>
Tween Bound(const char* what, const H& target, G get, S set, Make make) {
    if (!target) {
        Log::Warning("tween", std::string(what) + ": the target is gone");
        return {};
    }
    auto [getter, setter] = Accessors<V>(target, std::move(get), std::move(set));
    Tween t = make(std::move(getter), std::move(setter));
    t.SetTarget(static_cast<const void*>(target.Get())).SetLink([target] { return bool(target); });
    return t;
}

template <class V, class H, class G, class S>
Tween BoundTo(const char* what, const H& target, G get, S set, V to, float d) {
    return Bound<V>(what, target, std::move(get), std::move(set),
                    [&](auto g, auto s) { return Tweens::To(std::move(g), std::move(s), to, d); });
}

}  // namespace detail

// World position.
template <class H>
Tween DOMove(H target, Vec3 to, float d) {
    return detail::BoundTo<Vec3>(
        "DOMove", target, [](auto* o) { return o->Position(); }, [](auto* o, Vec3 v) { o->SetPosition(v); },
        to, d);
}
template <class H>
Tween DOMoveX(H target, float to, float d) {
    return detail::BoundTo<float>(
        "DOMoveX", target, [](auto* o) { return o->Position().x; },
        [](auto* o, float v) {
            Vec3 p = o->Position();
            p.x = v;
            o->SetPosition(p);
        },
        to, d);
}
template <class H>
Tween DOMoveY(H target, float to, float d) {
    return detail::BoundTo<float>(
        "DOMoveY", target, [](auto* o) { return o->Position().y; },
        [](auto* o, float v) {
            Vec3 p = o->Position();
            p.y = v;
            o->SetPosition(p);
        },
        to, d);
}
// Local position.
template <class H>
Tween DOLocalMove(H target, Vec3 to, float d) {
    return detail::BoundTo<Vec3>(
        "DOLocalMove", target, [](auto* o) { return o->LocalPosition(); },
        [](auto* o, Vec3 v) { o->SetLocalPosition(v); }, to, d);
}
template <class H>
Tween DOLocalMoveX(H target, float to, float d) {
    return detail::BoundTo<float>(
        "DOLocalMoveX", target, [](auto* o) { return o->LocalPosition().x; },
        [](auto* o, float v) {
            Vec3 p = o->LocalPosition();
            p.x = v;
            o->SetLocalPosition(p);
        },
        to, d);
}
template <class H>
Tween DOLocalMoveY(H target, float to, float d) {
    return detail::BoundTo<float>(
        "DOLocalMoveY", target, [](auto* o) { return o->LocalPosition().y; },
        [](auto* o, float v) {
            Vec3 p = o->LocalPosition();
            p.y = v;
            o->SetLocalPosition(p);
        },
        to, d);
}
// Anchored position of a RectTransform.
template <class H>
Tween DOAnchorPos(H target, Vec2 to, float d) {
    return detail::BoundTo<Vec2>(
        "DOAnchorPos", target, [](auto* o) { return o->AnchoredPosition(); },
        [](auto* o, Vec2 v) { o->SetAnchoredPosition(v); }, to, d);
}
template <class H>
Tween DOAnchorPosX(H target, float to, float d) {
    return detail::BoundTo<float>(
        "DOAnchorPosX", target, [](auto* o) { return o->AnchoredPosition().x; },
        [](auto* o, float v) {
            Vec2 p = o->AnchoredPosition();
            p.x = v;
            o->SetAnchoredPosition(p);
        },
        to, d);
}
template <class H>
Tween DOAnchorPosY(H target, float to, float d) {
    return detail::BoundTo<float>(
        "DOAnchorPosY", target, [](auto* o) { return o->AnchoredPosition().y; },
        [](auto* o, float v) {
            Vec2 p = o->AnchoredPosition();
            p.y = v;
            o->SetAnchoredPosition(p);
        },
        to, d);
}
// Local scale, to a vector or uniformly.
template <class H>
Tween DOScale(H target, Vec3 to, float d) {
    return detail::BoundTo<Vec3>(
        "DOScale", target, [](auto* o) { return o->LocalScale(); },
        [](auto* o, Vec3 v) { o->SetLocalScale(v); }, to, d);
}
template <class H>
Tween DOScale(H target, float to, float d) {
    return DOScale(std::move(target), Vec3{to, to, to}, d);
}
// Local Euler angles (degrees); Fast turns the short way round, FastBeyond360 goes literally.
template <class H>
Tween DOLocalRotate(H target, Vec3 to, float d, RotateMode mode = RotateMode::Fast) {
    return detail::Bound<Vec3>(
        "DOLocalRotate", target, [](auto* o) { return o->LocalEulerAngles(); },
        [](auto* o, Vec3 v) { o->SetLocalEulerAngles(v); },
        [&](auto g, auto s) { return Tweens::Rotate(std::move(g), std::move(s), to, d, mode); });
}
// World Euler angles (degrees).
template <class H>
Tween DORotate(H target, Vec3 to, float d, RotateMode mode = RotateMode::Fast) {
    return detail::Bound<Vec3>(
        "DORotate", target, [](auto* o) { return o->EulerAngles(); },
        [](auto* o, Vec3 v) { o->SetEulerAngles(v); },
        [&](auto g, auto s) { return Tweens::Rotate(std::move(g), std::move(s), to, d, mode); });
}
// Alpha of an alpha holder (Alpha/SetAlpha) or of a graphic's colour (GetColor/SetColor).
template <class H>
Tween DOFade(H target, float to, float d) {
    using T = std::remove_cvref_t<decltype(*target.Get())>;
    if constexpr (requires(T * o) {
                      o->Alpha();
                      o->SetAlpha(1.f);
                  }) {
        return detail::BoundTo<float>(
            "DOFade", target, [](auto* o) { return o->Alpha(); }, [](auto* o, float v) { o->SetAlpha(v); },
            to, d);
    } else {
        return detail::BoundTo<float>(
            "DOFade", target, [](auto* o) { return o->GetColor().a; },
            [](auto* o, float v) {
                Color c = o->GetColor();
                c.a = v;
                o->SetColor(c);
            },
            to, d);
    }
}
// Colour of a graphic.
template <class H>
Tween DOColor(H target, Color to, float d) {
    return detail::BoundTo<Color>(
        "DOColor", target, [](auto* o) { return o->GetColor(); }, [](auto* o, Color v) { o->SetColor(v); },
        to, d);
}
// Value of a bar (Slider).
template <class H>
Tween DOValue(H target, float to, float d) {
    return detail::BoundTo<float>(
        "DOValue", target, [](auto* o) { return o->Value(); }, [](auto* o, float v) { o->SetValue(v); }, to,
        d);
}
// Fill amount of a filled image.
template <class H>
Tween DOFillAmount(H target, float to, float d) {
    return detail::BoundTo<float>(
        "DOFillAmount", target, [](auto* o) { return o->FillAmount(); },
        [](auto* o, float v) { o->SetFillAmount(v); }, to, d);
}
// Jumps to a world position: `jumps` hops of height `power` on the way.
template <class H>
Tween DOJump(H target, Vec3 to, float power, int jumps, float d) {
    return detail::Bound<Vec3>(
        "DOJump", target, [](auto* o) { return o->Position(); }, [](auto* o, Vec3 v) { o->SetPosition(v); },
        [&](auto g, auto s) { return Tweens::Jump(std::move(g), std::move(s), to, power, jumps, d); });
}
// The same in local coordinates.
template <class H>
Tween DOLocalJump(H target, Vec3 to, float power, int jumps, float d) {
    return detail::Bound<Vec3>(
        "DOLocalJump", target, [](auto* o) { return o->LocalPosition(); },
        [](auto* o, Vec3 v) { o->SetLocalPosition(v); },
        [&](auto g, auto s) { return Tweens::Jump(std::move(g), std::move(s), to, power, jumps, d); });
}
// World position along cubic Bezier segments starting where the object is.
template <class H>
Tween DOPath(H target, std::vector<BezierSegment> path, float d) {
    return detail::Bound<Vec3>(
        "DOPath", target, [](auto* o) { return o->Position(); }, [](auto* o, Vec3 v) { o->SetPosition(v); },
        [&](auto g, auto s) { return Tweens::Path(std::move(g), std::move(s), std::move(path), d); });
}
// One cubic segment: from where the object is, through control1 and control2, to `end`.
template <class H>
Tween DOPath(H target, Vec3 control1, Vec3 control2, Vec3 end, float d) {
    return DOPath(std::move(target), std::vector<BezierSegment>{{control1, control2, end}}, d);
}
// Shake of the local position; a float strength shakes x and y.
template <class H>
Tween DOShakePosition(H target, float d, Vec3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true) {
    return detail::Bound<Vec3>(
        "DOShakePosition", target, [](auto* o) { return o->LocalPosition(); },
        [](auto* o, Vec3 v) { o->SetLocalPosition(v); },
        [&](auto g, auto s) {
            return Tweens::Shake(std::move(g), std::move(s), d, strength, vibrato, randomness, fadeOut);
        });
}
template <class H>
Tween DOShakePosition(H target, float d, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true) {
    return DOShakePosition(std::move(target), d, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}
// Shake of the local Euler angles; a float strength turns about z (the screen axis).
template <class H>
Tween DOShakeRotation(H target, float d, Vec3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true) {
    return detail::Bound<Vec3>(
        "DOShakeRotation", target, [](auto* o) { return o->LocalEulerAngles(); },
        [](auto* o, Vec3 v) { o->SetLocalEulerAngles(v); },
        [&](auto g, auto s) {
            return Tweens::Shake(std::move(g), std::move(s), d, strength, vibrato, randomness, fadeOut);
        });
}
template <class H>
Tween DOShakeRotation(H target, float d, float strength = 90, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true) {
    return DOShakeRotation(std::move(target), d, Vec3{0, 0, strength}, vibrato, randomness, fadeOut);
}
// Shake of the local scale; a float strength shakes every axis.
template <class H>
Tween DOShakeScale(H target, float d, Vec3 strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true) {
    return detail::Bound<Vec3>(
        "DOShakeScale", target, [](auto* o) { return o->LocalScale(); },
        [](auto* o, Vec3 v) { o->SetLocalScale(v); },
        [&](auto g, auto s) {
            return Tweens::Shake(std::move(g), std::move(s), d, strength, vibrato, randomness, fadeOut);
        });
}
template <class H>
Tween DOShakeScale(H target, float d, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true) {
    return DOShakeScale(std::move(target), d, Vec3{strength, strength, strength}, vibrato, randomness,
                        fadeOut);
}
// Springs the local scale out by `punch` and back to where it was.
template <class H>
Tween DOPunchScale(H target, Vec3 punch, float d, int vibrato = 10, float elasticity = 1) {
    return detail::Bound<Vec3>(
        "DOPunchScale", target, [](auto* o) { return o->LocalScale(); },
        [](auto* o, Vec3 v) { o->SetLocalScale(v); },
        [&](auto g, auto s) {
            return Tweens::Punch(std::move(g), std::move(s), punch, d, vibrato, elasticity);
        });
}

}  // namespace engine
