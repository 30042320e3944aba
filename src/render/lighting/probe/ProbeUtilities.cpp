/*
 * Prepares scene objects for probe lighting: one component samples the light probes for a group of
 * renderers, one gathers positions below a root, and one holds on to a reflection probe. They
 * share no state and run independently. The instanced group does all its work in Start, sampling
 * every chosen renderer first and assigning afterwards, because the shared block must hold the
 * complete arrays before it is handed out.
 */
#include "render/lighting/probe/ProbeUtilities.h"

#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/StaticBatchingUtility.h"
#include "engine/graphics/lighting/LightProbes.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void InstancingSetup::Start() {
    // This branch returns before the probe code, so `useLightProbes` has no effect on a device
    // without instancing.
    if (!GraphicsDevice::SupportsInstancing()) {
        // The whole hierarchy is combined, as the group is made to stand still.
        for (const Handle<Transform>& transform : GetComponentsInChildren<Transform>()) {
            StaticBatchingUtility::SetStatic(transform->GetGameObject(), true);
        }
        StaticBatchingUtility::Combine(GetGameObject());
        return;
    }
    if (!useLightProbes) {
        return;
    }
    std::vector<Handle<MeshRenderer>> renderers;
    for (const Handle<MeshRenderer>& renderer : GetComponentsInChildren<MeshRenderer>()) {
        // Renderers with another probe usage keep it and get no index. CustomProvided makes a
        // chosen renderer take its probe from the property block instead of the engine's blending.
        if (renderer->GetLightProbeUsage() == LightProbeUsage::BlendProbes) {
            renderer->SetLightProbeUsage(LightProbeUsage::CustomProvided);
            renderers.push_back(renderer);
        }
    }
    // Index i means the same renderer in all three vectors and becomes its probe instance below:
    // if three of five renderers qualify, they get 0, 1 and 2.
    std::vector<SphericalHarmonics> probes(renderers.size());
    std::vector<Vector4> occlusion(renderers.size(), Vector4(1, 1, 1, 1));
    for (size_t i = 0; i < renderers.size(); ++i) {
        const Vector3 position = renderers[i]->GetTransform()->Position();
        float occluded = 1;
        if (!LightProbes::GetInterpolatedProbe(position, renderers[i].Get(), probes[i], &occluded)) {
            probes[i] = {};
        }
        occlusion[i] = {occluded, occluded, occluded, occluded};
    }
    MaterialPropertyBlock block;
    ProbeConstants::CopySHCoefficientArraysFrom(block, probes);
    ProbeConstants::CopyProbeOcclusionArrayFrom(block, occlusion);
    for (size_t i = 0; i < renderers.size(); ++i) {
        renderers[i]->SetProbeInstance(static_cast<int>(i));
        renderers[i]->SetPropertyBlock(block);
    }
}

void InstancingSetup::Describe(ClassBuilder<InstancingSetup>& type) {
    type.Field("useLightProbes", &InstancingSetup::useLightProbes, Saved);
}

void ScatterLightProbe::Start() {
    probePosObjectList.clear();
    probePosList.clear();
}

void ScatterLightProbe::Update() {
    // Clearing comes before the root check, so a root that is taken away leaves no old positions
    // behind.
    probePosObjectList.clear();
    probePosList.clear();
    if (!probePosObjectRoot) {
        return;
    }
    for (const Handle<Transform>& transform : probePosObjectRoot->GetComponentsInChildren<Transform>()) {
        probePosObjectList.push_back(transform);
    }
    if (probePosObjectList.empty()) {
        return;
    }
    // The first entry is taken to be the root's own transform, so a root with two children yields
    // two positions, not three. The empty check above matters because erasing from an empty vector
    // is undefined.
    probePosObjectList.erase(probePosObjectList.begin());
    for (const Handle<Transform>& transform : probePosObjectList) {
        probePosList.push_back(transform->Position());
    }
}

void ScatterLightProbe::Describe(ClassBuilder<ScatterLightProbe>& type) {
    type.Field("probePosObjectRoot", &ScatterLightProbe::probePosObjectRoot, Saved)
        .Field("lpGroup", &ScatterLightProbe::lpGroup, Saved);
}

void TRReflectionProbe::OnStart() {
    _rp = GetComponent<ReflectionProbe>();
}

void TRReflectionProbe::Describe(ClassBuilder<TRReflectionProbe>& type) {
    type.Field("maxSize", &TRReflectionProbe::maxSize, Saved)
        .Field("maxSample", &TRReflectionProbe::maxSample, Saved)
        .Field("maxLuminance", &TRReflectionProbe::maxLuminance, Saved)
        .Field("cubemap", &TRReflectionProbe::cubemap, Saved);
}
