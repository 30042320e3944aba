/*
 * Adjusts the screen resolution, reports quality settings and the device name, and toggles
 * cut-scene rendering and a view of the scene's colliders. InitSetResolutionLevel turns a level
 * into a width, limits it, derives the height from the present aspect ratio and applies both. It
 * also stores the screen size in shared fields before any change. ShowArtRender works on the scene
 * object named "Arts" or "arts" and changes its renderers in place.
 */
#include <algorithm>
#include <cmath>

#include "assets/RefSet.h"
#include "assets/ResourcesManager.h"
#include "character/PerfTuner.h"
#include "core/Debugger.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "render/pipeline/CustomGraphicsSettings.h"

using namespace engine;
using BraskEngine::RefSet;
using BraskEngine::ResourcesManager;
using Halvar::SRP::CustomGraphicsSettings;

namespace {

constexpr float kAspectTolerance = 0.01f;

}  // namespace

// Levels count from 1, so level 1 reads ScreenRes[0]; a level outside the table throws before any
// field or the screen is touched.
void PerfTuner::InitSetResolutionLevel(int level) {
    if (level < 1 || level > static_cast<int>(ScreenRes.size())) {
        throw std::out_of_range(
            Format("PerfTuner.InitSetResolutionLevel: level {0} is not 1 to {1}", level, ScreenRes.size()));
    }
    ScreenMaxWidth = Screen::Width();
    ScreenMaxHeight = Screen::Height();
    Debugger::Log(Concat("InitSetResolutionLevel  screenMaxWidth is ", ScreenMaxWidth));
    Debugger::Log(Concat("InitSetResolutionLevel  screenMaxHeight is ", ScreenMaxHeight));
    // The scale applies to the size the screen has at the time of this call, so an earlier
    // resolution change affects the result.
    ScreenWidth = Screen::Width();
    ScreenHeight = Screen::Height();
    const float scale = ScreenRes[static_cast<size_t>(level - 1)];
    Debugger::Log(Concat("cur Level is ", level, " target Level is ", scale));
    float targetWidth = scale * static_cast<float>(ScreenWidth);
    if (targetWidth > static_cast<float>(StandardMaxWidth)) {
        Debugger::Log(Concat("targetWidth > StandardMaxWidth  targetWidth is ", targetWidth, "  StandardMaxWidth is ",
                             StandardMaxWidth));
        targetWidth = static_cast<float>(StandardMaxWidth);
    }
    // The lower limit is applied after the upper one. A 2400 wide screen at scale 0.5 asks for
    // 1200, and only then do the limits come into play.
    if (targetWidth < static_cast<float>(StandardMinWidth)) {
        Debugger::Log(Concat("targetWidth < StandardMinWidth  targetWidth is ", targetWidth, "  StandardMinWidth is ",
                             StandardMinWidth));
        targetWidth = static_cast<float>(StandardMinWidth);
    }
    // Computed from the limited width, so the picture keeps its proportions: 1920 by 1080 with a
    // target width of 960 gives 540.
    const float targetHeight = targetWidth * (static_cast<float>(ScreenHeight) / static_cast<float>(ScreenWidth));
    const int currentWidth = Screen::Width();
    const int currentHeight = Screen::Height();
    Debugger::Log(Concat("curScreenW is ", currentWidth));
    Debugger::Log(Concat("curTargetW is ", targetWidth));
    Debugger::Log(Concat("curScreenH is ", currentHeight));
    Debugger::Log(Concat("curTargetH is ", targetHeight));
    // Compares before truncation to whole pixels and skips the resolution change when nothing
    // would differ.
    if (targetWidth == static_cast<float>(currentWidth) && targetHeight == static_cast<float>(currentHeight)) {
        Debugger::Log("SetResolutionLevel curScreenW == targetWidth and curScreenH == targetHeight");
        return;
    }
    Screen::SetResolution(static_cast<int>(targetWidth), static_cast<int>(targetHeight), true);
}

// Returns 0 for a match with AspectRatio169, 1 for a longer screen and -1 for a squarer one.
// Dividing the long side by the short one makes orientation irrelevant: 2400 by 1080 and 1080 by
// 2400 both give about 2.22.
int PerfTuner::ScreenAspectRatioCompare169() {
    const float longSide = static_cast<float>(std::max(Screen::Width(), Screen::Height()));
    const float shortSide = static_cast<float>(std::min(Screen::Width(), Screen::Height()));
    const float ratio = longSide / shortSide;
    // The tolerance absorbs small deviations that come from whole-pixel screen sizes.
    if (std::abs(ratio - AspectRatio169) < kAspectTolerance) {
        return 0;
    }
    return ratio > AspectRatio169 ? 1 : -1;
}

// This and the next two getters hand out the setting as a plain number, so renumbering the quality
// values changes what callers receive.
int PerfTuner::GetSceneQualitySetting() {
    return static_cast<int>(CustomGraphicsSettings::sceneQuality);
}

int PerfTuner::GetCharacerSetting() {
    return static_cast<int>(CustomGraphicsSettings::characterQuality);
}

int PerfTuner::GetFXSetting() {
    return static_cast<int>(CustomGraphicsSettings::fxQuality);
}

// The flag and the grab pass are switched together, which keeps them in step.
void PerfTuner::EnableCutScene(bool enable) {
    CustomGraphicsSettings::isCutSceneOn = enable;
    CustomGraphicsSettings::SetEnableGrabPass(enable);
}

void PerfTuner::ShowArtRender(bool value) {
    Handle<GameObject> arts = GameObject::Find("Arts");
    if (!arts) {
        arts = GameObject::Find("arts");
    }
    if (!arts) {
        return;
    }
    const auto load = [](std::string_view name) {
        // Held for the rest of the run: the view may be switched on again at any time.
        return ResourcesManager::Instance()->DirectLoadResource(name, RefSet::New()).As<Material>();
    };
    const Handle<Material> obstacle = load("mat_collider_ob");
    const Handle<Material> terrain = load("mat_collider_terrain");
    const Handle<Material> floor = load("mat_collider_floor");
    const int obstacleLayer = Layers::NameToLayer("Obstacle");
    const int terrainLayer = Layers::NameToLayer("Terrain");
    const int floorLayer = Layers::NameToLayer("Floor");
    for (const Handle<Renderer> renderer : arts->GetComponentsInChildren<Renderer>()) {
        // Only renderers with a collider on the same object take part; purely visual ones keep
        // their state.
        if (!renderer->GetComponent<Collider>()) {
            continue;
        }
        // Applies to every renderer with a collider, including those on layers that get no special
        // material below.
        renderer->SetEnabled(value);
        const int layer = renderer->GetGameObject()->Layer();
        // The material is replaced whether value is true or false, and the former one is not
        // stored. Switching off hides the renderer but does not bring its old material back.
        if (layer == obstacleLayer) {
            renderer->SetSharedMaterial(obstacle);
        } else if (layer == terrainLayer) {
            renderer->SetSharedMaterial(terrain);
        } else if (layer == floorLayer) {
            renderer->SetSharedMaterial(floor);
        }
    }
}

std::string PerfTuner::GetDeviceName() {
    return SystemInfo::DeviceName();
}
