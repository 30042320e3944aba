#pragma once

#include "devtools/profiler/Profiler.h"
#include "engine/gui/GuiStyle.h"
#include "engine/object/Handle.h"
#include "engine/scene/Behaviour.h"

namespace MorwenKit::Profiler {

/// The profiler's control window at the top right: "Start", then the receiver's address and port and a button per
/// mode, then "Stop" while recording. Developers place it on an object; "Start" adds a `Profiler` to that object.
class GuiWrapper : public engine::Behaviour {
    BRASK_CLASS(GuiWrapper, engine::Behaviour)

public:
    static constexpr int kWindowId = 10086;
    static constexpr int kButtonFontSize = 18;

    /// The look of the window's buttons.
    static engine::GuiStyle ButtonStyle();
    /// Where the window stands on a screen of this size, from the top left.
    static engine::Rect WindowArea(int screenWidth, int screenHeight);

    /// The first window made; one whose object has gone counts as none.
    static inline engine::Handle<GuiWrapper> m_instance;
    engine::Handle<Profiler> m_profiler;

protected:
    void Awake() override;
    void OnGUI() override;

private:
    void DrawWindow(int id);
    void DrawSettings();
};

}  // namespace MorwenKit::Profiler
