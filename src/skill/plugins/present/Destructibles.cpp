/*
 * Breaks an object into physical pieces and sets the width of its outline. Cracking swaps the
 * whole object's collider for those of the pieces, then gives each body a velocity. The outline
 * writes its width to the renderer's property block, or stores it while a repeating call looks for
 * the renderer. The two components share no state.
 */
#include "skill/plugins/present/Destructibles.h"

#include "engine/graphics/Renderer.h"
#include "engine/graphics/ShaderName.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

constexpr float kFirstRetry = 0.5f;
constexpr float kRetryPeriod = 1;

}  // namespace

void DestructibleObjectController::Awake() {
    // Only empty references and lists are filled, so saved assignments win over the search.
    if (!_selfCollider) {
        _selfCollider = GetComponent<Collider>();
    }
    if (_colliders.empty()) {
        _colliders = GetComponentsInChildren<MeshCollider>(/*includeInactive=*/true);
    }
    if (_rigidbodies.empty()) {
        _rigidbodies = GetComponentsInChildren<Rigidbody>(/*includeInactive=*/true);
    }
}

void DestructibleObjectController::Crack(const Vector3& attackPos, float power) {
    // The whole's collider goes off before the pieces' come on, so that the pieces do not collide
    // with the shell around them.
    if (_selfCollider) {
        _selfCollider->SetEnabled(false);
    }
    for (const Handle<MeshCollider> collider : _colliders) {
        if (collider) {
            collider->SetEnabled(true);
        }
    }
    const Vector3 center = GetTransform()->Position();
    for (const Handle<Rigidbody> body : _rigidbodies) {
        if (!body) {
            continue;
        }
        body->SetUseGravity(true);
        const Handle<Renderer> renderer = body->GetComponent<Renderer>();
        // The centre of the visible bounds is preferred, because a piece's pivot may lie away from
        // its geometry.
        const Vector3 pieceCenter = renderer ? renderer->GetBounds().center : body->Position();
        // Neither direction is normalised, so distance strengthens the push. A piece 2 units from
        // the attack and 1 from the centre along the same axis gets 2 * 0.4 + 1 * 0.18 = 0.98, and
        // with a power of 10 a speed of 9.8. VelocityChange ignores mass.
        const Vector3 push = (body->Position() - attackPos) * SkillPower + (pieceCenter - center) * PrefabPower;
        body->AddForce(push * power, ForceMode::VelocityChange);
    }
}

void DestructibleObjectController::Describe(ClassBuilder<DestructibleObjectController>& type) {
    type.Field("_selfCollider", &DestructibleObjectController::_selfCollider, Saved | Scripted)
        .Field("_colliders", &DestructibleObjectController::_colliders, Saved | Scripted)
        .Field("_rigidbodies", &DestructibleObjectController::_rigidbodies, Saved | Scripted)
        .Field("SkillPower", &DestructibleObjectController::SkillPower, Saved | Scripted)
        .Field("PrefabPower", &DestructibleObjectController::PrefabPower, Saved | Scripted)
        .Method("Crack", &DestructibleObjectController::Crack, Scripted);
}

int DestructibleOutline::LineSizeId() {
    static const int s_id = ShaderName("_lineSize").Id();
    return s_id;
}

void DestructibleOutline::SetOutlinesize(float width) {
    if (!mRender) {
        mRender = GetComponent<Renderer>();
    }
    if (!mRender) {
        // Only the latest width waits: a second request overwrites the first, and the flag keeps a
        // second repeating call from being scheduled.
        mLineSizeInit = width;
        if (!mInvoke) {
            InvokeRepeating("Initoutline", kFirstRetry, kRetryPeriod);
            mInvoke = true;
        }
        return;
    }
    if (!mProp) {
        mProp.emplace();
    }
    // The current block is read first, so that writing it back keeps the properties others have
    // set on this renderer.
    mRender->GetPropertyBlock(*mProp);
    mProp->SetFloat(LineSizeId(), width);
    mRender->SetPropertyBlock(*mProp);
    // Marks that no width is waiting. If a direct call got here before the retry, the next retry
    // finds nothing to apply and just cancels itself.
    mLineSizeInit = kNoWidth;
}

void DestructibleOutline::Initoutline() {
    if (mLineSizeInit != kNoWidth) {
        if (!mRender) {
            mRender = GetComponent<Renderer>();
        }
        if (!mRender) {
            // Returning before CancelInvoke keeps the retry running.
            return;
        }
        SetOutlinesize(mLineSizeInit);
    }
    CancelInvoke();
}

void DestructibleOutline::Describe(ClassBuilder<DestructibleOutline>& type) {
    type.Property("_LineSizeID", &DestructibleOutline::LineSizeId, Scripted)
        .Field("LineSizeShow", &DestructibleOutline::LineSizeShow, Saved | Scripted)
        .Method("SetOutline", &DestructibleOutline::SetOutline, Scripted)
        .Method("SetOutlinesize", &DestructibleOutline::SetOutlinesize, Scripted)
        .Method("Initoutline", &DestructibleOutline::Initoutline, Scripted);
}
