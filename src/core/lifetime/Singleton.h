#pragma once

#include <memory>
#include <mutex>
#include <utility>

#include "core/lifetime/DisposableObject.h"

/// A plain object that is made on first use, from any thread. After `Dispose` the next use makes a new one.
template <class T>
class Singleton : public DisposableObject, public std::enable_shared_from_this<T> {
public:
    static std::shared_ptr<T> Instance() {
        const std::lock_guard lock(SysLock);
        if (!SInstance()) {
            SInstance() = std::make_shared<T>();
        }
        return SInstance();
    }

    static void SetInstance(std::shared_ptr<T> instance) {
        const std::lock_guard lock(SysLock);
        SInstance().swap(instance);
    }

    /// Keeps the object alive until its hooks have run, as they drop the reference that the singleton holds.
    void Dispose() {
        const auto self = this->weak_from_this().lock();
        DisposableObject::Dispose();
    }

protected:
    void DisposeManaged() override { SetInstance(nullptr); }

private:
    // Never destroyed: it may own objects that must not go away among the destructors of statics.
    static std::shared_ptr<T>& SInstance() {
        static auto& instance = *new std::shared_ptr<T>;
        return instance;
    }

    static inline std::recursive_mutex SysLock;
};
