#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/object/PoolAllocator.h"

namespace engine {

class Transform;

/// The children of a transform, or the roots of a scene, in their order. Each transform knows its place in the list,
/// so that finding one takes no search, and taking one out moves only the shorter side: emptying a list from either
/// end, as tearing down a scene or destroying children in the order of creation does, moves nothing.
class SiblingList {
public:
    SiblingList() = default;
    SiblingList(SiblingList&& other) noexcept;
    SiblingList& operator=(SiblingList&& other) noexcept;

    std::span<Transform* const> Items() const { return std::span(m_slots).subspan(m_first); }
    Transform* const* begin() const { return m_slots.data() + m_first; }
    Transform* const* end() const { return m_slots.data() + m_slots.size(); }
    size_t size() const { return m_slots.size() - m_first; }
    bool empty() const { return m_slots.size() == m_first; }
    Transform* operator[](size_t index) const { return m_slots[m_first + index]; }

    // The transform given to these must be in the list, and the one given to `Insert` and `PushBack` in no list.
    int IndexOf(const Transform& transform) const;
    void PushBack(Transform& transform);
    /// `index` is at most the size.
    void Insert(size_t index, Transform& transform);
    void Erase(const Transform& transform);
    void Replace(const Transform& former, Transform& replacement);
    /// Room for this many in all, so that filling a list of a known size allocates once.
    void Reserve(size_t count) { m_slots.reserve(m_first + count); }

private:
    void Place(size_t slot, Transform* transform);
    void Compact();

    std::vector<Transform*, PoolAllocator<Transform*>> m_slots;
    size_t m_first = 0;  ///< The slots before it are free, so that the first can go without moving the rest.
};

}  // namespace engine
