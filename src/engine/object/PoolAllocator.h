#pragma once

#include <cstddef>

namespace engine {

namespace detail {

/// Blocks of at most a few hundred bytes come from the objects' pools, larger ones from the general heap.
void* TakePooled(size_t bytes);
/// `bytes` is what was asked of `TakePooled`.
void GivePooled(void* memory, size_t bytes);

}  // namespace detail

/// For the small lists that objects keep, such as a scene object's components or a transform's children: their
/// memory comes from the objects' pools, and goes back there, with no trip through the general heap. Main thread only,
/// as the objects are.
template <class T>
class PoolAllocator {
public:
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}

    T* allocate(size_t count) { return static_cast<T*>(detail::TakePooled(count * sizeof(T))); }
    void deallocate(T* memory, size_t count) { detail::GivePooled(memory, count * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine
