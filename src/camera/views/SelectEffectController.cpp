/*
 * Loads one marker effect on request, then moves it to the target plus a height offset every
 * frame. SetEffect starts the load, its callback hands the asset to AdoptEffect, and from then on
 * Update follows whatever target is set. Until the effect exists, Update, ShowEffect and Reset do
 * nothing.
 */
#include "camera/views/SelectEffectController.h"

#include "assets/ResourcesManager.h"
#include "core/Debugger.h"
#include "engine/scene/Instantiate.h"

using namespace engine;
using namespace BraskEngine;

namespace {

constexpr float kParked = 100000;

}  // namespace

void SelectEffectController::Awake() {
    if (Instance && Instance != this) {
        Debugger::LogError(Concat("SelectEffectController被多次挂载:", Name()));
        return;
    }
    Instance = this;
}

void SelectEffectController::OnDestroy() {
    // A refused duplicate must not clear the registration of the one in use.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void SelectEffectController::Update() {
    if (_effect && _target) {
        _position = _target->Position() + Vector3(0, _offsetY, 0);
        _effect->SetPosition(_position);
    }
}

void SelectEffectController::SetEffect(const std::string& effectName) {
    if (_effect || m_isLoading || !ResourcesManager::Instance()) {
        return;
    }
    m_isLoading = true;
    const auto onLoaded = [this](const AssetLoaderPtr& loader, const auto& /*data*/) {
        // Cleared before the result is looked at, so that after a failed load SetEffect can be
        // tried again.
        m_isLoading = false;
        AdoptEffect(loader ? loader->AssetAs<GameObject>() : nullptr);
    };
    ResourcesManager::Instance()->StartLoadResource(effectName, EffectRefSet, Bind(this, onLoaded));
}

void SelectEffectController::AdoptEffect(Handle<GameObject> sample) {
    if (!sample || _effect) {
        return;
    }
    const Handle<GameObject> effect = Instantiate(sample);
    DontDestroyOnLoad(effect);
    _effect = effect->GetTransform();
    _effect->SetLocalRotation(Quaternion::Identity());
    _effect->SetLocalScale(Vector3::One());
    // Starts the marker out of sight. This also drops the target, so a target has to be selected
    // after the load has finished.
    Reset();
}

void SelectEffectController::ShowEffect(bool active) {
    if (_effect) {
        // Only the effect is switched, not this component, so a hidden marker keeps following and
        // reappears in the right place.
        _effect->GetGameObject()->SetActive(active);
    }
}

void SelectEffectController::Reset() {
    if (_effect) {
        _effect->SetPosition({kParked, kParked, kParked});
        _target = nullptr;
    }
}

void SelectEffectController::Describe(ClassBuilder<SelectEffectController>& type) {
    using Self = SelectEffectController;
    type.Field("Instance", &Self::Instance, Scripted)
        .Method("SetEffect", &Self::SetEffect, Scripted)
        .Method("ShowEffect", &Self::ShowEffect, Scripted)
        .Method("SelectTarget", &Self::SelectTarget, Scripted)
        .Method("SetOffsetY", &Self::SetOffsetY, Scripted)
        .Method("Reset", &Self::Reset, Scripted);
}
