#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

/// `std::hash`, except that string keys can be looked up by a view, without a copy.
template <class Key>
struct KeyHash : std::hash<Key> {};

template <>
struct KeyHash<std::string> {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

/// What `OrderedMap` and `OrderedSet` share: entries in order of insertion, and a hashed index into them. A small table
/// is searched in order and builds its index only when it grows past `kIndexFrom` entries, so that the many small
/// tables (a JSON object's members, say) cost no hashing and no second copy of their keys.
template <class Key, class Entry, class Hash, class Equal>
class OrderedTable {
public:
    using key_type = Key;
    using value_type = Entry;
    using size_type = size_t;
    using iterator = typename std::list<Entry>::iterator;
    using const_iterator = typename std::list<Entry>::const_iterator;

    OrderedTable() = default;
    OrderedTable(std::initializer_list<Entry> entries) { insert(entries.begin(), entries.end()); }
    template <class Iterator>
    OrderedTable(Iterator first, Iterator last) {
        insert(first, last);
    }
    OrderedTable(const OrderedTable& other) { insert(other.begin(), other.end()); }
    OrderedTable(OrderedTable&&) noexcept = default;
    OrderedTable& operator=(const OrderedTable& other) { return *this = OrderedTable(other); }
    OrderedTable& operator=(OrderedTable&&) noexcept = default;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    auto rbegin() const { return m_entries.rbegin(); }
    auto rend() const { return m_entries.rend(); }
    const Entry& front() const { return m_entries.front(); }
    const Entry& back() const { return m_entries.back(); }

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    template <class Lookup = Key>
    iterator find(const Lookup& key) {
        if (!m_indexed) {
            return Search(m_entries, key);
        }
        const auto found = m_index.find(key);
        return found == m_index.end() ? end() : found->second;
    }

    template <class Lookup = Key>
    const_iterator find(const Lookup& key) const {
        if (!m_indexed) {
            return Search(m_entries, key);
        }
        const auto found = m_index.find(key);
        return found == m_index.end() ? end() : const_iterator(found->second);
    }

    template <class Lookup = Key>
    bool contains(const Lookup& key) const {
        return find(key) != end();
    }

    std::pair<iterator, bool> insert(Entry entry) {
        const iterator found = find(KeyOf(entry));
        return found == end() ? std::pair(Append(std::move(entry)), true) : std::pair(found, false);
    }

    template <class Iterator>
    void insert(Iterator first, Iterator last) {
        for (; first != last; ++first) {
            insert(*first);
        }
    }

    iterator erase(const_iterator position) {
        if (m_indexed) {
            m_index.erase(KeyOf(*position));
        }
        return m_entries.erase(position);
    }

    iterator erase(iterator position) { return erase(const_iterator(position)); }

    template <class Lookup = Key>
    size_t erase(const Lookup& key) {
        const iterator found = find(key);
        if (found == end()) {
            return 0;
        }
        erase(found);
        return 1;
    }

    template <class Predicate>
    size_t erase_if(Predicate predicate) {
        const size_t before = size();
        for (iterator entry = begin(); entry != end();) {
            entry = predicate(*entry) ? erase(entry) : std::next(entry);
        }
        return before - size();
    }

    void clear() {
        m_index.clear();
        m_indexed = false;
        m_entries.clear();
    }

    /// Equal entries in the same order.
    bool operator==(const OrderedTable& other) const { return m_entries == other.m_entries; }

protected:
    /// The key must be new.
    template <class... Arguments>
    iterator Append(Arguments&&... arguments) {
        const iterator entry = m_entries.emplace(end(), std::forward<Arguments>(arguments)...);
        if (m_indexed) {
            m_index.emplace(KeyOf(*entry), entry);
        } else if (m_entries.size() > kIndexFrom) {
            m_index.reserve(m_entries.size() * 2);
            for (iterator each = m_entries.begin(); each != m_entries.end(); ++each) {
                m_index.emplace(KeyOf(*each), each);
            }
            m_indexed = true;
        }
        return entry;
    }

private:
    /// Up to this many entries, a search in order is quicker than hashing the key.
    static constexpr size_t kIndexFrom = 8;

    // Compares as the index would: a key of another type is first made a `Key` unless both functions take it as it is.
    template <class Entries, class Lookup>
    auto Search(Entries& entries, const Lookup& key) const {
        const Equal& equal = m_index.key_eq();
        auto each = entries.begin();
        if constexpr (requires {
                          typename Hash::is_transparent;
                          typename Equal::is_transparent;
                      }) {
            while (each != entries.end() && !equal(KeyOf(*each), key)) {
                ++each;
            }
        } else {
            const Key& wanted = key;
            while (each != entries.end() && !equal(KeyOf(*each), wanted)) {
                ++each;
            }
        }
        return each;
    }

    static const Key& KeyOf(const Entry& entry) {
        if constexpr (std::is_same_v<Key, Entry>) {
            return entry;
        } else {
            return entry.first;
        }
    }

    std::list<Entry> m_entries;
    std::unordered_map<Key, iterator, Hash, Equal> m_index;
    // Whether `m_index` holds every entry; it stays so once built, until `clear`.
    bool m_indexed = false;
};

}  // namespace engine
