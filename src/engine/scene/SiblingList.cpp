/*
 * Keeps transforms in order in one vector with free slots at its front. Each transform stores its
 * absolute slot, so whatever moves a pointer must update `m_siblingSlot` too, mostly through
 * `Place`. Insertion and removal shift the shorter side where they can, and `Compact` takes back
 * the free front.
 */
#include "engine/scene/SiblingList.h"

#include <utility>

#include "engine/scene/Transform.h"

namespace engine {

SiblingList::SiblingList(SiblingList&& other) noexcept
    : m_slots(std::move(other.m_slots)), m_first(std::exchange(other.m_first, 0)) {
    other.m_slots.clear();
}

SiblingList& SiblingList::operator=(SiblingList&& other) noexcept {
    m_slots = std::move(other.m_slots);
    m_first = std::exchange(other.m_first, 0);
    // Assignment may leave the source vector with contents, which would not fit its `m_first` of
    // 0.
    other.m_slots.clear();
    return *this;
}

int SiblingList::IndexOf(const Transform& transform) const {
    return static_cast<int>(transform.m_siblingSlot - m_first);
}

void SiblingList::Place(size_t slot, Transform* transform) {
    m_slots[slot] = transform;
    transform->m_siblingSlot = slot;
}

void SiblingList::PushBack(Transform& transform) {
    m_slots.push_back(&transform);
    transform.m_siblingSlot = m_slots.size() - 1;
}

void SiblingList::Insert(size_t index, Transform& transform) {
    const size_t count = size();
    if (index >= count) {
        PushBack(transform);
    } else if (m_first > 0 && index < count - index) {
        // Those before it move one slot towards the front, into a free one.
        --m_first;
        for (size_t slot = m_first; slot < m_first + index; ++slot) {
            Place(slot, m_slots[slot + 1]);
        }
        Place(m_first + index, &transform);
    } else {
        const size_t at = m_first + index;
        m_slots.insert(m_slots.begin() + static_cast<ptrdiff_t>(at), &transform);
        for (size_t slot = at; slot < m_slots.size(); ++slot) {
            m_slots[slot]->m_siblingSlot = slot;
        }
    }
}

void SiblingList::Erase(const Transform& transform) {
    const size_t at = transform.m_siblingSlot;
    // With items in slots 0 to 4, erasing slot 1 moves slot 0 up and frees the front.
    if (at - m_first < m_slots.size() - 1 - at) {
        for (size_t slot = at; slot > m_first; --slot) {
            Place(slot, m_slots[slot - 1]);
        }
        m_slots[m_first++] = nullptr;
    } else {
        for (size_t slot = at; slot + 1 < m_slots.size(); ++slot) {
            Place(slot, m_slots[slot + 1]);
        }
        m_slots.pop_back();
    }
    // Waiting until free slots outnumber items keeps compaction rare: ten items erased from the
    // front compact first at the sixth, moving four.
    if (m_first > size()) {
        Compact();
    }
}

void SiblingList::Replace(const Transform& former, Transform& replacement) {
    Place(former.m_siblingSlot, &replacement);
}

void SiblingList::Compact() {
    m_slots.erase(m_slots.begin(), m_slots.begin() + static_cast<ptrdiff_t>(std::exchange(m_first, 0)));
    for (size_t slot = 0; slot < m_slots.size(); ++slot) {
        m_slots[slot]->m_siblingSlot = slot;
    }
}

}  // namespace engine
