/*
 * Turns references to sound engine objects into calls that play, load or set them. Methods that
 * take a trigger go through AudioManager by name, while the direct ones call SoundEngine by id,
 * and auxiliary buses go to EmitterManager. The playing, loading and setting calls test IsValid
 * first, so an empty reference quietly does nothing. The rest of the code compares references,
 * describes the classes to the engine and extends event names with suffixes.
 */
#include "audio/OrvaneRefs.h"

#include <cxxabi.h>

#include <any>
#include <cstdlib>
#include <functional>
#include <typeinfo>

#include "audio/AudioManager.h"
#include "audio/EmitterManager.h"
#include "audio/SndEngineHelper.h"
#include "audio/orvane/SoundEngine.h"

// A value named "Grass" in the group "Surface" gives "Surface / Grass"; without a group it gives
// just "Grass".
std::string OrvaneGroupValueObjectReference::DisplayName() const {
    const auto group = GroupObjectReference();
    return group ? group->objectName + " / " + objectName : objectName;
}

std::string OrvaneGroupValueObjectReference::GetGroupName() const {
    const auto group = GroupObjectReference();
    return group ? group->objectName : std::string();
}

// Renames the group asset itself, so every value that refers to the same group sees the new name.
// Without a group the call does nothing.
void OrvaneGroupValueObjectReference::SetGroupName(const std::string& name) {
    if (const auto group = GroupObjectReference()) {
        group->objectName = name;
    }
}

void OrvaneObjectReference::Describe(engine::ClassBuilder<OrvaneObjectReference>& type) {
    using engine::Saved;
    using engine::Scripted;
    // Lists the enumerators by name, so a kind added to OrvaneObjectType has to be added here as
    // well.
    BRASK_ENUM(OrvaneObjectType, None, AcousticTexture, AuxBus, Bank, Event, GameParameter, State, StateGroup, Switch,
               SwitchGroup, Trigger);
    type.Field("objectName", &OrvaneObjectReference::objectName, Saved | Scripted)
        .Field("id", &OrvaneObjectReference::id, Saved | Scripted)
        .Field("guid", &OrvaneObjectReference::guid, Saved | Scripted)
        .Property("DisplayName", &OrvaneObjectReference::DisplayName, Scripted)
        .Property("OrvaneObjectType", &OrvaneObjectReference::GetObjectType, Scripted);
}

void OrvaneGroupValueObjectReference::Describe(engine::ClassBuilder<OrvaneGroupValueObjectReference>& type) {
    using engine::Saved;
    using engine::Scripted;
    type.Field("GroupReference", &OrvaneGroupValueObjectReference::GroupReference, Saved | Scripted)
        .Property("GroupObjectReference", &OrvaneGroupValueObjectReference::GroupObjectReference, Scripted)
        .Property("GroupName", &OrvaneGroupValueObjectReference::GetGroupName,
                  &OrvaneGroupValueObjectReference::SetGroupName, Scripted)
        .Property("ChildName", &OrvaneGroupValueObjectReference::GetChildName,
                  &OrvaneGroupValueObjectReference::SetChildName, Scripted);
}

// These classes add no fields of their own, so their descriptions are empty; what they hold is
// described by their base classes.
#define BRASK_DESCRIBE_REFERENCE(Name) \
    void Name::Describe(engine::ClassBuilder<Name>&) {}
BRASK_DESCRIBE_REFERENCE(OrvaneEventReference)
BRASK_DESCRIBE_REFERENCE(OrvaneBankReference)
BRASK_DESCRIBE_REFERENCE(OrvaneStateGroupReference)
BRASK_DESCRIBE_REFERENCE(OrvaneSwitchGroupReference)
BRASK_DESCRIBE_REFERENCE(OrvaneStateReference)
BRASK_DESCRIBE_REFERENCE(OrvaneSwitchReference)
BRASK_DESCRIBE_REFERENCE(OrvaneRtpcReference)
BRASK_DESCRIBE_REFERENCE(OrvaneTriggerReference)
BRASK_DESCRIBE_REFERENCE(OrvaneAuxBusReference)
BRASK_DESCRIBE_REFERENCE(OrvaneAcousticTextureReference)
#undef BRASK_DESCRIBE_REFERENCE

