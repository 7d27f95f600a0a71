#pragma once
// The pictures of one skin. Colours are never set by any skin, so GetColor has nothing to give.
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "themes/ThemeUIItem.h"

namespace engine {
struct Sprite;
}  // namespace engine

namespace ws {

class ThemeItemList {
public:
    // Set by the template.
    std::shared_ptr<engine::Sprite> m_CommonCircleBtn, m_CommonFilletBtn, m_WordDialogBG;

    // Maps the pictures that are set to their items.
    void Init();
    // The skin's picture for the item; null when the skin lacks it.
    std::shared_ptr<engine::Sprite> GetSprite(ThemeUIItem item) const;
    std::optional<engine::Color> GetColor(ThemeUIItem item) const;

private:
    std::map<ThemeUIItem, std::shared_ptr<engine::Sprite>> m_ThemeItemSpriteDic;
    std::map<ThemeUIItem, engine::Color> m_ThemeItemColorDic;
};

}  // namespace ws
