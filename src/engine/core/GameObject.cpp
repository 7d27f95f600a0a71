/*
 * Builds, moves, hides and destroys the nodes of the scene tree, and runs component hooks as their
 * state changes. Refresh derives m_ActiveInHierarchy and m_Live from the parent or scene, then
 * calls Wake or Sleep, which go through EnableComponent and DisableComponent to the engine's
 * update list. Structural changes move the owning unique_ptr from one list to another, then bring
 * the doomed flags, the transforms and the live state up to date. A hook may destroy the object
 * whose method is running, so methods that go on after one hold a Handle to themselves and test it
 * before touching members again.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/internal/RoutineScheduler.h"

namespace engine {

// Popping one element at a time fixes the order, which std::vector's own destructor leaves
// unspecified.
GameObject::~GameObject() {
    ReleaseSlot();
    // Children first, then components from last to first, so the Transform goes last.
    while (!m_Children.empty()) m_Children.pop_back();
    while (!m_Components.empty()) m_Components.pop_back();
}

GameObject* GameObject::CreateWith(std::string name, GameObject* parent,
                                   std::unique_ptr<engine::Transform> t) {
    Engine* engine = Engine::Instance();
    if (!engine) {
        Log::Error("scene", "cannot create \"" + name + "\": no engine is running");
        return nullptr;
    }
    // A child takes its parent's scene, which need not be the active one.
    engine::Scene* scene = parent ? parent->m_Scene : &engine->Scenes().ActiveScene();
    return CreateIn(std::move(name), scene, parent, std::move(t));
}

// Needs a scene when parent is null. The Transform goes in first, so it is component 0. In a live
// place Refresh wakes the object at once; elsewhere m_Live stays false and no hook runs. The
// result is read back through the handle, so it is null if a hook destroyed the object.
GameObject* GameObject::CreateIn(std::string name, engine::Scene* scene, GameObject* parent,
                                 std::unique_ptr<engine::Transform> t) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    t->m_GameObject = go;
    go->m_Transform = t.get();
    go->m_Components.push_back(std::move(t));
    go->m_Scene = scene;
    go->m_Parent = parent;
    // An object created under a parent that awaits destruction shares its fate from the start.
    go->m_Doomed = parent && parent->m_Doomed;
    go->m_Transform->m_Doomed = go->m_Doomed;
    (parent ? parent->m_Children : scene->m_Roots).push_back(std::move(owned));
    Handle<GameObject> self(go);
    go->Refresh(true);
    return self.Get();
}

bool GameObject::Attach(std::unique_ptr<Component> c) {
    if (m_Destroying) {
        Log::Error("scene", "cannot add a component to \"" + m_Name + "\" while it is being destroyed");
        return false;
    }
    Component* raw = c.get();
    raw->m_GameObject = this;
    raw->m_Doomed = m_Doomed;
    m_Components.push_back(std::move(c));
    // Not live yet: Wake will run Awake and OnEnable later.
    if (!m_Live) return true;
    Handle<Component> h(raw);
    // Set before the call, so hiding and showing the object from inside Awake cannot run Awake
    // twice.
    raw->m_Awoken = true;
    raw->Call(Component::Hook::Awake);
    if (!h) return false;
    // Awake may have hidden the object, or a nested Wake may have enabled the component already,
    // so all three flags are read again.
    if (raw->m_Enabled && !raw->m_Active && m_Live) EnableComponent(raw);
    return bool(h);
}

// Changes only the object's own flag. Under a hidden parent, SetActive(true) sets m_ActiveSelf,
// but Refresh still computes active as false and no hook runs.
void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    Refresh(false);
}

// A root counts its missing parent as active and takes liveness from its scene's m_Loaded. An
// active object in an unloaded scene thus gets active true, live false. Its own hooks run before
// those of its children, both when waking and when going to sleep.
void GameObject::Refresh(bool force) {
    bool parentActive = m_Parent ? m_Parent->m_ActiveInHierarchy : true;
    bool parentLive = m_Parent ? m_Parent->m_Live : (m_Scene && m_Scene->m_Loaded);
    bool active = m_ActiveSelf && parentActive;
    bool live = active && parentLive && !m_Destroying;
    bool changed = active != m_ActiveInHierarchy || live != m_Live;
    m_ActiveInHierarchy = active;
    Handle<GameObject> self(this);
    if (live != m_Live) {
        // Stored before the hooks run: Attach and nested Refresh calls made by a hook must see the
        // new state.
        m_Live = live;
        if (live)
            Wake();
        else
            Sleep();
        if (!self) return;
    }
    if (!changed && !force) return;
    if (m_Children.empty()) return;
    for (const Handle<GameObject>& h : ChildHandles()) {
        GameObject* child = h.Get();
        // A hook may have moved the child elsewhere; its new parent is then responsible for it.
        if (child && child->m_Parent == this) child->Refresh(force);
        if (!self) return;
    }
}

std::vector<Handle<GameObject>> GameObject::ChildHandles() const {
    std::vector<Handle<GameObject>> out;
    out.reserve(m_Children.size());
    for (const auto& c : m_Children) out.emplace_back(c.get());
    return out;
}

// Components added by a hook are missing from the snapshot, but m_Live is already true, so Attach
// wakes them itself.
void GameObject::Wake() {
    // Hooks may change anything, so walk a snapshot and re-check after every call.
    Handle<GameObject> self(this);
    std::vector<Handle<Component>> comps;
    comps.reserve(m_Components.size());
    for (const auto& c : m_Components) comps.emplace_back(c.get());
    for (const Handle<Component>& h : comps) {
        // If a hook hid the object, the nested Sleep has done its work and this walk must not
        // enable anything more.
        if (!self || !m_Live) return;
        Component* c = h.Get();
        if (!c || c->m_GameObject != this) continue;
        if (!c->m_Awoken) {
            c->m_Awoken = true;
            c->Call(Component::Hook::Awake);
            if (!self || !m_Live || !h) continue;
        }
        if (c->m_Enabled && !c->m_Active) EnableComponent(c);
    }
}

// The second walk looks at m_RoutineCount and not at m_Active, so it also ends routines of
// components that were disabled before.
void GameObject::Sleep() {
    Handle<GameObject> self(this);
    std::vector<Handle<Component>> comps;
    comps.reserve(m_Components.size());
    for (const auto& c : m_Components) comps.emplace_back(c.get());
    for (const Handle<Component>& h : comps) {
        if (!self || m_Live) return;
        Component* c = h.Get();
        if (c && c->m_GameObject == this && c->m_Active) DisableComponent(c);
    }
    // Routines belong to an active object; hiding it ends them.
    for (const Handle<Component>& h : comps) {
        if (!self || m_Live) return;
        if (Component* c = h.Get(); c && c->m_RoutineCount > 0) c->StopAllCoroutines();
    }
}

// Joins the update list before OnEnable runs. RunPass skips a component until RunStarts has set
// m_Started, so Start comes before the first Update; a component enabled again after that is not
// queued.
void GameObject::EnableComponent(Component* c) {
    Engine* engine = Engine::Instance();
    c->m_Active = true;
    if (engine && c->m_Updates) {
        engine->AddBehaviour(c);
        if (!c->m_Started) engine->QueueStart(c);
    }
    c->Call(Component::Hook::OnEnable);
}

// RemoveBehaviour only nulls the list entry, so a pass in progress keeps its indices. An entry
// left in the start queue is dropped by RunStarts if the component is still inactive then.
void GameObject::DisableComponent(Component* c) {
    c->m_Active = false;
    if (Engine* engine = Engine::Instance(); engine && c->m_ListIndex >= 0) engine->RemoveBehaviour(c);
    c->Call(Component::Hook::OnDisable);
}

// Recomputed from the top down, never just set: a child moved out from under a doomed parent loses
// the mark unless its own destruction was requested.
void GameObject::RefreshDoom() {
    m_Doomed = m_DestroyRequested || (m_Parent && m_Parent->m_Doomed);
    for (auto& c : m_Components) c->m_Doomed = c->m_DestroyRequested || m_Doomed;
    for (auto& child : m_Children) child->RefreshDoom();
}

bool GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_Parent) return true;
    if (m_Destroying || (parent && parent->m_Destroying)) {
        Log::Error("scene",
                   "cannot re-parent \"" + m_Name + "\" while it or its new parent is being destroyed");
        return false;
    }
    // Starts at the new parent itself, so parent == this is caught as well.
    for (const GameObject* p = parent; p; p = p->m_Parent) {
        if (p == this) {
            Log::Error("scene", "cannot put \"" + m_Name + "\" under itself or one of its descendants");
            return false;
        }
    }
    engine::Transform* t = m_Transform;
    Vec3 worldPos, worldEuler, lossy;
    // Read before the move, while the old parent still determines the world values.
    if (worldPositionStays) {
        worldPos = t->Position();
        worldEuler = t->EulerAngles();
        lossy = t->LossyScale();
    }
    // Must come before m_Parent changes, because Detach finds the owning list through it. Until
    // the push_back below, this pointer alone keeps the object alive.
    std::unique_ptr<GameObject> owned = Detach();
    engine::Scene* scene = parent ? parent->m_Scene : m_Scene;
    m_Parent = parent;
    (parent ? parent->m_Children : scene->m_Roots).push_back(std::move(owned));
    if (scene != m_Scene) SetSceneRecursive(scene);
    RefreshDoom();
    t->m_WorldDirty = false;  // force the walk below to reach every descendant
    t->MarkWorldDirty();
    if (worldPositionStays) {
        t->SetEulerAngles(worldEuler);
        Vec3 ps = parent ? parent->m_Transform->LossyScale() : Vec3::One();
        // World scale 6 under a parent of scale 2 gives local scale 3. A parent scale of 0 has no
        // inverse, so the world value is used as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        t->SetLocalScale({div(lossy.x, ps.x), div(lossy.y, ps.y), div(lossy.z, ps.z)});
        t->SetPosition(worldPos);
    }
    Handle<GameObject> self(this);
    // Runs once tree and transform agree. If it destroys the object the result is false, though
    // the move was made.
    t->OnParentChanged();
    if (!self) return false;
    Refresh(false);
    return true;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::OwnerList() const {
    return m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
}

// Leaves m_Parent and m_Scene as they were; the caller updates them and must keep the result, or
// the object is freed.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

size_t GameObject::SiblingIndex() const {
    const auto& list = OwnerList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

// The index is the final position: moving A in A B C D to 2 erases it first, then inserts, giving
// B C A D. Larger values, such as SIZE_MAX, are clamped to the last place.
void GameObject::SetSiblingIndex(size_t index) {
    auto& list = OwnerList();
    size_t from = SiblingIndex();
    size_t to = std::min(index, list.size() - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> owned = std::move(list[from]);
    list.erase(list.begin() + std::ptrdiff_t(from));
    list.insert(list.begin() + std::ptrdiff_t(to), std::move(owned));
}

void GameObject::SetSceneRecursive(engine::Scene* scene) {
    m_Scene = scene;
    for (auto& c : m_Children) c->SetSceneRecursive(scene);
}

// Makes the object a root and keeps its local transform values. The forced Refresh makes
// descendants follow the new scene's m_Loaded too.
void GameObject::MoveToScene(engine::Scene* scene) {
    if (m_Scene == scene && !m_Parent) return;
    std::unique_ptr<GameObject> owned = Detach();
    m_Parent = nullptr;
    scene->m_Roots.push_back(std::move(owned));
    SetSceneRecursive(scene);
    RefreshDoom();
    m_Transform->m_WorldDirty = false;
    m_Transform->MarkWorldDirty();
    Refresh(true);
}

namespace {
// Cuts the first segment off path: "a/b/c" returns "a" and leaves "b/c"; "c" returns "c" and
// leaves path empty.
std::string_view NextSegment(std::string_view& path) {
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    return seg;
}
}  // namespace

// An empty path gives this object, which FindByPath relies on for a bare root name. Empty segments
// are skipped, so "a//b" equals "a/b". There is no backtracking: of two children named "a", only
// the first is searched for "b".
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        std::string_view seg = NextSegment(path);
        if (seg.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& c : at->m_Children)
            if (c->m_Name == seg) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

GameObject* GameObject::FindByPath(std::string_view path) {
    Engine* engine = Engine::Instance();
    if (!engine) return nullptr;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string_view rest = path;
    std::string_view first = NextSegment(rest);
    if (first.empty()) return nullptr;
    // Unlike the levels below, roots that share a name are tried in turn until one holds the rest
    // of the path.
    for (engine::Scene* scene : {&engine->Scenes().ActiveScene(), &engine->Scenes().PersistentScene()})
        for (const auto& root : scene->m_Roots)
            if (root->m_Name == first)
                if (GameObject* found = root->Find(rest)) return found;
    return nullptr;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    Engine* engine = Engine::Instance();
    if (!object || !engine) return;
    GameObject* root = object;
    while (root->m_Parent) root = root->m_Parent;
    if (root != object)
        Log::Debug("scene", "DontDestroyOnLoad on \"" + object->m_Name + "\" keeps its whole tree");
    root->MoveToScene(&engine->Scenes().PersistentScene());
}

// Marks the whole subtree before teardown hooks run, so Attach and SetParent refuse these objects
// and Refresh computes them as not live.
void GameObject::MarkDestroying() {
    m_Destroying = true;
    for (auto& c : m_Children) c->MarkDestroying();
}

void GameObject::CallOnDestroy() {
    Handle<GameObject> self(this);
    std::vector<Handle<Component>> comps;
    for (const auto& c : m_Components) comps.emplace_back(c.get());
    for (const Handle<Component>& h : comps) {
        Component* c = h.Get();
        // A component that never had Awake gets no OnDestroy either.
        if (!c || !c->m_Awoken || c->m_Removing) continue;
        c->m_Removing = true;  // OnDestroy once
        c->Call(Component::Hook::OnDestroy);
        if (!self) return;
    }
    for (const Handle<GameObject>& h : ChildHandles()) {
        if (GameObject* child = h.Get(); child && child->m_Parent == this) child->CallOnDestroy();
        if (!self) return;
    }
}

// The order matters: flags first, then OnDisable through the tree, then OnDestroy, and only then
// is the memory freed. A nested call from a hook stops at m_Destroying.
void GameObject::DestroyNow() {
    if (m_Destroying) return;
    Handle<GameObject> self(this);
    m_DestroyRequested = true;
    RefreshDoom();
    MarkDestroying();
    Refresh(true);  // OnDisable through the tree, routines stopped
    if (!self) return;
    CallOnDestroy();
    if (!self) return;
    std::unique_ptr<GameObject> owned = Detach();
    // Deletes this object; no member may be used afterwards.
    owned.reset();
}

void GameObject::RemoveComponentNow(Component* c) {
    if (c == m_Transform) {
        Log::Error("scene", "the Transform of \"" + m_Name + "\" cannot be destroyed");
        return;
    }
    // Stops a second removal requested from the component's own OnDisable or OnDestroy;
    // CallOnDestroy tests the same flag.
    if (c->m_Removing) return;
    c->m_Removing = true;
    Handle<Component> h(c);
    if (c->m_Active) DisableComponent(c);
    if (!h) return;
    c->StopAllCoroutines();
    if (c->m_Awoken) c->Call(Component::Hook::OnDestroy);
    if (!h) return;
    auto it =
        std::find_if(m_Components.begin(), m_Components.end(), [c](const auto& p) { return p.get() == c; });
    if (it != m_Components.end()) m_Components.erase(it);
}

}  // namespace engine
