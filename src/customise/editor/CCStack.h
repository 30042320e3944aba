/*
 * Keeps a bounded stack in a vector whose size equals the capacity, with `_index` marking the top.
 * Pushing onto a full stack shifts the elements down by one slot, so the oldest is lost and the
 * newest fits. The slots, top and capacity can also be read and set one by one, and the setters
 * keep the top below the capacity.
 */
#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/object/ClassBuilder.h"

namespace CharacterCustomize {

/// A stack of fixed capacity that drops its oldest element to make room. Slot 0 holds the oldest element and `_index`
/// the top one, -1 when empty.
template <class T>
class CCStack {
    BRASK_CLASS(CCStack)

public:
    static constexpr int kDefaultCapacity = 10;

    CCStack() : CCStack(kDefaultCapacity) {}
    explicit CCStack(int capacity) : _elements(Slots(capacity)), _capacity(capacity) {}

    int Count() const { return _index + 1; }

    void Push(T element) {
        // With capacity 3 and A, B, C held, pushing D first gives B, C and a free slot, then
        // writes D to slot 2.
        if (Count() == _capacity) {
            SqueezeOutFirst();
        }
        ++_index;
        _elements[_index] = std::move(element);
    }

    T Pop() {
        CheckNotEmpty();
        T top = std::move(_elements[_index]);
        // The slot is reset so that the stack keeps nothing of the popped element, such as a share
        // in its ownership.
        _elements[_index] = T();
        --_index;
        return top;
    }

    // The reference points into the stack's own slots, so copy the element if it must outlive the
    // next change.
    const T& Peek() const {
        CheckNotEmpty();
        return _elements[_index];
    }

    void Clear() {
        _elements = Slots(_capacity);
        _index = -1;
    }

    void SqueezeOutFirst() {
        std::vector<T> moved = Slots(_capacity);
        for (int slot = 1; slot < _capacity; ++slot) {
            moved[slot - 1] = std::move(_elements[slot]);
        }
        _elements = std::move(moved);
        --_index;
    }

    const std::vector<T>& Elements() const { return _elements; }
    /// The slots as they are; their number becomes the capacity, and the top stays within them.
    void SetElements(std::vector<T> elements) {
        if (elements.empty()) {
            throw std::invalid_argument("A stack needs room for at least one element");
        }
        _elements = std::move(elements);
        _capacity = static_cast<int>(_elements.size());
        // The top is lowered if needed but not raised: an empty stack stays empty whatever slots
        // it is given. To restore a stack, set the elements first and the index second, since
        // `setIndex` checks against the new capacity.
        _index = std::min(_index, _capacity - 1);
    }
    int index() const { return _index; }
    void setIndex(int index) {
        if (index < -1 || index >= _capacity) {
            throw std::out_of_range("A stack's top is a slot from -1 to its capacity less one");
        }
        _index = index;
    }
    int capacity() const { return _capacity; }
    /// Keeps the oldest elements that fit.
    void setCapacity(int capacity) {
        // `Slots` throws for a capacity below 1 before anything is changed. Shrinking from 10 to 3
        // with five elements keeps slots 0 to 2 and moves the top from 4 to 2.
        std::vector<T> slots = Slots(capacity);
        for (int slot = 0; slot < std::min(capacity, _capacity); ++slot) {
            slots[slot] = std::move(_elements[slot]);
        }
        _elements = std::move(slots);
        _capacity = capacity;
        _index = std::min(_index, _capacity - 1);
    }

private:
    static std::vector<T> Slots(int capacity) {
        if (capacity < 1) {
            throw std::invalid_argument("A stack needs room for at least one element");
        }
        return std::vector<T>(static_cast<size_t>(capacity));
    }

    void CheckNotEmpty() const {
        if (_index < 0) {
            throw std::logic_error("栈内已空");
        }
    }

    std::vector<T> _elements;
    int _index = -1;
    int _capacity = kDefaultCapacity;
};

}  // namespace CharacterCustomize
