/*
 * Builds UI objects in layers: the rect builders create and place an object, AddImage and AddText
 * put graphics on it, and MakeButton combines them into a finished button. Builders return null
 * when creation fails, and the helpers that take an object or label accept null, so a failed step
 * passes through quietly. Skins come from LoadSprite, whose cache shares one sprite among its
 * users while it is alive.
 */
#include "widgets/UiKit.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/SkinBorder.h"

namespace ws {
using namespace engine;

Color Hex(const char* hex) {
    Color c;
    if (ParseHtmlColor(hex, c)) return c;
    // Building a string from a null pointer is undefined, hence the substitute text.
    Log::Warning("demo", std::string("bad colour ") + (hex ? hex : "(null)"));
    return {1, 0, 1, 1};
}

// The texture is fetched first because it decides whether a cached sprite may be reused. The
// caller must keep the returned pointer, since the cache alone does not keep the sprite alive.
std::shared_ptr<Sprite> LoadSprite(const std::string& pngPath) {
    // Held weakly, like the textures: a picture no screen shows any more is freed with its sprite.
    static std::unordered_map<std::string, std::weak_ptr<Sprite>> cache;
    auto texture = TextureCache::Instance().Get(pngPath);
    if (!texture) return nullptr;
    // A sprite whose texture is the cached one is still current (the cache may have been cleared).
    if (auto it = cache.find(pngPath); it != cache.end())
        if (auto alive = it->second.lock(); alive && alive->texture == texture) return alive;
    SpriteBorder border;
    // "skins/a.png" becomes "skins/a.json": exactly four characters are cut, so the path needs a
    // three-letter extension.
    std::string jsonPath = pngPath.substr(0, pngPath.size() - 4) + ".json";
    if (pngPath.size() > 4 && Assets::Exists(jsonPath)) {
        auto text = Assets::LoadText(jsonPath);
        std::string why;
        // A failed parse leaves the border at its defaults, so the sprite is still made, just
        // without slicing.
        if (!SkinBorder::Parse(text ? *text : std::string(), border, why))
            Log::Warning("demo", "no 9-slice border in " + jsonPath + ": " + why);
    }
    auto sprite =
        Sprite::Create(texture, UIRect{0, 0, float(texture->Width()), float(texture->Height())}, border);
    if (!sprite) return nullptr;
    sprite->name = pngPath;
    // Overwrites an entry that has expired or belongs to an earlier texture.
    cache[pngPath] = sprite;
    return sprite;
}

RectTransform* RectOf(GameObject* go) {
    return go ? go->TransformAs<RectTransform>() : nullptr;
}

GameObject* InstantiateUi(const char* path, GameObject* parent,
                          const std::function<void(GameObject&)>& builder) {
    // The builder counts only the first time a path is seen; a later call with a different builder
    // for the same path still gets the registered template.
    if (!Templates::Has(path)) Templates::Register<RectTransform>(path, builder);
    return Templates::Instantiate(path, parent);
}

GameObject* MakeCanvas(const std::string& name) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    if (!go) return nullptr;
    go->AddComponent<Canvas>()->SetSortingLayer(SortingLayer::UI);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);
    return go;
}

GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                     Vec2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    if (!go) return nullptr;
    auto* rt = RectOf(go);
    // With both anchors on one point the size delta is the actual size, independent of the
    // parent's.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return go;
}

GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    return MakeRect(name, parent, anchor, {0.5f, 0.5f}, pos, size);
}

GameObject* MakeStretch(const std::string& name, GameObject* parent, float left, float right, float top,
                        float bottom) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    if (!go) return nullptr;
    auto* rt = RectOf(go);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    // With stretched anchors the size delta is relative to the parent, so insets are negative.
    // Margins left 30, right 10, top 0, bottom 20 give a delta of (-40, -20) and shift the centre
    // by (10, 10).
    rt->SetSizeDelta({-(left + right), -(top + bottom)});
    rt->SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
    return go;
}

GameObject* MakeRow(const std::string& name, GameObject* parent, float top, float height, float inset) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    if (!go) return nullptr;
    auto* rt = RectOf(go);
    rt->SetAnchors({0, 1}, {1, 1});
    // The pivot sits on the top edge, so the offset below is measured to the row's top and
    // changing the height grows it downwards.
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({-2 * inset, height});
    rt->SetAnchoredPosition({0, -top});
    return go;
}

Image* AddImage(GameObject* go, const std::string& spritePath, Color color) {
    if (!go) return nullptr;
    auto* image = go->AddComponent<Image>();
    if (!image) return nullptr;
    image->SetColor(color);
    if (!spritePath.empty()) {
        auto sprite = LoadSprite(spritePath);
        if (sprite) {
            image->SetSprite(sprite);
            // Slicing needs a border; a sprite without one is drawn as a simple picture. If the
            // sprite failed to load, the image stays a plain colour rect.
            image->SetType(sprite->border.Any() ? Image::Type::Sliced : Image::Type::Simple);
        }
    }
    return image;
}

Text* AddText(GameObject* go, const std::string& text, int size, Color color, TextAnchor align,
              const std::string& font) {
    if (!go) return nullptr;
    auto* label = go->AddComponent<Text>();
    if (!label) return nullptr;
    if (!font.empty()) label->SetFont(Font::Load(font));
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(align);
    // Labels let taps through, so a caption does not take them from the button under it.
    label->SetRaycastTarget(false);
    return label;
}

GameObject* MakeButton(const std::string& name, GameObject* parent, const std::string& skin,
                       const std::string& caption, int captionSize, Vec2 anchor, Vec2 pos, Vec2 size,
                       Button** button) {
    GameObject* go = MakeRect(name, parent, anchor, pos, size);
    if (!go) return nullptr;
    AddImage(go, skin);
    auto* b = go->AddComponent<Button>();
    go->AddComponent<ButtonTouchEffect>();
    if (!caption.empty()) {
        // The skins carry a darker lip at the bottom, so the caption sits a little high.
        GameObject* label = MakeStretch("Label", go, 10, 10, 0, size.y * 0.12f);
        // Overflow keeps a caption wider than the button on its line instead of wrapping it.
        if (Text* t = AddText(label, caption, captionSize, Color::White()))
            t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    }
    if (button) *button = b;
    EnsureTouchSize(go);
    return go;
}

void SetShadowedText(Text* label, const std::string& text) {
    if (!label) return;
    label->SetText(text);
    GameObject* parent = label->GetGameObject()->Parent();
    // A label without a parent has no siblings, so the loop does not run. Shadows are matched by
    // name among direct siblings only.
    for (size_t i = 0; parent && i < parent->ChildCount(); ++i)
        if (GameObject* sibling = parent->Child(i); sibling->Name() == "Shadow")
            if (Text* shadow = sibling->GetComponent<Text>()) shadow->SetText(text);
}

void EnsureTouchSize(GameObject* go, Vec2 minSize) {
    RectTransform* rt = RectOf(go);
    if (!rt) return;
    // The size is read now, so a later resize of the object does not adjust the touch area.
    const Vec2 size = rt->Size();
    if (size.x >= minSize.x && size.y >= minSize.y) return;
    // Each axis grows separately: a 100 x 140 button gets a 126 x 140 area with the default
    // minimum.
    GameObject* area = MakeRect("TouchArea", go, {0.5f, 0.5f}, {0, 0},
                                {std::fmax(size.x, minSize.x), std::fmax(size.y, minSize.y)});
    // The image is fully transparent but still a raycast target, which is what catches the taps.
    if (Image* hit = AddImage(area, "", Color::Clear())) hit->SetRaycastTarget(true);
}

}  // namespace ws
