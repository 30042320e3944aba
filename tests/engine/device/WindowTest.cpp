/*
 * The tests push SDL events into the queue of a window on an offscreen driver and check what a
 * frame makes of them in `Input`, `Application` and `Screen`. The fixture opens the window before
 * each of its tests and closes it afterwards. The last two tests need no window: one expects
 * opening to fail, the other works on display sizes alone.
 */
#include "engine/device/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "engine/base/Settings.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/device/support/OffscreenVideo.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace engine {
namespace {

class WindowTest : public test::FreshSceneTest {
protected:
    void SetUp() override {
        test::UseOffscreenVideo();
        Window::Open("Test", 400, 200);
        // Opening a window makes SDL queue events of its own. This frame takes them, so that a
        // test starts with its own.
        RunFrameWith({});
    }

    void TearDown() override {
        Window::Close();
        Application::Configure({});
    }

    static void RunFrameWith(std::vector<SDL_Event> events) {
        for (SDL_Event& event : events) {
            // SDL copies the event into its queue, so the local list need not outlive the call.
            SDL_PushEvent(&event);
        }
        FrameLoop::RunFrame(0.02);
    }

    static SDL_Event Key(SDL_Keycode key) {
        return {.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = key}}};
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id) { return {.tfinger = {.type = type, .fingerId = id}}; }
    static SDL_Event WindowEvent(Uint8 event) { return {.window = {.type = SDL_WINDOWEVENT, .event = event}}; }
};

TEST_F(WindowTest, KeysGetOurCodesAndAreReleasedWithTheFocus) {
    const std::pair<SDL_Keycode, KeyCode> keys[] = {
        {SDLK_w, KeyCode::W},          {SDLK_9, KeyCode::Alpha9},       {SDLK_F12, KeyCode::F12},
        {SDLK_HOME, KeyCode::Home},    {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_KP_9, KeyCode::Keypad9}, {SDLK_DELETE, KeyCode::Delete},
    };
    // No key is let go in this loop, so all of them are still down when the focus is lost, and
    // that one event has to release them.
    for (const auto& [theirs, ours] : keys) {
        RunFrameWith({Key(theirs)});
        EXPECT_TRUE(Input::GetKeyDown(ours)) << EnumName(ours);
    }
    RunFrameWith({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(Input::AnyKey());
    EXPECT_FALSE(Application::IsFocused());
}

TEST_F(WindowTest, PointersAreInScreenPixelsFromTheBottomLeft) {
    Screen::SetResolution(200, 100, true);
    RunFrameWith(
        {{.button = {
              .type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .state = SDL_PRESSED, .x = 100, .y = 50}}});
    EXPECT_EQ(Window::DrawableSize(), Vector2Int(400, 200));
    // The window is 400 × 200 and the screen 200 × 100, so the point (100, 50) halves to (50, 25).
    // SDL counts y from the top, which makes it 100 - 25 = 75 from the bottom.
    EXPECT_EQ(Input::MousePosition(), Vector3(50, 75, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

TEST_F(WindowTest, FingersTakeTheLowestFreeId) {
    // SDL's 900 becomes finger 0 and its 50 becomes finger 1. Once 900 is lifted, 77 takes the
    // free 0, but is listed after finger 1, which has been down longer.
    RunFrameWith({Finger(SDL_FINGERDOWN, 900), Finger(SDL_FINGERDOWN, 50)});
    RunFrameWith({Finger(SDL_FINGERUP, 900)});
    RunFrameWith({Finger(SDL_FINGERDOWN, 77)});
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(WindowTest, MinimisingPausesAndClosingQuits) {
    RunFrameWith({WindowEvent(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(Application::IsPaused());
    // Both events come in one frame, and the quit must not keep the restoring from being seen.
    RunFrameWith({WindowEvent(SDL_WINDOWEVENT_RESTORED), {.type = SDL_QUIT}});
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(WindowTest, OnTheDesktopTheWindowFollowsTheResolution) {
    Application::Configure({RuntimePlatform::WindowsPlayer});
    Screen::SetResolution(320, 240, false);
    RunFrameWith({});
    EXPECT_EQ(Window::DrawableSize(), Vector2Int(320, 240));
    EXPECT_EQ(Screen::Width(), 320);
}

TEST(Window, ADisplayThatDoesNotAnswerIsNamedInsteadOfOpeningAWindowThatNoOneSees) {
    const test::FreshScene fresh;
    // With no driver chosen and no Wayland display named, the choice falls to `DISPLAY`, which
    // names a display that should not exist.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", ":9999", 1);
    EXPECT_FALSE(Window::IsOpen());
    try {
        Window::Open("Test", 400, 200);
        ADD_FAILURE() << "a window opened on no display";
    } catch (const Error& error) {
        // Compares the 40 characters of the fixed part. What follows is the reason, which may
        // differ between systems.
        EXPECT_EQ(std::string_view(error.what()).substr(0, 40), "Cannot reach the display DISPLAY=:9999: ");
    }
    EXPECT_FALSE(Window::IsOpen());
}

TEST(Screen, AChosenResolutionKeepsItsShareOfTheDisplay) {
    const test::FreshScene fresh;
    Settings::Set("screen.notch", 100);
    Screen::SetDisplaySize(2400, 1080);
    Screen::SetResolution(1920, 864, true);
    // 1920 × 864 is 0.8 of the display, so the notch of 100 shrinks to 80 and leaves 1840 of the
    // width.
    EXPECT_EQ(Screen::SafeArea(), Rect(80, 0, 1840, 864));
    Screen::SetDisplaySize(500, 1000);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    // The share of 0.8 is kept on the new display and gives 400 × 800. Held upright, the notch
    // takes its 80 from the top, so the height drops to 720 and y stays 0.
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 400, 720));
    EXPECT_THROW(Screen::SetResolution(0, 10, true), Error);
}

}  // namespace
}  // namespace engine
