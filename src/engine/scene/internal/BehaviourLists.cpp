#include "engine/scene/internal/BehaviourLists.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool Overrides(const Behaviour& behaviour, int callback) {
    return (behaviour.GetClass().GetFacts().traits >> callback & 1) != 0;
}

bool RunsEarlier(const Behaviour* left, const Behaviour* right) {
    return std::pair(left->GetClass().ExecutionOrder(), left->InstanceId()) <
           std::pair(right->GetClass().ExecutionOrder(), right->InstanceId());
}

}  // namespace

BehaviourLists::List BehaviourLists::s_lists[];

void BehaviourLists::Add(Behaviour& behaviour) {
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
    for (int callback = 0; callback < Behaviour::kCallbackCount; ++callback) {
        Remove(behaviour, static_cast<Callback>(callback));
    }
}

void BehaviourLists::Add(Behaviour& behaviour, Callback callback) {
    if (behaviour.m_places[callback] < 0) {
        std::vector<Behaviour*>& entries = s_lists[callback].entries;
        behaviour.m_places[callback] = static_cast<int>(entries.size());
        entries.push_back(&behaviour);
    }
}

void BehaviourLists::Remove(Behaviour& behaviour, Callback callback) {
    if (const int place = std::exchange(behaviour.m_places[callback], -1); place >= 0) {
        s_lists[callback].entries[place] = nullptr;
        ++s_lists[callback].holes;
    }
}

void BehaviourLists::Tidy(Callback callback) {
    auto& [entries, sortedCount, holes] = s_lists[callback];
    if (sortedCount == entries.size() && 4 * holes <= entries.size()) {
        return;
    }
    const auto sortedEnd = entries.begin() + static_cast<ptrdiff_t>(sortedCount);
    const ptrdiff_t kept = sortedEnd - entries.begin() - std::count(entries.begin(), sortedEnd, nullptr);
    std::erase(entries, nullptr);

    const auto added = entries.begin() + kept;
    std::sort(added, entries.end(), RunsEarlier);
    if (kept > 0 && added != entries.end() && RunsEarlier(*added, added[-1])) {
        std::inplace_merge(entries.begin(), added, entries.end(), RunsEarlier);
    }
    for (size_t place = 0; place < entries.size(); ++place) {
        entries[place]->m_places[callback] = static_cast<int>(place);
    }
    sortedCount = entries.size();
    holes = 0;
}

template <class Call>
void BehaviourLists::Run(Callback callback, const char* name, Call call) {
    Tidy(callback);
    const List& list = s_lists[callback];
    for (size_t place = 0, end = list.sortedCount; place < end; ++place) {
        if (Behaviour* behaviour = list.entries[place]) {
            try {
                call(*behaviour);
            } catch (const std::exception& error) {
                behaviour->Report(error, name);
            }
        }
    }
}

void BehaviourLists::Start(Behaviour& behaviour) {
    Remove(behaviour, Behaviour::kStart);
    behaviour.m_hasStarted = true;
    Add(behaviour);
    behaviour.Start();
}

void BehaviourLists::RunStart() {
    while (!s_lists[Behaviour::kStart].entries.empty()) {
        Run(Behaviour::kStart, "Start", Start);
    }
}

void BehaviourLists::RunFixedUpdate() {
    RunStart();
    Run(Behaviour::kFixedUpdate, "FixedUpdate", [](Behaviour& behaviour) { behaviour.FixedUpdate(); });
}

void BehaviourLists::RunUpdate() {
    RunStart();
    Run(Behaviour::kUpdate, "Update", [](Behaviour& behaviour) { behaviour.Update(); });
}

void BehaviourLists::RunLateUpdate() {
    RunStart();
    Run(Behaviour::kLateUpdate, "LateUpdate", [](Behaviour& behaviour) { behaviour.LateUpdate(); });
}

void BehaviourLists::RunGui() {
    Run(Behaviour::kGui, "OnGUI", [](Behaviour& behaviour) { behaviour.OnGUI(); });
}

}  // namespace engine
