#pragma once
// The gallery booted headless on a manual clock, with helpers that read the drawn pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "demo/DemoScenes.h"
#include "demo/GalleryScreen.h"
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
#include "engine/ui/RectTransform.h"
#include "support/FailureLog.h"

namespace demotest {

namespace fs = std::filesystem;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class GalleryTest : public ::testing::Test {
public:
    void Boot(int width = 540, int height = 960, const char* scene = ws::demo::kGalleryScene,
              bool galleryIsTop = true) {
        engine::AppLifecycle::Reset();
        engine::Random::Seed(7);
        char tmpl[] = "/tmp/ws-gallery-XXXXXX";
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
        ws::demo::RegisterDemoScenes(Engine().Scenes(), galleryIsTop);
        ASSERT_TRUE(Engine().Scenes().LoadScene(scene));
        Step(0.5);
    }
    void TearDown() override {
        m_Runtime.reset();
        // The runtime's way out shuts the dispatcher; the next test in this program posts to it.
        engine::MainThreadDispatcher::Instance().SetMainThread();
        engine::Platform::SetCurrent(nullptr);  // a test may have asked the platform to quit
        engine::AppLifecycle::Reset();
        if (!m_Dir.empty()) fs::remove_all(m_Dir);
    }

    engine::Engine& Engine() { return m_Runtime->GetEngine(); }
    engine::Backend& Backend() { return *m_Runtime->GetBackend(); }
    // Advances the manual clock in 60 Hz frames.
    void Step(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Engine().Step(1.0 / 60);
    }
    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::FindByPath(path); }
    static engine::RectTransform* Rect(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go ? go->TransformAs<engine::RectTransform>() : nullptr;
    }
    int Width() { return Backend().OutputWidth(); }
    int Height() { return Backend().OutputHeight(); }
    // A pixel of the last drawn frame, 0..255 per channel.
    Rgb Pixel(int x, int y) {
        auto& headless = static_cast<engine::HeadlessBackend&>(Backend());
        SDL_Surface* s = headless.Surface();
        x = std::clamp(x, 0, s->w - 1);
        y = std::clamp(y, 0, s->h - 1);
        uint32_t p = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }
    // Output pixel of a point given in reference units (1080 x 1920, top-left origin of the game
    // viewport, which is letterboxed inside an output of another shape).
    Rgb RefPixel(float x, float y) {
        const engine::PixelRect& vp = Backend().Viewport();
        float k = vp.w / 1080.f;
        return Pixel(vp.x + int(x * k), vp.y + int(y * k));
    }

    fs::path m_Dir;
    std::unique_ptr<engine::Runtime> m_Runtime;
};

inline bool NearWhite(Rgb c) {
    return c.r > 240 && c.g > 240 && c.b > 240;
}
inline int MaxDiff(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace demotest
