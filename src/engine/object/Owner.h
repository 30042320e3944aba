#pragma once

#include <memory>

#include "engine/object/Handle.h"

namespace engine {

/// Lets a plain object own delegates and routines: derive from it, or keep one as a member and bind to that.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    /// Lets everything bound so far lapse.
    void RevokeBindings() { m_token = std::make_shared<char>(); }

private:
    friend class Owner;
    std::shared_ptr<const void> m_token = std::make_shared<char>();
};

/// Something whose death can be seen: an `Object`, a `Lifetime`, or whatever a `std::shared_ptr` holds.
template <class T>
concept Ownable = std::is_base_of_v<Object, T> || std::is_base_of_v<Lifetime, T> ||
                  requires(const T& owner) { owner.weak_from_this(); };

/// Watches the owner of a delegate or a routine, without keeping it alive. The default owner never dies.
class Owner {
public:
    Owner() = default;

    template <class T>
    Owner(Handle<T> object) : m_kind(Kind::Object), m_object(object.Id()) {}

    template <class T>
    Owner(const std::shared_ptr<T>& shared) : m_kind(Kind::Shared), m_shared(shared) {}

    Owner(const Lifetime& lifetime) : Owner(lifetime.m_token) {}

    template <Ownable T>
    Owner(const T* owner) : m_kind(Kind::Shared) {
        if (!owner) {
            return;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            m_kind = Kind::Object;
            m_object = owner->Id();
        } else if constexpr (std::is_base_of_v<Lifetime, T>) {
            m_shared = static_cast<const Lifetime*>(owner)->m_token;
        } else {
            m_shared = owner->weak_from_this();
        }
    }

    bool IsAlive() const {
        return m_kind == Kind::Object ? Resolve(m_object) != nullptr : m_kind == Kind::None || !m_shared.expired();
    }

    /// Keeps a shared owner alive for the length of a call.
    std::shared_ptr<const void> Pin() const { return m_kind == Kind::Shared ? m_shared.lock() : nullptr; }

    bool operator==(const Owner& other) const {
        return m_object == other.m_object && !m_shared.owner_before(other.m_shared) &&
               !other.m_shared.owner_before(m_shared);
    }

private:
    enum class Kind : uint8_t { None, Object, Shared };

    Kind m_kind = Kind::None;
    ObjectId m_object;
    std::weak_ptr<const void> m_shared;
};

}  // namespace engine
