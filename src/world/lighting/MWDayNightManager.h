#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/Behaviour.h"
#include "world/lighting/DayNightShading.h"

class MWDayNightCircle;
class Sector;
class ZONAR_RegionLoader;

/// Runs a compressed day in a streamed scene, from the object tagged "DayNightController": each frame it advances the
/// clock at half the frame time, turns the sun, places the sun's lens flare and, while the region loader has its
/// sectors loaded, drives the globals with which the scene's shaders fade between baked shadow masks, swapping the
/// masks slice by slice through the registered circles. Swaps run one at a time, in the order requested. Main thread
/// only.
class MWDayNightManager : public engine::Behaviour {
    BRASK_CLASS(MWDayNightManager, engine::Behaviour)

public:
    void AddDayNightCircle(engine::Handle<MWDayNightCircle> circle);
    void RemoveDayNightCircle(engine::Handle<MWDayNightCircle> circle);
    /// Rebuilds the scene's lightmap table with one record for each registered circle, in their order, and points each
    /// circle's renderers at its new record. A circle whose lightmap is not in the table keeps its renderers.
    void RemapLightmaps();
    void ReplaceLightmap(int index, engine::Handle<engine::Texture> shadowMap);
    static engine::LightmapData ReplaceShadowMap(const engine::LightmapData& lightmapData,
                                                 engine::Handle<engine::Texture> shadowMap);
    /// Queues a swap to slice `index` unless that slice was the last requested; `oldimgindex` is released after it.
    bool LoadAllShadowmaskResources(int index, int oldimgindex, bool needUpdateProps);
    void ReleaseAllShadowmaskResources();
    bool IsInloading() const;
    void UpdatePropsRightNow();
    engine::Handle<ZONAR_RegionLoader> Zonar_Loader();

    void UpdateShaderPropD(float lerpv);
    void UpdateShaderPropN(float lerpv);
    void UpdateShaderProp(float hourlength, float hourelapsed, float hourcur, float hour2mod);

    /// Whether a swap runs or waits.
    bool IsSwapping() const { return m_swapRun.IsRunning(); }
    const std::vector<engine::Handle<MWDayNightCircle>>& Circles() const { return DayNightCircleList; }
    DayNightHours Hours() const;

    std::vector<engine::Handle<MWDayNightCircle>> DayNightCircleList;
    engine::Handle<engine::GameObject> sunLensFlare;
    float sunLenFlareDistance = 200;
    engine::Handle<engine::Transform> sun;
    float lerpParam = 0;
    std::optional<std::vector<engine::LightmapData>> lightmapDatasNew;
    bool inloading = false;
    DayNightState nowState = DayNightState::Dwan;
    float secondNow = 0;
    float secondInDay = 120;
    float dayStartTime = 9;
    float dayEndTime = 5;
    float nightStartTime = 15;
    float nightEndTime = 19;
    engine::OrderedMap<engine::Handle<MWDayNightCircle>, int> lightmapIndexNew;
    std::vector<engine::LightmapData> lightmapDataList;
    int oldHour = -1;
    int oldDayHour = -1;
    int oldindex = -1;
    std::vector<engine::Handle<Sector>> loadSectors;
    engine::Handle<ZONAR_RegionLoader> m_zonar_Loader;

protected:
    void Start() override;
    void Update() override;

private:
    struct Swap {
        int index;
        int oldimgindex;
        bool needUpdateProps;
    };

    void UpdateLensFlares();
    void UpdateAllShadowMasks();
    void UpdateDayShadowMasks(const DayNightHours& hours);
    engine::Routine RunSwaps();
    engine::Routine SwapTo(Swap swap);
    bool AreSectorsReady();

    std::deque<Swap> m_swaps;  ///< The one in progress first.
    engine::RoutineHandle m_swapRun;
    bool m_isClockBroken = false;  ///< The broken day has been reported.
    bool m_isSunMissingReported = false;
};
