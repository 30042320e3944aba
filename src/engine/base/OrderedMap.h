/*
 * Adds values to the ordered table, so that entries are pairs of a key and what it maps to. The
 * base class keeps the list and its hashed index in step. Its `Append` demands a new key, which is
 * why the adding methods here call `find` first and append when it comes back with `end()`. Reads
 * go through `TryGet`, whose null becomes an exception in `at` and a fallback in `GetOr`.
 */
#pragma once

#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/base/OrderedTable.h"

namespace engine {

/// A hash map that is walked in order of insertion. Finding, adding and erasing take constant time, and leave
/// references and iterators to other entries good. Assigning to a key keeps its place.
template <class Key, class Mapped, class Hash = KeyHash<Key>, class Equal = std::equal_to<>>
class OrderedMap : public OrderedTable<Key, std::pair<const Key, Mapped>, Hash, Equal> {
    using Table = OrderedTable<Key, std::pair<const Key, Mapped>, Hash, Equal>;

public:
    using mapped_type = Mapped;
    using Table::Table;
    using typename Table::iterator;

    // When the key is present, the arguments are left untouched and the old value stays. Otherwise
    // key and value are built in place inside the list node, so a `Mapped` that can be neither
    // copied nor moved works too.
    template <class... Arguments>
    std::pair<iterator, bool> try_emplace(const Key& key, Arguments&&... arguments) {
        if (const iterator found = this->find(key); found != this->end()) {
            return {found, false};
        }
        return {this->Append(std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple(std::forward<Arguments>(arguments)...)),
                true};
    }

    // An existing key keeps its old value; the one passed in is dropped.
    std::pair<iterator, bool> emplace(const Key& key, Mapped value) { return try_emplace(key, std::move(value)); }

    std::pair<iterator, bool> insert_or_assign(const Key& key, Mapped value) {
        if (const iterator found = this->find(key); found != this->end()) {
            // Assigned within its node, so the order holds: after adding a and b, assigning to a
            // still walks a, b.
            found->second = std::move(value);
            return {found, false};
        }
        return {this->Append(key, std::move(value)), true};
    }

    /// As above, and a new key is moved in rather than copied.
    std::pair<iterator, bool> insert_or_assign(Key&& key, Mapped value) {
        if (const iterator found = this->find(key); found != this->end()) {
            found->second = std::move(value);
            return {found, false};
        }
        return {this->Append(std::move(key), std::move(value)), true};
    }

    // A missing key is added with a value-initialized `Mapped`, such as 0 for an int, so even a
    // read through this can grow the map.
    Mapped& operator[](const Key& key) { return try_emplace(key).first->second; }

    template <class Lookup = Key>
    Mapped& at(const Lookup& key) {
        return Require(TryGet(key));
    }

    template <class Lookup = Key>
    const Mapped& at(const Lookup& key) const {
        return Require(TryGet(key));
    }

    /// Null when the key is absent.
    template <class Lookup = Key>
    Mapped* TryGet(const Lookup& key) {
        const auto found = this->find(key);
        return found == this->end() ? nullptr : &found->second;
    }

    template <class Lookup = Key>
    const Mapped* TryGet(const Lookup& key) const {
        const auto found = this->find(key);
        return found == this->end() ? nullptr : &found->second;
    }

    // Gives a copy, which stays good after the entry is erased.
    template <class Lookup = Key>
    Mapped GetOr(const Lookup& key, Mapped fallback = {}) const {
        const Mapped* value = TryGet(key);
        return value ? *value : std::move(fallback);
    }

    /// Copies, for walking while the map may change.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        keys.reserve(this->size());
        for (const auto& entry : *this) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    // In the order of `Keys`, so equal positions belong together while the map is unchanged.
    std::vector<Mapped> Values() const {
        std::vector<Mapped> values;
        values.reserve(this->size());
        for (const auto& entry : *this) {
            values.push_back(entry.second);
        }
        return values;
    }

private:
    // `T` is `Mapped` or `const Mapped`, which lets one check serve both forms of `at`.
    template <class T>
    static T& Require(T* value) {
        if (!value) {
            throw std::out_of_range("The given key was not present in the map.");
        }
        return *value;
    }
};

}  // namespace engine
