#pragma once

#include <memory>
#include <vector>

#include "audio/components/SndComponent.h"
#include "audio/orvane/OrvaneTypes.h"

namespace Orvane::Refs {
class AcousticTexture;
class AudioEventExt;
class AuxBusExt;
}  // namespace Orvane::Refs

namespace engine {
class BoxCollider;
class MeshFilter;
}  // namespace engine

namespace GameAudio::Components {

class AudioListener3D;

/// A trigger volume with its own reverb, wall occlusion and room tone.
class AudioRoom : public SndTriggerHandler {
    BRASK_CLASS(AudioRoom, SndTriggerHandler)

public:
    AudioRoom();

    Orvane::RoomID GetId() const;
    void Activate(engine::Handle<engine::GameObject> source) override;
    void Deactivate(engine::Handle<engine::GameObject> source) override;

    int32_t Priority = 0;
    std::shared_ptr<Orvane::Refs::AuxBusExt> RoomReverb;
    float WallOcclusion = 1.0f;
    std::shared_ptr<Orvane::Refs::AudioEventExt> RoomToneEvent;
    float RoomToneAuxSend = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Enabling adds the room; its tone starts from entry, from creation with `AwakeDestroy`, or when called.
    void HandleEnableEvent() override {}
    void HandleDisableEvent() override {}
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

/// A portal between two rooms: index 0 the back room, index 1 the front room.
class AudioRoomConnector : public SndTriggerHandler {
    BRASK_CLASS(AudioRoomConnector, SndTriggerHandler)

public:
    bool IsValid() const override;
    void ActivatePortal(bool active);
    Orvane::PortalID PortalId() const;

    void FindOverlappingRooms(std::vector<std::vector<engine::Handle<AudioRoom>>>& lists);
    void FillRoomList(const engine::Vector3& center, const engine::Vector3& halfExtents,
                      std::vector<engine::Handle<AudioRoom>>& list);
    void SetFrontRoom(engine::Handle<AudioRoom> room);
    void SetBackRoom(engine::Handle<AudioRoom> room);
    void UpdateOverlappingRooms();

    std::vector<engine::Handle<AudioRoom>> Rooms = {{}, {}};

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<AudioRoom> RoomAt(size_t index) const;
    void ComputeIds();

    engine::Vector3 _extent;
    Orvane::SoundPosition _portalTransform;
    Orvane::RoomID _frontRoomId = Orvane::kInvalidRoom;
    Orvane::RoomID _backRoomId = Orvane::kInvalidRoom;
    mutable engine::Handle<engine::BoxCollider> _collider;
};

/// Reflecting geometry from the object's mesh. The sound engine keeps it; nothing is heard of it.
class SurfaceReflector : public SndComponent {
    BRASK_CLASS(SurfaceReflector, SndComponent)

public:
    SurfaceReflector();

    bool IsValid() const override;
    /// The sound engine's form of the mesh: positions welded where they are equal, in world space.
    static Orvane::GeometryParams BuildGeometry(const std::vector<engine::Vector3>& vertices,
                                                const std::vector<int>& indices, const engine::Transform& transform,
                                                uint32_t textureId, std::string name);

    std::shared_ptr<Orvane::Refs::AcousticTexture> AcousticTexture;
    bool EnableDiffraction = false;
    bool EnableDiffractionOnBoundaryEdges = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable engine::Handle<engine::MeshFilter> _meshFilter;
};

class SpatialAudioEmitter : public SndSpatialHandler {
    BRASK_CLASS(SpatialAudioEmitter, SndSpatialHandler)

public:
    SpatialAudioEmitter();

    std::shared_ptr<Orvane::Refs::AuxBusExt> ReflectAuxBus;
    float ReflectionMaxPathLength = 1000;
    uint32_t ReflectionsOrder = 1;
    float RoomReverbAuxBusGain = 1.0f;
    uint32_t DiffractionMaxEdges = 0;
    uint32_t DiffractionMaxPaths = 0;
    uint32_t DiffractionMaxPathLength = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class SpatialAudioListener : public SndSpatialHandler {
    BRASK_CLASS(SpatialAudioListener, SndSpatialHandler)

public:
    bool IsValid() const override;

    mutable engine::Handle<AudioListener3D> m_audioListener3D;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace GameAudio::Components
