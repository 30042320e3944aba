#pragma once

#include <map>

#include "engine/object/Handle.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

/// The enabled components of one class, in the order of creation. One drops out by itself once it is disabled.
template <class T>
class RunningList {
public:
    void Add(T& component) { m_components.emplace(component.InstanceId(), &component); }

    /// The step may enable, disable and destroy any of them. What it throws is logged.
    void ForEach(void (T::*step)()) {
        for (auto entry = m_components.begin(); entry != m_components.end();) {
            T* component = entry->second;
            if (component && component->IsActiveAndEnabled()) {
                Guarded(component->GetClass().FullName(), [&] { (component->*step)(); });
                ++entry;
            } else {
                entry = m_components.erase(entry);
            }
        }
    }

private:
    std::map<int, Handle<T>> m_components;
};

}  // namespace engine
