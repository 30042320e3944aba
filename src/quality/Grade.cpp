/*
 * Picks, stores and announces the quality level, and passes single settings on to their knobs.
 * `Awake` makes the knobs that `SetValue` and `TogglePostProcess` need. `Init` loads the rating
 * tables, and `LoadedData` hands a copy to `UseData`, which takes the stored level or has the
 * device rated. Level changes pass through `SetGradeLevel`, which writes the preference before it
 * tells the listeners; `RuntimeCheck` uses the same path when frames or memory run short. The
 * single settings end up in static state, which `SaveValue` and `Restore` also use.
 */
#include "quality/Grade.h"

#include <cmath>

#include "assets/ResourcesManager.h"
#include "core/Debugger.h"
#include "core/GameState.h"
#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/device/Host.h"
#include "engine/device/Preferences.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "quality/GradeConfig.h"
#include "quality/GradeConst.h"
#include "quality/GradeSettings.h"
#include "render/pipeline/CustomGraphicsSettings.h"

using namespace engine;
using namespace BraskEngine;
using Halvar::SRP::CustomGraphicsSettings;

namespace {

// Turns the whole percentages of the scripts into factors: 80 becomes 0.8.
constexpr float kPercent = 0.01f;
constexpr float kLargestViewDistanceScale = 3;

// Asks for the main ABI first and walks the full list only when that one does not match. The test
// is for a substring, so "x86_64" counts as well as "x86".
bool RunsOnDesktopProcessor(const HostObject& activity) {
    if (Text::Contains(activity.Call<std::string>("propFinder", "ro.product.cpu.abi"), "x86")) {
        return true;
    }
    for (int index = 0; const std::string& abi : activity.Call<std::vector<std::string>>("getABIList")) {
        Debugger::Log(Concat("cpuABIS index ", index++, " # ", abi));
        if (Text::Contains(abi, "x86")) {
            return true;
        }
    }
    return false;
}

/// In megabytes; 0 when the device cannot be asked.
int GetAvailableMemory() {
    try {
        return Host::GetClass("com.zelvane.mwandroidplugin.MWAndroidPlugin")
            ->Call<int>("GetAvailableMemory", Host::CurrentActivity());
    } catch (const std::exception&) {
        return 0;
    }
}

// Just stores the number. `HandleRankOffsetInfo` brings it into force, so an offset that arrives
// after that call waits for the next `UseData`.
void RankOffsetCallback(int offset) {
    Preferences::SetInt(GradeConst::k_GradeRankOffsetKey, offset);
}

void LogCallback(std::string_view text) {
    Debugger::LogWarning(text);
}

// Moves the stored offset into the render settings. A missing key is first written as 0, and a
// number beyond `Two` comes out as `Two`, so later code meets no offset outside `None` to `Two`.
void HandleRankOffsetInfo() {
    if (!Preferences::HasKey(GradeConst::k_GradeRankOffsetKey)) {
        Preferences::SetInt(GradeConst::k_GradeRankOffsetKey, 0);
    }
    const auto stored = static_cast<eGradeLevelOffset>(Preferences::GetInt(GradeConst::k_GradeRankOffsetKey));
    CustomGraphicsSettings::levelOffset = Mathf::Clamp(stored, eGradeLevelOffset::None, eGradeLevelOffset::Two);
    Debugger::Log("======GradeLevelOffset======" + EnumName(CustomGraphicsSettings::levelOffset));
}

}  // namespace

// The first object to wake becomes the shared instance and survives scene changes. A later one is
// reported and leaves `instance` alone, yet it still gets knobs of its own.
void Grade::Awake() {
    if (instance) {
        Debugger::LogError("Grade被多次挂载:" + GetGameObject()->Name());
    } else {
        instance = this;
        BraskClient::GameState::GradeIsSimulator = Bind(this, &Grade::IsSimulator);
        DontDestroyOnLoad(GetGameObject());
    }
    CreateKnobs();
}

