#pragma once
// Shared test scaffolding: an engine on a manual clock and a component that records its hooks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace enginetest {

// Every Probe appends "<name>.<Hook>" here.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class Probe : public engine::Component {
public:
    explicit Probe(std::string tag = "") : m_Tag(std::move(tag)) {}
    std::string Tag() const { return m_Tag.empty() ? GetGameObject()->Name() : m_Tag; }

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void Record(const char* hook) { Events().push_back(Tag() + "." + hook); }

private:
    std::string m_Tag;
};

// Captures the log: a test that provokes a warning or an error takes the line it expects
// (EXPECT_EQ(m_Log.Take("..."), 1u)); any warning or error left at the end fails the test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Events().clear(); }
    void TearDown() override {
        EXPECT_EQ(m_Log.Problems(), std::vector<std::string>{}) << "warnings or errors nobody checked";
    }
    // Takes the recorded events, leaving the list empty.
    std::vector<std::string> Take() { return std::exchange(Events(), {}); }

    engine::LogCapture m_Log;
    engine::Engine m_Engine;
};

}  // namespace enginetest
