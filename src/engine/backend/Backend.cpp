/*
 * Connects the SDL renderer and input to the engine's frame loop through the two callbacks set by
 * Install. PollEvents collects the frame's platform and injected events, and Emit passes each on
 * to the engine, the app lifecycle and the event listener. Render draws the queue, takes a
 * scheduled screenshot when it is due, then presents. Screenshots and pixel reads cover the full
 * output, while the app is told only the letterboxed viewport size. The argument parser at the end
 * checks the command-line options for such a screenshot.
 */
#include "engine/backend/Backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
double RealSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Backend::Backend(SDL_Renderer* renderer, int outputW, int outputH) : m_Sdl(renderer), m_Renderer(renderer) {
    SetOutputSize(outputW, outputH);
}

Backend::~Backend() {
    ReleaseRenderer();
}

void Backend::ReleaseRenderer() {
    // The null check lets the destructor run after an explicit release.
    if (!m_Sdl) return;
    // SDL destroys a renderer's textures along with it, so Texture must let go of them while the
    // renderer still exists.
    Texture::ReleaseRenderer(m_Sdl);
    SDL_DestroyRenderer(m_Sdl);
    m_Sdl = nullptr;
    m_Renderer = Renderer(nullptr);
}

void Backend::Install(FrameServices& services) {
    // The callbacks capture this object, so it must outlive their use by the frame loop.
    services.pollEvents = [this] { PollEvents(); };
    services.render = [this] { Render(); };
}

void Backend::SetScreenSizeHandler(std::function<void(int, int)> handler) {
    m_OnScreenSize = std::move(handler);
    // A new handler hears the current size at once, so it need not wait for a resize.
    if (m_OnScreenSize) m_OnScreenSize(m_Viewport.w, m_Viewport.h);
}

void Backend::SetOutputSize(int width, int height) {
    PixelRect vp = LetterboxViewport(width, height);
    // The output size is stored even when the viewport stays the same, because screenshots and
    // ReadPixel use it for their bounds.
    m_OutputW = width;
    m_OutputH = height;
    if (vp == m_Viewport) return;
    // A viewport of zero size means none was set yet. That first setup is not announced as a
    // resize.
    bool first = m_Viewport.w == 0 && m_Viewport.h == 0;
    m_Viewport = vp;
    m_Renderer.SetViewport(vp);
    if (first) return;
    InputEvent e;
    e.type = InputEventType::Resized;
    e.width = vp.w;
    e.height = vp.h;
    Emit(e);
    if (m_OnScreenSize) m_OnScreenSize(vp.w, vp.h);
}

void Backend::Emit(const InputEvent& event) {
    if (event.type == InputEventType::Pause || event.type == InputEventType::Resume) {
        bool paused = event.type == InputEventType::Pause;
        if (paused == m_Paused) return;  // focus loss and minimise both arrive; tell the app once
        m_Paused = paused;
        AppLifecycle::ReportPause(paused);  // components first, then the pause listeners (audio, HTTP)
    }
    if (event.type == InputEventType::Quit)
        if (Engine* engine = Engine::Instance()) engine->Quit();
    m_Events.push_back(event);
    if (m_OnEvent) m_OnEvent(event);
}

void Backend::PollEvents() {
    m_Events.clear();
    PollPlatform();
    // The list is moved out before the loop, so an event injected by a listener during Emit waits
    // for the next poll instead of changing the list being walked.
    auto injected = std::move(m_Injected);
    m_Injected.clear();
    for (const auto& e : injected) Emit(e);
}

void Backend::DrawQueue() {
    m_Renderer.Draw(m_Queue);
}

