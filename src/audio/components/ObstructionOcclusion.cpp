/*
 * Estimates how far the world blocks sound on its way to listeners and hands the result to the
 * Orvane sound engine. The shared base keeps one value per tracked listener. In a frame it settles
 * whom to track, casts rays when its timer is due to set new targets, then fades the values and
 * passes on those that moved. The emitter version listens to either the spatial listener or the
 * slots its emitter names, and uses revision counters to skip steps with nothing to do. The room
 * connector version uses the spatial listener alone. A separate component at the end switches
 * fixed values by distance, without rays.
 */
#include "audio/components/ObstructionOcclusion.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "audio/ListenerManager.h"
#include "audio/SndEngineHelper.h"
#include "audio/SpatialAudioManager.h"
#include "audio/components/AudioEmitter3D.h"
#include "audio/components/AudioListener3D.h"
#include "audio/components/SpatialAudio.h"
#include "audio/orvane/SoundEngine.h"
#include "core/Debugger.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace GameAudio::Components {
namespace {

/// Nearer than this, `SndEmitterObstructionOcclusion` blocks.
constexpr float kSwitchDistance = 15;

/// Equal texts. Listener strings are a character or two, for which this beats a call into the C library.
bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

/// The slot object of a listener component's slot, which the sound engine knows as the listener.
engine::Handle<engine::GameObject> SlotObjectOf(const AudioListener3D& listener) {
    const auto& slots = ListenerManager::_listenerMappings;
    // An index past the end of the mappings gives an empty handle instead of reading outside them.
    return listener.Index < slots.size() ? slots[listener.Index].SlotObject : engine::Handle<engine::GameObject>();
}

/// The listener component of the spatial audio listener; none without one.
AudioObstructionOcclusion::ListenerRef SpatialListener() {
    const auto& spatial = SpatialAudioManager::SpatialAudioListener;
    // The spatial listener may be unset or no longer valid; both end as an empty handle, which the
    // single-listener update ignores.
    if (!spatial || !spatial->IsValid()) {
        return {};
    }
    return spatial->m_audioListener3D;
}

}  // namespace

bool ObstructionOcclusionValue::Update(float fadeTime) {
    if (engine::Mathf::Approximately(TargetValue, CurrentValue)) {
        return false;
    }
    // The step below divides by the fade time, so 0 is refused and the value stays where it is.
    if (fadeTime == 0) {
        Debugger::LogError("ObstructionOcclusionValue Update fadeTime == 0");
        return false;
    }
    const float direction = TargetValue > CurrentValue ? 1.0f : -1.0f;
    // The clamp is to the whole range, not to the target. That is enough because `CastRays` sets
    // targets of 0, 1 or the current value itself, so an overshoot can only be past 0 or 1.
    CurrentValue = std::clamp(CurrentValue + direction * engine::Time::DeltaTime() / fadeTime, 0.0f, 1.0f);
    return true;
}

// Merges the list into the tracked values instead of rebuilding them, so a listener that stays
// keeps its fade. Tracking A and B and given B and C, it appends C at 0, then drops A and leaves
// B's value alone. A listener listed twice is still tracked once.
void AudioObstructionOcclusion::UpdateObstructionOcclusionValues(const std::vector<ListenerRef>& listenerList) {
    // Most frames track the same listeners as the last.
    if (std::ranges::equal(listenerList, _obstructionOcclusionValues, {}, {}, &ValueEntry::first)) {
        return;
    }
    // Subclasses compare this number to learn that the tracked set was touched, so it must rise on
    // every path that gets past the check above.
    ++_valuesRevision;
    for (const ListenerRef& listener : listenerList) {
        const auto tracked = std::ranges::find(_obstructionOcclusionValues, listener, &ValueEntry::first);
        if (tracked == _obstructionOcclusionValues.end()) {
            _obstructionOcclusionValues.emplace_back(listener, ObstructionOcclusionValue());
        }
    }
    for (const auto& [listener, value] : _obstructionOcclusionValues) {
        if (std::ranges::find(listenerList, listener) == listenerList.end()) {
            // Erasing here would invalidate the iteration over the same vector, so the leavers are
            // collected first and erased afterwards.
            _listenersToRemove.push_back(listener);
        }
    }
    RemoveListed();
}

