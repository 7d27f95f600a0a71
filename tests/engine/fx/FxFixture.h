#pragma once
// An engine on a manual clock with tweens installed, a fixed random seed, and small scene builders.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace fxtest {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

class FxTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TweenManager::Instance().KillAll();
        engine::TweenManager::Install(m_Engine.Services());
        engine::Random::Seed(1);
    }
    void TearDown() override {
        engine::TweenManager::Instance().KillAll();
        EXPECT_EQ(m_Log.Problems(), std::vector<std::string>{}) << "warnings or errors nobody checked";
    }
    // Runs `frames` frames of dt seconds.
    void Step(double dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) m_Engine.Step(dt);
    }
    static GameObject* MakeRect(const std::string& name, GameObject* parent = nullptr, Vec2 pos = {}) {
        GameObject* go = GameObject::Create<RectTransform>(name, parent);
        go->TransformAs<RectTransform>()->SetAnchoredPosition(pos);
        return go;
    }

    engine::LogCapture m_Log;  // a test that provokes a warning takes it: m_Log.Take("...")

    engine::Engine m_Engine;
};

inline void ExpectColorNear(engine::Color got, engine::Color want, float tol, const std::string& what = "") {
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
    EXPECT_NEAR(got.a, want.a, tol) << what;
}

}  // namespace fxtest
