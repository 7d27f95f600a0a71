#pragma once
// Re-skins the interface by theme. Holds the packaged theme list and the five skins, keeps the
// current theme in the preference "CurrentThemeId", and tells every re-skinnable picture (through
// ThemeSwapEvent) when the skin changes. Created and initialised during loading; lives for the run.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/ComponentSingleton.h"
#include "framework/Delegate.h"
#include "themes/ThemeData.h"
#include "themes/ThemeType.h"
#include "themes/ThemeUIItem.h"
#include "themes/ThemeUIList.h"

namespace engine {
struct Sprite;
}  // namespace engine

namespace ws {

using ThemeSwap = Action;

class ThemeSwapController : public ComponentSingleton<ThemeSwapController> {
public:
    // Loads the list and the skins, derives the skin from the stored theme, tells the pictures.
    void OnInit() override;

    // Re-skinnable pictures register here; removing uses the delegate's identity.
    void AddThemeSwap(const ThemeSwap& swap);
    void RemoveThemeSwap(const ThemeSwap& swap);
    size_t ThemeSwapCount() const { return m_ThemeSwapEvent.size(); }

    // The stored theme identifier; the first theme's when none is stored.
    std::string CurrentThemeId() const;
    void SetCurrentThemeId(const std::string& id);

    // The first theme with that identifier, otherwise the first of the list; null for an empty list.
    const ThemeData* GetThemeData(const std::string& id) const;
    const std::vector<ThemeData>& GetThemeDataList() const { return m_ThemeList; }
    // Replaces the loaded list (the lookups below read it); the skin is left as it is.
    void SetThemeDataList(std::vector<ThemeData> list) { m_ThemeList = std::move(list); }
    // The latest theme available at the current level; null if none.
    const ThemeData* GetCurrentLevelThemeData() const;
    // Scanning from the end: the first theme whose CompleteLevel is below `level`; null if none.
    const ThemeData* GetUnLockThemeLevel(int32_t level) const;
    // Scanning from the start: the first theme whose CompleteLevel is `level` or more, provided an
    // earlier one is below `level`; null otherwise.
    const ThemeData* GetNextUnLockThemeLevel(int32_t level) const;

    // After a level: moves to the theme of the current level, with the scenery change. True when
    // the theme changed.
    bool UpdateTheme();
    // The player's choice in the themes dialog; the background follows when a level scene starts.
    void CheckedTheme(const ThemeData& theme);
    // Sets the skin of `uiId` (1..5) and tells the pictures when it differs.
    void SwapTheme(int32_t uiId);
    ThemeType CurrentThemeType() const { return m_ThemeType; }

    // The current skin's picture for the item; null when there is none.
    std::shared_ptr<engine::Sprite> GetSprite(ThemeUIItem item) const;
    // The current skin's colour for the item; white when none is set.
    engine::Color GetColor(ThemeUIItem item) const;
    // The preview picture named `previewPath`; null if none.
    std::shared_ptr<engine::Sprite> GetThemeSmallBG(const std::string& previewPath) const;

    // The skins (null before OnInit or when the template is missing).
    ThemeUIList* UIList() const { return m_ThemeUIList.Get(); }

private:
    void TellThemeSwap();

    std::vector<ThemeSwap> m_ThemeSwapEvent;
    std::vector<ThemeData> m_ThemeList;
    engine::Handle<ThemeUIList> m_ThemeUIList;
    ThemeType m_ThemeType = ThemeType::Theme_1;
};

}  // namespace ws
