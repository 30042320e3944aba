#pragma once

#include <cstdint>

namespace engine {

/// The bytes that the program holds from the allocator: those in use, and those of large blocks mapped on their own.
/// Walks the allocator's arenas: for measuring what a load costs, not for every frame.
int64_t HeapInUse();

}  // namespace engine
