#include "devtools/ui/LogUIRebuild.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasUpdateRegistry.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace BraskClient {

using namespace engine;

namespace {

/// Longer than this, a rebuild frame is marked.
constexpr float kSlowRebuildMilliseconds = 10;

}  // namespace

void LogUIRebuild::Update() {
    if (_tag) {
        const float elapsed = (Time::RealtimeSinceStartup() - _timer) * 1000;
        Log::Info(elapsed > kSlowRebuildMilliseconds ? Format("<color=yellow>Rebuild time {0}ms</color>\n", elapsed)
                                                     : Format("Rebuild ime {0}ms\n", elapsed));
    }
    _tag = false;
    for (const auto& queue :
         {CanvasUpdateRegistry::LayoutRebuildQueue(), CanvasUpdateRegistry::GraphicRebuildQueue()}) {
        for (const Handle<Component>& element : queue) {
            _tag |= LogRebuild(element);
        }
    }
    if (_tag) {
        _timer = Time::RealtimeSinceStartup();
        Log::Info(Format("第{0}帧", Time::FrameCount()));
    }
}

bool LogUIRebuild::LogRebuild(const Handle<Component>& element) {
    if (!element) {
        return false;
    }
    const Found<Graphic> graphic = element->GetComponent<Graphic>();
    const Canvas* canvas = graphic ? graphic->GetCanvas() : nullptr;
    if (!canvas) {
        return false;
    }
    Log::Info(element->GetGameObject()->Name() + "引起" + canvas->Name() + "网格重建");
    return true;
}

void LogUIRebuild::Describe(ClassBuilder<LogUIRebuild>& type) {
    type.Field("_tag", &LogUIRebuild::_tag, Saved | Scripted)
        .Field("_timer", &LogUIRebuild::_timer, Saved | Scripted)
        // The registry's two pending lists, as the component watches them.
        .Property("m_LayoutRebuildQueue", &CanvasUpdateRegistry::LayoutRebuildQueue, Scripted)
        .Property("m_GraphicRebuildQueue", &CanvasUpdateRegistry::GraphicRebuildQueue, Scripted);
}

}  // namespace BraskClient
