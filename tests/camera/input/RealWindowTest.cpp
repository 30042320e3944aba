#include <gmock/gmock.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "camera/controller/CameraZoom.h"
#include "camera/input/InputManager.h"
#include "camera/input/Joystick.h"
#include "camera/input/PlayerController.h"
#include "character/Character.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/device/Input.h"
#include "engine/device/Window.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Destroy.h"
#include "tests/camera/controller/CameraScene.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/device/support/OffscreenVideo.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/physics/support/Props.h"
#include "ui/input/OnlyCollide.h"
#include "ui/joystick/JoystickView.h"

extern char** environ;

namespace test {
namespace {

using namespace engine;
using namespace BraskEngine;

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kXdotool = "/usr/bin/xdotool";
constexpr int kPlayer = 12;

/// A virtual X display of its own, for as long as the object lives.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int pipe[2];
        if (::pipe(pipe) != 0) {
            return;
        }
        // The server picks a free display and writes its number to the pipe. It ends by itself when its last client
        // goes, so that a test that dies leaves none behind.
        const std::string fd = std::to_string(pipe[1]);
        const char* arguments[] = {kXvfb,        "-displayfd", fd.c_str(), "-screen",    "0",
                                   "320x240x24", "-nolisten",  "tcp",      "-terminate", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&m_server, kXvfb, &actions, nullptr, const_cast<char**>(arguments), environ) != 0) {
            m_server = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        char number[16] = {};
        const ssize_t got = m_server != 0 ? ::read(pipe[0], number, sizeof number - 1) : 0;
        ::close(pipe[0]);
        if (got > 0) {
            m_name = ":" + std::to_string(std::atoi(number));
        }
    }

    ~VirtualDisplay() {
        if (m_server != 0) {
            ::kill(m_server, SIGTERM);
            ::waitpid(m_server, nullptr, 0);
        }
    }

    /// Empty when the server did not start.
    const std::string& Name() const { return m_name; }

private:
    pid_t m_server = 0;
    std::string m_name;
};

/// The game's input in a real window on a virtual display, driven by the X server's own mouse: the full-screen zoom
/// surface "Img_ZoomScene", the stick in the lower left quarter, the input manager, and the player controller on the
/// hero, whose model can be clicked. The scripts walk the hero by the move box's reports. A desktop client, whose
/// mouse turns the camera.
class RealWindow : public CameraScene {
protected:
    RealWindow() {
        if (!std::filesystem::exists(kXvfb) || !std::filesystem::exists(kXdotool) || display.Name().empty()) {
            return;
        }
        UseOffscreenVideo();
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("DISPLAY", display.Name().c_str(), 1);
        Window::Open("BraskRealInput", kScreen, kScreen);

        DestroyImmediate(zoom->GetGameObject());
        Layers::SetLayerName(kPlayer, "Player");
        AddEventSystem();
        const Handle<Canvas> canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->GetGameObject()->AddComponent<GraphicRaycaster>();
        const Handle<RectTransform> area = GameObject::Create("Img_ZoomScene")->AddComponent<RectTransform>();
        area->SetParent(canvas->GetTransform(), false);
        area->SetAnchorMin({0, 0});
        area->SetAnchorMax({1, 1});
        area->SetOffsets({0, 0}, {0, 0});
        area->GetGameObject()->AddComponent<Image>()->SetColor(Color::Clear());
        surface = area->GetGameObject()->AddComponent<CameraZoom>();
        AddStick(*canvas);
        GameObject::Create("Input")->AddComponent<InputManager>();

        model->SetLayer(kPlayer);
        model->AddComponent<BoxCollider>();
        hero->AddComponent<Character>()->Uid = 900000000000000001;
        lua.Run(R"(
            InputLuaManager = InputLuaManager or {}
            function InputLuaManager.onMoveInput(x, y, dt)
                local at = hero.transform.position
                hero.transform.position = Engine.Vector3.New(at.x + x * dt * 10, at.y, at.z - y * dt * 10)
            end
            CameraManager = {setInited = function() end}
        )");
        lua.Record({"InputLuaManager.clickModel"});
        PlayerController::HasReady = true;
        hero->AddComponent<PlayerController>();
        RunFrames(2);
        m_window = Xdotool("search --sync --name '^BraskRealInput$'");
        m_ready = !m_window.empty();
    }

    ~RealWindow() override {
        if (Window::IsOpen()) {
            Window::Close();
        }
    }

    static void AddStick(const Canvas& canvas) {
        const Handle<GameObject> area = GameObject::Create("Stick");
        area->SetActive(false);
        RectTransform& rect = *area->AddComponent<RectTransform>();
        rect.SetParent(canvas.GetTransform(), false);
        rect.SetAnchorMin(Vector2::Zero());
        rect.SetAnchorMax(Vector2::Zero());
        rect.SetOffsets({0, 0}, {40, 40});
        area->AddComponent<OnlyCollide>();
        area->AddComponent<JoystickView>()->ControllerView = &rect;
        area->AddComponent<Joystick>();
        area->SetActive(true);
    }

