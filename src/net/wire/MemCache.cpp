/*
 * Keeps idle buffers in one stack for each power of two, all behind one lock. `Get` pops a buffer
 * of the rounded size or allocates one, `Recycle` pushes it back by its size, and `Reduce` thins
 * out each stack. Since buffers enter a stack by their exact size, whatever `Get` pops has the
 * size it rounded to.
 */
#include "net/wire/MemCache.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <iterator>
#include <limits>
#include <mutex>

#include "engine/base/ShortLock.h"

namespace BraskClient::Net {
namespace {

using Stack = std::vector<std::vector<char>>;

struct IdleBuffers {
    engine::ShortLock access;
    std::array<Stack, std::numeric_limits<size_t>::digits> stacks;

    // The index is the exponent: 4096 has twelve trailing zero bits and belongs to `stacks[12]`. A
    // size of 0 would index one past the end, so callers rule it out first.
    Stack& OfSize(size_t powerOfTwo) { return stacks[std::countr_zero(powerOfTwo)]; }
};

// Never destroyed, as a connection's threads may outlive the other statics.
IdleBuffers& Cache() {
    static auto& cache = *new IdleBuffers;
    return cache;
}

}  // namespace

std::vector<char> MemCache::Get(size_t size) {
    if (size == 0) {
        return {};
    }
    const size_t rounded = std::bit_ceil(size);
    IdleBuffers& cache = Cache();
    {
        const std::lock_guard lock(cache.access);
        if (Stack& idle = cache.OfSize(rounded); !idle.empty()) {
            std::vector<char> buffer = std::move(idle.back());
            idle.pop_back();
            return buffer;
        }
    }
    // Allocated and zeroed after the lock is left, so other threads are not held up.
    return std::vector<char>(rounded);
}

void MemCache::Recycle(std::vector<char> buffer) {
    // Also false for 0, so an empty buffer never reaches `OfSize`.
    if (std::has_single_bit(buffer.size())) {
        IdleBuffers& cache = Cache();
        const std::lock_guard lock(cache.access);
        cache.OfSize(buffer.size()).push_back(std::move(buffer));
    }
}

void MemCache::Reduce() {
    // Freed once the lock is left, so that the receiving threads do not wait for it.
    Stack dropped;
    const std::lock_guard lock(Cache().access);
    for (Stack& idle : Cache().stacks) {
        // Of five buffers three stay and two go; a single one stays.
        const size_t kept = idle.size() - idle.size() / 2;
        std::move(idle.begin() + static_cast<std::ptrdiff_t>(kept), idle.end(), std::back_inserter(dropped));
        idle.resize(kept);
    }
}

}  // namespace BraskClient::Net
