#pragma once

#include "devtools/profiler/FSM.h"
#include "devtools/profiler/ProfilerConfig.h"

namespace MorwenKit::Profiler {

/// The profiler's phases: start, prepare, record and stop the track managers. It begins in `Waiting`.
class ProfilerFSM : public FSM<EProfilerStatus> {
    BRASK_CLASS(ProfilerFSM)

public:
    ProfilerFSM();

    void OnWaiting();
    void EnterStarting(EProfilerStatus prev);
    void OnStarting();
    void EnterPreparing(EProfilerStatus prev);
    void OnPreparing();
    void EnterRecording(EProfilerStatus prev);
    void OnRecording();
    void LeaveRecording(EProfilerStatus next);
    void EnterStopping(EProfilerStatus prev);
    void OnStopping();
    void EnterStopped(EProfilerStatus prev);
};

}  // namespace MorwenKit::Profiler
