#pragma once

#include <map>
#include <utility>

#include "engine/physics/Collision.h"

namespace engine::physics {

class Fixture;

/// Which colliders touch, from step to step, and the enter, stay and exit events that follow from it.
class Touches {
public:
    void AddOverlap(const Fixture& a, const Fixture& b);
    /// Both values are as `a` sees them. Of several in one step, the first velocity and all points are kept.
    void AddContact(const Fixture& a, const Fixture& b, const ContactPoint& point, const Vector3& relativeVelocity);

    /// Compares what was added since the last call with what was before it, and tells the listeners: exits first, and
    /// otherwise in the order in which the colliders were switched on.
    void Report();

private:
    enum class Stage { Enter, Stay, Exit };

    struct Key {
        uint64_t first;
        uint64_t second;
        bool isOverlap;

        auto operator<=>(const Key&) const = default;
    };

    /// As its first collider sees it.
    struct Touch {
        Handle<Collider> first;
        Handle<Collider> second;
        Vector3 relativeVelocity;
        std::vector<ContactPoint> contacts;
    };

    static void Tell(const Key& key, const Touch& touch, Stage stage);

    std::map<Key, Touch> m_added;
    std::map<Key, Touch> m_reported;
};

}  // namespace engine::physics
