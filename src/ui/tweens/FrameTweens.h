#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

class BatchMeshInstanceData;

namespace engine {
class CanvasGroup;
class Material;
class Renderer;
}  // namespace engine

// Components that animate their own object each frame, without tweens, set up on the template and restarted at each
// enable.

/// Throws its object along a randomised ballistic curve: it rises until its upward speed is spent, then falls
/// with an acceleration of its own, while its horizontal speed changes towards a bound.
class TweenAniCurves : public engine::Behaviour {
    BRASK_CLASS(TweenAniCurves, engine::Behaviour)

public:
    void ReStart();

    float RandOpposite = 0;   ///< The chance of flying to the mirrored side.
    bool ChangeRate = false;  ///< The chance is 1 - `RandOpposite` instead.
    float speedX = 0;
    float minX = 0;
    float maxX = 0;
    float minSpeedX = 0;  ///< The horizontal speed that the acceleration cannot pass.
    float speedY1 = 0;
    float speedY2 = 0;
    float time1 = 0;  ///< The range of the rise time.
    float time2 = 0;
    float minY2 = 0;
    float maxY2 = 0;
    float time = 0;
    float delay = 0;
    bool loop = false;

protected:
    void Awake() override;
    void OnEnable() override { ReStart(); }
    void LateUpdate() override;

private:
    float mDelay = 0;
    float mLeftTime = 0;
    float mTrueSpeedX = 0;
    float mTrueSpeedY = 0;
    float mRandSpeedX = 0;
    float mRandSpeedY1 = 0;
    float mRandSpeedY2 = 0;
    bool mIsOpposite = false;
    float mMinX = 0;
    int mStage = 1;  ///< 1 rising, 2 after the top.
    engine::Vector3 mInitPos;
};

/// Fades its canvas group out, or in, after a random delay.
class TweenAniFade : public engine::Behaviour {
    BRASK_CLASS(TweenAniFade, engine::Behaviour)

public:
    void ReStart();

    float Delay1 = 0;
    float Delay2 = 0;
    float T1 = 0;
    bool isDisplay = false;  ///< Fades in.

protected:
    void Awake() override;
    void OnEnable() override { ReStart(); }
    void LateUpdate() override;

private:
    engine::Handle<engine::CanvasGroup> mCanvasGroup;
    float mDelay = 0;
    float mLeftTime = 0;
    bool mIsDisplay = false;
};

/// Waits, grows, holds, and changes its scale a second time.
class TweenAniScale : public engine::Behaviour {
    BRASK_CLASS(TweenAniScale, engine::Behaviour)

public:
    void ReStart();

    float T = 0;
    float T1 = 0;
    float TKeep = 0;
    float T2 = 0;
    float Ssize1 = 0;
    float Ssize2 = 0;

protected:
    void Awake() override;
    void OnEnable() override { ReStart(); }
    void LateUpdate() override;

private:
    void SetScale(float scale);

    float mTime0 = 0;
    float mTime1 = 0;
    float mTime2 = 0;
    float mTime3 = 0;
    float mInitScale = 1;
};

/// Fades a material property of its renderer in, holds it, fades it out, and may start again after a while.
class FadeInOut : public engine::Behaviour {
    BRASK_CLASS(FadeInOut, engine::Behaviour)

public:
    enum class FadeMode { FadeMode_In, FadeMode_Keep, FadeMode_Out };

    float FadeInTime = 0;
    float FadeOutTime = 0;
    float KeepTime = 0;
    std::string ProName = "_TintColor";
    std::string ProType = "color";  ///< "color" fades a colour's alpha, "value" sets a float.
    int InFromAlpha = 0;            ///< 0 to 255 for "color".
    int InToAlpha = 0;
    int OutFromAlpha = 0;
    int OutToAlpha = 0;
    float LoopDelta = 0;  ///< Seconds of real time between a fade-out and the next fade-in; 0 for none.

    static inline int material_TintColor = 0;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void FindRenderer();
    void Begin();
    void Apply(float value);

    FadeMode mMode = FadeMode::FadeMode_In;
    float mInFromAlpha = 0;
    float mInToAlpha = 0;
    float mOutFromAlpha = 0;
    float mOutToAlpha = 0;
    std::vector<engine::Handle<engine::Material>> mCurMats;
    bool mIsFading = false;
    float goTime = 0;
    float LoopStartTime = 0;
    engine::Handle<engine::Renderer> curRenderer;
    engine::Handle<BatchMeshInstanceData> _instanceData;  ///< Given each fade value, when the object has one.
};