// Making the knobs is not free of effects: those for FX, character and scene apply the player's
// stored choice in their constructors when the stored grade is `Custom`. `m_resolutionQuality` has
// to stay the last one made, because `RequireKnobs` takes it as the sign that the rest exist.
void Grade::CreateKnobs() {
    m_setShadowQuality = std::make_shared<GradeSetShadowQuality>();
    m_setFXQuality = std::make_shared<GradeSetFXQuality>();
    m_setCharactorQuality = std::make_shared<GradeSetCharactorQuality>();
    m_setCharactorCount = std::make_shared<GradeSetCharacterCount>();
    m_setSceneQuality = std::make_shared<GradeSetSceneQuality>();
    m_setSceneViewDistance = std::make_shared<GradeSetSceneViewDistance>();
    m_setPostProcess = std::make_shared<GradeSetPostProcess>();
    m_setTextureQuality = std::make_shared<GradeSetTextureQuality>();
    m_resolutionQuality = std::make_shared<GradeSetScreenResolution>();
}

void Grade::RequireKnobs() const {
    if (!m_resolutionQuality) {
        throw Error("Grade has no settings until its object has been active.");
    }
}

void Grade::Init() {
    const RefSetPtr refSet = RefSet::New();
    // The callback captures `refSet`, so `LoadedData` gets the very set the load was started with
    // and can keep or release it.
    const auto onLoaded = [this, refSet](const AssetLoaderPtr& loader, const ResourcesManager::DataArray&) {
        LoadedData(loader->Asset(), refSet);
    };
    ResourcesManager::Instance()->StartLoadResource("DeviceGradingConfig", refSet, Bind(this, onLoaded));
}

// Takes over the loaded table along with the hold on its bundle. If the asset is not a
// `DeviceGradingConfig`, the hold is released at once and the level, the table and the earlier
// hold stay as they were.
void Grade::LoadedData(Handle<Object> asset, const RefSetPtr& refSet) {
    Debugger::Log(Concat("LoadCheckUI CallBack:", Time::RealtimeSinceStartup()));
    if (const Handle<DeviceGradingConfig> config = asset.As<DeviceGradingConfig>()) {
        // The copy and the hold of an earlier start give way, or each return to the update screen would keep one more.
        Destroy(std::exchange(m_deviceGradingConfig, Instantiate(config)));
        // The new hold is stored before the earlier one is released. The comparison covers a
        // second call with the same set, which would otherwise release the hold that was just
        // stored.
        if (const RefSetPtr earlier = std::exchange(m_deviceGradingRefSet, refSet); earlier && earlier != refSet) {
            earlier->ReleaseRef();
        }
        UseData(m_deviceGradingConfig);
    } else {
        refSet->ReleaseRef();
    }
}

// The order matters: the rater gets its tables before it is asked to rate, and the offset is read
// last, so that one stored during the rating already counts in this start.
void Grade::UseData(Handle<DeviceGradingConfig> config) {
    Handle<DeviceGrading> rater = DeviceGrading::Instance();
    if (!rater) {
        rater = GetGameObject()->GetOrAddComponent<DeviceGrading>();
    }
    rater->InitConfigData(config);
    // A stored level wins over a new rating. It is cast without a range check, and a stored 5
    // equals the initial `Five`, so it raises no event.
    if (Preferences::HasKey(GradeConst::k_GradeLevelKey)) {
        SetGradeLevel(static_cast<eGradeLevel>(Preferences::GetInt(GradeConst::k_GradeLevelKey)));
        // Without a stored suggestion the current value is kept, which is 0 at first.
        m_goodGradeLevel = Preferences::GetInt(GradeConst::k_SuggestGradeLevelKey, m_goodGradeLevel);
    } else {
        DecideFirstLevel(*rater);
    }
    HandleRankOffsetInfo();
}

// A first level of `Five` equals the initial one and so is not stored: the next start rates again.
void Grade::DecideFirstLevel(DeviceGrading& rater) {
    // A simulator is not rated at all: it gets `Five` directly. Otherwise the rater reports its
    // grade through `DelQualityChange`.
    if (IsSimulator()) {
        Suggest(eGradeLevel::Five);
        Debugger::LogWarning("------IsSimulator------");
    } else {
        rater.Init(Bind(this, &Grade::DelQualityChange), &LogCallback, &RankOffsetCallback, true);
    }
    // Records the level as it stands at this moment, so it has to follow the suggestion above: 1
    // for `One`, 0 for anything else.
    Preferences::SetInt(GradeConst::k_GradeLowLevelEndsKey, m_gradeLevel == eGradeLevel::One ? 1 : 0);
}

