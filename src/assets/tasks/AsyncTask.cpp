/*
 * Runs a task in steps: `Update` calls `OnStart` until it succeeds, then `OnUpdate` until it
 * completes, and then `OnEnd`. A short task can pass through all three in one call. `Recycle`
 * resets the common flags and lets the subclass clear itself through `OnRecycle`.
 */
#include "assets/tasks/AsyncTask.h"

#include "engine/base/Error.h"
#include "engine/scene/AsyncOperation.h"

using namespace engine;

namespace BraskEngine {

bool AsyncTask::Update(bool debug) {
    m_debug |= debug;
    if (!m_running && !OnStart()) {
        // The task has not started, but true asks for another step, in which `OnStart` is tried
        // again.
        return true;
    }
    m_running = true;
    if (OnUpdate() == Result::Running) {
        return true;
    }
    m_running = false;
    OnEnd();
    return false;
}

void AsyncTask::OnReset() {
    throw Error("Resetting is not supported by the task '{}'.", name());
}

void AsyncTask::Recycle() {
    m_running = false;
    m_solo = false;
    m_isFast = false;
    // Set before `OnRecycle`, so `IsDone` is already true there without asking `MoveNext`.
    m_isRecycle = true;
    OnRecycle();
}

void AsyncTask::Describe(ClassBuilder<AsyncTask>& type) {
    type.Method("Update", &AsyncTask::Update, Scripted)
        .Method("MoveNext", &AsyncTask::MoveNext, Scripted)
        .Method("Recycle", &AsyncTask::Recycle, Scripted)
        .Method("OnRecycle", &AsyncTask::OnRecycle, Scripted)
        .Property("Current", &AsyncTask::Current, Scripted)
        .Property("IsRunning", &AsyncTask::IsRunning, Scripted)
        .Property("Solo", &AsyncTask::Solo, Scripted)
        .Property("progress", &AsyncTask::progress, Scripted)
        .Property("name", &AsyncTask::name, Scripted)
        .Property("IsFast", &AsyncTask::IsFast, &AsyncTask::SetIsFast, Scripted);
}

}  // namespace BraskEngine
