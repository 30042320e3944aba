/*
 * Keeps the registered volumes, the known effect classes and one default settings object per
 * class, and works out which volumes act on a layer and how strongly. Volumes are cached in one
 * list per layer mask and sorted only when that list is marked dirty, so a changed priority takes
 * effect only after SetLayerDirty. For a blend, ReplaceData has to run before UpdateSettings: the
 * first puts the defaults into the layer's bundles, the second lays the volumes over them by
 * rising priority.
 */
#include "render/post/core/PostProcessManager.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "render/post/core/PostProcessLayer.h"
#include "render/post/core/PostProcessVolume.h"

#include <algorithm>

using namespace engine;

namespace PostProcessing {
namespace {

// The range test comes first because shifting an int by a negative count, or by 32 or more, is
// undefined. A mask of 5 has bits 0 and 2, so it holds layer 2 but not layer 1.
bool MaskHasLayer(int mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

}  // namespace

PostProcessManager& PostProcessManager::instance() {
    static PostProcessManager s_instance;
    return s_instance;
}

// Runs at the first call of instance() and reads the declared effects once; a class declared later
// gets neither an entry nor defaults.
PostProcessManager::PostProcessManager() {
    for (const auto& [type, attribute] : PostProcessAttribute::Declared()) {
        settingsTypes.insert_or_assign(type, attribute);
    }
    CreateBaseSettings();
}

void PostProcessManager::CreateBaseSettings() {
    for (const Handle<PostProcessEffectSettings>& settings : m_BaseSettings) {
        DestroyImmediate(settings.Get());
    }
    m_BaseSettings.clear();
    for (const auto& entry : settingsTypes) {
        const Handle<PostProcessEffectSettings> settings = PostProcessEffectSettings::Create(*entry.first);
        settings->SetAllOverridesTo(true, false);
        m_BaseSettings.push_back(settings);
    }
}

void PostProcessManager::Register(PostProcessVolume* volume) {
    Register(volume, volume->GetGameObject()->Layer());
}

// Adds the volume to the lists already cached for masks that hold its layer. It lands at the end
// whatever its priority, hence the dirty mark. A mask nobody has asked for yet needs nothing,
// since GrabVolumes fills its list from m_Volumes.
void PostProcessManager::Register(PostProcessVolume* volume, int layer) {
    m_Volumes.emplace_back(volume);
    m_AddFunc();
    for (auto& [mask, volumes] : m_SortedVolumes) {
        if (MaskHasLayer(mask, layer)) {
            volumes.emplace_back(volume);
        }
    }
    SetLayerDirty(layer);
}

void PostProcessManager::Unregister(PostProcessVolume* volume) {
    Unregister(volume, volume->GetGameObject()->Layer());
}

// The layer must be the one under which the volume was cached. If its object has moved to another
// layer, pass the old one, or the old lists keep the volume. Erasing keeps the order, so no new
// sort is needed.
void PostProcessManager::Unregister(PostProcessVolume* volume, int layer) {
    const Handle<PostProcessVolume> handle(volume);
    std::erase(m_Volumes, handle);
    for (auto& [mask, volumes] : m_SortedVolumes) {
        if (MaskHasLayer(mask, layer)) {
            std::erase(volumes, handle);
        }
    }
}

void PostProcessManager::SetLayerDirty(int layer) {
    for (auto& [mask, dirty] : m_SortNeeded) {
        if (MaskHasLayer(mask, layer)) {
            dirty = true;
        }
    }
}

// Filters all volumes only at the first request for a mask and hands out the cached list after
// that. Registering or unregistering changes that list, so neither may happen while a caller loops
// over it. Priorities 2, 0, 1 come out as 0, 1, 2.
const std::vector<Handle<PostProcessVolume>>& PostProcessManager::GrabVolumes(int mask) {
    auto [found, added] = m_SortedVolumes.try_emplace(mask);
    std::vector<Handle<PostProcessVolume>>& volumes = found->second;
    if (added) {
        for (const Handle<PostProcessVolume>& volume : m_Volumes) {
            if (MaskHasLayer(mask, volume->GetGameObject()->Layer())) {
                volumes.push_back(volume);
            }
        }
        m_SortNeeded[mask] = true;
    }
    if (bool& dirty = m_SortNeeded[mask]; dirty) {
        dirty = false;
        // Stable, so that volumes of one priority keep the order in which they came.
        std::ranges::stable_sort(volumes, {}, [](const Handle<PostProcessVolume>& volume) { return volume->priority; });
    }
    return volumes;
}

// Appends to results without clearing it. Global volumes count even without a trigger, while local
// ones need it to measure from.
void PostProcessManager::GetActiveVolumes(PostProcessLayer& layer, std::vector<Handle<PostProcessVolume>>& results,
                                          bool skipDisabled, bool skipZeroWeight) {
    const Handle<Transform> trigger = layer.volumeTrigger;
    const Vector3 position = trigger ? trigger->Position() : Vector3::Zero();
    for (const Handle<PostProcessVolume>& volume : GrabVolumes(layer.volumeLayer)) {
        if ((skipDisabled && !volume->IsEnabled()) || !volume->profileRef() ||
            (skipZeroWeight && volume->weight <= 0)) {
            continue;
        }
        if (volume->isGlobal) {
            results.push_back(volume);
            continue;
        }
        if (!trigger) {
            continue;
        }
        const float distance = DistanceToVolume(*volume, position);
        // Both sides are squares, and the distance is that of half the offset. A blendDistance of
        // 3 gives 9, which a collider 6 units away just meets.
        if (distance <= volume->blendDistance * volume->blendDistance) {
            results.push_back(volume);
        }
    }
}

PostProcessVolume* PostProcessManager::GetHighestPriorityVolume(PostProcessLayer& layer) {
    return GetHighestPriorityVolume(layer.volumeLayer);
}

PostProcessVolume* PostProcessManager::GetHighestPriorityVolume(int layerMask) {
    PostProcessVolume* highest = nullptr;
    for (const Handle<PostProcessVolume>& volume : GrabVolumes(layerMask)) {
        // With equal priorities the later volume wins, as it does in the blend. Disabled volumes
        // count too, and a mask without volumes gives null.
        if (!highest || volume->priority >= highest->priority) {
            highest = volume.Get();
        }
    }
    return highest;
}

PostProcessVolume& PostProcessManager::QuickVolume(int layer, float priority,
                                                   std::initializer_list<Handle<PostProcessEffectSettings>> settings) {
    const Handle<GameObject> object = GameObject::Create("Quick Volume");
    // Register reads the layer from the object, so it is set before the volume component exists.
    object->SetLayer(layer);
    PostProcessVolume& volume = *object->AddComponent<PostProcessVolume>();
    volume.priority = priority;
    volume.isGlobal = true;
    const Handle<PostProcessProfile> profile = volume.profile();
    for (const Handle<PostProcessEffectSettings>& effect : settings) {
        profile->AddSettings(effect);
    }
    return volume;
}

float PostProcessManager::DistanceToVolume(PostProcessVolume& volume, const Vector3& triggerPosition) {
    // Kept in the volume's list, so that a steady frame allocates nothing.
    volume.m_TempColliders.clear();
    for (Component* component : volume.GetGameObject()->Components()) {
        if (Collider* collider = component->As<Collider>()) {
            volume.m_TempColliders.emplace_back(collider);
        }
    }
    // Stays infinite when no collider is enabled, which puts the volume out of reach of any finite
    // blend distance.
    float closest = Mathf::kInfinity;
    for (const Handle<Collider>& collider : volume.m_TempColliders) {
        if (!collider->IsEnabled()) {
            continue;
        }
        // Half the offset, squared, as the blend distance's curve expects.
        const Vector3 offset = (collider->ClosestPoint(triggerPosition) - triggerPosition) / 2;
        closest = std::min(closest, offset.SqrMagnitude());
    }
    volume.m_TempColliders.clear();
    return closest;
}

// Takes the layer's bundles back to the defaults with every override off, so that nothing of the
// last blend remains.
void PostProcessManager::ReplaceData(PostProcessLayer& layer) {
    for (const Handle<PostProcessEffectSettings>& settings : m_BaseSettings) {
        std::unique_ptr<PostProcessBundle>* bundle = layer.m_Bundles.TryGet(&settings->GetClass());
        if (!bundle) {
            continue;
        }
        PostProcessEffectSettings& target = *(*bundle)->settings;
        target.SetAllOverridesTo(false);
        const std::vector<ParameterOverride*>& to = target.parameters();
        const std::vector<ParameterOverride*>& from = settings->parameters();
        for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
            to[i]->SetValue(*from[i]);
        }
    }
}

void PostProcessManager::UpdateSettings(PostProcessLayer& layer, Camera&) {
    const Handle<Transform> trigger = layer.volumeTrigger;
    const Vector3 position = trigger ? trigger->Position() : Vector3::Zero();
    for (const Handle<PostProcessVolume>& volume : GrabVolumes(layer.volumeLayer)) {
        if (!volume->IsEnabled() || !volume->profileRef() || volume->weight <= 0) {
            continue;
        }
        const std::vector<Handle<PostProcessEffectSettings>>& settings = volume->profileRef()->settings;
        if (volume->isGlobal) {
            layer.OverrideSettings(settings, Mathf::Clamp01(volume->weight));
            continue;
        }
        if (!trigger) {
            continue;
        }
        const float distance = DistanceToVolume(*volume, position);
        const float blendDistSqr = volume->blendDistance * volume->blendDistance;
        if (distance > blendDistSqr) {
            continue;
        }
        // With a blendDistance of 4 and a collider 4 units away, the distance is 4 and the square
        // 16, so the factor is 0.75; a weight of 0.5 makes it 0.375. With a blendDistance of 0
        // only a distance of 0 gets this far, and it counts in full instead of dividing by zero.
        const float interpFactor = blendDistSqr > 0 ? 1 - distance / blendDistSqr : 1;
        layer.OverrideSettings(settings, interpFactor * Mathf::Clamp01(volume->weight));
    }
}

}  // namespace PostProcessing
