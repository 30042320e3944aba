/*
 * Runs the scene's day clock, turns the sun and keeps the shadow masks of the registered circles
 * on the slice that fits the hour. When the slice changes, a request is queued and one routine
 * works through the queue: it stages a copy of the lightmap table, lets the circles load into it,
 * then copies the masks to the active table and releases the former slice. From request to
 * publication `inloading` blocks the dawn, evening and day globals, so that fading values and
 * masks change together. Circles must be registered before a swap can proceed, as their number is
 * checked against the sectors around the region loader.
 */
#include "world/lighting/MWDayNightManager.h"

#include "assets/ResourcesManager.h"
#include "core/Debugger.h"
#include "engine/base/Format.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/effects/MWLightShaft.h"
#include "world/lighting/MWDayNightCircle.h"
#include "world/streaming/chunks/ZONAR_RegionLoader.h"
#include "world/streaming/sectors/Sector.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;

namespace {

constexpr float kClockSpeed = 0.5f;  ///< Clock seconds per second of frame time.
constexpr float kShortest = 0.001f;
constexpr int kDawnSlice = 0;
constexpr int kEveningSlice = 11;

}  // namespace

void MWDayNightManager::Start() {
    Shader::EnableKeyword(DayNightShading::kDayNightLightmap);
}

DayNightHours MWDayNightManager::Hours() const {
    return {secondNow, secondInDay, dayStartTime, dayEndTime, nightStartTime, nightEndTime};
}

void MWDayNightManager::Update() {
    // Written as a negated comparison so that NaN is caught along with zero and negative lengths.
    if (!(secondInDay > 0)) {
        // A day without length would make the clock, the sun and every hour undefined.
        if (!std::exchange(m_isClockBroken, true)) {
            Debugger::LogError(
                Format("MWDayNightManager: secondInDay must be positive, not {0}; the day stands still until it is.",
                       secondInDay));
        }
        return;
    }
    m_isClockBroken = false;
    // At half speed a day of 120 clock seconds takes 240 seconds of frame time.
    secondNow = std::fmod(secondNow + Time::DeltaTime() * kClockSpeed, secondInDay);
    lerpParam = secondNow / secondInDay;
    DayNightShading::WriteLerpParam(lerpParam);
    if (sun) {
        // Must precede the flare update, which reads the sun's forward axis.
        sun->SetLocalRotation(Quaternion::Euler(lerpParam * 360 - 90, 0, 0));
    } else if (!std::exchange(m_isSunMissingReported, true)) {
        Debugger::LogError(Concat("MWDayNightManager on \"", GetGameObject()->Name(), "\" has no sun to turn."));
    }
    UpdateLensFlares();
    UpdateAllShadowMasks();
}

void MWDayNightManager::UpdateLensFlares() {
    PlaceSunLensFlare(sunLensFlare, sun, sunLenFlareDistance);
}

