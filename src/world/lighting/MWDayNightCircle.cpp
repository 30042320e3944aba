/*
 * Loads the shadow-mask slice that fits the time of day and hands it to the lightmaps. Under a
 * manager, the circle registers itself in Start, copies the manager's clock in Update and loads
 * slices when the manager starts its routine; a finished texture goes to the manager's staged
 * table. Standalone, it advances its own clock, turns the sun, picks the phase and writes the
 * texture straight into the active lightmaps. In both modes `inloading` ties the steps together:
 * it is raised before a request, lowered by the callback, and holds back the fading values
 * meanwhile.
 */
#include "world/lighting/MWDayNightCircle.h"

#include "core/Debugger.h"
#include "engine/base/Format.h"
#include "engine/content/Resources.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "world/lighting/MWDayNightManager.h"

#include <cmath>

using namespace engine;
using BraskEngine::RefSet;
using BraskEngine::RefSetPtr;
using BraskEngine::ResourcesManager;

namespace {

constexpr float kStandaloneDay = 24;
constexpr int kDawnSlice = 0;
constexpr int kEveningSlice = 11;
constexpr float kShortest = 0.001f;

}  // namespace

void MWDayNightCircle::Start() {
    // A name set on the component takes precedence over the active scene's; it becomes the prefix
    // of the slice assets' names.
    if (SceneName) {
        sceneName = *SceneName;
    } else if (const std::shared_ptr<Scene> scene = SceneManager::GetActiveScene()) {
        sceneName = scene->Name();
    }
    if (updateByManager) {
        if (const Handle<GameObject> controller = GameObject::FindWithTag("DayNightController")) {
            _dayNightManager = controller->GetComponent<MWDayNightManager>();
            if (_dayNightManager) {
                _dayNightManager->AddDayNightCircle(this);
            }
            // Runs even if the tagged object carries no manager component, so the renderer list
            // does not depend on the registration.
            ExtractAllRenderersInScene();
        }
    } else {
        Shader::EnableKeyword(DayNightShading::kDayNightLightmap);
        lightmapDatas = RenderSettings::Active().lightmaps;
        if (!lightmapDatas->empty()) {
            lightmapDatasNew.emplace();
            for (const LightmapData& record : *lightmapDatas) {
                // The shadow mask is left empty in this copy; OnShadowmaskLoaded fills it in
                // before the copy replaces the active table. With no lightmaps in the scene the
                // copy is never made, and a loaded slice is then kept in `tex1` alone.
                lightmapDatasNew->push_back({.lightmapColor = record.lightmapColor, .lightmapDir = record.lightmapDir});
            }
        }
    }
    started = true;
}

void MWDayNightCircle::Update() {
    if (!updateByManager) {
        UpdateStandalone();
        return;
    }
    if (_dayNightManager) {
        // The manager's values overwrite the circle's own settings on each update, so under a
        // manager, edits to these fields on the circle do not last.
        secondNow = _dayNightManager->secondNow;
        secondInDay = _dayNightManager->secondInDay;
        dayStartTime = _dayNightManager->dayStartTime;
        dayEndTime = _dayNightManager->dayEndTime;
        nightStartTime = _dayNightManager->nightStartTime;
        nightEndTime = _dayNightManager->nightEndTime;
    }
}

void MWDayNightCircle::OnDestroy() {
    if (updateByManager && _dayNightManager) {
        // Removal has to come before the remap: RemapLightmaps rebuilds the table from the
        // registered circles, and this one's lightmap would otherwise stay in it.
        _dayNightManager->RemoveDayNightCircle(this);
        _dayNightManager->RemapLightmaps();
    }
    ReleaseShadowmaskResources();
}

DayNightHours MWDayNightCircle::Hours() const {
    return {secondNow, secondInDay, dayStartTime, dayEndTime, nightStartTime, nightEndTime};
}

void MWDayNightCircle::ExtractAllRenderersInScene() {
    if (!lightMapObject) {
        return;
    }
    const Handle<Transform> root = lightMapObject->GetTransform()->Root();
    if (!root) {
        return;
    }
    // The list is created only once a root is found. Until then it stays unset, and
    // UpdateLightmapIndexs does nothing.
    lightmapRenders.emplace();
    for (const Handle<MeshRenderer> renderer : root->GetGameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        lightmapRenders->push_back(renderer);
    }
}

