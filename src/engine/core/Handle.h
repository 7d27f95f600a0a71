#pragma once
// Handle<T>: a weak reference to a GameObject or Component (slot index + generation). It reads as
// null the moment its object is freed, so "if the object still exists" is `if (handle)`.
// Keep handles across frames, never raw pointers.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // Refers to `object` (null gives a null handle).
    explicit Handle(const T* object) {
        if (!object) return;
        const Object* o = object;
        m_Index = o->SlotIndex();
        m_Generation = o->SlotGeneration();
    }
    // A handle to a derived type converts to a handle to its base.
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : m_Index(other.m_Index), m_Generation(other.m_Generation) {}

    // The object, or null once it was destroyed.
    T* Get() const { return static_cast<T*>(HandleTable::Find(m_Index, m_Generation)); }
    explicit operator bool() const { return Get() != nullptr; }
    // Null once the object is gone: test the handle first, or use Get.
    T* operator->() const { return Get(); }
    // The object itself; dereferencing a handle whose object is gone is a bug and stops the program.
    T& operator*() const {
        T* object = Get();
        ENGINE_ASSERT(object, "a Handle was dereferenced after its object was destroyed");
        return *object;
    }
    // Forgets the object.
    void Reset() { *this = Handle(); }
    bool operator==(const Handle& o) const { return m_Index == o.m_Index && m_Generation == o.m_Generation; }

    uint32_t Index() const { return m_Index; }
    uint32_t Generation() const { return m_Generation; }

private:
    template <class U>
    friend class Handle;
    uint32_t m_Index = UINT32_MAX;
    uint32_t m_Generation = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
    size_t operator()(const engine::Handle<T>& h) const noexcept {
        return std::hash<uint64_t>()((uint64_t(h.Index()) << 32) | h.Generation());
    }
};
