/*
 * Plays audio from timeline clips: states are set and events posted when a clip starts, then
 * undone or followed by others when it ends. The track first writes each clip's times into its
 * asset; the asset then creates a playable and picks the emitter from the `TimelineSound` on the
 * owner, and the playable's behaviour copies what it needs in `Init`. From there the play and
 * pause callbacks drive it, with `_started` telling a first start from a resume and the director's
 * time telling an end from a mere pause.
 */
#include "audio/components/TimelineAudio.h"

#include <algorithm>

#include "audio/EmitterManager.h"
#include "audio/OrvaneRefs.h"
#include "engine/timeline/PlayableDirector.h"

namespace GameAudio::Components {

using engine::Handle;

bool TimelineSound::IsValid() const {
    return static_cast<bool>(GetGameObject()->GetComponent<engine::PlayableDirector>());
}

void TimelineSound::Awake() {
    // In place of the emitter's creation: the director's object is registered whatever the emitter flags say.
    EmitterManager::RegisterAudioObject(Handle<AudioEmitter3D>(this));
}

void TimelineSound::Start() {
    // In place of the base's start: enable and disable are never handled.
    for (const Handle<engine::GameObject>& object : Emitters) {
        if (!object) {
            continue;
        }
        Handle<AudioEmitter3D> emitter = object->GetComponent<AudioEmitter3D>();
        // A listed object without an emitter is given one here, so that every object set in the
        // list can be registered.
        if (!emitter) {
            emitter = object->AddComponent<AudioEmitter3D>();
        }
        EmitterManager::RegisterAudioObject(emitter);
    }
}

// Undoes the registrations of `Awake` and `Start`. Objects that are gone or have lost their
// emitter are skipped, and none is added at this point.
void TimelineSound::OnDestroy() {
    EmitterManager::UnregisterAudioObject(Handle<AudioEmitter3D>(this));
    for (const Handle<engine::GameObject>& object : Emitters) {
        if (const Handle<AudioEmitter3D> emitter = object ? object->GetComponent<AudioEmitter3D>() : nullptr) {
            EmitterManager::UnregisterAudioObject(emitter);
        }
    }
}

void TimelineSound::Describe(engine::ClassBuilder<TimelineSound>& type) {
    type.Field("Emitters", &TimelineSound::Emitters, engine::Saved | engine::Scripted);
}

}  // namespace GameAudio::Components

namespace GameAudio::Timeline {

using engine::Handle;
using engine::Playable;
using Tools::AudioTriggerSource;

// The times must be in the asset before its playable is initialised, because `Init` copies
// `EndTime` once. Clips with another kind of asset are left alone.
Playable OrvaneTimelineTrack::CreateTrackMixer(engine::PlayableGraph& graph, engine::GameObject& owner,
                                               int inputCount) {
    for (const engine::TimelineClip& clip : clips) {
        if (const auto audio = std::dynamic_pointer_cast<OrvaneTimelineClip>(clip.asset)) {
            audio->EndTime = clip.end();
            audio->StartTime = clip.start;
        }
    }
    return TrackAsset::CreateTrackMixer(graph, owner, inputCount);
}

Playable OrvaneTimelineClip::CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) {
    const Playable playable = graph.CreateScriptPlayable<OrvaneTimelineComponent>();
    _timelineSound = owner.GetComponent<Components::TimelineSound>();
    // The owner may not carry the component yet. One added here has no emitters listed, so the
    // clip's emitter stays empty.
    if (!_timelineSound) {
        _timelineSound = owner.AddComponent<Components::TimelineSound>();
    }
    Handle<engine::GameObject> emitter;
    const auto& emitters = _timelineSound->Emitters;
    // `EmitterIndex` counts from 1, and 0 or less means no emitter. With three emitters, 1 takes
    // entry 0 and 3 takes entry 2, while 4 is out of range and leaves the handle empty.
    if (EmitterIndex >= 1 && static_cast<size_t>(EmitterIndex) <= emitters.size()) {
        emitter = emitters[static_cast<size_t>(EmitterIndex) - 1];
    }
    // `shared_from_this` requires that the clip is already owned by a shared pointer; the
    // behaviour then shares that ownership.
    playable.GetBehaviour<OrvaneTimelineComponent>()->Init(shared_from_this(), emitter, owner);
    return playable;
}

bool OrvaneTimelineClip::IsValid() const {
    using Components::AnyValid;
    return AnyValid(StartEvents) || AnyValid(EndEvents) || AnyValid(StartStates) || AnyValid(EndStates);
}

void OrvaneTimelineComponent::Init(std::shared_ptr<OrvaneTimelineClip> clip, Handle<engine::GameObject> emitter,
                                   engine::GameObject& owner) {
    _component = std::move(clip);
    _director = owner.GetComponent<engine::PlayableDirector>();
    _endTime = _component ? _component->EndTime : 0;
    _emitter = emitter ? emitter : Handle<engine::GameObject>();
}

void OrvaneTimelineComponent::OnBehaviourPlay(Playable, const engine::FrameData&) {
    // Play also arrives when a paused clip resumes. The flag keeps the start actions from running
    // a second time in the middle of a clip.
    if (_started) {
        return;
    }
    _started = true;
    ProcessStartActions();
}

