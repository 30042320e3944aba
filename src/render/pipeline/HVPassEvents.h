#pragma once

#include <memory>
#include <vector>

namespace Halvar::SRP {

class ScriptableRenderEventPass;

/// The default setup runs what is injected at `BeforeRenderingOpaques` and `AfterRenderingOpaques`, and nothing else.
enum class RenderPassEvent {
    BeforeRendering = 0,
    BeforeRenderingShadows = 50,
    AfterRenderingShadows = 100,
    BeforeRenderingPrepasses = 150,
    AfterRenderingPrePasses = 200,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingSkybox = 350,
    AfterRenderingSkybox = 400,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

/// The passes injected for one camera. It shares them, so their owner may die before they have run.
class HVPassEvents {
public:
    using PassList = std::vector<std::shared_ptr<ScriptableRenderEventPass>>;

    /// Not twice for one event.
    void AddPass(RenderPassEvent passevt, std::shared_ptr<ScriptableRenderEventPass> pass);
    /// Null when there are none. Good until a pass is added.
    const PassList* GetPass(RenderPassEvent passevt) const;
    /// Keeps the memory.
    void Clear();

private:
    struct EventPasses {
        RenderPassEvent event;
        PassList passes;
    };

    std::vector<EventPasses> s_eventPasses;
};

}  // namespace Halvar::SRP
