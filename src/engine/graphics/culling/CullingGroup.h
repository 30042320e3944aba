#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Delegate.h"
#include "engine/object/Handle.h"

#include <vector>

namespace engine {

class Camera;

struct BoundingSphere {
    Vector3 position;
    float radius = 0;
};

/// What changed for one sphere when a camera's view was last measured.
struct CullingGroupEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;

    bool hasBecomeVisible() const { return isVisible && !wasVisible; }
    bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

/// Tells its owner which of a set of spheres a camera can see, without any renderer. Every sphere is invisible until
/// the first frame drawn after the group has a target camera; then each frame, after drawing, the spheres are measured
/// against that camera's view, and `onStateChanged` hears of each that changed, on the main thread. Without a living,
/// enabled target camera nothing changes. The owner holds the group by value or pointer; destroying it, or `Dispose`,
/// ends it, also from inside its own callback.
class CullingGroup {
public:
    CullingGroup();
    ~CullingGroup();
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    /// Stops all measuring; the spheres are kept.
    void Dispose();
    bool IsDisposed() const { return m_isDisposed; }

    Handle<Camera> TargetCamera() const { return m_targetCamera; }
    void SetTargetCamera(Handle<Camera> camera) { m_targetCamera = camera; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    /// The spheres are copied; the first `count` of them are measured (all of them when `count` is negative).
    void SetBoundingSpheres(std::vector<BoundingSphere> spheres, int count = -1);
    /// Throws for a count beyond the spheres that were set.
    void SetBoundingSphereCount(int count);
    int BoundingSphereCount() const { return m_count; }
    /// Throws for an index outside the measured spheres.
    bool IsVisible(int index) const;

    Delegate<void(const CullingGroupEvent&)> onStateChanged;

    /// For the frame rendering, after every camera has drawn.
    static void CullAll();

private:
    void Cull();
    void CheckIndex(int index) const;

    std::vector<BoundingSphere> m_spheres;
    std::vector<bool> m_visible;
    int m_count = 0;
    Handle<Camera> m_targetCamera;
    bool m_enabled = true;
    bool m_isDisposed = false;
};

}  // namespace engine
