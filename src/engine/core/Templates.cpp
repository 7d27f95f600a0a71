/*
 * Keeps a process-wide table of builder functions by path and turns them into object trees.
 * Instantiate looks an entry up, derives the object's name and hands over to Build, which creates
 * the root in the staging scene, runs the builder on it and only then moves the tree under its
 * parent or into the active scene. Registration needs no engine, but building does.
 */
#include "engine/core/Templates.h"

#include <exception>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {
struct Entry {
    Templates::Builder builder;
    std::unique_ptr<engine::Transform> (*factory)();
};
// Created on the first call, so templates can be added during static initialisation, whatever the
// order.
std::unordered_map<std::string, Entry>& Registry() {
    static std::unordered_map<std::string, Entry> registry;
    return registry;
}
}  // namespace

void Templates::Add(std::string path, Builder builder, RootFactory factory) {
    Registry()[std::move(path)] = Entry{std::move(builder), factory};
}

bool Templates::Has(std::string_view path) {
    return Registry().count(std::string(path)) != 0;
}

void Templates::Unregister(std::string_view path) {
    Registry().erase(std::string(path));
}

void Templates::Clear() {
    Registry().clear();
}

GameObject* Templates::Instantiate(std::string_view path, GameObject* parent) {
    auto it = Registry().find(std::string(path));
    if (it == Registry().end()) {
        Log::Error("templates", "no template \"" + std::string(path) + "\"");
        return nullptr;
    }
    // The last path segment names the object: "ui/Button" becomes "Button(Clone)", and a path
    // without a slash is used whole.
    size_t slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    Entry entry = it->second;  // a copy: the builder may register templates
    return Build(entry.builder, entry.factory, parent, name + "(Clone)");
}

GameObject* Templates::Build(const Builder& builder, RootFactory factory, GameObject* parent,
                             std::string name) {
    Engine* engine = Engine::Instance();
    if (!engine) {
        Log::Error("templates", "cannot instantiate \"" + name + "\": no engine is running");
        return nullptr;
    }
    // Handles are used because the builder may destroy the parent or the root, which would leave
    // the raw pointers dangling.
    Handle<GameObject> parentHandle(parent);
    // Built in the staging scene, which is never loaded: nothing wakes until the tree is complete.
    GameObject* root = GameObject::CreateIn(name, &engine->Scenes().StagingScene(), nullptr, factory());
    Handle<GameObject> handle(root);
    try {
        if (builder) builder(*root);
    } catch (const std::exception& e) {
        Log::Error("templates", "builder of \"" + name + "\" threw: " + e.what());
        Object::DestroyImmediate(handle.Get());
        return nullptr;
    } catch (...) {
        Log::Error("templates", "builder of \"" + name + "\" threw");
        Object::DestroyImmediate(handle.Get());
        return nullptr;
    }
    // Must precede the uses of root below. A builder that destroyed its own root yields null
    // without a log line.
    if (!handle) return nullptr;
    if (parent && !parentHandle) {
        Log::Error("templates", "the parent of \"" + name + "\" was destroyed while it was built");
        Object::DestroyImmediate(handle.Get());
        return nullptr;
    }
    if (parent) {
        // A refused parent discards the tree, so it does not stay behind in the staging scene.
        if (!root->SetParent(parent, false)) {
            Object::DestroyImmediate(handle.Get());
            return nullptr;
        }
    } else {
        root->MoveToScene(&engine->Scenes().ActiveScene());
    }
    return handle.Get();  // null if a component destroyed the object while waking
}

}  // namespace engine
