#pragma once
// Base of everything that lives in a scene (game objects and components). Each object holds a slot in
// the process-wide handle table, which is what lets a Handle<T> read null once the object is gone.
//
// Thread safety: main thread only.
#include <cstdint>
#include <vector>

namespace engine {

class Object;
template <class T>
class Handle;

// The process-wide handle table: which object each slot holds and the generation that names it now.
// Nothing outside reads or writes it: Object takes and frees slots, Handle looks them up. The lookup is
// inline so that Handle<T>::Get stays a couple of loads in the caller.
class HandleTable {
    friend class Object;
    template <class T>
    friend class Handle;

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;  // 0 never names a live slot, so a default handle is null
    };
    static Object* Find(uint32_t index, uint32_t generation) {
        if (index >= s_Slots.size()) return nullptr;
        const Slot& s = s_Slots[index];
        return s.generation == generation ? s.object : nullptr;
    }
    static inline std::vector<Slot> s_Slots;
    static inline std::vector<uint32_t> s_Free;
};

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
