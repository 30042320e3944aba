/*
 * Keeps track of the objects that emit sound: which are registered with the sound engine, which
 * need position updates, and where their reverb sends come from. Registration comes first and
 * sorts an emitter into the other lists; the refresh methods then walk those lists, and Forget
 * clears an object from them. An environment-aware object takes its sends either from the zones
 * its own collider enters or from one global set shared by all objects of that kind. Emitters that
 * play the same event can also be merged into one object with many positions.
 */
#include "audio/EmitterManager.h"

#include <algorithm>

#include "audio/AudioInitSettings.h"
#include "audio/ListenerManager.h"
#include "audio/OrvaneRefs.h"
#include "audio/SndEngineHelper.h"
#include "audio/components/AudioEmitter3D.h"
#include "audio/components/AudioListener3D.h"
#include "audio/orvane/SoundEngine.h"
#include "engine/physics/Collider.h"

namespace GameAudio {
namespace {

using Components::AudioEmitter3D;
using Components::MultiPositionEmitter;
using Orvane::SoundEngine;
using Tools::SndEngineHelper;
using GameObjectRef = engine::Handle<engine::GameObject>;

Orvane::GameObjectID Id(const GameObjectRef& object) {
    return SndEngineHelper::IdOf(object);
}

void LogFailure(Tools::AudioAction action, const GameObjectRef& object, Orvane::Result result) {
    SndEngineHelper::DebugToProfiler(Tools::Severity::Error, Tools::AudioObjectType::Emitter,
                                     Tools::AudioTriggerSource::Code, action, "", object, Orvane::ResultName(result));
}

// Events are matched with Equals, not by pointer, so emitters that hold separate objects for the
// same event still find the same entry.
auto FindMerged(const std::shared_ptr<Orvane::Refs::AudioEventExt>& event) {
    return std::ranges::find_if(EmitterManager::_multiPositionEvents,
                                [&event](const auto& entry) { return entry.first->Equals(event); });
}

}  // namespace

// Returns whether the object is registered afterwards, so a repeated call gives true and changes
// nothing. Null emitters and engine refusals give false and leave no entry behind.
bool EmitterManager::RegisterAudioObject(const EmitterRef& emitter) {
    if (!emitter) {
        return false;
    }
    // The first emitter may arrive before the sound engine is set up; initialisation must then
    // come before the registration below.
    if (!AudioInitSettings::Initialized && AudioInitSettings::Instance()->AutoInitialize) {
        AudioInitSettings::Instance()->Initialize(true);
    }
    const GameObjectRef object = emitter->GetGameObject();
    if (IsObjectRegistered(object)) {
        return true;
    }
    if (const Orvane::Result result = SoundEngine::RegisterGameObj(Id(object), object->Name());
        result != Orvane::Result::Success) {
        LogFailure(Tools::AudioAction::Register, object, result);
        return false;
    }
    // The steps from here on need the engine to know the object, as they may send its position or
    // its auxiliary sends at once.
    _registeredObjects.push_back(object);
    if (emitter->IsUpdatePosition) {
        AddPositionObject(emitter);
    }
    if (emitter->IsEnvironmentAware) {
        AddEnvironmentObject(emitter);
    }
    ListenerManager::AssignEmitterToListeners(object, emitter->IsUpdatePosition, emitter->Listeners());
    return true;
}

// Removes the object from the registration, position, environment and listener records. Position
// entries are emitters, so they are matched by their object, and those whose emitter is gone are
// swept out along the way.
void EmitterManager::Forget(const GameObjectRef& object) {
    std::erase(_registeredObjects, object);
    std::erase_if(_positionObjects,
                  [&object](const EmitterRef& emitter) { return !emitter || emitter->GetGameObject() == object; });
    std::erase(_environmentObjectsByListener, object);
    _environmentObjectsByEmitter.erase(object);
    ListenerManager::RemoveEmitterFromListeners(object);
}

void EmitterManager::UnregisterAudioObject(const EmitterRef& emitter) {
    if (!AudioInitSettings::Initialized || !emitter) {
        return;
    }
    const GameObjectRef object = emitter->GetGameObject();
    if (const Orvane::Result result = SoundEngine::UnregisterGameObj(Id(object)); result != Orvane::Result::Success) {
        // A merged emitter's object was unregistered by the merge: its entries must go all the same.
        LogFailure(Tools::AudioAction::Unregister, object, result);
    }
    Forget(object);
}

// Moves the player-control mark to the emitters under the new player. Old marks are cleared first,
// so an emitter that sits under both the old and the new player ends up marked. An empty player
// only clears.
void EmitterManager::SetPlayer(GameObjectRef player) {
    if (player == _player) {
        return;
    }
    _player = player;
    for (const EmitterRef& emitter : _positionObjects) {
        if (emitter) {
            emitter->UnderPlayerControl = false;
        }
    }
    if (!player) {
        return;
    }
    for (const auto& emitter : player->GetComponentsInChildren<AudioEmitter3D>()) {
        if (emitter) {
            emitter->UnderPlayerControl = true;
        }
    }
}

void EmitterManager::AddPositionObject(const EmitterRef& emitter) {
    if (!emitter || std::ranges::count(_positionObjects, emitter) > 0) {
        return;
    }
    // An emitter that never moves gets its position once, here, and stays out of the list that
    // RefreshPositions walks.
    if (emitter->m_updateFrequency == UpdateFrequency::Never) {
        emitter->SetObjectPosition();
        return;
    }
    _positionObjects.push_back(emitter);
}

// The size is read again at each step, so an emitter added during the pass is still updated in it.
// Destroyed and inactive ones are passed over but keep their place.
void EmitterManager::RefreshPositions() {
    // By index: an update may register further emitters.
    for (size_t i = 0; i < _positionObjects.size(); ++i) {
        if (AudioEmitter3D* emitter = _positionObjects[i].Get(); emitter && emitter->IsActiveAndEnabled()) {
            emitter->UpdatePosition();
        }
    }
}

void EmitterManager::StopAll3DSounds() {
    for (const EmitterRef& emitter : _positionObjects) {
        if (emitter) {
            SoundEngine::StopAll(Id(emitter->GetGameObject()));
        }
    }
}

bool EmitterManager::IsObjectRegistered(const GameObjectRef& object) {
    return object && std::ranges::count(_registeredObjects, object) > 0;
}

// The first emitter is the one at the front of the merged list. When it leaves, the next one takes
// over that role.
bool EmitterManager::IsFirstMultiPosEmitter(const std::shared_ptr<Orvane::Refs::AudioEventExt>& event,
                                            const GameObjectRef& object) {
    const auto found = FindMerged(event);
    return found != _multiPositionEvents.end() && found->second && !found->second->Emitters.empty() &&
           found->second->Emitters.front() == object;
}

// Gives the object that stands for all emitters of the event, or an empty handle if the event has
// not been merged.
GameObjectRef EmitterManager::GetActualMultiPosEmitter(const std::shared_ptr<Orvane::Refs::AudioEventExt>& event) {
    const auto found = FindMerged(event);
    return found != _multiPositionEvents.end() && found->second ? GameObjectRef(found->second->GetGameObject())
                                                                : GameObjectRef();
}

// Sends the whole list each time, so the merged object's positions follow both joins and
// departures. Destroyed objects are left out.
void EmitterManager::SendPositions(const MultiPositionEmitter& merged, Orvane::MultiPositionType type) {
    std::vector<Orvane::SoundPosition> positions;
    for (const GameObjectRef& object : merged.Emitters) {
        if (object) {
            const engine::Transform& transform = *object->GetTransform();
            positions.push_back({transform.Position(), transform.Forward(), transform.Up()});
        }
    }
    SoundEngine::SetMultiplePositions(Id(merged.GetGameObject()), positions, type);
}

// Replaces the emitter's own sound object with one shared object for each of its events. If A, B
// and C play the same event, the first call creates the object and the next two only add a
// position, so the engine handles one object with three positions.
void EmitterManager::RegisterMultiPositionEmitter(const EmitterRef& emitterSound) {
    if (!emitterSound) {
        return;
    }
    const GameObjectRef own = emitterSound->GetGameObject();
    // The merged object speaks for this emitter from now on. Its entry in _registeredObjects
    // stays, and UnregisterAudioObject removes it later.
    SoundEngine::UnregisterGameObj(Id(own));
    for (const auto& event : emitterSound->GetEvents()) {
        if (!event) {
            continue;
        }
        auto found = FindMerged(event);
        if (found == _multiPositionEvents.end()) {
            const GameObjectRef object = engine::GameObject::Create(event->Name() + "(MultiPos Emitter)");
            const auto merged = object->AddComponent<MultiPositionEmitter>();
            _multiPositionEvents.emplace_back(event, merged);
            _registeredObjects.push_back(object);
            // The search had ended at end(), so the iterator is pointed at the entry just added.
            found = _multiPositionEvents.end() - 1;
        }
        MultiPositionEmitter& merged = *found->second;
        // Registering the same emitter again adds no second position, but the positions are still
        // sent anew.
        if (std::ranges::count(merged.Emitters, own) == 0) {
            merged.Emitters.push_back(own);
        }
        SendPositions(merged, emitterSound->GetMultiPositionType());
    }
}

// Takes the emitter out of each of its merged events. While others remain, the shorter list is
// sent; the last one to leave takes the merged object with it.
void EmitterManager::UnregisterMultiPositionEmitter(const EmitterRef& emitterSound) {
    if (!emitterSound) {
        return;
    }
    const GameObjectRef own = emitterSound->GetGameObject();
    for (const auto& event : emitterSound->GetEvents()) {
        // A null event is treated like one that was never merged.
        const auto found = event ? FindMerged(event) : _multiPositionEvents.end();
        if (found == _multiPositionEvents.end()) {
            continue;
        }
        // Copied out of the entry, because the erase further down ends the entry while its object
        // is still needed.
        const auto merged = found->second;
        if (!merged) {
            _multiPositionEvents.erase(found);
            continue;
        }
        std::erase(merged->Emitters, own);
        if (!merged->Emitters.empty()) {
            SendPositions(*merged, emitterSound->GetMultiPositionType());
            continue;
        }
        const GameObjectRef object = merged->GetGameObject();
        // Sound stops while the engine still knows the object, and the object is destroyed last,
        // since its id is worked out from it. By then no list refers to it.
        SoundEngine::StopAll(Id(object));
        std::erase(_registeredObjects, object);
        SoundEngine::UnregisterGameObj(Id(object));
        _multiPositionEvents.erase(found);
        engine::DestroyImmediate(object.Get());
    }
}

// Decides where the object's reverb sends come from: its own zones, or the global set.
void EmitterManager::AddEnvironmentObject(const EmitterRef& emitter) {
    if (!emitter) {
        return;
    }
    const GameObjectRef object = emitter->GetGameObject();
    bool byEmitter = false;
    switch (emitter->m_environmentSource) {
        case EnvironmentSource::AutoDetect:
            // Zones are entered and left through the object's collider, so without one the object
            // could not collect any and uses the global sends.
            byEmitter = static_cast<bool>(object->GetComponent<engine::Collider>());
            break;
        case EnvironmentSource::Global:
            byEmitter = false;
            break;
        case EnvironmentSource::OwnObject:
            byEmitter = true;
            break;
    }
    if (byEmitter) {
        // An object that is already tracked keeps its data, and with it the zones it is in.
        _environmentObjectsByEmitter.try_emplace(object);
        return;
    }
    if (std::ranges::count(_environmentObjectsByListener, object) > 0) {
        return;
    }
    _environmentObjectsByListener.push_back(object);
    // The check is needed because first(1) on an empty span is undefined.
    if (!_auxSendArray.empty()) {
        // Only the first global send, until the next global refresh.
        SoundEngine::SetGameObjectAuxSendValues(Id(object), std::span(_auxSendArray).first(1));
    }
}

bool EmitterManager::IsEnvironmentAware(const GameObjectRef& object) {
    return object && _environmentObjectsByEmitter.contains(object);
}

// Zone events also arrive for objects that do not track zones themselves; the lookup gives null
// for those and the event is ignored.
void EmitterManager::EnterReverbZone(engine::Collider& zoneCollider, engine::Collider& objectCollider) {
    if (auto* data = _environmentObjectsByEmitter.TryGet(objectCollider.GetGameObject())) {
        data->AddReverbZone(zoneCollider, objectCollider);
    }
}

void EmitterManager::ExitReverbZone(engine::Collider& zoneCollider, engine::Collider& objectCollider) {
    if (auto* data = _environmentObjectsByEmitter.TryGet(objectCollider.GetGameObject())) {
        data->RemoveReverbZone(zoneCollider, objectCollider);
    }
}

// Dead objects are collected first and erased after the walk, since erasing inside it would
// disturb the iteration.
void EmitterManager::RefreshEnvironments() {
    // An object destroyed without unregistering is dropped, so that the emitters after it keep their sends fresh.
    std::vector<GameObjectRef> gone;
    for (auto& [object, data] : _environmentObjectsByEmitter) {
        if (!object) {
            gone.push_back(object);
            continue;
        }
        data.UpdateAuxSend(object, object->GetTransform()->Position());
    }
    for (const GameObjectRef& object : gone) {
        _environmentObjectsByEmitter.erase(object);
    }
}

// Null for an object that uses the global sends or is not environment-aware. The pointer leads
// into the map, so it must not be kept beyond the entry's life.
const AudioObjectEnvironmentData* EmitterManager::EnvironmentOf(const GameObjectRef& object) {
    return _environmentObjectsByEmitter.TryGet(object);
}

// Records the bus without sending anything, so that a batch needs just one refresh. _activeSends
// holds all requested buses, _auxSendArray only those that fit: one bus beyond the limit is
// remembered but not heard until a place is free. A bus that is already known keeps its first
// level.
void EmitterManager::AddAuxBus(const Orvane::Refs::AuxBusExt& bus) {
    const uint32_t id = bus.Id();
    if (_activeSends.contains(id) || std::ranges::count(_auxSendArray, id, &Orvane::AuxSendValue::auxBus) > 0) {
        return;
    }
    if (_auxSendArray.size() < Orvane::kMaxAuxSends) {
        _auxSendArray.push_back({Orvane::kInvalidGameObject, id, bus.SendAmount});
    }
    _activeSends[id] = bus.SendAmount;
}

void EmitterManager::AddAuxBuses(const std::vector<std::shared_ptr<Orvane::Refs::AuxBusExt>>& buses) {
    for (const auto& bus : buses) {
        if (bus) {
            AddAuxBus(*bus);
        }
    }
    RefreshGlobalAuxSends();
}

void EmitterManager::RemoveAuxBus(const Orvane::Refs::AuxBusExt& bus) {
    _activeSends.erase(bus.Id());
    RefillAuxSends();
    RefreshGlobalAuxSends();
}

// Erases the whole batch before the refill, so a bus about to be removed cannot take a freed
// place, and the objects get one update.
void EmitterManager::RemoveAuxBuses(const std::vector<std::shared_ptr<Orvane::Refs::AuxBusExt>>& buses) {
    for (const auto& bus : buses) {
        if (bus) {
            _activeSends.erase(bus->Id());
        }
    }
    RefillAuxSends();
    RefreshGlobalAuxSends();
}

void EmitterManager::RefillAuxSends() {
    // A send that found no place before takes the one that a removal freed.
    _auxSendArray.clear();
    for (const auto& [id, level] : _activeSends) {
        if (_auxSendArray.size() >= Orvane::kMaxAuxSends) {
            break;
        }
        _auxSendArray.push_back({Orvane::kInvalidGameObject, id, level});
    }
}

// An empty array is sent as well, so that removing the last bus reaches the objects too.
void EmitterManager::RefreshGlobalAuxSends() {
    for (const GameObjectRef& object : _environmentObjectsByListener) {
        if (object) {
            SoundEngine::SetGameObjectAuxSendValues(Id(object), _auxSendArray);
        }
    }
}

void EmitterManager::Describe(engine::ClassBuilder<EmitterManager>& type) {
    using engine::Scripted;
    // Player is exposed as a property, so an assignment from a script passes through SetPlayer and
    // updates the emitters' marks.
    type.Property("Player", &GetPlayer, &SetPlayer, Scripted)
        .Method("RegisterAudioObject", &RegisterAudioObject, Scripted)
        .Method("UnregisterAudioObject", &UnregisterAudioObject, Scripted)
        .Method("AddPositionObject", &AddPositionObject, Scripted)
        .Method("StopAll3DSounds", &StopAll3DSounds, Scripted)
        .Method("IsObjectRegistered", &IsObjectRegistered, Scripted)
        .Method("IsEnvironmentAware", &IsEnvironmentAware, Scripted)
        .Method("RefreshGlobalAuxSends", &RefreshGlobalAuxSends, Scripted);
}

}  // namespace GameAudio
