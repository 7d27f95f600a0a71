/*
 * Sets up app-wide state when the manager wakes, then reacts to frames, pauses and the back key.
 * Awake claims the static instance, makes this component the host of scene changes and stores the
 * first-launch stamp if none exists. That stored stamp drives the rest: its absence marks the run
 * as the first and starts the frame-rate measurement, and the first pause later reads it back to
 * report elapsed minutes. Scene requests are passed on to GameSceneManager.
 */
#include "game/GameManager.h"

#include <charconv>

#include "analytics/AnalyticsManager.h"
#include "audio/AudioModule.h"
#include "dialogs/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/GameSceneManager.h"
#include "framework/SceneName.h"
#include "player/GameDefine.h"
#include "player/PrefsUtil.h"
#include "themes/EffectLayerManager.h"
#include "util/NativeUtil.h"
#include "util/TimeUtil.h"

namespace ws {
namespace {
int64_t NowMilliseconds() {
    // Hands on the clock's raw count without conversion, so TimeUtil::Now() has to tick in Unix
    // milliseconds for the callers below to be right.
    return TimeUtil::Now().time_since_epoch().count();
}
}  // namespace

int64_t GameManager::UtcStamp(int64_t unixMilliseconds) {
    return TimeUtil::UtcTicksStamp(unixMilliseconds);
}

bool GameManager::MinutesSince(const std::string& stamp, int64_t unixMilliseconds, int64_t& minutes) {
    return TimeUtil::MinutesSinceStamp(stamp, unixMilliseconds, minutes);
}

void GameManager::Awake() {
    if (s_Instance && s_Instance != this) {
        engine::Log::Warning("GameManager", "a second GameManager was made; the first one stays");
        return;
    }
    s_Instance = this;
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    GameSceneManager& scenes = GameSceneManager::Instance();
    scenes.SetHost(this);
    // The hook captures nothing and looks both managers up at each scene change.
    // EffectLayerManager is added to the start-up object after this component, so it may still be
    // null when the hook is installed.
    scenes.SceneChangedHook = [] {
        UIManager::Instance().SceneChanged();
        if (EffectLayerManager* layers = EffectLayerManager::Instance()) layers->SceneChanged();
    };
    NativeUtil::OnInit();
    // No quality level to set here; the window already presents without vertical sync (the app's
    // runtime options), so this cap is the frame rate.
    if (engine::Engine* e = engine::Engine::Instance()) e->SetTargetFrameRate(kTargetFrameRate);
    RecordFirstLaunch();
}

void GameManager::OnDestroy() {
    // A rejected second manager also ends up here; the test keeps its destruction from clearing
    // the pointer to the live one.
    if (s_Instance == this) s_Instance = nullptr;
}

void GameManager::RecordFirstLaunch() {
    // A stored stamp means an earlier launch was recorded. Overwriting it would restart the
    // minutes that OnApplicationPause reports.
    if (!PrefsUtil::GetString(GameDefine::AppFirstOpen).empty()) return;
    m_IsFirstOpen = true;
    PrefsUtil::SetString(GameDefine::AppFirstOpen, std::to_string(UtcStamp(NowMilliseconds())));
    PrefsUtil::SetString(GameDefine::AppFirstInstallVersion, engine::Platform::Current().AppVersion());
    StartCoroutine(MeasureFrameRate());
}

engine::Routine GameManager::MeasureFrameRate() {
    co_await engine::WaitForSeconds(kMeasureDelay);
    float sum = 0;
    int count = 0;
    while (sum < kMeasureSeconds) {
        co_await engine::WaitForEndOfFrame();
        sum += engine::Time::DeltaTime();
        ++count;
    }
    AnalyticsParameters parameters;
    // Integer division gives whole frames per second: 605 frames counted over the 10 seconds are
    // sent as 60. The device model is the parameter's key, the rate its value.
    parameters.Set(engine::Platform::Current().DeviceModel(), int32_t(count / int(kMeasureSeconds)));
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Game_Run_Frame, parameters);
}

void GameManager::DirecToHome(std::function<void()> Callback) {
    GameSceneManager::Instance().LoadScene(SceneName::Home, std::move(Callback));
}

void GameManager::DirectToGame() {
    GameSceneManager::Instance().LoadScene(SceneName::GameScene, {});
}

void GameManager::Update() {
    if (engine::AppLifecycle::BackKeyDown()) OnBackKey();
}

void GameManager::OnBackKey() {
    AudioModule::Instance().PlayAudioEffect("click");
    if (UIBase* top = UIManager::Instance().GetLastOpenUI()) {
        // A dialog that may not be closed this way still uses up the key, so the press never
        // reaches the scene behind it.
        if (top->EscapeType == WindowEscapeType::Close) UIManager::Instance().CloseUI(top);
        return;
    }
    const std::string& scene = GameSceneManager::Instance().GetCurrentSceneName();
    if (scene == SceneName::Loading || scene == SceneName::Home) {
        engine::Platform::Current().Quit();
        return;
    }
    EventManager::Instance().TriggerEvent(EventName::UI_EVENT_BACK_ESCAPE);
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused || !IsCanAnalyticsFirstRunTime) return;
    // Cleared before the stamp is parsed, so an unreadable stamp also uses up this run's one
    // report and later pauses return early.
    IsCanAnalyticsFirstRunTime = false;
    int64_t minutes = 0;
    if (MinutesSince(PrefsUtil::GetString(GameDefine::AppFirstOpen), NowMilliseconds(), minutes))
        AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Duration_First_Run_Game,
                                               std::to_string(minutes));
}

}  // namespace ws