void AudioObstructionOcclusion::UpdateObstructionOcclusionValues(const ListenerRef& listener) {
    // An empty handle leaves the tracked listeners and their values as they were; it does not
    // clear them.
    if (!listener) {
        return;
    }
    // The usual case of an unchanged listener returns before a temporary vector has to be built.
    if (_obstructionOcclusionValues.size() == 1 && _obstructionOcclusionValues.front().first == listener) {
        return;
    }
    UpdateObstructionOcclusionValues(std::vector<ListenerRef>{listener});
}

void AudioObstructionOcclusion::RemoveListed() {
    for (const ListenerRef& listener : _listenersToRemove) {
        std::erase_if(_obstructionOcclusionValues, [&](const auto& entry) { return entry.first == listener; });
    }
    // The list is a member that is reused, so it must be empty again before the next change of
    // listeners adds to it.
    _listenersToRemove.clear();
}

void AudioObstructionOcclusion::InitIntervalsAndFadeRates() {
    // The timer starts somewhere within the interval. With an interval of 1 and a start of 0.7,
    // the first cast comes a little over 0.3 s later.
    _updateTimeStamp = engine::Random::Range(0.0f, UpdateInterval);
}

void AudioObstructionOcclusion::CastRays() {
    if (_updateTimeStamp > UpdateInterval) {
        // Subtracting keeps the overshoot, so the average rate holds: a timer at 1.01 with an
        // interval of 1 goes on from 0.01, not from 0. One call casts at most one round, however
        // far the timer has run ahead.
        _updateTimeStamp -= UpdateInterval;
        const engine::Vector3 origin = GetTransform()->Position();
        for (auto& [listener, value] : _obstructionOcclusionValues) {
            // A tracked listener can end between two updates of the list; its entry is passed over
            // here because its transform is needed below.
            if (!listener) {
                continue;
            }
            const engine::Vector3 towards = listener->GetTransform()->Position() - origin;
            const float distance = towards.Magnitude();
            if (MaxDistance > 0 && distance > MaxDistance) {
                // Beyond the limit no ray is cast, and the value freezes at what it is now. A fade
                // caught at 0.4 stays at 0.4 until a later cast finds the listener in range again.
                value.TargetValue = value.CurrentValue;
                continue;
            }
            // The ray is only as long as the gap to the listener, so things behind the listener do
            // not count. `LayerMask` limits what can block.
            value.TargetValue = engine::Physics::Raycast(origin, towards, distance, LayerMask) ? 1.0f : 0.0f;
        }
        // Targets may have moved, so the fade step has to look at the values again. Without this,
        // `FadeValues` would return at once and the new targets would have no effect.
        _isSettled = false;
    }
    _updateTimeStamp += engine::Time::DeltaTime();
}

// The order matters: a listener added this frame can be reached by this frame's cast, and a target
// set by the cast starts fading in the same frame.
void AudioObstructionOcclusion::Update() {
    UpdateObstructionOcclusionValuesForListeners();
    CastRays();
    FadeValues();
}

void AudioObstructionOcclusion::FadeValues() {
    // Only a cast moves a target, and a value that reached its target stays there, so most frames have nothing to do.
    if (_isSettled) {
        return;
    }
    bool isSettled = true;
    for (auto& [listener, value] : _obstructionOcclusionValues) {
        if (value.Update(FadeTime)) {
            SetObstructionOcclusion(listener, value);
        }
        // Checked after the move, so the frame in which the last value arrives already marks the
        // component as settled. One value still on its way keeps all of them being stepped.
        isSettled = isSettled && engine::Mathf::Approximately(value.TargetValue, value.CurrentValue);
    }
    _isSettled = isSettled;
}

