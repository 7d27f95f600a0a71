#pragma once
// Collider2D: a 2D area on an object that reports overlaps with other colliders. Only triggers are
// simulated (no bodies, no pushing): once per frame, in LateUpdate after tweens moved things,
// Physics2D tests every pair in which at least one collider is a trigger, and the components of both
// objects that implement TriggerReceiver2D hear OnTriggerEnter2D when a pair starts to overlap and
// OnTriggerExit2D when it stops (or when one of the two is disabled or destroyed).
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

// Implemented by components that want to hear about their object's trigger overlaps.
class TriggerReceiver2D {
public:
    virtual ~TriggerReceiver2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

// A collider's area in world space: a convex quad, or a circle (quad unused).
struct WorldShape2D {
    bool circle = false;
    Vec2 center;
    float radius = 0;
    std::array<Vec2, 4> corners;  // counter-clockwise or clockwise, either works
};

class Collider2D : public Component {
public:
    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }
    // Free text compared exactly (the game tags markers, e.g. "LuckyPlateAudio").
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    // Centre of the area relative to the object, in its local space.
    Vec2 Offset() const { return m_Offset; }
    void SetOffset(Vec2 offset) { m_Offset = offset; }

    // The area now, in world space.
    virtual WorldShape2D WorldShape() const = 0;
    // Whether two areas overlap (touching counts).
    static bool Overlaps(const WorldShape2D& a, const WorldShape2D& b);
    bool OverlapsWith(const Collider2D& other) const { return Overlaps(WorldShape(), other.WorldShape()); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool m_IsTrigger = false;
    std::string m_Tag;
    Vec2 m_Offset;
};

}  // namespace engine
