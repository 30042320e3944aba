#pragma once

#include <cstddef>

namespace SkillsEditor::Framework {

/// Where action groups, tracks and plug-ins live: side by side, in the order they are made, so that stepping a group
/// walks its memory in order rather than across the heap. A freed block is reused by the next object of its size.
/// The arena keeps its memory for the life of the process, as the pools that hold these objects do. Any thread.
class SkillObjectArena {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size) noexcept;
};

/// An allocator for the arrays that a group's step reads, so that they lie beside the objects that hold them.
template <class T>
struct SkillArenaAllocator {
    using value_type = T;

    SkillArenaAllocator() = default;
    template <class U>
    SkillArenaAllocator(const SkillArenaAllocator<U>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(SkillObjectArena::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { SkillObjectArena::Release(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const SkillArenaAllocator<U>&) const {
        return true;
    }
};

}  // namespace SkillsEditor::Framework
