#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Halvar::LOD {

/// A transform's world position, read again only after the transform has moved, so that an evaluation of thousands
/// of level-of-detail groups reads what lies in the groups themselves. Its owner watches from `Awake` and stops in
/// `OnDestroy`. Main thread only.
class CachedPosition final : private engine::TransformListener {
public:
    void Watch(engine::Handle<engine::Transform> transform) {
        Stop();
        m_transform = transform;
        m_isStale = true;
        if (transform) {
            transform->AddListener(*this);
        }
    }
    void Stop() {
        if (engine::Transform* const transform = m_transform.Get()) {
            transform->RemoveListener(*this);
        }
        m_transform = nullptr;
    }
    /// Each move that it hears of is also passed on to `onMoved`, with `owner`, in the middle of the change: the call
    /// may only take a note.
    void PassMovesOn(void (*onMoved)(engine::ObjectId owner), engine::ObjectId owner) {
        m_onMoved = onMoved;
        m_owner = owner;
    }
    /// Whether it was given a transform; cheaper than asking the transform whether it lives.
    bool IsWatching() const { return m_transform.IsSet(); }
    /// The origin without a transform.
    engine::Vector3 Position() {
        if (m_isStale) {
            engine::Transform* const transform = m_transform.Get();
            m_position = transform ? transform->Position() : engine::Vector3::Zero();
            m_isStale = false;
        }
        return m_position;
    }

private:
    void OnTransformMoved() override {
        m_isStale = true;
        if (m_onMoved) {
            m_onMoved(m_owner);
        }
    }

    engine::Handle<engine::Transform> m_transform;
    void (*m_onMoved)(engine::ObjectId) = nullptr;
    engine::ObjectId m_owner;
    engine::Vector3 m_position;
    bool m_isStale = true;
};

}  // namespace Halvar::LOD