// The grade is carried over by number, so the values of `DeviceGrade` must line up with those of
// `eGradeLevel`.
void Grade::DelQualityChange(DeviceGrading::DeviceGrade grade) {
    if (Log::IsEnabled()) {
        Debugger::LogWarning("DeviceGrading>>>:" + EnumName(grade));
    }
    Suggest(static_cast<eGradeLevel>(grade));
}

// Stores the suggestion even when the level does not change. A first rating of `Five` thus leaves
// a suggestion of 5 but no stored level. The value is read back from `m_gradeLevel`, so if a
// listener picks another level during the change, that one is recorded.
void Grade::Suggest(eGradeLevel level) {
    SetGradeLevel(level);
    m_goodGradeLevel = static_cast<int>(m_gradeLevel);
    Preferences::SetInt(GradeConst::k_SuggestGradeLevelKey, m_goodGradeLevel);
}

// Setting the level already in use does nothing: no write and no event. Otherwise the field and
// the preference are updated first, so listeners that read either one see the new level. The
// scripts' action runs before the components' event.
void Grade::SetGradeLevel(eGradeLevel level) {
    if (level == m_gradeLevel) {
        return;
    }
    m_gradeLevel = level;
    Preferences::SetInt(GradeConst::k_GradeLevelKey, static_cast<int>(level));
    OnGradeLevelChangedEvent();
    gradeLevelChanged();
}

// The meaning of `value` depends on the type. The render scale takes the resolution number itself,
// such as 80 for `Medium`, the view distance takes a percentage, and the others take an
// `eGradeSettingLevel`. `CharactorCount` and `PostProcess` fall to the default and change nothing.
void Grade::SetValue(eGradeType type, int value) {
    RequireKnobs();
    const auto level = static_cast<eGradeSettingLevel>(value);
    switch (type) {
        case eGradeType::SceneRTRenderScale:
            return m_resolutionQuality->SetResolutionLevel(value);
        case eGradeType::ShadowQuality:
            return m_setShadowQuality->SetLevel(level);
        case eGradeType::FXQuality:
            return m_setFXQuality->SetLevel(level);
        case eGradeType::CharactorQuality:
            return m_setCharactorQuality->SetLevel(level);
        case eGradeType::SceneQuality:
            return m_setSceneQuality->SetLevel(level);
        case eGradeType::SceneViewDistance:
            // 250 gives 2.5, 400 is cut to 3, and a negative number gives 0.
            return GradeSetSceneViewDistance::SetScale(Mathf::Clamp(value * kPercent, 0.0f, kLargestViewDistanceScale));
        case eGradeType::TextureQuality:
            return m_setTextureQuality->SetLevel(level);
        default:
            return;
    }
}

// Compares with the quality now in force, so with the scene at `High` a request for `Medium` is
// dropped and one for `Supreme` goes through. Types other than these two are passed on without a
// comparison.
void Grade::SetValueIfHigher(eGradeType type, int value) {
    const auto level = static_cast<eGradeSettingLevel>(value);
    if ((type == eGradeType::SceneQuality && CustomGraphicsSettings::sceneQuality >= level) ||
        (type == eGradeType::CharactorQuality && CustomGraphicsSettings::characterQuality >= level)) {
        return;
    }
    SetValue(type, value);
}

// There is one slot for each quality, so brackets cannot be nested: a second call before `Restore`
// overwrites the first values.
void Grade::SaveValue() {
    CustomGraphicsSettings::sceneQualityBefore = CustomGraphicsSettings::sceneQuality;
    CustomGraphicsSettings::characterQualityBefore = CustomGraphicsSettings::characterQuality;
}

// Uses `SetValue`, not `SetValueIfHigher`, because going back usually means lowering. The knobs
// also switch their shader keywords and rewrite the stored preferences.
void Grade::Restore() {
    SetValue(eGradeType::SceneQuality, static_cast<int>(CustomGraphicsSettings::sceneQualityBefore));
    SetValue(eGradeType::CharactorQuality, static_cast<int>(CustomGraphicsSettings::characterQualityBefore));
}

