#pragma once
// One entry of the themes dialog: the theme's preview when it is available (marked as chosen or as
// ready to choose), otherwise the level that opens it. Tapping an available entry chooses it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "themes/ThemeData.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Button;
}  // namespace engine

namespace ws {

class ThemeItem : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/ThemeItem";
    static constexpr float kWidth = 270, kHeight = 580;
    static void Register();

    // Set by the template.
    engine::Handle<engine::Image> BgImage;
    engine::Handle<engine::Text> LevelText, NameText;
    engine::Handle<engine::GameObject> Selected, UnLock, Locked;
    engine::Handle<engine::Button> m_Button;

    void InitUI(const ThemeData& theme, const std::string& currentThemeId);
    void Click();
    bool IsAvailable() const { return m_Available; }
    const ThemeData& Data() const { return m_ThemeData; }

private:
    ThemeData m_ThemeData;
    bool m_Available = false;
};

}  // namespace ws
