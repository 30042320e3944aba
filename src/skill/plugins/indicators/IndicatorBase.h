#pragma once

#include <string_view>
#include <vector>

#include "engine/graphics/Projector.h"
#include "engine/scene/Behaviour.h"

namespace Assets::Scripts::Indicators {

/// How an indicator's projectors take its size.
enum class ScalingType { None = 0, LengthAndHeight = 1, LengthOnly = 2 };
/// The enumeration's name, for classes whose field of that type bears the same name.
using Scaling = ScalingType;

/// A ground indicator: every projector below it throws its material down, sized by `Scale` (half the covered length)
/// and `Width`, and fed the fill progress through "_Fill". Each projector gets its own copy of its material when the
/// component starts, so one instance's values never reach another's.
class IndicatorBase : public engine::Behaviour {
    BRASK_CLASS(IndicatorBase, engine::Behaviour)

public:
    /// Every projector of the hierarchy, inactive ones too, found on first use.
    const std::vector<engine::Handle<engine::Projector>>& Projectors();
    float Progress() const { return _progress; }
    void SetProgress(float progress);
    float Scale() const { return _scale; }
    /// With `LengthAndHeight` the width follows.
    void SetScale(float scale);
    float Width() const { return _width; }
    void SetWidth(float width);

    virtual void OnValueChanged();
    void ResizeProjectors();
    void UpdateProgress();
    /// On every projector material that has the property.
    void SetShaderFloat(std::string_view property, float value);

    std::vector<engine::Handle<engine::Projector>> m_projectors;
    Scaling ScalingType = Scaling::LengthAndHeight;

protected:
    void Start() override;
    void OnDestroy() override;

    float _progress = 0;
    float _scale = 7;
    float _width = 0;

private:
    std::vector<engine::Handle<engine::Material>> _ownMaterials;
    bool _hasProjectors = false;
};

/// An indicator that opens a sector of `Angle` degrees through "_Expand", between two border projectors.
class IndicatorSector : public IndicatorBase {
    BRASK_CLASS(IndicatorSector, IndicatorBase)

public:
    float Angle() const { return _angle; }
    /// Stores the angle and applies it.
    void SetAngleValue(float angle);
    /// "_Expand" = angle / 360 within 0..1, and the borders turned to either side of the sector.
    void SetAngle(float angle);

    void OnValueChanged() override;

    engine::Handle<engine::Projector> LeftBorder;
    engine::Handle<engine::Projector> RightBorder;

private:
    float _angle = 0;
};

}  // namespace Assets::Scripts::Indicators
