#pragma once
// Base of everything that lives in a scene (game objects and components). Each object holds a slot in
// the process-wide handle table, which is what lets a Handle<T> read null once the object is gone.
// Main thread only.
#include <cstdint>
#include <vector>

namespace engine {

class Object;

namespace detail {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;  // 0 never names a live slot, so a default handle is null
};
// Inline so that Handle<T>::Get stays a couple of loads in the caller.
inline std::vector<Slot> g_Slots;
inline std::vector<uint32_t> g_FreeSlots;
}  // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Destroys a GameObject (with its children) or a Component at the end of the current frame.
    static void Destroy(Object* object);
    // Destroys it now: OnDisable and OnDestroy run before this returns. Transforms cannot be destroyed.
    static void DestroyImmediate(Object* object);

    // True once Destroy was asked for this object (or, for game objects and components, an owner);
    // the object still works until the end of the frame, but frame passes skip it.
    bool IsMarkedForDestroy() const { return m_Doomed; }
    // Position and generation in the handle table (what a Handle stores).
    uint32_t SlotIndex() const { return m_Slot; }
    uint32_t SlotGeneration() const { return m_Generation; }

protected:
    Object();
    // Frees the handle slot early (before members are torn down); safe to call twice.
    void ReleaseSlot();

    bool m_DestroyRequested = false;  // Destroy was called on this very object
    bool m_Doomed = false;            // this object or an owner was asked to be destroyed

private:
    uint32_t m_Slot = 0;
    uint32_t m_Generation = 0;
    bool m_SlotReleased = false;
};

}  // namespace engine
