#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/object/ClassBuilder.h"

namespace MorwenKit::Profiler {

/// Phase of the profiler's state machine.
enum class EProfilerStatus : int32_t {
    Waiting = 0,
    Starting = 1,
    Preparing = 2,
    Recording = 3,
    Stopping = 4,
    Stopped = 5
};

/// What the profiler's window shows.
enum class EGuiWrapperStatus : int32_t { Stopped = 0, Initializing = 1, Running = 2, Destroying = 3 };

/// What is profiled.
enum class EProfilerMode : int32_t { Invalid = -1, Overview = 0, Managed = 1, Asset = 2, Lua = 3 };

/// Settings that the window, the state machine and the track managers share, for the whole process. Main thread only.
class ProfilerConfig {
    BRASK_CLASS(ProfilerConfig)

public:
    static inline EGuiWrapperStatus STATUS = EGuiWrapperStatus::Stopped;
    /// Anything but `Invalid` is the developer's request to start.
    static inline EProfilerMode MODE = EProfilerMode::Invalid;

    /// The profiler receiver's address: the setting "devtools.profilerIp" (loopback) until changed.
    static std::string GetIP();
    static void SetIP(std::string ip);
    /// Its port: the setting "devtools.profilerPort" (9001) until changed. Pictures go to the next port.
    static int GetPORT();
    static void SetPORT(int port);

private:
    static inline std::optional<std::string> s_ip;
    static inline std::optional<int> s_port;
};

}  // namespace MorwenKit::Profiler
