#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/scene/Time.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType { Restart, Yoyo, Incremental };

/// A change over time, made by `Tweens`. It plays at once, reads its start value at its first update, and is killed
/// when it completes or when the object that it writes to dies. A killed tween ignores every call, so an old pointer is
/// harmless. Callbacks may make and kill tweens; what they throw is logged. Main thread only.
class Tween : public std::enable_shared_from_this<Tween> {
    BRASK_CLASS(Tween)

public:
    static constexpr int kForever = -1;

    /// `subject` is the object that it writes to, if any.
    explicit Tween(float duration, Handle<Object> subject = {});
    virtual ~Tween();

    // Settings. Each returns the tween.
    TweenPtr SetEase(Ease ease);
    TweenPtr SetEase(const AnimationCurve& curve);
    TweenPtr SetDelay(float seconds);
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenPtr SetAutoKill(bool autoKill);
    TweenPtr SetIgnoreTimeScale(bool ignore);
    /// The end value counts from the start value.
    TweenPtr SetRelative(bool relative = true);
    /// Goes to the end value now, and plays from there to where it was.
    TweenPtr From();
    /// Both are only keys for `Tweens`' controls. The target begins as the subject.
    TweenPtr SetTarget(Value target);
    TweenPtr SetId(std::string id);

    // One callback of each kind; a new one replaces the former.
    TweenPtr OnStart(Action<> callback);  ///< Once, after the delay.
    TweenPtr OnPlay(Action<> callback);   ///< After the delay, and after each pause or restart.
    TweenPtr OnUpdate(Action<> callback);
    TweenPtr OnStepComplete(Action<> callback);  ///< After each loop, and when a backward play reaches 0.
    TweenPtr OnComplete(Action<> callback);
    TweenPtr OnKill(Action<> callback);

    /// Goes on in its present direction.
    void Play();
    void PlayForward();
    void PlayBackwards();
    void Pause() { m_motion.isPlaying = false; }
    void Restart(bool includeDelay = true);
    /// Back to the start, paused.
    void Rewind(bool includeDelay = true);
    /// Jumps to the end, with callbacks. An endless tween ignores it.
    void Complete();
    /// Jumps to a time, counted through the loops and without the delay.
    void Goto(float time, bool andPlay = false);
    void Kill(bool complete = false);

    /// False once it has been killed.
    bool IsActive() const { return !m_isKilled; }
    bool IsPlaying() const { return m_motion.isPlaying; }
    bool IsComplete() const { return m_isComplete; }
    bool IsBackwards() const { return m_motion.isBackwards; }
    /// Infinite for an endless tween, when the loops count.
    float Duration(bool includeLoops = true) const;
    float Delay() const { return m_delay; }
    float Elapsed() const { return static_cast<float>(m_position); }
    /// The subject, unless another target was set.
    Value Target() const;
    const std::string& Id() const;

protected:
    /// Reads the start value. Called once.
    virtual void Begin() {}
    /// Writes the value for an eased fraction, which may lie outside 0 to 1.
    virtual void Apply(float /*fraction*/) {}
    /// Comes before the first `Apply` of each further loop.
    virtual void BeginLoop() {}

    /// It has been killed: let go of what it holds. This may come in the middle of `Apply`.
    virtual void Release() {}

    /// Advances it by a frame. Returns whether it may have to leave the list. A final class whose `Apply` is cheap
    /// overrides this with `StepAs<Self>`, which calls `Self::ApplyTo(subject, fraction)` directly where it can.
    virtual bool Step(float seconds);
    template <class Self>
    bool StepAs(float seconds) {
        if (Object* subject = Cruise(seconds)) {
            static_cast<Self&>(*this).ApplyTo(*subject, Eased(static_cast<float>(m_position) * m_rate));
            return false;
        }
        Advance(seconds);
        return m_isKilled || m_motion.isNested;
    }
    void ApplyTo(Object& /*subject*/, float fraction) { Apply(fraction); }

    bool IsRelative() const { return m_isRelative; }
    /// It lives whenever `Begin` or `Apply` runs.
    Object& Subject() const { return *m_subject.Get(); }

private:
    friend class Sequence;
    friend class Tweens;

    enum Callback { kStart, kPlay, kUpdate, kStepComplete, kComplete, kKill, kCallbackCount };
    /// What most tweens do without.
    struct Extras;
    /// What decides whether a frame can take the short way, together, so that one comparison tests it.
    struct Motion {
        bool isPlaying = true;
        bool isAnnounced = false;
        bool hasBegun = false;
        bool isBackwards = false;
        bool isNested = false;  ///< A sequence drives it.
        bool isFrom = false;
        bool hasUpdateCallback = false;
        bool hasCurve = false;
    };

    /// Steps those listed so far. Returns whether any is to leave the list.
    static bool AdvanceAll(const std::vector<TweenPtr>& tweens);
    /// The short way through the middle of a plain first loop: moves the position on and returns the living subject
    /// when only `Apply` is left to do. Returns null, and does nothing, where `Advance` is needed.
    Object* Cruise(float seconds) {
        constexpr Motion cruising = {.isPlaying = true,
                                     .isAnnounced = true,
                                     .hasBegun = true,
                                     .isBackwards = false,
                                     .isNested = false,
                                     .isFrom = false,
                                     .hasUpdateCallback = false,
                                     .hasCurve = false};
        const bool isPlain = std::bit_cast<uint64_t>(m_motion) == std::bit_cast<uint64_t>(cruising);
        const double position = m_position + seconds;
        if (!isPlain || m_delayLeft > 0 || position >= m_cruiseEnd) {
            return nullptr;
        }
        Object* subject = m_subject.Get();
        if (subject) {
            m_position = position;
        }
        return subject;
    }
    float Eased(float t) const { return m_ease == Ease::Unset ? t * (2 - t) : Evaluate(m_ease, t); }
    void Advance(float seconds);
    /// Returns what is left of `seconds` after the delay.
    float SpendDelay(float seconds);
    void Announce();
    bool EnsureBegun();
    void Seek(double position);
    int LoopsDoneAt(double position) const;
    void Write();
    void NotifySteps(int steps);
    void Notify(Callback callback);
    TweenPtr SetCallback(Callback kind, Action<> callback);
    void SetDuration(float seconds);
    Extras& GetExtras();

    Handle<Object> m_subject;
    double m_position = 0;  ///< Through all loops.
    float m_duration;
    float m_rate;        ///< One over the duration, or 0.
    double m_cruiseEnd;  ///< A step that reaches this takes the long way, which completes.
    float m_delayLeft = 0;
    int m_loops = 1;
    int m_loopsDone = 0;
    Ease m_ease = Ease::Unset;
    LoopType m_loopType = LoopType::Restart;
    Motion m_motion;
    bool m_isKilled = false;
    bool m_isComplete = false;
    bool m_hasStarted = false;
    bool m_autoKill = true;
    bool m_ignoreTimeScale = false;
    bool m_isRelative = false;
    float m_delay = 0;
    std::unique_ptr<Extras> m_extras;
};

}  // namespace engine
