/*
 * Plays a list of tweens as if it were one tween. Building calls all end in Insert, which places
 * an entry by its start and stretches the sequence to hold it. In play, the base class handles
 * time, loops and callbacks and calls Apply, which turns the fraction into a time that MoveTo
 * brings the entries to. Entries are marked nested, so they do not advance by themselves.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Error.h"
#include "engine/scene/Time.h"

namespace engine {

Sequence::Sequence() : Tween(0) {
    // Linear keeps the fraction proportional to time, so entries run at their own pace.
    m_ease = Ease::Linear;
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
    // The interval of AppendInterval passes here too, so a Join after it starts together with the
    // interval.
    m_lastAppendTime = m_duration;
    return Join(tween);
}

SequencePtr Sequence::AppendInterval(float seconds) {
    return Append(std::make_shared<Tween>(seconds));
}

SequencePtr Sequence::AppendCallback(Action<> callback) {
    // A tween of no length completes as soon as the sequence reaches it, and can do so again after
    // a rewind.
    return Append(std::make_shared<Tween>(0)->OnComplete(std::move(callback)));
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
    return Insert(m_lastAppendTime, tween);
}

SequencePtr Sequence::Insert(float time, const TweenPtr& tween) {
    if (m_motion.hasBegun || m_motion.isNested) {
        throw Error("A sequence cannot change once it has begun to play, or has joined another.");
    }
    if (!tween || tween.get() == this || tween->m_motion.isNested || !std::isfinite(tween->Duration() + time)) {
        throw Error("A sequence takes only tweens that end, and that are in no other.");
    }
    if (!m_isKilled) {
        const float start = std::max(time, 0.0f) + tween->m_delay;
        tween->m_motion.isNested = true;
        // The upper bound keeps entries with equal starts in the order they joined. A tween of 1
        // second with a delay of 0.5, appended to a sequence of 2 seconds, starts at 2.5 and
        // lengthens it to 3.5.
        m_entries.insert(std::ranges::upper_bound(m_entries, start, {}, &Entry::start), {start, tween});
        SetDuration(std::max(m_duration, start + tween->Duration()));
    }
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

void Sequence::Apply(float fraction) {
    // This state is what Rewind leaves. Time -1 lies before every start, so entries at 0 are
    // rewound as well.
    if (m_position == 0 && !m_isComplete && !m_motion.isPlaying) {
        MoveTo(-1);
    } else {
        // Incremental loops add the loop count to the fraction, so 2.25 must become 0.25. At
        // completion it stays whole, as fmod would turn 3 into 0 and throw the entries back to
        // their start.
        MoveTo((m_loopType == LoopType::Incremental && !m_isComplete ? std::fmod(fraction, 1.0f) : fraction) *
               m_duration);
    }
}

void Sequence::BeginLoop() {
    // Finishes what the old loop had left, then rewinds the entries for the new one.
    MoveTo(m_duration);
    MoveTo(-1);
}

void Sequence::MoveTo(float time) {
    // Going back visits the entries last to first, so that later changes are undone before earlier
    // ones.
    const bool isGoingBack = time < std::exchange(m_time, time);
    // A callback may kill the sequence, which empties the list.
    for (size_t step = 0; step < m_entries.size(); ++step) {
        // A copy, which keeps the tween alive if a callback empties the list.
        const Entry entry = m_entries[isGoingBack ? m_entries.size() - 1 - step : step];
        Tween& tween = *entry.tween;
        const float local = time - entry.start;
        if (local < -Time::kTolerance) {
            if (tween.m_motion.isAnnounced) {
                tween.m_motion.isAnnounced = false;
                tween.Rewind();
            }
        } else if (!tween.m_isComplete || local < tween.Duration() - Time::kTolerance) {
            if (!tween.m_motion.isAnnounced) {
                tween.Announce();
            }
            tween.Seek(local);
        }
    }
}

void Sequence::Release() {
    // The list is emptied before the kills, so their callbacks find no entries here.
    for (const Entry& entry : std::exchange(m_entries, {})) {
        entry.tween->Kill();
    }
}

void Sequence::Describe(ClassBuilder<Sequence>& type) {
    type.Method("Append", &Sequence::Append, Scripted)
        .Method("AppendInterval", &Sequence::AppendInterval, Scripted)
        .Method("AppendCallback", &Sequence::AppendCallback, Scripted)
        .Method("Join", &Sequence::Join, Scripted)
        .Method("Insert", &Sequence::Insert, Scripted);
}

}  // namespace engine
