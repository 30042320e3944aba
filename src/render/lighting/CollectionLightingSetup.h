#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/graphics/Light.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

/// Lights displayed relics with their own few local lights, apart from the scene's light list: the point and spot
/// lights under each showcase entry's root become, two at most, the pipeline's additional-light constants on the
/// relic's renderer and its table's, which the relic shaders read as "_CollectionLights…". Main thread only.
class CollectionLightingSetup : public engine::Behaviour {
    BRASK_CLASS(CollectionLightingSetup, engine::Behaviour)

public:
    static constexpr int MAX_COLLECTION_LIGHTS = 2;

    /// One showcase: the lights below `Root` light the relic, and the spot lights among them its table.
    class CollectionData {
        BRASK_CLASS(CollectionData)

    public:
        engine::Handle<engine::Transform> Root;
        engine::Handle<engine::Renderer> CollectionRenderer;
        engine::Handle<engine::Renderer> TableRenderer;
        bool IsEnabled = false;
        std::vector<engine::Handle<engine::Light>> Collectionlights;  ///< Filled by the set-up.
    };

    using Lights = std::vector<engine::Handle<engine::Light>>;

    std::vector<std::shared_ptr<CollectionData>> Collections;

    /// Sets every entry up again, in order.
    void ResetLight();
    void SetupCollection(CollectionData& entry);
    void EnableLights(CollectionData& entry);
    void DisableLights(CollectionData& entry);
    /// Writes the first two lights of `lights` to the renderer, or with no list a count of 0.
    void SetCollectionLightState(const Lights* lights, engine::Renderer& renderer,
                                 engine::MaterialPropertyBlock& block);
    static void InitializeLightConstants(std::span<const engine::Handle<engine::Light>> lights, int lightIndex,
                                         engine::Vector4& lightPos, engine::Vector4& lightColor,
                                         engine::Vector4& lightAttenuation, engine::Vector4& lightSpotDir);

protected:
    void Start() override;

private:
    std::unique_ptr<engine::MaterialPropertyBlock> collectionBlock;
    std::array<engine::Vector4, MAX_COLLECTION_LIGHTS> m_CollectionLightPositions = {};
    std::array<engine::Vector4, MAX_COLLECTION_LIGHTS> m_CollectionLightColors = {};
    std::array<engine::Vector4, MAX_COLLECTION_LIGHTS> m_CollectionLightSpotDirections = {};
    std::array<engine::Vector4, MAX_COLLECTION_LIGHTS> m_CollectionLightAttenuations = {};
};
