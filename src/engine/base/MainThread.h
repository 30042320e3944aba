#pragma once

#include "engine/base/Job.h"

namespace engine {

/// The hand-over from other threads to the one that runs the frames.
class MainThread {
public:
    static bool IsCurrent();

    /// Any thread may post. Jobs run in the order of posting.
    static void Post(Job job);
    /// Runs what was posted before this call; what those jobs post waits for the next. The frame loop calls it.
    static void RunPosted();
};

}  // namespace engine
