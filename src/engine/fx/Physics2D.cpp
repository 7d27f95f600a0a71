/*
 * Finds overlapping collider pairs by testing each live collider against those after it, and turns
 * the difference from the previous step into enter and exit events. Pairs are ordered by handle
 * key, so the sorted list of touching pairs can be both diffed and binary-searched. StepFrame lets
 * Simulate run once per frame number. Simulate replaces the touching list before it delivers
 * anything, so a receiver that asks IsTouching gets the new state. Removing a collider ends its
 * pairs at once instead of at the next step.
 */
#include "engine/fx/Physics2D.h"

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Collider2D.h"

namespace engine {

namespace {
// The slot index fills the high 32 bits and the generation the low ones: index 2, generation 5
// gives 0x0000000200000005. Another generation in the same slot is therefore a different key.
uint64_t Key(const Collider2D* c) {
    return (uint64_t(c->SlotIndex()) << 32) | c->SlotGeneration();
}
}  // namespace

Physics2D& Physics2D::Instance() {
    static Physics2D instance;
    return instance;
}

// Puts the smaller key first, so (a, b) and (b, a) make the same pair; the diff and the look-up
// rely on that.
Physics2D::Pair Physics2D::MakePair(Collider2D* a, Collider2D* b) {
    if (Key(b) < Key(a)) std::swap(a, b);
    return {Key(a), Key(b), Handle<Collider2D>(a), Handle<Collider2D>(b)};
}

void Physics2D::Add(Collider2D* c) {
    Handle<Collider2D> h(c);
    if (std::find(m_Colliders.begin(), m_Colliders.end(), h) == m_Colliders.end()) m_Colliders.push_back(h);
}

void Physics2D::Remove(Collider2D* c) {
    Handle<Collider2D> h(c);
    std::erase_if(m_Colliders, [&](const Handle<Collider2D>& x) { return x == h || !x; });
    // The ended pairs are copied out and erased before any event goes out, because a receiver may
    // call back into this class.
    std::vector<Pair> ended;
    std::erase_if(m_Touching, [&](const Pair& p) {
        if (!(p.a == h || p.b == h)) return false;
        ended.push_back(p);
        return true;
    });
    for (const Pair& p : ended) {
        Collider2D* other = p.a == h ? p.b.Get() : p.a.Get();
        if (!other) continue;
        Deliver(*other, *c, false);
        if (Handle<Collider2D>(other) && h) Deliver(*c, *other, false);
    }
    // A fresh engine (the next test, the next run) starts counting frames again.
    if (m_Colliders.empty()) m_LastFrame = -1;
}

void Physics2D::StepFrame() {
    int64_t frame = Time::FrameCount();
    if (frame == m_LastFrame) return;
    m_LastFrame = frame;
    Simulate();
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    Pair p = MakePair(const_cast<Collider2D*>(&a), const_cast<Collider2D*>(&b));
    return std::binary_search(m_Touching.begin(), m_Touching.end(), p);
}

void Physics2D::Simulate() {
    if (m_Stepping) return;  // a receiver that forces a step from inside one
    m_Stepping = true;
    std::erase_if(m_Colliders, [](const Handle<Collider2D>& h) { return !h; });
    std::vector<Collider2D*> live;
    std::vector<WorldShape2D> shapes;
    for (const Handle<Collider2D>& h : m_Colliders) {
        Collider2D* c = h.Get();
        if (!c->IsActiveAndEnabled() || c->IsMarkedForDestroy()) continue;
        live.push_back(c);
        // Each shape is computed once and shares its index with `live`, so the pair loop can reuse
        // it.
        shapes.push_back(c->WorldShape());
    }
    std::vector<Pair> now;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            Collider2D *a = live[i], *b = live[j];
            // Colliders of one object never pair, and at least one side must be a trigger.
            if (a->GetGameObject() == b->GetGameObject() || (!a->IsTrigger() && !b->IsTrigger())) continue;
            if (Collider2D::Overlaps(shapes[i], shapes[j])) now.push_back(MakePair(a, b));
        }
    std::sort(now.begin(), now.end());
    std::vector<Pair> entered, exited;
    // With {A, B} touching before and {B, C} now, `entered` is {C} and `exited` is {A}; B hears
    // nothing. Both inputs must be sorted the same way.
    std::set_difference(now.begin(), now.end(), m_Touching.begin(), m_Touching.end(),
                        std::back_inserter(entered));
    std::set_difference(m_Touching.begin(), m_Touching.end(), now.begin(), now.end(),
                        std::back_inserter(exited));
    m_Touching = std::move(now);
    // Receivers may move, hide or destroy things: every side is looked up again before it hears.
    auto tell = [](const Pair& p, bool enter) {
        if (Collider2D* a = p.a.Get(); a && p.b) Deliver(*a, *p.b.Get(), enter);
        if (Collider2D* b = p.b.Get(); b && p.a) Deliver(*b, *p.a.Get(), enter);
    };
    // A collider that moved from one trigger into another hears the exit first.
    for (const Pair& p : exited) tell(p, false);
    for (const Pair& p : entered) tell(p, true);
    m_Stepping = false;
}

void Physics2D::Deliver(Collider2D& self, Collider2D& other, bool enter) {
    GameObject* go = self.GetGameObject();
    if (!go) return;
    Handle<Collider2D> otherHandle(&other);
    // The count is read again each round because a receiver may change the components, and the
    // loop ends once `other` is destroyed.
    for (size_t i = 0; i < go->ComponentCount() && otherHandle; ++i) {
        Component* c = go->ComponentAt(i);
        auto* r = dynamic_cast<TriggerReceiver2D*>(c);
        if (!r || !c->IsActiveAndEnabled()) continue;
        if (enter)
            r->OnTriggerEnter2D(other);
        else
            r->OnTriggerExit2D(other);
    }
}

}  // namespace engine
