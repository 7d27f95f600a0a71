// The window backend's event translation, on SDL's dummy video driver (no display needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/WindowBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
// Feeds synthetic SDL events to the window backend and checks the engine events that come out. The
// fixture opens a window on the dummy driver and empties SDL's queue, so a test sees just what it
// pushes. Each test then queues raw events, calls PollEvents to translate the batch, and reads the
// result from Events(). Whether text input is on changes how keys translate, so the key tests set
// it before polling. The probe component records pause callbacks, which lets one test compare them
// with the event list.
struct PauseProbe : Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before SDL picks its video driver inside Create; the final 1 replaces a
        // value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = WindowBackend::Create();
        // A skip in SetUp also keeps the test body from running, so the tests use the window
        // without a null check.
        if (!window) GTEST_SKIP() << "no SDL dummy video driver";
        // Opening a window can queue events of its own. Pumping brings the pending ones into the
        // queue first, so that the flush removes them too; leftovers would upset the exact counts
        // below.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL copies the event into its queue, so callers may change and push the same variable again.
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window->Window());
        Push(e);
    }
    std::unique_ptr<WindowBackend> window;
};

TEST_F(WindowTest, WithoutATextFieldTheArrowsTabReturnAndSpaceMoveTheFocus) {
    window->StopTextInput();
    struct Press {
        SDL_Keycode sym;
        Uint16 mod;
        Uint8 repeat;
    };
    // A held arrow repeats; a held Return does not; Shift+Tab is BackTab; letters are not focus keys.
    for (Press p : {Press{SDLK_UP, 0, 0}, Press{SDLK_LEFT, 0, 1}, Press{SDLK_RETURN, 0, 0},
                    Press{SDLK_RETURN, 0, 1}, Press{SDLK_KP_ENTER, 0, 0}, Press{SDLK_SPACE, 0, 0},
                    Press{SDLK_TAB, 0, 0}, Press{SDLK_TAB, KMOD_LSHIFT, 0}, Press{SDLK_a, 0, 0}}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = p.sym;
        e.key.keysym.mod = p.mod;
        e.key.repeat = p.repeat;
        Push(e);
    }
    window->PollEvents();
    std::vector<InputKey> keys;
    for (const auto& ev : window->Events())
        if (ev.type == InputEventType::Key) keys.push_back(ev.key);
    // Nine presses give seven keys: the repeated Return and the letter are dropped. The second
    // Return here comes from the keypad Enter, not from the repeat.
    EXPECT_EQ(keys, (std::vector{InputKey::Up, InputKey::Left, InputKey::Return, InputKey::Return,
                                 InputKey::Space, InputKey::Tab, InputKey::BackTab}));
    // While a field takes text, Tab still leaves it and Space is typed, not a key.
    window->StartTextInput();
    for (SDL_Keycode sym : {SDLK_TAB, SDLK_SPACE, SDLK_UP}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        Push(e);
    }
    window->PollEvents();
    window->StopTextInput();
    // Space and Up yield nothing here, and the seven keys of the first poll are gone, since a poll
    // starts a new list. The assert stops the test before an empty list is indexed.
    ASSERT_EQ(window->Events().size(), 1u);
    EXPECT_EQ(window->Events()[0].key, InputKey::Tab);
}

}  // namespace

TEST_F(WindowTest, OpensPortraitAtTheDefaultSize) {
    EXPECT_EQ(window->ScreenWidth(), 540);
    EXPECT_EQ(window->ScreenHeight(), 960);
}

// Seven raw events go in and five come out: the right button and finger 8 leave no trace.
TEST_F(WindowTest, MouseAndFirstFingerBecomeThePointer) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100, e.button.y = 200;
    Push(e);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;  // not the pointer
    Push(e);
    // SDL_Event is a union, so button fields left over from the last push would show up as motion
    // data.
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 110, e.motion.y = 210;
    Push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 110, e.button.y = 210;
    Push(e);
    // Touch: the first finger is followed, a second one is ignored.
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f, e.tfinger.y = 0.25f;
    Push(e);
    e.tfinger.fingerId = 8;
    Push(e);
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 7;
    Push(e);
    window->PollEvents();
    const auto& ev = window->Events();
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].type, InputEventType::PointerDown);
    EXPECT_EQ(ev[0].position, Vec2(100, 200));
    EXPECT_EQ(ev[1].type, InputEventType::PointerMove);
    // The motion event carries no button state of its own, so the press has to be remembered from
    // the earlier button-down.
    EXPECT_TRUE(ev[1].pressed);
    EXPECT_EQ(ev[2].type, InputEventType::PointerUp);
    EXPECT_EQ(ev[3].type, InputEventType::PointerDown);
    // SDL gives finger positions as fractions of the window: 0.5 of 540 is 270, and 0.25 of 960 is
    // 240.
    EXPECT_NEAR(ev[3].position.x, 270, 1);
    EXPECT_NEAR(ev[3].position.y, 240, 1);
    EXPECT_EQ(ev[4].type, InputEventType::PointerUp);
}

TEST_F(WindowTest, EscapeIsBackAndFocusPausesOnce) {
    Engine engine;
    auto* probe = GameObject::Create("probe")->AddComponent<PauseProbe>();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    Push(e);
    e.key.repeat = 1;  // held down: still one back press
    Push(e);
    // Losing focus and being minimized both mean pause, and the next two both mean resume; each
    // pair may report just one change.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->PollEvents();
    std::vector<InputEventType> types;
    for (const auto& ev : window->Events()) types.push_back(ev.type);
    EXPECT_EQ(types, (std::vector{InputEventType::Back, InputEventType::Pause, InputEventType::Resume}));
    // No frame is stepped in this test, so the component must hear of both changes without waiting
    // for one.
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
}

TEST_F(WindowTest, TextAndEditingKeysOnlyWhileTextInputIsOn) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_BACKSPACE;
    window->StopTextInput();
    Push(e);
    window->PollEvents();
    EXPECT_TRUE(window->Events().empty());
    window->StartTextInput();
    Push(e);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // Three bytes of UTF-8 for two characters, which must arrive unchanged as one text event.
    SDL_strlcpy(t.text.text, "h\xC3\xA9", sizeof(t.text.text));
    Push(t);
    window->PollEvents();
    window->StopTextInput();
    ASSERT_EQ(window->Events().size(), 2u);
    EXPECT_EQ(window->Events()[0].type, InputEventType::Key);
    EXPECT_EQ(window->Events()[0].key, InputKey::Backspace);
    EXPECT_EQ(window->Events()[1].text, "h\xC3\xA9");
}
