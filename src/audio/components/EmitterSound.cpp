/*
 * Turns activation, visibility, collision and destruction callbacks into posts, stops and position
 * updates on the sound engine. For EmitterSound the position mode decides both which positions are
 * sent and which object carries the events, while the play mode decides between a single post and
 * a routine that keeps posting. Activate and Deactivate are a pair around that routine and the
 * registration with EmitterManager. EffectSound and ColliderSound pass their own event lists to
 * the inherited PostEvents, and MusicPlayer ties a registration with AudioManager to its lifetime.
 */
#include "audio/components/EmitterSound.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "audio/EmitterManager.h"
#include "audio/ListenerManager.h"
#include "audio/OrvaneRefs.h"
#include "audio/SndEngineHelper.h"
#include "audio/orvane/SoundEngine.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

namespace GameAudio::Components {

using engine::Handle;
using engine::Routine;
using engine::Vector3;
using Orvane::SoundEngine;
using Tools::AudioTriggerSource;
using Tools::SndEngineHelper;

namespace {

// Keeps the order, first list before second, and keeps duplicates: an event in both lists appears
// twice.
EventList Joined(const EventList& first, const EventList& second) {
    EventList all = first;
    all.insert(all.end(), second.begin(), second.end());
    return all;
}

}  // namespace

// Prepares the inherited update settings for the chosen mode, which is read here once. Changing
// the mode later neither creates a zone nor alters the update frequency.
void EmitterSound::Init() {
    StopOnDestroy = false;
    IsUpdatePosition = true;
    switch (m_multiPositionType) {
        case MultiPositionType::LargeMode:
        case MultiPositionType::MultiPositionMode:
            // Sent once at registration, and again on each activation by hand.
            m_updateFrequency = UpdateFrequency::Never;
            break;
        case MultiPositionType::MovingPointMode:
            // A collider of whatever shape already on the object serves as the zone; a box is
            // added only when there is none.
            _emitterZone = GetGameObject()->GetComponent<engine::Collider>();
            if (!_emitterZone) {
                // A zone only bounds the sound; as a trigger it stops nothing that moves through it.
                const auto zone = GetGameObject()->AddComponent<engine::BoxCollider>();
                zone->SetTrigger(true);
                _emitterZone = zone;
            }
            break;
        case MultiPositionType::SimpleMode:
            break;
    }
}

bool EmitterSound::IsValid() const {
    return AnyValid(AudioEvents);
}

// Registers, positions and then posts, in that order. PostEvents asks EmitterManager which emitter
// comes first for an event, so this one has to be registered by then, and the position is sent
// ahead of the sound that uses it.
void EmitterSound::Activate(Handle<engine::GameObject>) {
    if (m_multiPositionType == MultiPositionType::MultiPositionMode) {
        EmitterManager::RegisterMultiPositionEmitter(Handle<AudioEmitter3D>(this));
    }
    if (SetOn == TriggerCondition::ManuallyControl) {
        SetObjectPosition();
    }
    // A single post needs no routine, and no guard applies here: each further call posts the
    // events again.
    if (PlayMode == EventPlayMode::SingleLoop) {
        PostEvents();
        return;
    }
    // One routine at a time, whether it still waits out the delay or already posts.
    if (m_periodic.IsRunning()) {
        return;
    }
    m_periodic = StartRoutine(Periodic());
}

/// Clears the flag however the routine ends: by itself, stopped, or with its object's deactivation.
struct EmitterSound::PlayingFlag {
    // A handle and not a plain pointer, because the routine's frame may be destroyed after the
    // component; the destructor tests it before writing.
    Handle<EmitterSound> sound;