void MWDayNightManager::UpdateAllShadowMasks() {
    const Handle<ZONAR_RegionLoader> loader = Zonar_Loader();
    // Until the region is loaded, `oldHour` and `oldDayHour` stay unchanged, so the first update
    // that gets past this point still sees a new hour or slice and requests its masks.
    if (!loader || !loader->Loaded() || !BraskEngine::ResourcesManager::Instance()) {
        return;
    }
    const DayNightHours hours = Hours();
    const int hour = hours.WholeHour();
    const auto h = static_cast<float>(hour);
    if (sunLensFlare) {
        sunLensFlare->SetActive(CustomGraphicsSettings::enablePPLensFlare && dayStartTime <= h && h <= nightStartTime);
    }
    // Light shafts get one whole hour more than the flare at either end: with day from 9 and
    // evening from 15, they are allowed in hours 8 to 16.
    PostProcessing::MWLightShaft::s_forceClose =
        !CustomGraphicsSettings::enablePPLightShaft || h < dayStartTime - 1 || h > nightStartTime + 1;

    nowState = hours.PhaseAt(hour);
    switch (nowState) {
        case DayNightState::Dwan:
            if (hour != oldHour) {
                oldHour = hour;
                // The last argument is false because UpdatePropsRightNow writes the Day phase; the
                // call below writes the dawn values once the swap is over. The former slice goes
                // in by value, before `oldindex` is overwritten.
                LoadAllShadowmaskResources(kDawnSlice, oldindex, false);
            }
            UpdateShaderPropD((hours.Hour() - dayEndTime) / std::max(dayStartTime - dayEndTime, kShortest));
            break;
        case DayNightState::Evening:
            if (hour != oldHour) {
                oldHour = hour;
                // Slice 11 is also the day's last one, so after a full day this request usually
                // returns at once and the evening fades on the masks already in place.
                LoadAllShadowmaskResources(kEveningSlice, oldindex, false);
            }
            UpdateShaderPropN((hours.Hour() - nightStartTime) / std::max(nightEndTime - nightStartTime, kShortest));
            break;
        case DayNightState::Day:
            UpdateDayShadowMasks(hours);
            break;
        case DayNightState::Night:
            if (hour != oldHour) {
                oldHour = hour;
                ReleaseAllShadowmaskResources();
            }
            DayNightShading::WriteNight();
            break;
    }
}

void MWDayNightManager::UpdateDayShadowMasks(const DayNightHours& hours) {
    const float step = hours.StepPosition();
    // Here `oldDayHour` holds a slice, whereas the circle's field of that name holds a step. Steps
    // 0 to 24 give slices 0 to 11: step 6.4 is slice 3. A value that does not fit an int falls
    // back to the old slice and starts nothing.
    const int slice = DayNightShading::Truncate(step * 0.5f, oldDayHour);
    if (slice != oldDayHour) {
        oldDayHour = slice;
        LoadAllShadowmaskResources(slice, oldindex, true);
    }
    UpdateShaderProp(hours.StepLength(), hours.DayElapsed(), step, hours.HalfSlicePosition());
}

void MWDayNightManager::UpdatePropsRightNow() {
    // SwapTo calls this from a routine, outside the check in Update, so the length of the day is
    // tested again.
    if (!(secondInDay > 0)) {
        return;
    }
    const DayNightHours hours = Hours();
    UpdateShaderProp(hours.StepLength(), hours.DayElapsed(), hours.StepPosition(), hours.HalfSlicePosition());
}

void MWDayNightManager::UpdateShaderPropD(float lerpv) {
    if (!inloading) {
        DayNightShading::WriteDawn(lerpv);
    }
}

void MWDayNightManager::UpdateShaderPropN(float lerpv) {
    if (!inloading) {
        DayNightShading::WriteEvening(lerpv);
    }
}

void MWDayNightManager::UpdateShaderProp(float hourlength, float hourelapsed, float hourcur, float hour2mod) {
    if (!inloading) {
        DayNightShading::WriteDay(hourlength, hourelapsed, hourcur, hour2mod);
    }
}

Handle<ZONAR_RegionLoader> MWDayNightManager::Zonar_Loader() {
    // The scene is searched only while the handle is empty; afterwards the found loader is reused.
    if (!m_zonar_Loader) {
        m_zonar_Loader = FindObjectOfType<ZONAR_RegionLoader>();
    }
    return m_zonar_Loader;
}

void MWDayNightManager::AddDayNightCircle(Handle<MWDayNightCircle> circle) {
    // Duplicates are refused because AreSectorsReady compares the length of this list with the
    // number of sectors, and removal erases a single entry.
    if (std::ranges::find(DayNightCircleList, circle) == DayNightCircleList.end()) {
        DayNightCircleList.push_back(circle);
    }
}

void MWDayNightManager::RemoveDayNightCircle(Handle<MWDayNightCircle> circle) {
    if (const auto found = std::ranges::find(DayNightCircleList, circle); found != DayNightCircleList.end()) {
        DayNightCircleList.erase(found);
    }
}

