#pragma once

#include <string_view>

#include "engine/scene/Behaviour.h"

namespace engine {

/// The calls by name that behaviours have asked for. An empty name stands for all of a behaviour's.
class TimedCalls {
public:
    /// A period of 0 means once.
    static void Add(Behaviour& target, std::string_view method, float delay, float period);
    static void Cancel(const Behaviour& target, std::string_view method);
    static bool Has(const Behaviour& target, std::string_view method);

    /// A repeating call comes once a frame at most, and does not make up for those it missed.
    static void RunDue();
};

}  // namespace engine
