#pragma once

#include "engine/base/OrderedTable.h"

namespace engine {

/// A hash set that is walked in order of insertion. Finding, adding and erasing take constant time, and leave
/// references and iterators to other elements good. An element must not be changed through an iterator.
template <class Key, class Hash = KeyHash<Key>, class Equal = std::equal_to<>>
class OrderedSet : public OrderedTable<Key, Key, Hash, Equal> {
public:
    using OrderedTable<Key, Key, Hash, Equal>::OrderedTable;
};

}  // namespace engine
