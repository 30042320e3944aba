/*
 * Makes the audio types known to the engine's object system and hooks the bank compiler into
 * package building. Everything happens in one function, as a run of Register calls grouped by
 * role: data and managers, reference assets, reference wrappers, settings, then components. The
 * last step ties the "Audio/" folder to its compiler.
 */
#include "audio/RegisterTypes.h"

#include "assets/packaging/PackageBuilder.h"
#include "audio/AudioInitSettings.h"
#include "audio/AudioManager.h"
#include "audio/BankManager.h"
#include "audio/EmitterManager.h"
#include "audio/GlobalAudioEmitter.h"
#include "audio/ListenerManager.h"
#include "audio/OrvaneRefs.h"
#include "audio/SndEngineHelper.h"
#include "audio/SpatialAudioManager.h"
#include "audio/components/AnimationSound.h"
#include "audio/components/AudioEmitter3D.h"
#include "audio/components/AudioListener3D.h"
#include "audio/components/EmitterSound.h"
#include "audio/components/MicrophoneInput.h"
#include "audio/components/ObstructionOcclusion.h"
#include "audio/components/ReverbZone.h"
#include "audio/components/SpatialAudio.h"
#include "audio/components/TimelineAudio.h"
#include "audio/components/TriggerActions.h"
#include "audio/components/UISounds.h"
#include "audio/orvane/BankCompiler.h"

// The using directives stay inside the body, so the opened namespaces don't leak into the rest of
// the file. A new type needs its header included above and an entry in one of the lists.
void brask::audio::RegisterTypes() {
    using namespace GameAudio;
    using namespace GameAudio::Components;
    using engine::Register;
    Register<Orvane::CallbackInfo, Orvane::MIDIPost, Orvane::AudioFormat, Tools::SndEngineHelper, AudioManager,
             BankManager, PackageManager>();
    Register<OrvaneObjectReference, OrvaneGroupValueObjectReference, OrvaneEventReference, OrvaneBankReference,
             OrvaneStateGroupReference, OrvaneSwitchGroupReference, OrvaneStateReference, OrvaneSwitchReference,
             OrvaneRtpcReference, OrvaneTriggerReference, OrvaneAuxBusReference, OrvaneAcousticTextureReference>();
    using namespace Orvane::Refs;
    // Each base stands before the classes derived from it, such as AuxBus before AuxBusExt; keep
    // that order when adding one. Trigger is qualified so that the name picks this class whatever
    // else the open namespaces bring in.
    Register<BaseType, BaseGroupType, AudioEvent, AudioEventExt, Bank, BankExt, State, StateExt, Switch, RTPC,
             Orvane::Refs::Trigger, AuxBus, AuxBusExt, AcousticTexture, CallbackFlags, EventNameExpander>();
    Register<OrvaneInitializationSettings, AudioInitSettings, AudioInitLoadData, SndAssetLoader, OrvanePathSettings>();
    Register<GlobalAudioEmitter, AudioInit, OrvaneInitializer, MicrophoneInput>();
    Register<EmitterManager, ListenerMapping, ListenerManager, SpatialAudioManager>();
    Register<SndComponent, SndTriggerHandler, SndUIHandler, SndSpatialHandler, AudioTag, AudioTransformFollower,
             PlayAudio>();
    Register<AudioEmitter3D, AudioListener3D, MultiPositionEmitter, ReverbZone, ReverbZoneConnector>();
    Register<ObstructionOcclusionValue, AudioObstructionOcclusion, EmitterObstructionOcclusion,
             AudioRoomConnectorObstruction, SndEmitterObstructionOcclusion>();
    Register<AudioRoom, AudioRoomConnector, SurfaceReflector, SpatialAudioEmitter, SpatialAudioListener>();
    Register<AnimationSound, SndSpatialAnimationSound, AudioState, AnimationAudioEvent, LegacyAnimationSound>();
    Register<EmitterSound, EffectSound, ColliderSound, MusicPlayer>();
    Register<LoadBank, GlobalAuxSend, MusicSwitch, SetState, SetSwitch>();
    Register<ButtonSound, ToggleSound, SliderSound, DropdownSound, UIAudioEvent, EventSound, MenuSound, ScrollSound>();
    // Timeline is a nested namespace that no directive here opens, hence the prefix.
    Register<TimelineSound, Timeline::OrvaneTimelineTrack, Timeline::OrvaneTimelineClip,
             Timeline::OrvaneTimelineComponent>();
    // Hands over the address of CompileFolder without calling it, so no bank is compiled by this
    // line.
    BraskEngine::PackageBuilder::AddStreamingCompiler("Audio/", &Orvane::BankCompiler::CompileFolder);
}
