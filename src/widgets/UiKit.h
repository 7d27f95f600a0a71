#pragma once
// Small builders for the screens and dialogs: rects placed by anchors, skinned images, labels and
// buttons. The standard dialog frame is dialogs/DialogFrame.h.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/text/TextLayout.h"

namespace engine {
struct Sprite;
class Image;
class Text;
class Font;
class RectTransform;
class Button;
}  // namespace engine

namespace ws {

// An HTML colour ("#RRGGBB"); opaque magenta (logged) for anything unreadable, so a typo shows.
engine::Color Hex(const char* hex);

// A packaged PNG as a sprite, with the 9-slice borders of the .json beside it when there is one
// ({"border": {"left", "top", "right", "bottom"}} in pixels). Cached; null (logged) when missing.
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& pngPath);

// A rect with both anchors at `anchor`, pivoting on its centre unless a pivot is given.
engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                             engine::Vec2 pos, engine::Vec2 size);
engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                             engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size);
// A rect stretched over its parent, inset by the given margins (canvas units).
engine::GameObject* MakeStretch(const std::string& name, engine::GameObject* parent, float left = 0,
                                float right = 0, float top = 0, float bottom = 0);
// A rect spanning the parent's width (inset left/right), `height` tall, its top `top` below the
// parent's top.
engine::GameObject* MakeRow(const std::string& name, engine::GameObject* parent, float top, float height,
                            float inset = 0);

// An image of a packaged sprite (sliced when it has borders); a plain colour rect for an empty path.
engine::Image* AddImage(engine::GameObject* go, const std::string& spritePath,
                        engine::Color color = engine::Color::White());
// A label in the game's font (Quicksand Bold unless `font` says otherwise).
engine::Text* AddText(engine::GameObject* go, const std::string& text, int size, engine::Color color,
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                      const std::string& font = "");

engine::RectTransform* RectOf(engine::GameObject* go);

// Sets a label and the soft copy laid under it as its drop shadow (a sibling named "Shadow", as the
// dialog ribbon and the level screen's captions have), so the copy never shows an old text.
void SetShadowedText(engine::Text* label, const std::string& text);

// A new instance of the UI template at `path` under `parent`, registering `builder` for it first
// when the path is unknown (a test may have cleared the templates). Null (logged) when it fails.
engine::GameObject* InstantiateUi(const char* path, engine::GameObject* parent,
                                  const std::function<void(engine::GameObject&)>& builder);

// A root canvas on the UI sorting layer, scaled against the 1080 x 1920 reference (width and height
// weighed equally).
engine::GameObject* MakeCanvas(const std::string& name);

// The smallest comfortable touch target on the 1080 x 1920 reference: 48 dp on a phone 1080 pixels
// (about 411 dp) wide.
inline constexpr float kMinTouch = 126;

// Widens what takes the taps of `go` to at least `minSize`, centred on it, with an invisible child;
// the picture keeps its size. Nothing when `go` is already that large.
void EnsureTouchSize(engine::GameObject* go, engine::Vec2 minSize = {kMinTouch, kMinTouch});

// A skinned button: sliced background, centred caption, and a ButtonTouchEffect for the squeeze, the
// click sound and the tap guard; wire clicks through its AddListener. A button drawn smaller than
// kMinTouch still takes taps over kMinTouch (EnsureTouchSize). Returns the button object; `button`
// (optional) receives the Button.
engine::GameObject* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& skin,
                               const std::string& caption, int captionSize, engine::Vec2 anchor,
                               engine::Vec2 pos, engine::Vec2 size, engine::Button** button = nullptr);

}  // namespace ws
