/*
 * Advances four kinds of animation by adding up frame times: a throw, a canvas group fade, a
 * change of scale and a material fade. The first three share one shape: Awake records what the
 * object starts with, ReStart resets the timers and the starting look, and LateUpdate moves on
 * from there. The material fade is instead a small state machine in Update, going from in to keep
 * to out, and idling afterwards until a loop is due. Its Begin resets only the state and the
 * clock, while Apply does the writing.
 */
#include "ui/tweens/FrameTweens.h"

#include "core/Debugger.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/ShaderName.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "render/lighting/water/MWWaterWaves.h"

using namespace engine;

namespace {

constexpr float kColorSteps = 255;

}  // namespace

// A throw.

void TweenAniCurves::Awake() {
    // This must be recorded before the first ReStart, which puts the object back here so that
    // repeated throws do not drift.
    mInitPos = GetTransform()->LocalPosition();
}

void TweenAniCurves::ReStart() {
    mDelay = delay;
    mLeftTime = time;
    GetTransform()->SetLocalPosition(mInitPos);
    mTrueSpeedX = speedX;
    mRandSpeedX = Random::Range(minX, maxX);
    // With RandOpposite at 0.3, the chance of mirroring is 0.3, or 0.7 when ChangeRate is set.
    const float chance = ChangeRate ? 1 - RandOpposite : RandOpposite;
    mIsOpposite = Random::Value() < chance;
    // Speed, acceleration and bound change sign together; negating only some of them would bend
    // the path instead of mirroring it.
    if (mIsOpposite) {
        mTrueSpeedX = -speedX;
        mRandSpeedX = -mRandSpeedX;
        mMinX = -minSpeedX;
    } else {
        mMinX = minSpeedX;
    }
    mStage = 1;
    mTrueSpeedY = Random::Range(speedY1, speedY2);
    float riseTime = Random::Range(time1, time2);
    // The rise time is a divisor below, so zero is logged and replaced by one second.
    if (riseTime == 0) {
        Debugger::LogError("ReStart() randTime1 == 0 line:104");
        riseTime = 1;
    }
    // This deceleration uses up the upward speed in exactly the rise time: a speed of 300 and a
    // rise of 0.5 seconds give -600, which reaches 0 after 0.5 seconds.
    mRandSpeedY1 = -mTrueSpeedY / riseTime;
    mRandSpeedY2 = Random::Range(minY2, maxY2);
}

void TweenAniCurves::LateUpdate() {
    const float dt = Time::DeltaTime();
    // The frame that uses up the delay moves nothing, and its overshoot is not carried into the
    // throw.
    if (mDelay > 0) {
        mDelay -= dt;
        return;
    }
    if (mLeftTime <= 0) {
        return;
    }
    if (mStage == 1) {
        mTrueSpeedY += mRandSpeedY1 * dt;
        // Clamping at the top makes the fall begin from rest, under the second acceleration, in
        // the next frame.
        if (mTrueSpeedY < 0) {
            mTrueSpeedY = 0;
            mStage = 2;
        }
    } else {
        mTrueSpeedY += mRandSpeedY2 * dt;
    }
    mTrueSpeedX += mRandSpeedX * dt;
    // The bound is a floor for a normal throw and a ceiling for a mirrored one. With minSpeedX at
    // 50, a speed that drops to 40 is raised to 50, and its mirror image at -40 is lowered to -50.
    mTrueSpeedX = mIsOpposite ? std::min(mTrueSpeedX, mMinX) : std::max(mTrueSpeedX, mMinX);
    GetTransform()->SetLocalPosition(GetTransform()->LocalPosition() + Vector3(mTrueSpeedX * dt, mTrueSpeedY * dt, 0));
    mLeftTime -= dt;
    // A loop draws new random values and waits out the delay again, back at the starting place.
    if (mLeftTime <= 0 && loop) {
        ReStart();
    }
}

void TweenAniCurves::Describe(ClassBuilder<TweenAniCurves>& type) {
    using Self = TweenAniCurves;
    type.Field("RandOpposite", &Self::RandOpposite, Saved)
        .Field("ChangeRate", &Self::ChangeRate, Saved)
        .Field("speedX", &Self::speedX, Saved)
        .Field("minX", &Self::minX, Saved)
        .Field("maxX", &Self::maxX, Saved)
        .Field("minSpeedX", &Self::minSpeedX, Saved)
        .Field("speedY1", &Self::speedY1, Saved)
        .Field("speedY2", &Self::speedY2, Saved)
        .Field("time1", &Self::time1, Saved)
        .Field("time2", &Self::time2, Saved)
        .Field("minY2", &Self::minY2, Saved)
        .Field("maxY2", &Self::maxY2, Saved)
        .Field("time", &Self::time, Saved)
        .Field("delay", &Self::delay, Saved)
        .Field("loop", &Self::loop, Saved);
}

