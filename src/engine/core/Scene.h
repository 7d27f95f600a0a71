#pragma once
// Scene: owns a list of root GameObjects. The SceneManager owns the scenes; do not keep a Scene&
// across a scene change (the old scene is freed).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }
    // False while the scene is being built or torn down; hooks run only in loaded scenes.
    bool IsLoaded() const { return m_Loaded; }
    size_t RootCount() const { return m_Roots.size(); }
    // The i-th root object, or null.
    GameObject* Root(size_t i) const;
    // First object with this name anywhere in the scene (depth first), or null.
    GameObject* FindByName(std::string_view name) const;

private:
    friend class GameObject;
    friend class SceneManager;
    Scene(std::string name, bool loaded) : m_Name(std::move(name)), m_Loaded(loaded) {}
    // Marks the scene loaded and wakes its objects.
    void Load();
    // Runs OnDisable and OnDestroy for every object and frees them; the scene ends empty.
    void Unload();

    std::string m_Name;
    bool m_Loaded;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};

}  // namespace engine