void Backend::Render() {
    DrawQueue();
    ++m_Frames;
    if (!m_ShotPath.empty()) {
        // Whichever limit is reached first triggers the shot. With neither set, it is taken on the
        // next Render.
        bool due = (m_ShotFrames > 0 && m_Frames >= m_ShotFrames) ||
                   (m_ShotSeconds > 0 && RealSeconds() - m_ShotStart >= m_ShotSeconds) ||
                   (m_ShotFrames <= 0 && m_ShotSeconds <= 0);
        if (due) {
            // Emptying the stored path ends the schedule, so the shot is tried once even if it
            // fails.
            std::string path = std::move(m_ShotPath);
            m_ShotPath.clear();
            Screenshot(path);
            if (m_ShotQuit)
                if (Engine* engine = Engine::Instance()) engine->Quit();
        }
    }
    Present();
}

void Backend::ScheduleScreenshot(const std::string& path, int64_t frames, double seconds, bool quitAfter) {
    m_ShotPath = path;
    // Stored as an absolute frame number: at frame 100, a request for 3 gives 103, reached by the
    // third Render from now because Render counts up before it checks.
    m_ShotFrames = frames > 0 ? m_Frames + frames : 0;
    m_ShotSeconds = seconds;
    m_ShotStart = RealSeconds();
    m_ShotQuit = quitAfter;
}

bool Backend::Screenshot(const std::string& path) {
    if (path.empty() || m_OutputW <= 0 || m_OutputH <= 0) {
        Log::Error("Backend", "no screenshot path or output");
        return false;
    }
    // Drawn again because SDL does not keep the back buffer's content after a present, and this
    // can be called outside Render.
    DrawQueue();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m_OutputW, m_OutputH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        Log::Error("Backend", std::string("screenshot failed: ") + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(m_Sdl, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (!ok) Log::Error("Backend", std::string("cannot read the frame: ") + SDL_GetError());
    if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
        Log::Error("Backend", "cannot write " + path + ": " + IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(shot);
    if (ok) Log::Info("Backend", "screenshot " + path);
    return ok;
}

Color Backend::ReadPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= m_OutputW || y >= m_OutputH) return Color::Clear();
    uint8_t p[4] = {};
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(m_Sdl, &r, SDL_PIXELFORMAT_RGBA32, p, 4) != 0) return Color::Clear();
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

bool ParseScreenshotArgs(int argc, const char* const* argv, ScreenshotArgs& out) {
    // Options are gathered in a local copy, so out stays untouched when parsing fails. Unknown
    // arguments are skipped.
    ScreenshotArgs args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i] ? argv[i] : "";
        bool takes = a == "--screenshot" || a == "--screenshot-frames" || a == "--screenshot-seconds";
        if (!takes) continue;
        if (i + 1 >= argc || !argv[i + 1]) {
            Log::Error("Backend", a + " needs a value");
            return false;
        }
        // Advancing i here consumes the value, so it is not read as an option itself.
        std::string v = argv[++i];
        char* end = nullptr;
        if (a == "--screenshot") {
            args.path = v;
        } else if (a == "--screenshot-frames") {
            long long n = std::strtoll(v.c_str(), &end, 10);
            // The end pointer must reach the terminator, so "3x" is refused. An empty string would
            // pass that test and is checked separately.
            if (v.empty() || *end || n < 1) {
                Log::Error("Backend", "bad --screenshot-frames " + v);
                return false;
            }
            args.frames = n;
        } else {
            double s = std::strtod(v.c_str(), &end);
            // Written as !(s > 0) so that NaN is refused too; the upper limit also catches
            // infinity.
            if (v.empty() || *end || !(s > 0) || s > 1e6) {
                Log::Error("Backend", "bad --screenshot-seconds " + v);
                return false;
            }
            args.seconds = s;
        }
    }
    if (args.path.empty() && (args.frames || args.seconds)) {
        Log::Error("Backend", "--screenshot-frames and --screenshot-seconds need --screenshot FILE");
        return false;
    }
    // A path alone means the first frame. When seconds were given, frames stays 0 so that only the
    // time decides.
    if (!args.path.empty() && !args.frames && args.seconds <= 0) args.frames = 1;
    out = args;
    return true;
}

}  // namespace engine
