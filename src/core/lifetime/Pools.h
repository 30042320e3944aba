#pragma once

#include <memory>
#include <vector>

#include "engine/base/Log.h"

/// Recycles objects that would otherwise be made every frame. It owns them all, and never shrinks. Main thread only.
template <class T>
class UIObjectPool {
public:
    /// The object comes as it was released.
    T* Get() {
        if (m_Stack.empty()) {
            return m_all.emplace_back(std::make_unique<T>()).get();
        }
        T* element = m_Stack.back();
        m_Stack.pop_back();
        return element;
    }

    void Release(T* element) {
        if (!m_Stack.empty() && m_Stack.back() == element) {
            engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        m_Stack.push_back(element);
    }

    int countAll() const { return static_cast<int>(m_all.size()); }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    int countActive() const { return countAll() - countInactive(); }

private:
    std::vector<std::unique_ptr<T>> m_all;
    std::vector<T*> m_Stack;
};

/// The shared pool of lists of `T`. Neither `Get` nor `Release` empties a list.
template <class T>
class ListPool {
public:
    /// An empty list for the length of a scope.
    class Borrowed {
    public:
        Borrowed() { m_list->clear(); }
        ~Borrowed() {
            m_list->clear();
            Release(m_list);
        }
        Borrowed(const Borrowed&) = delete;

        std::vector<T>& operator*() const { return *m_list; }
        std::vector<T>* operator->() const { return m_list; }

    private:
        std::vector<T>* m_list = Get();
    };

    static std::vector<T>* Get() { return SListPool.Get(); }
    static void Release(std::vector<T>* toRelease) { SListPool.Release(toRelease); }

private:
    static inline UIObjectPool<std::vector<T>> SListPool;
};
