#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "audio/orvane/AudioInputSource.h"
#include "audio/orvane/OrvaneTypes.h"
#include "engine/sound/SoundMixer.h"

namespace Orvane {

/// What a post has become, for tests and tools.
struct PlayingInfo {
    PlayingID playingID = 0;
    UniqueID eventID = 0;
    GameObjectID gameObject = 0;
    std::vector<engine::VoiceId> voices;
    bool started = false;  ///< The render has taken it up.
};

/// A voice as it was last rendered.
struct VoiceInfo {
    engine::VoiceId voice = 0;
    PlayingID playingID = 0;
    std::string sound;
    std::string bus;
    engine::VoiceSettings settings;
    float distance = 0;  ///< To the nearest listener that hears it in 3D; 0 in 2D.
    bool paused = false;
};

/// An object as the sound engine knows it.
struct ObjectInfo {
    std::string name;
    std::vector<SoundPosition> positions;
    MultiPositionType multiPositionType = MultiPositionType::MultiDirections;
    std::optional<std::vector<GameObjectID>> listeners;  ///< None: the default listeners.
    std::vector<AuxSendValue> auxSends;
    std::map<UniqueID, UniqueID> switches;
    std::map<UniqueID, float> parameters;
    std::map<GameObjectID, float> outputBusVolumes;
    std::map<GameObjectID, std::pair<float, float>> obstructionOcclusion;  ///< Towards a listener.
    std::pair<float, float> emitterObstructionOcclusion = {0, 0};
    RoomID room = kInvalidRoom;
    bool spatialEmitter = false;
};

/// The sound engine: banks of events and sounds, game objects with positions and listeners, states, switches, game
/// parameters, auxiliary sends and spatial rooms, mixed through `engine::SoundMixer`.
///
/// Calls change nothing that is heard until `RenderAudio`, which the client makes once a frame; callbacks are queued
/// and go out only in `DeliverCallbacks`, which precedes it. Calls before `Init` or after `Term` do nothing and answer
/// `NotInitialized` (or 0). Main thread only.
class SoundEngine {
public:
    // Its life: the settings it starts with, and the end that forgets everything.

    /// `InvalidParameter` for a sample rate other than the mixer's.
    static Result Init(const InitSettings& settings = {});
    static bool IsInitialized();
    /// As given to `Init`.
    static const InitSettings& GetInitSettings();
    /// Stops every sound, unloads every bank and package, and forgets every object.
    static void Term();

    // Where banks, packages and streamed media are looked for, in which language, and the ids that names stand for.

    static Result SetBasePath(std::string_view path);
    /// Searched before the base path, the last added first.
    static Result AddBasePath(std::string_view path);
    static Result SetDecodedBankPath(std::string_view path);
    static Result SetCurrentLanguage(std::string_view language);
    static std::string GetCurrentLanguage();

    static UniqueID GetIDFromString(std::string_view name);

    // Game objects: the emitters and listeners, their positions, sends, volumes and obstruction.

    static Result RegisterGameObj(GameObjectID object, std::string_view name);
    static Result UnregisterGameObj(GameObjectID object);
    static Result AddDefaultListener(GameObjectID listener);
    static Result RemoveDefaultListener(GameObjectID listener);
    static Result SetListeners(GameObjectID emitter, std::span<const GameObjectID> listeners);
    static Result AddListener(GameObjectID emitter, GameObjectID listener);
    static Result RemoveListener(GameObjectID emitter, GameObjectID listener);
    static Result SetGameObjectOutputBusVolume(GameObjectID emitter, GameObjectID listener, float volume);
    static Result SetObjectPosition(GameObjectID object, const SoundPosition& position);
    static Result SetMultiplePositions(GameObjectID object, std::span<const SoundPosition> positions,
                                       MultiPositionType type);
    static Result SetGameObjectAuxSendValues(GameObjectID object, std::span<const AuxSendValue> sends);
    static Result SetObjectObstructionAndOcclusion(GameObjectID emitter, GameObjectID listener, float obstruction,
                                                   float occlusion);
    /// The distance beyond which the object's sounds are silent: the largest radius of what it plays, or of all
    /// loaded sounds when it plays nothing.
    static float GetMaxRadius(GameObjectID object);

    // Events: posts and the playing ids that they give, the actions on them, MIDI notes and triggers.

