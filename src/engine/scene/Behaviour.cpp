/*
 * Hosts a behaviour's routines, hands its timed calls and its place in the frame to helper
 * classes, and broadcasts application events. Started routines stay in m_routines as handles,
 * through which they are stopped one by one, all together, or by Deactivate when the component
 * winds down. Component's Reconcile and WindDown call the private overrides here.
 */
#include "engine/scene/Behaviour.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ScriptRoutine.h"
#include "engine/scene/internal/BehaviourLists.h"
#include "engine/scene/internal/RoutineRun.h"
#include "engine/scene/internal/TimedCalls.h"

namespace engine {
namespace {

template <class Call>
void NotifyAwake(const char* name, Call call) {
    std::vector<Handle<Behaviour>> behaviours = FindObjectsOfType<Behaviour>();
    // Stable, so that behaviours of equal order keep the order in which the search returned them.
    std::ranges::stable_sort(behaviours, {}, [](Handle<Behaviour> each) { return each->GetClass().ExecutionOrder(); });
    for (Behaviour* behaviour : behaviours) {
        // Tested just before each call, since an earlier callback may have destroyed a later
        // behaviour in the list.
        if (behaviour && behaviour->IsAwake()) {
            Guarded(name, [&] { call(*behaviour); });
        }
    }
}

}  // namespace

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!m_gameObject->ActiveInHierarchy() || !IsAlive()) {
        Log::Error(fmt::format("{} cannot start a routine: \"{}\" is inactive.", GetClass().FullName(), Name()));
        return {};
    }
    const auto run = std::make_shared<RoutineRun>(std::move(routine));
    // Dead handles are swept only when the vector is full. With 4 places and 3 of the 4 routines
    // ended, one handle remains and the new one needs no reallocation.
    if (m_routines.size() == m_routines.capacity()) {
        std::erase_if(m_routines, [](const RoutineHandle& hosted) { return !hosted; });
    }
    // Listed before its first step, which may already stop all routines.
    m_routines.emplace_back(run);
    RoutineRun::Start(run);
    // Made afresh instead of read from the list, which the first step may have changed or emptied.
    return RoutineHandle(run);
}

void Behaviour::StopRoutine(const RoutineHandle& routine) {
    if (std::ranges::find(m_routines, routine) != m_routines.end()) {
        routine.Stop();
    }
}

void Behaviour::StopAllRoutines() {
    // The list is taken out first, so whatever a stop sets off can change m_routines without
    // disturbing this loop.
    for (const RoutineHandle& routine : std::exchange(m_routines, {})) {
        routine.Stop();
    }
}

void Behaviour::Invoke(std::string_view method, float delay) {
    TimedCalls::Add(*this, method, delay, 0);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float period) {
    TimedCalls::Add(*this, method, delay, period);
}

void Behaviour::CancelInvoke(std::string_view method) {
    TimedCalls::Cancel(*this, method);
}

bool Behaviour::IsInvoking(std::string_view method) const {
    return TimedCalls::Has(*this, method);
}

void Behaviour::NotifyPause(bool paused) {
    NotifyAwake("OnApplicationPause", [paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
}

void Behaviour::NotifyFocus(bool focused) {
    NotifyAwake("OnApplicationFocus", [focused](Behaviour& behaviour) { behaviour.OnApplicationFocus(focused); });
}

void Behaviour::NotifyQuit() {
    NotifyAwake("OnApplicationQuit", [](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
}

// Reconcile calls this before OnEnable, and Disengage before OnDisable, so the lists are already
// up to date when those callbacks run.
void Behaviour::Engage() {
    BehaviourLists::Add(*this);
}

void Behaviour::Disengage() {
    BehaviourLists::Remove(*this);
}

// Reconcile does not call this, which is why routines outlast a mere disabling. WindDown does so
// after OnDestroy.
void Behaviour::Deactivate() {
    if (!m_routines.empty()) {
        StopAllRoutines();
    }
}

void Behaviour::Describe(ClassBuilder<Behaviour>& type) {
    type.Method("Invoke", &Behaviour::Invoke, Scripted)
        .Method("InvokeRepeating", &Behaviour::InvokeRepeating, Scripted)
        .Method("CancelInvoke", &Behaviour::CancelInvoke, Scripted)
        .Defaults({""})
        .Method("IsInvoking", &Behaviour::IsInvoking, Scripted)
        .Defaults({""})
        .Extension(
            "StartRoutine", +[](Behaviour& host, ScriptRoutine& routine) { return host.StartRoutine(routine.Take()); },
            Scripted)
        .Method("StopRoutine", &Behaviour::StopRoutine, Scripted)
        .Method("StopAllRoutines", &Behaviour::StopAllRoutines, Scripted);
}

}  // namespace engine
