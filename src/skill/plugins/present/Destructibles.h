#pragma once

#include <optional>
#include <vector>

#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
class MeshCollider;
class Renderer;
class Rigidbody;
}  // namespace engine

/// A breakable object made of pieces with rigid bodies. Until it cracks, its own collider stands for the whole and the
/// pieces' mesh colliders are off. Empty lists are filled from the object and its children when it wakes.
class DestructibleObjectController : public engine::Behaviour {
    BRASK_CLASS(DestructibleObjectController, engine::Behaviour)

public:
    engine::Handle<engine::Collider> _selfCollider;
    std::vector<engine::Handle<engine::MeshCollider>> _colliders;
    std::vector<engine::Handle<engine::Rigidbody>> _rigidbodies;
    float SkillPower = 0.4f;    ///< Weight of the push away from the attack.
    float PrefabPower = 0.18f;  ///< Weight of the push away from the object's centre.

    /// Hands the object over to its pieces and blows them apart from `attackPos` and from its centre.
    void Crack(const engine::Vector3& attackPos, float power);

protected:
    void Awake() override;
};

/// Shows or hides the outline of a destructible object through the "_lineSize" of its renderer's own properties. A
/// width asked for before the renderer exists waits, and a retry applies it once the renderer has come.
class DestructibleOutline : public engine::Behaviour {
    BRASK_CLASS(DestructibleOutline, engine::Behaviour)

public:
    static int LineSizeId();

    float LineSizeShow = 0.02f;

    void SetOutline(bool show) { SetOutlinesize(show ? LineSizeShow : mLineSizeHide); }
    void SetOutlinesize(float width);
    /// The retry: applies a waiting width once the renderer exists, then stops retrying.
    void Initoutline();

private:
    static constexpr float kNoWidth = -1;

    engine::Handle<engine::Renderer> mRender;
    std::optional<engine::MaterialPropertyBlock> mProp;
    bool mInvoke = false;
    float mLineSizeInit = kNoWidth;
    float mLineSizeHide = 0;
};
