#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/BoneTrack.h"
#include "engine/math/AnimationCurve.h"
#include "engine/object/Object.h"

namespace engine {

/// A curve on one number of a component (docs/animation.md).
struct PropertyCurve {
    BRASK_RECORD(PropertyCurve)

    std::string path;       ///< Below the animated object. Empty for the object itself.
    std::string component;  ///< A class name, or "GameObject".
    std::string property;   ///< "intensity", "color.a", "blendShape.Smile", "active".
    AnimationCurve curve;
};

/// The part of a clip that one step has played, in lengths of the clip. It may run backwards and over several laps.
struct ClipSpan {
    double from = 0;
    double to = 0;
    bool includesStart = false;  ///< Playing began at `from`, so no earlier span has covered that moment.
};

/// An asset that moves bones and changes fields over time, and raises events.
class AnimationClip final : public Object {
    BRASK_CLASS(AnimationClip, Object)

public:
    /// Seconds: as stated, or else up to the last key or event.
    float Length() const { return m_length; }
    float FrameRate() const { return m_frameRate; }
    WrapMode GetWrapMode() const { return m_wrapMode; }
    void SetWrapMode(WrapMode mode) { m_wrapMode = mode; }
    bool IsLooping() const { return m_wrapMode == WrapMode::Loop || m_wrapMode == WrapMode::PingPong; }

    /// In order of time.
    const std::vector<AnimationEvent>& Events() const { return m_events; }
    void AddEvent(const AnimationEvent& event);

    const ClipTracks& Tracks() const { return m_tracks; }
    const std::vector<PropertyCurve>& Curves() const { return m_curves; }
    /// Once, before the clip is played. Throws on keys that cannot be sampled.
    void SetTracks(ClipTracks tracks);

    /// The second of the clip that shows after so many lengths of it.
    float TimeAt(double normalizedTime, WrapMode mode) const;
    /// Appends the events that lie in a span, in the order they were passed.
    void CollectEvents(const ClipSpan& span, WrapMode mode, std::vector<AnimationEvent>& passed) const;
    /// How far the root moves and turns over a span, as seen from where it stood at the start.
    BonePose RootMotion(const ClipSpan& span) const;

    /// Poses an object once. To do so every frame, a player is much cheaper.
    void SampleAnimation(GameObject& target, float time) const;

protected:
    void OnLoaded() override;
    void OnCopied(const Object& source) override;

private:
    void Measure();
    BonePose RootPoseAt(float time) const;

    float m_statedLength = 0;
    float m_length = 0;
    float m_frameRate = 30;
    WrapMode m_wrapMode = WrapMode::Once;
    std::vector<AnimationEvent> m_events;
    std::vector<PropertyCurve> m_curves;
    ClipTracks m_tracks;
};

}  // namespace engine
