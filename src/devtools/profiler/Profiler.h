#pragma once

#include <memory>

#include "devtools/profiler/ProfilerFSM.h"
#include "engine/object/Handle.h"
#include "engine/scene/Behaviour.h"

namespace MorwenKit::Profiler {

/// A running profiler: steps its state machine each frame, tells the native plug-in where each frame ends, and sends it
/// a picture of every 60th recorded frame. The control window adds it when the developer presses "Start"; it removes
/// itself once stopped. One runs at a time.
class Profiler : public engine::Behaviour {
    BRASK_CLASS(Profiler, engine::Behaviour)

public:
    /// Recorded frames between two pictures.
    static constexpr int kFramesPerPicture = 60;
    /// The plug-in gets every picture under this id.
    static constexpr int kPictureFrameId = 1;

    /// The "Stop" button, in red.
    void DrawGUI();

    static inline engine::Handle<Profiler> m_instance;

    EProfilerStatus State() const { return m_fsm ? m_fsm->State() : EProfilerStatus::Waiting; }
    int m_framecount = 0;
    /// Made when the profiler starts; none for one that could not.
    std::shared_ptr<ProfilerFSM> m_fsm;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine NoticeFrameEnds();
    engine::Routine SendPicture();
};

}  // namespace MorwenKit::Profiler
