#pragma once

#include "core/Debugger.h"
#include "engine/scene/Behaviour.h"

/// A manager that is placed in a scene, and registers itself from its `Awake`. `Instance` is empty before that, and
/// again once the registered one is destroyed. Destroying a refused duplicate changes nothing.
template <class T>
class PlacedManager : public engine::Behaviour {
public:
    static engine::Handle<T> Instance() { return SInstance; }

protected:
    /// Logs and returns false when another is already registered.
    bool RegisterInstance(bool toAdb = false) {
        if (SInstance) {
            Debugger::LogError(engine::Concat(engine::ClassOf<T>().Name(), "被多次挂载:", Name()), toAdb);
            return false;
        }
        SInstance = static_cast<T*>(this);
        return true;
    }

    bool IsRegistered() const { return SInstance.Id() == Id(); }

private:
    static inline engine::Handle<T> SInstance;
};
