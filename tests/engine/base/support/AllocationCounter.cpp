/*
 * Replaces the global operator new to count allocations per thread; a counter remembers the count
 * at its start and reports the difference.
 */
#include "tests/engine/base/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local long s_allocations = 0;

}  // namespace

#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
void* operator new(std::size_t size) {
    ++s_allocations;
    // malloc may return null for zero bytes, which would look like a lack of memory here.
    if (void* memory = std::malloc(size > 0 ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif

namespace test {

AllocationCounter::AllocationCounter() : m_start(s_allocations) {}

long AllocationCounter::Count() const {
    return s_allocations - m_start;
}

}  // namespace test
