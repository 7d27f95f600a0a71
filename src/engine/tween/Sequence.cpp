#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/internal/TweenCore.h"

namespace engine {
namespace detail {
namespace {

class SequenceCore final : public TweenCore {
public:
    struct Item {
        double start;
        std::shared_ptr<TweenCore> core;
        double End() const { return start + core->FullDuration(); }
    };

    std::vector<Item> items;  // by start time; equal starts keep the order they were added in
    double lastStart = 0;     // start of the item added last (Join uses it)

    void ResetPass() override {
        TweenCore::ResetPass();
        m_Pass = -1;
        m_Pos = 0;
        for (auto& it : items) it.core->ResetPass();
    }

protected:
    void Render(int loop, double pos, bool callbacks) override {
        const bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
        double p = duration > 0 ? pos / duration : 1;
        if (backward) p = 1 - p;
        // Linear stays in double so item starts land exactly where they were placed.
        const double eased = ease == Ease::Linear ? p : double(Easing::Evaluate(ease, float(p)));
        const double target = std::clamp(eased, 0.0, 1.0) * duration;
        if (loop != m_Pass) {
            m_Pass = loop;
            if (backward) {
                m_Pos = duration;  // the forward pass left every item at its end
            } else {
                // A fresh forward pass: rewind every item (last first, so the earliest start values win)
                // and arm its callbacks again.
                for (auto it = items.rbegin(); it != items.rend(); ++it)
                    if (it->core->startupDone) it->core->GotoTime(0, false);
                for (auto& it : items) it.core->ResetPass();
                m_Pos = 0;
                m_Fresh = true;
            }
        }
        Move(target, callbacks && !backward);
    }

private:
    // Moves the playhead from m_Pos to `to`, stopping at every item start and end on the way so that
    // callbacks and completions fire in time order.
    void Move(double to, bool callbacks) {
        const double from = m_Pos;
        const bool fresh = m_Fresh;
        const bool forward = to > from || (to == from && fresh);
        m_Fresh = false;
        std::vector<double> stops;
        for (const auto& it : items) {
            for (double x : {it.start, it.End()})
                if (std::min(from, to) < x && x < std::max(from, to)) stops.push_back(x);
        }
        std::sort(stops.begin(), stops.end());
        stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
        if (!forward) std::reverse(stops.begin(), stops.end());
        // At the start of a pass, items placed at its very start go first.
        if (forward && from < to && fresh) stops.insert(stops.begin(), from);
        stops.push_back(to);
        const uint32_t ver = version;
        for (double x : stops) {
            if (forward) {
                for (size_t i = 0; i < items.size(); ++i) {
                    const Item& it = items[i];
                    if (it.start > x) break;
                    it.core->GotoTime(x - it.start, callbacks);
                    if (killed || version != ver) return;
                }
            } else {
                for (size_t i = items.size(); i-- > 0;) {
                    const Item& it = items[i];
                    if (it.start > from || !it.core->startupDone) continue;
                    it.core->GotoTime(std::max(0.0, x - it.start), false);
                    if (killed || version != ver) return;
                }
            }
            m_Pos = x;
        }
    }

    int m_Pass = -1;       // pass the items currently show
    double m_Pos = 0;      // playhead within the pass, after the ease
    bool m_Fresh = false;  // a forward pass just began: items at its start still need their first visit
};

SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
    return dynamic_cast<SequenceCore*>(core.get());
}

}  // namespace
}  // namespace detail

using detail::SequenceCore;

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    core->ease = Ease::Linear;
    TweenManager::Instance().Add(core);
    return Sequence(std::move(core));
}

bool Sequence::Add(double time, const Tween& tween, bool prepend) {
    SequenceCore* seq = detail::AsSequence(m_Core);
    if (!seq || seq->killed) return false;
    if (seq->startupDone || seq->inSequence) {
        Log::Warning("tween", "a sequence cannot change once it started or was nested");
        return false;
    }
    const auto& child = tween.Core();
    if (!child || child->killed || child.get() == seq) return false;
    if (child->inSequence || child->startupDone || child->elapsed > 0) {
        Log::Warning("tween", "only a tween that has not started and is in no sequence can join a sequence");
        return false;
    }
    double length = child->FullDuration();
    if (std::isinf(length)) {
        // An endless tween would never let the sequence end: it plays one pass there.
        Log::Warning("tween", "an endless tween in a sequence plays one pass");
        child->loops = 1;
        length = child->FullDuration();
    }
    child->inSequence = true;
    child->playing = true;
    if (prepend) {
        for (auto& it : seq->items) it.start += length;
        seq->lastStart += length;
        seq->duration += length;
        time = 0;
    }
    auto pos = std::upper_bound(seq->items.begin(), seq->items.end(), time,
                                [](double t, const SequenceCore::Item& it) { return t < it.start; });
    seq->items.insert(pos, SequenceCore::Item{time, child});
    seq->lastStart = time;
    seq->duration = std::max(seq->duration, time + length);
    return true;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (m_Core) Add(m_Core->duration, tween, false);
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    if (auto* seq = detail::AsSequence(m_Core)) Add(seq->lastStart, tween, false);
    return *this;
}
Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (m_Core) Add(std::max(0.f, time), tween, false);
    return *this;
}
Sequence& Sequence::Prepend(const Tween& tween) {
    if (m_Core) Add(0, tween, true);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    auto* seq = detail::AsSequence(m_Core);
    if (!seq || seq->killed || seq->startupDone || seq->inSequence) return *this;
    seq->lastStart = seq->duration;
    seq->duration += std::max(0.f, seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    auto* seq = detail::AsSequence(m_Core);
    if (!seq || seq->killed || seq->startupDone || seq->inSequence) return *this;
    const double d = std::max(0.f, seconds);
    for (auto& it : seq->items) it.start += d;
    seq->lastStart += d;
    seq->duration += d;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> cb) {
    if (m_Core) InsertCallback(float(m_Core->duration), std::move(cb));
    return *this;
}
Sequence& Sequence::InsertCallback(float time, std::function<void()> cb) {
    if (!m_Core || !cb) return *this;
    // A callback is a tween of no length whose completion is the call.
    auto core = std::make_shared<detail::TweenCore>();
    core->onComplete = std::move(cb);
    core->ease = Ease::Linear;
    Add(std::max(0.f, time), Tween(std::move(core)), false);
    return *this;
}

}  // namespace engine
