#include "devtools/profiler/Profiler.h"

#include "devtools/profiler/GuiWrapper.h"
#include "devtools/profiler/NativePlugin.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/device/Application.h"
#include "engine/graphics/BackBuffer.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiLayout.h"
#include "engine/scene/Destroy.h"

namespace MorwenKit::Profiler {

using namespace engine;

void Profiler::Awake() {
    if (ProfilerConfig::STATUS != EGuiWrapperStatus::Initializing) {
        Log::Error("Profiler status error, could not start");
        SetEnabled(false);
        return;
    }
    if (m_instance) {
        if (m_instance.Get() != this) {
            Log::Error("Duplicated ProfilerStarter instance, could not start");
            SetEnabled(false);
        }
        return;
    }
    m_instance = this;
    m_fsm = std::make_shared<ProfilerFSM>();
    NativePlugin::Init();
    StartRoutine(NoticeFrameEnds());
}

void Profiler::Update() {
    if (!m_fsm) {
        return;
    }
    if (m_fsm->State() == EProfilerStatus::Recording && ++m_framecount % kFramesPerPicture == 0) {
        StartRoutine(SendPicture());
    }
    m_fsm->Tick();
    if (m_fsm->State() == EProfilerStatus::Stopped) {
        Destroy(this);
    }
}

void Profiler::OnDestroy() {
    if (m_fsm && m_fsm->State() == EProfilerStatus::Recording) {
        m_fsm->Transition(EProfilerStatus::Stopping);
    }
}

void Profiler::DrawGUI() {
    const Color previous = Gui::GetColor();
    Gui::SetColor(Color::Red());
    const bool isPressed = GuiLayout::Button("Stop", GuiWrapper::ButtonStyle());
    Gui::SetColor(previous);
    if (isPressed && m_fsm) {
        m_fsm->Transition(EProfilerStatus::Stopping);
    }
}

Routine Profiler::NoticeFrameEnds() {
    while (true) {
        co_await EndOfFrame();
        NativePlugin::SetFrameEnd();
    }
}

Routine Profiler::SendPicture() {
    co_await EndOfFrame();
    const int frame = m_framecount;
    const std::string name = std::to_string(frame) + ".png";
    BackBuffer::CaptureScreenshot(Files::Join(Application::PersistentDataPath(), name));
    // The capture is written as the frame is presented.
    co_await NextFrame();
    NativePlugin::Pic::SendPic(Application::PersistentDataPath() + "/" + name, kPictureFrameId);
}

void Profiler::Describe(ClassBuilder<Profiler>& type) {
    type.Field("m_framecount", &Profiler::m_framecount, Saved | Scripted)
        .Field("m_fsm", &Profiler::m_fsm, Scripted)
        .Method("DrawGUI", &Profiler::DrawGUI, Scripted)
        .Field("m_instance", &m_instance, Scripted);
}

}  // namespace MorwenKit::Profiler