// A fade of a canvas group.

void TweenAniFade::Awake() {
    mCanvasGroup = GetComponent<CanvasGroup>();
}

// Without a canvas group the component turns itself off. Otherwise the starting alpha is set at
// once, so it already shows during the delay. The direction is copied, so a change of isDisplay
// counts from the next restart.
void TweenAniFade::ReStart() {
    if (!mCanvasGroup) {
        SetEnabled(false);
        return;
    }
    mIsDisplay = isDisplay;
    mDelay = Random::Range(Delay1, Delay2);
    mLeftTime = T1;
    mCanvasGroup->SetAlpha(mIsDisplay ? 0 : 1);
}

void TweenAniFade::LateUpdate() {
    if (!mCanvasGroup) {
        return;
    }
    const float dt = Time::DeltaTime();
    if (mDelay > 0) {
        mDelay -= dt;
        return;
    }
    if (mIsDisplay && T1 == 0) {
        // A fade-in of no time would leave the group unseen: it takes a second instead.
        Debugger::LogError("LateUpdate() T1 == 0 line:79");
        T1 = 1;
        mLeftTime = T1;
    }
    if (mLeftTime <= 0) {
        return;
    }
    // The last frame usually overshoots, which the clamps below absorb: with T1 at 0.5 and -0.1
    // left, a fade-in gets 0.6 / 0.5 = 1.2 and is held at 1.
    mLeftTime -= dt;
    // Both ways are linear over `T1`.
    mCanvasGroup->SetAlpha(mIsDisplay ? std::min((T1 - mLeftTime) / T1, 1.0f) : std::max(mLeftTime / T1, 0.0f));
}

void TweenAniFade::Describe(ClassBuilder<TweenAniFade>& type) {
    using Self = TweenAniFade;
    type.Field("Delay1", &Self::Delay1, Saved)
        .Field("Delay2", &Self::Delay2, Saved)
        .Field("T1", &Self::T1, Saved)
        .Field("isDisplay", &Self::isDisplay, Saved);
}

// A change of scale.

void TweenAniScale::Awake() {
    // The x scale stands for all three axes, since SetScale writes one number to each of them.
    mInitScale = GetTransform()->LocalScale().x;
}

void TweenAniScale::ReStart() {
    mTime0 = mTime1 = mTime2 = mTime3 = 0;
    SetScale(mInitScale);
}

// One timer advances per frame, and a phase starts only when those before it are full: wait for T,
// scale to Ssize1 over T1, hold for TKeep, scale to Ssize2 over T2. A phase of length zero is
// passed over, so its division is never reached.
void TweenAniScale::LateUpdate() {
    const float dt = Time::DeltaTime();
    if (mTime0 < T) {
        mTime0 += dt;
    } else if (mTime1 < T1) {
        mTime1 += dt;
        // The interpolation is unclamped, so the ratio is capped here: 0.25 seconds into a T1 of
        // 0.2 would otherwise overshoot the size by a quarter.
        SetScale(Mathf::LerpUnclamped(mInitScale, Ssize1, std::min(1.0f, mTime1 / T1)));
    } else if (mTime2 < TKeep) {
        mTime2 += dt;
    } else if (mTime3 < T2) {
        mTime3 += dt;
        SetScale(Mathf::LerpUnclamped(Ssize1, Ssize2, std::min(1.0f, mTime3 / T2)));
    }
}

void TweenAniScale::SetScale(float scale) {
    GetTransform()->SetLocalScale(Vector3::One() * scale);
}

void TweenAniScale::Describe(ClassBuilder<TweenAniScale>& type) {
    using Self = TweenAniScale;
    type.Field("T", &Self::T, Saved)
        .Field("T1", &Self::T1, Saved)
        .Field("TKeep", &Self::TKeep, Saved)
        .Field("T2", &Self::T2, Saved)
        .Field("Ssize1", &Self::Ssize1, Saved)
        .Field("Ssize2", &Self::Ssize2, Saved);
}

// A fade of a material.

