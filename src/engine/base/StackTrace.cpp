/*
 * Collects the running thread's return addresses and has the C library name them, giving up at 32
 * frames.
 */
#include "engine/base/StackTrace.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string CurrentStackTrace(int skip) {
    constexpr int kMostFrames = 32;
    void* frames[kMostFrames];
    const int count = backtrace(frames, kMostFrames);
    const std::unique_ptr<char*[], decltype(&std::free)> names(backtrace_symbols(frames, count), &std::free);

    std::string trace;
    // Frame 0 is this function, so a `skip` of 0 starts at frame 1, its caller. Without names the
    // trace stays empty.
    for (int frame = skip + 1; names && frame < count; ++frame) {
        trace.append(trace.empty() ? "  at " : "\n  at ").append(names[frame]);
    }
    return trace;
}

}  // namespace engine
