/*
 * Subscriptions live in one shared list per key, and a publication walks a snapshot of that list.
 * Changes to a list in use go through a copy, while the entries themselves stay shared between old
 * and new list. Marking an entry as removed therefore reaches a publication already under way.
 */
#include "framework/EventManager.h"

#include <utility>

namespace ws {

namespace {
// Makes the list safe to change: a publication still walking it keeps the old copy.
template <class Ptr>
auto& Writable(Ptr& list) {
    // A count above one means a running Dispatch holds this list. Its snapshot then keeps the old
    // order and length, so a callback added now waits for the next publication.
    if (list.use_count() > 1) list = std::make_shared<typename Ptr::element_type>(*list);
    return *list;
}
}  // namespace

void EventManager::RegisterEvent(std::string_view eventName, EventDelegateCallback callback) {
    if (eventName.empty() || !callback) return;
    auto it = m_EventDict.find(eventName);
    if (it == m_EventDict.end()) {
        auto list = std::make_shared<CallbackList>();
        list->push_back(std::make_shared<Entry>(Entry{std::move(callback)}));
        m_EventDict.emplace(std::string(eventName), std::move(list));
        return;
    }
    Writable(it->second).push_back(std::make_shared<Entry>(Entry{std::move(callback)}));
}

void EventManager::RemoveEvent(std::string_view eventName, const EventDelegateCallback& callback) {
    auto it = m_EventDict.find(eventName);
    if (it == m_EventDict.end()) return;
    const CallbackList& current = *it->second;
    // Searching from the back finds the newest match: with A, B, A registered, removing A erases
    // index 2 and leaves A, B.
    for (size_t i = current.size(); i-- > 0;) {
        if (!(current[i]->callback == callback)) continue;
        // Erasing alone would not stop a running publication, whose snapshot may still contain
        // this entry; the flag does.
        current[i]->removed = true;
        CallbackList& list = Writable(it->second);
        list.erase(list.begin() + std::ptrdiff_t(i));
        if (list.empty()) m_EventDict.erase(it);
        return;
    }
}

void EventManager::TriggerEvent(std::string_view eventName, std::any value) {
    Dispatch(eventName, std::move(value), std::nullopt);
}

void EventManager::TriggerEvent(std::string_view eventName, std::vector<std::any> values) {
    Dispatch(eventName, {}, std::move(values));
}

void EventManager::Dispatch(std::string_view eventName, std::any value,
                            std::optional<std::vector<std::any>> values) {
    auto it = m_EventDict.find(eventName);
    if (it == m_EventDict.end()) return;
    // Holding the list keeps it alive and unchanged even if a callback unsubscribes everything.
    const std::shared_ptr<const CallbackList> snapshot = it->second;
    const EventInfo info{std::string(eventName), std::move(value), std::move(values)};
    for (const auto& entry : *snapshot)
        if (!entry->removed) entry->callback(info);
}

void EventManager::RemoveAllEvent() {
    // Flags must be set before the clear, because a snapshot outlives the dictionary and would
    // otherwise still call these entries.
    for (auto& [name, list] : m_EventDict)
        for (auto& entry : *list) entry->removed = true;
    m_EventDict.clear();
}

size_t EventManager::CallbackCount(std::string_view eventName) const {
    auto it = m_EventDict.find(eventName);
    return it == m_EventDict.end() ? 0 : it->second->size();
}

}  // namespace ws