namespace Orvane::Refs {
namespace {

using GameAudio::AudioManager;
using GameAudio::Tools::SndEngineHelper;

// The exact class must match as well as the asset: an AudioEvent and an AudioEventExt on the same
// asset are not equal. The Equals overrides build on this and then compare their own options.
bool SameReference(const BaseType& a, const std::shared_ptr<BaseType>& b) {
    if (!b) {
        return false;
    }
    const BaseType& other = *b;
    return typeid(other) == typeid(a) && a.GetObjectReference() == other.GetObjectReference();
}

/// The class's own name, without its namespaces.
std::string PlainClassName(const BaseType& object) {
    // Turns "Orvane::Refs::AudioEvent" into "AudioEvent". If demangling fails, the raw type name
    // is used instead.
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(object).name();
    // __cxa_demangle allocates the buffer with malloc, so it is released with free, after the name
    // has been copied; free accepts null.
    std::free(demangled);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Gives null for an empty pointer or another class, so callers test the result before reading
// options. The pointer is borrowed from the shared one.
template <class T>
const T* As(const std::shared_ptr<BaseType>& other) {
    return dynamic_cast<const T*>(other.get());
}

}  // namespace

bool BaseType::Equals(const std::shared_ptr<BaseType>& other) const {
    return SameReference(*this, other);
}

// Rests on the asset alone, so references that are equal share a hash; those that differ only in
// options share it too, which a hash permits.
int32_t BaseType::GetHashCode() const {
    return m_objectReference ? static_cast<int32_t>(std::hash<int>()(m_objectReference->InstanceId())) : 0;
}

// An invalid reference is shown by its class, for example "Empty AudioEvent".
std::string BaseType::ToString() const {
    return IsValid() ? m_objectReference->objectName : "Empty " + PlainClassName(*this);
}

// Asks only whether an asset is held, not IsValid, so a state whose group is missing still reports
// its kind.
OrvaneObjectType BaseType::GetObjectType() const {
    return m_objectReference ? m_objectReference->GetObjectType() : OrvaneObjectType::None;
}

// For a state or switch this is the combined "group / name" form, which is why their setters pass
// GroupName and ChildName instead.
std::string BaseType::Name() const {
    return IsValid() ? m_objectReference->DisplayName() : std::string();
}

// Gives 0 for an invalid reference.
uint32_t BaseType::Id() const {
    return IsValid() ? m_objectReference->id : 0;
}

// The cast gives null both for no asset and for an asset that is not a group value; either way the
// result is an empty handle.
engine::Handle<OrvaneObjectReference> BaseGroupType::GroupReference() const {
    const auto* value = dynamic_cast<const OrvaneGroupValueObjectReference*>(m_objectReference.Get());
    return value ? value->GroupObjectReference() : engine::Handle<OrvaneObjectReference>();
}

// A state or switch without its group cannot be set, so it counts as invalid and its setters do
// nothing.
bool BaseGroupType::IsValid() const {
    return BaseType::IsValid() && GroupReference();
}

std::string BaseGroupType::GroupName() const {
    const auto group = GroupReference();
    return group ? group->objectName : std::string();
}

// Needs only the asset, so it still gives the name when the group is missing.
std::string BaseGroupType::ChildName() const {
    return m_objectReference ? m_objectReference->objectName : "";
}

// The start of the name picks the channel: "Music_" goes to music, "Vo_" to voice and anything
// else to sounds. Only sounds heed playerControl: "Play_Step" becomes "Play_Step_PC".
void AudioEvent::Post(GameObjectRef soundSource, TriggerSource trigger, bool playerControl) const {
    if (!IsValid()) {
        return;
    }
    const std::string name = Name();
    if (name.starts_with("Music_")) {
        AudioManager::PlayMusic(name, soundSource, trigger);
    } else if (name.starts_with("Vo_")) {
        AudioManager::PlayVoice(name, soundSource, trigger);
    } else {
        AudioManager::PlaySound(playerControl ? name + "_PC" : name, soundSource, trigger);
    }
}

// Must pick channel and name by the same rules as Post, or a sound started with "_PC" would not be
// found under its name. Music events are left alone here.
void AudioEvent::Stop(GameObjectRef soundSource, float fadeOutTime, TriggerSource trigger, bool playerControl) const {
    if (!IsValid()) {
        return;
    }
    const std::string name = Name();
    if (name.starts_with("Music_")) {
        return;
    }
    if (name.starts_with("Vo_")) {
        AudioManager::StopVoice(name, fadeOutTime, soundSource, trigger);
    } else {
        AudioManager::StopSound(playerControl ? name + "_PC" : name, soundSource, fadeOutTime, trigger);
    }
}

// Posts by id, past AudioManager and its prefix rules, so no "_PC" is added. An invalid reference
// returns 0 as the playing id. The callback and its cookie travel together as one held pair.
PlayingID AudioEvent::PostDirect(GameObjectRef object, uint32_t flags,
                                 engine::Action<uint32_t, CallbackInfo, engine::Value> callback,
                                 engine::Value cookie) const {
    if (!IsValid()) {
        return 0;
    }
    using Pair = std::pair<engine::Action<uint32_t, CallbackInfo, engine::Value>, engine::Value>;
    // Captures nothing and finds the script callback in the held value. The pointer form of
    // any_cast gives null for another type instead of throwing, and then no call is made.
    const EventCallback adaptor = [](CallbackType type, const CallbackInfo& info, const std::any& held) {
        if (const auto* pair = std::any_cast<Pair>(&held); pair && pair->first) {
            pair->first(static_cast<uint32_t>(type), info, pair->second);
        }
    };
    return SoundEngine::PostEvent(Id(), SndEngineHelper::IdOf(object), flags, callback ? adaptor : nullptr,
                                  Pair{std::move(callback), std::move(cookie)});
}

PlayingID AudioEvent::PostDirectFlags(GameObjectRef object, CallbackFlags flags,
                                      engine::Action<uint32_t, CallbackInfo, engine::Value> callback,
                                      engine::Value cookie) const {
    return PostDirect(std::move(object), flags.value, std::move(callback), std::move(cookie));
}

void AudioEvent::PostMIDI(GameObjectRef object, const std::vector<MIDIPost>& posts) const {
    if (IsValid()) {
        SoundEngine::PostMIDIOnEvent(Id(), SndEngineHelper::IdOf(object), posts);
    }
}

// Without an object the invalid object id is sent, which is how StopMIDIEverywhere reaches this
// call.
void AudioEvent::StopMIDI(GameObjectRef object) const {
    if (IsValid()) {
        SoundEngine::StopMIDIOnEvent(Id(), object ? SndEngineHelper::IdOf(object) : kInvalidGameObject);
    }
}

void AudioEvent::StopMIDIEverywhere() const {
    StopMIDI({});
}

// A stop is the Stop action on this event, so the validity test is left to ExecuteAction.
void AudioEvent::StopDirect(GameObjectRef object, int transitionDuration, CurveInterpolation curve) const {
    ExecuteAction(object, ActionOnEvent::Stop, transitionDuration, curve);
}

void AudioEvent::ExecuteAction(GameObjectRef object, ActionOnEvent action, int transitionDuration,
                               CurveInterpolation curve) const {
    if (IsValid()) {
        SoundEngine::ExecuteActionOnEvent(Id(), action, SndEngineHelper::IdOf(object), transitionDuration, curve);
    }
}

// The fade time is compared exactly, so 0.5 and 0.50001 count as different.
bool AudioEventExt::Equals(const std::shared_ptr<BaseType>& other) const {
    const auto* ext = As<AudioEventExt>(other);
    return SameReference(*this, other) && ext && ext->StopOnDisable == StopOnDisable && ext->FadeOutTime == FadeOutTime;
}

void Bank::Load(GameObjectRef source, TriggerSource trigger) {
    if (IsValid()) {
        AudioManager::LoadBank(Name(), {}, source, trigger);
    }
}

// Passes true where BankExt passes its own UseCounter.
void Bank::Unload(GameObjectRef source, TriggerSource trigger) {
    if (IsValid()) {
        AudioManager::UnloadBank(Name(), true, {}, source, trigger);
    }
}

// The events in LoadFinishEvents take no part: two references that differ only in them are equal.
bool BankExt::Equals(const std::shared_ptr<BaseType>& other) const {
    const auto* ext = As<BankExt>(other);
    return SameReference(*this, other) && ext && ext->UnloadOnDisable == UnloadOnDisable &&
           ext->UseCounter == UseCounter;
}

void BankExt::Load(GameObjectRef source, TriggerSource trigger) {
    if (!IsValid()) {
        return;
    }
    // Stays empty when there are no events to post, as in the plain Bank::Load.
    engine::Action<> finished;
    if (!LoadFinishEvents.empty()) {
        // The list, the source and the trigger are copied into the action, because loading may
        // finish after this call has returned and LoadFinishEvents may have changed by then.
        finished = engine::Action<>([events = LoadFinishEvents, source, trigger] {
            for (const auto& event : events) {
                // The list may hold empty entries, which are skipped.
                if (event) {
                    event->Post(source, trigger, false);
                }
            }
        });
    }
    AudioManager::LoadBank(Name(), std::move(finished), source, trigger);
}

void BankExt::Unload(GameObjectRef source, TriggerSource trigger) {
    if (IsValid()) {
        AudioManager::UnloadBank(Name(), UseCounter, {}, source, trigger);
    }
}

void State::SetValue(GameObjectRef source, TriggerSource trigger) const {
    if (IsValid()) {
        AudioManager::SetState(GroupName(), ChildName(), source, trigger);
    }
}

bool StateExt::Equals(const std::shared_ptr<BaseType>& other) const {
    const auto* ext = As<StateExt>(other);
    return SameReference(*this, other) && ext && ext->ResetOnDisable == ResetOnDisable;
}

// Passes the group only: which state comes back is up to AudioManager, not to the state held here.
void StateExt::Reset(GameObjectRef source, TriggerSource trigger) const {
    if (IsValid()) {
        AudioManager::ResetLastState(GroupName(), source, trigger);
    }
}

// Unlike a state, a switch is set for a target object, which goes along with the names.
void Switch::SetValue(GameObjectRef target, TriggerSource trigger) const {
    if (IsValid()) {
        AudioManager::SetSwitch(GroupName(), ChildName(), target, trigger);
    }
}

// Goes through AudioManager by name; SetValueDirect sets the same parameter by id for one object.
void RTPC::SetValue(float value, GameObjectRef target, TriggerSource trigger) const {
    if (IsValid()) {
        AudioManager::SetRTPCValue(Name(), value, target, trigger);
    }
}

void RTPC::SetValueDirect(GameObjectRef object, float value) const {
    if (IsValid()) {
        SoundEngine::SetRTPCValue(Id(), value, SndEngineHelper::IdOf(object));
    }
}

// Starts from 0 and returns that if the reference is invalid or the query writes nothing, so 0
// does not prove that the parameter was read.
float RTPC::GetValue(GameObjectRef object) const {
    float value = 0;
    if (IsValid()) {
        SoundEngine::GetRTPCValue(Id(), SndEngineHelper::IdOf(object), value);
    }
    return value;
}

void RTPC::SetGlobalValue(float value) const {
    if (IsValid()) {
        // No object is passed, which makes the value global; GetGlobalValue asks with
        // kInvalidGameObject for the same reason.
        SoundEngine::SetRTPCValue(Id(), value);
    }
}

float RTPC::GetGlobalValue() const {
    float value = 0;
    if (IsValid()) {
        SoundEngine::GetRTPCValue(Id(), kInvalidGameObject, value);
    }
    return value;
}

void Trigger::Post(GameObjectRef target, TriggerSource trigger) const {
    if (IsValid()) {
        AudioManager::PostTrigger(Name(), target, trigger);
    }
}

bool AuxBusExt::Equals(const std::shared_ptr<BaseType>& other) const {
    const auto* ext = As<AuxBusExt>(other);
    return SameReference(*this, other) && ext && ext->SendAmount == SendAmount;
}

// The bus is entered before the refresh, so that the refresh already counts it. Reset keeps the
// same order for removal.
void AuxBusExt::Set() {
    GameAudio::EmitterManager::AddAuxBus(*this);
    GameAudio::EmitterManager::RefreshGlobalAuxSends();
}

void AuxBusExt::Reset() {
    GameAudio::EmitterManager::RemoveAuxBus(*this);
    GameAudio::EmitterManager::RefreshGlobalAuxSends();
}

void BaseType::Describe(engine::ClassBuilder<BaseType>& type) {
    using engine::Saved;
    using engine::Scripted;
    // The asset is described through its getter and setter, so loading a saved value passes
    // through SetObjectReference.
    type.Property("ObjectReference", &BaseType::GetObjectReference, &BaseType::SetObjectReference, Saved | Scripted)
        .Property("OrvaneObjectType", &BaseType::GetObjectType, Scripted)
        .Property("Name", &BaseType::Name, Scripted)
        .Property("Id", &BaseType::Id, Scripted)
        .Method("IsValid", &BaseType::IsValid, Scripted)
        .Method("Equals", &BaseType::Equals, Scripted)
        .Method("GetHashCode", &BaseType::GetHashCode, Scripted)
        .Method("ToString", &BaseType::ToString, Scripted);
}

// Adds the group's names for types such as State; IsValid is described once, in the base.
void BaseGroupType::Describe(engine::ClassBuilder<BaseGroupType>& type) {
    type.Property("OrvaneObjectGroupType", &BaseGroupType::GetObjectGroupType, engine::Scripted)
        .Property("GroupName", &BaseGroupType::GroupName, engine::Scripted)
        .Property("ChildName", &BaseGroupType::ChildName, engine::Scripted);
}

void AudioEvent::Describe(engine::ClassBuilder<AudioEvent>& type) {
    using engine::Overload;
    using engine::Scripted;
    // Three methods share the name "Post" and are told apart by their parameters. A Defaults list
    // belongs to the method just before it and fills its last parameters: for StopDirect, 0 is the
    // transition duration and Linear the curve.
    type.Constructor<>()
        .Method("Post", &AudioEvent::Post, Scripted)
        .Method("Post", &AudioEvent::PostDirect, Scripted)
        .Defaults({nullptr})
        .Method("Post", &AudioEvent::PostDirectFlags, Scripted)
        .Defaults({nullptr})
        .Method("Stop", &AudioEvent::Stop, Scripted)
        .Method("Stop", &AudioEvent::StopDirect, Scripted)
        .Defaults({0, CurveInterpolation::Linear})
        .Method("ExecuteAction", &AudioEvent::ExecuteAction, Scripted)
        .Defaults({CurveInterpolation::Linear})
        .Method("PostMIDI", &AudioEvent::PostMIDI, Scripted)
        .Method("StopMIDI", &AudioEvent::StopMIDI, Scripted)
        .Method("StopMIDI", &AudioEvent::StopMIDIEverywhere, Scripted);
}

void AudioEventExt::Describe(engine::ClassBuilder<AudioEventExt>& type) {
    using engine::Saved;
    using engine::Scripted;
    type.Constructor<>()
        .Field("StopOnDisable", &AudioEventExt::StopOnDisable, Saved | Scripted)
        .Field("FadeOutTime", &AudioEventExt::FadeOutTime, Saved | Scripted);
}

void Bank::Describe(engine::ClassBuilder<Bank>& type) {
    type.Constructor<>()
        .Method("Load", &Bank::Load, engine::Scripted)
        .Method("Unload", &Bank::Unload, engine::Scripted);
}

void BankExt::Describe(engine::ClassBuilder<BankExt>& type) {
    using engine::Saved;
    using engine::Scripted;
    // These names, not the C++ member names, are what saved data and scripts go by, so a renamed
    // member should keep its string.
    type.Constructor<>()
        .Field("LoadFinishEvents", &BankExt::LoadFinishEvents, Saved | Scripted)
        .Field("UnloadOnDisable", &BankExt::UnloadOnDisable, Saved | Scripted)
        .Field("UseCounter", &BankExt::UseCounter, Saved | Scripted);
}

void State::Describe(engine::ClassBuilder<State>& type) {
    type.Constructor<>().Method("SetValue", &State::SetValue, engine::Scripted);
}

void StateExt::Describe(engine::ClassBuilder<StateExt>& type) {
    type.Constructor<>()
        .Field("ResetOnDisable", &StateExt::ResetOnDisable, engine::Saved | engine::Scripted)
        .Method("Reset", &StateExt::Reset, engine::Scripted);
}

void Switch::Describe(engine::ClassBuilder<Switch>& type) {
    type.Constructor<>().Method("SetValue", &Switch::SetValue, engine::Scripted);
}

void RTPC::Describe(engine::ClassBuilder<RTPC>& type) {
    using engine::Scripted;
    // SetValue has two forms: value, target and trigger through AudioManager, or object and value
    // straight to the engine.
    type.Constructor<>()
        .Method("SetValue", &RTPC::SetValue, Scripted)
        .Method("SetValue", &RTPC::SetValueDirect, Scripted)
        .Method("GetValue", &RTPC::GetValue, Scripted)
        .Method("SetGlobalValue", &RTPC::SetGlobalValue, Scripted)
        .Method("GetGlobalValue", &RTPC::GetGlobalValue, Scripted);
}

void Trigger::Describe(engine::ClassBuilder<Trigger>& type) {
    type.Constructor<>().Method("Post", &Trigger::Post, engine::Scripted);
}

void AuxBus::Describe(engine::ClassBuilder<AuxBus>& type) {
    type.Constructor<>();
}

void AuxBusExt::Describe(engine::ClassBuilder<AuxBusExt>& type) {
    type.Constructor<>()
        .Field("SendAmount", &AuxBusExt::SendAmount, engine::Saved | engine::Scripted)
        .Method("Set", &AuxBusExt::Set, engine::Scripted)
        .Method("Reset", &AuxBusExt::Reset, engine::Scripted);
}

void AcousticTexture::Describe(engine::ClassBuilder<AcousticTexture>& type) {
    type.Constructor<>();
}

void CallbackFlags::Describe(engine::ClassBuilder<CallbackFlags>& type) {
    // AudioEventAction is an enum without a class of its own here, so it is described along with
    // these flags.
    BRASK_ENUM(AudioEventAction, Play, Stop);
    type.Field("value", &CallbackFlags::value, engine::Saved | engine::Scripted);
}

}  // namespace Orvane::Refs

namespace GameAudio {

// Show adds the 2D suffix, Model the 3D one, and None leaves the name alone. The suffix is looked
// for anywhere in the name, not just at its end, so extending a name twice gives the same result
// as once.
std::string EventNameExpander::ExtendEventName(const std::string& name) const {
    if (suffixExtension == Suffix::Show && name.find(_suffix2D) == std::string::npos) {
        return name + _suffix2D;
    }
    if (suffixExtension == Suffix::Model && name.find(_suffix3D) == std::string::npos) {
        return name + _suffix3D;
    }
    return name;
}

// Works without regard to suffixExtension and likewise adds the suffix only if the name does not
// contain it yet.
std::string EventNameExpander::ChangePlayModeEvent(const std::string& name) const {
    return name.find(_mainPlayerModeSuffix) == std::string::npos ? name + _mainPlayerModeSuffix : name;
}

void EventNameExpander::Describe(engine::ClassBuilder<EventNameExpander>& type) {
    using engine::Saved;
    using engine::Scripted;
    BRASK_ENUM(Suffix, None, Show, Model);
    type.Constructor<>()
        .Field("suffixExtension", &EventNameExpander::suffixExtension, Saved | Scripted)
        .Field("_mainPlayerModeSuffix", &EventNameExpander::_mainPlayerModeSuffix, Scripted)
        .Field("_suffix2D", &EventNameExpander::_suffix2D, Scripted)
        .Field("_suffix3D", &EventNameExpander::_suffix3D, Scripted)
        .Method("ExtendEventName", &EventNameExpander::ExtendEventName, Scripted)
        .Method("ChangePlayModeEvent", &EventNameExpander::ChangePlayModeEvent, Scripted);
}

}  // namespace GameAudio
