#pragma once

#include <algorithm>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

/// The enabled components of one class, in the order of creation. One drops out by itself once it is disabled.
template <class T>
class RunningList {
public:
    void Add(T& component) { m_added.push_back({component.InstanceId(), &component}); }

    /// The step may enable, disable and destroy any of them. What it throws is logged.
    void ForEach(void (T::*step)()) {
        TakeInAdded();
        for (Entry& entry : m_entries) {
            T* component = entry.component;
            if (component && component->IsActiveAndEnabled()) {
                Guarded(component->GetClass().FullName(), [&] { (component->*step)(); });
            } else {
                entry.component = nullptr;
            }
        }
        std::erase_if(m_entries, [](const Entry& entry) { return !entry.component.IsSet(); });
    }

private:
    struct Entry {
        int instanceId;
        Handle<T> component;
    };

    void TakeInAdded() {
        if (!m_added.empty()) {
            m_entries.insert(m_entries.end(), m_added.begin(), m_added.end());
            m_added.clear();
            std::ranges::sort(m_entries, {}, &Entry::instanceId);
            m_entries.erase(std::ranges::unique(m_entries, {}, &Entry::instanceId).begin(), m_entries.end());
        }
    }

    std::vector<Entry> m_entries;
    std::vector<Entry> m_added;
};

}  // namespace engine
