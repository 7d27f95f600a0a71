#pragma once
// One analytics service as the game sees it: started once, then handed reports. What a report means
// (an event, a user property, a progression step) is the report's `kind`, in the service's own words;
// the game's back-ends decide which kinds they use. Reports and set-up answers stay on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::string, int64_t, double, bool>;

struct AnalyticsRecord {
    std::string kind;  // "custom_event", "log_event", "app_event", "user_property", "design_event", ...
    std::string name;
    std::vector<std::pair<std::string, AnalyticsValue>> fields;
};

// The text form of a value as a service that only takes texts would write it ("12", "True", "0.5").
std::string AnalyticsValueText(const AnalyticsValue& value);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // The service's file-safe name ("engine_analytics").
    virtual const std::string& Name() const = 0;
    // Starts the service. `done(true)` on a later frame once it takes reports, `done(false)` when it
    // never will. Calling it again after success answers true at once.
    virtual void Initialize(std::function<void(bool ready)> done) = 0;
    virtual bool IsInitialized() const = 0;
    // Hands one report over. Throws std::runtime_error when the service refuses it.
    virtual void Send(AnalyticsRecord record) = 0;
    // The deferred deep link of the install: `done(target, url)` on a later frame, empty when none.
    virtual void FetchDeferredAppLink(std::function<void(std::string target, std::string url)> done) = 0;
};

}  // namespace engine