int MWDayNightCircle::GetLightMapIndex() const {
    return lightMapObject ? lightMapObject->LightmapIndex() : 0;
}

void MWDayNightCircle::UpdateLightmapIndexs(int lightmapIndex) {
    // The index of `lightMapObject` stands for the whole group, so the renderers under its root
    // must share one index. If it already matches, none of them is touched.
    if (!lightmapRenders || lightmapIndex == GetLightMapIndex()) {
        return;
    }
    for (const Handle<MeshRenderer>& renderer : *lightmapRenders) {
        if (renderer) {
            renderer->SetLightmapIndex(lightmapIndex);
        }
    }
}

Routine MWDayNightCircle::LoadShadowmaskResource(int index) {
    // For -1 or the slice already current, no request is made and the routine just waits out any
    // load in progress. The second of the two day steps that share a slice therefore costs no new
    // load.
    if (index != -1 && index != curImgIdx) {
        tex1 = {};
        // Raised before the request, so that a callback arriving during the call itself still has
        // the last word and the wait below ends.
        inloading = true;
        curImgIdx = index;
        StartLoadShadowmaskResource(index, Bind(this, &MWDayNightCircle::OnShadowmaskLoaded), {});
    }
    while (inloading) {
        co_await NextFrame();
    }
}

void MWDayNightCircle::StartLoadShadowmaskResource(int index, const ResourcesManager::DataCallback& callback,
                                                   ResourcesManager::DataArray anyDataArray) {
    const Handle<ResourcesManager> manager = ResourcesManager::Instance();
    if (!manager) {
        // Without a resource manager no callback will come; lowering the flag here lets the
        // waiting routine finish.
        inloading = false;
        return;
    }
    // For a scene called "Town", slice 3 is requested as "Town_3", held by the reference set of
    // that slice.
    manager->StartLoadResource(Concat(sceneName, "_", index), GetRefSet(index), callback, std::move(anyDataArray));
}

void MWDayNightCircle::OnShadowmaskLoaded(const BraskEngine::AssetLoaderPtr& loader,
                                          const ResourcesManager::DataArray&) {
    tex1 = loader ? loader->Asset().As<Texture>() : Handle<Texture>();
    // A failed load or an asset that is not a texture leaves the lightmaps as they were, but
    // `inloading` is still lowered below, so nobody waits forever.
    if (tex1) {
        if (updateByManager) {
            lightMapIndex = GetLightMapIndex();
            if (_dayNightManager) {
                // This changes the manager's staged copy and not the active lightmaps; the manager
                // publishes the copy after the circles have finished loading.
                _dayNightManager->ReplaceLightmap(lightMapIndex, tex1);
            }
        } else if (lightmapDatasNew) {
            for (LightmapData& record : *lightmapDatasNew) {
                record.shadowMask = tex1;
            }
            RenderSettings::Active().lightmaps = *lightmapDatasNew;
        }
    }
    inloading = false;
}

RefSetPtr MWDayNightCircle::GetRefSet(int index) {
    // Taken by reference, so the new set is stored in the map. Entries are not erased on release,
    // and a later load of the same slice uses the same set again.
    RefSetPtr& refSet = m_refsets[index];
    if (!refSet) {
        refSet = RefSet::New();
    }
    return refSet;
}

void MWDayNightCircle::ReleaseOldShadowmaskResource(int index) {
    if (index == -1) {
        return;
    }
    // Looks the slice up with find because operator[] would insert an empty pointer for an unknown
    // slice, which ReleaseAllShadowMasks would then dereference.
    if (const auto found = m_refsets.find(index); found != m_refsets.end()) {
        found->second->ReleaseRef();
    }
}

void MWDayNightCircle::ReleaseAllShadowMasks() {
    for (const auto& [index, refSet] : m_refsets) {
        refSet->ReleaseRef();
    }
}