// A pause alone does not say whether the clip is over, so the end actions run only if the
// director's time shows it.
void OrvaneTimelineComponent::OnBehaviourPause(Playable, const engine::FrameData&) {
    if (IsClipFinished()) {
        ProcessEndActions();
    }
}

// Not a plain query: finding the end through the time also clears `_started`, so that the clip can
// start again. Ask once for each pause, since at time 0 a second call would answer false for a
// clip with a later end.
bool OrvaneTimelineComponent::IsClipFinished() {
    if (!_director) {
        return true;
    }
    const double time = _director->GetTime();
    // With an end of 5, a pause at 3.2 is not the end, and one at 5 or later is. Time 0 after a
    // start means that the director was taken back to its beginning, which also ends the clip.
    if (time >= _endTime || (time == 0 && _started)) {
        _started = false;
        return true;
    }
    return false;
}

void OrvaneTimelineComponent::ProcessStartActions() {
    if (!_component) {
        return;
    }
    // States go before events, so that a sound posted here begins with them already set.
    for (const auto& state : _component->StartStates) {
        if (state) {
            state->SetValue(_emitter, AudioTriggerSource::OrvaneTimelineClip);
        }
    }
    for (const auto& event : _component->StartEvents) {
        if (event) {
            event->Post(_emitter, AudioTriggerSource::OrvaneTimelineClip, false);
        }
    }
}

// Order matters twice. Start states are reset before end states are set, or a reset could undo a
// new value; start events are stopped before end events are posted, or an event in both lists
// could be cut off as it begins.
void OrvaneTimelineComponent::ProcessEndActions() {
    if (!_component) {
        return;
    }
    for (const auto& state : _component->StartStates) {
        // Only states marked for it are reset; the others outlast the clip. The same holds for
        // events and `StopOnDisable` below.
        if (state && state->ResetOnDisable) {
            state->Reset(_emitter, AudioTriggerSource::OrvaneTimelineClip);
        }
    }
    for (const auto& state : _component->EndStates) {
        if (state) {
            state->SetValue(_emitter, AudioTriggerSource::OrvaneTimelineClip);
        }
    }
    for (const auto& event : _component->StartEvents) {
        if (event && event->StopOnDisable) {
            event->Stop(_emitter, event->FadeOutTime, AudioTriggerSource::OrvaneTimelineClip, false);
        }
    }
    for (const auto& event : _component->EndEvents) {
        if (event) {
            event->Post(_emitter, AudioTriggerSource::OrvaneTimelineClip, false);
        }
    }
}

void OrvaneTimelineTrack::Describe(engine::ClassBuilder<OrvaneTimelineTrack>& type) {
    type.Constructor<>();
}

void OrvaneTimelineClip::Describe(engine::ClassBuilder<OrvaneTimelineClip>& type) {
    using engine::Saved;
    using engine::Scripted;
    // `StartTime` and `EndTime` are saved, but `CreateTrackMixer` overwrites them from the clip's
    // place on the track. `_timelineSound` is read-only to scripts, as `CreatePlayable` finds it
    // anew.
    type.Constructor<>()
        .Field("StartEvents", &OrvaneTimelineClip::StartEvents, Saved | Scripted)
        .Field("EndEvents", &OrvaneTimelineClip::EndEvents, Saved | Scripted)
        .Field("StartStates", &OrvaneTimelineClip::StartStates, Saved | Scripted)
        .Field("EndStates", &OrvaneTimelineClip::EndStates, Saved | Scripted)
        .Field("EmitterIndex", &OrvaneTimelineClip::EmitterIndex, Saved | Scripted)
        .Field("StartTime", &OrvaneTimelineClip::StartTime, Saved | Scripted)
        .Field("EndTime", &OrvaneTimelineClip::EndTime, Saved | Scripted)
        .Field("backedUp", &OrvaneTimelineClip::backedUp, Saved)
        .Field("_timelineSound", &OrvaneTimelineClip::_timelineSound, Scripted | engine::ReadOnly)
        .Method("IsValid", &OrvaneTimelineClip::IsValid, Scripted);
}

void OrvaneTimelineComponent::Describe(engine::ClassBuilder<OrvaneTimelineComponent>& type) {
    using engine::ReadOnly;
    using engine::Scripted;
    using Self = OrvaneTimelineComponent;
    // Scripts can read the running state but change it only through the methods. Calling
    // `ProcessStartActions` directly passes by the `_started` check, so it acts on each call.
    type.Field("_emitter", &Self::_emitter, Scripted | ReadOnly)
        .Field("_component", &Self::_component, Scripted | ReadOnly)
        .Field("_started", &Self::_started, Scripted | ReadOnly)
        .Field("_director", &Self::_director, Scripted | ReadOnly)
        .Field("_endTime", &Self::_endTime, Scripted | ReadOnly)
        .Method("Init", &Self::Init, Scripted)
        .Method("ProcessStartActions", &OrvaneTimelineComponent::ProcessStartActions, Scripted)
        .Method("ProcessEndActions", &OrvaneTimelineComponent::ProcessEndActions, Scripted)
        .Method("IsClipFinished", &OrvaneTimelineComponent::IsClipFinished, Scripted);
}

}  // namespace GameAudio::Timeline
