/*
 * Keeps a smoothed frame time in `Update`, derives milliseconds and frame rate from it, and draws
 * them with the quality level as one line of text. Unscaled time is used, so slow motion or a
 * pause in game time does not change the reading.
 */
#include "devtools/overlays/FPSDisplay.h"

#include "engine/base/Format.h"
#include "engine/device/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/object/Enum.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Time.h"
#include "quality/Grade.h"

namespace BraskClient {

using namespace engine;

namespace {

/// Of each new frame time, this share goes into the smoothed one.
constexpr float kSmoothing = 0.1f;
/// The line's height, and its font size, in hundredths of the screen's height.
constexpr int kHeightPercent = 5;

}  // namespace

void FPSDisplay::Awake() {
    DontDestroyOnLoad(GetGameObject());
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the new frame time: from 0.020 s, a frame of 0.030 s gives 0.021
    // s, shown as 21 ms and about 48 fps. Starting from 0, the value needs some dozens of frames
    // to settle.
    deltaTime += (Time::UnscaledDeltaTime() - deltaTime) * kSmoothing;
    msec = deltaTime * 1000;
    fps = 1 / deltaTime;
}

std::string FPSDisplay::Line() const {
    const Grade::eGradeLevel level = Grade::instance ? Grade::instance->gradeLevel() : Grade::eGradeLevel{0};
    return Format("{0:0.0} ms ({1:0.} fps) {2} ", msec, fps, EnumName(level));
}

void FPSDisplay::OnGUI() {
    // Integer arithmetic: a screen 1080 high gives 54.
    const int height = Screen::Height() * kHeightPercent / 100;
    GuiStyle style;
    style.alignment = TextAnchor::MiddleCenter;
    style.fontSize = height;
    style.textColor = Color::Red();
    Gui::Label({0, 0, static_cast<float>(Screen::Width()), static_cast<float>(height)}, Line(), style);
}

void FPSDisplay::Describe(ClassBuilder<FPSDisplay>& type) {
    type.Field("deltaTime", &FPSDisplay::deltaTime, Saved | Scripted)
        .Field("msec", &FPSDisplay::msec, Saved | Scripted)
        .Field("fps", &FPSDisplay::fps, Saved | Scripted);
}

}  // namespace BraskClient
