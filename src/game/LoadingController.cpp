/*
 * Shows a bar driven by elapsed frame time, not by how much work is done, so a full bar says
 * nothing about whether the level list has arrived. Start launches the Loading coroutine, which in
 * turn launches LoadLevelList and then counts the bar up on its own. Both that loader and the
 * immediate LoadLevelListNow pass a list to DataManager only when it has entries.
 */
#include "game/LoadingController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "cash/NetModule.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "player/GameDefine.h"
#include "player/PlayerDataModule.h"
#include "player/PrefsUtil.h"
#include "puzzle/DataManager.h"
#include "puzzle/LevelList.h"
#include "themes/EffectLayerManager.h"
#include "themes/ThemeSwapController.h"

namespace ws {

void LoadingController::Start() {
    SetProgress(0);
    // Each fade lasts 0.8 s and Yoyo runs it back again, so one full breath takes 1.6 s and
    // repeats without end.
    if (m_Caption)
        engine::DOFade(m_Caption, 0.55f, 0.8f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    StartCoroutine(Loading());
    InitCashConfig();
    NetModule::Instance().Login();
}

void LoadingController::InitCashConfig() {
    std::string stored = PrefsUtil::GetString(GameDefine::CashNum);
    // An empty string means no table is stored, and -1 is passed in its place.
    if (stored.empty())
        PlayerDataModule::Instance().UpdateCashConfig(-1);
    else
        PlayerDataModule::Instance().InitCash(stored);
}

void LoadingController::SetProgress(float value) {
    if (LoadingSlider) LoadingSlider->SetValue(value);
    // The last frame usually overshoots, so the text is clamped: a timer of 2.1 s gives 1.05 and
    // still reads 100%. At 1.5 s it is 0.75, or 75%.
    if (m_PercentText)
        m_PercentText->SetText(std::to_string(int(std::lround(std::clamp(value, 0.f, 1.f) * 100))) + "%");
}

engine::Routine LoadingController::Loading() {
    ThemeSwapController::Instance().Init();
    if (EffectLayerManager* layers = EffectLayerManager::Instance()) layers->LoadMonthdEffectLayer();
    co_await engine::WaitForEndOfFrame();

    if (GameManager* game = GameManager::Instance())
        game->StartCoroutine(LoadLevelList());
    else
        StartCoroutine(LoadLevelList());
    m_Timer = 0;
    co_await engine::WaitForEndOfFrame();
    for (;;) {
        m_Timer += engine::Time::DeltaTime();
        SetProgress(m_Timer / kFillSeconds);
        // Tested after SetProgress, so the bar is set to full before the scene is left.
        if (m_Timer >= kFillSeconds) break;
        co_await engine::WaitForEndOfFrame();
    }
    if (GameManager* game = GameManager::Instance()) game->DirecToHome();
}

engine::Routine LoadingController::LoadLevelList() {
    engine::TextLoadOperation load = engine::Assets::LoadTextAsync(kLevelListPath);
    co_await load;
    // Looked up after the wait, because the instance may have changed while the text was being
    // read.
    DataManager* data = DataManager::Instance();
    if (!data || !load.Result()) co_return;
    LevelList list = LevelList::FromText(*load.Result());
    if (!list.PuzzleLevelList.empty()) data->InitLevelList(std::move(list));
}

bool LoadingController::LoadLevelListNow() {
    DataManager* data = DataManager::Instance();
    std::optional<std::string> text = engine::Assets::LoadText(kLevelListPath);
    // Unreadable text becomes an empty list, so one test below covers both a failed read and a
    // parse that yields no puzzles.
    LevelList list = text ? LevelList::FromText(*text) : LevelList();
    if (!data || list.PuzzleLevelList.empty()) {
        engine::Log::Error("LoadingController", "no level list to load");
        return false;
    }
    data->InitLevelList(std::move(list));
    return true;
}

}  // namespace ws
