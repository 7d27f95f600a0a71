/*
 * Plays the clips of a controller's states by turning each one into a tween sequence. Entering a
 * state resolves its tracks to setters, applies the starting pose and builds the sequence, whose
 * callbacks fire clip events and report the end. Triggers, a state's next state or a direct Play
 * call choose what is entered. m_State and the event callbacks point into the controller, so the
 * sequence has to be killed before the controller is let go.
 */
#include "engine/fx/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
using Value = std::array<float, 4>;
using Setter = std::function<void(const Value&)>;

// Blends all four components, whatever the property; each setter reads just the ones it needs.
Value Mix(const Value& a, const Value& b, float t) {
    return {Lerp(a[0], b[0], t), Lerp(a[1], b[1], t), Lerp(a[2], b[2], t), Lerp(a[3], b[3], t)};
}

// The track's value at `t` seconds into the clip.
Value Sample(const AnimationTrack& track, float t) {
    // Needs at least one key, and keys in time order. Times outside the keys hold the first or
    // last value. Between keys, the ease of the later key shapes the segment: with linear easing,
    // value 10 at 1 s and 20 at 3 s give 12.5 at 1.5 s.
    const auto& keys = track.keys;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t k = 1; k < keys.size(); ++k) {
        const AnimationKey &a = keys[k - 1], &b = keys[k];
        if (t < b.time) {
            float span = b.time - a.time;
            return span > 0 ? Mix(a.value, b.value, Easing::Evaluate(b.ease, (t - a.time) / span)) : b.value;
        }
    }
    return keys.back().value;
}

const char* PropertyName(AnimProperty p) {
    switch (p) {
        case AnimProperty::Position:
            return "Position";
        case AnimProperty::PositionX:
            return "PositionX";
        case AnimProperty::PositionY:
            return "PositionY";
        case AnimProperty::Scale:
            return "Scale";
        case AnimProperty::UniformScale:
            return "UniformScale";
        case AnimProperty::Rotation:
            return "Rotation";
        case AnimProperty::Alpha:
            return "Alpha";
        case AnimProperty::Color:
            return "Color";
    }
    return "?";
}

// A setter for the track's property on its target, bound by handle; empty (logged) when the target
// or the component the property needs is missing.
Setter Resolve(GameObject* root, const AnimationTrack& track) {
    // An empty path means the animator's own object.
    GameObject* go = track.path.empty() ? root : root->Find(track.path);
    if (!go) {
        Log::Warning("animator",
                     "no object \"" + track.path + "\" under \"" + root->Name() + "\" for a track");
        return {};
    }
    // The setters outlive this call and run while the clip plays, so they hold handles and test
    // them each time; a target destroyed midway is then skipped.
    Handle<Transform> tr(go->GetTransform());
    Handle<RectTransform> rt(go->TransformAs<RectTransform>());
    switch (track.property) {
        case AnimProperty::Position:
            // A RectTransform is moved by its anchored position, which uses two components; other
            // transforms take all three.
            if (rt)
                return [rt](const Value& v) {
                    if (rt) rt->SetAnchoredPosition({v[0], v[1]});
                };
            return [tr](const Value& v) {
                if (tr) tr->SetLocalPosition({v[0], v[1], v[2]});
            };
        case AnimProperty::PositionX:
        case AnimProperty::PositionY: {
            int axis = track.property == AnimProperty::PositionX ? 0 : 1;
            if (rt)
                return [rt, axis](const Value& v) {
                    if (!rt) return;
                    // The current position is read back on every call, so the other axis keeps
                    // whatever another track or other code gave it.
                    Vec2 p = rt->AnchoredPosition();
                    (axis == 0 ? p.x : p.y) = v[0];
                    rt->SetAnchoredPosition(p);
                };
            return [tr, axis](const Value& v) {
                if (!tr) return;
                Vec3 p = tr->LocalPosition();
                (axis == 0 ? p.x : p.y) = v[0];
                tr->SetLocalPosition(p);
            };
        }
        case AnimProperty::Scale:
            return [tr](const Value& v) {
                if (tr) tr->SetLocalScale({v[0], v[1], v[2]});
            };
        case AnimProperty::UniformScale:
            return [tr](const Value& v) {
                if (tr) tr->SetLocalScale({v[0], v[0], v[0]});
            };
        case AnimProperty::Rotation:
            return [tr](const Value& v) {
                if (!tr) return;
                // Only z is animated; x and y keep their current angles.
                Vec3 e = tr->LocalEulerAngles();
                tr->SetLocalEulerAngles({e.x, e.y, v[0]});
            };
        case AnimProperty::Alpha:
            // A CanvasGroup takes precedence for alpha. Without one, the case falls through to the
            // Graphic, where only the alpha of its current colour is replaced.
            if (auto* group = go->GetComponent<CanvasGroup>()) {
                Handle<CanvasGroup> h(group);
                return [h](const Value& v) {
                    if (h) h->SetAlpha(v[0]);
                };
            }
            [[fallthrough]];
        case AnimProperty::Color: {
            auto* graphic = go->GetComponent<Graphic>();
            if (!graphic) break;
            Handle<Graphic> h(graphic);
            if (track.property == AnimProperty::Alpha)
                return [h](const Value& v) {
                    if (h) h->SetColor(h->GetColor().WithAlpha(v[0]));
                };
            return [h](const Value& v) {
                if (h) h->SetColor({v[0], v[1], v[2], v[3]});
            };
        }
    }
    Log::Warning("animator", std::string("\"") + go->Name() + "\" has nothing to animate as " +
                                 PropertyName(track.property));
    return {};
}
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Comes before the assignment, which may release the old controller that the running callbacks
    // point into. m_State is cleared for the same reason.
    m_Sequence.Kill();
    m_Controller = std::move(controller);
    m_State = nullptr;
    m_HoldTime = 0;
    if (!m_Controller || !IsActiveAndEnabled()) return;
    // An active animator starts the new controller at once; an inactive one waits until it is
    // enabled.
    OnEnable();
}

