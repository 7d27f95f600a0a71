#include "util/ExtensionMethod.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MotionPreference.h"
#include "engine/tween/Shortcuts.h"

namespace ws {
namespace {

constexpr const char* kTag = "ExtensionMethod";

// Decodes UTF-8 into UTF-16 code units, calling `emit` for each. A malformed sequence becomes one
// U+FFFD per maximal invalid prefix, the usual replacement practice.
template <class Emit>
void ForEachUtf16Unit(std::string_view s, Emit&& emit) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b0 = p[i];
        if (b0 < 0x80) {
            emit(char16_t(b0));
            ++i;
            continue;
        }
        int need = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
        char32_t cp = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            need = 1;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            need = 2;
            cp = b0 & 0x0F;
            if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
            if (b0 == 0xED) hi = 0x9F;  // no surrogates
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            need = 3;
            cp = b0 & 0x07;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
        } else {
            emit(char16_t(0xFFFD));
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < need; ++k, ++j) {
            const unsigned char lower = k == 0 ? lo : 0x80, upper = k == 0 ? hi : 0xBF;
            if (j >= n || p[j] < lower || p[j] > upper) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (p[j] & 0x3F);
        }
        if (!ok) {
            emit(char16_t(0xFFFD));
            i = j;  // skip the valid prefix, at least the lead byte
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            emit(char16_t(0xD800 + (cp >> 10)));
            emit(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            emit(char16_t(cp));
        }
        i = j;
    }
}

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    ForEachUtf16Unit(s, [&](char16_t u) { out.push_back(u); });
    return out;
}

void InvokeSafely(const std::function<void()>& cb, const char* what) {
    if (!cb) return;
    try {
        cb();
    } catch (const std::exception& e) {
        engine::Log::Error(kTag, std::string(what) + ": callback threw: " + e.what());
    } catch (...) {
        engine::Log::Error(kTag, std::string(what) + ": callback threw");
    }
}

engine::Routine DelayThenInvoke(std::function<void()> action, float delaySeconds) {
    co_await engine::WaitForSeconds(delaySeconds);
    if (action) action();
}

}  // namespace

// ---- Scene objects ------------------------------------------------------------------------------

void ExtensionMethod::SafeSetActive(engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

void ExtensionMethod::SafeSetActive(engine::Component* component, bool active) {
    if (component) SafeSetActive(component->GetGameObject(), active);
}

void ExtensionMethod::ClearTransformChild(engine::Transform* parent) {
    if (parent) ClearTransformChild(parent->GetGameObject());
}

void ExtensionMethod::ClearTransformChild(engine::GameObject* parent) {
    if (!parent) return;
    for (size_t i = parent->ChildCount(); i-- > 0;) engine::Object::Destroy(parent->Child(i));
}

engine::RoutineHandle ExtensionMethod::DelayToInvoke(engine::Component* owner, std::function<void()> action,
                                                     float delaySeconds) {
    if (!owner) {
        engine::Log::Warning(kTag, "DelayToInvoke: no owner to run the delay on");
        return {};
    }
    return owner->StartCoroutine(DelayThenInvoke(std::move(action), delaySeconds));
}

// ---- Texts --------------------------------------------------------------------------------------

int32_t ExtensionMethod::Utf16Length(std::string_view text) {
    if (IsAscii(text)) return int32_t(text.size());
    int32_t count = 0;
    ForEachUtf16Unit(text, [&](char16_t) { ++count; });
    return count;
}

int32_t ExtensionMethod::Compare(std::string_view s1, std::string_view s2) {
    if (IsAscii(s1) && IsAscii(s2)) {
        // ASCII bytes are their own UTF-16 code units.
        if (s1.size() != s2.size()) return s1.size() < s2.size() ? -1 : 1;
        int c = s1.compare(s2);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const std::u16string a = ToUtf16(s1), b = ToUtf16(s2);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void ExtensionMethod::Sort(std::vector<std::string>& list, bool isForward) {
    std::stable_sort(list.begin(), list.end(), [isForward](const std::string& a, const std::string& b) {
        int32_t c = Compare(a, b);
        return isForward ? c < 0 : c > 0;
    });
}

int32_t ExtensionMethod::Total(const std::vector<std::string>& list, bool addSpace) {
    int32_t total = 0;
    for (const std::string& s : list) total += Utf16Length(s);
    // No blank is owed to an empty list.
    if (addSpace && !list.empty()) total += int32_t(list.size()) - 1;
    return total;
}

// ---- Tweens -------------------------------------------------------------------------------------

engine::Sequence ExtensionMethod::DoShakeLocalPosX(engine::Transform* object, float duration, float range,
                                                   float weaken, std::function<void()> callback) {
    // A weakening of 1 or more never settles (the loop below would not end); 0 or less is no swing.
    if (!object || !(weaken > 0 && weaken < 1) || !std::isfinite(range) || !std::isfinite(duration)) {
        engine::Log::Warning(kTag, object ? "DoShakeLocalPosX: weaken must lie in (0, 1) and range be finite"
                                          : "DoShakeLocalPosX: no object to shake");
        InvokeSafely(callback, "DoShakeLocalPosX");
        return {};
    }
    const engine::Handle<engine::Transform> target(object);
    const float rest = object->LocalPosition().x;
    // Reduced motion: the same length, standing still.
    if (engine::MotionPreference::Reduced()) range = 0;
    // Back-and-forth swings stop once within one unit, so a range of one or less is the first swing out and
    // home alone; |range| keeps a negative start swing sound.
    const float magnitude = std::fabs(range);
    const int steps = magnitude > 1 ? int(std::ceil(std::log(magnitude) / std::log(1.f / weaken))) : 0;
    const float slot = duration / float(steps + 1);
    const float half = slot / 2;

    engine::Sequence seq = engine::Sequence::Create();
    // Keyed and linked to the object: TweenManager::Kill(object) stops the shake, and it dies with it.
    seq.SetTarget(object).SetLink([target] { return bool(target); });
    seq.Pause();
    seq.Append(engine::DOLocalMoveX(target, rest + range, half));
    while (std::fabs(range) > 1) {
        seq.Append(engine::DOLocalMoveX(target, rest - range * weaken, slot));
        range = -(range * weaken);
    }
    seq.Append(engine::DOLocalMoveX(target, rest, half));
    if (callback) seq.AppendCallback(std::move(callback));
    seq.Play();
    return seq;
}

}  // namespace ws
