#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/animation/internal/Rig.h"
#include "engine/base/Error.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

/// A step that covers more laps than this, after a stall or at an absurd speed, skips the rest.
constexpr int kMostLapsInStep = 64;

bool Repeats(WrapMode mode) {
    return mode == WrapMode::Loop || mode == WrapMode::PingPong;
}

bool IsReturning(double lap, WrapMode mode) {
    return mode == WrapMode::PingPong && std::fmod(lap, 2) != 0;
}

/// The part of a span that lies in one lap, in lengths from the clip's beginning.
struct Stretch {
    double from;
    double to;
    bool includesStart;

    bool Covers(double place) const {
        return place == from ? includesStart : place >= std::min(from, to) && place <= std::max(from, to);
    }
};

template <class Visitor>
void ForEachStretch(const ClipSpan& span, WrapMode mode, Visitor visit) {
    if (!Repeats(mode)) {
        visit(Stretch{std::clamp(span.from, 0.0, 1.0), std::clamp(span.to, 0.0, 1.0), span.includesStart});
        return;
    }
    const bool isForward = span.to >= span.from;
    const auto lapOf = [isForward](double time) { return isForward ? std::floor(time) : std::ceil(time) - 1; };
    const double firstLap = lapOf(span.from);
    const int laps = std::min(Mathf::ToInt(std::abs(lapOf(span.to) - firstLap)), kMostLapsInStep);
    for (int count = 0; count <= laps; ++count) {
        const double lap = firstLap + (isForward ? count : -count);
        const auto placeOf = [&](double time) {
            const double place = std::clamp(time - lap, 0.0, 1.0);
            return IsReturning(lap, mode) ? 1 - place : place;
        };
        // A loop jumps to its other end, which is a new moment; a ping-pong turns on the spot.
        visit(Stretch{placeOf(span.from), placeOf(span.to), count == 0 ? span.includesStart : mode == WrapMode::Loop});
    }
}

}  // namespace

void AnimationClip::AddEvent(const AnimationEvent& event) {
    if (!std::isfinite(event.time)) {
        throw Error("The event \"{}\" for clip \"{}\" needs a finite time.", event.functionName, Name());
    }
    m_events.insert(std::ranges::upper_bound(m_events, event.time, {}, &AnimationEvent::time), event);
}

void AnimationClip::SetTracks(ClipTracks tracks) {
    if (!m_tracks.bones.empty()) {
        throw Error("Clip \"{}\" has its tracks already.", Name());
    }
    std::ranges::for_each(tracks.bones, &BoneTrack::Prepare);
    std::ranges::for_each(tracks.rootMotion, &BoneTrack::Prepare);
    for (size_t index = 0; index < tracks.bones.size(); ++index) {
        tracks.bones[index].hasTimesOfPrevious =
            index > 0 && tracks.bones[index].times == tracks.bones[index - 1].times;
    }
    m_tracks = std::move(tracks);
    Measure();
}

float AnimationClip::TimeAt(double normalizedTime, WrapMode mode) const {
    const double lap = Repeats(mode) ? std::floor(normalizedTime) : 0;
    const double place = std::clamp(normalizedTime - lap, 0.0, 1.0);
    return static_cast<float>(IsReturning(lap, mode) ? 1 - place : place) * m_length;
}

void AnimationClip::CollectEvents(const ClipSpan& span, WrapMode mode, std::vector<AnimationEvent>& passed) const {
    ForEachStretch(span, mode, [&](const Stretch& stretch) {
        const auto earlier = std::ssize(passed);
        for (const AnimationEvent& event : m_events) {
            if (stretch.Covers(m_length > 0 ? Mathf::Clamp01(event.time / m_length) : 0)) {
                passed.push_back(event);
            }
        }
        if (stretch.to < stretch.from) {
            std::reverse(passed.begin() + earlier, passed.end());
        }
    });
}

BonePose AnimationClip::RootMotion(const ClipSpan& span) const {
    BonePose motion;
    ForEachStretch(span, m_wrapMode, [&](const Stretch& stretch) {
        const BonePose start = RootPoseAt(static_cast<float>(stretch.from) * m_length);
        const BonePose end = RootPoseAt(static_cast<float>(stretch.to) * m_length);
        const Quaternion fromStart = motion.rotation * start.rotation.Inverse();
        motion.position += fromStart * (end.position - start.position);
        motion.rotation = fromStart * end.rotation;
    });
    return motion;
}

BonePose AnimationClip::RootPoseAt(float time) const {
    BonePose pose;
    for (const BoneTrack& track : m_tracks.rootMotion) {
        const Vector4 value = track.Sample(time);
        if (track.target == BoneTrack::Target::Position) {
            pose.position = value.XYZ();
        } else if (track.target == BoneTrack::Target::Rotation) {
            pose.rotation = ToRotation(value);
        }
    }
    return pose;
}

void AnimationClip::SampleAnimation(GameObject& target, float time) const {
    BoundClip(*this, *target.GetTransform()).Show(time);
}

void AnimationClip::OnLoaded() {
    for (const AnimationEvent& event : std::exchange(m_events, {})) {
        AddEvent(event);
    }
    Measure();
}

void AnimationClip::OnCopied(const Object& source) {
    m_tracks = static_cast<const AnimationClip&>(source).m_tracks;
}

void AnimationClip::Measure() {
    float end = m_tracks.EndTime();
    for (const PropertyCurve& curve : m_curves) {
        end = std::max(end, curve.curve.EndTime());
    }
    for (const AnimationEvent& event : m_events) {
        end = std::max(end, event.time);
    }
    m_length = m_statedLength > 0 ? m_statedLength : end;
}

void PropertyCurve::Describe(ClassBuilder<PropertyCurve>& type) {
    type.Field("path", &PropertyCurve::path, Saved)
        .Field("component", &PropertyCurve::component, Saved)
        .Field("property", &PropertyCurve::property, Saved)
        .Field("curve", &PropertyCurve::curve, Saved);
}

void AnimationClip::Describe(ClassBuilder<AnimationClip>& type) {
    type.Field("duration", &AnimationClip::m_statedLength, Saved)
        .Field("frameRate", &AnimationClip::m_frameRate, Saved | Scripted | ReadOnly)
        .Field("wrapMode", &AnimationClip::m_wrapMode, Saved | Scripted)
        .Field("events", &AnimationClip::m_events, Saved)
        .Field("curves", &AnimationClip::m_curves, Saved)
        .Property("length", &AnimationClip::Length, Scripted)
        .Property("isLooping", &AnimationClip::IsLooping, Scripted)
        .Method("AddEvent", &AnimationClip::AddEvent, Scripted)
        .Method("SampleAnimation", &AnimationClip::SampleAnimation, Scripted);
}

}  // namespace engine
