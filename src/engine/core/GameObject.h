#pragma once
// GameObject: a named node of the scene tree. A Scene owns its roots, an object owns its children and
// its components (all through unique_ptr); every other reference is a Handle<T>.
//
//   auto* board = engine::GameObject::Create("Board");           // root of the active scene
//   auto* cell = engine::GameObject::Create("Cell", board);      // child of board
//   cell->GetTransform()->SetLocalPosition({120, 0, 0});
//   CellView* view = cell->AddComponent<CellView>();             // Awake and OnEnable run here
//   engine::Handle<CellView> weak(view);                         // keep this across frames
//   auto* ui = engine::GameObject::Create<RectTransform>("Panel", canvas);  // UI objects
//   engine::Object::Destroy(board);                              // freed at the end of the frame
//   if (!weak) { /* gone */ }
//
// Hooks run only for objects that are active in a loaded scene: an object built inside a template or
// scene builder wakes (Awake, OnEnable) when the finished tree is put in place.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class SceneManager;
class Templates;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an object under `parent`, or as a root of the active scene when parent is null.
    // TT is the kind of Transform it gets. Null (logged) when no Engine exists.
    template <class TT = engine::Transform>
    static GameObject* Create(std::string name, GameObject* parent = nullptr) {
        static_assert(std::is_base_of_v<engine::Transform, TT>, "TT must be a Transform");
        return CreateWith(std::move(name), parent, std::make_unique<TT>());
    }

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // Shows or hides the object; OnEnable/OnDisable follow the change through the hierarchy.
    void SetActive(bool active);
    bool ActiveSelf() const { return m_ActiveSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }

    GameObject* Parent() const { return m_Parent; }
    // Moves the object under `parent` (null: a root of its scene), last among its siblings.
    // worldPositionStays keeps its world placement; false keeps the local values. False on a cycle.
    bool SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return m_Children.size(); }
    // The i-th child, or null when out of range.
    GameObject* Child(size_t i) const { return i < m_Children.size() ? m_Children[i].get() : nullptr; }
    // Position among the siblings (or among the scene's roots).
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }

    // Descendant by relative path "a/b/c" (first match at each level), or null.
    GameObject* Find(std::string_view path) const;
    // Object by absolute path "Root/child/..." in the active scene, then the persistent one; or null.
    static GameObject* FindByPath(std::string_view path);
    // The scene that holds this object.
    engine::Scene* GetScene() const { return m_Scene; }

    engine::Transform* GetTransform() const { return m_Transform; }
    // The transform as TT (e.g. RectTransform), or null when it is another kind.
    template <class TT>
    TT* TransformAs() const {
        return dynamic_cast<TT*>(m_Transform);
    }

    // Attaches a new T built from args; on an active object Awake and OnEnable run before it returns.
    // Null if the object is being destroyed or the component destroyed itself while waking.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "T must be a Component");
        static_assert(!std::is_base_of_v<engine::Transform, T>, "the Transform comes with Create");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        return Attach(std::move(c)) ? raw : nullptr;
    }
    // First component of type T (or derived from it), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Every component of type T, in order.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // First T on this object or a descendant (depth first); inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_Children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Every T on this object and its descendants (depth first).
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // First T on this object or an ancestor, or null.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_Parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    size_t ComponentCount() const { return m_Components.size(); }
    Component* ComponentAt(size_t i) const {
        return i < m_Components.size() ? m_Components[i].get() : nullptr;
    }

    Handle<GameObject> GetHandle() const { return Handle<GameObject>(this); }

    // Keeps the object's whole tree (from its root) alive across scene changes.
    static void DontDestroyOnLoad(GameObject* object);

private:
    friend class Object;
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class Templates;
    explicit GameObject(std::string name) : m_Name(std::move(name)) {}

    static GameObject* CreateWith(std::string name, GameObject* parent, std::unique_ptr<engine::Transform> t);
    static GameObject* CreateIn(std::string name, engine::Scene* scene, GameObject* parent,
                                std::unique_ptr<engine::Transform> t);
    bool Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : m_Children) child->CollectInChildren(out, includeInactive);
    }

    // Recomputes active/live state and runs the hooks that the change calls for, then does the
    // children (always when `force`, otherwise only if this object's state changed).
    void Refresh(bool force);
    void Wake();
    void Sleep();
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void RefreshDoom();
    void MarkDestroying();
    void CallOnDestroy();
    void DestroyNow();
    void RemoveComponentNow(Component* c);
    void SetSceneRecursive(engine::Scene* scene);
    void MoveToScene(engine::Scene* scene);
    std::vector<std::unique_ptr<GameObject>>& OwnerList() const;
    std::unique_ptr<GameObject> Detach();
    std::vector<Handle<GameObject>> ChildHandles() const;

    std::string m_Name;
    engine::Scene* m_Scene = nullptr;
    GameObject* m_Parent = nullptr;
    engine::Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;  // [0] is the Transform
    std::vector<std::unique_ptr<GameObject>> m_Children;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Live = false;  // active in hierarchy, in a loaded scene, not being destroyed
    bool m_Destroying = false;
};

template <class T>
T* Component::GetComponent() const {
    return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr;
}

}  // namespace engine
