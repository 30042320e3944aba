#include "net/wire/MemCache.h"

#include <array>
#include <bit>
#include <limits>
#include <mutex>

namespace BraskClient::Net {
namespace {

using Stack = std::vector<std::vector<char>>;

struct IdleBuffers {
    std::mutex mutex;
    std::array<Stack, std::numeric_limits<size_t>::digits> stacks;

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
        const std::lock_guard lock(cache.mutex);
        if (Stack& idle = cache.OfSize(rounded); !idle.empty()) {
            std::vector<char> buffer = std::move(idle.back());
            idle.pop_back();
            return buffer;
        }
    }
    return std::vector<char>(rounded);
}

void MemCache::Recycle(std::vector<char> buffer) {
    if (std::has_single_bit(buffer.size())) {
        IdleBuffers& cache = Cache();
        const std::lock_guard lock(cache.mutex);
        cache.OfSize(buffer.size()).push_back(std::move(buffer));
    }
}

void MemCache::Reduce() {
    const std::lock_guard lock(Cache().mutex);
    for (Stack& idle : Cache().stacks) {
        idle.resize(idle.size() - idle.size() / 2);
    }
}

}  // namespace BraskClient::Net
