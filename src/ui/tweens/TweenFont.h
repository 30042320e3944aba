#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tweens.h"

/// A floating text: it pops in large, holds, shrinks, and flies off to a random side along a curve while fading out.
/// It needs a canvas group, and stays where the flight ends, unseen, until the next `ReStart`.
class TweenFont : public engine::Behaviour {
    BRASK_CLASS(TweenFont, engine::Behaviour)

public:
    void ReStart();

    float StartScale = 3.5f;
    float StartScaleChangeTime = 0.1f;
    float StartScaleStayTime = 0.1f;
    float middleScaleTime = 0.1f;
    float EndScaleTime = 0.5f;
    float middleScale = 0.9f;
    float endScale = 1;
    float fadeTime = 1;
    engine::PathType patchType = engine::PathType::Linear;
    engine::Ease EASE = engine::Ease::Unset;  ///< Shapes the flight.
    float OffsetRightOne = 50;
    float OffsetRightTwo = 100;
    float OffsetLeftOne = 50;
    float OffsetLeftTwo = 100;
    float parabolaYPoint = -30;  ///< The middle way point's offset.
    float parabolaXPoint = 80;
    float OffsetXvlue = 150;  ///< The end point's offset.
    float Yvalue = -100;

protected:
    void Start() override;
    void OnEnable() override;

private:
    /// The place that each run starts from; taken at the first frame, or by an earlier run.
    void RecordPlace();
    void Hold();
    void ShrinkAndFly();
    void Fly();

    float Xvlue = 0;
    float XPoint = 0;
    engine::TweenPtr tweener;
    engine::Vector3 locatran;
    bool m_hasRecorded = false;
};
