/*
 * Hands out blocks cut one after another from 256 KiB chunks and keeps released blocks in lists by
 * rounded size. `Allocate` tries such a list first, then the current chunk, then a new chunk.
 * Larger requests go straight to the heap. One mutex guards the shared state.
 */
#include "skill/runtime/SkillObjectArena.h"

#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace SkillsEditor::Framework {

namespace {

constexpr std::size_t kAlignment = alignof(std::max_align_t);
constexpr std::size_t kChunk = 256 * 1024;

struct Arena {
    std::mutex mutex;
    std::byte* next = nullptr;
    std::size_t left = 0;
    std::unordered_map<std::size_t, std::vector<void*>> freed;
};

Arena& TheArena() {
    static auto& arena = *new Arena();
    return arena;
}

// Rounds up to a multiple of the alignment: with 16, a size of 40 becomes (40 + 15) / 16 * 16 =
// 48. This keeps `next` aligned after every cut.
std::size_t Rounded(std::size_t size) {
    return (size + kAlignment - 1) / kAlignment * kAlignment;
}

}  // namespace

void* SkillObjectArena::Allocate(std::size_t size) {
    const std::size_t rounded = Rounded(size);
    if (rounded > kChunk) {
        return ::operator new(rounded);
    }
    Arena& arena = TheArena();
    const std::lock_guard lock(arena.mutex);
    if (const auto found = arena.freed.find(rounded); found != arena.freed.end() && !found->second.empty()) {
        void* block = found->second.back();
        found->second.pop_back();
        return block;
    }
    if (arena.left < rounded) {
        // The rest of the old chunk is left unused: a chunk holds hundreds of objects, so little is lost.
        arena.next = static_cast<std::byte*>(::operator new(kChunk, std::align_val_t(kAlignment)));
        arena.left = kChunk;
    }
    void* block = arena.next;
    arena.next += rounded;
    arena.left -= rounded;
    return block;
}

// `size` must be the one given to `Allocate`: it decides between heap and arena, and which list
// gets the block.
void SkillObjectArena::Release(void* block, std::size_t size) noexcept {
    if (!block) {
        return;
    }
    const std::size_t rounded = Rounded(size);
    if (rounded > kChunk) {
        ::operator delete(block);
        return;
    }
    Arena& arena = TheArena();
    const std::lock_guard lock(arena.mutex);
    // Both the map insertion and the `push_back` may allocate and throw, which must not leave a
    // `noexcept` function.
    try {
        arena.freed[rounded].push_back(block);
    } catch (const std::bad_alloc&) {
        // Keeping the block is the only way left; it is lost, not corrupted.
    }
}

}  // namespace SkillsEditor::Framework
