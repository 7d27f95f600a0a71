#pragma once
// Keeps idle copies of often made objects (flying coins, letters) to hand out again instead of
// building new ones. Pooled objects wait inactive under the pool's own object, at most 10 per name.
//
//   ObjectPoolManager::Instance().Push(coin);                 // "Coin(Clone)" is filed as "Coin"
//   engine::GameObject* again = ObjectPoolManager::Instance().Get("Coin");  // active, or null
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/ComponentSingleton.h"

namespace ws {

class ObjectPoolManager : public ComponentSingleton<ObjectPoolManager> {
public:
    // Most idle objects kept per name.
    static constexpr size_t kMaxPerName = 10;

    // Deactivates the object and files it under its name without "(Clone)"; destroys it instead
    // when that name already has kMaxPerName waiting. Ignored for null or an object already waiting.
    void Push(engine::GameObject* go);
    // The oldest idle object of that name, activated; null when none waits.
    engine::GameObject* Get(std::string_view ObjName);
    // Destroys every pooled object and forgets all names.
    void ClearPoolData();

    // Idle objects waiting under a name.
    size_t Count(std::string_view ObjName) const;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    using Queue = std::deque<engine::Handle<engine::GameObject>>;
    // Handles, because a pooled object may still be destroyed by someone else while it waits.
    std::unordered_map<std::string, Queue, KeyHash, std::equal_to<>> m_QueueObjData;
};

}  // namespace ws
