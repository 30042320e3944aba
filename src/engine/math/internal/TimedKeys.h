#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Error.h"

namespace engine {

inline void CheckKeyTime(float time) {
    if (!std::isfinite(time)) {
        throw Error("A key's time must be a finite number, not {}.", time);
    }
}

/// Keys with the same time keep their order.
template <class Key>
std::vector<Key> SortedByTime(std::vector<Key> keys) {
    for (const Key& key : keys) {
        CheckKeyTime(key.time);
    }
    std::ranges::stable_sort(keys, {}, &Key::time);
    return keys;
}

}  // namespace engine
