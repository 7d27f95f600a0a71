#pragma once
// Sequence: a timeline of tweens, intervals and callbacks that plays as one tween (ease, loops and
// ids apply to the whole). Fill it before it starts (the frame after creation) and before nesting it;
// later additions are refused with a log line. A tween added to a sequence belongs to it: the manager
// no longer sees it, so kill or control the sequence instead.
//
//   auto seq = engine::Sequence::Create().SetId("GameOpenAni");
//   seq.Append(DOFade(group, 1, 0.3f)).InsertCallback(0.1f, [] { ... });
//   seq.Append(DOAnchorPosY(bar, 160, 0.3f)).Join(DOAnchorPosY(caption, -62, 0.3f));
//
// A frame that jumps over several steps runs each of them in time order, with their callbacks. On a
// yoyo pass played backwards the values rewind but no callbacks fire; incremental loops replay like
// Restart. The ease of a sequence is Linear unless set.
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public TweenApi<Sequence> {
public:
    // An empty handle: every call does nothing.
    Sequence() = default;
    // A new, empty sequence, playing.
    static Sequence Create();

    // Adds `tween` at the end.
    Sequence& Append(const Tween& tween);
    // Adds `tween` at the start time of the item added last (runs in parallel with it).
    Sequence& Join(const Tween& tween);
    // Adds `tween` starting at `time` seconds into the sequence.
    Sequence& Insert(float time, const Tween& tween);
    // Adds `tween` at the start, moving everything else later by its length.
    Sequence& Prepend(const Tween& tween);
    // Lengthens the sequence by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    // Moves everything `seconds` later.
    Sequence& PrependInterval(float seconds);
    // Calls `cb` when the playhead reaches the current end.
    Sequence& AppendCallback(std::function<void()> cb);
    // Calls `cb` when the playhead reaches `time`.
    Sequence& InsertCallback(float time, std::function<void()> cb);

    // The sequence as a plain Tween handle (to nest it or to keep it in a Tween field).
    operator Tween() const { return Tween(m_Core); }

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenApi(std::move(core)) {}
    bool Add(double time, const Tween& tween, bool prepend);
};

}  // namespace engine
