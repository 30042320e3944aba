/*
 * Gives chosen renderers their own small set of lights through material property blocks. For each
 * collection, ResetLight gathers the lights under its root and then either writes them to the
 * collection and table renderers or sets their light count to zero. One property block and one set
 * of constant arrays serve all renderers in turn, so each renderer must be filled and written
 * before the next begins. Light changes reach the renderers only when ResetLight runs again.
 */
#include "render/lighting/CollectionLightingSetup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "render/pipeline/passes/SetupConstanstPass.h"

using namespace engine;

namespace {

struct CollectionLightProperties {
    static inline const ShaderName _CollectionLightsCount = "_CollectionLightsCount";
    static inline const ShaderName _CollectionLightsPosition = "_CollectionLightsPosition";
    static inline const ShaderName _CollectionLightsColor = "_CollectionLightsColor";
    static inline const ShaderName _CollectionLightsAttenuation = "_CollectionLightsAttenuation";
    static inline const ShaderName _CollectionLightsSpotDir = "_CollectionLightsSpotDir";
    static inline const ShaderName _MainLightIntensity = "_MainLightIntensity";
};

}  // namespace

void CollectionLightingSetup::Start() {
    if (!collectionBlock) {
        collectionBlock = std::make_unique<MaterialPropertyBlock>();
    }
    ResetLight();
}

// Rebuilds every collection from the scene, so it can be called again after lights, roots or
// IsEnabled change.
void CollectionLightingSetup::ResetLight() {
    for (const std::shared_ptr<CollectionData>& entry : Collections) {
        if (entry) {
            SetupCollection(*entry);
        }
    }
}

// Directional lights are left out, as only lights with a place or a cone are collected. The
// inactive ones are taken too. Without a root the list stays empty, and enabling then writes a
// count of zero.
void CollectionLightingSetup::SetupCollection(CollectionData& entry) {
    entry.Collectionlights.clear();
    if (entry.Root) {
        for (const Handle<Light> light : entry.Root->GetGameObject()->GetComponentsInChildren<Light>(true)) {
            if (light->GetType() != LightType::Directional) {
                entry.Collectionlights.push_back(light);
            }
        }
    }
    if (entry.IsEnabled) {
        EnableLights(entry);
    } else {
        DisableLights(entry);
    }
}

void CollectionLightingSetup::EnableLights(CollectionData& entry) {
    // Scripts can call ResetLight before Start has run, so the block is made here as well when it
    // is missing.
    if (!collectionBlock) {
        collectionBlock = std::make_unique<MaterialPropertyBlock>();
    }
    if (entry.CollectionRenderer) {
        SetCollectionLightState(&entry.Collectionlights, *entry.CollectionRenderer, *collectionBlock);
    }
    if (entry.TableRenderer) {
        // The table takes spot lights only. This shortens the entry's own list, so it must come
        // after the collection renderer has had the full one. With two point lights and one spot,
        // the collection gets three lights and the table one.
        std::erase_if(entry.Collectionlights,
                      [](const Handle<Light>& light) { return !light || light->GetType() != LightType::Spot; });
        SetCollectionLightState(&entry.Collectionlights, *entry.TableRenderer, *collectionBlock);
    }
}

void CollectionLightingSetup::DisableLights(CollectionData& entry) {
    if (!collectionBlock) {
        collectionBlock = std::make_unique<MaterialPropertyBlock>();
    }
    // The list is emptied as well, so scripts that read it find no lights in a disabled
    // collection.
    entry.Collectionlights.clear();
    for (const Handle<Renderer> renderer : {entry.CollectionRenderer, entry.TableRenderer}) {
        if (renderer) {
            SetCollectionLightState(nullptr, *renderer, *collectionBlock);
        }
    }
}

