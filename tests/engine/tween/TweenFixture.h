#pragma once
// Shared scaffolding: a clean tween manager per test, a frame stepper and a recorder of callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace tweentest {

// Captures the log: a test that provokes a warning or an error takes the line it expects
// (EXPECT_EQ(m_Log.Take("..."), 1u)); any warning or error left at the end fails the test.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TweenManager::Instance().KillAll();
        engine::Tweens::SetDefaultEase(engine::Ease::OutQuad);
        engine::Random::Seed(1);
    }
    void TearDown() override {
        engine::TweenManager::Instance().KillAll();
        engine::Tweens::SetDefaultEase(engine::Ease::OutQuad);
        EXPECT_EQ(m_Log.Problems(), std::vector<std::string>{}) << "warnings or errors nobody checked";
    }
    // Runs `frames` tween updates of dt seconds (scaled and unscaled alike).
    static void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::TweenManager::Instance().Update(dt, dt);
    }
    // A callback that appends `name` to the log.
    std::function<void()> Rec(std::string name) {
        return [this, name] { log.push_back(name); };
    }
    // A float tween on `value` with a linear ease.
    engine::Tween Linear(float& value, float to, float d) {
        return engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, to, d)
            .SetEase(engine::Ease::Linear);
    }

    std::vector<std::string> log;
    engine::LogCapture m_Log;
};

}  // namespace tweentest