    /// Runs xdotool on the virtual display and gives its first line of output.
    static std::string Xdotool(const std::string& command) {
        const std::string line = std::string("timeout 10 ") + kXdotool + " " + command + " 2>/dev/null";
        FILE* output = popen(line.c_str(), "r");
        if (output == nullptr) {
            return {};
        }
        char buffer[64] = {};
        std::string first = fgets(buffer, sizeof buffer, output) != nullptr ? buffer : "";
        pclose(output);
        while (!first.empty() && (first.back() == '\n' || first.back() == '\r')) {
            first.pop_back();
        }
        return first;
    }

    /// Moves the X pointer to a screen point, given from the bottom left as the engine counts.
    void MouseTo(Vector2 point) const {
        Xdotool("mousemove --window " + m_window + " " + std::to_string(static_cast<int>(point.x)) + " " +
                std::to_string(kScreen - static_cast<int>(point.y)));
        EXPECT_TRUE(RunUntil([&] {
            return Input::MousePosition().XY() == Vector2(std::floor(point.x), std::floor(point.y));
        })) << "the pointer never reached "
            << point.x << ", " << point.y;
    }
    static void Button(bool down) {
        Xdotool(down ? "mousedown 1" : "mouseup 1");
        EXPECT_TRUE(RunUntil([&] { return Input::GetMouseButton(0) == down; })) << "the button never went " << down;
    }

    /// Frames with a little wall-clock time between them, until the X server's events have arrived, which a busy
    /// machine may delay for long. Gives up after half a minute.
    static bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            engine::FrameLoop::RunFrame(1.0 / 60);
        }
        return done();
    }

    /// Where the camera shows a point of the world.
    Vector2 OnScreen(const Vector3& world) const { return camera->WorldToScreenPoint(world).XY(); }

    VirtualDisplay display;
    TestApplication desktop{RuntimePlatform::WindowsPlayer};
    Handle<CameraZoom> surface;
    std::string m_window;
    bool m_ready = false;
};

TEST_F(RealWindow, TheXMouseWalksTheHeroTurnsTheCameraAndClicksTheModel) {
    if (!m_ready) {
        GTEST_SKIP() << "no virtual display or xdotool";
    }
    ASSERT_EQ(player->m_CameraZoom, surface);
    ASSERT_EQ(player->GetLookAtGO(), hero);

    // The stick, pushed straight up: the hero walks forward and the camera follows it.
    const Vector3 cameraBefore = CameraPosition();
    MouseTo({20, 20});
    Button(true);
    for (int step = 1; step <= 4; ++step) {
        MouseTo({20, 20 + 5.f * step});
    }
    RunUntil([&] { return hero->GetTransform()->Position().z > 1.5f; });
    Button(false);
    RunFrames(60);
    const Vector3 heroAt = hero->GetTransform()->Position();
    EXPECT_GT(heroAt.z, 1.5f);
    EXPECT_NEAR(heroAt.x, 0, 0.01f);
    EXPECT_GT(CameraPosition().z, cameraBefore.z + 1);
    EXPECT_THAT(CameraPosition(), IsNear(Behind(heroAt, 10), 0.05f));

    // A wall behind pulls the camera in front of it, where the view 19 degrees down meets the wall's face 4.9 behind;
    // gone, the camera eases back out.
    const Vector3 lookAt = heroAt + Vector3(0, 1.6f, 0);
    const Handle<BoxCollider> wall = AddBox(heroAt + Vector3(0, 0, -5), {20, 20, 0.2f}, kTerrain);
    RunFrames(40);
    EXPECT_NEAR(Vector3::Distance(CameraPosition(), lookAt), 4.9f / std::cos(19 * Mathf::kDeg2Rad) - 0.05f, 0.01f);
    Destroy(wall->GetGameObject());
    RunFrames(120);
    EXPECT_THAT(CameraPosition(), IsNear(Behind(heroAt, 10), 0.05f));

    // A drag over the zoom surface turns the camera to the right.
    const float yaw = player->ry;
    MouseTo({60, 60});
    Button(true);
    for (int step = 1; step <= 4; ++step) {
        MouseTo({60 + 5.f * step, 60});
    }
    Button(false);
    RunFrames(30);
    EXPECT_GT(player->ry, yaw + 0.1f);

    // A click on the model reports the hero's unit; the first press after the drag is swallowed.
    RunFrames(60);
    lua.TakeCalls();
    MouseTo(OnScreen(heroAt + Vector3(0, 1, 0)));
    Button(true);
    Button(false);
    EXPECT_THAT(lua.TakeCalls(), testing::IsEmpty());
    Button(true);
    Button(false);
    EXPECT_THAT(lua.TakeCalls(), testing::ElementsAre("InputLuaManager.clickModel(900000000000000001, false)"));

    // A button over the model takes the click.
    Image& button = *GameObject::Create("Button")->AddComponent<Image>();
    button.GetRectTransform()->SetParent(FindObjectOfType<Canvas>()->GetTransform(), false);
    button.GetRectTransform()->SetSizeDelta({6, 6});
    button.GetRectTransform()->SetPosition(Vector3(OnScreen(heroAt + Vector3(0, 1, 0))));
    RunFrames(1);
    Button(true);
    Button(false);
    EXPECT_THAT(lua.TakeCalls(), testing::IsEmpty());
    Stage::Screenshot("camera-real-window");
    EXPECT_THAT(Stage::Pixel(kScreen / 2, kScreen / 2), LooksLike(Color::Red()));
}

}  // namespace
}  // namespace test
