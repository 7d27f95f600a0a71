#pragma once
// A scriptable analytics service for tests: keeps what it is sent, refuses reports on demand, and
// answers Initialize when the test says so (or at once).
#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsService.h"

namespace engine {

class FakeAnalyticsService : public AnalyticsService {
public:
    explicit FakeAnalyticsService(std::string name) : m_Name(std::move(name)) {}

    const std::string& Name() const override { return m_Name; }
    void Initialize(std::function<void(bool ready)> done) override;
    bool IsInitialized() const override { return initialized; }
    void Send(AnalyticsRecord record) override;
    void FetchDeferredAppLink(std::function<void(std::string target, std::string url)> done) override;

    // Answers a waiting Initialize (when `answerAtOnce` was false). No-op when none waits.
    void CompleteInitialize(bool ok);

    // Script.
    bool answerAtOnce = true;
    bool initialiseResult = true;
    bool failSends = false;  // Send throws
    std::string deepLink;

    // What happened.
    bool initialized = false;
    int initializeCalls = 0;
    std::vector<AnalyticsRecord> records;

private:
    std::string m_Name;
    std::function<void(bool)> m_Waiting;
};

}  // namespace engine
