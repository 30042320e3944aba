/*
 * Recycles objects through queues keyed by exact class. `Free` resets an object and appends it to
 * its queue, and `TryTake` hands out the front one, which `Get` in the header replaces with a new
 * object when there is none. The second manager does the same without a reset, for objects that
 * share no base class. Neither takes a lock.
 */
#include "skill/runtime/SkillEditorClassManager.h"

namespace SkillsEditor::Framework {

// Allocated once and never deleted, so the pools can still be used by code that runs during
// process exit.
std::vector<SkillEditorClassManager::ClassPool>& SkillEditorClassManager::Pools() {
    static auto& pools = *new std::vector<ClassPool>();
    return pools;
}

// The reference holds only until another pool is added, since the vector may then move its
// elements.
SkillEditorClassManager::ClassPool& SkillEditorClassManager::PoolOf(std::type_index type) {
    for (ClassPool& pool : Pools()) {
        if (pool.type == type) {
            return pool;
        }
    }
    Pools().push_back({type, {}});
    return Pools().back();
}

std::shared_ptr<IEditorClass> SkillEditorClassManager::TryTake(std::type_index type) {
    for (ClassPool& pool : Pools()) {
        if (pool.type == type && !pool.freeList.empty()) {
            std::shared_ptr<IEditorClass> object = std::move(pool.freeList.front());
            pool.freeList.pop_front();
            return object;
        }
    }
    return nullptr;
}

void SkillEditorClassManager::Free(const std::shared_ptr<IEditorClass>& object) {
    if (!object) {
        return;
    }
    // The reset comes before the pool lookup because it may free further objects:
    // `SkillPlayer::OnReset` frees its group and load queue, which can add pools and move the
    // existing ones.
    object->OnReset();
    const IEditorClass& held = *object;
    // `typeid` of the dereferenced object gives its dynamic class, so a derived object never lands
    // in its base's pool.
    PoolOf(typeid(held)).freeList.push_back(object);
}

void SkillEditorClassManager::Clear() {
    for (ClassPool& pool : Pools()) {
        pool.freeList.clear();
    }
}

int SkillEditorClassManager::Count() {
    return static_cast<int>(Pools().size());
}

int SkillEditorClassManager::FreeCount() {
    size_t count = 0;
    for (const ClassPool& pool : Pools()) {
        count += pool.freeList.size();
    }
    return static_cast<int>(count);
}

}  // namespace SkillsEditor::Framework

namespace SkillsEditor::Framework {

namespace {

// A `shared_ptr<void>` still remembers how to delete the original type, so clearing a queue
// destroys its objects properly.
struct EnginePool {
    std::type_index type;
    std::deque<std::shared_ptr<void>> freeList;
};

std::vector<EnginePool>& EnginePools() {
    static auto& pools = *new std::vector<EnginePool>();
    return pools;
}

}  // namespace

std::deque<std::shared_ptr<void>>& SkillEditorEngineClassManager::FreeListOf(std::type_index type) {
    for (EnginePool& pool : EnginePools()) {
        if (pool.type == type) {
            return pool.freeList;
        }
    }
    EnginePools().push_back({type, {}});
    return EnginePools().back().freeList;
}

void SkillEditorEngineClassManager::Clear() {
    for (EnginePool& pool : EnginePools()) {
        pool.freeList.clear();
    }
}

}  // namespace SkillsEditor::Framework