void EmitterObstructionOcclusion::Awake() {
    _emitter = GetComponent<AudioEmitter3D>();
    _hasEmitter = static_cast<bool>(_emitter);
    // `_hasEmitter` is only trusted while this revision stands, so the two are always taken
    // together.
    _emitterRevision = AudioEmitter3D::ListenersRevision();
    InitIntervalsAndFadeRates();
}

void EmitterObstructionOcclusion::Update() {
    // An emitter that ends moves the emitters' revision, so whether it lives need only be asked again then.
    if (_emitterRevision != AudioEmitter3D::ListenersRevision()) {
        _emitterRevision = AudioEmitter3D::ListenersRevision();
        _hasEmitter = static_cast<bool>(_emitter);
    }
    if (!_hasEmitter) {
        return;
    }
    // The base's frame, with this class's own steps called directly where they have something to do: a sound scene
    // runs many of these each frame.
    if (!IsSteady()) {
        UpdateObstructionOcclusionValuesForListeners();
    }
    // `StepRays` advances the timer itself when no cast is due, just as `CastRays` would, so the
    // rhythm is the same as in the base's `Update`.
    StepRays();
    StepFades();
}

// Under spatial audio this is false, so the spatial listener is asked for again each frame; it has
// no revision here to compare. Otherwise all three counters must match: the emitters' texts, the
// slots' listeners and this component's own tracked values.
bool EmitterObstructionOcclusion::IsSteady() const {
    return !SpatialAudioManager::IsSpatialAudioActive() && _hasParsed && _isTrackingNamed &&
           _textsRevision == AudioEmitter3D::ListenersRevision() &&
           _listenersVersion == ListenerManager::ListenersVersion() && _trackedRevision == ValuesRevision();
}

void EmitterObstructionOcclusion::UpdateObstructionOcclusionValuesForListeners() {
    if (SpatialAudioManager::IsSpatialAudioActive()) {
        // The values stop following the named list. Clearing this makes them return to it when
        // spatial audio ends, even if neither texts nor slots changed in the meantime.
        _isTrackingNamed = false;
        UpdateObstructionOcclusionValues(SpatialListener());
        return;
    }
    bool isFresh = false;
    const std::vector<ListenerRef>& listeners = NamedListeners(isFresh);
    // The values already track these listeners unless the list is new or something else changed the values.
    if (isFresh || !_isTrackingNamed || _trackedRevision != ValuesRevision()) {
        UpdateObstructionOcclusionValues(listeners);
        _isTrackingNamed = true;
        // Read after the update, which raises the revision itself; an earlier reading would make
        // the next frame look like an outside change.
        _trackedRevision = ValuesRevision();
    }
}

