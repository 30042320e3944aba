#pragma once

#include <cstdint>

namespace engine {

/// The bytes that the program holds from the allocator, after giving back to the system what it no longer uses.
/// Slow: for measuring what a load costs, not for every frame.
int64_t HeapInUse();

}  // namespace engine
