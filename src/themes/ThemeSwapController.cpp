/*
 * Keeps two pieces of state in step: the theme id stored in PlayerPrefs and the skin index
 * m_ThemeType, by which the sprite and colour getters choose a skin. OnInit loads the themes and
 * skins, then derives the index from the stored id. UpdateTheme and CheckedTheme both store the
 * new id first and then go through SwapTheme, which changes the index and calls the registered
 * listeners. The level lookups only read the theme list and return pointers into it.
 */
#include "themes/ThemeSwapController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "player/GameDefine.h"
#include "player/PlayerDataModule.h"
#include "themes/EffectLayerManager.h"
#include "themes/ThemeUIList.h"

namespace ws {
namespace {
constexpr const char* kTag = "ThemeSwapController";
}

void ThemeSwapController::OnInit() {
    // The list comes first, since CurrentThemeId falls back to its first entry when no id is
    // stored.
    m_ThemeList = ThemeData::LoadPackaged();
    ThemeUIList::Register();
    if (engine::GameObject* go = engine::Templates::Instantiate(ThemeUIList::TemplatePath, GetGameObject())) {
        m_ThemeUIList = engine::Handle<ThemeUIList>(go->GetComponent<ThemeUIList>());
        if (m_ThemeUIList) m_ThemeUIList->Init();
    } else {
        engine::Log::Error(
            kTag, "no skins: the template " + std::string(ThemeUIList::TemplatePath) + " is missing");
    }
    // UiId counts from 1 and the index from 0. A UiId of 0 or 9 is clamped to index 0 or 4 here,
    // whereas SwapTheme rejects it.
    if (const ThemeData* theme = GetThemeData(CurrentThemeId()))
        m_ThemeType = ThemeType(std::clamp(theme->UiId - 1, 0, kThemeTypeCount - 1));
    // Told unconditionally, so pictures registered before the skins were loaded are refreshed even
    // if the index stayed at Theme_1.
    TellThemeSwap();
}

void ThemeSwapController::AddThemeSwap(const ThemeSwap& swap) {
    if (!swap) return;
    if (std::find(m_ThemeSwapEvent.begin(), m_ThemeSwapEvent.end(), swap) == m_ThemeSwapEvent.end())
        m_ThemeSwapEvent.push_back(swap);
}

void ThemeSwapController::RemoveThemeSwap(const ThemeSwap& swap) {
    std::erase(m_ThemeSwapEvent, swap);
}

void ThemeSwapController::TellThemeSwap() {
    // A picture may unregister (be destroyed) from inside its swap.
    const std::vector<ThemeSwap> listeners = m_ThemeSwapEvent;
    for (const ThemeSwap& swap : listeners) swap();
}

std::string ThemeSwapController::CurrentThemeId() const {
    const std::string fallback = m_ThemeList.empty() ? std::string() : m_ThemeList.front().ThemeId;
    return engine::PlayerPrefs::GetString(GameDefine::CurrentThemeId, fallback);
}

void ThemeSwapController::SetCurrentThemeId(const std::string& id) {
    if (!engine::PlayerPrefs::SetString(GameDefine::CurrentThemeId, id))
        engine::Log::Error(kTag, "cannot store the current theme " + id);
}

const ThemeData* ThemeSwapController::GetThemeData(const std::string& id) const {
    for (const ThemeData& t : m_ThemeList)
        if (t.ThemeId == id) return &t;
    return m_ThemeList.empty() ? nullptr : &m_ThemeList.front();
}

const ThemeData* ThemeSwapController::GetCurrentLevelThemeData() const {
    // The search compares strictly, so the + 1 opens a theme as soon as CurrentLevel equals its
    // CompleteLevel: at 20 it searches with 21, and 20 passes.
    return GetUnLockThemeLevel(PlayerDataModule::Instance().CurrentLevel() + 1);
}

const ThemeData* ThemeSwapController::GetUnLockThemeLevel(int32_t level) const {
    // Gives the latest theme only if CompleteLevel rises through the list: with 0, 10 and 20,
    // level 15 skips 20 and returns the theme of 10.
    for (auto it = m_ThemeList.rbegin(); it != m_ThemeList.rend(); ++it)
        if (it->CompleteLevel < level) return &*it;
    return nullptr;
}

const ThemeData* ThemeSwapController::GetNextUnLockThemeLevel(int32_t level) const {
    bool earlier = false;
    for (const ThemeData& t : m_ThemeList) {
        // With 0, 10 and 20, level 15 passes two themes and returns the one of 20; level 0 stops
        // at the first, with nothing before it, and gives null.
        if (t.CompleteLevel >= level) return earlier ? &t : nullptr;
        earlier = true;
    }
    return nullptr;
}

bool ThemeSwapController::UpdateTheme() {
    const ThemeData* theme = GetCurrentLevelThemeData();
    if (!theme || theme->ThemeId == CurrentThemeId()) return false;
    const ThemeData chosen = *theme;
    SetCurrentThemeId(chosen.ThemeId);
    SwapTheme(chosen.UiId);
    // Reached even when SwapTheme returned early because the old and new themes share a UiId.
    if (EffectLayerManager* layers = EffectLayerManager::Instance())
        layers->LoadCurrentThemeEffectLayer(true);
    return true;
}

void ThemeSwapController::CheckedTheme(const ThemeData& theme) {
    if (theme.ThemeId == CurrentThemeId()) return;
    const ThemeData chosen = theme;  // `theme` may live in the list being read
    SetCurrentThemeId(chosen.ThemeId);
    SwapTheme(chosen.UiId);
}

void ThemeSwapController::SwapTheme(int32_t uiId) {
    if (uiId < 1 || uiId > kThemeTypeCount) {
        engine::Log::Error(kTag, "no skin " + std::to_string(uiId));
        return;
    }
    if (ThemeType(uiId - 1) == m_ThemeType) return;
    // Set before the listeners run, because GetSprite and GetColor pick the skin by this index.
    m_ThemeType = ThemeType(uiId - 1);
    TellThemeSwap();
}

std::shared_ptr<engine::Sprite> ThemeSwapController::GetSprite(ThemeUIItem item) const {
    const ThemeUIList* list = m_ThemeUIList.Get();
    const ThemeItemList* skin = list ? list->GetItemList(m_ThemeType) : nullptr;
    return skin ? skin->GetSprite(item) : nullptr;
}

engine::Color ThemeSwapController::GetColor(ThemeUIItem item) const {
    const ThemeUIList* list = m_ThemeUIList.Get();
    const ThemeItemList* skin = list ? list->GetItemList(m_ThemeType) : nullptr;
    if (!skin) return engine::Color::White();
    return skin->GetColor(item).value_or(engine::Color::White());
}

std::shared_ptr<engine::Sprite> ThemeSwapController::GetThemeSmallBG(const std::string& previewPath) const {
    const ThemeUIList* list = m_ThemeUIList.Get();
    return list ? list->GetSmallBG(previewPath) : nullptr;
}

}  // namespace ws
