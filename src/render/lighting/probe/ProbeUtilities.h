#pragma once

#include "engine/graphics/Texture.h"
#include "engine/graphics/lighting/LightProbeGroup.h"
#include "engine/graphics/lighting/ReflectionProbe.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <vector>

/// Gives the mesh renderers of an instanced group their light probes once, at start, each its own entry of one shared
/// block's per-instance probe arrays; on a device without GPU instancing it combines the group's meshes in place.
/// Moving the renderers later does not change their light.
class InstancingSetup : public engine::Behaviour {
    BRASK_CLASS(InstancingSetup, engine::Behaviour)

public:
    bool useLightProbes = false;

protected:
    void Start() override;
};

/// Lists, every frame, the world positions of the descendants of a root, for placing probes.
class ScatterLightProbe : public engine::Behaviour {
    BRASK_CLASS(ScatterLightProbe, engine::Behaviour)

public:
    engine::Handle<engine::GameObject> probePosObjectRoot;
    std::vector<engine::Handle<engine::Transform>> probePosObjectList;
    std::vector<engine::Vector3> probePosList;
    engine::Handle<engine::LightProbeGroup> lpGroup;  ///< For the scene's tools.

protected:
    void Start() override;
    void Update() override;
};

/// Marks a reflection probe and its bake settings.
class TRReflectionProbe : public engine::Behaviour {
    BRASK_CLASS(TRReflectionProbe, engine::Behaviour)

public:
    int maxSize = 128;
    int maxSample = 1024;
    int maxLuminance = 6;
    engine::Handle<engine::Texture> cubemap;

    void OnStart();
    engine::Handle<engine::ReflectionProbe> Probe() const { return _rp; }

private:
    engine::Handle<engine::ReflectionProbe> _rp;
};