void MWDayNightManager::RemapLightmaps() {
    lightmapIndexNew.clear();
    lightmapDataList.clear();
    std::vector<LightmapData>& table = RenderSettings::Active().lightmaps;
    for (const Handle<MWDayNightCircle>& circle : DayNightCircleList) {
        if (!circle) {
            continue;
        }
        // A negative index becomes a huge size_t here, so the range check below drops it along
        // with those past the end.
        const auto index = static_cast<size_t>(circle->GetLightMapIndex());
        if (index >= table.size()) {
            continue;
        }
        // Packs the table: circles on lightmaps 0 and 2 of three end up on 0 and 1, and an entry
        // that no circle uses disappears.
        lightmapIndexNew[circle] = static_cast<int>(lightmapDataList.size());
        lightmapDataList.push_back(table[index]);
    }
    // The old table must be read completely before it is replaced, and the renderers are
    // renumbered last, since GetLightMapIndex in the loop above still needs their old indices.
    table = lightmapDataList;
    for (const auto& [circle, index] : lightmapIndexNew) {
        if (circle) {
            circle->UpdateLightmapIndexs(index);
        }
    }
}

void MWDayNightManager::ReplaceLightmap(int index, Handle<Texture> shadowMap) {
    const std::vector<LightmapData>& table = RenderSettings::Active().lightmaps;
    // Both sizes are tested because the staged copy is taken at the start of a swap, and a remap
    // may have shortened the active table since then.
    if (!lightmapDatasNew || index < 0 || static_cast<size_t>(index) >= lightmapDatasNew->size() ||
        static_cast<size_t>(index) >= table.size()) {
        return;
    }
    (*lightmapDatasNew)[static_cast<size_t>(index)] = ReplaceShadowMap(table[static_cast<size_t>(index)], shadowMap);
}

LightmapData MWDayNightManager::ReplaceShadowMap(const LightmapData& lightmapData, Handle<Texture> shadowMap) {
    return {
        .lightmapColor = lightmapData.lightmapColor, .lightmapDir = lightmapData.lightmapDir, .shadowMask = shadowMap};
}

bool MWDayNightManager::LoadAllShadowmaskResources(int index, int oldimgindex, bool needUpdateProps) {
    if (index == oldindex) {
        return false;
    }
    // Recorded when the request is made, not when the masks arrive, so repeated calls for a slice
    // still in the queue are turned away above.
    oldindex = index;
    inloading = true;
    m_swaps.push_back({index, oldimgindex, needUpdateProps});
    // One routine serves the queue, so swaps never overlap on the staged table; if it is already
    // running, its loop reaches the new entry by itself.
    if (!m_swapRun) {
        m_swapRun = StartRoutine(RunSwaps());
    }
    return true;
}

Routine MWDayNightManager::RunSwaps() {
    while (!m_swaps.empty()) {
        const Swap swap = m_swaps.front();
        co_await SwapTo(swap);
        // The entry leaves the queue only after its swap is done, because SwapTo counts itself
        // when it tests for more than one entry.
        m_swaps.pop_front();
    }
}

bool MWDayNightManager::AreSectorsReady() {
    const Handle<ZONAR_RegionLoader> loader = Zonar_Loader();
    if (!loader) {
        return false;
    }
    Sector::GetContaining(loadSectors, Bounds(loader->GetTransform()->Position(), loader->LoadSize));
    // One circle more than there are sectors is expected: 3 sectors need 4 registered circles. Any
    // other number, or no sectors, keeps the swap waiting.
    return !loadSectors.empty() && loadSectors.size() + 1 == DayNightCircleList.size();
}