void Grade::TogglePostProcess(ePostProcessType type, bool enable) {
    RequireKnobs();
    m_setPostProcess->TogglePostProcess(type, enable);
}

// One positive answer is enough, and the remaining questions are then skipped. The processor is
// asked about first.
bool Grade::IsSimulator() const {
    try {
        const std::shared_ptr<HostObject> activity = Host::CurrentActivity();
        return RunsOnDesktopProcessor(*activity) || activity->Call<bool>("notHasLightSensorManager") ||
               activity->Call<bool>("notHasBlueTooth") || activity->Call<bool>("isFeatures");
    } catch (const std::exception&) {
        return false;
    }
}

void Grade::RuntimeCheck() {
    const float now = Time::RealtimeSinceStartup();
    // NaN marks that no interval has begun. The first call just starts the clock, and its frame is
    // not counted.
    if (std::isnan(m_lastUpdate)) {
        m_lastUpdate = now;
        return;
    }
    ++m_frames;
    const GradeConfig::RuntimeSetting limits = m_gradeConfig->runtimeSetting;
    const float elapsed = now - m_lastUpdate;
    // With an interval of 0 two calls can fall in one instant, and there is no rate to tell.
    if (elapsed < limits.interval || elapsed <= 0) {
        return;
    }
    // The rate is rounded down: 1199 frames in 60 seconds are 19.98, hence 19, which is below a
    // limit of 20. The exchange also clears the count for the next interval.
    m_fps = Mathf::FloorToInt(std::exchange(m_frames, 0) / elapsed);
    // Memory is queried only if the frame rate was good enough. A level of `Custom` is left alone;
    // otherwise the level drops by one number, as from `Four` to `Three`.
    if ((m_fps < limits.fps || GetAvailableMemory() < limits.memory) && m_gradeLevel != eGradeLevel::Custom) {
        SetGradeLevel(static_cast<eGradeLevel>(static_cast<int>(m_gradeLevel) - 1));
    }
    m_lastUpdate = now;
}

// Makes the class known to the engine and the scripts. Scripts that write `gradeLevelInt` go
// through `SetGradeLevel`, so their change is stored and announced too. `m_gradeConfig` is the one
// member marked `Saved`.
void Grade::Describe(ClassBuilder<Grade>& type) {
    BRASK_ENUM(eGradeLevel, InValid, Custom, One, Two, Three, Four, Five);
    BRASK_ENUM(eGradeResolutionLevel, PowerSave, Low, Medium, High, Supreme);
    BRASK_ENUM(ePostProcessType, Weather, RadialBlur, MotionBlur, ColorGrading, MSAA, Bloom);
    BRASK_ENUM(eGradeType, SceneRTRenderScale, ShadowQuality, FXQuality, CharactorQuality, CharactorCount, SceneQuality,
               SceneViewDistance, PostProcess, TextureQuality);
    type.Field("m_gradeConfig", &Grade::m_gradeConfig, Saved)
        .Field("instance", &instance, Scripted)
        .Field("OnGradeLevelChangedEvent", &Grade::OnGradeLevelChangedEvent, Scripted)
        .Field("m_goodGradeLevel", &Grade::m_goodGradeLevel, Scripted)
        .Property("gradeLevelInt", &Grade::gradeLevel, &Grade::SetGradeLevel, Scripted)
        .Property("CharactorQualitySetting", &Grade::CharactorQualitySetting, Scripted)
        .Property("ShadowQualitySetting", &Grade::ShadowQualitySetting, Scripted)
        .Method("Init", &Grade::Init, Scripted)
        .Method("SetValue", &Grade::SetValue, Scripted)
        .Method("SetValueIfHigher", &Grade::SetValueIfHigher, Scripted)
        .Method("SaveValue", &Grade::SaveValue, Scripted)
        .Method("Restore", &Grade::Restore, Scripted)
        .Method("TogglePostProcess", &Grade::TogglePostProcess, Scripted)
        .Method("IsSimulator", &Grade::IsSimulator, Scripted);
}
