#pragma once
// UIEvent<Args...>: a list of listeners a control calls (onClick, onValueChanged, ...). A listener
// added or removed while the event runs takes effect from the next call.
#include <functional>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) m_Listeners.push_back(std::move(listener));
    }
    void RemoveAllListeners() { m_Listeners.clear(); }
    size_t ListenerCount() const { return m_Listeners.size(); }
    // Calls every listener in the order added; one that throws is logged and the rest still run.
    void Invoke(Args... args) const {
        std::vector<Listener> snapshot = m_Listeners;
        for (const Listener& l : snapshot) {
            try {
                l(args...);
            } catch (...) {
                Log::Error("ui", "a UI event listener threw");
            }
        }
    }

private:
    std::vector<Listener> m_Listeners;
};

}  // namespace engine
