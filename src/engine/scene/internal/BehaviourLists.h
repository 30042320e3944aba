#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

/// The running behaviours that override each per-frame callback, in the order of their calls.
class BehaviourLists {
public:
    static void Add(Behaviour& behaviour);
    static void Remove(Behaviour& behaviour);

    static void RunStart();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunGui();

private:
    using Callback = Behaviour::Callback;
    using Hook = Behaviour::Hook;

    /// The hook beside the behaviour spares the frame a visit to the object's vtable.
    struct Entry {
        Behaviour* behaviour;
        Hook hook;
    };

    /// A removal leaves a hole and an addition goes to the end, so either may happen in the middle of a run.
    struct List {
        std::vector<Entry> entries;
        size_t sortedCount = 0;
        size_t holes = 0;
    };

    /// Whether the class overrides any per-frame callback: a behaviour of one that does not is never listed.
    static bool TakesPart(const Behaviour& behaviour);
    static void Add(Behaviour& behaviour, Callback callback);
    static void Remove(Behaviour& behaviour, Callback callback);
    static void Tidy(Callback callback);
    static void Start(Behaviour& behaviour);
    static Hook HookOf(const Behaviour& behaviour, Callback callback);

    static void Run(Callback callback, const char* name);

    static List s_lists[Behaviour::kCallbackCount];
};

}  // namespace engine
