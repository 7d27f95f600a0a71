#include "engine/backend/WindowBackend.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowOptions& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("Window", std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (o.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
    SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          o.width > 0 ? o.width : 540, o.height > 0 ? o.height : 960, flags);
    if (!window) {
        Log::Error("Window", std::string("cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer) {
        Log::Warning("Window",
                     std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error("Window", std::string("cannot make a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return std::unique_ptr<WindowBackend>(new WindowBackend(window, renderer, w, h));
}

WindowBackend::WindowBackend(SDL_Window* window, SDL_Renderer* renderer, int w, int h)
    : Backend(renderer, w, h), m_Window(window) {}

WindowBackend::~WindowBackend() {
    ReleaseRenderer();
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowBackend::StartTextInput() {
    SDL_StartTextInput();
}
void WindowBackend::StopTextInput() {
    SDL_StopTextInput();
}

void WindowBackend::Present() {
    SDL_RenderPresent(m_Sdl);
}

Vec2 WindowBackend::WindowToViewport(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_Window, &ww, &wh);
    // Window points to drawable pixels (2x on a high-density screen), then into the letterbox.
    float sx = ww > 0 ? float(OutputWidth()) / float(ww) : 1;
    float sy = wh > 0 ? float(OutputHeight()) / float(wh) : 1;
    return {x * sx - float(Viewport().x), y * sy - float(Viewport().y)};
}

void WindowBackend::PollPlatform() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        InputEvent e;
        switch (ev.type) {
            case SDL_QUIT:
                e.type = InputEventType::Quit;
                Emit(e);
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        int w = 0, h = 0;
                        SDL_GetRendererOutputSize(m_Sdl, &w, &h);
                        SetOutputSize(w, h);
                        break;
                    }
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        e.type = InputEventType::Pause;
                        Emit(e);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        e.type = InputEventType::Resume;
                        Emit(e);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches also arrive as synthetic mouse events; the finger events below handle them.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT ||
                    m_Finger >= 0)
                    break;
                m_MouseDown = ev.type == SDL_MOUSEBUTTONDOWN;
                e.type = m_MouseDown ? InputEventType::PointerDown : InputEventType::PointerUp;
                e.position = WindowToViewport(float(ev.button.x), float(ev.button.y));
                e.pressed = m_MouseDown;
                Emit(e);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID || m_Finger >= 0) break;
                e.type = InputEventType::PointerMove;
                e.position = WindowToViewport(float(ev.motion.x), float(ev.motion.y));
                e.pressed = m_MouseDown;
                Emit(e);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down is the pointer until it lifts; other fingers are ignored.
                if (ev.type == SDL_FINGERDOWN && m_Finger < 0 && !m_MouseDown)
                    m_Finger = int64_t(ev.tfinger.fingerId);
                if (m_Finger < 0 || int64_t(ev.tfinger.fingerId) != m_Finger) break;
                int ww = 0, wh = 0;
                SDL_GetWindowSize(m_Window, &ww, &wh);
                e.type = ev.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                         : ev.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                   : InputEventType::PointerMove;
                e.position = WindowToViewport(ev.tfinger.x * float(ww), ev.tfinger.y * float(wh));
                e.pointerId = int32_t(m_Finger & 0x7FFFFFFF);
                e.pressed = ev.type != SDL_FINGERUP;
                if (ev.type == SDL_FINGERUP) m_Finger = -1;
                Emit(e);
                break;
            }
            case SDL_KEYDOWN: {
                SDL_Keycode k = ev.key.keysym.sym;
                if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
                    if (ev.key.repeat) break;
                    e.type = InputEventType::Back;
                    Emit(e);
                    break;
                }
                if (!SDL_IsTextInputActive()) break;
                e.type = InputEventType::Key;
                switch (k) {
                    case SDLK_BACKSPACE:
                        e.key = InputKey::Backspace;
                        break;
                    case SDLK_DELETE:
                        e.key = InputKey::Delete;
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        e.key = InputKey::Return;
                        break;
                    case SDLK_LEFT:
                        e.key = InputKey::Left;
                        break;
                    case SDLK_RIGHT:
                        e.key = InputKey::Right;
                        break;
                    case SDLK_HOME:
                        e.key = InputKey::Home;
                        break;
                    case SDLK_END:
                        e.key = InputKey::End;
                        break;
                    default:
                        continue;
                }
                Emit(e);
                break;
            }
            case SDL_TEXTINPUT:
                e.type = InputEventType::Text;
                e.text = ev.text.text;
                Emit(e);
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
