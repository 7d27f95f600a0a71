/*
 * Prepares what the game needs before a scene can run: one persistent object carrying the app-wide
 * components, and the table of dialogs and scene builders. EnsureAppObjects takes the live
 * GameManager as its sign that the work is done, which lets scene builders call it freely.
 * RegisterGameScenes ties each scene name to a function, and those names are the ones GameManager
 * later asks GameSceneManager to load.
 */
#include "game/GameScenes.h"

#include "ads/AdsWrapper.h"
#include "analytics/AttributionHandler.h"
#include "analytics/SessionManager.h"
#include "audio/AudioManager.h"
#include "cash/CashOutPanel.h"
#include "cash/GDPRDialog.h"
#include "cash/MakeMoneyPanel.h"
#include "cash/RewardVideo.h"
#include "daily/DailyStatsPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/SceneName.h"
#include "game/GameManager.h"
#include "game/LoadingPanel.h"
#include "game/SettingPanel.h"
#include "game/SimulatedAdPresenter.h"
#include "player/AccessibilitySettings.h"
#include "puzzle/BonusWordPanel.h"
#include "puzzle/DataManager.h"
#include "puzzle/DictionaryPanel.h"
#include "puzzle/GameSceneLayout.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/FreeCoinsPanel.h"
#include "rewards/TurnTablePanel.h"
#include "storage/SqliteManager.h"
#include "themes/EffectLayerManager.h"
#include "themes/ThemePanel.h"
#include "widgets/FocusRing.h"

namespace ws {

void EnsureAppObjects() {
    // GameManager::Awake sets this instance, so it must have run before a second call arrives, or
    // another root would be built.
    if (GameManager::Instance()) return;
    AccessibilitySettings::Apply();
    engine::GameObject* root = engine::GameObject::Create("GameManager");
    if (!root) return;
    engine::GameObject::DontDestroyOnLoad(root);
    // GameManager goes first because its Awake installs the scene host and the scene-change hook;
    // the hook finds the later components by lookup when it runs.
    root->AddComponent<GameManager>();
    root->AddComponent<AudioManager>();
    root->AddComponent<DataManager>();
    root->AddComponent<EffectLayerManager>();
    root->AddComponent<FocusRing>();  // the keyboard focus, over every screen and dialog
    SimulatedAdPresenter::Install();  // before the ads wrapper makes its SDK
    root->AddComponent<SessionManager>();
    root->AddComponent<AdsWrapper>();
    root->AddComponent<AttributionHandler>();
    // Follows the AdsWrapper component, whose class supplies the player that RewardVideo will use.
    RewardVideo::SetPlayer(AdsWrapper::RewardVideoPlayer());
    // Made now, so the packaged database is copied out while the bar fills.
    SqliteManager::Instance();
}

void RegisterGameScenes(engine::SceneManager& scenes) {
    SettingPanel::Register();
    LoadingPanel::Register();
    DictionaryPanel::Register();
    BonusWordPanel::Register();
    TurnTablePanel::Register();
    ThemePanel::Register();
    DailyRewardPanel::Register();
    FreeCoinsPanel::Register();
    MakeMoneyPanel::Register();
    CashOutPanel::Register();
    GDPRDialog::Register();
    DailyStatsPanel::Register();
    // These keys must match the names passed to LoadScene; GameManager uses Home and GameScene
    // from the same SceneName constants.
    scenes.RegisterScene(SceneName::Loading, BuildLoadingScene);
    scenes.RegisterScene(SceneName::Home, BuildHomeScene);
    scenes.RegisterScene(SceneName::GameScene, GameSceneLayout::Build);
}

}  // namespace ws
