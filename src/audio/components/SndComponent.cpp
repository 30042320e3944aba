/*
 * Gives audio components their shared life cycle, turns scene events into activation, and keeps
 * objects in the right room. The base holds back enable handling until `Start` and keeps enable
 * and disable in strict turn. The trigger handler builds on that: `SetOn` selects which pair of
 * events calls `Activate` and `Deactivate`. The spatial handler keeps a list of the rooms around
 * it and tells the engine the one of highest priority. A follower copies its host's transform.
 */
#include "audio/components/SndComponent.h"

#include "audio/AudioManager.h"
#include "audio/OrvaneRefs.h"
#include "audio/SndEngineHelper.h"
#include "audio/components/SpatialAudio.h"
#include "audio/orvane/SoundEngine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Destroy.h"

namespace GameAudio::Components {

using engine::Handle;
using Tools::SndEngineHelper;

void SndComponent::Awake() {
    if (AudioManager::DisableOrvane) {
        engine::Destroy(this);
    }
    // `IsValid` is the subclass's answer. An empty component is only reported, not removed.
    if (!IsValid()) {
        SndEngineHelper::DebugToProfiler(Tools::Severity::Warning, Tools::AudioObjectType::Component,
                                         Tools::AudioTriggerSource::Initialization, Tools::AudioAction::Activate,
                                         GetClass().Name(), GetGameObject(), "Component is empty");
    }
}

// Enabling before `Start` has no effect in `OnEnable`, so the first enable event is delivered
// here. The usual run is `OnEnable` (ignored), `Start` (handled), then `OnDisable` and `OnEnable`
// in turn.
void SndComponent::Start() {
    _started = true;
    if (!_enabled) {
        HandleEnableEvent();
        _enabled = true;
    }
}

void SndComponent::OnEnable() {
    if (_started && !_enabled) {
        HandleEnableEvent();
        _enabled = true;
    }
}

void SndComponent::OnDisable() {
    // `_enabled` makes sure that a disable event follows only an enable event that was handled, so
    // subclasses can undo in one what they did in the other.
    if (_started && _enabled) {
        HandleDisableEvent();
        _enabled = false;
    }
}

void SndComponent::PostEvents(const EventList& events, Tools::AudioTriggerSource trigger,
                              Handle<engine::GameObject> soundSource, bool underPlayerControl) {
    for (const auto& event : events) {
        // Empty entries are skipped, so a gap in the list does not stop the events after it.
        if (event) {
            event->Post(soundSource, trigger, underPlayerControl);
        }
    }
}

void SndTriggerHandler::Awake() {
    SndComponent::Awake();
    // With this setting the sound comes from the component's own object, whatever `PostFrom` says;
    // the same holds for enabling and disabling.
    if (SetOn == TriggerCondition::AwakeDestroy) {
        Activate(GetGameObject());
    }
}

void SndTriggerHandler::OnDestroy() {
    if (SetOn == TriggerCondition::AwakeDestroy) {
        Deactivate(GetGameObject());
    }
}

void SndTriggerHandler::HandleEnableEvent() {
    if (SetOn == TriggerCondition::EnableDisable) {
        Activate(GetGameObject());
    }
}

void SndTriggerHandler::HandleDisableEvent() {
    if (SetOn == TriggerCondition::EnableDisable) {
        Deactivate(GetGameObject());
    }
}

// With `None` every collider passes, tagged or not. Otherwise its object needs an `AudioTag` that
// shares at least one bit: a mask of 3 accepts a tag of 2 and refuses one of 4.
bool SndTriggerHandler::CompareAudioTag(const engine::Collider& collider) const {
    if (MatchTags == AudioTags::None) {
        return true;
    }
    const auto tag = collider.GetGameObject()->GetComponent<AudioTag>();
    return tag && (static_cast<int32_t>(MatchTags) & static_cast<int32_t>(tag->Tags)) != 0;
}

// Enter and exit both ask here, so with an unchanged setting the object that was activated is also
// the one deactivated.
Handle<engine::GameObject> SndTriggerHandler::GetEmitter(Handle<engine::GameObject> other) const {
    return m_postFrom == PostFrom::Other ? other : Handle<engine::GameObject>(GetGameObject());
}

void SndTriggerHandler::OnTriggerEnter(engine::Collider& other) {
    if (SetOn == TriggerCondition::TriggerEnterExit && CompareAudioTag(other)) {
        Activate(GetEmitter(other.GetGameObject()));
    }
}

void SndTriggerHandler::OnTriggerExit(engine::Collider& other) {
    if (SetOn == TriggerCondition::TriggerEnterExit && CompareAudioTag(other)) {
        Deactivate(GetEmitter(other.GetGameObject()));
    }
}

void SndTriggerHandler::OnCollisionEnter(const engine::Collision& collision) {
    // The collider is tested before it is dereferenced for its tag. The tag is read from the
    // collider's object, while the emitter comes from the collision's own `GetGameObject`.
    if (SetOn == TriggerCondition::CollisionEnterExit && collision.collider && CompareAudioTag(*collision.collider)) {
        Activate(GetEmitter(collision.GetGameObject()));
    }
}

void SndTriggerHandler::OnCollisionExit(const engine::Collision& collision) {
    if (SetOn == TriggerCondition::CollisionEnterExit && collision.collider && CompareAudioTag(*collision.collider)) {
        Deactivate(GetEmitter(collision.GetGameObject()));
    }
}

void SndSpatialHandler::EnterRoom(Handle<AudioRoom> room) {
    _roomRoomPriorityList.Add(std::move(room));
    PlaceInRoom();
}

// Leaving one of several overlapping rooms places the object in the best of those that remain,
// which is why the whole list is kept.
void SndSpatialHandler::ExitRoom(Handle<AudioRoom> room) {
    _roomRoomPriorityList.Remove(room);
    PlaceInRoom();
}

// Finds the rooms that the object is already inside, for which no enter event need come. The
// sphere has no radius, so it tests a single point, and triggers are included in the search. Rooms
// are only added here; leaving them is up to `ExitRoom`.
void SndSpatialHandler::SetObjectInRoom() {
    const auto colliders = engine::Physics::OverlapSphere(GetTransform()->Position(), 0, engine::Physics::kAllLayers,
                                                          engine::Physics::Triggers::Collide);
    for (const auto& collider : colliders) {
        if (const auto room = collider ? collider->GetGameObject()->GetComponent<AudioRoom>() : Handle<AudioRoom>()) {
            _roomRoomPriorityList.Add(room);
        }
    }
    // Done once after the loop, so the engine hears the final room and not each candidate on the
    // way.
    PlaceInRoom();
}

void SndSpatialHandler::PlaceInRoom() {
    Orvane::SoundEngine::SetGameObjectInRoom(SndEngineHelper::IdOf(GetGameObject()),
                                             _roomRoomPriorityList.GetHighestPriorityRoomId());
}

// Writes position and rotation only where they differ, so a host at rest costs no transform
// writes, and the result tells the caller whether anything moved. Without a host it leaves the
// transform alone.
bool AudioTransformFollower::Follow() {
    if (!HostObject) {
        return false;
    }
    engine::Transform& own = *GetTransform();
    const engine::Transform& host = *HostObject->GetTransform();
    bool changed = false;
    if (!(own.Position() == host.Position())) {
        own.SetPosition(host.Position());
        changed = true;
    }
    if (!(own.Rotation() == host.Rotation())) {
        own.SetRotation(host.Rotation());
        changed = true;
    }
    return changed;
}

void AudioTransformFollower::Awake() {
    engine::DestroyImmediate(this);
}

void SndComponent::Describe(engine::ClassBuilder<SndComponent>& type) {
    type.Method("IsValid", &SndComponent::IsValid, engine::Scripted);
}

void SndTriggerHandler::Describe(engine::ClassBuilder<SndTriggerHandler>& type) {
    using engine::Saved;
    using engine::Scripted;
    BRASK_ENUM(TriggerCondition, EnableDisable, AwakeDestroy, TriggerEnterExit, CollisionEnterExit, ManuallyControl);
    BRASK_ENUM(PostFrom, Self, Other);
    BRASK_ENUM(AudioTags, None, Camera, Player, Enemy, Ground, Water, AllTags);
    // `m_postFrom` is registered without its prefix, so scripts know it as `PostFrom`.
    type.Field("SetOn", &SndTriggerHandler::SetOn, Saved | Scripted)
        .Field("PostFrom", &SndTriggerHandler::m_postFrom, Saved | Scripted)
        .Field("MatchTags", &SndTriggerHandler::MatchTags, Saved | Scripted);
}

void SndUIHandler::Describe(engine::ClassBuilder<SndUIHandler>&) {}

void SndSpatialHandler::Describe(engine::ClassBuilder<SndSpatialHandler>&) {}

void AudioTag::Describe(engine::ClassBuilder<AudioTag>& type) {
    type.Field("Tags", &AudioTag::Tags, engine::Saved | engine::Scripted);
}

void AudioTransformFollower::Describe(engine::ClassBuilder<AudioTransformFollower>& type) {
    // The host is saved but, unlike `Tags`, not open to scripts.
    type.Field("HostObject", &AudioTransformFollower::HostObject, engine::Saved);
}

}  // namespace GameAudio::Components

void PlayAudio::Describe(engine::ClassBuilder<PlayAudio>&) {}
