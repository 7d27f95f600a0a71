#pragma once
// The game's services booted headless on a manual clock (a 540 x 960 screen, a fresh data folder,
// silent audio), one empty scene, and helpers to step time, tap objects and count bus events.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/threading/MainThreadDispatcher.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "player/PlayerDataModule.h"
#include "support/FailureLog.h"

namespace ws::test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(7);
        char tmpl[] = "/tmp/ws-ui-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_Dir = tmpl;
        engine::RuntimeOptions o;
        o.dataDir = (m_Dir / "data").string();
        o.assetsDir = WS_ASSETS_DIR;
        o.logToFile = false;
        o.display = engine::DisplayMode::Headless;
        o.width = 540;
        o.height = 960;
        m_Runtime = std::make_unique<engine::Runtime>(o);
        EventManager::Instance().RemoveAllEvent();
        Engine().Scenes().RegisterScene("Main", [](engine::Scene&) {});
        ASSERT_TRUE(Engine().Scenes().LoadScene("Main"));
        Frame();
    }
    void TearDown() override {
        m_Runtime.reset();
        // The runtime's way out shuts the dispatcher; the next test in this program posts to it.
        engine::MainThreadDispatcher::Instance().SetMainThread();
        if (AudioModule::CheckInstance()) AudioModule::Instance().Destroy();
        if (PlayerDataModule::CheckInstance()) PlayerDataModule::Instance().Destroy();
        EventManager::Instance().RemoveAllEvent();
        std::filesystem::remove_all(m_Dir);
    }

    engine::Engine& Engine() { return m_Runtime->GetEngine(); }
    void Frame() { Engine().Step(1.0 / 60); }
    // Whole 60 Hz frames covering `seconds`.
    void Step(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame();
    }

    // A press and release in the middle of the object's rect, delivered at once.
    void Press(engine::GameObject* go) { Pointer(go, engine::PointerPhase::Down); }
    void Release(engine::GameObject* go) { Pointer(go, engine::PointerPhase::Up); }
    void Tap(engine::GameObject* go) {
        Press(go);
        Release(go);
    }

    // Counts publications of a bus key from now on.
    void Listen(const char* key) {
        m_Counts[key] = 0;
        EventManager::Instance().RegisterEvent(
            key, EventDelegateCallback::Bind(
                     this, [this, k = std::string(key)](const EventInfo&) { ++m_Counts[k]; },
                     uintptr_t(m_Counts.size())));
    }
    int Count(const char* key) { return m_Counts[key]; }

private:
    void Pointer(engine::GameObject* go, engine::PointerPhase phase) {
        ASSERT_NE(go, nullptr);
        Frame();  // lay the UI out so the rect is where it is drawn
        auto* rt = go->TransformAs<engine::RectTransform>();
        const engine::UIRect& r = rt->Rect();
        engine::Vec2 at = rt->LocalToScreen({r.x + r.width / 2, r.y + r.height / 2});
        engine::EventSystem::Instance().SimulatePointer(phase, at);
    }

    std::filesystem::path m_Dir;
    std::unique_ptr<engine::Runtime> m_Runtime;
    std::map<std::string, int> m_Counts;
};

}  // namespace ws::test
