/*
 * Describes the acoustic space of a scene to the sound engine: rooms, the portals that join them,
 * reflecting meshes, and the emitters and listeners that move among them. Rooms, reflectors,
 * emitters and listeners are added in `OnEnable` and taken out in `OnDisable`, while a portal is
 * sent again with its enabled flag changed. Room triggers tell the spatial handlers of an entering
 * or leaving object, and those handlers decide where the object is placed. A connector caches the
 * ids of its two rooms, so any change to its room list must be followed by `ComputeIds` before the
 * portal is sent.
 */
#include "audio/components/SpatialAudio.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "audio/OrvaneRefs.h"
#include "audio/SndEngineHelper.h"
#include "audio/SpatialAudioManager.h"
#include "audio/components/AudioListener3D.h"
#include "audio/orvane/SoundEngine.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace GameAudio::Components {
namespace {

using engine::Handle;
using engine::Vector3;
using Orvane::SoundEngine;
using Tools::SndEngineHelper;

/// Every enabled spatial handler on the object and below it.
std::vector<Handle<SndSpatialHandler>> SpatialHandlersOf(const Handle<engine::GameObject>& object) {
    std::vector<Handle<SndSpatialHandler>> handlers;
    for (const auto& handler : object->GetComponentsInChildren<SndSpatialHandler>()) {
        // A disabled handler takes no part in room changes, so the triggers of a room pass it by.
        if (handler && handler->IsEnabled()) {
            handlers.push_back(handler);
        }
    }
    return handlers;
}

/// Instance ids are unique in a run; the tag keeps portals and geometry apart from scene objects.
uint64_t EngineId(const engine::Object& object, uint64_t tag) {
    // The tag fills the upper 32 bits and the instance id the lower 32. The cast to unsigned keeps
    // a negative id from spreading its sign into the tag: tag 2 with id 5 gives 0x200000005, and
    // tag 2 with id -1 gives 0x2FFFFFFFF.
    return (tag << 32) | static_cast<uint32_t>(object.InstanceId());
}

constexpr uint64_t kPortalTag = 2;
constexpr uint64_t kGeometryTag = 3;
constexpr float kRoomToneFade = 0.5f;
// Triangle corners are 16-bit indices, so 65536 positions, numbered 0 to 65535, are the most that
// a geometry can address.
constexpr size_t kMaxGeometryVertices = 65536;

}  // namespace

// Both references start out set, but they are fields that scripts can replace, so their users
// below still test them for null.
AudioRoom::AudioRoom()
    : RoomReverb(std::make_shared<Orvane::Refs::AuxBusExt>()),
      RoomToneEvent(std::make_shared<Orvane::Refs::AudioEventExt>()) {}

// The id comes from the game object and not from this component, so it is the object that
// identifies a room to the connectors.
Orvane::RoomID AudioRoom::GetId() const {
    return SndEngineHelper::IdOf(GetGameObject());
}

// The parameters are a snapshot: a later change to the fields or a turn of the object reaches the
// sound engine only when the room is enabled again. Without a reverb bus, both the bus id and its
// level are sent as 0.
void AudioRoom::OnEnable() {
    SndTriggerHandler::OnEnable();
    Orvane::RoomParams params;
    params.up = GetTransform()->Up();
    params.front = GetTransform()->Forward();
    params.reverbAuxBus = RoomReverb ? RoomReverb->Id() : 0;
    params.reverbLevel = RoomReverb ? RoomReverb->SendAmount : 0;
    params.wallOcclusion = WallOcclusion;
    params.roomGameObjAuxSendLevelToSelf = RoomToneAuxSend;
    // The room's object needs to stay registered only when there is a tone to post on it.
    params.roomGameObjKeepRegistered = RoomToneEvent && RoomToneEvent->IsValid();
    SpatialAudioManager::AddRoom(params, GetGameObject());
}

void AudioRoom::OnDisable() {
    SndTriggerHandler::OnDisable();
    SpatialAudioManager::RemoveRoom(GetGameObject());
}

// The handlers learn of the room before its tone starts. The base's trigger handling is not
// called, so its tag matching plays no part here, and the tone is posted on the room's own object,
// not on the one that entered.
void AudioRoom::OnTriggerEnter(engine::Collider& other) {
    for (const auto& handler : SpatialHandlersOf(other.GetGameObject())) {
        handler->EnterRoom(Handle<AudioRoom>(this));
    }
    if (SetOn == TriggerCondition::TriggerEnterExit) {
        Activate(GetGameObject());
    }
}

