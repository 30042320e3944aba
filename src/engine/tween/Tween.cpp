/*
 * Moves a value along a timed, eased and possibly looping course. A frame's time comes in through
 * AdvanceAll and Advance, which use up the delay and hand a new position to Seek; Seek settles
 * completion and loops, has Write turn the position into a fraction for the virtual Apply, and
 * then raises the callbacks. The position covers all loops, from 0 to the full duration, and the
 * loop count is derived from it. Setup is put off until EnsureBegun is first asked. Callbacks may
 * pause, restart or kill the tween at any point, so state is settled before they run and checked
 * again after.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

/// A frame that spans more loops than this reports only so many.
constexpr int kMostStepsAtOnce = 100;

}  // namespace

// Settings that many tweens can do without, allocated on first use and dropped by Kill.
struct Tween::Extras {
    Action<> callbacks[kCallbackCount];
    AnimationCurve curve;
    std::string id;
    std::optional<Value> target;
};

Tween::Tween(float duration, Handle<Object> subject) : m_subject(subject) {
    SetDuration(duration);
}

void Tween::SetDuration(float seconds) {
    // Written so that NaN, like a negative length, becomes 0. The rate is then 0 too, which avoids
    // a division by zero.
    m_duration = seconds > 0 ? seconds : 0;
    m_rate = m_duration > 0 ? 1 / m_duration : 0;
    m_cruiseEnd = m_duration - Time::kTolerance;
}

// Defaulted here because destroying m_extras needs the complete Extras type.
Tween::~Tween() = default;

Tween::Extras& Tween::GetExtras() {
    if (!m_extras) {
        m_extras = std::make_unique<Extras>();
    }
    return *m_extras;
}

TweenPtr Tween::SetEase(Ease ease) {
    m_ease = ease;
    // Choosing Custom without a curve is allowed: Write then falls back to Evaluate, which eases
    // like OutQuad.
    m_motion.hasCurve = ease == Ease::Custom;
    return shared_from_this();
}

TweenPtr Tween::SetEase(const AnimationCurve& curve) {
    GetExtras().curve = curve;
    return SetEase(Ease::Custom);
}

TweenPtr Tween::SetDelay(float seconds) {
    // Sets the remaining wait as well, so a call in mid-play makes the tween wait again.
    m_delay = m_delayLeft = seconds > 0 ? seconds : 0;
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means forever, and 0 is raised to 1.
    m_loops = loops < 0 ? kForever : std::max(loops, 1);
    m_loopType = type;
    return shared_from_this();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    m_autoKill = autoKill;
    return shared_from_this();
}

TweenPtr Tween::SetIgnoreTimeScale(bool ignore) {
    m_ignoreTimeScale = ignore;
    return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
    m_isRelative = relative;
    return shared_from_this();
}

TweenPtr Tween::From() {
    m_motion.isFrom = true;
    // Begins at once and writes the swapped start, so the subject jumps there now and not when the
    // delay is over.
    if (EnsureBegun()) {
        Write();
    }
    return shared_from_this();
}

TweenPtr Tween::SetTarget(Value target) {
    // A killed tween has released its extras, and storing here would make it hold objects again.
    if (!m_isKilled) {
        GetExtras().target = std::move(target);
    }
    return shared_from_this();
}

Value Tween::Target() const {
    if (m_isKilled) {
        return {};
    }
    // A target set by hand goes before the subject.
    if (m_extras && m_extras->target) {
        return *m_extras->target;
    }
    return m_subject.IsSet() ? Value(m_subject) : Value();
}

TweenPtr Tween::SetId(std::string id) {
    GetExtras().id = std::move(id);
    return shared_from_this();
}

const std::string& Tween::Id() const {
    // Lasts for the whole program, so a reference to it can be returned when there are no extras.
    static const std::string none;
    return m_extras ? m_extras->id : none;
}

TweenPtr Tween::SetCallback(Callback kind, Action<> callback) {
    if (!m_isKilled) {
        GetExtras().callbacks[kind] = std::move(callback);
    }
    return shared_from_this();
}

TweenPtr Tween::OnStart(Action<> callback) {
    return SetCallback(kStart, std::move(callback));
}

TweenPtr Tween::OnPlay(Action<> callback) {
    return SetCallback(kPlay, std::move(callback));
}

TweenPtr Tween::OnUpdate(Action<> callback) {
    m_motion.hasUpdateCallback = true;
    return SetCallback(kUpdate, std::move(callback));
}

TweenPtr Tween::OnStepComplete(Action<> callback) {
    return SetCallback(kStepComplete, std::move(callback));
}

TweenPtr Tween::OnComplete(Action<> callback) {
    return SetCallback(kComplete, std::move(callback));
}

TweenPtr Tween::OnKill(Action<> callback) {
    return SetCallback(kKill, std::move(callback));
}

float Tween::Duration(bool includeLoops) const {
    // A length of 0 stays 0 even with endless loops, so such a tween completes on its first seek.
    if (!includeLoops || m_duration == 0) {
        return m_duration;
    }
    return m_loops == kForever ? Mathf::kInfinity : m_duration * static_cast<float>(m_loops);
}

void Tween::Play() {
    // A complete tween has nowhere to go but backwards. Clearing the announcement makes OnPlay
    // sound again on the next advance.
    if (!m_isKilled && !m_motion.isPlaying && (m_motion.isBackwards || !m_isComplete)) {
        m_motion.isPlaying = true;
        m_motion.isAnnounced = false;
    }
}

void Tween::PlayForward() {
    m_motion.isBackwards = false;
    // A tween that was turned back at its end but has not moved yet is still complete, so turning
    // it forward again stops it.
    m_motion.isPlaying = m_motion.isPlaying && !m_isComplete;
    Play();
}

void Tween::PlayBackwards() {
    m_motion.isBackwards = true;
    m_delayLeft = 0;
    Play();
}

void Tween::Restart(bool includeDelay) {
    Rewind(includeDelay);
    Play();
}

void Tween::Rewind(bool includeDelay) {
    // Sequence::Apply recognises a rewind by these flags together with position 0, so they must be
    // set before Write.
    m_motion.isPlaying = m_motion.isBackwards = m_isComplete = false;
    m_delayLeft = includeDelay ? m_delay : 0;
    m_position = 0;
    m_loopsDone = 0;
    // A tween that has not begun has changed nothing, so there is no start value to write back.
    if (m_motion.hasBegun && EnsureBegun()) {
        Write();
    }
}

void Tween::Complete() {
    // An endless tween has no end to go to, so the call does nothing.
    if (!m_isComplete && std::isfinite(Duration())) {
        m_motion.isBackwards = false;
        Goto(Duration());
    }
}

void Tween::Goto(float time, bool andPlay) {
    // Callbacks under Seek may drop the last outside reference, and this one keeps the tween alive
    // until the return.
    const TweenPtr self = shared_from_this();
    m_delayLeft = 0;
    // Must come before Seek, which clears it again when the tween arrives at its end.
    m_motion.isPlaying = andPlay && !m_isKilled;
    Seek(std::isfinite(time) ? time : 0);
}

void Tween::Kill(bool complete) {
    const TweenPtr self = shared_from_this();
    if (complete) {
        Complete();
    }
    // Tested after Complete, since completing may already have killed the tween.
    if (m_isKilled) {
        return;
    }
    // Copied out because the extras go before it runs. The killed flag is set by then, so a Kill
    // from inside the callback returns early.
    const Action<> onKill = m_extras ? m_extras->callbacks[kKill] : nullptr;
    m_isKilled = true;
    m_motion.isPlaying = false;
    // The callbacks often hold the tween itself.
    m_extras.reset();
    Release();
    Guarded("a tween's callback", onKill);
}

bool Tween::Step(float seconds) {
    return StepAs<Tween>(seconds);
}

bool Tween::AdvanceAll(const std::vector<TweenPtr>& tweens) {
    const float seconds[] = {Time::DeltaTime(), Time::UnscaledDeltaTime()};
    bool anyLeaves = false;
    // By index, as callbacks add to the list. What they add begins in the next frame.
    for (size_t index = 0, end = tweens.size(); index < end; ++index) {
        // Refers to the tween and not to the list's element, so it stays valid when a callback
        // makes the list grow.
        Tween& tween = *tweens[index];
        Guarded("a tween", [&] { anyLeaves |= tween.Step(seconds[tween.m_ignoreTimeScale]); });
    }
    return anyLeaves;
}

void Tween::Advance(float seconds) {
    // The subject was given but no longer exists. Kill clears isPlaying, so the next test returns.
    if (m_subject.IsSet() && !m_subject) {
        Kill();
    }
    if (!m_motion.isPlaying || m_motion.isNested) {
        return;
    }
    if (m_delayLeft > 0) {
        // What the delay does not use moves the tween in the same frame: with 0.02 left and a
        // frame of 0.05, 0.03 goes on to Seek.
        seconds = SpendDelay(seconds);
    }
    if (!m_motion.isAnnounced && m_delayLeft == 0) {
        Announce();
    }
    // Asked again because OnStart or OnPlay may have paused the tween.
    if (m_motion.isPlaying && m_delayLeft == 0) {
        Seek(m_position + (m_motion.isBackwards ? -seconds : seconds));
    }
}

float Tween::SpendDelay(float seconds) {
    const float left = m_delayLeft - seconds;
    m_delayLeft = left > Time::kTolerance ? left : 0;
    return std::max(-left, 0.0f);
}

void Tween::Announce() {
    m_motion.isAnnounced = true;
    // Rewind leaves m_hasStarted alone, so a restart raises OnPlay again but not OnStart.
    if (!std::exchange(m_hasStarted, true)) {
        Notify(kStart);
    }
    Notify(kPlay);
}

bool Tween::EnsureBegun() {
    if (m_isKilled || (m_subject.IsSet() && !m_subject)) {
        return false;
    }
    if (!m_motion.hasBegun) {
        // Set before Begin, so that a call back into the tween does not begin it twice.
        m_motion.hasBegun = true;
        Begin();
    }
    // Begin may itself have ended in a kill.
    return !m_isKilled;
}

int Tween::LoopsDoneAt(double position) const {
    // Reads m_isComplete, so Seek must update that first.
    if (m_isComplete) {
        return std::max(m_loops, 1);
    }
    // The cap keeps a huge quotient within the range of int.
    return position < m_duration || m_duration == 0 ? 0 : static_cast<int>(std::min(position / m_duration, 2e9));
}

void Tween::Seek(double position) {
    if (!EnsureBegun()) {
        return;
    }
    const double end = Duration();
    const bool wasComplete = m_isComplete;
    const bool isBackAtStart = m_motion.isBackwards && position <= Time::kTolerance;
    // Within the tolerance of the end counts as arrived, and the position then snaps to the exact
    // end. Running backwards, the start is treated alike.
    m_isComplete = !isBackAtStart && position >= end - Time::kTolerance;
    m_position = m_isComplete ? end : isBackAtStart ? 0 : std::max(position, 0.0);
    const int loopsBefore = std::exchange(m_loopsDone, LoopsDoneAt(m_position));
    if (isBackAtStart || (m_isComplete && !m_motion.isBackwards)) {
        m_motion.isPlaying = false;
    }

    // Worked out before the callbacks, which may move the tween.
    const bool completes = m_isComplete && !wasComplete;
    // Leaving the end backwards finishes no loop, and arriving at the start finishes one.
    const int steps = m_motion.isBackwards ? loopsBefore - m_loopsDone - (wasComplete && !m_isComplete) + isBackAtStart
                                           : m_loopsDone - loopsBefore;
    // With loops of 1 second, going from 0.9 to 1.1 gives one step, and a sequence must finish and
    // rewind its entries. Yoyo needs no restart, as it turns round where it stands.
    if (steps > 0 && !m_isComplete && !m_motion.isBackwards && m_loopType != LoopType::Yoyo) {
        BeginLoop();
    }
    // Written first, so that callbacks see the new value.
    Write();
    Notify(kUpdate);
    NotifySteps(steps);
    if (completes) {
        Notify(kComplete);
    }
    // A callback may have restarted it.
    if (m_isComplete && m_autoKill && !m_motion.isNested) {
        Kill();
    }
}

void Tween::Write() {
    // A complete tween belongs to the end of its last loop and not to the start of another: after
    // 3 loops, loop is 2 and t is 1.
    const int loop = m_isComplete ? m_loopsDone - 1 : m_loopsDone;
    float t = m_isComplete || m_duration == 0 ? m_isComplete : static_cast<float>(m_position / m_duration - loop);
    if (m_loopType == LoopType::Yoyo && loop % 2 == 1) {
        // Odd loops run back: at position 1.25 with loops of 1 second, t is 0.25 and becomes 0.75.
        // Two loops therefore end at the start value.
        t = 1 - t;
    }
    const bool hasCurve = m_ease == Ease::Custom && m_extras && !m_extras->curve.IsEmpty();
    // The progress is stretched over the curve's own length, so a curve ending at 2 is read at 1
    // when t is 0.5.
    float fraction = hasCurve ? m_extras->curve.Evaluate(t * m_extras->curve.EndTime()) : Evaluate(m_ease, t);
    if (m_loopType == LoopType::Incremental) {
        // Each loop builds on the one before: halfway through loop 2, a linear ease gives 2.5.
        fraction += static_cast<float>(loop);
    }
    Guarded("a tween", [&] { Apply(m_motion.isFrom ? 1 - fraction : fraction); });
}

void Tween::NotifySteps(int steps) {
    // A count of zero or below raises nothing.
    for (int step = 0; step < std::min(steps, kMostStepsAtOnce); ++step) {
        Notify(kStepComplete);
    }
}

void Tween::Notify(Callback callback) {
    // Tested on each call because an earlier callback may have killed the tween, after which the
    // remaining ones stay silent.
    if (m_extras) {
        Guarded("a tween's callback", m_extras->callbacks[callback]);
    }
}

void Tween::Describe(ClassBuilder<Tween>& type) {
    BRASK_ENUM(LoopType, Restart, Yoyo, Incremental);
    type.Method("SetLoops", &Tween::SetLoops, Scripted).Defaults({LoopType::Restart});
    type.Method("SetRelative", &Tween::SetRelative, Scripted).Defaults({true});
    type.Method("Restart", &Tween::Restart, Scripted).Defaults({true});
    type.Method("Rewind", &Tween::Rewind, Scripted).Defaults({true});
    type.Method("Goto", &Tween::Goto, Scripted).Defaults({false});
    type.Method("Kill", &Tween::Kill, Scripted).Defaults({false});
    type.Method("Duration", &Tween::Duration, Scripted).Defaults({true});
    // SetEase has two forms, and Overload names the one whose address is meant.
    type.Method("SetEase", Overload<Ease>(&Tween::SetEase), Scripted)
        .Method("SetEase", Overload<const AnimationCurve&>(&Tween::SetEase), Scripted)
        .Method("SetDelay", &Tween::SetDelay, Scripted)
        .Method("SetAutoKill", &Tween::SetAutoKill, Scripted)
        .Method("SetIgnoreTimeScale", &Tween::SetIgnoreTimeScale, Scripted)
        .Method("From", &Tween::From, Scripted)
        .Method("SetTarget", &Tween::SetTarget, Scripted)
        .Method("SetId", &Tween::SetId, Scripted)
        .Method("OnStart", &Tween::OnStart, Scripted)
        .Method("OnPlay", &Tween::OnPlay, Scripted)
        .Method("OnUpdate", &Tween::OnUpdate, Scripted)
        .Method("OnStepComplete", &Tween::OnStepComplete, Scripted)
        .Method("OnComplete", &Tween::OnComplete, Scripted)
        .Method("OnKill", &Tween::OnKill, Scripted)
        .Method("Play", &Tween::Play, Scripted)
        .Method("PlayForward", &Tween::PlayForward, Scripted)
        .Method("PlayBackwards", &Tween::PlayBackwards, Scripted)
        .Method("Pause", &Tween::Pause, Scripted)
        .Method("Complete", &Tween::Complete, Scripted)
        .Method("IsActive", &Tween::IsActive, Scripted)
        .Method("IsPlaying", &Tween::IsPlaying, Scripted)
        .Method("IsComplete", &Tween::IsComplete, Scripted)
        .Method("IsBackwards", &Tween::IsBackwards, Scripted)
        .Method("Delay", &Tween::Delay, Scripted)
        .Method("Elapsed", &Tween::Elapsed, Scripted)
        .Property("target", &Tween::Target, Scripted)
        .Property("id", &Tween::Id, Scripted);
}

}  // namespace engine
