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

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::TweenManager::Instance().KillAll();
        engine::Tweens::SetDefaultEase(engine::Ease::OutQuad);
        engine::Random::Seed(1);
    }
    void TearDown() override {
        engine::TweenManager::Instance().KillAll();
        engine::Tweens::SetDefaultEase(engine::Ease::OutQuad);
        engine::Log::SetQuiet(false);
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
};

}  // namespace tweentest