// Mirrors the entry: the handlers leave the room first, then the tone is stopped on the same
// object that it was posted on.
void AudioRoom::OnTriggerExit(engine::Collider& other) {
    for (const auto& handler : SpatialHandlersOf(other.GetGameObject())) {
        handler->ExitRoom(Handle<AudioRoom>(this));
    }
    if (SetOn == TriggerCondition::TriggerEnterExit) {
        Deactivate(GetGameObject());
    }
}

void AudioRoom::Activate(Handle<engine::GameObject> source) {
    if (RoomToneEvent) {
        RoomToneEvent->Post(source, Tools::AudioTriggerSource::AudioRoom, false);
    }
}

void AudioRoom::Deactivate(Handle<engine::GameObject> source) {
    if (RoomToneEvent) {
        RoomToneEvent->Stop(source, kRoomToneFade, Tools::AudioTriggerSource::AudioRoom, false);
    }
}

// `Rooms` is saved and open to scripts, so it may hold fewer than two entries; a missing one reads
// as an empty handle.
Handle<AudioRoom> AudioRoomConnector::RoomAt(size_t index) const {
    return index < Rooms.size() ? Rooms[index] : Handle<AudioRoom>();
}

// Must run after every change to `Rooms`, since validity and the portal parameters use the cached
// ids. An empty side becomes `kInvalidRoom`, so two empty sides compare equal, just as the same
// room on both sides does.
void AudioRoomConnector::ComputeIds() {
    const auto front = RoomAt(1);
    const auto back = RoomAt(0);
    _frontRoomId = front ? front->GetId() : Orvane::kInvalidRoom;
    _backRoomId = back ? back->GetId() : Orvane::kInvalidRoom;
}

// Looks the collider up again on each call and stores it, which is why `_collider` is mutable. One
// empty side is acceptable, for instance a portal from a room to the outside; two equal sides are
// not.
bool AudioRoomConnector::IsValid() const {
    _collider = GetGameObject()->GetComponent<engine::BoxCollider>();
    return _collider && _collider->IsTrigger() && _frontRoomId != _backRoomId;
}

Orvane::PortalID AudioRoomConnector::PortalId() const {
    return EngineId(*this, kPortalTag);
}

void AudioRoomConnector::Awake() {
    // Comes before the base's `Awake` so that a validity check made from there on sees the real
    // ids and not two equal defaults.
    ComputeIds();
    SndTriggerHandler::Awake();
    _collider = GetGameObject()->GetComponent<engine::BoxCollider>();
    const engine::Transform& transform = *GetTransform();
    // The collider's bounds give a centre in world space, which takes in any offset of the box
    // from its object. This placement is captured once, so moving the object later does not move
    // the portal.
    _portalTransform.position = _collider ? _collider->GetBounds().center : transform.Position();
    _portalTransform.forward = transform.Forward();
    _portalTransform.up = transform.Up();
    const Vector3 size = _collider ? _collider->Size() : Vector3();
    const Vector3 scale = transform.LocalScale();
    // Half the scaled size on each axis: a box of 4 x 3 x 1 under a scale of 1 x 2 x 1 gives 2, 3
    // and 0.5. Without a collider the extent is zero.
    _extent = {size.x * scale.x * 0.5f, size.y * scale.y * 0.5f, size.z * scale.z * 0.5f};
}

void AudioRoomConnector::OnEnable() {
    SndTriggerHandler::OnEnable();
    // With any other `SetOn`, enabling sends nothing, and the portal waits for a call to
    // `ActivatePortal`.
    if (SetOn == TriggerCondition::EnableDisable) {
        ActivatePortal(true);
    }
}

void AudioRoomConnector::OnDisable() {
    SndTriggerHandler::OnDisable();
    if (SetOn == TriggerCondition::EnableDisable) {
        ActivatePortal(false);
    }
}

// Opening and closing go the same way: the full parameters are sent under the same portal id, and
// only `enabled` differs.
void AudioRoomConnector::ActivatePortal(bool active) {
    if (!IsEnabled()) {
        return;
    }
    // Equal ids mean the same room on both sides or none on either, which joins nothing, so no
    // portal is sent.
    if (_frontRoomId == _backRoomId) {
        engine::Log::Error(GetGameObject()->Name() + " is not placed/oriented correctly");
        return;
    }
    Orvane::PortalParams params;
    params.transform = _portalTransform;
    params.extent = _extent;
    params.enabled = active;
    params.frontRoom = _frontRoomId;
    params.backRoom = _backRoomId;
    SoundEngine::SetRoomPortal(PortalId(), params);
}

