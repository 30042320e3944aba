#pragma once

#include "core/Debugger.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace Halvar::SRP {

/// Lends out elements that it owns, and makes more as they are needed.
template <class T>
class ObjectPool {
public:
    using Callback = void (*)(T&);

    ObjectPool(Callback actionOnGet, Callback actionOnRelease)
        : m_ActionOnGet(actionOnGet), m_ActionOnRelease(actionOnRelease) {}

    int countAll() const { return static_cast<int>(m_elements.size()); }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    int countActive() const { return countAll() - countInactive(); }

    T& Get() {
        if (m_Stack.empty()) {
            m_Stack.push_back(&m_elements.emplace_back());
        }
        T& element = *m_Stack.back();
        m_Stack.pop_back();
        if (m_ActionOnGet) {
            m_ActionOnGet(element);
        }
        return element;
    }

    /// An element that is free already is refused, so that it is never lent twice.
    void Release(T& element) {
        if (std::find(m_Stack.begin(), m_Stack.end(), &element) != m_Stack.end()) {
            Debugger::LogError("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_ActionOnRelease) {
            m_ActionOnRelease(element);
        }
        m_Stack.push_back(&element);
    }

private:
    std::deque<T> m_elements;
    std::vector<T*> m_Stack;
    Callback m_ActionOnGet;
    Callback m_ActionOnRelease;
};

}  // namespace Halvar::SRP