const std::vector<AudioObstructionOcclusion::ListenerRef>& EmitterObstructionOcclusion::NamedListeners(bool& isFresh) {
    // Texts and slots change far less often than frames go by.
    isFresh = !_hasParsed || _textsRevision != AudioEmitter3D::ListenersRevision() ||
              _listenersVersion != ListenerManager::ListenersVersion();
    if (!isFresh) {
        return _listeners;
    }
    _textsRevision = AudioEmitter3D::ListenersRevision();
    _listenersVersion = ListenerManager::ListenersVersion();
    // Update has made sure of the emitter this frame.
    const std::string& listeners = _emitter.Get()->Listeners();
    // The parse is skipped when only the slots' listeners changed. `_hasParsed` covers the first
    // call, when an empty text would otherwise match the still empty `_parsedListeners`.
    if (!_hasParsed || !SameText(listeners, _parsedListeners)) {
        _parsedListeners = listeners;
        _hasParsed = true;
        _slots.clear();
        // The view points into the member copy, which stays put during the loop. For "0,2" it
        // hands "0" and then "2" to `SlotOf`, and pieces that give no slot are left out.
        std::string_view rest = _parsedListeners;
        while (true) {
            const size_t comma = rest.find(',');
            if (const std::optional<uint8_t> slot = ListenerManager::SlotOf(rest.substr(0, comma))) {
                _slots.push_back(*slot);
            }
            // The last piece has no comma after it. `substr` has already taken all of it, and
            // `comma + 1` would wrap round to 0 and never end the loop.
            if (comma == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(comma + 1);
        }
    }
    _listeners.clear();
    const auto& mappings = ListenerManager::_listenerMappings;
    for (const uint8_t slot : _slots) {
        // `_slots` can outlive a change of the mappings, so each slot is checked against their
        // present size.
        if (slot >= mappings.size()) {
            continue;
        }
        const auto& candidates = mappings[slot].Listeners;
        // A slot can hold several listeners; the last one in its list that still lives is taken,
        // and a slot with none adds nothing.
        for (auto listener = candidates.rbegin(); listener != candidates.rend(); ++listener) {
            if (*listener) {
                _listeners.push_back(*listener);
                break;
            }
        }
    }
    return _listeners;
}

// The engine call is chosen at each send, so a switch of spatial audio takes effect with the next
// value that moves. In the named mode the value is sent for one pair of emitter and listener.
void EmitterObstructionOcclusion::SetObstructionOcclusion(const ListenerRef& listener,
                                                          const ObstructionOcclusionValue& value) {
    const Orvane::GameObjectID self = Tools::SndEngineHelper::IdOf(GetGameObject());
    if (SpatialAudioManager::IsSpatialAudioActive()) {
        // This call takes no listener, so it goes out even if the tracked one has ended, whereas
        // the other branch needs it to find its slot object.
        Orvane::SoundEngine::SetEmitterObstructionAndOcclusion(self, value.CurrentValue, 0);
    } else if (listener) {
        Orvane::SoundEngine::SetObjectObstructionAndOcclusion(
            self, Tools::SndEngineHelper::IdOf(SlotObjectOf(*listener)), 0, value.CurrentValue);
    }
}

void AudioRoomConnectorObstruction::Awake() {
    InitIntervalsAndFadeRates();
    _connector = GetComponent<AudioRoomConnector>();
}

// Without a spatial listener the update does nothing, so the last tracked one stays with its
// value.
void AudioRoomConnectorObstruction::UpdateObstructionOcclusionValuesForListeners() {
    UpdateObstructionOcclusionValues(SpatialListener());
}

void AudioRoomConnectorObstruction::SetObstructionOcclusion(const ListenerRef& /*listener*/,
                                                            const ObstructionOcclusionValue& value) {
    // The portal's id is only read from a connector that lives and is valid. Until then the values
    // go on fading but are not sent.
    if (_connector && _connector->IsValid()) {
        Orvane::SoundEngine::SetPortalObstructionAndOcclusion(_connector->PortalId(), value.CurrentValue, 0);
    }
}

void ObstructionOcclusionValue::Describe(engine::ClassBuilder<ObstructionOcclusionValue>& type) {
    type.Field("CurrentValue", &ObstructionOcclusionValue::CurrentValue, engine::Scripted)
        .Field("TargetValue", &ObstructionOcclusionValue::TargetValue, engine::Scripted)
        .Method("Update", &ObstructionOcclusionValue::Update, engine::Scripted);
}

void AudioObstructionOcclusion::Describe(engine::ClassBuilder<AudioObstructionOcclusion>& type) {
    using engine::Saved;
    using engine::Scripted;
    using Self = AudioObstructionOcclusion;
    // `UpdateObstructionOcclusionValues` is registered twice under one name; the casts pick the
    // overload, which its bare address would leave ambiguous.
    type.Field("FadeTime", &Self::FadeTime, Saved | Scripted)
        .Field("LayerMask", &Self::LayerMask, Saved | Scripted)
        .Field("MaxDistance", &Self::MaxDistance, Saved | Scripted)
        .Field("UpdateInterval", &Self::UpdateInterval, Saved | Scripted)
        .Method("UpdateObstructionOcclusionValues",
                static_cast<void (Self::*)(const std::vector<ListenerRef>&)>(&Self::UpdateObstructionOcclusionValues),
                Scripted)
        .Method("UpdateObstructionOcclusionValues",
                static_cast<void (Self::*)(const ListenerRef&)>(&Self::UpdateObstructionOcclusionValues), Scripted)
        .Field("_updateTimeStamp", &Self::_updateTimeStamp, Scripted | engine::ReadOnly)
        .Method("InitIntervalsAndFadeRates", &Self::InitIntervalsAndFadeRates, Scripted)
        .Method("CastRays", &Self::CastRays, Scripted)
        .Method("UpdateObstructionOcclusionValuesForListeners", &Self::UpdateObstructionOcclusionValuesForListeners,
                Scripted)
        .Method("SetObstructionOcclusion", &Self::SetObstructionOcclusion, Scripted);
}

void EmitterObstructionOcclusion::Describe(engine::ClassBuilder<EmitterObstructionOcclusion>& type) {
    type.Field("_emitter", &EmitterObstructionOcclusion::_emitter, engine::Scripted | engine::ReadOnly);
}

void AudioRoomConnectorObstruction::Describe(engine::ClassBuilder<AudioRoomConnectorObstruction>& type) {
    type.Field("_connector", &AudioRoomConnectorObstruction::_connector, engine::Scripted | engine::ReadOnly);
}

}  // namespace GameAudio::Components

