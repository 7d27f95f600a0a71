#pragma once
// TweenManager: owns every running tween and advances them once per frame.
//
// Rules: a tween created outside an update (game code's Update, routines) gets that frame's time in
// the next Update; one created inside an update (from a tween callback) begins with the next Update.
// Killing any tween, the one being updated included, from a callback is safe.
//
// Thread safety: main thread only.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct FrameServices;
namespace detail {
class TweenCore;
}

class TweenManager {
public:
    static TweenManager& Instance();

    // Advances every playing tween: dt for scaled ones, unscaledDt for those with SetUpdate(true).
    void Update(float dt, float unscaledDt);
    // Plugs Update into the engine's frame loop.
    static void Install(FrameServices& services);

    // Kills every tween (completing each first when asked); returns how many were killed.
    int KillAll(bool complete = false);
    // Kills the tweens with this id / int id / target key; returns how many.
    int Kill(const std::string& id, bool complete = false);
    int Kill(const char* id, bool complete = false) { return Kill(std::string(id ? id : ""), complete); }
    int Kill(int id, bool complete = false);
    int Kill(const void* target, bool complete = false);
    // Whether a live tween (playing or paused) has this id / int id / target key.
    bool IsTweening(const std::string& id) const;
    bool IsTweening(const char* id) const { return IsTweening(std::string(id ? id : "")); }
    bool IsTweening(int id) const;
    bool IsTweening(const void* target) const;
    // Live tweens that are playing (not paused, not complete).
    int PlayingCount() const;
    // Live tweens, playing or not.
    int ActiveCount() const;

    // Takes a new tween (called by the creation functions).
    void Add(std::shared_ptr<detail::TweenCore> tween);

private:
    TweenManager() = default;
    template <class Match>
    int KillWhere(Match match, bool complete);
    template <class Match>
    bool AnyWhere(Match match) const;
    void Compact();

    std::vector<std::shared_ptr<detail::TweenCore>> m_Tweens;
    std::vector<std::shared_ptr<detail::TweenCore>> m_Added;  // created during an update
    bool m_Updating = false;
};

}  // namespace engine
