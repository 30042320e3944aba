/*
 * Resizes the effect of the neighbouring `ComplexEffectsPlugin` by a whole percentage, taken from
 * server data while playing and from the caster's own height scale otherwise. `Control` picks up
 * the effect's transform and its original scale once, and each later size is worked out from that
 * original. `RestoreScale` undoes the change before the track and on reset.
 */
#include "skill/plugins/camera/EffectsMagnifyPlugin.h"

#include <cmath>

#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/ComplexEffectsPlugin.h"
#include "skill/runtime/TimeData.h"

using namespace engine;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

EffectsMagnifyPlugin::EffectsMagnifyPlugin() {
    m_plauginName = "特效放大插件";
}

void EffectsMagnifyPlugin::Control(const TimeDataStr& data, int worldFrame) {
    // Tried again on each update until the effect exists. The original scale is read in the same
    // step, before this plug-in has changed it.
    if (!_transform) {
        if (const auto effects = GetComponent<ComplexEffectsPlugin>()) {
            if (const Handle<GameObject> effect = effects->SceneGameObject()) {
                _transform = effect->GetTransform();
                _oldScale = _transform->LocalScale();
            }
        }
    }
    if (!_transform) {
        return;
    }
    const int frame = Common::GetPluginFrame(data, worldFrame);
    if (frame <= 0) {
        RestoreScale();
        return;
    }
    int percent = 0;
    if (Application::IsPlaying()) {
        const Value value = GetServerData(ServerDataKey::EFFECTS_MAGNIFY_SCALE);
        // No value from the server leaves the effect at its present size.
        if (value.IsEmpty()) {
            return;
        }
        // The fraction is cut off: 150.9 becomes 150 and gives a factor of 1.5.
        percent = static_cast<int>(GetServerDataDouble(ServerDataKey::EFFECTS_MAGNIFY_SCALE));
    } else {
        const Handle<Transform> caster = GetOneselfTransform();
        if (!caster) {
            return;
        }
        percent = static_cast<int>(std::trunc(caster->LocalScale().y * 100));
    }
    const float factor = static_cast<float>(percent) / 100;
    // `_scale` holds the last factor applied, so an unchanged one costs no write. Factors do not
    // build up: 150 and then 200 percent give twice the original size, not three times.
    if (factor != _scale) {
        _transform->SetLocalScale(_oldScale * factor);
        _scale = factor;
    }
}

void EffectsMagnifyPlugin::RestoreScale() {
    if (_transform && !(_transform->LocalScale() == _oldScale)) {
        _transform->SetLocalScale(_oldScale);
        // Back to 1, so that the same factor counts as a change when the track is entered again.
        _scale = 1;
    }
}

void EffectsMagnifyPlugin::OnReset() {
    // Must run first, as it needs both the transform and the original scale that are cleared
    // below.
    RestoreScale();
    _transform = {};
    _scale = 1;
    _oldScale = Vector3::One();
}

void EffectsMagnifyPlugin::Describe(ClassBuilder<EffectsMagnifyPlugin>& type) {
    using Self = EffectsMagnifyPlugin;
    type.Field("_oldScale", &Self::_oldScale, Scripted)
        .Field("_transform", &Self::_transform, Scripted)
        .Field("_scale", &Self::_scale, Scripted)
        .Method("OnReset", &Self::OnReset, Scripted);
}

}  // namespace SkillsEditor::Plugin