// Replaces the contents of `list`. The box is turned with the connector, and trigger colliders
// must be included in the query because rooms are trigger volumes. A room is found only when it
// sits on the same object as the collider.
void AudioRoomConnector::FillRoomList(const Vector3& center, const Vector3& halfExtents,
                                      std::vector<Handle<AudioRoom>>& list) {
    list.clear();
    const auto colliders = engine::Physics::OverlapBox(center, halfExtents, GetTransform()->Rotation(),
                                                       engine::Physics::kAllLayers, engine::Physics::Triggers::Collide);
    for (const auto& collider : colliders) {
        if (const auto room = collider ? collider->GetGameObject()->GetComponent<AudioRoom>() : Handle<AudioRoom>()) {
            list.push_back(room);
        }
    }
}

// Splits the connector along its forward axis and searches each half by itself: list 0 is behind,
// list 1 in front, matching the order of `Rooms`.
void AudioRoomConnector::FindOverlappingRooms(std::vector<std::vector<Handle<AudioRoom>>>& lists) {
    lists.resize(2);
    const engine::Transform& transform = *GetTransform();
    const Vector3 size = _collider ? _collider->Size() : Vector3();
    const Vector3 scale = transform.LocalScale();
    // Depth takes a quarter where the other axes take a half, since each box covers half the
    // depth. With a centred collider of size 1 and a z scale of 4, the half-depth is 1 and the
    // centres lie 1 behind and 1 ahead, so the boxes meet at the middle.
    const Vector3 half = {size.x * scale.x * 0.5f, size.y * scale.y * 0.5f, size.z * scale.z * 0.25f};
    FillRoomList(transform.TransformPoint({0, 0, -0.25f}), half, lists[0]);
    FillRoomList(transform.TransformPoint({0, 0, 0.25f}), half, lists[1]);
}

void AudioRoomConnector::UpdateOverlappingRooms() {
    std::vector<std::vector<Handle<AudioRoom>>> lists;
    FindOverlappingRooms(lists);
    Rooms.resize(2);
    for (size_t index = 0; index < 2; ++index) {
        // A room that still overlaps its side is kept, even if another there has a higher
        // priority. Only a room that is no longer found gives way to the highest-ranked one.
        if (std::ranges::count(lists[index], Rooms[index]) == 0) {
            RoomPriorityList ranked;
            for (const auto& room : lists[index]) {
                ranked.Add(room);
            }
            Rooms[index] = ranked.GetHighestPriorityRoom();
        }
    }
    ComputeIds();
}

// Resizing first makes the index valid whatever the list held. Only the cached ids change here;
// the sound engine learns of the new room at the next `ActivatePortal`.
void AudioRoomConnector::SetFrontRoom(Handle<AudioRoom> room) {
    Rooms.resize(2);
    Rooms[1] = std::move(room);
    ComputeIds();
}

void AudioRoomConnector::SetBackRoom(Handle<AudioRoom> room) {
    Rooms.resize(2);
    Rooms[0] = std::move(room);
    ComputeIds();
}

SurfaceReflector::SurfaceReflector() : AcousticTexture(std::make_shared<Orvane::Refs::AcousticTexture>()) {}

bool SurfaceReflector::IsValid() const {
    _meshFilter = GetGameObject()->GetComponent<engine::MeshFilter>();
    return static_cast<bool>(_meshFilter);
}

