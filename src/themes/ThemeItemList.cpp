/*
 * Init copies the skin's picture fields into a map that GetSprite reads, so it must run after the
 * fields are set and again when they change.
 */
#include "themes/ThemeItemList.h"

#include "engine/render/Texture.h"

namespace ws {

void ThemeItemList::Init() {
    m_ThemeItemSpriteDic.clear();
    m_ThemeItemColorDic.clear();
    auto put = [this](ThemeUIItem item, const std::shared_ptr<engine::Sprite>& sprite) {
        // An unset picture gets no entry, so GetSprite finds nothing and returns null.
        if (sprite) m_ThemeItemSpriteDic[item] = sprite;
    };
    put(ThemeUIItem::CommonCircleBtn, m_CommonCircleBtn);
    put(ThemeUIItem::CommonFilletBtn, m_CommonFilletBtn);
    put(ThemeUIItem::WordDialogBG, m_WordDialogBG);
}

std::shared_ptr<engine::Sprite> ThemeItemList::GetSprite(ThemeUIItem item) const {
    auto it = m_ThemeItemSpriteDic.find(item);
    return it == m_ThemeItemSpriteDic.end() ? nullptr : it->second;
}

std::optional<engine::Color> ThemeItemList::GetColor(ThemeUIItem item) const {
    auto it = m_ThemeItemColorDic.find(item);
    if (it == m_ThemeItemColorDic.end()) return std::nullopt;
    return it->second;
}

}  // namespace ws
