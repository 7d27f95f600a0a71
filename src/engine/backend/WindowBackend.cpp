/*
 * Opens an SDL window and turns SDL's event queue into the engine's input events. PollPlatform
 * drains the queue and hands input to a handler per event family, which converts pointer positions
 * to viewport pixels and passes the result to Emit. Mouse and touch share one pointer: a held
 * mouse button keeps a finger from taking over, and an active finger silences the mouse. The video
 * subsystem, window and renderer are acquired in that order and released in reverse, both when
 * Create fails and in the destructor.
 */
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
    // A width or height of zero or less is replaced on its own, so 0 x 800 opens a window of 540 x
    // 800 points.
    SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          o.width > 0 ? o.width : 540, o.height > 0 ? o.height : 960, flags);
    if (!window) {
        Log::Error("Window", std::string("cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Index -1 lets SDL pick the first driver that supports the flags. Vsync is requested only
    // here; the software fallback is created without it, whatever the options say.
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
    // The size comes from the renderer, not the options: on a 2x screen a 540x960 window has a
    // 1080x1920 drawable, and the base class works in those pixels.
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return std::unique_ptr<WindowBackend>(new WindowBackend(window, renderer, w, h));
}

WindowBackend::WindowBackend(SDL_Window* window, SDL_Renderer* renderer, int w, int h)
    : Backend(renderer, w, h), m_Window(window) {}

WindowBackend::~WindowBackend() {
    // The renderer draws into the window, so it has to go first. SDL counts subsystem starts, and
    // the quit at the end balances the one made in Create.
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

// Example: a window of 540x1080 points with an output of 1080x2160 pixels has its viewport at y =
// 120. The point (270, 60) scales to (540, 120) and becomes (540, 0), the viewport's top edge.
// Nothing is clamped, so a point in the upper bar gets a negative y. A window size of zero uses a
// scale of 1 instead of dividing by it.
Vec2 WindowBackend::WindowToViewport(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_Window, &ww, &wh);
    // Window points to drawable pixels (2x on a high-density screen), then into the letterbox.
    float sx = ww > 0 ? float(OutputWidth()) / float(ww) : 1;
    float sy = wh > 0 ? float(OutputHeight()) / float(wh) : 1;
    return {x * sx - float(Viewport().x), y * sy - float(Viewport().y)};
}

namespace {

// Editing keys sent while text input is on; other keys are not events.
struct KeyMapping {
    SDL_Keycode sdl;
    InputKey key;
};
// Both Enter keys give Return. The Select variants are not listed because OnKeyDown swaps them in
// after the lookup.
constexpr KeyMapping kEditingKeys[] = {
    {SDLK_BACKSPACE, InputKey::Backspace}, {SDLK_DELETE, InputKey::Delete}, {SDLK_RETURN, InputKey::Return},
    {SDLK_KP_ENTER, InputKey::Return},     {SDLK_LEFT, InputKey::Left},     {SDLK_RIGHT, InputKey::Right},
    {SDLK_HOME, InputKey::Home},           {SDLK_END, InputKey::End},
};
// Without a text field: the keys that move the keyboard focus and press what it is on.
constexpr KeyMapping kFocusKeys[] = {
    {SDLK_UP, InputKey::Up},       {SDLK_DOWN, InputKey::Down},     {SDLK_LEFT, InputKey::Left},
    {SDLK_RIGHT, InputKey::Right}, {SDLK_RETURN, InputKey::Return}, {SDLK_KP_ENTER, InputKey::Return},
    {SDLK_SPACE, InputKey::Space},
};

InputEvent Simple(InputEventType type) {
    InputEvent e;
    e.type = type;
    return e;
}

}  // namespace

void WindowBackend::PollPlatform() {
    SDL_Event ev;
    // Runs until the queue is empty, so a burst of events is not spread over several frames.
    // SDL_PollEvent also pumps the system's events, which SDL allows only on the thread that
    // started video.
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                Emit(Simple(InputEventType::Quit));
                break;
            case SDL_WINDOWEVENT:
                OnWindowEvent(ev.window);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                OnMouseButton(ev.button);
                break;
            case SDL_MOUSEMOTION:
                OnMouseMotion(ev.motion);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                OnFinger(ev.tfinger);
                break;
            case SDL_KEYDOWN:
                OnKeyDown(ev.key);
                break;
            case SDL_TEXTINPUT: {
                InputEvent e = Simple(InputEventType::Text);
                // The text sits in a buffer inside ev that the next poll overwrites, so it is
                // copied into the event's string.
                e.text = ev.text.text;
                Emit(e);
                break;
            }
            default:
                break;
        }
    }
}

void WindowBackend::OnWindowEvent(const SDL_WindowEvent& ev) {
    switch (ev.event) {
        // SDL sends this for size changes made by the user and by code alike. The event's own
        // numbers are in window points, so the pixel size is read from the renderer.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(m_Sdl, &w, &h);
            SetOutputSize(w, h);
            break;
        }
        // Minimising can raise both of these, so Pause may be emitted twice in a row; repeats are
        // not filtered here, and the same goes for Resume.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Emit(Simple(InputEventType::Pause));
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Emit(Simple(InputEventType::Resume));
            break;
        default:
            break;
    }
}

