/*
 * Registers the device types and adds two steps to the frame loop, one that reads input and one
 * that saves changed preferences.
 */
#include "engine/device/RegisterTypes.h"

#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Preferences.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/internal/InputAxes.h"
#include "engine/device/internal/InputState.h"
#include "engine/device/internal/MemoryWatch.h"
#include "engine/device/internal/Sdl.h"
#include "engine/scene/FrameLoop.h"

namespace brask::device {

using namespace engine;

namespace {

// The order matters: the window's events must be in the queue before BeginFrame reads it, and the
// axes are eased from the keys of the frame that it begins.
void ReadInput() {
    Guarded("the window's events", sdl::PumpEvents);
    Guarded("the memory watch", WatchMemory);
    InputState::Get().BeginFrame();
    EaseInputAxes();
}

}  // namespace

void RegisterTypes() {
    Register<Application, Screen, Touch, Gyroscope, Input, Preferences, SystemInfo>();
    constexpr int kBeforeAllElse = -100;
    FrameLoop::AddStep(Phase::Input, &ReadInput, kBeforeAllElse);
    FrameLoop::AddStep(Phase::Destruction, &Preferences::SaveChangesInBackground);
}

}  // namespace brask::device
