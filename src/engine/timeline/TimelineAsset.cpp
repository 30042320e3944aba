/*
 * Works out what a timeline's authored data implies: how strongly a clip counts at a given time,
 * how long the whole runs, and which outputs its tracks offer. The answers are computed from the
 * public fields on each call and nothing is cached, so an edited clip shows in the next answer.
 * The descriptions at the end publish the same fields, where Saved marks authored content and
 * computed values go to scripts alone.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>

namespace engine {

// Both ends are inclusive, so a clip without eases still weighs 1 exactly at its end. With start
// 2, duration 4, ease in 1 and ease out 2, time 2.5 gives 0.5 / 1 = 0.5 and time 5 gives (6 - 5) /
// 2 = 0.5.
float TimelineClip::WeightAt(double time) const {
    if (time < start || time > end()) {
        return 0;
    }
    double weight = 1;
    if (easeInDuration > 0 && time < start + easeInDuration) {
        weight = (time - start) / easeInDuration;
    }
    if (easeOutDuration > 0 && time > end() - easeOutDuration) {
        // Where the two eases overlap on a short clip, the smaller weight wins.
        weight = std::min(weight, (end() - time) / easeOutDuration);
    }
    return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

Playable TrackAsset::CreateTrackMixer(PlayableGraph& graph, GameObject& /*owner*/, int inputCount) {
    return graph.Create(nullptr, inputCount);
}

double TimelineAsset::GetDuration() const {
    if (durationMode == DurationMode::FixedLength) {
        return std::max(fixedDuration, 0.0);
    }
    // Starting from 0 makes a timeline without clips last 0 seconds. Muted tracks count towards
    // the length like the others.
    double duration = 0;
    for (const std::shared_ptr<TrackAsset>& track : tracks) {
        if (!track) {
            continue;
        }
        for (const TimelineClip& clip : track->clips) {
            duration = std::max(duration, clip.end());
        }
    }
    return duration;
}

std::vector<PlayableBinding> TimelineAsset::GetOutputs() const {
    std::vector<PlayableBinding> outputs;
    outputs.reserve(tracks.size());
    for (const std::shared_ptr<TrackAsset>& track : tracks) {
        // An empty track slot still gives an entry, without name or type, so that an output's
        // index stays equal to its track's index.
        outputs.push_back({track ? track->name : std::string(), track, track ? track->OutputType() : nullptr});
    }
    return outputs;
}

void PlayableAsset::Describe(ClassBuilder<PlayableAsset>& type) {
    type.Property("duration", &PlayableAsset::GetDuration, Scripted);
}

void TimelineClip::Describe(ClassBuilder<TimelineClip>& type) {
    using C = TimelineClip;
    type.Field("start", &C::start, Saved | Scripted)
        .Field("duration", &C::duration, Saved | Scripted)
        .Field("clipIn", &C::clipIn, Saved | Scripted)
        .Field("timeScale", &C::timeScale, Saved | Scripted)
        .Field("easeInDuration", &C::easeInDuration, Saved | Scripted)
        .Field("easeOutDuration", &C::easeOutDuration, Saved | Scripted)
        .Field("displayName", &C::displayName, Saved | Scripted)
        .Field("asset", &C::asset, Saved | Scripted)
        .Property("end", &C::end, Scripted)
        .Method("WeightAt", &C::WeightAt, Scripted);
}

void TrackAsset::Describe(ClassBuilder<TrackAsset>& type) {
    type.Field("name", &TrackAsset::name, Saved | Scripted)
        .Field("muted", &TrackAsset::muted, Saved | Scripted)
        .Field("clips", &TrackAsset::clips, Saved | Scripted)
        .Property("outputType", &TrackAsset::OutputType, Scripted);
}

void PlayableTrack::Describe(ClassBuilder<PlayableTrack>& /*type*/) {}

void PlayableBinding::Describe(ClassBuilder<PlayableBinding>& type) {
    // Not Saved: GetOutputs builds these records anew from the tracks.
    type.Field("streamName", &PlayableBinding::streamName, Scripted)
        .Field("sourceObject", &PlayableBinding::sourceObject, Scripted)
        .Field("outputTargetType", &PlayableBinding::outputTargetType, Scripted);
}

void TimelineEditorSettings::Describe(ClassBuilder<TimelineEditorSettings>& type) {
    type.Field("frameRate", &TimelineEditorSettings::frameRate, Saved | Scripted);
}

void TimelineAsset::Describe(ClassBuilder<TimelineAsset>& type) {
    BRASK_ENUM(DurationMode, BasedOnClips, FixedLength);
    using A = TimelineAsset;
    type.Field("editorSettings", &A::editorSettings, Saved | Scripted)
        .Field("durationMode", &A::durationMode, Saved | Scripted)
        .Field("fixedDuration", &A::fixedDuration, Saved | Scripted)
        .Field("tracks", &A::tracks, Saved | Scripted)
        .Property("duration", &A::GetDuration, Scripted)
        .Method("GetOutputs", &A::GetOutputs, Scripted);
}

}  // namespace engine