void MWDayNightCircle::ReleaseShadowmaskResources() {
    // Forgetting the current slice makes the next request for it load again instead of being taken
    // for a repeat.
    curImgIdx = -1;
    inloading = false;
    ReleaseAllShadowMasks();
}

void MWDayNightCircle::UpdateShaderPropD(float lerpv) {
    // While a slice is loading the previous globals stay in force, since new ones would describe a
    // mask that is not yet in the lightmaps.
    if (!inloading) {
        DayNightShading::WriteDawn(lerpv);
    }
}

void MWDayNightCircle::UpdateShaderPropN(float lerpv) {
    if (!inloading) {
        DayNightShading::WriteEvening(lerpv);
    }
}

void MWDayNightCircle::UpdateShaderProp(float hourlength, float hourelapsed, float hourcur, float hour2mod) {
    if (!inloading) {
        DayNightShading::WriteDay(hourlength, hourelapsed, hourcur, hour2mod);
    }
}

void MWDayNightCircle::UpdateStandalone() {
    if (secondInDay == 0) {
        // A zero day is repaired to 24 clock seconds, which makes one hour last one second; the
        // check below is left with negative and NaN lengths.
        secondInDay = kStandaloneDay;
        Debugger::LogError("Update() secondInDay == 0 line:149");
    }
    if (!(secondInDay > 0)) {
        // A negative day, or none at all, would leave every hour undefined.
        if (!std::exchange(m_isClockBroken, true)) {
            Debugger::LogError(
                Format("MWDayNightCircle: secondInDay must be positive, not {0}; the day stands still.", secondInDay));
        }
        return;
    }
    m_isClockBroken = false;
    // The remainder wraps the clock at midnight: 23.9 plus 0.2 in a day of 24 gives 0.1.
    secondNow = std::fmod(secondNow + Time::DeltaTime(), secondInDay);
    lerpParam = secondNow / secondInDay;
    DayNightShading::WriteLerpParam(lerpParam);
    if (sun) {
        // The sun turns once a day about its x axis: -90 degrees at midnight, 0 at a quarter of
        // the day, 90 at noon.
        sun->SetLocalRotation(Quaternion::Euler(lerpParam * 360 - 90, 0, 0));
    } else if (!std::exchange(m_isSunMissingReported, true)) {
        Debugger::LogError(
            Concat("MWDayNightCircle on \"", GetGameObject()->Name(), "\" runs alone and has no sun to turn."));
    }
    UpdateShadowMasks();
    // Comes after the sun's rotation and the phase update, so the flare is placed with this
    // frame's direction and active state.
    UpdateLensFlares();
}

void MWDayNightCircle::UpdateShadowMasks() {
    if (!ResourcesManager::Instance()) {
        return;
    }
    const DayNightHours hours = Hours();
    const int hour = hours.WholeHour();
    const auto h = static_cast<float>(hour);
    if (sunLensFlare) {
        // The comparison uses the whole hour, so with the default bounds the flare stays on from 9
        // until just before 16.
        sunLensFlare->SetActive(dayStartTime <= h && h <= nightStartTime);
    }
    switch (hours.PhaseAt(hour)) {
        case DayNightState::Dwan:
            if (hour != oldHour) {
                oldHour = hour;
                StartRoutine(LoadShadowmaskResource(kDawnSlice));
            }
            // Halfway through the default dawn, at hour 7, the weight is (7 - 5) / (9 - 5) = 0.5.
            // The fractional hour is used here, so the fade moves smoothly within an hour.
            UpdateShaderPropD((hours.Hour() - dayEndTime) / std::max(dayStartTime - dayEndTime, kShortest));
            break;
        case DayNightState::Evening:
            if (hour != oldHour) {
                oldHour = hour;
                StartRoutine(LoadShadowmaskResource(kEveningSlice));
            }
            UpdateShaderPropN((hours.Hour() - nightStartTime) / std::max(nightEndTime - nightStartTime, kShortest));
            break;
        case DayNightState::Day: {
            const float step = hours.StepPosition();
            const int wholeStep = DayNightShading::Truncate(step, oldDayHour);
            if (wholeStep != oldDayHour) {
                oldDayHour = wholeStep;
                // Two steps share a slice. With the default hours, 10.6 is step 6.4, so step 6 is
                // new and asks for slice 3; step 7 asks for slice 3 again.
                StartRoutine(LoadShadowmaskResource(DayNightShading::Truncate(std::floor(step * 0.5f), -1)));
            }
            UpdateShaderProp(hours.StepLength(), hours.DayElapsed(), step, hours.HalfSlicePosition());
            break;
        }
        case DayNightState::Night:
            DayNightShading::WriteNight();
            if (hour != oldHour) {
                oldHour = hour;
                ReleaseShadowmaskResources();
            }
            break;
    }
}

