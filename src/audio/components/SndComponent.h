#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "audio/AudioTypes.h"
#include "audio/RoomPriorityList.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Behaviour.h"

namespace Orvane::Refs {
class AudioEventExt;
}

namespace GameAudio::Components {

using EventList = std::vector<std::shared_ptr<Orvane::Refs::AudioEventExt>>;

/// True when some reference of the list is set and valid: what makes most audio components worth having.
template <class List>
bool AnyValid(const List& references) {
    return std::ranges::any_of(references, [](const auto& reference) { return reference && reference->IsValid(); });
}

/// The base of every audio component: ties its sound work to its object's life, warns of a component that is
/// configured to do nothing, and posts lists of events. The first enable handling runs in `Start`, after the
/// creation of everything loaded with it.
class SndComponent : public engine::Behaviour {
    BRASK_CLASS(SndComponent, engine::Behaviour)

public:
    virtual bool IsValid() const { return true; }
    virtual void PostEvents(const EventList& events, Tools::AudioTriggerSource trigger,
                            engine::Handle<engine::GameObject> soundSource, bool underPlayerControl);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void HandleEnableEvent() {}
    virtual void HandleDisableEvent() {}

    bool _started = false;
    bool _enabled = false;
};

enum class TriggerCondition : int32_t {
    EnableDisable,
    AwakeDestroy,
    TriggerEnterExit,
    CollisionEnterExit,
    ManuallyControl
};
enum class PostFrom : int32_t { Self, Other };
enum class AudioTags : int32_t { None = 0, Camera = 1, Player = 2, Enemy = 4, Ground = 8, Water = 16, AllTags = -1 };

/// Acts through `Activate` and `Deactivate`, on the occasion that `SetOn` names.
class SndTriggerHandler : public SndComponent, public engine::ITriggerListener, public engine::ICollisionListener {
    BRASK_CLASS(SndTriggerHandler, SndComponent)

public:
    virtual void Activate(engine::Handle<engine::GameObject> /*source*/) {}
// The engine's own deactivation is private and unrelated; this is the audio "off" side.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
    virtual void Deactivate(engine::Handle<engine::GameObject> /*source*/) {}
#pragma clang diagnostic pop

    bool CompareAudioTag(const engine::Collider& collider) const;
    engine::Handle<engine::GameObject> GetEmitter(engine::Handle<engine::GameObject> other) const;

    TriggerCondition SetOn = TriggerCondition::EnableDisable;
    PostFrom m_postFrom = PostFrom::Self;
    AudioTags MatchTags = AudioTags::None;

protected:
    void Awake() override;
    void OnDestroy() override;
    void HandleEnableEvent() override;
    void HandleDisableEvent() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
};

/// Attaches its listeners to a UI control while enabled.
class SndUIHandler : public SndComponent {
    BRASK_CLASS(SndUIHandler, SndComponent)

protected:
    void HandleEnableEvent() override { AddListener(); }
    void HandleDisableEvent() override { RemoveListener(); }
    virtual void AddListener() {}
    virtual void RemoveListener() {}
};

/// Keeps its object in the highest-priority spatial audio room that it is in.
class SndSpatialHandler : public SndComponent {
    BRASK_CLASS(SndSpatialHandler, SndComponent)

public:
    void EnterRoom(engine::Handle<AudioRoom> room);
    void ExitRoom(engine::Handle<AudioRoom> room);
    /// Finds the rooms at the object's position, then places it.
    void SetObjectInRoom();

    const RoomPriorityList& Rooms() const { return _roomRoomPriorityList; }

protected:
    void PlaceInRoom();

    RoomPriorityList _roomRoomPriorityList;
};

/// Marks its object for the tag matching of trigger handlers.
class AudioTag : public SndComponent {
    BRASK_CLASS(AudioTag, SndComponent)

public:
    AudioTags Tags = AudioTags::None;
};

/// Removes itself when loaded: what it once did is no longer wanted.
class AudioTransformFollower : public SndComponent {
    BRASK_CLASS(AudioTransformFollower, SndComponent)

public:
    engine::Handle<engine::GameObject> HostObject;

    /// Copies the host's position, then its rotation, where they differ; true when either changed.
    bool Follow();

protected:
    void Awake() override;
};

}  // namespace GameAudio::Components

/// Does nothing at run time.
class PlayAudio final : public engine::Behaviour {
    BRASK_CLASS(PlayAudio, engine::Behaviour)
};
