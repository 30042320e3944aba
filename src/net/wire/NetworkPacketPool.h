/*
 * Keeps used objects for another use instead of freeing them. `New` takes the object stored last
 * and resets it, or builds one when none is idle; `Store` puts many back under one lock.
 * `NetworkPacketPool` applies this to packets, which the parsers and the sessions share.
 */
#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "core/lifetime/Singleton.h"
#include "engine/base/ShortLock.h"
#include "net/wire/NetworkPacket.h"

namespace BraskEngine::Net {

/// Idle objects, for any thread. An object is reset when it is taken again, not when it is stored.
template <class T>
class ObjectPool {
public:
    using Action = void (T::*)();

    // The capacity only reserves room and creates no objects. Either action may be null, and is
    // then skipped.
    explicit ObjectPool(size_t initialCapacity, Action resetAction = nullptr, Action onetimeInitAction = nullptr)
        : m_resetAction(resetAction), m_onetimeInitAction(onetimeInitAction) {
        m_objectStack.reserve(initialCapacity);
    }

    std::unique_ptr<T> New() {
        std::unique_ptr<T> object = TakeIdle();
        // A reused object gets the reset and a new one the one-time action, never both. Either
        // runs after `TakeIdle` has left the lock, so the `MemCache` lock that
        // `NetworkPacket::Reset` needs is not taken inside this one.
        const Action prepare = object ? m_resetAction : m_onetimeInitAction;
        if (!object) {
            object = std::make_unique<T>();
        }
        if (prepare) {
            (*object.*prepare)();
        }
        return object;
    }

    /// Takes the objects out of their pointers.
    void Store(std::span<std::unique_ptr<T>> objects) {
        const std::lock_guard lock(m_lock);
        // The caller's container keeps its length and is left with null pointers.
        for (std::unique_ptr<T>& object : objects) {
            m_objectStack.push_back(std::move(object));
        }
    }

private:
    std::unique_ptr<T> TakeIdle() {
        const std::lock_guard lock(m_lock);
        if (m_objectStack.empty()) {
            return nullptr;
        }
        std::unique_ptr<T> object = std::move(m_objectStack.back());
        m_objectStack.pop_back();
        return object;
    }

    const Action m_resetAction;
    const Action m_onetimeInitAction;
    engine::ShortLock m_lock;
    std::vector<std::unique_ptr<T>> m_objectStack;
};

/// The idle packets of both channels.
class NetworkPacketPool : public Singleton<NetworkPacketPool> {
public:
    PacketPtr GetOneNetworkPacket() { return m_networkPacketPool.New(); }
    // Nothing is reset here: an idle packet holds on to its body's buffer and its error until it
    // is taken again.
    void Recycle(PacketPtr packet) { m_networkPacketPool.Store({&packet, 1}); }
    /// Empties the list.
    void Recycle(std::vector<PacketPtr>& packets) {
        m_networkPacketPool.Store(packets);
        packets.clear();
    }

private:
    static constexpr size_t kInitialCapacity = 10;

    // A new packet needs no preparation, as its member initializers already match what `Reset`
    // leaves.
    ObjectPool<NetworkPacket> m_networkPacketPool{kInitialCapacity, &NetworkPacket::Reset};
};

}  // namespace BraskEngine::Net
