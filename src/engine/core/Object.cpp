/*
 * Gives each object a handle slot for its lifetime and routes destruction, either queued on the
 * engine or done at once. Releasing a slot changes its generation before the index becomes
 * reusable, so handles to the old object do not match the next one.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Object::Object() {
    auto& slots = HandleTable::s_Slots;
    auto& free = HandleTable::s_Free;
    if (!free.empty()) {
        m_Slot = free.back();
        free.pop_back();
    } else {
        m_Slot = uint32_t(slots.size());
        slots.emplace_back();
    }
    // Taken after emplace_back, which may move the slots.
    HandleTable::Slot& s = slots[m_Slot];
    s.object = this;
    m_Generation = s.generation;
}

Object::~Object() {
    ReleaseSlot();
}

void Object::ReleaseSlot() {
    if (m_SlotReleased) return;
    m_SlotReleased = true;
    HandleTable::Slot& s = HandleTable::s_Slots[m_Slot];
    s.object = nullptr;
    // Skips 0 on wrap-around, since default handles carry generation 0.
    if (++s.generation == 0) s.generation = 1;
    HandleTable::s_Free.push_back(m_Slot);
}

void Object::Destroy(Object* object) {
    // A repeated request is ignored, so an object is queued once.
    if (!object || object->m_DestroyRequested) return;
    Engine* engine = Engine::Instance();
    // With no engine there is no queue to wait in.
    if (!engine) {
        DestroyImmediate(object);
        return;
    }
    object->m_DestroyRequested = true;
    if (auto* go = dynamic_cast<GameObject*>(object))
        go->RefreshDoom();
    else
        object->m_Doomed = true;
    engine->QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->DestroyNow();
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->GetGameObject()) c->GetGameObject()->RemoveComponentNow(c);
    } else {
        Log::Error("object", "DestroyImmediate on an object that is neither a GameObject nor a Component");
    }
}

}  // namespace engine