// Null lights mean switched off.
void CollectionLightingSetup::SetCollectionLightState(const Lights* lights, Renderer& renderer,
                                                      MaterialPropertyBlock& block) {
    using P = CollectionLightProperties;
    // Starts from the renderer's own block, so that writing it back keeps properties set elsewhere
    // and drops what the shared block held for the previous renderer.
    renderer.GetPropertyBlock(block);
    if (lights) {
        // Lights past the limit are ignored, in the order in which they were gathered.
        const int count = std::min(static_cast<int>(lights->size()), MAX_COLLECTION_LIGHTS);
        for (int i = 0; i < count; ++i) {
            InitializeLightConstants(*lights, i, m_CollectionLightPositions[i], m_CollectionLightColors[i],
                                     m_CollectionLightAttenuations[i], m_CollectionLightSpotDirections[i]);
        }
        // The count tells how many slots are valid. Slots from the count up are not rewritten and
        // may still hold an earlier renderer's lights.
        block.SetVector(P::_CollectionLightsCount, {static_cast<float>(count), 0, 0, 0});
        block.SetVectorArray(P::_CollectionLightsPosition, m_CollectionLightPositions);
        block.SetVectorArray(P::_CollectionLightsColor, m_CollectionLightColors);
        block.SetVectorArray(P::_CollectionLightsAttenuation, m_CollectionLightAttenuations);
        block.SetVectorArray(P::_CollectionLightsSpotDir, m_CollectionLightSpotDirections);
    } else {
        // The zero count is enough to switch the lights off, so the arrays are left alone.
        block.SetVector(P::_CollectionLightsCount, {0, 0, 0, 0});
    }
    renderer.SetPropertyBlock(block);
}

// Fills one slot of each array. The defaults are written first, so an index out of range or a
// missing light leaves a complete default slot and not values from the previous use.
void CollectionLightingSetup::InitializeLightConstants(std::span<const Handle<Light>> lights, int lightIndex,
                                                       Vector4& lightPos, Vector4& lightColor,
                                                       Vector4& lightAttenuation, Vector4& lightSpotDir) {
    using Defaults = Halvar::SRP::LightConstants;
    lightPos = Defaults::k_DefaultLightPosition;
    lightColor = Defaults::k_DefaultLightColor;
    lightAttenuation = Defaults::k_DefaultLightAttenuation;
    lightSpotDir = Defaults::k_DefaultLightSpotDirection;
    if (lightIndex < 0 || static_cast<size_t>(lightIndex) >= lights.size() || !lights[lightIndex]) {
        return;
    }
    const Light& light = *lights[lightIndex];
    const Transform& place = *light.GetTransform();
    // The position's fourth component carries the fade weight that comes from the light's range.
    lightPos = Vector4(place.Position(), Defaults::FadeWeight(light.Range()));
    if (light.GetType() == LightType::Spot) {
        // The direction is negated and points back against the light's forward axis. Point lights
        // keep the default direction and attenuation.
        lightSpotDir = Vector4(-place.Forward(), 0);
        // The pipeline's cones, always with the inner cone that a light naming none gets.
        const Vector2 falloff =
            Defaults::SpotAttenuation(light.SpotAngle(), Defaults::DefaultInnerCone(light.SpotAngle()));
        // Only z and w hold the cone falloff; x and y keep their defaults.
        lightAttenuation.z = falloff.x;
        lightAttenuation.w = falloff.y;
    }
    // Red, green and blue are converted to linear while alpha is taken as it is. The intensity
    // scales all four, so an alpha of 1 at intensity 2 becomes 2.
    const Color linear = light.GetColor().Linear();
    lightColor = Vector4(linear.r, linear.g, linear.b, light.GetColor().a) * light.Intensity();
}

// Collectionlights is open to scripts but not saved, since SetupCollection gathers it anew each
// time.
void CollectionLightingSetup::CollectionData::Describe(ClassBuilder<CollectionData>& type) {
    type.Constructor<>()
        .Field("Root", &CollectionData::Root, Saved | Scripted)
        .Field("CollectionRenderer", &CollectionData::CollectionRenderer, Saved | Scripted)
        .Field("TableRenderer", &CollectionData::TableRenderer, Saved | Scripted)
        .Field("IsEnabled", &CollectionData::IsEnabled, Saved | Scripted)
        .Field("Collectionlights", &CollectionData::Collectionlights, Scripted);
}

void CollectionLightingSetup::Describe(ClassBuilder<CollectionLightingSetup>& type) {
    type.Field("MAX_COLLECTION_LIGHTS", &MAX_COLLECTION_LIGHTS, ByName)
        .Field("Collections", &CollectionLightingSetup::Collections, Saved | Scripted)
        .Method("ResetLight", &CollectionLightingSetup::ResetLight, Scripted);
}