void Animator::OnEnable() {
    if (!m_Controller || m_Controller->states.empty()) return;
    const AnimatorState* start = nullptr;
    // The start state is the one requested by Play while inactive, else the default state, else
    // the first in the list. A requested name is looked up again here because the controller may
    // have been replaced since, and a name no longer found falls back to the default. Enabling
    // always starts a state from 0 and does not resume an earlier one.
    if (!m_PendingState.empty()) start = m_Controller->FindState(m_PendingState);
    m_PendingState.clear();
    if (!start && !m_Controller->defaultState.empty())
        start = m_Controller->FindState(m_Controller->defaultState);
    if (!start) start = &m_Controller->states.front();
    Enter(*start);
    // Triggers set while the animator was inactive can take effect now.
    TryTransitions();
}

void Animator::OnDisable() {
    m_Sequence.Kill();
}

void Animator::OnDestroy() {
    m_Sequence.Kill();
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return m_State ? m_State->name : none;
}

// Clip seconds per sequence second. A negative state speed counts as 0, so clips never run
// backwards.
float Animator::Rate() const {
    return m_State ? m_Speed * std::max(0.f, m_State->speed) : m_Speed;
}

float Animator::StateTime() const {
    // The sequence runs in time already divided by the rate, so multiplying converts back: 0.5 s
    // elapsed at rate 2 is 1 s into the clip. Without an active sequence, the stored hold time
    // answers.
    if (m_Sequence.IsActive()) return m_Sequence.Elapsed(false) * Rate();
    return m_HoldTime;
}

void Animator::SetTrigger(const std::string& name) {
    // A name is stored once however often it is set, and stays set until a transition uses it or
    // it is reset.
    if (!IsTriggerSet(name)) m_Triggers.push_back(name);
    if (IsActiveAndEnabled() && m_State) TryTransitions();
}

