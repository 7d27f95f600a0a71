/*
 * Creates the analytics back-ends as components on its own game object and fans each report out to
 * them in list order. OnInit must run before the first report, since until then the list is empty
 * and a report reaches nobody. Most operations go through Each, which catches failures per
 * back-end; OnInit and UserProperty run their own loops, where the first failure stops the rest.
 */
#include "analytics/AnalyticsManager.h"

#include <exception>

#include "analytics/AppAnalyticsPlatform.h"
#include "analytics/EngineAnalyticsPlatform.h"
#include "analytics/MobileAnalyticsPlatform.h"
#include "analytics/ProgressionAnalyticsPlatform.h"
#include "analytics/SocialEventsPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ws {

// The list is filled before the first Init call, so a failed Init does not shorten it. Back-ends
// after the failing one stay in the list without a service, and the base class's Send drops what
// they are given.
void AnalyticsManager::OnInit() {
    engine::GameObject* go = GetGameObject();
    // This order is the order in which reports are delivered and the one Platforms() exposes.
    m_platforms = {go->AddComponent<EngineAnalyticsPlatform>(), go->AddComponent<MobileAnalyticsPlatform>(),
                   go->AddComponent<SocialEventsPlatform>(), go->AddComponent<AppAnalyticsPlatform>(),
                   go->AddComponent<ProgressionAnalyticsPlatform>()};
    // Set-up is not isolated per back-end: one that cannot start ends the loop (logged, not thrown).
    try {
        for (AnalyticsPlatform* p : m_platforms) p->Init();
    } catch (const std::exception& e) {
        engine::Log::Error("AnalyticsManager", std::string("Init: ") + e.what());
    }
}

// With the list empty, a late report loops over nothing instead of touching a destroyed component.
void AnalyticsManager::OnDestroy() {
    // The back-ends live on this object and may already be gone; their Destory does nothing anyway.
    m_platforms.clear();
}

// Runs `call` on one back-end after another. The try block sits inside the loop, so a throw from
// the second still lets the third have the report. `what` is only the label in the log line.
template <class F>
void AnalyticsManager::Each(const char* what, F&& call) {
    for (AnalyticsPlatform* p : m_platforms) {
        try {
            call(*p);
        } catch (const std::exception& e) {
            engine::Log::Error("AnalyticsManager", std::string(what) + ": " + e.what());
        } catch (...) {
            // Catches throws not derived from std::exception, which carry no message to log.
            engine::Log::Error("AnalyticsManager", std::string(what) + ": unknown failure");
        }
    }
}

void AnalyticsManager::SendEvent(AnalyticsEvents events) {
    Each("SendEvent", [&](AnalyticsPlatform& p) { p.SendEvent(events); });
}

void AnalyticsManager::SendEvent(AnalyticsEvents events, const std::string& param) {
    Each("SendEvent", [&](AnalyticsPlatform& p) {
        // Built inside the callback, so each back-end gets its own map and a failure while
        // building it is caught as well.
        AnalyticsParameters parameters;
        parameters.Set("param", param);
        p.SendEvent(events, parameters);
    });
}

void AnalyticsManager::SendEvent(AnalyticsEvents events, const AnalyticsParameters& parameters) {
    Each("SendEvent", [&](AnalyticsPlatform& p) { p.SendEvent(events, parameters); });
}

void AnalyticsManager::SendEvent(const std::string& key, const AnalyticsParameters& parameters) {
    Each("SendEvent", [&](AnalyticsPlatform& p) { p.SendEvent(key, parameters); });
}

// The value is turned into text here, once, because the back-ends take property names as text
// only.
void AnalyticsManager::UserProperty(AnalyticsEvents name, const std::string& value) {
    const std::string key(AnalyticsEventName(name));
    // Not isolated per back-end: a failure ends the loop there (logged, not thrown at the caller).
    try {
        for (AnalyticsPlatform* p : m_platforms) p->UserProperty(key, value);
    } catch (const std::exception& e) {
        engine::Log::Error("AnalyticsManager", std::string("UserProperty: ") + e.what());
    }
}

// Arguments pass through unchanged; leaving out empty steps and a negative score is up to the
// back-end.
void AnalyticsManager::SendProgressionEvent(AnalyticStatus name, const std::string& step1,
                                            const std::string& step2, const std::string& step3, int score) {
    Each("SendProgressionEvent",
         [&](AnalyticsPlatform& p) { p.ProgressionEvent(name, step1, step2, step3, score); });
}

void AnalyticsManager::SendUnlockAchievementEvent(const std::string& description) {
    Each("SendUnlockAchievementEvent",
         [&](AnalyticsPlatform& p) { p.SendUnlockAchievementEvent(description); });
}

void AnalyticsManager::SendOneDayRetain() {
    Each("SendOneDayRetain", [&](AnalyticsPlatform& p) { p.SendOneDayRetain(); });
}

}  // namespace ws
