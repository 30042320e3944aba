/*
 * Pushes an indicator's size, fill progress and sector angle into the projectors below it. The
 * setters for progress, scale and width store their value and call the virtual `OnValueChanged`,
 * which applies the stored values again; a subclass adds its own by overriding it. `Start` swaps
 * each material for a copy, so shader values written earlier land in the materials the projectors
 * came with.
 */
#include "skill/plugins/indicators/IndicatorBase.h"

#include <algorithm>

#include "engine/graphics/Material.h"
#include "engine/object/Enum.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace Assets::Scripts::Indicators {

namespace {

constexpr float kDefaultScale = 7;

}  // namespace

// A flag marks the search as done, so a hierarchy without projectors is not searched again.
// Projectors added after the first call are not picked up.
const std::vector<Handle<Projector>>& IndicatorBase::Projectors() {
    if (!_hasProjectors) {
        m_projectors = GetGameObject()->GetComponentsInChildren<Projector>(true);
        _hasProjectors = true;
    }
    return m_projectors;
}

void IndicatorBase::SetProgress(float progress) {
    _progress = progress;
    OnValueChanged();
}

void IndicatorBase::SetScale(float scale) {
    if (ScalingType == Scaling::LengthAndHeight) {
        _width = scale;
    }
    _scale = scale;
    OnValueChanged();
}

void IndicatorBase::SetWidth(float width) {
    _width = width;
    OnValueChanged();
}

void IndicatorBase::OnValueChanged() {
    ResizeProjectors();
    UpdateProgress();
}

void IndicatorBase::ResizeProjectors() {
    for (const Handle<Projector>& projector : Projectors()) {
        if (!projector) {
            continue;
        }
        float aspect = 1;
        if (ScalingType == Scaling::LengthOnly) {
            // A zero scale would be the divisor below, so the default replaces the stored value
            // and everything is applied afresh. The nested call finds 7 and does not nest again;
            // this loop then goes on with the same values.
            if (_scale == 0) {
                _scale = kDefaultScale;
                OnValueChanged();
            }
            // Width 3.5 at scale 7 gives 0.5. The other scaling types keep 1 and leave the width
            // out.
            aspect = _width / _scale;
        }
        projector->aspectRatio = aspect;
        projector->orthographicSize = _scale;
    }
}

void IndicatorBase::UpdateProgress() {
    SetShaderFloat("_Fill", _progress);
}

void IndicatorBase::SetShaderFloat(std::string_view property, float value) {
    for (const Handle<Projector>& projector : Projectors()) {
        if (projector && projector->material && projector->material->HasProperty(property)) {
            projector->material->SetFloat(property, value);
        }
    }
}

void IndicatorBase::Start() {
    for (const Handle<Projector>& projector : Projectors()) {
        if (projector && projector->material) {
            projector->material = &projector->material->Copy();
            // Noted so that `OnDestroy` destroys the copies and leaves the original materials
            // alone.
            _ownMaterials.push_back(projector->material);
        }
    }
}

void IndicatorBase::OnDestroy() {
    for (const Handle<Material>& material : _ownMaterials) {
        if (material) {
            engine::Destroy(material.Get());
        }
    }
    _ownMaterials.clear();
}

void IndicatorSector::SetAngleValue(float angle) {
    _angle = angle;
    SetAngle(angle);
}

// Does not store the angle, so the next `OnValueChanged` goes back to `_angle`. At 90 degrees
// "_Expand" is 0.25 and the borders turn to 46 and -44, which are 90 apart and centred on 1
// degree. The clamp covers the shader value alone; the borders take the angle as given.
void IndicatorSector::SetAngle(float angle) {
    SetShaderFloat("_Expand", std::clamp(angle / 360, 0.0f, 1.0f));
    if (LeftBorder) {
        LeftBorder->GetTransform()->SetLocalEulerAngles({0, 0, (angle + 2) / 2});
    }
    if (RightBorder) {
        RightBorder->GetTransform()->SetLocalEulerAngles({0, 0, (2 - angle) / 2});
    }
}

void IndicatorSector::OnValueChanged() {
    ResizeProjectors();
    UpdateProgress();
    SetAngle(_angle);
}

// `_progress`, `_scale` and `_width` are not flagged for scripts, which go through the properties,
// whose setters refresh the projectors.
void IndicatorBase::Describe(ClassBuilder<IndicatorBase>& type) {
    BRASK_ENUM(Scaling, None, LengthAndHeight, LengthOnly).fullName = "Assets.Scripts.Indicators.ScalingType";
    type.Field("m_projectors", &IndicatorBase::m_projectors, Scripted)
        .Field("_progress", &IndicatorBase::_progress, Saved)
        .Field("ScalingType", &IndicatorBase::ScalingType, Saved | Scripted)
        .Field("_scale", &IndicatorBase::_scale, Saved)
        .Field("_width", &IndicatorBase::_width, Saved)
        .Property("Projectors", &IndicatorBase::Projectors, Scripted)
        .Property("Progress", &IndicatorBase::Progress, &IndicatorBase::SetProgress, Scripted)
        .Property("Scale", &IndicatorBase::Scale, &IndicatorBase::SetScale, Scripted)
        .Property("Width", &IndicatorBase::Width, &IndicatorBase::SetWidth, Scripted)
        .Method("OnValueChanged", &IndicatorBase::OnValueChanged, Scripted)
        .Method("ResizeProjectors", &IndicatorBase::ResizeProjectors, Scripted)
        .Method("UpdateProgress", &IndicatorBase::UpdateProgress, Scripted)
        .Method("SetShaderFloat", &IndicatorBase::SetShaderFloat, Scripted);
}

void IndicatorSector::Describe(ClassBuilder<IndicatorSector>& type) {
    type.Field("LeftBorder", &IndicatorSector::LeftBorder, Saved | Scripted)
        .Field("RightBorder", &IndicatorSector::RightBorder, Saved | Scripted)
        .Field("_angle", &IndicatorSector::_angle, Saved)
        .Property("Angle", &IndicatorSector::Angle, &IndicatorSector::SetAngleValue, Scripted)
        .Method("SetAngle", &IndicatorSector::SetAngle, Scripted);
}

}  // namespace Assets::Scripts::Indicators
