#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/timeline/PlayableGraph.h"

namespace engine {

class AnimationClip;
class GameObject;

/// The part of a clip's settings that a graph reads: a clip asset of a game-defined kind, held by its clip. Its saved
/// fields are the clip's settings. Kinds derive from it and describe themselves; content names them with "class".
class PlayableAsset {
    BRASK_CLASS(PlayableAsset)

public:
    virtual ~PlayableAsset() = default;

    /// Called once for each clip when a director builds its graph. `owner` is the director's object. Returns the
    /// clip's playable, or null for none (the clip is then left out). What it throws is logged, and the clip left out.
    virtual Playable CreatePlayable(PlayableGraph& /*graph*/, GameObject& /*owner*/) { return Playable::Null(); }
    /// Seconds, for a clip that is authored without a duration; 0 when the asset has no length of its own.
    virtual double GetDuration() const { return 0; }
};

/// One clip on a track: where it lies on the timeline, and its asset.
struct TimelineClip {
    BRASK_RECORD(TimelineClip)

    double start = 0;     ///< Timeline seconds.
    double duration = 1;  ///< Timeline seconds.
    double clipIn = 0;    ///< Seconds of the asset skipped at the clip's start.
    double timeScale = 1;
    /// Seconds over which the clip's weight rises from 0 at its start and falls to 0 at its end; 0 for a cut.
    double easeInDuration = 0;
    double easeOutDuration = 0;
    std::string displayName;
    std::shared_ptr<PlayableAsset> asset;

    double end() const { return start + duration; }
    /// The clip's weight at a timeline time: 0 outside, 1 inside but for the eases.
    float WeightAt(double time) const;
};

/// A track of a timeline: an output that a director binds an object to, under the track's name (names may repeat),
/// and clips. Game-defined kinds derive from it to give a mixer of their own.
class TrackAsset {
    BRASK_CLASS(TrackAsset)

public:
    virtual ~TrackAsset() = default;

    std::string name;
    bool muted = false;  ///< Left out of the graph.
    std::vector<TimelineClip> clips;

    /// Called once for each track when a director builds its graph, before the clips' playables are made. The default
    /// is a plain mixer without behaviour, with `inputCount` inputs. Kinds that need their clips' times read them from
    /// `clips` here.
    virtual Playable CreateTrackMixer(PlayableGraph& graph, GameObject& owner, int inputCount);
    /// The class of object that a director binds to the track; null when the track binds nothing.
    virtual const Class* OutputType() const { return nullptr; }
};

/// A track for clip kinds that do their work in their behaviours and bind nothing.
class PlayableTrack : public TrackAsset {
    BRASK_CLASS(PlayableTrack, TrackAsset)
};

/// Plays an animation clip on the object bound to its track.
class AnimationPlayableAsset : public PlayableAsset {
    BRASK_CLASS(AnimationPlayableAsset, PlayableAsset)

public:
    Handle<AnimationClip> clip;

    Playable CreatePlayable(PlayableGraph& graph, GameObject& owner) override;
    double GetDuration() const override;
};

/// Poses the bound object, an animator or a game object, from its clips' bones and described fields, blended by the
/// clips' weights. While its clips play they override the animator's own controller, which takes over again where
/// none does; an object without a controller is posed all the same.
class AnimationTrack : public TrackAsset {
    BRASK_CLASS(AnimationTrack, TrackAsset)

public:
    Playable CreateTrackMixer(PlayableGraph& graph, GameObject& owner, int inputCount) override;
    const Class* OutputType() const override;
};

/// One output of a timeline, as a director sees it.
struct PlayableBinding {
    BRASK_RECORD(PlayableBinding)

    std::string streamName;                    ///< The track's name.
    std::shared_ptr<TrackAsset> sourceObject;  ///< The track.
    const Class* outputTargetType = nullptr;
};

/// The settings of the tool that authored a timeline.
struct TimelineEditorSettings {
    BRASK_RECORD(TimelineEditorSettings)

    float frameRate = 60;  ///< Frames per second that clip frame numbers count.
};

/// A timeline as content (".asset"): tracks in order, each with its clips.
class TimelineAsset final : public DataAsset {
    BRASK_CLASS(TimelineAsset, DataAsset)

public:
    enum class DurationMode { BasedOnClips, FixedLength };

    TimelineEditorSettings editorSettings;
    DurationMode durationMode = DurationMode::BasedOnClips;
    double fixedDuration = 0;  ///< Seconds, for `FixedLength`.
    std::vector<std::shared_ptr<TrackAsset>> tracks;

    /// Seconds: the fixed length, or the end of the last clip.
    double GetDuration() const;
    /// One for each track, in order.
    std::vector<PlayableBinding> GetOutputs() const;
};

}  // namespace engine