    ~PlayingFlag() {
        if (sound) {
            sound->_isPlaying = false;
        }
    }
};

// Waits out the initial delay, then posts and waits in turn. With InitialDelay 2, MinInterval 5
// and MaxInterval 10, the first post comes at 2 seconds and the second between 7 and 12.
Routine EmitterSound::Periodic() {
    // Created before the first wait so that it lives in the routine's frame and runs its
    // destructor even when the routine is stopped during the delay.
    const PlayingFlag playing{Handle<EmitterSound>(this)};
    co_await engine::Seconds(InitialDelay);
    // Set only after the delay, so IsPlaying stays false while the routine waits to begin.
    // Activate therefore tests the routine handle and not this flag.
    _isPlaying = true;
    // Checked again after each interval, so a component disabled during the wait posts nothing
    // more.
    while (IsActiveAndEnabled()) {
        PostEvents();
        co_await engine::Seconds(engine::Random::Range(MinInterval, MaxInterval));
    }
}

void EmitterSound::PostEvents() {
    const Handle<engine::GameObject> own = GetGameObject();
    if (m_multiPositionType != MultiPositionType::MultiPositionMode) {
        PostEvents(AudioEvents, AudioTriggerSource::EmitterSound, own, false);
        return;
    }
    for (const auto& event : AudioEvents) {
        // Decided event by event: this emitter can be first for one event and not for another. The
        // others skip the post, so emitters sharing an event do not each start it.
        if (event && EmitterManager::IsFirstMultiPosEmitter(event, own)) {
            event->Post(EmitterManager::GetActualMultiPosEmitter(event), AudioTriggerSource::EmitterSound, false);
        }
    }
}

// Ends the routine before stopping the events, so that no periodic post can follow the stop.
void EmitterSound::Deactivate(Handle<engine::GameObject>) {
    if (PlayMode == EventPlayMode::PeriodTrigger) {
        m_periodic.Stop();
        // Emptying the handle lets the next Activate start a new routine.
        m_periodic = {};
        // Cleared here too, so the flag is right on return whenever the stopped routine's frame is
        // destroyed.
        _isPlaying = false;
    }
    // In this mode the events were posted on the object EmitterManager supplied, not on this one,
    // so there is nothing to stop here and leaving the group is enough.
    if (m_multiPositionType == MultiPositionType::MultiPositionMode) {
        EmitterManager::UnregisterMultiPositionEmitter(Handle<AudioEmitter3D>(this));
        return;
    }
    for (const auto& event : AudioEvents) {
        if (event) {
            event->Stop(GetGameObject(), FadeOutTime, AudioTriggerSource::EmitterSound, false);
        }
    }
}

// Sends the positions that the mode calls for. Only MovingPointMode depends on the listener, so
// its result changes even while the object stands still.
void EmitterSound::SetObjectPosition() {
    const engine::Transform& transform = *GetTransform();
    const Orvane::GameObjectID id = SndEngineHelper::IdOf(GetGameObject());
    switch (m_multiPositionType) {
        case MultiPositionType::SimpleMode:
        case MultiPositionType::MultiPositionMode:
            AudioEmitter3D::SetObjectPosition();
            return;
        case MultiPositionType::LargeMode: {
            std::vector<Orvane::SoundPosition> positions;
            positions.reserve(MultiPositionArray.size());
            for (const Vector3& point : MultiPositionArray) {
                // Points are offsets in the object's space, rotated and moved with it but not
                // scaled. For an unrotated object at (10, 0, 0), the point (0, 0, 5) becomes (10,
                // 0, 5). All points share the object's orientation.
                positions.push_back(
                    {transform.Position() + transform.Rotation() * point, transform.Forward(), transform.Up()});
            }
            SoundEngine::SetMultiplePositions(id, positions, Orvane::MultiPositionType::MultiDirections);
            return;
        }
        case MultiPositionType::MovingPointMode: {
            // Only the first character of the listener string counts: "01" measures from listener
            // "0". An empty string is passed on as empty, since `substr` accepts a start equal to
            // the length.
            const Vector3 listener = ListenerManager::GetListenerPosition(Listeners().substr(0, 1));
            // Without a zone the sound sits at the object itself. The point is kept in a field so
            // that scripts can read it.
            _closestPointWithinZone = _emitterZone ? _emitterZone->ClosestPoint(listener) : transform.Position();
            SoundEngine::SetObjectPosition(id, {_closestPointWithinZone, transform.Forward(), transform.Up()});
            return;
        }
    }
}

void EmitterSound::OnBecameVisible() {
    PauseOrResume(Orvane::ActionOnEvent::Resume);
}

void EmitterSound::OnBecameInvisible() {
    PauseOrResume(Orvane::ActionOnEvent::Pause);
}

// Does nothing unless PauseIfInvisible is set, so both visibility callbacks can call it
// unconditionally. Pausing and resuming share one fade length.
void EmitterSound::PauseOrResume(Orvane::ActionOnEvent action) {
    if (!PauseIfInvisible) {
        return;
    }
    // Converts seconds to whole milliseconds, dropping any fraction: the default 0.5 gives 500.
    const int transition = static_cast<int>(FadeOutTime * 1000);
    for (const auto& event : AudioEvents) {
        // The event's name goes straight to the sound engine, so empty entries and events that are
        // not valid are passed over first.
        if (event && event->IsValid()) {
            SoundEngine::ExecuteActionOnEvent(event->Name(), action, SndEngineHelper::IdOf(GetGameObject()),
                                              transition);
        }
    }
}

void EffectSound::Init() {
    StopOnDestroy = false;
}

bool EffectSound::IsValid() const {
    return AnyValid(EnableEvents) || AnyValid(DisableEvents);
}

EventList EffectSound::GetEvents() const {
    return Joined(EnableEvents, DisableEvents);
}

// A delay of zero or less posts within this call, without the detour through a routine.
void EffectSound::HandleEnableEvent() {
    if (DelayTime > 0) {
        StartRoutine(DelayedPost(DelayTime));
    } else {
        PostEnableEvents();
    }
}

// Takes the delay by value, so a later change to DelayTime does not affect a wait under way.
// UnderPlayerControl, in contrast, is read when the wait ends.
Routine EffectSound::DelayedPost(float delay) {
    co_await engine::Seconds(delay);
    PostEnableEvents();
}

void EffectSound::PostEnableEvents() {
    PostEvents(EnableEvents, AudioTriggerSource::EffectSound, GetGameObject(), UnderPlayerControl);
}

// Stops before posting, because an event present in both lists would otherwise be cut off just
// after it started. The stop may also clear UnderPlayerControl, and the disable events are then
// posted with the cleared flag.
void EffectSound::HandleDisableEvent() {
    StopEnableEvents();
    PostEvents(DisableEvents, AudioTriggerSource::EffectSound, GetGameObject(), UnderPlayerControl);
    AudioEmitter3D::HandleDisableEvent();
}

// Stops only events marked StopOnDisable, each with its own fade time; the others play on. The
// flag is cleared ahead of the loop, so the stops already receive the new value.
void EffectSound::StopEnableEvents() {
    if (!UseSuffixExpander) {
        UnderPlayerControl = false;
    }
    for (const auto& event : EnableEvents) {
        if (event && event->StopOnDisable) {
            event->Stop(GetGameObject(), event->FadeOutTime, AudioTriggerSource::EffectSound, UnderPlayerControl);
        }
    }
}

// Each component starts with a parameter object of its own. The field is public and saved, so it
// can still become null, which is why OnCollisionEnter tests it.
ColliderSound::ColliderSound() : CollisionForceRTPC(std::make_shared<Orvane::Refs::RTPC>()) {}

bool ColliderSound::IsValid() const {
    return AnyValid(EnterEvents) || AnyValid(ExitEvents);
}

EventList ColliderSound::GetEvents() const {
    return Joined(EnterEvents, ExitEvents);
}

// A trigger callback brings only the other collider and no impact speed, so the force parameter is
// left alone. The events go to the object GetEmitter returns for the other collider's object.
void ColliderSound::OnTriggerEnter(engine::Collider& other) {
    if (CompareAudioTag(other) && !EnterEvents.empty()) {
        PostEvents(EnterEvents, AudioTriggerSource::ColliderSound, GetEmitter(other.GetGameObject()), false);
    }
}

void ColliderSound::OnTriggerExit(engine::Collider& other) {
    if (CompareAudioTag(other) && !ExitEvents.empty()) {
        PostEvents(ExitEvents, AudioTriggerSource::ColliderSound, GetEmitter(other.GetGameObject()), false);
    }
}

// Leaves early when there is nothing to post, so the parameter is written only for a collision
// that also posts.
void ColliderSound::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || !CompareAudioTag(*collision.collider) || EnterEvents.empty()) {
        return;
    }
    // Resolved once, so that the parameter and the events reach the same object.
    const Handle<engine::GameObject> target = GetEmitter(collision.GetGameObject());
    if (CollisionForceRTPC) {
        // Set before posting, so the event starts with this impact's value. A relative velocity of
        // (3, 0, 4) has magnitude 5, and a ValueScale of 2 makes it 10.
        CollisionForceRTPC->SetValue(collision.relativeVelocity.Magnitude() * ValueScale, target,
                                     AudioTriggerSource::Code);
    }
    PostEvents(EnterEvents, AudioTriggerSource::ColliderSound, target, false);
}

