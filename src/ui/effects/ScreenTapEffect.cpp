/*
 * Shows a short effect at each new press, using copies of one sample object. `Init` or `SetEffect`
 * provides the sample, and until there is one `Update` does nothing. Each frame then returns
 * finished copies to the pool, plays new ones unless the pressed button is filtered, and forgets
 * the button's name. A copy is either in `activatedFXList` while it plays or in `pool` while it is
 * idle.
 */
#include "ui/effects/ScreenTapEffect.h"

#include <algorithm>

#include "assets/ResourcesManager.h"
#include "core/Debugger.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Instantiate.h"

using namespace engine;
using namespace BraskEngine;

void ScreenTapEffect::Init() {
    if (fxSample) {
        fxSample->SetActive(false);
    } else {
        SetEffect("ef_ui_common_dianji_01");
    }
}

void ScreenTapEffect::SetEffect(const std::string& effectName) {
    if (fxSample) {
        // This only stops a new load. Two loads can still be under way together, so `AdoptSample`
        // tests again and keeps the first to arrive.
        return;
    }
    const auto onLoaded = [this](const AssetLoaderPtr& loader, const auto& /*data*/) {
        AdoptSample(loader->AssetAs<GameObject>());
    };
    ResourcesManager::Instance()->StartLoadResource(effectName, EffectRefSet, Bind(this, onLoaded));
    Log::Info("ScreenTapEffect.SetEffect   " + effectName);
}

void ScreenTapEffect::Awake() {
    Log::Info("ScreenTapEffect.Awake");
    // The first copy to wake stays the instance; later ones do not replace it.
    if (!Instance) {
        Instance = this;
    }
}

void ScreenTapEffect::OnDestroy() {
    // A second copy that never became the instance leaves the first one registered.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void ScreenTapEffect::Update() {
    if (!fxSample) {
        return;
    }
    // Runs before new effects are played, so a copy that ends in this frame can be reused at once.
    // It also runs in frames whose press is filtered.
    RecycleFinished();
    if (std::ranges::find(filterArr, objName) == filterArr.end()) {
        PlayAtPresses();
    }
    // Without this, one press on a filtered button would silence the presses of later frames too.
    objName.clear();
}

void ScreenTapEffect::AdoptSample(Handle<GameObject> effect) {
    if (effect && !fxSample) {
        fxSample = Instantiate(effect);
        DontDestroyOnLoad(fxSample);
    }
}

void ScreenTapEffect::RecycleFinished() {
    // Walking backwards keeps the indices still to be visited valid after an erase.
    for (auto index = std::ssize(activatedFXList) - 1; index >= 0; --index) {
        // Taken by value, as the entry is gone after the erase while the copy is still needed.
        const auto [copy, startTime] = activatedFXList[index];
        // With a lifetime of 1, a copy started at 5.0 still plays at 6.0 and is recycled at 6.1. A
        // destroyed copy is dropped at once and does not enter the pool.
        if (copy && Time::Now() - startTime <= fxLifeTime) {
            continue;
        }
        activatedFXList.erase(activatedFXList.begin() + index);
        if (copy) {
            copy->SetActive(false);
            pool.push_back(copy);
        }
    }
}

void ScreenTapEffect::PlayAtPresses() {
    if (!Application::IsMobilePlatform()) {
        if (Input::GetMouseButtonDown(0)) {
            PlayFX(Input::MousePosition().XY());
        }
        return;
    }
    for (const Touch& touch : Input::Touches()) {
        // Only the start of a touch counts, so a held finger plays one effect, and two fingers
        // landing together play two.
        if (touch.phase == TouchPhase::Began) {
            PlayFX(touch.position);
        }
    }
}

void ScreenTapEffect::PlayFX(Vector2 screenPoint) {
    try {
        const Handle<GameObject> copy = TakeCopy();
        copy->SetName(ToText(Time::Now()));
        // Listed before it is placed, so a copy whose placing throws is still recycled after its
        // lifetime.
        activatedFXList.push_back({copy, Time::Now()});

        Vector2 point;
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*fxContainer, screenPoint, fxRenderCamera, point);
        const Handle<RectTransform> rect = copy->GetOrAddComponent<RectTransform>();
        rect->SetParent(fxContainer, false);
        rect->SetAnchoredPosition3D(Vector3(point));
        // Activated last, so that it does not appear at the place of its previous use.
        copy->SetActive(true);
    } catch (const std::exception& error) {
        Debugger::LogError("ScreenTapEffect.PlayFX: {0}", error.what());
    }
}

Handle<GameObject> ScreenTapEffect::TakeCopy() {
    while (!pool.empty()) {
        const Handle<GameObject> idle = pool.front();
        pool.pop_front();
        // Pooled copies may have been destroyed meanwhile; those are skipped, and a new one is
        // made when none is left.
        if (idle) {
            return idle;
        }
    }
    return Instantiate(fxSample);
}

void ScreenTapEffect::Describe(ClassBuilder<ScreenTapEffect>& type) {
    using Self = ScreenTapEffect;
    type.Field("Instance", &Self::Instance, Scripted)
        .Field("filterArr", &Self::filterArr, Scripted)
        .Field("objName", &Self::objName, Scripted)
        .Field("fxSample", &Self::fxSample, Saved | Scripted)
        .Field("fxLifeTime", &Self::fxLifeTime, Saved | Scripted)
        .Field("fxContainer", &Self::fxContainer, Saved | Scripted)
        .Field("fxRenderCamera", &Self::fxRenderCamera, Saved | Scripted)
        .Method("Init", &Self::Init, Scripted)
        .Method("SetEffect", &Self::SetEffect, Scripted);
}
