/*
 * Evaluates a curve through keys sorted by time, and edits those keys. Evaluate wraps the time,
 * finds the keys on both sides of it and blends them with a cubic whose handles come from the
 * keys' tangents and weights. The searches rely on the order of the keys, so whole lists are
 * sorted when they are set, and AddKey inserts at the right place. Adding a time and a value also
 * smooths the tangents around the new key, while adding a Keyframe keeps the tangents it has.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/math/Mathf.h"
#include "engine/math/internal/TimedKeys.h"

namespace engine {
namespace {

// A cubic Bezier written as offsets from `start`, so that t = 0 gives `start` exactly and four
// equal values stay equal without rounding.
float Bezier(float start, float startHandle, float endHandle, float end, float t) {
    const float rest = 1 - t;
    return start + t * (3 * rest * (rest * (startHandle - start) + t * (endHandle - start)) + t * t * (end - start));
}

float Weight(const Keyframe& key, WeightedMode side) {
    // A weight counts only if the key's mode covers this side.
    if (key.weightedMode != side && key.weightedMode != WeightedMode::Both) {
        return Keyframe::kDefaultWeight;
    }
    return Mathf::Clamp01(side == WeightedMode::In ? key.inWeight : key.outWeight);
}

/// The curve parameter at which a segment has covered `share` of its time. Weights in [0, 1] keep time rising.
float ParameterAt(float share, float outWeight, float inWeight) {
    if (share == 0 || (outWeight == Keyframe::kDefaultWeight && inWeight == Keyframe::kDefaultWeight)) {
        return share;
    }
    float low = 0;
    float high = 1;
    // Halves the range once per bit of a float's precision, keeping the time at `low` below the
    // share and the time at `high` not below it. For share 0.25 and both weights 0.5, the middle
    // 0.5 covers 0.5 and the middle 0.25 about 0.297, so `high` drops to 0.5, then to 0.25.
    for (int bit = 0; bit < std::numeric_limits<float>::digits; ++bit) {
        const float middle = (low + high) / 2;
        (Bezier(0, outWeight, 1 - inWeight, 1, middle) < share ? low : high) = middle;
    }
    return high;
}

float Interpolate(const Keyframe& from, const Keyframe& to, float time) {
    // A tangent that is not finite makes a step: the value holds until the next key.
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) {
        return from.value;
    }
    // Above 0, because Evaluate picks `to` as the first key later than a time that `from` has
    // reached.
    const float span = to.time - from.time;
    const float outWeight = Weight(from, WeightedMode::Out);
    const float inWeight = Weight(to, WeightedMode::In);
    // Each handle lies on its key's tangent, weight times span away: value 0, tangent 1, weight
    // 0.5 and span 4 put it at 2.
    return Bezier(from.value, from.value + from.outTangent * outWeight * span,
                  to.value - to.inTangent * inWeight * span, to.value,
                  ParameterAt((time - from.time) / span, outWeight, inWeight));
}

float Slope(const Keyframe& from, const Keyframe& to) {
    // Equal times also occur when SmoothTangents compares an end key with itself.
    return from.time == to.time ? 0 : (to.value - from.value) / (to.time - from.time);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(SortedByTime(std::move(keys))) {}

AnimationCurve AnimationCurve::Constant(float startTime, float endTime, float value) {
    return Linear(startTime, value, endTime, value);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    AnimationCurve curve = EaseInOut(startTime, startValue, endTime, endValue);
    Keyframe& first = curve.m_keys.front();
    Keyframe& last = curve.m_keys.back();
    // With equal times the second key was refused, so both names mean the same key and the slope
    // is 0.
    first.outTangent = last.inTangent = Slope(first, last);
    return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    AnimationCurve curve;
    // The braces choose the overload that takes a Keyframe. The one for a time and a value would
    // smooth both tangents to the slope and make the curve a straight line.
    curve.AddKey({startTime, startValue});
    curve.AddKey({endTime, endValue});
    return curve;
}

float AnimationCurve::Evaluate(float time) const {
    // Must come before Wrap, which reads the first and last keys.
    if (m_keys.empty()) {
        return 0;
    }
    time = Wrap(time);
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Keyframe::time);
    if (next == m_keys.begin()) {
        return next->value;
    }
    return next == m_keys.end() ? m_keys.back().value : Interpolate(next[-1], *next, time);
}

float AnimationCurve::Wrap(float time) const {
    const float start = m_keys.front().time;
    const float end = m_keys.back().time;
    // The end itself is not wrapped, so a looping curve still reaches its last value there. Equal
    // ends leave no range to repeat.
    if ((time >= start && time <= end) || start == end) {
        return time;
    }
    switch (time < start ? preWrapMode : postWrapMode) {
        case WrapMode::Loop:
            // With keys from 1 to 3, time 4.5 becomes 1 + 1.5 = 2.5 here, and 1 + 0.5 = 1.5 in a
            // ping-pong.
            return start + Mathf::Repeat(time - start, end - start);
        case WrapMode::PingPong:
            return start + Mathf::PingPong(time - start, end - start);
        default:
            return time;
    }
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    m_keys = SortedByTime(std::move(keys));
}

int AnimationCurve::AddKey(const Keyframe& key) {
    CheckKeyTime(key.time);
    const auto place = std::ranges::lower_bound(m_keys, key.time, {}, &Keyframe::time);
    // A time holds one key at most, so a second is refused with -1 and the curve stays as it was.
    if (place != m_keys.end() && place->time == key.time) {
        return -1;
    }
    const auto index = static_cast<int>(place - m_keys.begin());
    m_keys.insert(place, key);
    return index;
}

int AnimationCurve::AddKey(float time, float value) {
    const int added = AddKey({time, value});
    if (added >= 0) {
        // The neighbours are smoothed too, since their slopes now lead to the new key.
        for (int index = std::max(added - 1, 0); index <= std::min(added + 1, Length() - 1); ++index) {
            SmoothTangents(index, 0);
        }
    }
    return added;
}

const Keyframe& AnimationCurve::GetKey(int index) const {
    CheckIndex(index);
    return m_keys[index];
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index);
    m_keys.erase(m_keys.begin() + index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckKeyTime(key.time);
    Keyframe moved = key;
    const float oldTime = GetKey(index).time;
    // If the time is taken, by another key or by this one, the key keeps its old time and takes
    // over the rest.
    if (std::ranges::find(m_keys, key.time, &Keyframe::time) != m_keys.end()) {
        moved.time = oldTime;
        m_keys[index] = moved;
        return index;
    }
    // The time is free, so AddKey cannot refuse it. With times 0, 1 and 2, moving key 0 to 1.5
    // returns index 1.
    RemoveKey(index);
    return AddKey(moved);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    CheckIndex(index);
    Keyframe& key = m_keys[index];
    const float before = Slope(m_keys[std::max(index - 1, 0)], key);
    const float after = Slope(key, m_keys[std::min(index + 1, Length() - 1)]);
    // An end key has a slope on one side only and uses that. Elsewhere weight -1 means the slope
    // before, 1 the slope after, and 0 their average: slopes 2 and 0 give 1.
    const float blend = index == 0 ? 1 : index == Length() - 1 ? 0 : (weight + 1) / 2;
    key.inTangent = key.outTangent = Mathf::Lerp(before, after, blend);
}

void AnimationCurve::CheckIndex(int index) const {
    if (index < 0 || index >= Length()) {
        throw Error("The curve has no key {}: it has {} keys.", index, Length());
    }
}

}  // namespace engine
