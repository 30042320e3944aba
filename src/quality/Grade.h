#pragma once

#include <limits>
#include <memory>

#include "assets/RefSet.h"
#include "engine/object/Event.h"
#include "quality/DeviceGrading.h"
#include "render/GradeLevels.h"

class GradeConfig;
class GradeSetCharacterCount;
class GradeSetCharactorQuality;
class GradeSetFXQuality;
class GradeSetPostProcess;
class GradeSetSceneQuality;
class GradeSetSceneViewDistance;
class GradeSetScreenResolution;
class GradeSetShadowQuality;
class GradeSetTextureQuality;

/// Holds the quality level, decides it at the first start, and owns the knobs of the single settings. The level is
/// only a number: the scripts know what it stands for, and turn each knob with `SetValue`. It outlives scenes.
class Grade : public engine::Behaviour {
    BRASK_CLASS(Grade, engine::Behaviour)

public:
    enum class eGradeLevel { InValid = -1, Custom, One, Two, Three, Four, Five };
    enum class eGradeResolutionLevel { PowerSave = 50, Low = 70, Medium = 80, High = 90, Supreme = 100 };
    enum class ePostProcessType { Weather, RadialBlur, MotionBlur, ColorGrading, MSAA, Bloom };
    enum class eGradeType {
        SceneRTRenderScale = 1,
        ShadowQuality,
        FXQuality,
        CharactorQuality,
        CharactorCount,
        SceneQuality,
        SceneViewDistance,
        PostProcess,
        TextureQuality,
    };

    static inline engine::Handle<Grade> instance;

    /// Loads the rating's tables, and then takes the stored level or rates the device.
    void Init();

    eGradeLevel gradeLevel() const { return m_gradeLevel; }
    /// A change is stored and announced. Any number is accepted.
    void SetGradeLevel(eGradeLevel level);

    void SetValue(eGradeType type, int value);
    /// Never lowers the scene or the character quality. `SaveValue` and `Restore` bracket such a raise.
    void SetValueIfHigher(eGradeType type, int value);
    void SaveValue();
    void Restore();
    void TogglePostProcess(ePostProcessType type, bool enable);

    /// False as well when the device cannot be asked.
    bool IsSimulator() const;
    /// Counts one frame. After an interval that was too slow, or ends short of memory, it lowers the level by one.
    void RuntimeCheck();

    std::shared_ptr<GradeSetCharactorQuality> CharactorQualitySetting() const { return m_setCharactorQuality; }
    std::shared_ptr<GradeSetShadowQuality> ShadowQualitySetting() const { return m_setShadowQuality; }

    engine::Handle<GradeConfig> m_gradeConfig;
    engine::Action<> OnGradeLevelChangedEvent;
    /// Raised with `OnGradeLevelChangedEvent`, for the components that follow the level; the scripts own the action.
    engine::Event<> gradeLevelChanged;
    int m_goodGradeLevel = 0;  ///< What the last rating suggested.

protected:
    void Awake() override;

private:
    void CreateKnobs();
    void RequireKnobs() const;

    void LoadedData(engine::Handle<engine::Object> asset, const BraskEngine::RefSetPtr& refSet);
    void UseData(engine::Handle<DeviceGradingConfig> config);
    void DecideFirstLevel(DeviceGrading& rater);
    void Suggest(eGradeLevel level);
    void DelQualityChange(DeviceGrading::DeviceGrade grade);

    eGradeLevel m_gradeLevel = eGradeLevel::Five;

    float m_lastUpdate = std::numeric_limits<float>::quiet_NaN();
    int m_frames = 0;
    int m_fps = 0;

    std::shared_ptr<GradeSetShadowQuality> m_setShadowQuality;
    std::shared_ptr<GradeSetFXQuality> m_setFXQuality;
    std::shared_ptr<GradeSetCharactorQuality> m_setCharactorQuality;
    std::shared_ptr<GradeSetCharacterCount> m_setCharactorCount;
    std::shared_ptr<GradeSetSceneQuality> m_setSceneQuality;
    std::shared_ptr<GradeSetSceneViewDistance> m_setSceneViewDistance;
    std::shared_ptr<GradeSetPostProcess> m_setPostProcess;
    std::shared_ptr<GradeSetTextureQuality> m_setTextureQuality;
    std::shared_ptr<GradeSetScreenResolution> m_resolutionQuality;

    /// The copy of the table in use, and what holds its bundle. Each start of the main logic loads the table again.
    engine::Handle<DeviceGradingConfig> m_deviceGradingConfig;
    BraskEngine::RefSetPtr m_deviceGradingRefSet;
};