void Animator::ResetTrigger(const std::string& name) {
    std::erase(m_Triggers, name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(m_Triggers.begin(), m_Triggers.end(), name) != m_Triggers.end();
}

bool Animator::Play(const std::string& state) {
    const AnimatorState* s = m_Controller ? m_Controller->FindState(state) : nullptr;
    if (!s) {
        Log::Warning("animator", "no state \"" + state + "\" to play");
        return false;
    }
    if (!IsActiveAndEnabled()) {
        // Returning true here means the state exists and will be tried on enable, not that it is
        // playing.
        m_PendingState = state;
        return true;
    }
    Enter(*s);
    return true;
}

void Animator::SetSpeed(float speed) {
    speed = std::max(0.f, speed);
    if (speed == m_Speed) return;
    // Has to be read before m_Speed changes, since StateTime converts with the current rate.
    float at = StateTime();
    m_Speed = speed;
    // Segment times are fixed when the sequence is built, so a new speed needs a rebuild from the
    // same clip time. A non-looping clip that has already ended is left alone; rebuilding it would
    // report its completion again.
    if (m_State && IsActiveAndEnabled() &&
        (m_Sequence.IsActive() || m_State->clip.loop || at < m_State->clip.Length()))
        Build(at);
}

bool Animator::TryTransitions() {
    if (!m_Controller || !m_State) return false;
    // List order is priority, and at most one transition is taken per call. An empty `from`
    // matches every state.
    for (const AnimatorTransition& t : m_Controller->transitions) {
        if (!t.from.empty() && t.from != m_State->name) continue;
        if (!IsTriggerSet(t.trigger)) continue;
        const AnimatorState* to = m_Controller->FindState(t.to);
        if (!to) {
            Log::Warning("animator",
                         "transition on \"" + t.trigger + "\" leads to unknown state \"" + t.to + "\"");
            // The trigger stays set, so a later transition on the same trigger can still match.
            continue;
        }
        // Used up before entering, so the same trigger cannot cause a second transition.
        ResetTrigger(t.trigger);
        Enter(*to);
        return true;
    }
    return false;
}

void Animator::Enter(const AnimatorState& state) {
    m_State = &state;
    Build(0);
}

// Restarts the current state at `clipTime`, in clip seconds. Needs m_State to be set. Targets are
// resolved afresh each time, so objects added or replaced since the last build are found.
void Animator::Build(float clipTime) {
    m_Sequence.Kill();
    m_Sequence = Sequence();
    // Lets StateTime answer when no sequence is made below, as at speed 0, and gives SetSpeed the
    // point to continue from.
    m_HoldTime = clipTime;
    const AnimationClip& clip = m_State->clip;
    const float rate = Rate();
    std::vector<std::pair<const AnimationTrack*, Setter>> tracks;
    for (const AnimationTrack& t : clip.tracks) {
        if (t.keys.empty()) continue;
        // A track whose target is missing is dropped; the others still play.
        if (Setter set = Resolve(GetGameObject(), t)) {
            // The pose at the start point holds at once, not a frame later.
            set(Sample(t, clipTime));
            tracks.emplace_back(&t, std::move(set));
        }
    }
    // Held at speed 0; a clip of no length is a pose, not an animation.
    if (rate <= 0 || clip.Length() <= 0) return;

    // Callbacks capture this handle and not `this`, so they do nothing once the animator is gone.
    Handle<Animator> self = GetHandle<Animator>();
    Sequence seq = Sequence::Create();
    // The sequence itself runs linearly because each segment carries its own ease; easing both
    // would distort the timing.
    seq.SetEase(Ease::Linear).SetUpdate(m_Unscaled).SetTarget(this).SetLink([self] { return bool(self); });
    for (auto& [track, set] : tracks) {
        const auto& keys = track->keys;
        // One tween per pair of neighbouring keys, so a track with a single key adds none and just
        // holds the pose set above.
        for (size_t k = 1; k < keys.size(); ++k) {
            const AnimationKey a = keys[k - 1], b = keys[k];
            Setter apply = set;
            Tween segment =
                Tweens::To([] { return 0.f; }, [apply, a, b](float e) { apply(Mix(a.value, b.value, e)); },
                           1.f, std::max(0.f, b.time - a.time) / rate)
                    .SetEase(b.ease);
            // Keys at 1 s and 3 s played at rate 2 become a tween that starts at 0.5 s and lasts 1
            // s.
            seq.Insert(a.time / rate, segment);
        }
    }
    for (const AnimationEvent& e : clip.events) {
        const AnimationEvent* ev = &e;
        seq.InsertCallback(e.time / rate, [self, ev] {
            if (self) self->FireEvent(*ev);
        });
    }
    float length = clip.Length() / rate;
    // Pads the sequence to the full clip length, so that looping or completion does not come
    // early. A 4 s clip at rate 2 whose content ends at 1.5 s gets another 0.5 s.
    if (float have = seq.Duration(false); length > have) seq.AppendInterval(length - have);
    if (clip.loop) {
        seq.SetLoops(-1);
    } else {
        seq.OnComplete([self] {
            if (self) self->Finished();
        });
    }
    // Clip time is converted to sequence time: resuming at 1 s with rate 2 jumps to 0.5 s.
    if (clipTime > 0) seq.Goto(clipTime / rate, true);
    m_Sequence = seq;
}

// The event's own callback runs first, then the active receivers on the animator's object;
// children are not searched.
void Animator::FireEvent(const AnimationEvent& event) {
    if (event.callback) event.callback();
    GameObject* go = GetGameObject();
    if (!go) return;
    for (size_t i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c); r && c->IsActiveAndEnabled())
            r->OnAnimationEvent(event.name);
    }
}

void Animator::Finished() {
    if (!m_State) return;
    const AnimatorState* done = m_State;
    // With the sequence dropped, StateTime keeps reporting the end of the clip, which also tells
    // SetSpeed that it has finished.
    m_HoldTime = done->clip.Length();
    m_Sequence = Sequence();
    if (GameObject* go = GetGameObject())
        for (size_t i = 0; i < go->ComponentCount(); ++i) {
            Component* c = go->ComponentAt(i);
            if (auto* r = dynamic_cast<AnimationEventReceiver*>(c); r && c->IsActiveAndEnabled())
                r->OnAnimationCompleted(done->name);
        }
    // A receiver may have moved the animator on already.
    if (m_State != done || !IsActiveAndEnabled()) return;
    if (!done->next.empty()) {
        if (const AnimatorState* next = m_Controller->FindState(done->next)) {
            Enter(*next);
        } else {
            Log::Warning("animator",
                         "state \"" + done->name + "\" moves on to unknown state \"" + done->next + "\"");
        }
    }
    // Runs after the move to the next state, so waiting triggers are matched against that state,
    // or against the finished one if there was no move.
    TryTransitions();
}

}  // namespace engine
