#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::Root(size_t i) const {
    return i < m_Roots.size() ? m_Roots[i].get() : nullptr;
}

namespace {
GameObject* FindIn(GameObject* go, std::string_view name) {
    if (go->Name() == name) return go;
    for (size_t i = 0; i < go->ChildCount(); ++i)
        if (GameObject* found = FindIn(go->Child(i), name)) return found;
    return nullptr;
}
}  // namespace

GameObject* Scene::FindByName(std::string_view name) const {
    for (const auto& root : m_Roots)
        if (GameObject* found = FindIn(root.get(), name)) return found;
    return nullptr;
}

void Scene::Load() {
    m_Loaded = true;
    std::vector<Handle<GameObject>> roots;
    for (const auto& r : m_Roots) roots.emplace_back(r.get());
    for (const auto& h : roots)
        if (GameObject* go = h.Get(); go && go->m_Scene == this) go->Refresh(false);
}

void Scene::Unload() {
    m_Loaded = false;
    // Everything is hidden first (OnDisable), then destroyed (OnDestroy), as one would expect of a
    // scene going away as a whole.
    std::vector<Handle<GameObject>> roots;
    for (const auto& r : m_Roots) roots.emplace_back(r.get());
    for (const auto& h : roots)
        if (GameObject* go = h.Get(); go && go->m_Scene == this) go->Refresh(false);
    // OnDestroy may create objects here too; they go with the rest. The cap only guards against a
    // hook that keeps creating.
    for (int guard = 0; !m_Roots.empty() && guard < 1000000; ++guard)
        Object::DestroyImmediate(m_Roots.front().get());
    if (!m_Roots.empty()) {
        Log::Error("scene", "scene \"" + m_Name + "\" kept creating objects while being unloaded");
        m_Roots.clear();
    }
}

}  // namespace engine