    /// 0 for an event that no loaded bank holds. An unregistered object is heard in 2D for this post.
    static PlayingID PostEvent(std::string_view eventName, GameObjectID object, uint32_t flags = 0,
                               EventCallback callback = nullptr, std::any cookie = {});
    static PlayingID PostEvent(UniqueID eventID, GameObjectID object, uint32_t flags = 0,
                               EventCallback callback = nullptr, std::any cookie = {});
    /// Posts an event whose sounds play the audio input rather than their media, looping until stopped: `format` is
    /// asked once, now, and `samples` fills each block of each channel on the mixer thread. 0 when the post or the
    /// input's format fails.
    static PlayingID PostAudioInputEvent(std::string_view eventName, GameObjectID object,
                                         AudioInputSampleCallback samples, const AudioInputFormatCallback& format);
    static Result ExecuteActionOnEvent(std::string_view eventName, ActionOnEvent action, GameObjectID object,
                                       int transitionMs = 0, CurveInterpolation curve = CurveInterpolation::Linear);
    static Result ExecuteActionOnEvent(UniqueID eventID, ActionOnEvent action, GameObjectID object,
                                       int transitionMs = 0, CurveInterpolation curve = CurveInterpolation::Linear);
    /// Moves the object's voices of the event to `positionMs` into their media.
    static Result SeekOnEvent(std::string_view eventName, GameObjectID object, int positionMs);
    /// Plays the event's sounds on the object as MIDI notes, one playing per note on; see `MIDIPost`.
    static Result PostMIDIOnEvent(UniqueID eventID, GameObjectID object, std::span<const MIDIPost> posts);
    /// Ends the notes posted on the event (every event for 0) and the object (every object for `kInvalidGameObject`).
    static Result StopMIDIOnEvent(UniqueID eventID = 0, GameObjectID object = kInvalidGameObject);
    static void StopPlayingID(PlayingID playing, int transitionMs = 0);
    static void StopAll(GameObjectID object = kInvalidGameObject);
    static Result PostTrigger(std::string_view trigger, GameObjectID object);

    // States, switches and game parameters, which choose the sounds and shape their volumes.

    static Result SetState(std::string_view group, std::string_view state);
    static Result GetState(std::string_view group, UniqueID& state);
    static Result SetSwitch(std::string_view group, std::string_view value, GameObjectID object);
    /// On the object, or globally for `kInvalidGameObject`.
    static Result SetRTPCValue(std::string_view parameter, float value, GameObjectID object = kInvalidGameObject);
    static Result SetRTPCValue(UniqueID parameter, float value, GameObjectID object = kInvalidGameObject);
    static Result GetRTPCValue(UniqueID parameter, GameObjectID object, float& value);

    // Banks of events and sounds, and the file packages that banks and media may be read from.

    static Result LoadBank(std::string_view name, BankID& bank);
    /// Accepted at once; loaded at the next render; `callback` then hears the result in the step after.
    static Result LoadBank(std::string_view name, BankCallback callback, std::any cookie, BankID& bank);
    static Result UnloadBank(std::string_view name);
    static Result UnloadBank(std::string_view name, BankCallback callback, std::any cookie);
    static Result LoadFilePackage(std::string_view fileName, PackageID& package);
    static Result UnloadFilePackage(PackageID package);
    static Result UnloadAllFilePackages();

    // The mix as a whole: suspended with the application, and the background music muted.

    static Result Suspend(bool renderAnyway = false);
    static Result WakeupFromSuspend();
    static void MuteBackgroundMusic(bool mute);

    // Spatial audio: rooms, portals and geometry, the listener and emitters placed in them, and what they let through.
    static Result InitSpatialAudio();
    static Result SetRoom(RoomID room, const RoomParams& params, std::string_view name);
    static Result RemoveRoom(RoomID room);
    static Result SetRoomPortal(PortalID portal, const PortalParams& params);
    static Result RemovePortal(PortalID portal);
    static Result SetPortalObstructionAndOcclusion(PortalID portal, float obstruction, float occlusion);
    static Result SetGeometry(GeometryID geometry, const GeometryParams& params);
    static Result RemoveGeometry(GeometryID geometry);
    static Result RegisterSpatialAudioListener(GameObjectID listener);
    static Result UnregisterSpatialAudioListener(GameObjectID listener);
    static Result RegisterEmitter(GameObjectID emitter, const EmitterSettings& settings);
    static Result UnregisterEmitter(GameObjectID emitter);
    static Result SetGameObjectInRoom(GameObjectID object, RoomID room);
    static Result SetEmitterObstructionAndOcclusion(GameObjectID emitter, float obstruction, float occlusion);

    // Once a frame, in this order: the callbacks, then the mix.

    /// Hands the callbacks queued since the last call to their owners.
    static void DeliverCallbacks();
    /// Applies the calls made since the last render and sets every voice's gains, pans and sends.
    static Result RenderAudio();

    // What tests read back.
    static const ObjectInfo* FindObject(GameObjectID object);
    static std::vector<GameObjectID> DefaultListeners();
    static std::vector<PlayingInfo> PlayingEvents();
    static std::vector<VoiceInfo> Voices();
    static std::vector<std::string> LoadedBanks();
    static std::vector<std::string> LoadedPackages();
    /// Where the bank was read from: a file's path, or a package's name and the file in it.
    static std::string BankSource(std::string_view name);
    static float BusGain(std::string_view bus);
    static engine::BusId MixerBus(std::string_view bus);
    static std::string StateName(std::string_view group);
    static std::optional<RoomParams> FindRoom(RoomID room);
    static std::optional<PortalParams> FindPortal(PortalID portal);
    static const GeometryParams* FindGeometry(GeometryID geometry);
    static GameObjectID SpatialAudioListener();
    static bool IsSuspended();
};

}  // namespace Orvane
