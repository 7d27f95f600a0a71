/*
 * Fetches remote settings through the SDK's remote-config service, logs what arrives and announces
 * the end of each fetch with an event. Initialization makes the service on its first call,
 * registers the vibration default and starts the fetch; the callback passes the outcome to
 * FetchComplete. VibrateDefaultState reads straight from the service each time, so this class
 * keeps no copy of a value.
 */
#include "analytics/RemoteConfig.h"

#include <charconv>

#include "analytics/SessionManager.h"
#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace ws {

void RemoteConfig::Initialization() {
    if (!m_Service) m_Service = engine::Sdk::MakeRemoteConfig();
    m_Service->SetDefaults({{config_vibrate, "0"}});
    m_IsInit = true;
    FetchDataAsync();
}

void RemoteConfig::FetchDataAsync() {
    if (!m_Service) return;
    engine::Log::Info("RemoteConfig", "Fetching data...");
    m_Service->Fetch(0, [this](engine::FetchOutcome outcome) { FetchComplete(outcome); });
}

void RemoteConfig::FetchComplete(engine::FetchOutcome outcome) {
    using engine::FetchOutcome;
    // The outcome only picks the log line. What happens next depends on Info().status, so a
    // canceled or faulted fetch still runs through the switch below.
    if (outcome == FetchOutcome::Canceled)
        engine::Log::Info("RemoteConfig", "Fetch canceled.");
    else if (outcome == FetchOutcome::Faulted)
        engine::Log::Info("RemoteConfig", "Fetch encountered an error.");
    else
        engine::Log::Info("RemoteConfig", "Fetch completed successfully!");

    const engine::RemoteFetchInfo info = m_Service->Info();
    switch (info.status) {
        case engine::LastFetchStatus::Pending:
            engine::Log::Info("RemoteConfig", "Latest Fetch call still pending.");
            break;
        case engine::LastFetchStatus::Failure:
            if (info.reason == engine::FetchFailureReason::Throttled)
                engine::Log::Info("RemoteConfig",
                                  "Fetch throttled until " + SessionManager::UtcText(info.throttledEndTime));
            else
                engine::Log::Info("RemoteConfig", "Fetch failed for unknown reason");
            break;
        case engine::LastFetchStatus::Success:
            // Activation comes before the event, so listeners run after it.
            m_Service->Activate();
            engine::Log::Info("RemoteConfig", "Remote data loaded and ready (last fetch time " +
                                                  SessionManager::UtcText(info.fetchTime) + ").");
            break;
    }
    // Triggered after a pending or failed fetch too, so a listener must not take it as proof of
    // new values.
    EventManager::Instance().TriggerEvent(EventName::REMOTESETTING_CALLBACK);
    for (const std::string& key : m_Service->Keys())
        engine::Log::Info("RemoteConfig", key + " : " + m_Service->GetValue(key));
    for (const std::string& key : m_Service->Keys())
        if (key.rfind("config_test_s", 0) == 0)
            engine::Log::Info("RemoteConfig", "test key " + key + " : " + m_Service->GetValue(key));
}

int32_t RemoteConfig::VibrateDefaultState() const {
    if (!m_IsInit || !m_Service) return 0;
    const std::string v = m_Service->GetValue(config_vibrate);
    int32_t n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole text has to be a number: "1" gives 1, while "12x" stops at the x and gives 0, as
    // do an empty text and one too large for int32_t.
    return ec == std::errc() && end == v.data() + v.size() ? n : 0;
}

}  // namespace ws