// Works in two passes: the first maps each mesh vertex to a welded position, the second rewrites
// the triangles through that map. Vertices at A, B, A become the positions A, B and the map 0, 1,
// 0.
Orvane::GeometryParams SurfaceReflector::BuildGeometry(const std::vector<Vector3>& vertices,
                                                       const std::vector<int>& indices,
                                                       const engine::Transform& transform, uint32_t textureId,
                                                       std::string name) {
    Orvane::GeometryParams geometry;
    std::vector<uint16_t> welded(vertices.size());
    std::map<std::tuple<float, float, float>, uint16_t> seen;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& v = vertices[i];
        // The key is the untransformed position and must match exactly; nearby points stay apart.
        // The candidate index is the current count, which is the place that a new position is
        // about to take.
        const auto [place, isNew] = seen.try_emplace({v.x, v.y, v.z}, static_cast<uint16_t>(geometry.vertices.size()));
        if (isNew) {
            // Checked before the index is used: at a count of 65536 the 16-bit cast above would
            // have wrapped to 0.
            if (geometry.vertices.size() >= kMaxGeometryVertices) {
                throw engine::Error("The mesh of '{}' has more than {} distinct positions.", name,
                                    kMaxGeometryVertices);
            }
            geometry.vertices.push_back(transform.TransformPoint(v));
        }
        welded[i] = place->second;
    }
    geometry.surfaces.push_back({textureId, ~0u, std::move(name)});
    // Takes whole triples only, so 7 indices give two triangles and the last index is dropped.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto corner = [&](size_t k) {
            const int index = indices[i + k];
            // The range is that of the original vertices, not of the welded ones, because the
            // index goes through `welded`.
            if (index < 0 || static_cast<size_t>(index) >= welded.size()) {
                throw engine::Error("A triangle names the vertex {}, of {}.", index, welded.size());
            }
            return welded[static_cast<size_t>(index)];
        };
        geometry.triangles.push_back({corner(0), corner(1), corner(2), 0});
    }
    return geometry;
}

void SurfaceReflector::OnEnable() {
    SndComponent::OnEnable();
    // Kept for `OnDisable`, which needs the same mesh filter to form the id that the geometry was
    // sent under.
    _meshFilter = GetGameObject()->GetComponent<engine::MeshFilter>();
    const auto mesh = _meshFilter ? _meshFilter->SharedMesh() : Handle<engine::Mesh>();
    if (!mesh) {
        return;
    }
    const Orvane::GeometryParams geometry =
        BuildGeometry(mesh->Vertices(), mesh->Triangles(), *_meshFilter->GetTransform(),
                      AcousticTexture ? AcousticTexture->Id() : 0, _meshFilter->GetGameObject()->Name());
    auto params = geometry;
    params.enableDiffraction = EnableDiffraction;
    params.enableDiffractionOnBoundaryEdges = EnableDiffractionOnBoundaryEdges;
    SoundEngine::SetGeometry(EngineId(*_meshFilter, kGeometryTag), params);
}

void SurfaceReflector::OnDisable() {
    SndComponent::OnDisable();
    if (_meshFilter) {
        SoundEngine::RemoveGeometry(EngineId(*_meshFilter, kGeometryTag));
    }
}

SpatialAudioEmitter::SpatialAudioEmitter() : ReflectAuxBus(std::make_shared<Orvane::Refs::AuxBusExt>()) {}

// Without a reflection bus, its id and gain are both sent as 0. The settings are read only here,
// so changed fields take effect at the next enable.
void SpatialAudioEmitter::OnEnable() {
    SndSpatialHandler::OnEnable();
    Orvane::EmitterSettings settings;
    settings.reflectAuxBusID = ReflectAuxBus ? ReflectAuxBus->Id() : 0;
    settings.reflectionMaxPathLength = ReflectionMaxPathLength;
    settings.reflectionsAuxBusGain = ReflectAuxBus ? ReflectAuxBus->SendAmount : 0;
    settings.reflectionsOrder = ReflectionsOrder;
    settings.reflectorFilterMask = ~0u;
    settings.roomReverbAuxBusGain = RoomReverbAuxBusGain;
    settings.diffractionMaxEdges = DiffractionMaxEdges;
    settings.diffractionMaxPaths = DiffractionMaxPaths;
    settings.diffractionMaxPathLength = static_cast<float>(DiffractionMaxPathLength);
    settings.useImageSources = false;
    // The object is placed in a room only once the sound engine has accepted it as an emitter.
    if (SoundEngine::RegisterEmitter(SndEngineHelper::IdOf(GetGameObject()), settings) == Orvane::Result::Success) {
        SetObjectInRoom();
    }
}

void SpatialAudioEmitter::OnDisable() {
    SndSpatialHandler::OnDisable();
    SoundEngine::UnregisterEmitter(SndEngineHelper::IdOf(GetGameObject()));
}

bool SpatialAudioListener::IsValid() const {
    m_audioListener3D = GetGameObject()->GetComponent<AudioListener3D>();
    return static_cast<bool>(m_audioListener3D);
}

