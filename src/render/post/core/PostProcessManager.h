#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/object/Event.h"
#include "render/post/core/PostProcessEffectSettings.h"

#include <initializer_list>
#include <vector>

namespace engine {
class Camera;
}

namespace PostProcessing {

class PostProcessLayer;
class PostProcessVolume;

/// Knows every enabled volume, and blends them into a layer's bundles. Made on first use, for the life of the process.
class PostProcessManager {
public:
    static PostProcessManager& instance();

    void Register(PostProcessVolume* volume);
    void Register(PostProcessVolume* volume, int layer);
    void Unregister(PostProcessVolume* volume);
    void Unregister(PostProcessVolume* volume, int layer);
    void SetLayerDirty(int layer);
    /// Every registered volume, in the order they registered.
    const std::vector<engine::Handle<PostProcessVolume>>& Volumes() const { return m_Volumes; }

    /// In priority order, lowest first.
    void GetActiveVolumes(PostProcessLayer& layer, std::vector<engine::Handle<PostProcessVolume>>& results,
                          bool skipDisabled = true, bool skipZeroWeight = true);
    PostProcessVolume* GetHighestPriorityVolume(PostProcessLayer& layer);
    PostProcessVolume* GetHighestPriorityVolume(int layerMask);
    /// A hidden object on that layer with a global volume that holds these settings.
    PostProcessVolume& QuickVolume(int layer, float priority,
                                   std::initializer_list<engine::Handle<PostProcessEffectSettings>> settings);

    /// Starts a layer's bundles from the defaults.
    void ReplaceData(PostProcessLayer& layer);
    /// Blends in the volumes that the layer's camera is in.
    void UpdateSettings(PostProcessLayer& layer, engine::Camera& camera);
    /// Remakes the defaults.
    void CreateBaseSettings();

    /// Runs each time a volume registers.
    engine::Event<> m_AddFunc;

    engine::OrderedMap<const engine::Class*, PostProcessAttribute> settingsTypes;

private:
    PostProcessManager();

    const std::vector<engine::Handle<PostProcessVolume>>& GrabVolumes(int mask);
    static float DistanceToVolume(PostProcessVolume& volume, const engine::Vector3& triggerPosition);

    engine::OrderedMap<int, std::vector<engine::Handle<PostProcessVolume>>> m_SortedVolumes;
    std::vector<engine::Handle<PostProcessVolume>> m_Volumes;
    engine::OrderedMap<int, bool> m_SortNeeded;
    std::vector<engine::Handle<PostProcessEffectSettings>> m_BaseSettings;
};

}  // namespace PostProcessing
