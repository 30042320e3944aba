#include "engine/web/RegisterTypes.h"

#include "engine/device/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/web/WebRequest.h"

namespace brask::web {

using namespace engine;

void RegisterTypes() {
    Register<WebForm, WebRequest>();
    FrameLoop::AddStep(Phase::Input, &WebRequest::UpdateAll);
    // Before the objects go, so that those that wait still hear of the end.
    Application::Quitting += &WebRequest::AbortAll;
}

}  // namespace brask::web
