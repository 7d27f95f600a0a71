#pragma once
// Templates: builder functions registered by path ("Prefabs/LoadingPanel") that make a fresh object
// tree and wire its component fields. The tree wakes (Awake, OnEnable) only once it is complete and
// in place. The root of an instance is named after the path's last segment plus "(Clone)".
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

class Templates {
public:
    // Fills the given root: add children and components, set fields.
    using Builder = std::function<void(GameObject& root)>;

    // Registers (or replaces) a template; TT is the kind of Transform its root gets.
    template <class TT = engine::Transform>
    static void Register(std::string path, Builder builder) {
        static_assert(std::is_base_of_v<engine::Transform, TT>, "TT must be a Transform");
        Add(std::move(path), std::move(builder), [] { return std::unique_ptr<engine::Transform>(new TT()); });
    }
    static bool Has(std::string_view path);
    static void Unregister(std::string_view path);
    // Forgets every template (tests).
    static void Clear();

    // A new instance under `parent` (null: a root of the active scene); null and a log line for an
    // unknown path. Local placement values of the root are kept as the builder set them.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
    // A new instance from a builder that was not registered; the root is named `name` + "(Clone)".
    template <class TT = engine::Transform>
    static GameObject* Instantiate(const Builder& builder, GameObject* parent = nullptr,
                                   std::string name = "GameObject") {
        return Build(
            builder, [] { return std::unique_ptr<engine::Transform>(new TT()); }, parent,
            std::move(name) + "(Clone)");
    }

private:
    using RootFactory = std::unique_ptr<engine::Transform> (*)();
    static void Add(std::string path, Builder builder, RootFactory factory);
    static GameObject* Build(const Builder& builder, RootFactory factory, GameObject* parent,
                             std::string name);
};

}  // namespace engine
