/*
 * Turns saved settings into one live tween and passes an object's play controls on to it. GetTween
 * is the gate: its first call with usable settings builds the tween through MakeTween, applies the
 * settings in Configure and raises onTweenCreated, and later calls return the same pointer. Play,
 * PlayBackwards, Pause, Restart and Rewind go through GetTweens, so they make tweens that do not
 * exist yet, while the Own variants touch only one already made. RecreateTween is the way to have
 * changed settings take effect after that.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/base/Log.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/TextGraphic.h"

namespace engine {

TweenPtr TweenAnimation::GetTween() {
    // The exchange stands last, so inactive settings or a kind of None do not use up the single
    // try, and a later call can still build. It sets the flag before anything is made, so a
    // listener of onTweenCreated that calls GetTween gets the new tween instead of a second one. A
    // failed try counts as well: the warning comes once, and the result stays null until
    // RecreateTween.
    if (!settings.isActive || !settings.IsValid() || std::exchange(m_hasTried, true)) {
        return m_tween;
    }
    m_tween = MakeTween();
    if (!m_tween) {
        Log::Warning("\"" + Name() + "\" has no component for its " + EnumName(settings.kind) + " animation.");
        return nullptr;
    }
    // Configuring comes before the event, so whatever a listener changes on the tween is not
    // overwritten by the settings.
    Configure(*m_tween);
    onTweenCreated();
    return m_tween;
}

TweenPtr TweenAnimation::RecreateTween() {
    if (const TweenPtr old = std::exchange(m_tween, nullptr)) {
        // Rewind must come before Kill, because a killed tween ignores it. It puts the start value
        // back, so that the new tween starts from there and not from halfway. A tween that was
        // killed on completing cannot be rewound, and the new one then starts from where the
        // object stands.
        old->Rewind();
        old->Kill();
    }
    m_hasTried = false;
    return GetTween();
}

void TweenAnimation::RestartOwn(bool includeDelay) {
    if (m_tween && m_tween->IsActive()) {
        m_tween->Restart(includeDelay);
    }
}

void TweenAnimation::PlayForwardOwn() {
    if (m_tween && m_tween->IsActive()) {
        m_tween->PlayForward();
    }
}

TweenPtr TweenAnimation::MakeTween() const {
    using enum TweenSettings::Kind;
    const Vector3& end = settings.endVector;
    const float duration = settings.duration;
    Transform& transform = *Animated<Transform>();
    // A missing component gives null here, which GetTween reports as a warning.
    const auto on = [](auto component, auto make) -> TweenPtr { return component ? make(*component) : nullptr; };

    switch (settings.kind) {
        case Move:
            return MakeMove(transform);
        case LocalMove:
            return Tweens::LocalMove(transform, end, duration, settings.snap);
        case Rotate:
            return Tweens::Rotate(transform, end, duration, settings.rotateMode);
        case LocalRotate:
            return Tweens::LocalRotate(transform, end, duration, settings.rotateMode);
        case Scale:
            return Tweens::Scale(transform, end, duration);
        case Resize:
            return on(Animated<RectTransform>(),
                      [&](auto& rect) { return Tweens::Resize(rect, end.XY(), duration, settings.snap); });
        case Color:
            return on(Animated<Graphic>(),
                      [&](auto& graphic) { return Tweens::Tint(graphic, settings.endColor, duration); });
        case Fade:
            return MakeFade();
        case Fill:
            return on(Animated<Image>(),
                      [&](auto& image) { return Tweens::Fill(image, settings.endNumber, duration); });
        case Text:
            return on(Animated<TextGraphic>(),
                      [&](auto& label) { return Tweens::TypeOut(label, settings.endText, duration); });
        case ShakePosition:
            return Tweens::ShakePosition(transform, duration, end, settings.vibrato);
        case ShakeRotation:
            return Tweens::ShakeRotation(transform, duration, end, settings.vibrato);
        case ShakeScale:
            return Tweens::ShakeScale(transform, duration, end, settings.vibrato);
        default:
            return nullptr;
    }
}

TweenPtr TweenAnimation::MakeMove(Transform& transform) const {
    // The end transform is tested first, so it wins for a rect transform too, which then moves by
    // position and not by anchor. Its position is read once, when the tween is made; the tween
    // does not follow it later.
    if (settings.endTransform) {
        return Tweens::Move(transform, settings.endTransform->Position(), settings.duration, settings.snap);
    }
    RectTransform* rect = transform.As<RectTransform>();
    return rect ? Tweens::AnchorMove(*rect, settings.endVector.XY(), settings.duration, settings.snap)
                : Tweens::Move(transform, settings.endVector, settings.duration, settings.snap);
}

TweenPtr TweenAnimation::MakeFade() const {
    // A target that is itself a graphic is faded alone, even with a canvas group beside it.
    // Otherwise the group is preferred, and the graphic serves only where there is no group.
    const Handle<CanvasGroup> group = target.As<Graphic>() ? nullptr : Animated<CanvasGroup>();
    if (group) {
        return Tweens::Fade(*group, settings.endNumber, settings.duration);
    }
    const Handle<Graphic> graphic = Animated<Graphic>();
    return graphic ? Tweens::Fade(*graphic, settings.endNumber, settings.duration) : nullptr;
}

void TweenAnimation::Configure(Tween& tween) {
    // The game object replaces the written component as the key, so one search by object finds its
    // tweens of every kind. The tween holds one callback of each kind: code that sets its own
    // OnComplete or OnStepComplete on this tween silences the event of the same name here.
    tween.SetTarget(GetGameObject())
        ->SetId(settings.id)
        ->SetDelay(settings.delay)
        ->SetLoops(settings.loops, settings.loopType)
        ->SetAutoKill(settings.autoKill)
        ->SetIgnoreTimeScale(settings.ignoreTimeScale)
        ->SetRelative(settings.isRelative)
        ->OnStepComplete(Bind(this, [this] { onStepComplete(); }))
        ->OnComplete(Bind(this, [this] { onComplete(); }));
    if (settings.ease == Ease::Custom) {
        tween.SetEase(settings.easeCurve);
    } else {
        tween.SetEase(settings.ease);
    }
    // From jumps to the end value at once, so SetRelative must already have been applied for that
    // value to count from the start. The jump happens even with a delay or without autoPlay.
    if (settings.isFrom) {
        tween.From();
    }
    // A new tween is playing from the outset, so it has to be stopped here, before an update can
    // step it.
    if (!autoPlay) {
        tween.Pause();
    }
}

// Asks each animation for its tween, which makes those not made yet and may raise onTweenCreated.
// The result holds its own pointers, so callbacks that kill tweens do not disturb a caller's loop.
std::vector<TweenPtr> TweenAnimation::GetTweens() {
    std::vector<TweenPtr> tweens;
    for (TweenAnimation* animation : GetComponents<TweenAnimation>()) {
        if (const TweenPtr tween = animation ? animation->GetTween() : nullptr; tween && tween->IsActive()) {
            tweens.push_back(tween);
        }
    }
    return tweens;
}

void TweenAnimation::Play() {
    for (const TweenPtr& tween : GetTweens()) {
        tween->PlayForward();
    }
}

void TweenAnimation::PlayBackwards() {
    for (const TweenPtr& tween : GetTweens()) {
        tween->PlayBackwards();
    }
}

// Called before the first frame, this makes the tweens and pauses them; Start then finds them made
// and leaves them paused, even with autoPlay on.
void TweenAnimation::Pause() {
    for (const TweenPtr& tween : GetTweens()) {
        tween->Pause();
    }
}

// All tweens are rewound before the first one plays, and Rewind keeps its own reverse order.
// Delays run again.
void TweenAnimation::Restart() {
    Rewind();
    Play();
}

// For example, one animation moves x from 0 to 5 and a later one began at 5. Rewinding the later
// one first gives 5 and then 0; the other order would leave x at 5.
void TweenAnimation::Rewind() {
    // Last first, so that the earliest start value is the one that stays.
    const std::vector<TweenPtr> tweens = GetTweens();
    for (auto tween = tweens.rbegin(); tween != tweens.rend(); ++tween) {
        (*tween)->Rewind();
    }
}

// The target may belong to another object and outlive this component, so the tween would otherwise
// play on. It is killed without completing, which leaves the value where it is.
void TweenAnimation::OnDestroy() {
    if (m_tween) {
        m_tween->Kill();
    }
}

void TweenSettings::Describe(ClassBuilder<TweenSettings>& type) {
    using S = TweenSettings;
    BRASK_ENUM(Kind, None, Move, LocalMove, Rotate, LocalRotate, Scale, Resize, Color, Fade, Fill, Text, ShakePosition,
               ShakeRotation, ShakeScale);
    constexpr MemberFlags kOpen = Saved | Scripted;
    // The strings are the names that saved content and scripts use, so renaming one cuts off
    // existing data even if the member keeps its name.
    type.Field("kind", &S::kind, kOpen)
        .Field("isActive", &S::isActive, kOpen)
        .Field("delay", &S::delay, kOpen)
        .Field("duration", &S::duration, kOpen)
        .Field("ease", &S::ease, kOpen)
        .Field("easeCurve", &S::easeCurve, kOpen)
        .Field("loops", &S::loops, kOpen)
        .Field("loopType", &S::loopType, kOpen)
        .Field("id", &S::id, kOpen)
        .Field("isRelative", &S::isRelative, kOpen)
        .Field("isFrom", &S::isFrom, kOpen)
        .Field("ignoreTimeScale", &S::ignoreTimeScale, kOpen)
        .Field("autoKill", &S::autoKill, kOpen)
        .Field("endNumber", &S::endNumber, kOpen)
        .Field("endVector", &S::endVector, kOpen)
        .Field("endColor", &S::endColor, kOpen)
        .Field("endText", &S::endText, kOpen)
        .Field("endTransform", &S::endTransform, kOpen)
        .Field("snap", &S::snap, kOpen)
        .Field("vibrato", &S::vibrato, kOpen)
        .Field("rotateMode", &S::rotateMode, kOpen);
}

void TweenAnimation::Describe(ClassBuilder<TweenAnimation>& type) {
    using A = TweenAnimation;
    // The events are open to scripts but neither saved nor replaceable. Reading the tween property
    // runs GetTween, so a mere read from a script can make the tween.
    type.Field("settings", &A::settings, Saved | Scripted)
        .Field("target", &A::target, Saved | Scripted)
        .Field("autoPlay", &A::autoPlay, Saved | Scripted)
        .Field("onTweenCreated", &A::onTweenCreated, Scripted | ReadOnly)
        .Field("onStepComplete", &A::onStepComplete, Scripted | ReadOnly)
        .Field("onComplete", &A::onComplete, Scripted | ReadOnly)
        .Property("tween", &A::GetTween, Scripted)
        .Method("GetTweens", &A::GetTweens, Scripted)
        .Method("Play", &A::Play, Scripted)
        .Method("PlayBackwards", &A::PlayBackwards, Scripted)
        .Method("Pause", &A::Pause, Scripted)
        .Method("Restart", &A::Restart, Scripted)
        .Method("Rewind", &A::Rewind, Scripted);
}

}  // namespace engine
