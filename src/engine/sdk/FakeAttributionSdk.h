#pragma once
// A scriptable attribution SDK for tests: the text is whatever the test puts in, events are kept.
#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/AttributionSdk.h"

namespace engine {

class FakeAttributionSdk : public AttributionSdk {
public:
    std::string AttributionText() override { return text; }
    void SetAttributionListener(std::function<void(const std::string&)> changed) override {
        listener = std::move(changed);
    }
    void SendStandardEvent(const std::string& type) override { events.push_back(type); }

    std::string text;
    std::function<void(const std::string&)> listener;
    std::vector<std::string> events;
};

}  // namespace engine
