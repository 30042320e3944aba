#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/RefSet.h"
#include "audio/AudioTypes.h"
#include "engine/content/DataAsset.h"

namespace Orvane::Refs {
class AudioEvent;
class Bank;
class State;
}  // namespace Orvane::Refs

/// The sound engine's start-up options, as the integration takes them.
class OrvaneInitializationSettings : public engine::DataAsset {
    BRASK_CLASS(OrvaneInitializationSettings, engine::DataAsset)

public:
    int32_t CallbackBufferSize = 4096;
    bool EnableCommunication = false;
};

namespace GameAudio {

/// How audio starts: the settings asset of the framework, and the one start-up that it runs per process.
class AudioInitSettings : public engine::DataAsset {
    BRASK_CLASS(AudioInitSettings, engine::DataAsset)

public:
    /// The settings in use: an empty one, with a warning, when none is held.
    static engine::Handle<AudioInitSettings> Instance();
    static void SetInstance(engine::Handle<AudioInitSettings> settings);

    /// Starts the sound engine, the global emitter and the listeners, applies the stored language and channel
    /// settings, loads the first banks and, with `loadAudioData`, the game's audio data. Once per process.
    void Initialize(bool loadAudioData);

    bool DisableOrvane = false;
    Tools::Severity DebugLogLevel = Tools::Severity::Error;
    bool PackageMode = false;
    bool AddListenerToMainCamera = true;
    int32_t AlternativeListenersCount = 0;
    bool AutoInitialize = false;
    bool EnableSpatialAudio = false;
    bool UseMicrophone = false;
    engine::Handle<OrvaneInitializationSettings> m_orvaneInitializationSettings;

    static inline engine::Handle<AudioInitSettings> _instance;
    static inline bool Initialized = false;

private:
    void CreateGlobalEmitter();
    void ApplyVolumes();
};

/// Names the packages, banks, start states and start events of the game; loaded by the name "AudioInitLoadData".
class AudioInitLoadData : public engine::DataAsset {
    BRASK_CLASS(AudioInitLoadData, engine::DataAsset)

public:
    void LoadAudioData();
    /// Straight in the sound engine, without counts or log lines.
    void UnloadAllBanks();

    bool LoadPackages = false;
    std::vector<std::string> AudioPackages;
    bool LoadBanks = true;
    std::vector<std::shared_ptr<Orvane::Refs::Bank>> Banks;
    bool PostEvents = false;
    std::vector<std::shared_ptr<Orvane::Refs::AudioEvent>> AudioEvents;
    bool SetStates = false;
    std::vector<std::shared_ptr<Orvane::Refs::State>> States;
};

/// Loads the game's audio data asset, and holds it for the rest of the process.
class SndAssetLoader {
    BRASK_CLASS(SndAssetLoader)

public:
    static void LoadAudioInitData();

private:
    static inline BraskEngine::RefSetPtr s_refs;
};

enum class OrvanePlugin : int32_t { Profile, Debug, Release };
enum class GizmosColor : int32_t { Red, Green, Blue, Yellow, White };

/// Where the sound banks lie. At run time only the statics and the path helpers matter; the rest serves the editor.
class OrvanePathSettings : public engine::DataAsset {
    BRASK_CLASS(OrvanePathSettings, engine::DataAsset)

public:
    /// The folder below the persistent data folder whose banks and packages win over the installed ones.
    static inline std::string UPDATE_BANK_SUB_FOLDER = "Audio";
    static inline engine::Handle<OrvanePathSettings> _instance;

    static std::string GetPlatformName() { return "Android"; }
    static std::string GetStandaloneBankLoadPath();
    static std::string GetBankLoadPath();
    /// The bank path; an error when it is empty.
    static std::string SetBasePath();
    /// Trims, turns both separators into the platform's, strips leading backslashes and ends it with a separator.
    static void FixPathSeparator(std::string& path);

    OrvanePlugin CurrentPlugin = OrvanePlugin::Profile;
    bool LoadBankFromOrvaneProjectFolder = true;
    bool SeparateBankPlatforms = false;
    bool CopyBanksWhenBuild = false;
    bool ExcludeDLCBanks = true;
    GizmosColor GizmosSphereColor = GizmosColor::Red;
    bool GizmosIconScaling = true;
    int32_t AuthoringPort = 8080;
    std::string OrvaneProjectFilePath;
    std::string _editorBankLoadPath;
    std::string AudioPackagePath;
    std::string OrvanePluginsPath = "GameAudio/Deployment/Plugins";
    std::string StartScenePath;
};

}  // namespace GameAudio
