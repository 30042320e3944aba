#pragma once

#include "engine/math/Vector2Int.h"
#include "quality/Grade.h"

/// A knob, which turns the level of one setting into the renderer's switches. Scripts may pass any number as a level.
/// Knobs hold no state. Those that store their level apply it again when they are made, if the grade is `Custom`.
class IGradeSetting {
    BRASK_CLASS(IGradeSetting)

public:
    virtual ~IGradeSetting() = default;
    virtual void SetLevel(eGradeSettingLevel level) = 0;
};

/// Shadow maps and cascades. `Supreme` changes nothing.
class GradeSetShadowQuality final : public IGradeSetting {
    BRASK_CLASS(GradeSetShadowQuality, IGradeSetting)

public:
    void SetLevel(eGradeSettingLevel level) override;
};

/// The shaders of effects. Stores its level.
class GradeSetFXQuality final : public IGradeSetting {
public:
    GradeSetFXQuality();
    void SetLevel(eGradeSettingLevel level) override;
};

/// The shaders of characters. Stores its level.
class GradeSetCharactorQuality final : public IGradeSetting {
    BRASK_CLASS(GradeSetCharactorQuality, IGradeSetting)

public:
    GradeSetCharactorQuality();
    void SetLevel(eGradeSettingLevel level) override;
};

/// The scripts limit the number of characters themselves.
class GradeSetCharacterCount final : public IGradeSetting {
public:
    void SetLevel(eGradeSettingLevel) override {}
};

/// The shaders of the scene, its fog and its mirrors. Stores its level.
class GradeSetSceneQuality final : public IGradeSetting {
public:
    GradeSetSceneQuality();
    void SetLevel(eGradeSettingLevel level) override;
    eGradeSettingLevel GetScaleOffsetFactor(eGradeLevelOffset, eGradeSettingLevel level) const { return level; }
};

/// How far away objects and effects keep their detail.
class GradeSetSceneViewDistance final : public IGradeSetting {
public:
    static void SetScale(float scale);

    void SetLevel(eGradeSettingLevel level) override;
    float GetScaleOffsetFactor(eGradeLevelOffset offset, eGradeSettingLevel level) const;
};

/// Post effects have no levels: each is on or off.
class GradeSetPostProcess final : public IGradeSetting {
public:
    void SetLevel(eGradeSettingLevel) override {}
    void TogglePostProcess(Grade::ePostProcessType type, bool enable);
};

/// How many of each texture's largest mipmaps are skipped.
class GradeSetTextureQuality final : public IGradeSetting {
public:
    void SetLevel(eGradeSettingLevel level) override;
};

/// The size at which the scene is drawn, as a share of the screen's.
class GradeSetScreenResolution final : public IGradeSetting {
public:
    static constexpr float SCALE_LOW = 0.7f;
    static constexpr float SCALE_MEDIUM = 0.75f;
    static constexpr float SCALE_HIGH = 0.8f;
    static constexpr float SCALE_SUPREME = 1;
    static constexpr engine::Vector2Int MAX_SIZE_LOW = {1500, 900};
    static constexpr engine::Vector2Int MAX_SIZE_MIDDLE = {1680, 950};
    static constexpr engine::Vector2Int MAX_SIZE_HIGH = {1800, 1000};

    static float CalculateScaleWithMaxLimit(float originScale, engine::Vector2Int maxSize);

    /// Throws: this knob has levels of its own.
    void SetLevel(eGradeSettingLevel level) override;
    /// A `Grade::eGradeResolutionLevel`, or any other percentage.
    void SetResolutionLevel(int levelValue);
    float GetScaleOffsetFactor(eGradeLevelOffset offset, eGradeSettingLevel level) const;

private:
    float ScaleOf(int levelValue) const;
};
