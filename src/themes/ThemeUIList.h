#pragma once
// The five skins and the themes' small previews, created from the template "PrefabList/ThemeUIList"
// under the theme controller. Init refuses a skin list of the wrong length: then there are no skins.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "themes/ThemeItemList.h"
#include "themes/ThemeType.h"

namespace ws {

class ThemeUIList : public engine::Component {
public:
    static constexpr const char* TemplatePath = "PrefabList/ThemeUIList";
    // Registers the packaged template (the skins of Textures/skins/theme_N and every preview of the
    // theme list) unless one is registered already.
    static void Register();

    // Set by the template. The previews are only shown by the themes dialog and the level-complete
    // panel, so the template names their files and each is decoded the first time it is asked for;
    // decoding all ten up front cost the loading screen's first frame about 20 ms.
    std::vector<ThemeItemList> m_ThemeList;
    std::vector<std::shared_ptr<engine::Sprite>> m_ThemeSmallBGList;
    std::vector<std::string> m_ThemeSmallBGPaths;

    // False (logged) when m_ThemeList does not hold one entry per ThemeType.
    bool Init();
    // The skin of that index; null when there are no skins.
    const ThemeItemList* GetItemList(ThemeType type) const;
    // The preview whose name (its file name without folder and extension) is `name`; null if none.
    std::shared_ptr<engine::Sprite> GetSmallBG(const std::string& name) const;

    // "preview_meadow" for "Textures/bg/preview/preview_meadow.png".
    static std::string PictureName(const std::string& path);

private:
    std::map<ThemeType, const ThemeItemList*> m_ThemeItemListDic;
    // Name -> picture, or the file still to be decoded (empty sprite until first asked for).
    struct SmallBG {
        std::string path;
        std::shared_ptr<engine::Sprite> sprite;
    };
    mutable std::map<std::string, SmallBG> m_ThemeSmallBGDic;
    int32_t m_ThemeTypeCount = kThemeTypeCount;
};

}  // namespace ws
