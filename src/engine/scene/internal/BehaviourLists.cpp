/*
 * Holds one list of behaviours for each per-frame callback and calls them in execution order. Each
 * behaviour remembers its place in each list in `m_places`, which must agree with the entries.
 * Additions and removals only append or leave holes, and `Tidy` puts the list in order before the
 * next run. A behaviour with a `Start` waits in the start list, and joins the others when `Start`
 * is about to run.
 */
#include "engine/scene/internal/BehaviourLists.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool Overrides(const Behaviour& behaviour, int callback) {
    return (behaviour.GetClass().GetFacts().traits >> callback & 1) != 0;
}

// The instance id settles equal execution orders: (0, 12) comes before (0, 15), and both before
// (1, 3). It reads the behaviours, so holes must be gone before sorting.
template <class Entry>
bool RunsEarlier(const Entry& left, const Entry& right) {
    return std::pair(left.behaviour->GetClass().ExecutionOrder(), left.behaviour->InstanceId()) <
           std::pair(right.behaviour->GetClass().ExecutionOrder(), right.behaviour->InstanceId());
}

template <class Entry>
bool IsHole(const Entry& entry) {
    return entry.behaviour == nullptr;
}

}  // namespace

BehaviourLists::List BehaviourLists::s_lists[];

bool BehaviourLists::TakesPart(const Behaviour& behaviour) {
    // One bit for each callback, from bit 0 up: a count of 5 would give 31. Higher trait bits do
    // not count here.
    constexpr uint32_t kPerFrame = (1u << Behaviour::kCallbackCount) - 1;
    return (behaviour.GetClass().GetFacts().traits & kPerFrame) != 0;
}

void BehaviourLists::Add(Behaviour& behaviour) {
    if (!TakesPart(behaviour)) {
        return;
    }
    // `Start` calls this again with `m_hasStarted` set, and the behaviour then enters its other
    // lists.
    if (!behaviour.m_hasStarted && Overrides(behaviour, Behaviour::kStart)) {
        Add(behaviour, Behaviour::kStart);
        return;
    }
    for (int callback = Behaviour::kFixedUpdate; callback < Behaviour::kCallbackCount; ++callback) {
        if (Overrides(behaviour, callback)) {
            Add(behaviour, static_cast<Callback>(callback));
        }
    }
}

void BehaviourLists::Remove(Behaviour& behaviour) {
    if (!TakesPart(behaviour)) {
        return;
    }
    // Includes the start list, as the behaviour may be removed before it has started.
    for (int callback = 0; callback < Behaviour::kCallbackCount; ++callback) {
        Remove(behaviour, static_cast<Callback>(callback));
    }
}

void BehaviourLists::Add(Behaviour& behaviour, Callback callback) {
    // A place of -1 means not listed, so a second addition does nothing.
    if (behaviour.m_places[callback] < 0) {
        std::vector<Entry>& entries = s_lists[callback].entries;
        behaviour.m_places[callback] = static_cast<int>(entries.size());
        entries.push_back({&behaviour, HookOf(behaviour, callback)});
    }
}

void BehaviourLists::Remove(Behaviour& behaviour, Callback callback) {
    if (const int place = std::exchange(behaviour.m_places[callback], -1); place >= 0) {
        // Erasing the entry would shift the places of those behind it, in the middle of a run
        // perhaps. `Run` skips the hole instead.
        s_lists[callback].entries[place].behaviour = nullptr;
        ++s_lists[callback].holes;
    }
}

void BehaviourLists::Tidy(Callback callback) {
    auto& [entries, sortedCount, holes] = s_lists[callback];
    // Up to a quarter of holes is cheaper to skip than to close: of 100 entries, 25 holes stay and
    // 26 are cleared.
    if (sortedCount == entries.size() && 4 * holes <= entries.size()) {
        return;
    }
    const auto sortedEnd = entries.begin() + static_cast<ptrdiff_t>(sortedCount);
    // Counted before the erasure, after which `sortedCount` no longer marks the border. Ten sorted
    // entries with two holes leave 8.
    const ptrdiff_t kept = sortedEnd - entries.begin() - std::count_if(entries.begin(), sortedEnd, IsHole<Entry>);
    std::erase_if(entries, IsHole<Entry>);

    const auto added = entries.begin() + kept;
    std::sort(added, entries.end(), RunsEarlier<Entry>);
    // When the first new entry does not run before the last old one, the two parts are already in
    // order.
    if (kept > 0 && added != entries.end() && RunsEarlier(*added, added[-1])) {
        std::inplace_merge(entries.begin(), added, entries.end(), RunsEarlier<Entry>);
    }
    for (size_t place = 0; place < entries.size(); ++place) {
        entries[place].behaviour->m_places[callback] = static_cast<int>(place);
    }
    sortedCount = entries.size();
    holes = 0;
}

BehaviourLists::Hook BehaviourLists::HookOf(const Behaviour& behaviour, Callback callback) {
    if (callback == Behaviour::kStart) {
        return &BehaviourLists::Start;
    }
    // Every class of behaviour has them, from `ClassOf`.
    return (*static_cast<const Behaviour::Hooks*>(behaviour.GetClass().GetFacts().hooks))[callback];
}

void BehaviourLists::Run(Callback callback, const char* name) {
    Tidy(callback);
    const List& list = s_lists[callback];
    // The end is fixed beforehand, so what a callback adds waits for the next run. An index stays
    // valid when an addition reallocates the entries.
    for (size_t place = 0, end = list.sortedCount; place < end; ++place) {
        // A copy, since the call may add to the list.
        if (const Entry entry = list.entries[place]; entry.behaviour) {
            try {
                entry.hook(*entry.behaviour);
            } catch (const std::exception& error) {
                entry.behaviour->Report(error, name);
            }
        }
    }
}

void BehaviourLists::Start(Behaviour& behaviour) {
    // Removed before the call, so a `Start` that throws is not repeated. The other lists come
    // first too, so that a removal inside `Start` finds them.
    Remove(behaviour, Behaviour::kStart);
    behaviour.m_hasStarted = true;
    Add(behaviour);
    behaviour.Start();
}

void BehaviourLists::RunStart() {
    // A `Start` may add behaviours that need starting, so this repeats. Those already started have
    // left holes, which the next `Tidy` clears, and so the loop ends.
    while (!s_lists[Behaviour::kStart].entries.empty()) {
        Run(Behaviour::kStart, "Start");
    }
}

void BehaviourLists::RunFixedUpdate() {
    RunStart();
    Run(Behaviour::kFixedUpdate, "FixedUpdate");
}

void BehaviourLists::RunUpdate() {
    RunStart();
    Run(Behaviour::kUpdate, "Update");
}

void BehaviourLists::RunLateUpdate() {
    RunStart();
    Run(Behaviour::kLateUpdate, "LateUpdate");
}

// Starts nobody: a behaviour still waiting for its `Start` is not in this list yet.
void BehaviourLists::RunGui() {
    Run(Behaviour::kGui, "OnGUI");
}

}  // namespace engine
