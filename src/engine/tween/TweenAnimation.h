#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tweens.h"

namespace engine {

/// A tween as content.
struct TweenSettings {
    BRASK_RECORD(TweenSettings)

    enum class Kind {
        None,
        Move,  ///< The anchored position of a rect transform; the world position of any other.
        LocalMove,
        Rotate,
        LocalRotate,
        Scale,
        Resize,
        Color,
        Fade,
        Fill,
        Text,
        ShakePosition,
        ShakeRotation,
        ShakeScale,
    };

    Kind kind = Kind::None;
    bool isActive = true;
    float delay = 0;
    float duration = 1;
    Ease ease = Ease::OutQuad;
    AnimationCurve easeCurve;  ///< For `Ease::Custom`.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::string id;
    bool isRelative = false;
    bool isFrom = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;

    // Each kind reads the end value of its own form. For a shake it is the strength.
    float endNumber = 0;
    Vector3 endVector;
    Color endColor = Color::White();
    std::string endText;
    Handle<Transform> endTransform;  ///< Where given, a move ends there instead.

    bool snap = false;
    int vibrato = 10;
    RotateMode rotateMode = RotateMode::Fast;

    bool IsValid() const { return kind != Kind::None; }
};

/// Holds a tween's settings on a scene object. It makes its tween at its first frame, so that a caller may still
/// change the settings, or earlier when it is played or asked for the tween. The controls act on all animations of the
/// object, which are meant to play together.
class TweenAnimation : public Behaviour {
    BRASK_CLASS(TweenAnimation, Behaviour)

public:
    TweenSettings settings;
    /// What it animates. When empty, the fitting component of its own object.
    Handle<Component> target;
    bool autoPlay = true;

    Event<> onTweenCreated;
    Event<> onStepComplete;
    Event<> onComplete;

    /// Null when the settings give none, or when there is nothing to animate.
    TweenPtr GetTween();
    /// The tween that this animation has made, without making one; null before that.
    const TweenPtr& GetCreatedTween() const { return m_tween; }
    /// Rewinds and kills the tween that this animation has made, and makes it anew from the settings as they are now.
    TweenPtr RecreateTween();
    /// The living tweens of all animations of the object.
    std::vector<TweenPtr> GetTweens();

    void Play();
    void PlayBackwards();
    void Pause();
    void Restart();
    void Rewind();
    /// Act on this animation's own tween alone, once it has been made; the object's other animations are left be.
    void RestartOwn(bool includeDelay = true);
    void PlayForwardOwn();

protected:
    void Start() override { GetTween(); }
    void OnDestroy() override;

private:
    TweenPtr MakeTween() const;
    TweenPtr MakeMove(Transform& transform) const;
    TweenPtr MakeFade() const;
    void Configure(Tween& tween);

    template <class T>
    Handle<T> Animated() const {
        return target ? target->GetComponent<T>() : GetComponent<T>();
    }

    TweenPtr m_tween;
    bool m_hasTried = false;
};

}  // namespace engine
