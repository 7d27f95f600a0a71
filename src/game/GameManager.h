#pragma once
// The app-wide manager on the persistent start-up object: fixes the frame rate, records the first
// launch, answers the back key every frame and hosts the scene-change routine. While it exists it is
// GameManager::Instance().
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace ws {

class GameManager : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kMeasureDelay = 3;     // seconds of game time before frames are counted
    static constexpr float kMeasureSeconds = 10;  // how long they are counted

    // The live manager, or null.
    static GameManager* Instance() { return s_Instance; }

    // True only in the run in which the app was launched for the first time.
    bool IsFirstOpen() const { return m_IsFirstOpen; }
    // When true, the first pause of this run reports the minutes since the first launch.
    bool IsCanAnalyticsFirstRunTime = true;

    // Scene changes; `Callback` (may be empty) runs once the new scene is up.
    void DirecToHome(std::function<void()> Callback = {});
    void DirectToGame();

    // The back key: closes the top dialog when it allows that, else quits on the loading and home
    // screens, else publishes "UI_EVENT_BACK_ESCAPE".
    void OnBackKey();

    // The stored form of a moment: 100-nanosecond ticks since 0001-01-01 UTC, with bit 62 set to
    // mark the value as UTC.
    static int64_t UtcStamp(int64_t unixMilliseconds);
    // Whole minutes from a stored stamp to `unixMilliseconds`; false when the text is no stamp.
    static bool MinutesSince(const std::string& stamp, int64_t unixMilliseconds, int64_t& minutes);

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void RecordFirstLaunch();
    engine::Routine MeasureFrameRate();

    bool m_IsFirstOpen = false;
    static inline GameManager* s_Instance = nullptr;
};

}  // namespace ws
