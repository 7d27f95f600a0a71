/*
 * Plays an analytics service from scripted public fields: Initialize parks its callback, and
 * CompleteInitialize, called from there or later by the test, answers it once.
 */
#include "engine/sdk/FakeAnalyticsService.h"

#include <stdexcept>

namespace engine {

void FakeAnalyticsService::Initialize(std::function<void(bool ready)> done) {
    ++initializeCalls;
    m_Waiting = std::move(done);
    if (answerAtOnce) CompleteInitialize(initialiseResult);
}

void FakeAnalyticsService::CompleteInitialize(bool ok) {
    if (!m_Waiting) return;
    initialized = ok;
    // Moved out and cleared before the call, so a callback that calls Initialize again keeps its
    // newly parked callback.
    auto done = std::move(m_Waiting);
    m_Waiting = nullptr;
    done(ok);
}

void FakeAnalyticsService::Send(AnalyticsRecord record) {
    if (failSends) throw std::runtime_error(m_Name + " refused " + record.name);
    records.push_back(std::move(record));
}

void FakeAnalyticsService::FetchDeferredAppLink(
    std::function<void(std::string target, std::string url)> done) {
    if (done) done(deepLink, deepLink);
}

}  // namespace engine