void WindowBackend::OnMouseButton(const SDL_MouseButtonEvent& ev) {
    // Touches also arrive as synthetic mouse events; OnFinger handles them.
    if (ev.which == SDL_TOUCH_MOUSEID || ev.button != SDL_BUTTON_LEFT || m_Finger >= 0) return;
    // This state outlives the event: OnMouseMotion reports it as pressed, and OnFinger will not
    // claim a touch while it is set.
    m_MouseDown = ev.type == SDL_MOUSEBUTTONDOWN;
    InputEvent e = Simple(m_MouseDown ? InputEventType::PointerDown : InputEventType::PointerUp);
    e.position = WindowToViewport(float(ev.x), float(ev.y));
    e.pressed = m_MouseDown;
    Emit(e);
}

void WindowBackend::OnMouseMotion(const SDL_MouseMotionEvent& ev) {
    if (ev.which == SDL_TOUCH_MOUSEID || m_Finger >= 0) return;
    InputEvent e = Simple(InputEventType::PointerMove);
    e.position = WindowToViewport(float(ev.x), float(ev.y));
    e.pressed = m_MouseDown;
    Emit(e);
}

void WindowBackend::OnFinger(const SDL_TouchFingerEvent& ev) {
    // The first finger down is the pointer until it lifts; other fingers are ignored.
    if (ev.type == SDL_FINGERDOWN && m_Finger < 0 && !m_MouseDown) m_Finger = int64_t(ev.fingerId);
    // A touch that began while the mouse button was held, or while another finger was the pointer,
    // was not claimed and stays ignored until it lifts, even if the pointer becomes free in the
    // meantime.
    if (m_Finger < 0 || int64_t(ev.fingerId) != m_Finger) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_Window, &ww, &wh);
    InputEvent e = Simple(ev.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                          : ev.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                    : InputEventType::PointerMove);
    // SDL gives touch positions as fractions of the window, so they are first scaled to points:
    // 0.5 across a 540-point window is 270.
    e.position = WindowToViewport(ev.x * float(ww), ev.y * float(wh));
    // SDL's finger ids are 64 bits wide. Keeping the low 31 bits gives a number that is never
    // negative, so a finger cannot be mistaken for the mouse's -1; the match above uses the full
    // id.
    e.pointerId = int32_t(m_Finger & 0x7FFFFFFF);
    e.pressed = ev.type != SDL_FINGERUP;
    // Cleared only after pointerId was taken from it, so PointerUp carries the same id as its
    // PointerDown.
    if (ev.type == SDL_FINGERUP) m_Finger = -1;
    Emit(e);
}

// The first matching check returns, so their order matters: Back and Tab work with or without a
// text field, focus keys apply while text input is off, and paste, select-all and editing keys
// while it is on. Printable keys match nothing in text mode, since SDL delivers their characters
// as SDL_TEXTINPUT.
void WindowBackend::OnKeyDown(const SDL_KeyboardEvent& ev) {
    const SDL_Keycode k = ev.keysym.sym;
    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
        // Key repeats are dropped so that holding the key goes back one step, not several.
        if (!ev.repeat) Emit(Simple(InputEventType::Back));
        return;
    }
    const bool shiftHeld = (ev.keysym.mod & KMOD_SHIFT) != 0;
    if (k == SDLK_TAB) {  // leaves a text field too
        InputEvent e = Simple(InputEventType::Key);
        e.key = shiftHeld ? InputKey::BackTab : InputKey::Tab;
        Emit(e);
        return;
    }
    // This state decides what a shared key means: Left moves the focus while text input is off and
    // the caret while it is on.
    if (!SDL_IsTextInputActive()) {
        for (const KeyMapping& m : kFocusKeys) {
            if (m.sdl != k) continue;
            // A held arrow walks on; a held Enter or Space presses once.
            if (ev.repeat && m.key != InputKey::Up && m.key != InputKey::Down && m.key != InputKey::Left &&
                m.key != InputKey::Right)
                return;
            InputEvent e = Simple(InputEventType::Key);
            e.key = m.key;
            Emit(e);
            return;
        }
        return;
    }
    // Paste (Ctrl+V, Shift+Insert) arrives as typed text.
    const bool ctrl = (ev.keysym.mod & KMOD_CTRL) != 0, shift = (ev.keysym.mod & KMOD_SHIFT) != 0;
    if ((ctrl && k == SDLK_v) || (shift && k == SDLK_INSERT)) {
        // SDL allocates this string and the caller must free it, so it is copied first. An empty
        // clipboard sends no event.
        if (char* clip = SDL_GetClipboardText()) {
            InputEvent e = Simple(InputEventType::Text);
            e.text = clip;
            SDL_free(clip);
            if (!e.text.empty()) Emit(e);
        }
        return;
    }
    if (ctrl && k == SDLK_a) {
        InputEvent e = Simple(InputEventType::Key);
        e.key = InputKey::SelectAll;
        Emit(e);
        return;
    }
    for (const KeyMapping& m : kEditingKeys) {
        if (m.sdl != k) continue;
        InputEvent e = Simple(InputEventType::Key);
        e.key = m.key;
        // Shift with a caret motion extends the selection.
        if (shift) {
            // Backspace, Delete and Return have no selecting form and go out unchanged with Shift
            // held.
            if (m.key == InputKey::Left) e.key = InputKey::SelectLeft;
            if (m.key == InputKey::Right) e.key = InputKey::SelectRight;
            if (m.key == InputKey::Home) e.key = InputKey::SelectHome;
            if (m.key == InputKey::End) e.key = InputKey::SelectEnd;
        }
        Emit(e);
        return;
    }
}

}  // namespace engine
