#include "engine/web/RegisterTypes.h"

#include "engine/scene/FrameLoop.h"
#include "engine/web/WebRequest.h"

namespace brask::web {

using namespace engine;

void RegisterTypes() {
    Register<WebForm, WebRequest>();
    FrameLoop::AddStep(Phase::Input, &WebRequest::UpdateAll);
}

}  // namespace brask::web
