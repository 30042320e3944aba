/*
 * Runs a small clock for each texture animation and turns it into one matrix and one colour, which
 * go to the material as two arrays. OnEnable picks the material and rewinds the clocks; Update
 * then steps each info and uploads both arrays whole. An info that is waiting or finished leaves
 * its array entries untouched, so its last values are still uploaded.
 */
#include "render/effects/fx/TexAnimation.h"

#include "engine/base/Error.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {

const ShaderName kTransformBuffer = "_TransformBuffer";
const ShaderName kColorBuffer = "_ColorBuffer";

// Time returns to 0, not to startTime, so a looping animation waits out its start delay again on
// each round. The colour is left alone.
void Restart(TexAnimationInfo& info) {
    info.time = 0;
    info.scale = {1, 1};
    info.rotation = 0;
    info.offset = {0, 0};
}

}  // namespace

void TexAnimation::OnEnable() {
    if (const Handle<Renderer> renderer = GetComponent<Renderer>()) {
        material = renderer->GetMaterial();
        // Marks the material for destruction in OnDestroy. The raw image branch leaves the flag as
        // it is, because that material is not this component's to destroy.
        needDestroy = true;
    } else if (const Handle<RawImage> image = GetComponent<RawImage>()) {
        material = image->GetMaterial();
    }
    for (TexAnimationInfo& info : animationInfos) {
        Restart(info);
        info.color = Color::White();
    }
}

void TexAnimation::Update() {
    // Checked before any step, since Step writes through references into both arrays. Longer
    // arrays pass, and their extra entries are uploaded unchanged.
    if (colorArray.size() < animationInfos.size() || matrixArray.size() < animationInfos.size()) {
        throw Error("TexAnimation needs an entry of colorArray and of matrixArray for each of its {} animations.",
                    animationInfos.size());
    }
    for (size_t i = 0; i < animationInfos.size(); ++i) {
        Step(animationInfos[i], colorArray[i], matrixArray[i]);
    }
    material->SetMatrixArray(kTransformBuffer, matrixArray);
    material->SetColorArray(kColorBuffer, colorArray);
}

void TexAnimation::Step(TexAnimationInfo& info, Color& color, Matrix4x4& matrix) {
    const float frame = Time::DeltaTime();
    const float elapsed = info.time - info.startTime;
    // With startTime 0 the first update has elapsed 0, so it only moves the clock; the second is
    // the first to write an entry.
    if (elapsed <= 0) {
        info.time += frame;
        return;
    }
    // A lifeTime of zero or less never expires. A finished animation that does not loop returns
    // without moving its clock, and so stays finished.
    if (elapsed > info.lifeTime && info.lifeTime > 0) {
        if (!info.isLoop) {
            return;
        }
        Restart(info);
    }
    const float n = elapsed / info.lifeTime;
    if (info.isScale) {
        const float a = info.scaleCurve.Evaluate(n);
        info.scale = {a, info.isScaleSeparateAxes ? info.scaleYCurve.Evaluate(n) : a};
    }
    // The curve gives an angle, not a speed, and replaces the rotation. A rotationSpeed of 90 with
    // a frame of 0.02 then adds 1.8 degrees to that angle without building up; with no curve the
    // 1.8 accumulates each frame.
    if (info.rotationSpeedIsCurve) {
        info.rotation = info.rotationSpeedCurve.Evaluate(n);
    }
    if (info.rotationSpeed != 0) {
        info.rotation += info.rotationSpeed * frame;
    }
    if (info.moveIsCurve) {
        info.moveValue = info.moveCurve.Evaluate(n);
    }
    // With moveDir (1, 0) and moveValue 0.5, the controlled offset is (0.5, 0) at once; otherwise
    // a frame of 0.02 adds 0.01 to it.
    if (info.isControlOffset) {
        info.offset = info.moveDir * info.moveValue;
    } else {
        info.offset += info.moveDir * (info.moveValue * frame);
    }
    if (info.useColorGradient) {
        info.color = info.colorGradient.Evaluate(n);
        color = info.color;
    } else {
        color = Color::White();
    }
    matrix = Matrix4x4::TRS({info.offset.x, info.offset.y, 0}, Quaternion::Euler(0, 0, info.rotation),
                            {info.scale.x, info.scale.y, 0});
    info.time += frame;
}

void TexAnimation::OnDestroy() {
    if (needDestroy) {
        Destroy(material.Get());
    }
}

void TexAnimationInfo::Describe(ClassBuilder<TexAnimationInfo>& type) {
    using Self = TexAnimationInfo;
    // The running state (rotation, scale, offset, time and colour) is not registered; OnEnable
    // resets it.
    type.Field("textureName", &Self::textureName, Saved)
        .Field("lifeTime", &Self::lifeTime, Saved)
        .Field("startTime", &Self::startTime, Saved)
        .Field("isLoop", &Self::isLoop, Saved)
        .Field("rotationSpeed", &Self::rotationSpeed, Saved)
        .Field("rotationSpeedCurve", &Self::rotationSpeedCurve, Saved)
        .Field("rotationSpeedIsCurve", &Self::rotationSpeedIsCurve, Saved)
        .Field("moveDir", &Self::moveDir, Saved)
        .Field("isControlOffset", &Self::isControlOffset, Saved)
        .Field("moveValue", &Self::moveValue, Saved)
        .Field("moveCurve", &Self::moveCurve, Saved)
        .Field("moveIsCurve", &Self::moveIsCurve, Saved)
        .Field("scaleCurve", &Self::scaleCurve, Saved)
        .Field("scaleYCurve", &Self::scaleYCurve, Saved)
        .Field("isScaleSeparateAxes", &Self::isScaleSeparateAxes, Saved)
        .Field("isScale", &Self::isScale, Saved)
        .Field("useColorGradient", &Self::useColorGradient, Saved)
        .Field("colorGradient", &Self::colorGradient, Saved);
}

void TexAnimation::Describe(ClassBuilder<TexAnimation>& type) {
    type.Field("animationInfos", &TexAnimation::animationInfos, Saved)
        .Field("colorArray", &TexAnimation::colorArray, Saved)
        .Field("matrixArray", &TexAnimation::matrixArray, Saved);
}
