#include "devtools/profiler/ProfilerFSM.h"

#include "devtools/profiler/BaseTrackManager.h"

namespace MorwenKit::Profiler {

using namespace engine;
using enum EProfilerStatus;

ProfilerFSM::ProfilerFSM() : FSM(Waiting) {
    BindUpdate(Waiting, [this] { OnWaiting(); });
    BindEnter(Starting, [this](EProfilerStatus prev) { EnterStarting(prev); });
    BindUpdate(Starting, [this] { OnStarting(); });
    BindEnter(Preparing, [this](EProfilerStatus prev) { EnterPreparing(prev); });
    BindUpdate(Preparing, [this] { OnPreparing(); });
    BindEnter(Recording, [this](EProfilerStatus prev) { EnterRecording(prev); });
    BindUpdate(Recording, [this] { OnRecording(); });
    BindLeave(Recording, [this](EProfilerStatus next) { LeaveRecording(next); });
    BindEnter(Stopping, [this](EProfilerStatus prev) { EnterStopping(prev); });
    BindUpdate(Stopping, [this] { OnStopping(); });
    BindEnter(Stopped, [this](EProfilerStatus prev) { EnterStopped(prev); });
}

void ProfilerFSM::OnWaiting() {
    if (ProfilerConfig::MODE != EProfilerMode::Invalid) {
        Transition(Starting);
    }
}

void ProfilerFSM::EnterStarting(EProfilerStatus /*prev*/) {
    BaseTrackManager::InitAll();
}

void ProfilerFSM::OnStarting() {
    std::string error;
    if (BaseTrackManager::IsAllInitialized(error)) {
        Transition(Preparing);
    } else if (!error.empty()) {
        Log::Error("Track manager init failed: " + error);
        Transition(Stopped);
    }
}

void ProfilerFSM::EnterPreparing(EProfilerStatus /*prev*/) {
    BaseTrackManager::PrepareAll();
}

void ProfilerFSM::OnPreparing() {
    std::string error;
    if (BaseTrackManager::IsAllPrepared(error)) {
        Transition(Recording);
    } else if (!error.empty()) {
        Log::Error("Track manager prepare failed: " + error);
        Transition(Stopped);
    }
}

void ProfilerFSM::EnterRecording(EProfilerStatus /*prev*/) {
    ProfilerConfig::STATUS = EGuiWrapperStatus::Running;
}

void ProfilerFSM::OnRecording() {
    if (!BaseTrackManager::IsAllRecording()) {
        Transition(Stopping);
    }
}

void ProfilerFSM::LeaveRecording(EProfilerStatus /*next*/) {}

void ProfilerFSM::EnterStopping(EProfilerStatus /*prev*/) {
    ProfilerConfig::STATUS = EGuiWrapperStatus::Destroying;
    BaseTrackManager::DestroyAll();
}

void ProfilerFSM::OnStopping() {
    std::string error;
    if (BaseTrackManager::IsAllDestroyed(error)) {
        Transition(Stopped);
    } else if (!error.empty()) {
        Log::Error("Track manager destroy failed: " + error);
        Transition(Stopped);
    }
}

void ProfilerFSM::EnterStopped(EProfilerStatus /*prev*/) {
    ProfilerConfig::STATUS = EGuiWrapperStatus::Stopped;
    ProfilerConfig::MODE = EProfilerMode::Invalid;
}

void ProfilerFSM::Describe(ClassBuilder<ProfilerFSM>& type) {
    type.Property("State", &ProfilerFSM::State, &ProfilerFSM::SetState, Scripted)
        .Method("Transition", &ProfilerFSM::Transition, Scripted)
        .Method("Tick", &ProfilerFSM::Tick, Scripted);
}

}  // namespace MorwenKit::Profiler
