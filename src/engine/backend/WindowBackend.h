#pragma once
// WindowBackend: a resizable SDL window with an accelerated renderer (software when none is
// available), sharp on high-density screens: the UI lays out for the drawable size in pixels.
// Mouse is the pointer; on touch screens the first finger is, and later fingers are ignored while
// it is down. Escape is the back key; minimising or losing focus pauses the app.
#include <memory>
#include <string>

#include "engine/backend/Backend.h"

struct SDL_Window;
struct SDL_WindowEvent;
struct SDL_MouseButtonEvent;
struct SDL_MouseMotionEvent;
struct SDL_TouchFingerEvent;
struct SDL_KeyboardEvent;

namespace engine {

struct WindowOptions {
    std::string title = "Wordseek";
    int width = 540, height = 960;  // window size in points
    bool vsync = true;
    bool highDpi = true;
};

class WindowBackend : public Backend {
public:
    // Opens the window; null (logged) when SDL cannot.
    static std::unique_ptr<WindowBackend> Create(const WindowOptions& options = {});
    ~WindowBackend() override;

    void StartTextInput() override;
    void StopTextInput() override;
    SDL_Window* Window() const { return m_Window; }

protected:
    void PollPlatform() override;
    void Present() override;

private:
    WindowBackend(SDL_Window* window, SDL_Renderer* renderer, int w, int h);
    Vec2 WindowToViewport(float x, float y) const;  // window points to viewport pixels
    // One handler per family of SDL events, each emitting the input events it stands for.
    void OnWindowEvent(const SDL_WindowEvent& ev);
    void OnMouseButton(const SDL_MouseButtonEvent& ev);
    void OnMouseMotion(const SDL_MouseMotionEvent& ev);
    void OnFinger(const SDL_TouchFingerEvent& ev);
    void OnKeyDown(const SDL_KeyboardEvent& ev);
    SDL_Window* m_Window;
    int64_t m_Finger = -1;  // the finger acting as the pointer, or -1
    bool m_MouseDown = false;
};

}  // namespace engine
