#pragma once

#include <algorithm>
#include <deque>

#include "engine/base/OrderedMap.h"

namespace MWFoliage {

/// A map that forgets its oldest entries once it is full. Eviction goes strictly by insertion; reading an entry does
/// not keep it longer.
template <class K, class V>
class FoliageCache {
public:
    FoliageCache(int maximumValues, int evictionCount)
        : m_MaximumValues(maximumValues), m_EvictionCount(evictionCount) {}

    V& operator[](const K& key) { return m_CachedData[key]; }
    int Count() const { return static_cast<int>(m_CachedData.size()); }
    bool ContainsKey(const K& key) const { return m_CachedData.contains(key); }
    /// Null when the key is missing.
    V* Find(const K& key) {
        const auto found = m_CachedData.find(key);
        return found == m_CachedData.end() ? nullptr : &found->second;
    }

protected:
    engine::OrderedMap<K, V> m_CachedData;
    std::deque<K> m_CachedQueue;  ///< Keys, oldest first.
    int m_MaximumValues;
    int m_EvictionCount;
};

/// A cache of values that hold resources, which are released as they are evicted. V has `Dispose()`.
template <class K, class V>
class FoliageDisposableCache : public FoliageCache<K, V> {
public:
    using FoliageCache<K, V>::FoliageCache;
    ~FoliageDisposableCache() { Dispose(); }
    FoliageDisposableCache(const FoliageDisposableCache&) = delete;
    FoliageDisposableCache& operator=(const FoliageDisposableCache&) = delete;

    void Add(const K& key, V value) {
        if (std::ssize(this->m_CachedQueue) + 1 > this->m_MaximumValues) {
            const int evicted = std::min(static_cast<int>(this->m_CachedQueue.size()), this->m_EvictionCount);
            for (int i = 0; i < evicted; ++i) {
                const K oldest = this->m_CachedQueue.front();
                this->m_CachedQueue.pop_front();
                if (V* old = this->Find(oldest)) {
                    old->Dispose();
                    this->m_CachedData.erase(oldest);
                }
            }
        }
        this->m_CachedData.insert_or_assign(key, std::move(value));
        this->m_CachedQueue.push_back(key);
    }

    void Dispose() {
        if (this->m_CachedData.empty()) {
            return;
        }
        for (auto& [key, value] : this->m_CachedData) {
            value.Dispose();
        }
        this->m_CachedData.clear();
        this->m_CachedQueue.clear();
    }
};

}  // namespace MWFoliage