void FadeInOut::Start() {
    _instanceData = GetComponent<BatchMeshInstanceData>();
    if (!curRenderer) {
        FindRenderer();
    }
    const bool isColor = ProType == "color";
    // Colour alphas go from 0 to 255 in the settings and from 0 to 1 in the material, so 51
    // becomes 0.2; other types keep their whole number. This runs once, so later changes to the
    // four settings have no effect.
    const auto convert = [isColor](int alpha) { return isColor ? static_cast<float>(alpha) / kColorSteps : alpha; };
    mInFromAlpha = convert(InFromAlpha);
    mInToAlpha = convert(InToAlpha);
    mOutFromAlpha = convert(OutFromAlpha);
    mOutToAlpha = convert(OutToAlpha);
    Begin();
    material_TintColor = ShaderName("_TintColor").Id();
}

void FadeInOut::OnEnable() {
    FindRenderer();
    Begin();
    Apply(mInFromAlpha);
}

// The object's own renderer comes before one in its children. With neither, the material list is
// empty and Apply has no materials to write.
void FadeInOut::FindRenderer() {
    curRenderer = GetComponent<Renderer>();
    if (!curRenderer) {
        curRenderer = GetComponentInChildren<Renderer>();
    }
    mCurMats = curRenderer ? curRenderer->GetMaterials() : std::vector<Handle<Material>>();
}

void FadeInOut::Begin() {
    mMode = FadeMode::FadeMode_In;
    goTime = 0;
    mIsFading = true;
}

void FadeInOut::Update() {
    const float dt = Time::DeltaTime();
    if (!mIsFading) {
        // The pause is measured in real time, unlike the phases, which add up DeltaTime. Begin
        // only resets the state here; the fade itself moves from the next frame.
        if (LoopDelta != 0 && Time::RealtimeSinceStartup() - LoopStartTime > LoopDelta) {
            Begin();
        }
        return;
    }
    switch (mMode) {
        case FadeMode::FadeMode_In:
            goTime += dt;
            // A FadeInTime of zero goes straight to the end value, without dividing by it.
            if (FadeInTime != 0 && goTime / FadeInTime < 1) {
                Apply(Mathf::Lerp(mInFromAlpha, mInToAlpha, goTime / FadeInTime));
            } else {
                mMode = FadeMode::FadeMode_Keep;
                Apply(mInToAlpha);
                goTime = 0;
            }
            break;
        case FadeMode::FadeMode_Keep:
            goTime += dt;
            // Nothing is written during the hold, so the material keeps the end value of the
            // fade-in.
            if (goTime > KeepTime) {
                mMode = FadeMode::FadeMode_Out;
                goTime = 0;
            }
            break;
        case FadeMode::FadeMode_Out: {
            goTime += dt;
            // With a FadeOutTime of 2, half a second gives 0.25, so a fade from 1 to 0 stands at
            // 0.75. A time of zero counts as finished.
            const float progress = FadeOutTime == 0 ? 1 : goTime / FadeOutTime;
            if (progress < 1) {
                Apply(Mathf::Lerp(mOutFromAlpha, mOutToAlpha, progress));
            } else {
                Apply(mOutToAlpha);
                mIsFading = false;
                LoopStartTime = Time::RealtimeSinceStartup();
            }
            break;
        }
    }
}

// The instance data gets the value whatever ProType is. For a colour, the other channels are read
// back from the material and only alpha is replaced.
void FadeInOut::Apply(float value) {
    if (_instanceData) {
        _instanceData->Alpha = value;
    }
    for (const Handle<Material> material : mCurMats) {
        if (!material) {
            continue;
        }
        if (ProType == "color") {
            // The first enable comes before the first frame has looked the id up; it goes by the name then.
            const bool isTint = ProName == "_TintColor" && material_TintColor != 0;
            const ShaderName name = isTint ? ShaderName(material_TintColor) : ShaderName(ProName);
            if (material->HasProperty(name)) {
                material->SetColor(name, material->GetColor(name).WithAlpha(value));
            }
        } else if (ProType == "value") {
            material->SetFloat(ProName, value);
        }
    }
}

void FadeInOut::Describe(ClassBuilder<FadeInOut>& type) {
    using Self = FadeInOut;
    BRASK_ENUM(FadeMode, FadeMode_In, FadeMode_Keep, FadeMode_Out);
    type.Field("FadeInTime", &Self::FadeInTime, Saved)
        .Field("FadeOutTime", &Self::FadeOutTime, Saved)
        .Field("KeepTime", &Self::KeepTime, Saved)
        .Field("ProName", &Self::ProName, Saved)
        .Field("ProType", &Self::ProType, Saved)
        .Field("InFromAlpha", &Self::InFromAlpha, Saved)
        .Field("InToAlpha", &Self::InToAlpha, Saved)
        .Field("OutFromAlpha", &Self::OutFromAlpha, Saved)
        .Field("OutToAlpha", &Self::OutToAlpha, Saved)
        .Field("LoopDelta", &Self::LoopDelta, Saved);
}
