#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/ResourcesManager.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/Behaviour.h"
#include "world/lighting/DayNightShading.h"

namespace engine {
class MeshRenderer;
}

class MWDayNightManager;

/// Owns the baked shadow-mask slices of one lightmapped part of a scene: the renderers under the root of
/// `lightMapObject`, which share one lightmap. Slice k is the asset named after the scene, "_" and k, held by one
/// reference set per slice. Driven by the scene's day-night manager by default; standalone it runs its own clock and
/// puts each slice into every lightmap of the scene. Main thread only.
class MWDayNightCircle : public engine::Behaviour {
    BRASK_CLASS(MWDayNightCircle, engine::Behaviour)

public:
    void ExtractAllRenderersInScene();
    int GetLightMapIndex() const;
    void UpdateLightmapIndexs(int lightmapIndex);
    engine::Routine LoadShadowmaskResource(int index);
    void StartLoadShadowmaskResource(int index, const BraskEngine::ResourcesManager::DataCallback& callback,
                                     BraskEngine::ResourcesManager::DataArray anyDataArray);
    BraskEngine::RefSetPtr GetRefSet(int index);
    void ReleaseOldShadowmaskResource(int index);
    void ReleaseAllShadowMasks();
    void ReleaseShadowmaskResources();
    bool HasStarted() const { return started; }

    void UpdateShaderPropD(float lerpv);
    void UpdateShaderPropN(float lerpv);
    void UpdateShaderProp(float hourlength, float hourelapsed, float hourcur, float hour2mod);

    // Loaders that nothing in the game calls, for slices kept with the circle or among the built-in resources.
    void DirectGetTexture(int nowi);
    void DirectResLoad(int nowi);
    engine::Routine DirectResLoadAsync(int nowi);

    std::optional<std::string> SceneName;
    std::vector<engine::Handle<engine::Texture>> _ShadowMaps;
    engine::Handle<engine::GameObject> sunLensFlare;
    float sunLenFlareDistance = 200;
    engine::Handle<engine::Transform> sun;
    float secondInDay = 24;
    float dayStartTime = 9;
    float dayEndTime = 5;
    float nightStartTime = 15;
    float nightEndTime = 19;
    float lerpParam = 0;
    float secondNow = 0;
    std::string sceneName;
    bool started = false;
    engine::Handle<engine::Texture> tex1;
    std::optional<std::vector<engine::LightmapData>> lightmapDatas;
    std::optional<std::vector<engine::LightmapData>> lightmapDatasNew;
    std::optional<std::vector<engine::Handle<engine::MeshRenderer>>> lightmapRenders;
    int lightMapIndex = 0;
    engine::Handle<engine::MeshRenderer> lightMapObject;
    bool updateByManager = true;
    engine::Handle<MWDayNightManager> _dayNightManager;
    std::map<int, engine::Handle<engine::Texture>> m_dictCacheTextures;
    std::map<int, BraskEngine::RefSetPtr> m_refsets;
    int oldHour = -1;
    int oldDayHour = -1;
    int curImgIdx = -1;
    bool inloading = false;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnShadowmaskLoaded(const BraskEngine::AssetLoaderPtr& loader, const BraskEngine::ResourcesManager::DataArray&);
    void UpdateStandalone();
    void UpdateShadowMasks();
    void UpdateLensFlares();
    void Release();
    DayNightHours Hours() const;

    bool m_isClockBroken = false;  ///< The empty day has been reported.
    bool m_isSunMissingReported = false;
};
