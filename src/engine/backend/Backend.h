#pragma once
// Backend: the platform side of a frame. It polls input into a queue (the "poll platform events and
// input" stage) and draws the frame's RenderQueue (the "render" stage). Two kinds: WindowBackend
// (an SDL window) and HeadlessBackend (a software surface, no window); both lay out and draw alike.
//
// Screen units: the game viewport is the largest 1080 : 1920 rect centred in the output (black bars
// fill the rest when the window has another shape). Its size in output pixels is the screen size the
// UI lays out for; a canvas of the 1080 x 1920 reference then maps one unit to
// min(viewport w, viewport h) / 1080 pixels. Pointer positions are reported in viewport pixels,
// origin top-left, y down (outside the viewport they run negative or past its size).
//
//   auto backend = engine::HeadlessBackend::Create(540, 960);
//   backend->SetScreenSizeHandler([](int w, int h) { engine::UISystem::Instance().SetScreenSize(w, h); });
//   engine::UISystem::Instance().SetRenderQueue(&backend->Queue());
//   backend->Install(engine.Services());
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;

namespace engine {

struct FrameServices;

enum class InputEventType : int32_t {
    PointerDown = 0,  // mouse button or first finger down
    PointerMove = 1,  // while down, and mouse hover
    PointerUp = 2,
    Back = 3,     // Escape, or the phone's back key
    Text = 4,     // typed text (UTF-8), while text input is on
    Key = 5,      // an editing key while text input is on, otherwise a key that moves the focus
    Pause = 6,    // minimised or lost focus
    Resume = 7,   // restored or got focus back
    Resized = 8,  // the viewport changed size
    Quit = 9,     // the window was closed
};

// Same values as the UI's keys.
enum class InputKey : int32_t {
    Backspace = 0,
    Delete = 1,
    Return = 2,
    Left = 3,
    Right = 4,
    Home = 5,
    End = 6,
    Up = 8,
    Down = 9,
    Tab = 10,
    BackTab = 11,  // Shift+Tab
    Space = 12,
    SelectLeft = 13,
    SelectRight = 14,
    SelectHome = 15,
    SelectEnd = 16,
    SelectAll = 17
};

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;           // pointer events: viewport pixels, top-left origin
    int32_t pointerId = -1;  // -1 mouse, otherwise the finger
    bool pressed = false;    // PointerMove: whether the pointer is down
    std::string text;        // Text
    InputKey key = InputKey::Return;
    int width = 0, height = 0;  // Resized: the new viewport size
};

class Backend {
public:
    virtual ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // Plugs PollEvents and Render into the frame loop's stages.
    void Install(FrameServices& services);

    // Gathers this frame's input: platform events plus injected ones, in order. Pause and Resume
    // also reach Engine::SetApplicationPaused; Quit asks the engine to stop.
    void PollEvents();
    // Draws the queue into the output, presents it, and takes a scheduled screenshot when due.
    void Render();

    // Events gathered by the last PollEvents.
    const std::vector<InputEvent>& Events() const { return m_Events; }
    // Queues an event for the next PollEvents (tests, scripted input).
    void Inject(const InputEvent& event) { m_Injected.push_back(event); }
    // Called for every event as PollEvents gathers it (the app forwards pointer and keys to the UI).
    void SetEventHandler(std::function<void(const InputEvent&)> handler) { m_OnEvent = std::move(handler); }
    // Called with the viewport size now and whenever it changes.
    void SetScreenSizeHandler(std::function<void(int width, int height)> handler);

    // What the UI fills each frame and Render draws.
    RenderQueue& Queue() { return m_Queue; }
    // The game viewport in output pixels; its size is the screen size.
    const PixelRect& Viewport() const { return m_Viewport; }
    int ScreenWidth() const { return m_Viewport.w; }
    int ScreenHeight() const { return m_Viewport.h; }
    // Size of the whole output in pixels (window drawable or surface).
    int OutputWidth() const { return m_OutputW; }
    int OutputHeight() const { return m_OutputH; }
    void SetClearColor(Color c) { m_Renderer.SetClearColor(c); }
    // SDL_RenderGeometry calls of the last Render.
    int LastBatchCount() const { return m_Renderer.LastBatchCount(); }
    int64_t FramesRendered() const { return m_Frames; }

    // Draws the current queue again and writes the output as a PNG; false (logged) on failure.
    bool Screenshot(const std::string& path);
    // Reads one output pixel of the last drawing (tests); Clear outside the output.
    Color ReadPixel(int x, int y);
    // Takes a screenshot after `frames` rendered frames or `seconds` of real time, whichever is
    // set (> 0), then, with quitAfter, asks the engine to stop.
    void ScheduleScreenshot(const std::string& path, int64_t frames, double seconds, bool quitAfter = true);
    bool ScreenshotPending() const { return !m_ShotPath.empty(); }

    // Text input events (on-screen keyboard on phones) on or off.
    virtual void StartTextInput() {}
    virtual void StopTextInput() {}

    SDL_Renderer* SdlRenderer() const { return m_Sdl; }

protected:
    Backend(SDL_Renderer* renderer, int outputW, int outputH);
    // Platform events into Emit; the headless backend has none.
    virtual void PollPlatform() {}
    // Makes the drawn frame visible (window present).
    virtual void Present() {}
    // Output size changed (window resize): recomputes the viewport and tells the handler.
    void SetOutputSize(int width, int height);
    void Emit(const InputEvent& event);
    void DrawQueue();
    Renderer& GetRenderer() { return m_Renderer; }
    // Destroys the SDL renderer (and every texture's copy on it); subclasses call it before freeing
    // what the renderer draws into.
    void ReleaseRenderer();

    SDL_Renderer* m_Sdl;

private:
    Renderer m_Renderer;
    RenderQueue m_Queue;
    PixelRect m_Viewport;
    int m_OutputW = 0, m_OutputH = 0;
    std::vector<InputEvent> m_Events, m_Injected;
    std::function<void(const InputEvent&)> m_OnEvent;
    std::function<void(int, int)> m_OnScreenSize;
    int64_t m_Frames = 0;
    std::string m_ShotPath;
    int64_t m_ShotFrames = 0;
    double m_ShotSeconds = 0, m_ShotStart = 0;
    bool m_ShotQuit = false;
    bool m_Paused = false;
};

// Command-line screenshot request: "--screenshot FILE" with "--screenshot-frames N" or
// "--screenshot-seconds S" (default: one frame).
struct ScreenshotArgs {
    std::string path;
    int64_t frames = 0;
    double seconds = 0;
};
// Finds the options in argv; false (logged) when they are present but malformed.
bool ParseScreenshotArgs(int argc, const char* const* argv, ScreenshotArgs& out);

}  // namespace engine
