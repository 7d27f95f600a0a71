#pragma once
// The game's string-keyed publish/subscribe bus. Main thread only; dispatch is synchronous.
//
//   EventManager::Instance().RegisterEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM,
//                                          EventDelegateCallback::Of(this, &MoneyButton::OnRefresh));
//   EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM);
//
// A publication calls the callbacks registered at the moment it starts, in registration order.
// A callback registered during it waits for the next publication; a callback removed during it (by an
// earlier callback, or by RemoveAllEvent) is not called any more, even in that publication: its owner
// may be gone already.
//
// Exceptions: a callback that throws ends that publication (the remaining callbacks are skipped) and
// the exception reaches the caller of TriggerEvent. This is the one place in the game where an
// exception is allowed through; subscribers are expected not to throw.
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/Delegate.h"
#include "framework/EventInfo.h"
#include "framework/Singleton.h"

namespace ws {

using EventDelegateCallback = Delegate<void(const EventInfo&)>;

class EventManager : public Singleton<EventManager> {
public:
    // Appends the callback to the key's list. Ignored for an empty key or a null callback. No
    // duplicate check: a callback registered twice is called twice.
    void RegisterEvent(std::string_view eventName, EventDelegateCallback callback);
    // Removes the most recently added callback equal to the given one; the key goes away with its
    // last callback.
    void RemoveEvent(std::string_view eventName, const EventDelegateCallback& callback);
    // Publishes one value (or none). A key without callbacks is ignored.
    void TriggerEvent(std::string_view eventName, std::any value = {});
    // Publishes several values: subscribers get them in ValueList, with Value empty.
    void TriggerEvent(std::string_view eventName, std::vector<std::any> values);
    // Drops every subscription.
    void RemoveAllEvent();

    // Number of callbacks registered for a key (0 when the key is absent).
    size_t CallbackCount(std::string_view eventName) const;
    bool HasEvent(std::string_view eventName) const {
        return m_EventDict.find(eventName) != m_EventDict.end();
    }

private:
    // One registration. A removed one is marked so that a publication holding it skips it.
    struct Entry {
        EventDelegateCallback callback;
        bool removed = false;
    };
    using CallbackList = std::vector<std::shared_ptr<Entry>>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    // Lists are shared with running publications. A publication holds its own reference, so taking
    // the snapshot costs one reference count; a change made while a publication still holds the list
    // copies it first (copy on write).
    using ListPtr = std::shared_ptr<CallbackList>;

    void Dispatch(std::string_view eventName, std::any value, std::optional<std::vector<std::any>> values);

    std::unordered_map<std::string, ListPtr, KeyHash, std::equal_to<>> m_EventDict;
};

}  // namespace ws
