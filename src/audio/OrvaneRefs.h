/*
 * Declares light objects that each hold one handle to a reference asset and offer the operations
 * that suit that kind of object. BaseType owns the handle, and the other reference classes inherit
 * it as their link to the sound engine. The group branch adds a second identity, the group that a
 * value belongs to. Calls that take a trigger source report who asked for them, while the "Direct"
 * ones on events leave that out. The Ext classes add settings that travel with the reference.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioTypes.h"
#include "audio/OrvaneReferences.h"
#include "audio/orvane/OrvaneTypes.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Delegate.h"
#include "engine/object/Value.h"
#include "engine/scene/GameObject.h"

namespace Orvane::Refs {

using GameObjectRef = engine::Handle<engine::GameObject>;
using TriggerSource = GameAudio::Tools::AudioTriggerSource;

/// The callback kinds of a post, as one number.
struct CallbackFlags {
    BRASK_RECORD(CallbackFlags)

    uint32_t value = 0;
};

/// Names an object of the sound engine through a reference asset. The framework's operations check that it is set and
/// then go through the audio facade, so that every post is gated, routed and logged.
class BaseType {
    BRASK_CLASS(BaseType)

public:
    // Virtual because derived objects are handled as BaseType; deleting one through a base pointer
    // must run the derived destructor.
    virtual ~BaseType() = default;

    // Several Ext classes override this but not GetHashCode, so their hash is still the base one.
    // An override may tell more objects apart, but objects it calls equal must keep equal hashes.
    virtual bool Equals(const std::shared_ptr<BaseType>& other) const;
    virtual int32_t GetHashCode() const;
    virtual std::string ToString() const;
    virtual engine::Handle<OrvaneObjectReference> GetObjectReference() const { return m_objectReference; }
    // Passing an empty handle clears the reference, after which the plain IsValid below returns
    // false.
    virtual void SetObjectReference(engine::Handle<OrvaneObjectReference> reference) {
        m_objectReference = std::move(reference);
    }
    virtual OrvaneObjectType GetObjectType() const;
    // Tells only that a reference is set, not that the sound engine has loaded what it names.
    virtual bool IsValid() const { return static_cast<bool>(m_objectReference); }

    std::string Name() const;
    uint32_t Id() const;
    // Discards the result, so a caller that must react to a failure has to look at the Result
    // itself.
    void Verify(Result) const {}

protected:
    // Starts empty, so a new object is not valid until SetObjectReference has given it an asset.
    engine::Handle<OrvaneObjectReference> m_objectReference;
};

// Base for values that mean something only inside a group, which is why the group and child names
// can be read separately. A derived class states its group kind through GetObjectGroupType; None
// stands for no group.
class BaseGroupType : public BaseType {
    BRASK_CLASS(BaseGroupType, BaseType)

public:
    virtual OrvaneObjectType GetObjectGroupType() const { return OrvaneObjectType::None; }
    // Replaces the plain handle test, also for callers that hold the object as a BaseType.
    bool IsValid() const override;
    engine::Handle<OrvaneObjectReference> GroupReference() const;
    std::string GroupName() const;
    std::string ChildName() const;
};

// The operations are const because they leave the reference as it is, so one AudioEvent can be
// posted on many game objects.
class AudioEvent : public BaseType {
    BRASK_CLASS(AudioEvent, BaseType)

public:
    /// Music plays as the facade's music, "Vo_" names as voice, the rest as sounds, with "_PC" under player control.
    void Post(GameObjectRef soundSource, TriggerSource trigger, bool playerControl) const;
    void Stop(GameObjectRef soundSource, float fadeOutTime, TriggerSource trigger, bool playerControl) const;

    // Straight to the sound engine, by id, without the facade.
    PlayingID PostDirect(GameObjectRef object, uint32_t flags,
                         engine::Action<uint32_t, CallbackInfo, engine::Value> callback, engine::Value cookie) const;
    // Takes the flags as the record, whose value has the same uint32_t type that PostDirect takes
    // bare.
    PlayingID PostDirectFlags(GameObjectRef object, CallbackFlags flags,
                              engine::Action<uint32_t, CallbackInfo, engine::Value> callback,
                              engine::Value cookie) const;
    // The duration is an int, unlike the float fade of Stop: passing 0.2f here would convert to 0.
    void StopDirect(GameObjectRef object, int transitionDuration, CurveInterpolation curve) const;
    void PostMIDI(GameObjectRef object, const std::vector<MIDIPost>& posts) const;
    /// Ends the notes posted on the object, or on every object when none is given.
    void StopMIDI(GameObjectRef object) const;
    // Has the reach of StopMIDI called with an empty handle.
    void StopMIDIEverywhere() const;
    void ExecuteAction(GameObjectRef object, ActionOnEvent action, int transitionDuration,
                       CurveInterpolation curve) const;
};

// Carries stop settings along with the event. The class has no disable hook of its own, so whoever
// holds it must read the fields and act on them.
class AudioEventExt : public AudioEvent {
    BRASK_CLASS(AudioEventExt, AudioEvent)

public:
    bool Equals(const std::shared_ptr<BaseType>& other) const override;

    bool StopOnDisable = false;
    float FadeOutTime = 0.2f;
};

// Load and Unload are virtual, so code that holds a Bank gets the BankExt behaviour when the
// object is one.
class Bank : public BaseType {
    BRASK_CLASS(Bank, BaseType)

public:
    virtual void Load(GameObjectRef source, TriggerSource trigger);
    virtual void Unload(GameObjectRef source, TriggerSource trigger);
};

class BankExt : public Bank {
    BRASK_CLASS(BankExt, Bank)

public:
    bool Equals(const std::shared_ptr<BaseType>& other) const override;
    void Load(GameObjectRef source, TriggerSource trigger) override;
    void Unload(GameObjectRef source, TriggerSource trigger) override;

    // Ownership of the events is shared. The list may be empty, and an entry can be null like any
    // shared_ptr.
    std::vector<std::shared_ptr<AudioEventExt>> LoadFinishEvents;
    bool UnloadOnDisable = false;
    bool UseCounter = false;
};

// SetValue takes no value argument because the object itself is the value: a child within its
// state group.
class State : public BaseGroupType {
    BRASK_CLASS(State, BaseGroupType)

public:
    OrvaneObjectType GetObjectGroupType() const override { return OrvaneObjectType::StateGroup; }
    void SetValue(GameObjectRef source, TriggerSource trigger) const;
};

class StateExt : public State {
    BRASK_CLASS(StateExt, State)

public:
    bool Equals(const std::shared_ptr<BaseType>& other) const override;
    void Reset(GameObjectRef source, TriggerSource trigger) const;

    // Off unless set; it is plain data that the holder has to read, with Reset as the matching
    // operation.
    bool ResetOnDisable = false;
};

// Built like State, but the group kind is SwitchGroup and SetValue names a target object.
class Switch : public BaseGroupType {
    BRASK_CLASS(Switch, BaseGroupType)

public:
    OrvaneObjectType GetObjectGroupType() const override { return OrvaneObjectType::SwitchGroup; }
    void SetValue(GameObjectRef target, TriggerSource trigger) const;
};

// The number is passed in with each call and is not part of the reference, so this derives from
// BaseType and not from the group branch. Values can be set per object or globally, and each scope
// has its own getter.
class RTPC : public BaseType {
    BRASK_CLASS(RTPC, BaseType)

public:
    void SetValue(float value, GameObjectRef target, TriggerSource trigger) const;
    void SetValueDirect(GameObjectRef object, float value) const;
    float GetValue(GameObjectRef object) const;
    void SetGlobalValue(float value) const;
    float GetGlobalValue() const;
};

// Write Orvane::Refs::Trigger where other namespaces are opened too, as the registration code
// does.
class Trigger : public BaseType {
    BRASK_CLASS(Trigger, BaseType)

public:
    void Post(GameObjectRef target, TriggerSource trigger) const;
};

// Adds no operations; the separate class keeps aux bus references apart from other kinds by type.
class AuxBus : public BaseType {
    BRASK_CLASS(AuxBus, BaseType)
};

// Set and Reset take neither an object nor a trigger source, so all they get from the caller is
// this object, including SendAmount.
class AuxBusExt : public AuxBus {
    BRASK_CLASS(AuxBusExt, AuxBus)

public:
    bool Equals(const std::shared_ptr<BaseType>& other) const override;
    void Set();
    void Reset();

    float SendAmount = 1.0f;
};

class AcousticTexture : public BaseType {
    BRASK_CLASS(AcousticTexture, BaseType)
};

// Play is 0, so a zero-initialised value means Play.
enum class AudioEventAction : int32_t { Play, Stop };

}  // namespace Orvane::Refs

namespace GameAudio {

/// Appends the suffixes by which animation sounds choose 2D, 3D and player variants of an event.
class EventNameExpander {
    BRASK_CLASS(EventNameExpander)

public:
    enum class Suffix : int32_t { None, Show, Model };

    // Returns a new string and leaves both the given name and the expander unchanged.
    std::string ExtendEventName(const std::string& name) const;
    std::string ChangePlayModeEvent(const std::string& name) const;

    Suffix suffixExtension = Suffix::None;
    // The suffixes are per-instance fields and include their underscore, so appending this one to
    // "Step" gives "Step_PC" with no separator added.
    std::string _mainPlayerModeSuffix = "_PC";
    std::string _suffix2D = "_2D";
    std::string _suffix3D = "_3D";
};

}  // namespace GameAudio