void SpatialAudioListener::OnEnable() {
    SndSpatialHandler::OnEnable();
    // The result tells whether the listener was newly added; a refused one is reported to the
    // profiler as a warning instead of a notification.
    const bool added = SpatialAudioManager::SpatialAudioListeners.Add(Handle<SpatialAudioListener>(this));
    SndEngineHelper::DebugToProfiler(added ? Tools::Severity::Notification : Tools::Severity::Warning,
                                     Tools::AudioObjectType::Listener, Tools::AudioTriggerSource::SpatialAudioListener,
                                     Tools::AudioAction::Activate, "", GetGameObject(),
                                     added ? "" : "Listener Already Registered");
}

void SpatialAudioListener::OnDisable() {
    SndSpatialHandler::OnDisable();
    const bool removed = SpatialAudioManager::SpatialAudioListeners.Remove(Handle<SpatialAudioListener>(this));
    SndEngineHelper::DebugToProfiler(removed ? Tools::Severity::Notification : Tools::Severity::Warning,
                                     Tools::AudioObjectType::Listener, Tools::AudioTriggerSource::SpatialAudioListener,
                                     Tools::AudioAction::Deactivate, "", GetGameObject(),
                                     removed ? "" : "Listener Already Unregistered");
}

void AudioRoom::Describe(engine::ClassBuilder<AudioRoom>& type) {
    using engine::Saved;
    using engine::Scripted;
    type.Field("Priority", &AudioRoom::Priority, Saved | Scripted)
        .Field("RoomReverb", &AudioRoom::RoomReverb, Saved | Scripted)
        .Field("WallOcclusion", &AudioRoom::WallOcclusion, Saved | Scripted)
        .Field("RoomToneEvent", &AudioRoom::RoomToneEvent, Saved | Scripted)
        .Field("RoomToneAuxSend", &AudioRoom::RoomToneAuxSend, Saved | Scripted)
        .Method("GetId", &AudioRoom::GetId, Scripted);
}

void AudioRoomConnector::Describe(engine::ClassBuilder<AudioRoomConnector>& type) {
    using engine::Saved;
    using engine::Scripted;
    // Only the rooms are saved. The ids are worked out from them in `Awake`, and the setters
    // offered to scripts keep the two in step.
    type.Field("Rooms", &AudioRoomConnector::Rooms, Saved | Scripted)
        .Method("ActivatePortal", &AudioRoomConnector::ActivatePortal, Scripted)
        .Method("SetFrontRoom", &AudioRoomConnector::SetFrontRoom, Scripted)
        .Method("SetBackRoom", &AudioRoomConnector::SetBackRoom, Scripted)
        .Method("UpdateOverlappingRooms", &AudioRoomConnector::UpdateOverlappingRooms, Scripted);
}

void SurfaceReflector::Describe(engine::ClassBuilder<SurfaceReflector>& type) {
    using engine::Saved;
    using engine::Scripted;
    type.Field("AcousticTexture", &SurfaceReflector::AcousticTexture, Saved | Scripted)
        .Field("EnableDiffraction", &SurfaceReflector::EnableDiffraction, Saved | Scripted)
        .Field("EnableDiffractionOnBoundaryEdges", &SurfaceReflector::EnableDiffractionOnBoundaryEdges,
               Saved | Scripted);
}

void SpatialAudioEmitter::Describe(engine::ClassBuilder<SpatialAudioEmitter>& type) {
    using engine::Saved;
    using engine::Scripted;
    type.Field("ReflectAuxBus", &SpatialAudioEmitter::ReflectAuxBus, Saved | Scripted)
        .Field("ReflectionMaxPathLength", &SpatialAudioEmitter::ReflectionMaxPathLength, Saved | Scripted)
        .Field("ReflectionsOrder", &SpatialAudioEmitter::ReflectionsOrder, Saved | Scripted)
        .Field("RoomReverbAuxBusGain", &SpatialAudioEmitter::RoomReverbAuxBusGain, Saved | Scripted)
        .Field("DiffractionMaxEdges", &SpatialAudioEmitter::DiffractionMaxEdges, Saved | Scripted)
        .Field("DiffractionMaxPaths", &SpatialAudioEmitter::DiffractionMaxPaths, Saved | Scripted)
        .Field("DiffractionMaxPathLength", &SpatialAudioEmitter::DiffractionMaxPathLength, Saved | Scripted);
}

void SpatialAudioListener::Describe(engine::ClassBuilder<SpatialAudioListener>& type) {
    // Open to scripts but not saved, since `IsValid` looks the component up afresh.
    type.Field("AudioListener3D", &SpatialAudioListener::m_audioListener3D, engine::Scripted);
}

}  // namespace GameAudio::Components
