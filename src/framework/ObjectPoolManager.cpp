/*
 * Files idle objects in one queue per cleaned name, with the pool's own object as their parent.
 * Push adds at the back and Get takes from the front, both after dropping handles whose objects
 * have died. An object must be pushed again after use to become available once more.
 */
#include "framework/ObjectPoolManager.h"

#include <algorithm>
#include <utility>

namespace ws {

namespace {
// "Coin(Clone)(Clone) " -> "Coin": every "(Clone)" removed, then surrounding white space trimmed.
std::string PoolName(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    // The search resumes at the cut, where a following "(Clone)" now begins: "Coin(Clone)(Clone)"
    // is cut at index 4 twice.
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at))
        name.erase(at, kClone.size());
    const char* space = " \t\n\r\f\v";
    size_t first = name.find_first_not_of(space);
    // A name with nothing left is filed under the empty string.
    if (first == std::string::npos) return {};
    size_t last = name.find_last_not_of(space);
    return name.substr(first, last - first + 1);
}

// Destroyed objects leave dead handles behind; they are never handed out nor counted.
void DropDead(std::deque<engine::Handle<engine::GameObject>>& queue) {
    std::erase_if(queue, [](const engine::Handle<engine::GameObject>& h) { return !h; });
}
}  // namespace

void ObjectPoolManager::Push(engine::GameObject* go) {
    // Pushing the pool's own object would deactivate it and make it its own parent.
    if (!go || go == GetGameObject()) return;
    go->SetActive(false);
    // Renaming comes before the lookup, so the object and its queue carry the same name.
    go->SetName(PoolName(go->Name()));
    auto it = m_QueueObjData.find(go->Name());
    if (it == m_QueueObjData.end()) it = m_QueueObjData.emplace(go->Name(), Queue()).first;
    Queue& queue = it->second;
    // Dead handles must go before the size check, or they would take up some of the ten places.
    DropDead(queue);
    // Filing the same object twice would hand it out to two users later.
    if (std::find(queue.begin(), queue.end(), go->GetHandle()) != queue.end()) return;
    if (queue.size() >= kMaxPerName) {
        engine::Object::Destroy(go);
        return;
    }
    queue.push_back(go->GetHandle());
    go->SetParent(GetGameObject(), false);
}

engine::GameObject* ObjectPoolManager::Get(std::string_view ObjName) {
    auto it = m_QueueObjData.find(ObjName);
    if (it == m_QueueObjData.end()) return nullptr;
    Queue& queue = it->second;
    DropDead(queue);
    if (queue.empty()) return nullptr;
    engine::GameObject* go = queue.front().Get();
    queue.pop_front();
    // The parent is unchanged here. A caller that keeps the object must move it elsewhere, since
    // ClearPoolData destroys every child of the pool.
    go->SetActive(true);
    return go;
}

void ObjectPoolManager::ClearPoolData() {
    engine::GameObject* self = GetGameObject();
    // Going from the last child down keeps the remaining indexes valid even if a child leaves the
    // list at once.
    for (size_t i = self ? self->ChildCount() : 0; i-- > 0;) engine::Object::Destroy(self->Child(i));
    m_QueueObjData.clear();
}

size_t ObjectPoolManager::Count(std::string_view ObjName) const {
    auto it = m_QueueObjData.find(ObjName);
    if (it == m_QueueObjData.end()) return 0;
    // Being const, this skips dead handles without removing them.
    return size_t(std::count_if(it->second.begin(), it->second.end(),
                                [](const engine::Handle<engine::GameObject>& h) { return bool(h); }));
}

}  // namespace ws
