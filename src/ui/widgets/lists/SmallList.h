/*
 * Keeps the values in use at the front of a vector whose size is the capacity, with the count held
 * apart from it. Adding and inserting make room through Grow first, and the removals end in
 * RemoveAt, which closes the gap and so keeps the order. T needs a default value and copy
 * assignment.
 */
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Corvex {

/// A list that grows by doubling from 64 slots and never shrinks, so that the scroller reuses its memory. Indices are
/// checked against the slots, so a slot past `Count` reads what was last left there, or the default value.
template <class T>
class SmallList {
public:
    static constexpr int kFirstCapacity = 64;

    std::vector<T> data;
    int Count = 0;

    T& operator[](int index) {
        if (index < 0 || index >= static_cast<int>(data.size())) {
            throw std::out_of_range("SmallList index out of range");
        }
        return data[static_cast<size_t>(index)];
    }
    const T& operator[](int index) const { return const_cast<SmallList&>(*this)[index]; }

    // The slots keep their values and their memory, so refilling up to the same size allocates
    // nothing. RemoveAt differs: it resets the slot it frees.
    void Clear() { Count = 0; }
    T First() const { return Count == 0 ? T() : data[0]; }
    T Last() const { return Count == 0 ? T() : data[static_cast<size_t>(Count - 1)]; }

    void Add(const T& item) {
        Grow();
        data[static_cast<size_t>(Count++)] = item;
    }
    void AddStart(const T& item) { Insert(item, 0); }
    void Insert(const T& item, int index) {
        if (index < 0 || index > Count) {
            throw std::out_of_range("SmallList insert position out of range");
        }
        Grow();
        // Runs from the top down so that no value is overwritten before it is copied. Inserting at
        // 1 with a count of 3 moves slot 2 to 3, then 1 to 2.
        for (int slot = Count; slot > index; --slot) {
            data[static_cast<size_t>(slot)] = data[static_cast<size_t>(slot - 1)];
        }
        data[static_cast<size_t>(index)] = item;
        ++Count;
    }

    T RemoveAt(int index) {
        // Tested before the range, because RemoveEnd passes -1 on an empty list and should get the
        // default value, not an exception.
        if (data.empty() || Count == 0) {
            return T();
        }
        if (index < 0 || index >= Count) {
            throw std::out_of_range("SmallList index out of range");
        }
        T removed = data[static_cast<size_t>(index)];
        for (int slot = index; slot < Count - 1; ++slot) {
            data[static_cast<size_t>(slot)] = data[static_cast<size_t>(slot + 1)];
        }
        data[static_cast<size_t>(--Count)] = T();
        return removed;
    }
    T RemoveStart() { return RemoveAt(0); }
    T RemoveEnd() { return RemoveAt(Count - 1); }
    T Remove(const T& item) {
        for (int index = 0; index < Count; ++index) {
            if (data[static_cast<size_t>(index)] == item) {
                return RemoveAt(index);
            }
        }
        return T();
    }
    bool Contains(const T& item) const {
        for (int index = 0; index < Count; ++index) {
            if (data[static_cast<size_t>(index)] == item) {
                return true;
            }
        }
        return false;
    }

private:
    void Grow() {
        if (!data.empty() && Count < static_cast<int>(data.size())) {
            return;
        }
        const size_t capacity = data.empty() ? kFirstCapacity : std::max<size_t>(data.size() * 2, kFirstCapacity);
        data.resize(capacity);
    }
};

}  // namespace Corvex
