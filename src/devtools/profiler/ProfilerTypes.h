#pragma once

namespace MorwenKit::Profiler {

/// Describes the profiler's classes and declares its track managers and Lua framework probes.
void RegisterTypes();

}  // namespace MorwenKit::Profiler