void MWDayNightCircle::UpdateLensFlares() {
    PlaceSunLensFlare(sunLensFlare, sun, sunLenFlareDistance);
}

void MWDayNightCircle::DirectGetTexture(int nowi) {
    // The sign is tested first, because a negative index cast to size_t would turn into a huge
    // number.
    if (nowi < 0 || static_cast<size_t>(nowi) >= _ShadowMaps.size()) {
        Debugger::LogError(
            Format("MWDayNightCircle has no shadow map {0} of {1}.", nowi, static_cast<int>(_ShadowMaps.size())));
        return;
    }
    tex1 = _ShadowMaps[static_cast<size_t>(nowi)];
    curImgIdx = nowi;
    inloading = false;
}

void MWDayNightCircle::DirectResLoad(int nowi) {
    tex1 = Resources::Load<Texture>(Concat(sceneName, "_", nowi));
    curImgIdx = nowi;
    inloading = false;
}

Routine MWDayNightCircle::DirectResLoadAsync(int nowi) {
    const std::shared_ptr<AssetRequest> request =
        Resources::LoadAsync(Concat(sceneName, "_", nowi), &ClassOf<Texture>());
    while (!request->IsDone()) {
        co_await NextFrame();
    }
    // The fields change only after the request is done, so the former texture and slice number
    // stay valid during the wait.
    tex1 = request->Asset().As<Texture>();
    curImgIdx = nowi;
    inloading = false;
}

void MWDayNightCircle::Describe(ClassBuilder<MWDayNightCircle>& type) {
    type.Field("SceneName", &MWDayNightCircle::SceneName, Saved)
        .Field("_ShadowMaps", &MWDayNightCircle::_ShadowMaps, Saved)
        .Field("sunLensFlare", &MWDayNightCircle::sunLensFlare, Saved)
        .Field("sunLenFlareDistance", &MWDayNightCircle::sunLenFlareDistance, Saved)
        .Field("sun", &MWDayNightCircle::sun, Saved)
        .Field("secondInDay", &MWDayNightCircle::secondInDay, Saved)
        .Field("dayStartTime", &MWDayNightCircle::dayStartTime, Saved)
        .Field("dayEndTime", &MWDayNightCircle::dayEndTime, Saved)
        .Field("nightStartTime", &MWDayNightCircle::nightStartTime, Saved)
        .Field("nightEndTime", &MWDayNightCircle::nightEndTime, Saved)
        .Field("lerpParam", &MWDayNightCircle::lerpParam, ByName)
        .Field("secondNow", &MWDayNightCircle::secondNow, Saved)
        .Field("sceneName", &MWDayNightCircle::sceneName, ByName)
        .Field("started", &MWDayNightCircle::started, ByName)
        .Field("tex1", &MWDayNightCircle::tex1, ByName)
        .Field("lightMapIndex", &MWDayNightCircle::lightMapIndex, ByName)
        .Field("lightMapObject", &MWDayNightCircle::lightMapObject, Saved)
        .Field("updateByManager", &MWDayNightCircle::updateByManager, Saved)
        .Field("_dayNightManager", &MWDayNightCircle::_dayNightManager, ByName)
        .Field("oldHour", &MWDayNightCircle::oldHour, ByName)
        .Field("oldDayHour", &MWDayNightCircle::oldDayHour, ByName)
        .Field("curImgIdx", &MWDayNightCircle::curImgIdx, ByName)
        .Field("inloading", &MWDayNightCircle::inloading, ByName);
}
