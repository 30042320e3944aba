/*
 * Draws the profiler's window anew on each GUI pass, choosing its content by
 * ProfilerConfig::STATUS. "Start" moves the status on and adds the Profiler component; while that
 * initializes, the window edits the address, port and mode directly in ProfilerConfig, and once it
 * runs, the component draws its own controls. Apart from the component's handle, the window keeps
 * no copy of these settings.
 */
#include "devtools/profiler/GuiWrapper.h"

#include <charconv>

#include "engine/device/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiLayout.h"
#include "engine/object/Delegate.h"
#include "engine/scene/GameObject.h"

namespace MorwenKit::Profiler {

using namespace engine;

namespace {

// Shares of the screen's width: the window takes a quarter of it, and the two fields 60% and 30%
// of that. On a screen 1920 wide they are 288 and 144 within 480.
constexpr float kAddressShare = 0.6f * 0.25f;
constexpr float kPortShare = 0.3f * 0.25f;

/// Every mode but `Invalid`, in value order.
constexpr std::pair<EProfilerMode, std::string_view> kModes[] = {{EProfilerMode::Overview, "Overview"},
                                                                 {EProfilerMode::Managed, "Managed"},
                                                                 {EProfilerMode::Asset, "Asset"},
                                                                 {EProfilerMode::Lua, "Lua"}};

/// The text as a whole number, or nothing.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "80x" stops at the "x" and gives nothing, as do an empty
    // text and a number too large for int.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

GuiStyle GuiWrapper::ButtonStyle() {
    // Works on a copy, so the font size does not change the GUI's shared button style.
    GuiStyle style = Gui::ButtonStyle();
    style.fontSize = kButtonFontSize;
    return style;
}

Rect GuiWrapper::WindowArea(int screenWidth, int screenHeight) {
    // 1920 by 1080 gives x 1440, width 480 and height 180. The quarter is rounded down the same
    // way in both places, so the window ends exactly at the right edge.
    return Rect(static_cast<float>(screenWidth - screenWidth / 4), 0, static_cast<float>(screenWidth / 4),
                static_cast<float>(screenHeight / 6));
}

void GuiWrapper::Awake() {
    if (!m_instance) {
        m_instance = this;
    }
}

void GuiWrapper::OnGUI() {
    Gui::Window(kWindowId, WindowArea(Screen::Width(), Screen::Height()), Bind(this, &GuiWrapper::DrawWindow),
                "Morwen Profiler");
}

void GuiWrapper::DrawWindow(int /*id*/) {
    switch (ProfilerConfig::STATUS) {
        case EGuiWrapperStatus::Stopped:
            GuiLayout::BeginHorizontal();
            if (GuiLayout::Button("Start", ButtonStyle())) {
                // Leaving Stopped takes the button away from the next pass, so a second press
                // cannot add another Profiler.
                ProfilerConfig::STATUS = EGuiWrapperStatus::Initializing;
                m_profiler = GetGameObject()->AddComponent<Profiler>();
            }
            GuiLayout::EndHorizontal();
            break;
        case EGuiWrapperStatus::Initializing:
            DrawSettings();
            break;
        case EGuiWrapperStatus::Running:
            // The component may have been destroyed while the status still says Running; the
            // window is then empty.
            if (m_profiler) {
                m_profiler->DrawGUI();
            }
            break;
        case EGuiWrapperStatus::Destroying:
            break;
    }
}

void GuiWrapper::DrawSettings() {
    const auto width = static_cast<float>(Screen::Width());
    GuiLayout::BeginVertical();
    GuiLayout::BeginHorizontal();
    // The field returns its text on every pass, edited or not, and is stored straight back.
    ProfilerConfig::SetIP(
        GuiLayout::TextField(ProfilerConfig::GetIP(), Gui::TextFieldStyle(), {.width = width * kAddressShare}));
    const std::string port = GuiLayout::TextField(std::to_string(ProfilerConfig::GetPORT()), Gui::TextFieldStyle(),
                                                  {.width = width * kPortShare});
    // Text that is no number is dropped, and the next pass shows the last valid port again.
    if (const std::optional<int> number = WholeNumber(port)) {
        ProfilerConfig::SetPORT(*number);
    }
    GuiLayout::EndHorizontal();
    GuiLayout::BeginHorizontal();
    for (const auto& [mode, name] : kModes) {
        if (GuiLayout::Button(name, ButtonStyle())) {
            // Only records the choice; track managers compare this value when asked whether they
            // take part.
            ProfilerConfig::MODE = mode;
        }
    }
    GuiLayout::EndHorizontal();
    GuiLayout::EndVertical();
}

void GuiWrapper::Describe(ClassBuilder<GuiWrapper>& type) {
    // The handle to the Profiler is the only field marked as saved.
    type.Field("m_profiler", &GuiWrapper::m_profiler, Saved | Scripted)
        .Field("m_instance", &m_instance, Scripted)
        .Method("WindowArea", &WindowArea, Scripted);
}

}  // namespace MorwenKit::Profiler
