/*
 * Starts the sound engine, drives it each frame and makes the object that global sounds play on.
 * OrvaneInitializer claims Instance in Awake, starts the engine in OnEnable, runs the frame step
 * from LateUpdate and terminates the engine on quit. AudioInit settles which AudioInitSettings
 * instance is current, and StartSoundEngine reads the engine settings from that same instance, so
 * settings given in a scene count only if they are set before the start.
 */
#include "audio/GlobalAudioEmitter.h"

#include "audio/AudioInitSettings.h"
#include "audio/EmitterManager.h"
#include "audio/ListenerManager.h"
#include "audio/SndEngineHelper.h"
#include "audio/orvane/SoundEngine.h"
#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "engine/scene/Destroy.h"

namespace GameAudio {

using Orvane::SoundEngine;
using Tools::SndEngineHelper;

// Only a different object is destroyed, so a second emitter component on the same object keeps
// that object alive.
void GlobalAudioEmitter::Awake() {
    if (GameObject && GameObject != GetGameObject()) {
        engine::DestroyImmediate(GameObject.Get());
    }
    GameObject = GetGameObject();
    const Orvane::GameObjectID id = SndEngineHelper::IdOf(GameObject);
    SoundEngine::RegisterGameObj(id, GameObject->Name());
    // Names the id that the line above has registered, so the two calls stay in this order.
    SoundEngine::AddDefaultListener(id);
}

void GlobalAudioEmitter::Describe(engine::ClassBuilder<GlobalAudioEmitter>& type) {
    type.Field("GameObject", &GameObject, engine::Scripted);
}

}  // namespace GameAudio

namespace GameAudio::Components {

// Settings given on the component become the shared instance; without them the component takes
// over the current one. That instance must exist if InitOnAwake is set, as Initialize is called on
// it directly.
void AudioInit::Awake() {
    if (m_audioInitSettings) {
        AudioInitSettings::SetInstance(m_audioInitSettings);
    } else {
        m_audioInitSettings = AudioInitSettings::Instance();
    }
    if (InitOnAwake) {
        m_audioInitSettings->Initialize(LoadAudioData);
    }
}

void AudioInit::Describe(engine::ClassBuilder<AudioInit>& type) {
    using engine::Saved;
    type.Field("AudioInitSettings", &AudioInit::m_audioInitSettings, Saved)
        .Field("InitOnAwake", &AudioInit::InitOnAwake, Saved)
        .Field("LoadAudioData", &AudioInit::LoadAudioData, Saved);
}

}  // namespace GameAudio::Components

namespace {

using GameAudio::AudioInitSettings;
using GameAudio::OrvanePathSettings;
using Orvane::Result;
using Orvane::SoundEngine;

/// A relative bank path is below the installed package's streaming folder.
std::string InstalledPath(const std::string& path) {
    // "/data/banks" is returned as it is, while "audio/banks" is joined to the streaming folder.
    if (path.starts_with('/')) {
        return path;
    }
    return engine::Files::Join(engine::Application::StreamingAssetsPath(), path);
}

}  // namespace

void OrvaneInitializer::Awake() {
    // Destroys the older component, not its game object, unlike the global emitter above.
    if (Instance && Instance.Get() != this) {
        engine::DestroyImmediate(Instance.Get());
    }
    Instance = engine::Handle<OrvaneInitializer>(this);
    engine::DontDestroyOnLoad(GetGameObject());
}

void OrvaneInitializer::OnEnable() {
    if (SoundEngine::IsInitialized()) {
        Debugger::LogError("The sound engine is already running.");
        return;
    }
    StartSoundEngine();
}

// Returns true only once the base path is set. Each failure after a successful Init calls Term, so
// that no half-started engine is left; spatial audio is the exception and costs only a warning.
bool OrvaneInitializer::StartSoundEngine() {
    Orvane::InitSettings settings;
    const auto chosen = AudioInitSettings::Instance()->m_orvaneInitializationSettings;
    if (chosen) {
        // A negative size becomes 0 here; cast directly, -1 would turn into 4294967295.
        settings.callbackBufferSize = static_cast<uint32_t>(std::max(0, chosen->CallbackBufferSize));
        settings.communication = chosen->EnableCommunication;
    } else {
        static bool warned = false;
        // exchange returns the old value, so the warning appears on the first start without
        // settings and not again in this process.
        if (!std::exchange(warned, true)) {
            engine::Log::Warning("No sound engine settings are given: the sound engine starts with its defaults.");
        }
    }
    if (SoundEngine::Init(settings) != Result::Success) {
        Debugger::LogError("The sound engine failed to start.");
        SoundEngine::Term();
        return false;
    }
    if (SoundEngine::InitSpatialAudio() != Result::Success) {
        engine::Log::Warning("Spatial audio failed to start.");
    }
    const std::string basePath = OrvanePathSettings::SetBasePath();
    if (basePath.empty()) {
        Debugger::LogError("The sound banks' base path cannot be found.");
        SoundEngine::Term();
        return false;
    }
    // Building the paths can throw; the error ends the start here and does not escape into
    // OnEnable.
    try {
        const std::string installed = InstalledPath(basePath);
        if (SoundEngine::SetBasePath(installed) != Result::Success) {
            Debugger::LogError("The sound engine refuses the base path " + installed);
            SoundEngine::Term();
            return false;
        }
        const std::string hotUpdatePath = engine::Files::JoinOutsideName(engine::Application::PersistentDataPath(),
                                                                         OrvanePathSettings::UPDATE_BANK_SUB_FOLDER);
        Debugger::Log("hotUpdatePath:" + hotUpdatePath);
        Debugger::Log("addhotUpdatePath:" + hotUpdatePath);
        // The result is not examined: the start goes on whether or not the update folder is
        // accepted.
        SoundEngine::AddBasePath(hotUpdatePath);
    } catch (const std::exception& error) {
        Debugger::LogError(std::string("The sound banks' folders cannot be set: ") + error.what());
        SoundEngine::Term();
        return false;
    }
    Debugger::Log("The sound engine has started.");
    return true;
}

// Positions and sends reach the engine after this step's render call, not before it.
void OrvaneInitializer::LateFrameStep() {
    SoundEngine::DeliverCallbacks();
    SoundEngine::RenderAudio();
    GameAudio::EmitterManager::RefreshPositions();
    GameAudio::EmitterManager::RefreshEnvironments();
    GameAudio::ListenerManager::UpdateListenerPositions();
}

void OrvaneInitializer::LateUpdate() {
    LateFrameStep();
}

void OrvaneInitializer::OnApplicationPause(bool paused) {
    if (!SoundEngine::IsInitialized()) {
        return;
    }
    if (paused) {
        SoundEngine::Suspend();
    } else {
        SoundEngine::WakeupFromSuspend();
    }
    // Called after both suspending and waking, without waiting for the next LateUpdate.
    SoundEngine::RenderAudio();
}

void OrvaneInitializer::OnApplicationQuit() {
    // The flag is static and would otherwise still report a finished start after the engine is
    // gone.
    AudioInitSettings::Initialized = false;
    SoundEngine::Term();
}

void OrvaneInitializer::Describe(engine::ClassBuilder<OrvaneInitializer>& type) {
    type.Field("Instance", &Instance, engine::Scripted).ExecutionOrder(1000);
}
