#pragma once
// The level screen's parts on a bare canvas: a headless runtime on a manual clock, a 1080 x 1920
// canvas (one unit is one pixel at the default size) and helpers to place and read rects.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/threading/MainThreadDispatcher.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "player/PlayerDataModule.h"
#include "support/FailureLog.h"

namespace ws::test {

namespace fs = std::filesystem;

class PartsTest : public ::testing::Test {
public:
    void SetUp() override { Boot(); }
    void Boot(int width = 540, int height = 960) {
        engine::AppLifecycle::Reset();
        engine::Random::Seed(7);
        char tmpl[] = "/tmp/ws-parts-XXXXXX";
        m_Dir = mkdtemp(tmpl);
        engine::RuntimeOptions o;
        o.dataDir = (m_Dir / "data").string();
        o.assetsDir = WS_ASSETS_DIR;
        o.logToFile = false;
        o.display = engine::DisplayMode::Headless;
        o.width = width;
        o.height = height;
        m_Runtime = std::make_unique<engine::Runtime>(o);
        ASSERT_NE(m_Runtime->GetBackend(), nullptr);
        EventManager::Instance().RemoveAllEvent();
        Engine().Scenes().RegisterScene("Parts", [this](engine::Scene&) {
            m_Canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
            m_Canvas->AddComponent<engine::Canvas>()->SetSortingLayer(engine::SortingLayer::UI);
            auto* scaler = m_Canvas->AddComponent<engine::CanvasScaler>();
            scaler->SetReferenceResolution({1080, 1920});
            scaler->SetMatchWidthOrHeight(0.5f);
        });
        ASSERT_TRUE(Engine().Scenes().LoadScene("Parts"));
        Step(1.0 / 60);
    }
    void TearDown() override {
        if (PlayerDataModule::CheckInstance()) PlayerDataModule::Instance().Destroy();
        EventManager::Instance().RemoveAllEvent();
        m_Runtime.reset();
        // The runtime's way out shuts the dispatcher; the next test in this program posts to it.
        engine::MainThreadDispatcher::Instance().SetMainThread();
        engine::Platform::SetCurrent(nullptr);
        engine::AppLifecycle::Reset();
        if (!m_Dir.empty()) fs::remove_all(m_Dir);
    }

    engine::Engine& Engine() { return m_Runtime->GetEngine(); }
    engine::Backend& Backend() { return *m_Runtime->GetBackend(); }
    // Advances the manual clock in 60 Hz frames.
    void Step(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Engine().Step(1.0 / 60);
    }
    engine::GameObject* Canvas() const { return m_Canvas; }

    fs::path m_Dir;
    std::unique_ptr<engine::Runtime> m_Runtime;
    engine::GameObject* m_Canvas = nullptr;
};

// A point of `from`'s local space in `to`'s local space.
inline engine::Vec2 LocalIn(const engine::Transform* from, engine::Vec2 p, const engine::Transform* to) {
    return to->WorldToLocal(from->LocalToWorld(engine::Vec3(p))).xy();
}

}  // namespace ws::test
