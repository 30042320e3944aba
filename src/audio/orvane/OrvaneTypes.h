#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"

namespace Orvane {

using GameObjectID = uint64_t;
using PlayingID = uint32_t;  ///< 0 names none.
using UniqueID = uint32_t;   ///< A name's id: its CRC-32, never 0.
using BankID = uint32_t;
using PackageID = uint32_t;
using AuxBusID = uint32_t;
using RoomID = uint64_t;
using PortalID = uint64_t;
using GeometryID = uint64_t;

inline constexpr GameObjectID kInvalidGameObject = ~GameObjectID{0};
inline constexpr RoomID kInvalidRoom = ~RoomID{0};
inline constexpr int kMaxAuxSends = 4;

/// What a call of the sound engine answers.
enum class Result {
    Success = 1,
    Fail,
    NotInitialized,
    InvalidParameter,
    IDNotFound,
    FileNotFound,
    InvalidFile,
    BankAlreadyLoaded,
    BankNotLoaded,
    Suspended,
};

/// Its printable name, such as "BankAlreadyLoaded".
std::string_view ResultName(Result result);

/// Kinds of event callback, as bits; a post asks for the sum of those it wants.
enum CallbackType : uint32_t {
    EndOfEvent = 0x1,
    Marker = 0x4,
    Duration = 0x8,
    Starvation = 0x20,
    MusicPlayStarted = 0x80,
};

/// What an event callback tells.
struct CallbackInfo {
    BRASK_RECORD(CallbackInfo)

    uint32_t type = EndOfEvent;  ///< One `CallbackType`.
    PlayingID playingID = 0;
    UniqueID eventID = 0;
    GameObjectID gameObject = 0;
    std::string markerLabel;  ///< For `Marker`.
    float duration = 0;       ///< Seconds, for `Duration`; -1 for a looping sound.
};

/// `cookie` is what the post gave.
using EventCallback = void (*)(CallbackType type, const CallbackInfo& info, const std::any& cookie);
/// A bank's load or unload has completed, whatever its result.
using BankCallback = void (*)(BankID bank, const void* inMemoryBank, Result result, int32_t memoryPool,
                              const std::any& cookie);

/// Whether a MIDI message starts or ends a note.
enum class MIDIEventType : int32_t { NoteOff = 0x80, NoteOn = 0x90 };

/// One MIDI message for an event: a note on plays the event's sounds at the note's pitch (60 plays them as they are,
/// each step a semitone) and at the velocity's share of their gain; a note off, or a note on of velocity 0, ends the
/// voices of that note.
struct MIDIPost {
    BRASK_RECORD(MIDIPost)

    MIDIEventType byType = MIDIEventType::NoteOn;
    uint8_t byNote = 60;
    uint8_t byVelocity = 127;
};

enum class ActionOnEvent { Stop = 0, Pause = 1, Resume = 2 };
enum class CurveInterpolation { Linear = 4 };

/// How several positions of one object sound.
enum class MultiPositionType { SingleSource = 0, MultiSources = 1, MultiDirections = 2 };

struct SoundPosition {
    engine::Vector3 position;
    engine::Vector3 forward = {0, 0, 1};
    engine::Vector3 up = {0, 1, 0};
};

struct AuxSendValue {
    GameObjectID listener = kInvalidGameObject;  ///< Every listener, unless one is named.
    AuxBusID auxBus = 0;
    float controlValue = 0;
};

struct RoomParams {
    engine::Vector3 up = {0, 1, 0};
    engine::Vector3 front = {0, 0, 1};
    AuxBusID reverbAuxBus = 0;
    float reverbLevel = 1;
    float wallOcclusion = 1;  ///< 0 lets sound from another room through, 1 dims it fully.
    float roomGameObjAuxSendLevelToSelf = 0;
    bool roomGameObjKeepRegistered = false;
};

struct PortalParams {
    SoundPosition transform;
    engine::Vector3 extent;
    bool enabled = false;
    RoomID frontRoom = kInvalidRoom;
    RoomID backRoom = kInvalidRoom;
};

struct AcousticSurface {
    UniqueID textureID = 0;
    uint32_t reflectorChannelMask = ~0u;
    std::string name;
};

struct Triangle {
    uint16_t point0 = 0;
    uint16_t point1 = 0;
    uint16_t point2 = 0;
    uint16_t surface = 0;
};

struct GeometryParams {
    std::vector<Triangle> triangles;
    std::vector<engine::Vector3> vertices;
    std::vector<AcousticSurface> surfaces;
    bool enableDiffraction = false;
    bool enableDiffractionOnBoundaryEdges = false;
};

struct EmitterSettings {
    AuxBusID reflectAuxBusID = 0;
    float reflectionMaxPathLength = 1000;
    float reflectionsAuxBusGain = 1;
    uint32_t reflectionsOrder = 1;
    uint32_t reflectorFilterMask = ~0u;
    float roomReverbAuxBusGain = 1;
    uint32_t diffractionMaxEdges = 0;
    uint32_t diffractionMaxPaths = 0;
    float diffractionMaxPathLength = 0;
    bool useImageSources = false;
};

/// The sound engine's start-up options. The defaults suit the client.
struct InitSettings {
    uint32_t callbackBufferSize = 4096;
    bool communication = false;
    uint32_t sampleRate = 48000;  ///< The rate it renders at; only the mixer's is accepted.
};

}  // namespace Orvane
