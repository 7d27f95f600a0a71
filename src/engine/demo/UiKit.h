#pragma once
// Small builders for the demo screens: rects placed by anchors, skinned images, labels and buttons.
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

namespace demo {

// An HTML colour ("#RRGGBB"); opaque magenta (logged) for anything unreadable, so a typo shows.
Color Hex(const char* hex);

// A packaged PNG as a sprite, with the 9-slice borders of the .json beside it when there is one
// ({"border": {"left", "top", "right", "bottom"}} in pixels). Cached; null (logged) when missing.
std::shared_ptr<Sprite> LoadSprite(const std::string& pngPath);

// A rect with both anchors at `anchor`, pivoting on its centre unless a pivot is given.
GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size);
// A rect stretched over its parent, inset by the given margins (canvas units).
GameObject* MakeStretch(const std::string& name, GameObject* parent, float left = 0, float right = 0,
                        float top = 0, float bottom = 0);
// A rect spanning the parent's width (inset left/right), `height` tall, its top `top` below the
// parent's top.
GameObject* MakeRow(const std::string& name, GameObject* parent, float top, float height, float inset = 0);

// An image of a packaged sprite (sliced when it has borders); a plain colour rect for an empty path.
Image* AddImage(GameObject* go, const std::string& spritePath, Color color = Color::White());
// A label in the game's font (Quicksand Bold unless `font` says otherwise).
Text* AddText(GameObject* go, const std::string& text, int size, Color color,
              TextAnchor align = TextAnchor::MiddleCenter, const std::string& font = "");

RectTransform* RectOf(GameObject* go);

// A skinned button: sliced background, centred caption, the squeeze feel. Returns the button object;
// `button` (optional) receives the Button.
GameObject* MakeButton(const std::string& name, GameObject* parent, const std::string& skin,
                       const std::string& caption, int captionSize, Vec2 anchor, Vec2 pos, Vec2 size,
                       Button** button = nullptr);

}  // namespace demo
}  // namespace engine
