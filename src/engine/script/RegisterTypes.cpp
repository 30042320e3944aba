/*
 * Registers the looper type, and has closed Lua states freed in the frame loop's destruction
 * phase.
 */
#include "engine/script/RegisterTypes.h"

#include "engine/scene/FrameLoop.h"
#include "engine/script/LuaLooper.h"
#include "engine/script/LuaState.h"

namespace brask::script {

void RegisterTypes() {
    engine::Register<engine::LuaLooper>();
    engine::FrameLoop::AddStep(engine::Phase::Destruction, &engine::LuaState::FreeClosedStates);
}

}  // namespace brask::script
