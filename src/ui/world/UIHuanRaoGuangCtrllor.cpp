/*
 * Records the rest pose of the frame's parts in `Start` and derives each new pose from that
 * record, so repeated calls of `ModifyScale` do not add up. `Start` has to run first, and it ends
 * by applying the saved `scaleX` and `scaleY`. The bars, the emitters and the glow plane are three
 * separate groups; a group that is not assigned is left out. They share two factors, one for the
 * width and one for the height.
 */
#include "ui/world/UIHuanRaoGuangCtrllor.h"

#include "core/Debugger.h"
#include "engine/object/MathTypes.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Used by `ModifyScale` when a base size is 0. They equal the defaults of `originHeight` and
// `originWidth` in the class, so change both places together.
constexpr float kStandardHeight = 0.478f;
constexpr float kStandardWidth = 2.1f;

Transform& TransformOf(const Handle<GameObject>& object) {
    return *object->GetTransform();
}

}  // namespace

ParticleShape* UIHuanRaoGuangCtrllor::ShapeOf(const Handle<GameObject>& emitter) {
    // The pointer returned leads into the component's own settings, so a write through it changes
    // the emitter itself. `emitter` must not be null; both callers test `HasEmitters` first.
    const Handle<ParticleSystem> system = emitter->GetComponent<ParticleSystem>();
    return system ? &system->settings.shape : nullptr;
}

bool UIHuanRaoGuangCtrllor::HasEmitters() const {
    return liziUp && liziDown;
}

void UIHuanRaoGuangCtrllor::Start() {
    // One missing bar turns off the whole group, since the four are recorded and moved together.
    assigned = upObj && downObj && leftObj && rightObj;
    if (assigned) {
        UpPos = TransformOf(upObj).LocalPosition();
        DownPos = TransformOf(downObj).LocalPosition();
        LeftPos = TransformOf(leftObj).LocalPosition();
        RightPos = TransformOf(rightObj).LocalPosition();
        UpScale = TransformOf(upObj).LocalScale();
        DownScale = TransformOf(downObj).LocalScale();
        LeftScale = TransformOf(leftObj).LocalScale();
        RightScale = TransformOf(rightObj).LocalScale();
    }
    if (HasEmitters()) {
        liziUpPos = TransformOf(liziUp).LocalPosition();
        liziDownPos = TransformOf(liziDown).LocalPosition();
        newShape = ShapeOf(liziUp);
        liziShapeScale = newShape ? newShape->scale : Vector3::One();
        shapeScale = liziShapeScale;
    }
    if (planeGlow) {
        glowScale = TransformOf(planeGlow).LocalScale();
    }
    ModifyScale(scaleX, scaleY);
}

void UIHuanRaoGuangCtrllor::ModifyScale(float x, float y) {
    scaleX = x;
    scaleY = y;
    // The replacement is written to the field, so the error is not logged again until the field is
    // set to 0 anew.
    if (originHeight == 0) {
        originHeight = kStandardHeight;
        Debugger::LogError("Error 0 is used as a divisor !!!");
    }
    if (originWidth == 0) {
        originWidth = kStandardWidth;
        Debugger::LogError("Error 0 is used as a divisor !!!");
    }
    // The extra half-width counts on both sides: with a base width of 2.1 and `x` = 0.21, c = (2.1
    // + 0.42) / 2.1 = 1.2. With `x` = 0 the factor is 1 and the recorded size comes back.
    const float c = (originWidth + 2 * x) / originWidth;
    const float d = (originHeight + 2 * y) / originHeight;
    // `assigned` tells that the poses were recorded; the handles are tested again because they can
    // change after `Start`.
    if (assigned && upObj && downObj && leftObj && rightObj) {
        TransformOf(upObj).SetLocalPosition(UpPos + Vector3(0, 0, y));
        TransformOf(downObj).SetLocalPosition(DownPos - Vector3(0, 0, y));
        // Each bar is stretched along its length only: the side bars in y by the height factor,
        // the upper and lower ones in x by the width factor. Their thickness stays as recorded.
        TransformOf(leftObj).SetLocalScale({LeftScale.x, LeftScale.y * d, LeftScale.z});
        TransformOf(rightObj).SetLocalScale({RightScale.x, RightScale.y * d, RightScale.z});
        TransformOf(leftObj).SetLocalPosition(LeftPos + Vector3(x, 0, 0));
        TransformOf(rightObj).SetLocalPosition(RightPos - Vector3(x, 0, 0));
        TransformOf(upObj).SetLocalScale({UpScale.x * c, UpScale.y, UpScale.z});
        TransformOf(downObj).SetLocalScale({DownScale.x * c, DownScale.y, DownScale.z});
    }
    if (HasEmitters()) {
        if (const Handle<Transform> parent = TransformOf(liziUp).Parent()) {
            parent->SetLocalPosition(liziUpPos + Vector3(0, 0, y));
        }
        if (const Handle<Transform> parent = TransformOf(liziDown).Parent()) {
            parent->SetLocalPosition(liziDownPos - Vector3(0, 0, y));
        }
        shapeScale.x = c * liziShapeScale.x;
        // Both emitters get the scale derived from the one that `Start` read from `liziUp`; a
        // different scale set on `liziDown` is overwritten.
        for (const Handle<GameObject>& emitter : {liziUp, liziDown}) {
            if ((newShape = ShapeOf(emitter))) {
                newShape->scale = shapeScale;
            }
        }
        newShape = nullptr;
    }
    if (planeGlow) {
        TransformOf(planeGlow).SetLocalScale({c * glowScale.x, d * glowScale.y, glowScale.z});
    }
}

void UIHuanRaoGuangCtrllor::Describe(ClassBuilder<UIHuanRaoGuangCtrllor>& type) {
    using Self = UIHuanRaoGuangCtrllor;
    constexpr MemberFlags kOpen = Saved | Scripted;
    type.Field("scaleX", &Self::scaleX, kOpen)
        .Field("scaleY", &Self::scaleY, kOpen)
        .Field("upObj", &Self::upObj, kOpen)
        .Field("downObj", &Self::downObj, kOpen)
        .Field("leftObj", &Self::leftObj, kOpen)
        .Field("rightObj", &Self::rightObj, kOpen)
        .Field("liziUp", &Self::liziUp, kOpen)
        .Field("liziDown", &Self::liziDown, kOpen)
        .Field("planeGlow", &Self::planeGlow, kOpen)
        .Field("assigned", &Self::assigned, Saved)
        .Field("UpPos", &Self::UpPos, Saved)
        .Field("DownPos", &Self::DownPos, Saved)
        .Field("LeftScale", &Self::LeftScale, Saved)
        .Field("RightScale", &Self::RightScale, Saved)
        .Field("LeftPos", &Self::LeftPos, Saved)
        .Field("RightPos", &Self::RightPos, Saved)
        .Field("UpScale", &Self::UpScale, Saved)
        .Field("DownScale", &Self::DownScale, Saved)
        .Field("liziUpPos", &Self::liziUpPos, Saved)
        .Field("liziDownPos", &Self::liziDownPos, Saved)
        .Field("glowScale", &Self::glowScale, Saved)
        .Field("originHeight", &Self::originHeight, kOpen)
        .Field("originWidth", &Self::originWidth, kOpen)
        .Field("liziShapeScale", &Self::liziShapeScale, Saved)
        .Field("shapeScale", &Self::shapeScale, Saved)
        .Method("ModifyScale", &Self::ModifyScale, Scripted);
}
