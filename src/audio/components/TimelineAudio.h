#pragma once

#include <memory>
#include <vector>

#include "audio/components/AudioEmitter3D.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {
class PlayableDirector;
}

namespace Orvane::Refs {
class State;
class StateExt;
}  // namespace Orvane::Refs

namespace GameAudio::Components {

/// Lives on a director's object: lists the objects that its audio clips sound on, by index, and keeps them registered
/// with the emitter manager while the director exists.
class TimelineSound : public AudioEmitter3D {
    BRASK_CLASS(TimelineSound, AudioEmitter3D)

public:
    bool IsValid() const override;

    std::vector<engine::Handle<engine::GameObject>> Emitters;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace GameAudio::Components

namespace GameAudio::Timeline {

class OrvaneTimelineComponent;

/// A track of audio clips; it tells each clip asset where the clip lies before the clips are built.
class OrvaneTimelineTrack : public engine::TrackAsset {
    BRASK_CLASS(OrvaneTimelineTrack, engine::TrackAsset)

public:
    engine::Playable CreateTrackMixer(engine::PlayableGraph& graph, engine::GameObject& owner, int inputCount) override;
};

/// An audio clip: events and states for its start and its end, on the emitter that `EmitterIndex` names among the
/// director's `TimelineSound` emitters (from 1; 0 or out of range is the global audio emitter).
class OrvaneTimelineClip : public engine::PlayableAsset, public std::enable_shared_from_this<OrvaneTimelineClip> {
    BRASK_CLASS(OrvaneTimelineClip, engine::PlayableAsset)

public:
    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
    bool IsValid() const;

    std::vector<std::shared_ptr<Orvane::Refs::AudioEventExt>> StartEvents;
    std::vector<std::shared_ptr<Orvane::Refs::AudioEventExt>> EndEvents;
    std::vector<std::shared_ptr<Orvane::Refs::StateExt>> StartStates;
    std::vector<std::shared_ptr<Orvane::Refs::State>> EndStates;
    int32_t EmitterIndex = 0;
    double StartTime = 0;  ///< Timeline seconds, written by the track.
    double EndTime = 0;
    bool backedUp = false;  ///< Kept for the authoring tools.

private:
    engine::Handle<Components::TimelineSound> _timelineSound;
};

/// The behaviour of one use of an audio clip: start actions when playback enters the clip, end actions when a pause
/// finds it over. A pause inside the clip does neither.
class OrvaneTimelineComponent : public engine::PlayableBehaviour {
    BRASK_CLASS(OrvaneTimelineComponent, engine::PlayableBehaviour)

public:
    void Init(std::shared_ptr<OrvaneTimelineClip> clip, engine::Handle<engine::GameObject> emitter,
              engine::GameObject& owner);
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
    void ProcessStartActions();
    void ProcessEndActions();
    /// True once the director has passed the clip's end or was stopped; false for a pause inside it.
    bool IsClipFinished();

private:
    engine::Handle<engine::GameObject> _emitter;
    std::shared_ptr<OrvaneTimelineClip> _component;
    bool _started = false;
    engine::Handle<engine::PlayableDirector> _director;
    double _endTime = 0;
};

}  // namespace GameAudio::Timeline