// Posts only; the force parameter keeps the value of the last impact.
void ColliderSound::OnCollisionExit(const engine::Collision& collision) {
    if (collision.collider && CompareAudioTag(*collision.collider) && !ExitEvents.empty()) {
        PostEvents(ExitEvents, AudioTriggerSource::ColliderSound, GetEmitter(collision.GetGameObject()), false);
    }
}

void MusicPlayer::Start() {
    AudioManager::RegistMusicPlayer(GetGameObject());
}

// Silences the object while its id can still be obtained, and leaves the inherited teardown for
// last.
void MusicPlayer::OnDestroy() {
    SoundEngine::StopAll(SndEngineHelper::IdOf(GetGameObject()));
    AudioManager::UnRegistMusicPlayer();
    AudioEmitter3D::OnDestroy();
}

void EmitterSound::Describe(engine::ClassBuilder<EmitterSound>& type) {
    using engine::Saved;
    using engine::Scripted;
    BRASK_ENUM(MultiPositionType, SimpleMode, LargeMode, MultiPositionMode, MovingPointMode);
    BRASK_ENUM(EventPlayMode, SingleLoop, PeriodTrigger);
    // The mode is published as "MultiPositionType", not under its member name. The fields starting
    // with an underscore are run-time state, so they are read-only and not saved. PostEvents has
    // several overloads, and the cast selects the one without arguments.
    type.Field("AudioEvents", &EmitterSound::AudioEvents, Saved | Scripted)
        .Field("FadeOutTime", &EmitterSound::FadeOutTime, Saved | Scripted)
        .Field("InitialDelay", &EmitterSound::InitialDelay, Saved | Scripted)
        .Field("MinInterval", &EmitterSound::MinInterval, Saved | Scripted)
        .Field("MaxInterval", &EmitterSound::MaxInterval, Saved | Scripted)
        .Field("MultiPositionArray", &EmitterSound::MultiPositionArray, Saved | Scripted)
        .Field("MultiPositionType", &EmitterSound::m_multiPositionType, Saved | Scripted)
        .Field("PlayMode", &EmitterSound::PlayMode, Saved | Scripted)
        .Field("PauseIfInvisible", &EmitterSound::PauseIfInvisible, Saved | Scripted)
        .Field("_isPlaying", &EmitterSound::_isPlaying, Scripted | engine::ReadOnly)
        .Field("_emitterZone", &EmitterSound::_emitterZone, Scripted | engine::ReadOnly)
        .Field("_closestPointWithinZone", &EmitterSound::_closestPointWithinZone, Scripted | engine::ReadOnly)
        .Method("Activate", &EmitterSound::Activate, Scripted)
        .Method("Deactivate", &EmitterSound::Deactivate, Scripted)
        .Method("PostEvents", static_cast<void (EmitterSound::*)()>(&EmitterSound::PostEvents), Scripted);
}

void EffectSound::Describe(engine::ClassBuilder<EffectSound>& type) {
    using engine::Saved;
    using engine::Scripted;
    type.Field("EnableEvents", &EffectSound::EnableEvents, Saved | Scripted)
        .Field("DisableEvents", &EffectSound::DisableEvents, Saved | Scripted)
        .Field("DelayTime", &EffectSound::DelayTime, Saved | Scripted)
        .Method("StopEnableEvents", &EffectSound::StopEnableEvents, Scripted);
}

void ColliderSound::Describe(engine::ClassBuilder<ColliderSound>& type) {
    using engine::Saved;
    using engine::Scripted;
    // CollisionForceRTPC is saved with the rest, so loaded data can replace the object made by the
    // constructor.
    type.Field("EnterEvents", &ColliderSound::EnterEvents, Saved | Scripted)
        .Field("ExitEvents", &ColliderSound::ExitEvents, Saved | Scripted)
        .Field("CollisionForceRTPC", &ColliderSound::CollisionForceRTPC, Saved | Scripted)
        .Field("ValueScale", &ColliderSound::ValueScale, Saved | Scripted);
}

void MusicPlayer::Describe(engine::ClassBuilder<MusicPlayer>&) {}

}  // namespace GameAudio::Components
