#pragma once
// A callback with an identity. Subscribers register a handler and later remove "the same" handler
// without keeping the first callback around, so two delegates built separately from the same
// (object, method) pair must compare equal. std::function cannot do that, hence this type.
//
//   auto cb = EventDelegateCallback::Of(this, &MoneyButton::OnRefresh);   // identity: (this, method)
//   auto fn = Action::Of(&OnTick);                                        // identity: the function
//   auto lb = Action::Bind(this, [this] { ... }, kSlotBlink);              // identity: (this, slot)
//
// A default-constructed delegate is null; calling a null delegate does nothing.
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace ws {

template <class Sig>
class Delegate;

template <class... Args>
class Delegate<void(Args...)> {
public:
    Delegate() = default;

    // A method of an object (the method may come from a base class of the object's type). Null
    // object or null method gives a null delegate.
    template <class T, class U>
    requires std::is_base_of_v<U, T>
    static Delegate Of(T* object, void (U::*method)(Args...)) {
        return OfMember<U>(static_cast<U*>(object), method);
    }
    template <class T, class U>
    requires std::is_base_of_v<U, T>
    static Delegate Of(const T* object, void (U::*method)(Args...) const) {
        return OfMember<const U>(static_cast<const U*>(object), method);
    }

    // A free (or static) function; its address is the identity.
    static Delegate Of(void (*function)(Args...)) {
        Delegate d;
        if (!function) return d;
        d.m_Kind = Kind::Function;
        StoreKey(d, function);
        d.m_Invoke = [](const Delegate& self, Args... args) {
            void (*f)(Args...);
            std::memcpy(&f, self.m_Key, sizeof f);
            f(std::forward<Args>(args)...);
        };
        return d;
    }

    // Any callable under an explicit key: delegates with the same (owner, slot) are equal whatever
    // callable they carry, so a lambda can be removed by building another one with the same key.
    template <class F>
    static Delegate Bind(const void* owner, F&& callable, uintptr_t slot = 0) {
        Delegate d;
        d.m_Function = std::function<void(Args...)>(std::forward<F>(callable));
        if (!d.m_Function) return Delegate();
        d.m_Kind = Kind::Bound;
        d.m_Object = const_cast<void*>(owner);  // a key only, never dereferenced
        StoreKey(d, slot);
        d.m_Invoke = [](const Delegate& self, Args... args) { self.m_Function(std::forward<Args>(args)...); };
        return d;
    }

    explicit operator bool() const { return m_Kind != Kind::Null; }

    void operator()(Args... args) const {
        if (m_Invoke) m_Invoke(*this, std::forward<Args>(args)...);
    }

    // Same kind, same owner, same method (or function, or slot). The carried callable of a bound
    // delegate is not compared.
    bool operator==(const Delegate& other) const {
        return m_Kind == other.m_Kind && m_Object == other.m_Object &&
               std::memcmp(m_Key, other.m_Key, sizeof m_Key) == 0;
    }

    // The owner (object or explicit key); null for free functions.
    const void* Owner() const { return m_Object; }

private:
    enum class Kind : uint8_t { Null, Method, Function, Bound };
    // Room for a pointer to a method of any class (two words on the common ABIs, up to three
    // elsewhere).
    static constexpr size_t kKeySize = 3 * sizeof(void*);
    using Invoker = void (*)(const Delegate&, Args...);

    template <class K>
    static void StoreKey(Delegate& d, const K& key) {
        static_assert(sizeof(K) <= kKeySize && std::is_trivially_copyable_v<K>);
        std::memcpy(d.m_Key, &key, sizeof key);
    }

    template <class T, class M>
    static Delegate OfMember(T* object, M method) {
        Delegate d;
        if (!object || !method) return d;
        d.m_Kind = Kind::Method;
        d.m_Object = const_cast<std::remove_const_t<T>*>(object);
        StoreKey(d, method);
        d.m_Invoke = [](const Delegate& self, Args... args) {
            M m;
            std::memcpy(&m, self.m_Key, sizeof m);
            (static_cast<T*>(self.m_Object)->*m)(std::forward<Args>(args)...);
        };
        return d;
    }

    void* m_Object = nullptr;
    unsigned char m_Key[kKeySize] = {};
    Invoker m_Invoke = nullptr;
    std::function<void(Args...)> m_Function;  // only for bound callables
    Kind m_Kind = Kind::Null;
};

// The callback type of timers and delayed calls: no arguments.
using Action = Delegate<void()>;

}  // namespace ws
