#pragma once

#include <deque>
#include <memory>
#include <typeindex>
#include <vector>

#include "skill/runtime/IEditorClass.h"

namespace SkillsEditor::Framework {

/// Pools the framework's resettable objects by their exact class: players, action groups, tracks, plug-ins and load
/// requests. A freed object is reset and comes back, oldest first, from the next `Get` of its class. The pools hold
/// their idle objects for the life of the process. Main thread only.
class SkillEditorClassManager {
public:
    /// The oldest freed object of exactly that class, or null.
    static std::shared_ptr<IEditorClass> TryTake(std::type_index type);

    /// A freed one, or a new one.
    template <class T>
    static std::shared_ptr<T> Get() {
        if (std::shared_ptr<IEditorClass> object = TryTake(typeid(T))) {
            return std::static_pointer_cast<T>(std::move(object));
        }
        // Through `new`, so that a class with its own allocation keeps it.
        return std::shared_ptr<T>(new T());
    }

    /// Resets the object and appends it to the pool of its exact class.
    static void Free(const std::shared_ptr<IEditorClass>& object);

    template <class T>
    static void Preload(int count) {
        for (int i = 0; i < count; ++i) {
            Free(std::shared_ptr<T>(new T()));
        }
    }

    /// Empties every pool's queue; the pools stay.
    static void Clear();
    /// The number of pools.
    static int Count();
    /// Idle objects in all pools.
    static int FreeCount();

private:
    struct ClassPool {
        std::type_index type;
        std::deque<std::shared_ptr<IEditorClass>> freeList;
    };

    static std::vector<ClassPool>& Pools();
    static ClassPool& PoolOf(std::type_index type);
};

}  // namespace SkillsEditor::Framework

namespace SkillsEditor::Framework {

/// The same pool for objects without a reset step, by exact class.
class SkillEditorEngineClassManager {
public:
    template <class T>
    static std::shared_ptr<T> Get() {
        std::deque<std::shared_ptr<void>>& free = FreeListOf(typeid(T));
        if (free.empty()) {
            return std::shared_ptr<T>(new T());
        }
        std::shared_ptr<T> object = std::static_pointer_cast<T>(std::move(free.front()));
        free.pop_front();
        return object;
    }
    template <class T>
    static void Free(std::shared_ptr<T> object) {
        if (object) {
            const T& held = *object;
            FreeListOf(typeid(held)).push_back(std::move(object));
        }
    }
    template <class T>
    static void Preload(int count) {
        for (int i = 0; i < count; ++i) {
            Free(std::shared_ptr<T>(new T()));
        }
    }
    static void Clear();

private:
    static std::deque<std::shared_ptr<void>>& FreeListOf(std::type_index type);
};

}  // namespace SkillsEditor::Framework
