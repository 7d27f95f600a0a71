#pragma once
// The one look every dialog shares, on the 1080 x 1920 reference canvas: a dimmed full-screen
// backdrop that swallows taps, a white rounded card with a soft shadow, a coloured title ribbon
// across its top edge, and a round close button on its top-right corner.
//
//   UIManager::RegisterUI(UIPath::SettingPanel, [](engine::GameObject& root) {
//       root.AddComponent<SettingPanel>();                       // first: the frame wires to it
//       DialogFrame frame = MakeDialogFrame(root, "Settings", {835, 1040});
//       ... lay the dialog out inside frame.body; buttons with MakeButton and a DialogSkin,
//       texts with AddText and a DialogInk colour ...
//   });
//
// When the root already carries the dialog's UIBase, the frame sets its m_Content to the card (what
// the opening and closing animations move) and makes the close button close the dialog through
// UIManager. Without a title there is no ribbon; without `closeButton` no close button.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;

struct DialogFrame {
    engine::GameObject* backdrop = nullptr;
    // The card with everything on it; animated as the dialog's content.
    engine::GameObject* content = nullptr;
    // The area inside the card below the ribbon, inset from the card's edges; build here.
    engine::GameObject* body = nullptr;
    engine::Text* title = nullptr;
    ButtonTouchEffect* close = nullptr;
};

// Card size in canvas units; the ribbon and the close button sit on its top edge.
DialogFrame MakeDialogFrame(engine::GameObject& root, const std::string& title, engine::Vec2 cardSize,
                            bool closeButton = true);

// Button skins of the dialog look (for MakeButton): the green main action, a blue second choice,
// and the round skin of the close button.
namespace DialogSkin {
inline constexpr const char* Action = "Textures/ui/button.png";
inline constexpr const char* Secondary = "Textures/skins/theme_2/CommonFilletBtn.png";
inline constexpr const char* Round = "Textures/skins/theme_3/CommonCircleBtn.png";
}  // namespace DialogSkin

// Ink colours of the dialog look, for the dialogs' own texts.
namespace DialogInk {
inline constexpr engine::Color Text = engine::Color::FromRgb(0x3D2F73);
inline constexpr engine::Color Soft = engine::Color::FromRgb(0x8A80AD);
inline constexpr engine::Color Heading = engine::Color::FromRgb(0x6A4FC8);
inline constexpr engine::Color Well = engine::Color::FromRgb(0xF1ECFF);
}  // namespace DialogInk

}  // namespace ws
