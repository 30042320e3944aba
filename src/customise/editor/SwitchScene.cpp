/*
 * Loads three resource folders into static lists that share one index, instantiates every scene
 * set hidden, and then switches between the sets. Init loads the profiles and maps before the
 * scenes, because LoadScenes ends by selecting environment 0, and with a volume assigned that
 * selection reads both other lists. SelectEnvironment uses _currentSceneIndex to know what to
 * hide, shows the set and backdrop of the new index, and passes the matching profile to the volume
 * and the matching map to the global shader property.
 */
#include "customise/editor/SwitchScene.h"

#include <stdexcept>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/Resources.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "render/post/core/PostProcessProfile.h"
#include "render/post/core/PostProcessVolume.h"

using namespace engine;
using PostProcessing::PostProcessProfile;

namespace {

constexpr std::string_view kProfileFolder = "PPProfile";
constexpr std::string_view kMapFolder = "EnvironmentTex";
constexpr std::string_view kSceneFolder = "Scene";
constexpr std::string_view kMainLight = "mainLight";
constexpr std::string_view kBackdrop = "bg";
const ShaderName kEnvironmentMap = "_EnvironmentMap";

/// Every asset of a folder, one slot each, holding those of the wanted kind.
template <class T>
std::vector<Handle<T>> LoadFolder(std::string_view folder) {
    // An asset of another kind keeps its place as an empty handle, so later entries do not shift:
    // three assets whose second is of the wrong kind give [a, empty, c].
    std::vector<Handle<T>> slots;
    for (const Handle<Object>& asset : Resources::LoadAll(folder)) {
        slots.push_back(asset && asset->Is<T>() ? Handle<T>(asset.Id()) : Handle<T>());
    }
    return slots;
}

// Only grows the list. Five slots and a count of 3 stay five, with their old entries.
template <class T>
void MakeSlots(std::vector<Handle<T>>& slots, size_t count) {
    if (slots.size() < count) {
        slots.resize(count);
    }
}

// Ignores an index out of range and an empty slot, so callers may pass a set that has no backdrop
// without testing first.
template <class T>
void SetActive(const std::vector<Handle<T>>& objects, int index, bool active) {
    if (index >= 0 && index < std::ssize(objects) && objects[index]) {
        objects[index]->SetActive(active);
    }
}

Handle<Transform> Child(Handle<GameObject> parent, std::string_view name) {
    return parent->GetTransform()->Find(name);
}

}  // namespace

void SwitchScene::Init(Handle<Transform> camera) {
    LoadPostProcessVolumes();
    LoadEnvironmentTex();
    LoadScenes(camera);
}

void SwitchScene::LoadPostProcessVolumes() {
    _postProcessProfiles = LoadFolder<PostProcessProfile>(kProfileFolder);
}

void SwitchScene::LoadEnvironmentTex() {
    _environmentTex = LoadFolder<Texture>(kMapFolder);
}