void SndEmitterObstructionOcclusion::Start() {
    _emitter = GetComponent<GameAudio::Components::SpatialAudioEmitter>();
    _defaultListener = GameAudio::ListenerManager::GetDefaultListener();
}

void SndEmitterObstructionOcclusion::Update() {
    using GameAudio::Tools::SndEngineHelper;
    // The lookup is repeated each frame until a listener turns up for slot "0", so this component
    // may start before it.
    if (!_listener) {
        _listener = GameAudio::ListenerManager::GetListener("0");
        if (!_listener) {
            return;
        }
    }
    // Without a spatial emitter on this object, the object itself serves as the source.
    const engine::Handle<engine::GameObject> emitter = _emitter ? _emitter->GetGameObject() : GetGameObject();
    _distance = engine::Vector3::Distance(emitter->GetTransform()->Position(), _listener->GetTransform()->Position());
    const Orvane::GameObjectID self = SndEngineHelper::IdOf(emitter);
    const Orvane::GameObjectID listener = SndEngineHelper::IdOf(_defaultListener);
    // The switch is sharp and its edge is outside: at 14.9 the set values apply, at exactly 15
    // both are cleared.
    if (_distance < GameAudio::Components::kSwitchDistance) {
        Orvane::SoundEngine::SetObjectObstructionAndOcclusion(self, listener, obstructionValue, occlusionValue);
        engine::Log::Warning(fmt::format("{}  {}{}", _distance, obstructionValue, occlusionValue));
    } else {
        Orvane::SoundEngine::SetObjectObstructionAndOcclusion(self, listener, 0, 0);
    }
}

void SndEmitterObstructionOcclusion::Describe(engine::ClassBuilder<SndEmitterObstructionOcclusion>& type) {
    using engine::ReadOnly;
    using engine::Saved;
    using engine::Scripted;
    using Self = SndEmitterObstructionOcclusion;
    // Only the two values are saved; the distance and the handles are worked out while running,
    // and scripts can only read them.
    type.Field("_distance", &Self::_distance, Scripted | ReadOnly)
        .Field("_emitter", &Self::_emitter, Scripted | ReadOnly)
        .Field("_defaultListener", &Self::_defaultListener, Scripted | ReadOnly)
        .Field("_listener", &Self::_listener, Scripted | ReadOnly)
        .Field("obstructionValue", &Self::obstructionValue, Saved | Scripted)
        .Field("occlusionValue", &Self::occlusionValue, Saved | Scripted);
}
