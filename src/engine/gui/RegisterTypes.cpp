#include "engine/gui/RegisterTypes.h"

#include "engine/gui/Gui.h"
#include "engine/gui/GuiLayout.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/FrameLoop.h"

namespace brask::gui {
namespace {

/// The pass is opened before any behaviour's `OnGUI`.
constexpr int kBeforeBehaviours = -1;

}  // namespace

void RegisterTypes() {
    using namespace engine;
    Register<GuiStyle, Gui, GuiOptions, GuiLayout>();
    FrameLoop::AddStep(Phase::Gui, &Gui::BeginPass, kBeforeBehaviours);
    FrameLoop::AddStep(Phase::Gui, &Gui::EndPass);
}

}  // namespace brask::gui