void SwitchScene::LoadScenes(Handle<Transform> camera) {
    const std::vector<Handle<GameObject>> templates = LoadFolder<GameObject>(kSceneFolder);
    const size_t count = templates.size();
    MakeSlots(_scenes, count);
    MakeSlots(_bgs, count);
    MakeSlots(_directionalLights, count);
    for (size_t i = 0; i < count; ++i) {
        // Slot i is passed over, not removed, which keeps the numbering in step with the profiles
        // and maps.
        if (!templates[i]) {
            continue;
        }
        const Handle<GameObject> scene = Instantiate(templates[i]);
        _scenes[i] = scene;
        scene->SetActive(false);
        const Handle<Transform> light = Child(scene, kMainLight);
        _directionalLights[i] = light ? Handle<GameObject>(light->GetGameObject()) : Handle<GameObject>();
        // A set without the light is still kept and can be selected; only its light slot stays
        // empty.
        if (!light) {
            Log::Error(" 环境中的主光命名不对，或者没有主光 ");
        }
        const Handle<Transform> backdrop = Child(scene, kBackdrop);
        _bgs[i] = backdrop ? Handle<GameObject>(backdrop->GetGameObject()) : Handle<GameObject>();
        if (backdrop) {
            // Under the camera the backdrop is no longer a child of its set, so hiding the set
            // does not hide it. That is why _bgs is switched separately everywhere.
            backdrop->SetParent(camera);
        }
    }
    // Starts at 1 because the selection below shows backdrop 0; with three sets, backdrops 1 and 2
    // are hidden here.
    for (size_t i = 1; i < count; ++i) {
        SetActive(_bgs, static_cast<int>(i), false);
    }
    _currentSceneIndex = 0;
    // With an empty folder and no earlier sets, selecting 0 would throw.
    if (count > 0) {
        SelectEnvironment(0);
    }
    // Both count checks come after the selection, so a mismatch leaves environment 0 chosen and
    // scenesCount at its former value.
    if (_postProcessProfiles.size() != count) {
        Log::Error(" 场景数 和 后处理数 不统一！");
        return;
    }
    if (_environmentTex.size() != count) {
        Log::Error(" 环境球数 和 场景数 不统一！");
        return;
    }
    scenesCount = static_cast<int>(_postProcessProfiles.size());
}

void SwitchScene::SelectEnvironment(int index) {
    if (index < 0 || index >= std::ssize(_scenes)) {
        throw std::out_of_range(Format("SwitchScene.SelectEnvironment: there is no environment {0} of {1}", index,
                                       static_cast<int>(_scenes.size())));
    }
    // Tested before anything is hidden, so a throw leaves the current environment showing. Without
    // a volume neither list is read below, and their lengths do not matter.
    if (_currentPostProcessVolume &&
        (index >= std::ssize(_postProcessProfiles) || index >= std::ssize(_environmentTex))) {
        throw std::out_of_range(
            Format("SwitchScene.SelectEnvironment: environment {0} has no profile or no map", index));
    }
    // Hiding comes before showing, so choosing the current index again ends with it visible.
    SetActive(_scenes, _currentSceneIndex, false);
    SetActive(_bgs, _currentSceneIndex, false);
    _currentSceneIndex = index;
    SetActive(_scenes, index, true);
    SetActive(_bgs, index, true);
    // The set and backdrop have already changed at this point; without a volume both the profile
    // and the map are left as they were.
    if (!_currentPostProcessVolume) {
        Log::Error(" PostProcessVolume 为空 ");
        return;
    }
    _currentPostProcessVolume->SetProfile(_postProcessProfiles[index]);
    Shader::Globals().SetTexture(kEnvironmentMap, _environmentTex[index]);
}

void SwitchScene::Describe(ClassBuilder<SwitchScene>& type) {
    type.Field("_postProcessProfiles", &_postProcessProfiles, Scripted)
        .Field("_scenes", &_scenes, Scripted)
        .Field("_directionalLights", &_directionalLights, Scripted)
        .Field("_environmentTex", &_environmentTex, Scripted)
        .Field("_bgs", &_bgs, Scripted)
        .Field("_currentPostProcessVolume", &_currentPostProcessVolume, Scripted)
        .Field("_currentSceneIndex", &_currentSceneIndex, Scripted)
        .Field("scenesCount", &scenesCount, Scripted)
        .Field("sceneItems", &sceneItems, Scripted)
        .Method("Init", &SwitchScene::Init, Scripted)
        .Method("LoadPostProcessVolumes", &SwitchScene::LoadPostProcessVolumes, Scripted)
        .Method("LoadEnvironmentTex", &SwitchScene::LoadEnvironmentTex, Scripted)
        .Method("LoadScenes", &SwitchScene::LoadScenes, Scripted)
        .Method("SelectEnvironment", &SwitchScene::SelectEnvironment, Scripted);
}
