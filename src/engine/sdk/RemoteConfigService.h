#pragma once
// The remote configuration service as the game sees it: defaults, a fetch with a cache lifetime whose
// completion arrives on the main thread, the last fetch's status, activation of fetched values, and
// values by key as texts.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class FetchOutcome { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct RemoteFetchInfo {
    LastFetchStatus status = LastFetchStatus::Pending;
    FetchFailureReason reason = FetchFailureReason::None;
    std::chrono::system_clock::time_point fetchTime{};
    std::chrono::system_clock::time_point throttledEndTime{};
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    // Fetches unless values younger than `cacheSeconds` are at hand; `done` on a later frame.
    virtual void Fetch(double cacheSeconds, std::function<void(FetchOutcome)> done) = 0;
    virtual RemoteFetchInfo Info() const = 0;
    // Makes the fetched values the active ones.
    virtual void Activate() = 0;
    // The active value, else the default, else empty.
    virtual std::string GetValue(const std::string& key) const = 0;
    // Every key with an active or default value.
    virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace engine
