#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

class Object;

/// Names one object for ever: no other gets the same slot and generation. All zero names none.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    uint64_t Bits() const { return uint64_t{generation} << 32 | slot; }
    auto operator<=>(const ObjectId&) const = default;
};

namespace detail {

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 0;
    uint32_t nextFree = 0;
};

/// Slot 0 always exists and is always empty.
extern constinit ObjectSlot* g_objectSlots;

[[noreturn]] void ThrowDeadHandle(ObjectId id);

}  // namespace detail

/// The object, or null once it has been destroyed.
inline Object* Resolve(ObjectId id) {
    const detail::ObjectSlot& slot = detail::g_objectSlots[id.slot];
    return slot.generation == id.generation ? slot.object : nullptr;
}

/// A reference to an object that anyone may destroy at any time. It then tests false and equals `nullptr`, `->` throws,
/// and it remains a good map key. It converts to and from a plain pointer, which is good for the rest of the frame.
/// `T` may be incomplete. Main thread only.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : m_id(object ? object->Id() : ObjectId{}) {}
    /// The caller vouches that `id` names a `T`.
    explicit Handle(ObjectId id) : m_id(id) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(Handle<U> other) : m_id(other.Id()) {}

    ObjectId Id() const { return m_id; }
    /// Whether it was ever given an object, living or not.
    bool IsSet() const { return m_id.slot != 0; }

    // A described class begins with its base, so no adjustment is needed.
    T* Get() const { return static_cast<T*>(static_cast<void*>(Resolve(m_id))); }
    operator T*() const { return Get(); }
    explicit operator bool() const { return Resolve(m_id) != nullptr; }

    T* operator->() const {
        T* object = Get();
        if (!object) [[unlikely]] {
            detail::ThrowDeadHandle(m_id);
        }
        return object;
    }
    T& operator*() const { return *operator->(); }

    /// The same object as a `U`; empty when it is something else, or dead.
    template <class U>
    Handle<U> As() const {
        T* object = Get();
        return object ? object->template As<U>() : nullptr;
    }

    template <class U>
    bool operator==(Handle<U> other) const {
        return m_id == other.Id();
    }
    template <class U>
    bool operator==(U* other) const {
        return Resolve(m_id) == other;
    }
    bool operator==(std::nullptr_t) const { return !*this; }
    auto operator<=>(const Handle& other) const { return m_id <=> other.m_id; }

private:
    ObjectId m_id;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
    size_t operator()(engine::Handle<T> handle) const noexcept { return handle.Id().Bits(); }
};