Routine MWDayNightManager::SwapTo(Swap swap) {
    co_await NextFrame();
    while (!AreSectorsReady()) {
        co_await NextFrame();
    }
    // The staged copy starts with the current masks, so a circle whose load fails keeps its former
    // one.
    lightmapDatasNew = RenderSettings::Active().lightmaps;
    co_await NextFrame();
    // Loops over a copy of the list, so circles that register or leave while the routines start
    // cannot invalidate the iteration.
    for (const Handle<MWDayNightCircle>& circle : std::vector(DayNightCircleList)) {
        if (circle) {
            circle->StartRoutine(circle->LoadShadowmaskResource(swap.index));
        }
    }
    while (IsInloading()) {
        co_await NextFrame();
    }
    std::vector<LightmapData>& table = RenderSettings::Active().lightmaps;
    for (LightmapData& record : table) {
        // Entries are paired by their colour texture and not by index, since RemapLightmaps may
        // have renumbered the active table during the loads. An entry without a partner keeps its
        // mask.
        const auto match = std::ranges::find_if(*lightmapDatasNew, [&record](const LightmapData& candidate) {
            return candidate.lightmapColor == record.lightmapColor;
        });
        if (match != lightmapDatasNew->end()) {
            record.shadowMask = match->shadowMask;
        }
    }
    // A later request waits behind this one, and the globals would describe its slice over this one's masks.
    inloading = m_swaps.size() > 1;
    if (!inloading && swap.needUpdateProps) {
        UpdatePropsRightNow();
    }
    // The former slice is released only now that the active table has been given the new masks; -1
    // means there was none before.
    if (swap.oldimgindex != -1) {
        for (const Handle<MWDayNightCircle>& circle : std::vector(DayNightCircleList)) {
            if (circle) {
                circle->ReleaseOldShadowmaskResource(swap.oldimgindex);
            }
        }
    }
}

bool MWDayNightManager::IsInloading() const {
    // Empty handles count as finished, so a circle that is gone does not hold up the swap.
    return std::ranges::any_of(DayNightCircleList,
                               [](const Handle<MWDayNightCircle>& circle) { return circle && circle->inloading; });
}

void MWDayNightManager::ReleaseAllShadowmaskResources() {
    for (const Handle<MWDayNightCircle>& circle : std::vector(DayNightCircleList)) {
        if (circle) {
            // Clearing the slice number lets the circle load the same slice again later, and
            // clearing `inloading` ends any wait on it.
            circle->curImgIdx = -1;
            circle->inloading = false;
            circle->ReleaseAllShadowMasks();
        }
    }
}

void MWDayNightManager::Describe(ClassBuilder<MWDayNightManager>& type) {
    BRASK_ENUM(DayNightState, Dwan, Evening, Day, Night);
    // The staged table, the swap queue and the flags for one-time error reports are not registered
    // here; they are working state of the running scene.
    type.Field("DayNightCircleList", &MWDayNightManager::DayNightCircleList, ByName)
        .Field("sunLensFlare", &MWDayNightManager::sunLensFlare, Saved)
        .Field("sunLenFlareDistance", &MWDayNightManager::sunLenFlareDistance, Saved)
        .Field("sun", &MWDayNightManager::sun, Saved)
        .Field("lerpParam", &MWDayNightManager::lerpParam, ByName)
        .Field("inloading", &MWDayNightManager::inloading, ByName)
        .Field("nowState", &MWDayNightManager::nowState, ByName)
        .Field("secondNow", &MWDayNightManager::secondNow, Saved)
        .Field("secondInDay", &MWDayNightManager::secondInDay, Saved)
        .Field("dayStartTime", &MWDayNightManager::dayStartTime, Saved)
        .Field("dayEndTime", &MWDayNightManager::dayEndTime, Saved)
        .Field("nightStartTime", &MWDayNightManager::nightStartTime, Saved)
        .Field("nightEndTime", &MWDayNightManager::nightEndTime, Saved)
        .Field("oldHour", &MWDayNightManager::oldHour, ByName)
        .Field("oldDayHour", &MWDayNightManager::oldDayHour, ByName)
        .Field("oldindex", &MWDayNightManager::oldindex, ByName);
}
