/*
 * Builds the skin template and turns its plain lists into lookups. The registered builder loads
 * each skin's sprites at once but only notes the preview paths; Init then indexes skins by
 * ThemeType and previews by bare file name. Until Init has succeeded, GetItemList finds nothing.
 * GetSmallBG decodes a preview on first request and keeps the result.
 */
#include "themes/ThemeUIList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture.h"
#include "themes/ThemeData.h"
#include "widgets/UiKit.h"

namespace ws {

void ThemeUIList::Register() {
    if (engine::Templates::Has(TemplatePath)) return;
    engine::Templates::Register(TemplatePath, [](engine::GameObject& root) {
        auto* list = root.AddComponent<ThemeUIList>();
        // Folders count from 1 and the list from 0, so theme_1 becomes entry 0, which Init files
        // under ThemeType::Theme_1.
        for (int i = 1; i <= kThemeTypeCount; ++i) {
            const std::string dir = "Textures/skins/theme_" + std::to_string(i) + "/";
            ThemeItemList skin;
            skin.m_CommonCircleBtn = LoadSprite(dir + "CommonCircleBtn.png");
            skin.m_CommonFilletBtn = LoadSprite(dir + "CommonFilletBtn.png");
            skin.m_WordDialogBG = LoadSprite(dir + "WordDialogBG.png");
            list->m_ThemeList.push_back(std::move(skin));
        }
        for (const ThemeData& theme : ThemeData::LoadPackaged())
            if (!theme.PreviewPath.empty())
                list->m_ThemeSmallBGPaths.push_back("Textures/bg/preview/" + theme.PreviewPath + ".png");
    });
}

std::string ThemeUIList::PictureName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searched after the folder is cut off, so only the last dot of the file name counts:
    // "a.b/c.d.png" gives "c.d".
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool ThemeUIList::Init() {
    // Emptied before the length check, so a failed Init leaves no entries from an earlier one.
    m_ThemeItemListDic.clear();
    m_ThemeSmallBGDic.clear();
    if (int32_t(m_ThemeList.size()) != m_ThemeTypeCount) {
        engine::Log::Error("ThemeUIList", "m_ThemeItemList.Count error.");
        return false;
    }
    for (int32_t i = 0; i < m_ThemeTypeCount; ++i) {
        m_ThemeList[i].Init();
        // Points into m_ThemeList, so that vector must not grow or be replaced afterwards without
        // another Init.
        m_ThemeItemListDic[ThemeType(i)] = &m_ThemeList[i];
    }
    for (const std::string& path : m_ThemeSmallBGPaths)
        m_ThemeSmallBGDic[PictureName(path)] = SmallBG{path, nullptr};
    // Sprites already loaded come second and replace a path entry of the same name.
    for (const auto& sprite : m_ThemeSmallBGList)
        if (sprite) m_ThemeSmallBGDic[PictureName(sprite->name)] = SmallBG{"", sprite};
    return true;
}

const ThemeItemList* ThemeUIList::GetItemList(ThemeType type) const {
    auto it = m_ThemeItemListDic.find(type);
    return it == m_ThemeItemListDic.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Sprite> ThemeUIList::GetSmallBG(const std::string& name) const {
    auto it = m_ThemeSmallBGDic.find(name);
    if (it == m_ThemeSmallBGDic.end()) return nullptr;
    SmallBG& entry = it->second;
    if (!entry.sprite && !entry.path.empty()) {
        entry.sprite = LoadSprite(entry.path);  // logged when missing; not asked for again
        entry.path.clear();
    }
    return entry.sprite;
}

}  // namespace ws
