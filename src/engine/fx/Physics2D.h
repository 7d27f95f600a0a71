#pragma once
// Physics2D: the trigger overlaps of every enabled Collider2D. The first collider to run LateUpdate in
// a frame steps it, so the test sees positions after Update and tweens without a frame stage of its
// own.
//
// Thread safety: main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static Physics2D& Instance();

    // Tests every pair now and delivers the enter and exit events.
    void Simulate();
    // Simulate, at most once per frame.
    void StepFrame();
    // Whether the last step found `a` and `b` overlapping.
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    size_t ColliderCount() const { return m_Colliders.size(); }
    size_t TouchingCount() const { return m_Touching.size(); }

private:
    friend class Collider2D;
    struct Pair {
        uint64_t ka = 0, kb = 0;  // handle keys, ka < kb
        Handle<Collider2D> a, b;
        bool operator<(const Pair& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
        bool operator==(const Pair& o) const { return ka == o.ka && kb == o.kb; }
    };
    Physics2D() = default;
    static Pair MakePair(Collider2D* a, Collider2D* b);
    void Add(Collider2D* c);
    // Forgets the collider; the pairs it was in end with exit events.
    void Remove(Collider2D* c);
    static void Deliver(Collider2D& self, Collider2D& other, bool enter);

    std::vector<Handle<Collider2D>> m_Colliders;
    std::vector<Pair> m_Touching;  // sorted
    int64_t m_LastFrame = -1;
    bool m_Stepping = false;
};

}  // namespace engine
