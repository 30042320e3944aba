/*
 * Three small effects that need little more than a start: a texture scroll, a delayed animation
 * and a one-time colour. The scroll alone works every frame, reading its position back from the
 * material instead of keeping a copy. The animation waits in a routine, and the colour is set once
 * in Start.
 */
#include "skill/plugins/present/EffectTouches.h"

#include "engine/animation/Animation.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

using namespace engine;

void FX_UVAnim::Start() {
    if (const Handle<Renderer> renderer = GetComponent<Renderer>()) {
        mCachedMat = renderer->GetMaterial();
    }
    // The first OnEnable comes before Start and finds no material, so the start offset has to be
    // applied here. Later enables rewind by themselves.
    Rewind();
}

void FX_UVAnim::OnEnable() {
    Rewind();
}

void FX_UVAnim::Rewind() {
    if (mCachedMat) {
        mCachedMat->SetMainTextureOffset(UVOffsetStart);
    }
    mFinished = false;
}

void FX_UVAnim::Update() {
    if (!mCachedMat) {
        return;
    }
    if (mFinished) {
        // The rewind comes one update after the end was reached, so the end offset is shown for a
        // frame. Without Loop the scroll rests there until it is enabled again.
        if (Loop) {
            Rewind();
        }
        return;
    }
    const Vector2 current = mCachedMat->MainTextureOffset();
    // The direction is not normalised, so its length times MoveSpeedCoef is the speed per second.
    const Vector2 next = current + UVMoveDir * Time::DeltaTime() * MoveSpeedCoef;
    // Landing on the end exactly counts as reaching it, or the scroll would run on past it.
    if (Vector2::Dot(UVOffsetEnd - current, UVOffsetEnd - next) <= 0) {
        mCachedMat->SetMainTextureOffset(UVOffsetEnd);
        mFinished = true;
    } else {
        mCachedMat->SetMainTextureOffset(next);
    }
}

void FX_UVAnim::Describe(ClassBuilder<FX_UVAnim>& type) {
    type.Field("UVOffsetStart", &FX_UVAnim::UVOffsetStart, Saved | Scripted)
        .Field("UVOffsetEnd", &FX_UVAnim::UVOffsetEnd, Saved | Scripted)
        .Field("UVMoveDir", &FX_UVAnim::UVMoveDir, Saved | Scripted)
        .Field("MoveSpeedCoef", &FX_UVAnim::MoveSpeedCoef, Saved | Scripted)
        .Field("Loop", &FX_UVAnim::Loop, Saved | Scripted);
}

void FX_ModelRandomMove::Start() {
    if (!_animation) {
        return;
    }
    // Stops a clip that began playing by itself, so that nothing shows before the delay is over.
    _animation->Stop();
    const float length = _animation->Clip() ? _animation->Clip()->Length() : 0;
    // The clip length loses its fraction. With a range of 1 to 4 and a clip of 2.7 s, the delay is
    // 1, 2 or 3 plus 2, so 3 to 5 s.
    randomTime = Random::Range(randomTime_From, randomTime_To) + static_cast<int>(length);
    StartRoutine(PlayLater(randomTime));
}

Routine FX_ModelRandomMove::PlayLater(int seconds) {
    co_await Seconds(seconds);
    // Tested again because the animation may have been destroyed during the wait.
    if (_animation) {
        _animation->Play();
    }
}

void FX_ModelRandomMove::Describe(ClassBuilder<FX_ModelRandomMove>& type) {
    type.Field("_animation", &FX_ModelRandomMove::_animation, Saved | Scripted)
        .Field("randomTime_From", &FX_ModelRandomMove::randomTime_From, Saved | Scripted)
        .Field("randomTime_To", &FX_ModelRandomMove::randomTime_To, Saved | Scripted)
        .Field("randomTime", &FX_ModelRandomMove::randomTime, Scripted);
}

void FX_ModifyShaderColor::Start() {
    const Handle<Renderer> renderer = GetComponent<Renderer>();
    if (!renderer) {
        return;
    }
    const Handle<Material> material = renderer->GetMaterial();
    if (!material) {
        return;
    }
    // Just one property is written: a shader with both names gets only the tint.
    if (material->HasProperty("_TintColor")) {
        material->SetColor("_TintColor", curColor);
    } else {
        material->SetColor("_Color", curColor);
    }
}

void FX_ModifyShaderColor::Describe(ClassBuilder<FX_ModifyShaderColor>& type) {
    type.Field("curColor", &FX_ModifyShaderColor::curColor, Saved | Scripted);
}
