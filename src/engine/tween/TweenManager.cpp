/*
 * Owns live tween records and moves them once per frame. Update takes in the tweens waiting in
 * m_Added, advances the playing ones through GotoTime, then has Compact drop those killed or taken
 * into a sequence. While it runs, m_Updating makes Add fill m_Added and KillWhere leave removal to
 * Update, so callbacks can create and kill tweens without disturbing the loop. Kill calls and
 * queries scan both lists, so a tween counts from the moment it is added.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/internal/TweenCore.h"

namespace engine {

using detail::TweenCore;

TweenManager& TweenManager::Instance() {
    static TweenManager instance;
    return instance;
}

void TweenManager::Install(FrameServices& services) {
    services.tweens = [](float dt, float unscaledDt) { Instance().Update(dt, unscaledDt); };
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    (m_Updating ? m_Added : m_Tweens).push_back(std::move(tween));
}

void TweenManager::Update(float dt, float unscaledDt) {
    if (m_Updating) {
        Log::Error("tween", "TweenManager::Update called from inside an update; ignored");
        return;
    }
    // Time never runs backwards here (this also turns NaN into 0).
    dt = std::max(0.f, dt);
    // 0.f has to be the first argument: std::max returns its first when the comparison is false,
    // as it is with NaN.
    unscaledDt = std::max(0.f, unscaledDt);
    m_Updating = true;
    if (!m_Added.empty()) {
        m_Tweens.insert(m_Tweens.end(), std::make_move_iterator(m_Added.begin()),
                        std::make_move_iterator(m_Added.end()));
        m_Added.clear();
    }
    // Nothing is added to m_Tweens while updating and nothing leaves it before Compact, so indices hold.
    const size_t count = m_Tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* t = m_Tweens[i].get();
        // A callback earlier in this loop may have killed this tween or put it in a sequence; it
        // keeps its slot until Compact.
        if (t->killed || t->inSequence) continue;
        if (!t->Alive()) {
            // Silently: its callbacks most likely belong to the object that just went away.
            t->killed = true;
            t->playing = false;
            continue;
        }
        // Comes after the link check, so a paused or complete tween is still dropped once its
        // target is gone.
        if (!t->playing || t->complete) continue;
        t->GotoTime(t->elapsed + double(t->unscaled ? unscaledDt : dt), true);
    }
    Compact();
    m_Updating = false;
}

// A tween put into a sequence leaves here too, so from then on other owners must keep its record
// alive.
void TweenManager::Compact() {
    auto gone = [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->inSequence; };
    m_Tweens.erase(std::remove_if(m_Tweens.begin(), m_Tweens.end(), gone), m_Tweens.end());
    m_Added.erase(std::remove_if(m_Added.begin(), m_Added.end(), gone), m_Added.end());
}

template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
    // Snapshot first: kill callbacks may create or kill other tweens.
    std::vector<std::shared_ptr<TweenCore>> doomed;
    for (const auto* list : {&m_Tweens, &m_Added})
        for (const auto& t : *list)
            if (!t->killed && !t->inSequence && match(*t)) doomed.push_back(t);
    int killed = 0;
    for (const auto& t : doomed) {
        // An earlier onKill may have killed this one, which is then not counted: if the first of
        // three matches kills the second, the result is 2.
        if (t->killed) continue;
        t->Kill(complete);
        ++killed;
    }
    if (!m_Updating) Compact();
    return killed;
}

template <class Match>
bool TweenManager::AnyWhere(Match match) const {
    for (const auto* list : {&m_Tweens, &m_Added})
        for (const auto& t : *list)
            if (!t->killed && !t->inSequence && match(*t)) return true;
    return false;
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}
int TweenManager::Kill(const std::string& id, bool complete) {
    return KillWhere([&](const TweenCore& t) { return t.hasId && t.id == id; }, complete);
}
int TweenManager::Kill(int id, bool complete) {
    return KillWhere([&](const TweenCore& t) { return t.hasIntId && t.intId == id; }, complete);
}
int TweenManager::Kill(const void* target, bool complete) {
    // A null key matches nothing, not even tweens whose target was set to null.
    if (!target) return 0;
    return KillWhere([&](const TweenCore& t) { return t.target == target; }, complete);
}
bool TweenManager::IsTweening(const std::string& id) const {
    return AnyWhere([&](const TweenCore& t) { return t.hasId && t.id == id; });
}
bool TweenManager::IsTweening(int id) const {
    return AnyWhere([&](const TweenCore& t) { return t.hasIntId && t.intId == id; });
}
bool TweenManager::IsTweening(const void* target) const {
    if (!target) return false;
    return AnyWhere([&](const TweenCore& t) { return t.target == target; });
}

int TweenManager::PlayingCount() const {
    int n = 0;
    for (const auto* list : {&m_Tweens, &m_Added})
        for (const auto& t : *list) n += !t->killed && !t->inSequence && t->playing && !t->complete;
    return n;
}
// Includes paused tweens and complete ones kept by SetAutoKill(false), which PlayingCount leaves
// out.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto* list : {&m_Tweens, &m_Added})
        for (const auto& t : *list) n += !t->killed && !t->inSequence;
    return n;
}

}  // namespace engine
