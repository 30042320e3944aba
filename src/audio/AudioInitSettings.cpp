/*
 * Brings up the game's audio from a settings asset and then loads the audio data that another
 * asset names. Initialize leads the way: it creates the global emitter object, sets up the
 * listener and the voice language, loads the first banks and sends the stored channel settings. On
 * request it ends by having SndAssetLoader fetch the AudioInitLoadData asset, whose callback loads
 * packages and banks, sets states and posts events. The path helpers stand apart from this
 * sequence and only normalise strings. The Describe functions register the fields and methods by
 * name.
 */
#include "audio/AudioInitSettings.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/ResourcesManager.h"
#include "audio/AudioManager.h"
#include "audio/BankManager.h"
#include "audio/GlobalAudioEmitter.h"
#include "audio/ListenerManager.h"
#include "audio/OrvaneRefs.h"
#include "audio/SndEngineHelper.h"
#include "audio/SpatialAudioManager.h"
#include "audio/components/AudioListener3D.h"
#include "audio/components/MicrophoneInput.h"
#include "audio/orvane/SoundEngine.h"
#include "core/Debugger.h"
#include "engine/base/Log.h"
#include "engine/base/Stopwatch.h"
#include "engine/base/Text.h"
#include "engine/graphics/Camera.h"

namespace GameAudio {
namespace {

using Orvane::SoundEngine;
using Tools::SndEngineHelper;
using Trigger = Tools::AudioTriggerSource;

/// Times the steps of start-up for the client log.
class StepTimer {
public:
    // Logs the time since the previous lap, not since the start, and counts from 1. In Initialize,
    // step 3 is therefore the language alone, and step 4 the package and the first banks.
    void Lap() {
        ++m_step;
        Debugger::Log(fmt::format("AudioInitSettings Initialize Interval {} {}", m_step, m_watch.Seconds()));
        m_watch.Restart();
    }

private:
    engine::Stopwatch m_watch;
    int m_step = 0;
};

}  // namespace

engine::Handle<AudioInitSettings> AudioInitSettings::Instance() {
    // The asset is looked up again only while the handle is empty, for example after SetInstance
    // was given an empty one.
    if (!_instance) {
        _instance =
            SndEngineHelper::GetOrCreateAsset<AudioInitSettings>("Assets/GameAudio/Configs/AudioInitSettings.asset");
    }
    return _instance;
}

void AudioInitSettings::SetInstance(engine::Handle<AudioInitSettings> settings) {
    _instance = std::move(settings);
}

void AudioInitSettings::Initialize(bool loadAudioData) {
    if (Initialized) {
        return;
    }
    // Passed on before the return, so AudioManager learns of the setting in both cases.
    // Initialized stays false when the engine is disabled, so a later call with other settings can
    // still start it.
    AudioManager::DisableOrvane = DisableOrvane;
    if (DisableOrvane) {
        return;
    }
    // Set ahead of the steps, so a call that arrives while they run returns at once.
    Initialized = true;
    SndEngineHelper::DebugLogLevel = DebugLogLevel;
    StepTimer timer;

    // Has to stay first: the object carries OrvaneInitializer, and ApplyVolumes later posts its
    // events on the global emitter's object.
    CreateGlobalEmitter();
    timer.Lap();

    SpatialAudioManager::SpatialAudioEnabled = EnableSpatialAudio;
    if (AddListenerToMainCamera) {
        // Without a main camera no listener is added here, and start-up goes on. A camera that
        // already has the component keeps it.
        if (const auto camera = engine::Camera::Main()) {
            camera->GetGameObject()->GetOrAddComponent<Components::AudioListener3D>();
        }
    }
    timer.Lap();

    const std::string language = AudioManager::LanguageName(AudioManager::GetVoiceLanguage());
    // A failure is only reported, with the name of the result as its detail; the banks are loaded
    // all the same.
    const Orvane::Result result = SoundEngine::SetCurrentLanguage(language);
    SndEngineHelper::DebugToProfiler(
        result == Orvane::Result::Success ? Tools::Severity::Notification : Tools::Severity::Error,
        Tools::AudioObjectType::Language, Trigger::Initialization, Tools::AudioAction::SetValue, language, {},
        result == Orvane::Result::Success ? "" : Orvane::ResultName(result));
    timer.Lap();

    // The package goes before the banks, the same order that LoadAudioData keeps.
    if (PackageMode) {
        PackageManager::LoadPackage("Init");
    }
    AudioManager::LoadBank("Init", {}, {}, Trigger::Initialization);
    AudioManager::LoadBank("Login", {}, {}, Trigger::Initialization);
    timer.Lap();

    ApplyVolumes();
    timer.Lap();

    // The data arrives through a callback, so callers must not take the return of Initialize as
    // the end of this load. No lap covers it.
    if (loadAudioData) {
        SndAssetLoader::LoadAudioInitData();
    }
}

void AudioInitSettings::CreateGlobalEmitter() {
    const auto object = engine::GameObject::Create("Global Audio Emitter");
    object->AddComponent<OrvaneInitializer>();
    object->AddComponent<GlobalAudioEmitter>();
    // AlternativeListenersCount is read only here, so changing it after start-up has no effect on
    // the listeners.
    ListenerManager::Init(AlternativeListenersCount);
    if (UseMicrophone) {
        object->AddComponent<Components::MicrophoneInput>();
    }
}

// Sends each channel's switch and its volume separately, so a channel that is off still gets its
// stored volume. With music disabled and a stored volume of 40, Music_Off is posted and
// Music_Volume is set to 40.
void AudioInitSettings::ApplyVolumes() {
    const Orvane::GameObjectID global = SndEngineHelper::IdOf(GlobalAudioEmitter::GameObject);
    SoundEngine::PostEvent(AudioManager::GetSoundEnabled() ? "Sound_On" : "Sound_Off", global);
    SoundEngine::PostEvent(AudioManager::GetVoiceEnabled() ? "Voice_On" : "Voice_Off", global);
    SoundEngine::PostEvent(AudioManager::GetMusicEnabled() ? "Music_On" : "Music_Off", global);
    // The volumes are set without a game object, unlike the events above, which go to the global
    // emitter.
    SoundEngine::SetRTPCValue("Sound_Volume", AudioManager::GetSoundVolume());
    SoundEngine::SetRTPCValue("Voice_Volume", AudioManager::GetVoiceVolume());
    SoundEngine::SetRTPCValue("Music_Volume", AudioManager::GetMusicVolume());
}

// Each list counts only while its flag is on: with the default flags the banks are loaded, and
// filled lists of packages, states or events are ignored. Packages come before banks, and both
// before the states and events.
void AudioInitLoadData::LoadAudioData() {
    if (LoadPackages) {
        for (const std::string& package : AudioPackages) {
            PackageManager::LoadPackage(package);
        }
    }
    if (LoadBanks) {
        for (const auto& bank : Banks) {
            // Entries of the asset's list can be empty; they are skipped here and in the two lists
            // below.
            if (bank) {
                bank->Load({}, Trigger::Initialization);
            }
        }
    }
    // States are set ahead of the events, so a start event is posted with the start states already
    // requested.
    if (SetStates) {
        for (const auto& state : States) {
            if (state) {
                state->SetValue({}, Trigger::Initialization);
            }
        }
    }
    if (PostEvents) {
        for (const auto& event : AudioEvents) {
            if (event) {
                event->Post({}, Trigger::Initialization, false);
            }
        }
    }
}

// Goes through Banks whatever LoadBanks says, and unloads by name.
void AudioInitLoadData::UnloadAllBanks() {
    for (const auto& bank : Banks) {
        if (bank && bank->IsValid()) {
            SoundEngine::UnloadBank(bank->Name());
        }
    }
}

void SndAssetLoader::LoadAudioInitData() {
    // Without a manager nothing is requested, and s_refs keeps what it held.
    const auto manager = BraskEngine::ResourcesManager::Instance();
    if (!manager) {
        return;
    }
    // The static set outlives the call and the callback, which keeps a hold on what is loaded
    // through it. A second call replaces the set and so gives up this hold on the former one.
    s_refs = BraskEngine::RefSet::New();
    manager->StartLoadResource("AudioInitLoadData", s_refs, [](const BraskEngine::AssetLoaderPtr& loader, const auto&) {
        // A missing loader, an empty asset and an asset of another type all end the same way: no
        // audio data is loaded, and nothing is logged here.
        const auto asset = loader ? loader->Asset() : engine::Handle<engine::Object>();
        if (auto* data = asset ? asset->As<AudioInitLoadData>() : nullptr) {
            data->LoadAudioData();
        }
    });
}

// Gives "Audio/", since the separator is added at the end. The result is relative, with no root or
// platform folder in it.
std::string OrvanePathSettings::GetStandaloneBankLoadPath() {
    std::string path = "Audio";
    FixPathSeparator(path);
    return path;
}

std::string OrvanePathSettings::GetBankLoadPath() {
    std::string path = GetStandaloneBankLoadPath();
    // Leaves "Audio/" as it is: a path that is already normalised passes through unchanged.
    FixPathSeparator(path);
    return path;
}

std::string OrvanePathSettings::SetBasePath() {
    std::string path = GetBankLoadPath();
    if (path.empty()) {
        Debugger::Log("Looking for the sound banks in " + path);
        Debugger::LogError("The sound banks cannot be located.");
    }
    return path;
}

// Works in place. "Audio\Banks" becomes "Audio/Banks" by the replacement and then "Audio/Banks/"
// by the added separator, while an empty path comes out as "/".
void OrvanePathSettings::FixPathSeparator(std::string& path) {
    constexpr char kSeparator = '/';
    constexpr char kOther = '\\';
    path = std::string(engine::Text::Trim(path));
    std::replace(path.begin(), path.end(), kOther, kSeparator);
    const size_t start = path.find_first_not_of('\\');
    // An empty path gives npos here, and substr would throw std::out_of_range for it.
    path = start == std::string::npos ? std::string() : path.substr(start);
    // The test for empty must come first, because back() is undefined on an empty string.
    if (path.empty() || path.back() != kSeparator) {
        path += kSeparator;
    }
}

void AudioInitSettings::Describe(engine::ClassBuilder<AudioInitSettings>& type) {
    using engine::Saved;
    using engine::Scripted;
    // The quoted names are independent of the members: m_orvaneInitializationSettings is
    // registered without its prefix. Renaming a member therefore leaves the registered name alone,
    // and the two have to be changed separately.
    type.Field("DisableOrvane", &AudioInitSettings::DisableOrvane, Saved | Scripted)
        .Field("DebugLogLevel", &AudioInitSettings::DebugLogLevel, Saved | Scripted)
        .Field("PackageMode", &AudioInitSettings::PackageMode, Saved | Scripted)
        .Field("AddListenerToMainCamera", &AudioInitSettings::AddListenerToMainCamera, Saved | Scripted)
        .Field("AlternativeListenersCount", &AudioInitSettings::AlternativeListenersCount, Saved | Scripted)
        .Field("AutoInitialize", &AudioInitSettings::AutoInitialize, Saved | Scripted)
        .Field("EnableSpatialAudio", &AudioInitSettings::EnableSpatialAudio, Saved | Scripted)
        .Field("UseMicrophone", &AudioInitSettings::UseMicrophone, Saved | Scripted)
        .Field("OrvaneInitializationSettings", &AudioInitSettings::m_orvaneInitializationSettings, Saved)
        .Field("Initialized", &Initialized, Scripted)
        .Property("Instance", &Instance, &SetInstance, Scripted)
        .Method("Initialize", &AudioInitSettings::Initialize, Scripted);
}

void AudioInitLoadData::Describe(engine::ClassBuilder<AudioInitLoadData>& type) {
    using engine::Saved;
    using engine::Scripted;
    // Each flag is registered next to the list it governs. Both methods are exposed too, so a
    // script can load or unload the data of an asset it holds without going through
    // SndAssetLoader.
    type.Field("LoadPackages", &AudioInitLoadData::LoadPackages, Saved | Scripted)
        .Field("AudioPackages", &AudioInitLoadData::AudioPackages, Saved | Scripted)
        .Field("LoadBanks", &AudioInitLoadData::LoadBanks, Saved | Scripted)
        .Field("Banks", &AudioInitLoadData::Banks, Saved | Scripted)
        .Field("PostEvents", &AudioInitLoadData::PostEvents, Saved | Scripted)
        .Field("AudioEvents", &AudioInitLoadData::AudioEvents, Saved | Scripted)
        .Field("SetStates", &AudioInitLoadData::SetStates, Saved | Scripted)
        .Field("States", &AudioInitLoadData::States, Saved | Scripted)
        .Method("LoadAudioData", &AudioInitLoadData::LoadAudioData, Scripted)
        .Method("UnloadAllBanks", &AudioInitLoadData::UnloadAllBanks, Scripted);
}

void SndAssetLoader::Describe(engine::ClassBuilder<SndAssetLoader>& type) {
    type.Method("LoadAudioInitData", &SndAssetLoader::LoadAudioInitData, engine::Scripted);
}

void OrvanePathSettings::Describe(engine::ClassBuilder<OrvanePathSettings>& type) {
    using engine::Saved;
    using engine::Scripted;
    // These lists repeat the enumerators by hand, so a new one in the header has to be entered
    // here as well.
    BRASK_ENUM(OrvanePlugin, Profile, Debug, Release);
    BRASK_ENUM(GizmosColor, Red, Green, Blue, Yellow, White);
    // The instance fields are marked Saved only. What carries Scripted is static: the update
    // folder's name and the helpers, which need no settings asset to be called.
    type.Field("UPDATE_BANK_SUB_FOLDER", &UPDATE_BANK_SUB_FOLDER, Scripted)
        .Field("CurrentPlugin", &OrvanePathSettings::CurrentPlugin, Saved)
        .Field("LoadBankFromOrvaneProjectFolder", &OrvanePathSettings::LoadBankFromOrvaneProjectFolder, Saved)
        .Field("SeparateBankPlatforms", &OrvanePathSettings::SeparateBankPlatforms, Saved)
        .Field("CopyBanksWhenBuild", &OrvanePathSettings::CopyBanksWhenBuild, Saved)
        .Field("ExcludeDLCBanks", &OrvanePathSettings::ExcludeDLCBanks, Saved)
        .Field("GizmosSphereColor", &OrvanePathSettings::GizmosSphereColor, Saved)
        .Field("GizmosIconScaling", &OrvanePathSettings::GizmosIconScaling, Saved)
        .Field("AuthoringPort", &OrvanePathSettings::AuthoringPort, Saved)
        .Field("OrvaneProjectFilePath", &OrvanePathSettings::OrvaneProjectFilePath, Saved)
        .Field("_editorBankLoadPath", &OrvanePathSettings::_editorBankLoadPath, Saved)
        .Field("AudioPackagePath", &OrvanePathSettings::AudioPackagePath, Saved)
        .Field("OrvanePluginsPath", &OrvanePathSettings::OrvanePluginsPath, Saved)
        .Field("StartScenePath", &OrvanePathSettings::StartScenePath, Saved)
        .Method("GetPlatformName", &GetPlatformName, Scripted)
        .Method("GetBankLoadPath", &GetBankLoadPath, Scripted)
        .Method("SetBasePath", &SetBasePath, Scripted);
}

}  // namespace GameAudio

// Stands outside GameAudio because the class is declared at global scope.
void OrvaneInitializationSettings::Describe(engine::ClassBuilder<OrvaneInitializationSettings>& type) {
    using engine::Saved;
    type.Field("CallbackBufferSize", &OrvaneInitializationSettings::CallbackBufferSize, Saved)
        .Field("EnableCommunication", &OrvaneInitializationSettings::EnableCommunication, Saved);
}
