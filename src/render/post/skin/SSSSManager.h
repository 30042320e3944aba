#pragma once

#include "engine/graphics/ShaderName.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "render/post/skin/SSSSKernelResources.h"

/// Switches the skin's scattering pass on for a scene that needs it, and gives the shaders its kernel and scale.
class SSSSManager : public engine::Behaviour {
    BRASK_CLASS(SSSSManager, engine::Behaviour)

public:
    static constexpr std::string_view k_KernelResourceName = "SSSSKernelResources";
    static constexpr std::string_view k_DefaultKernelResourceName = "SSSSKernelDefault";
    static constexpr int k_KernelSamples = 25;

    /// For the tools: computes the kernel of `SubsurfaceColor` and `SubsurfaceFallOff` into the kernel asset.
    void KernelUpdate();
    /// For the tools: loads the default kernel asset and gives it the default kernel.
    void KernelGet();

    /// The manager that woke last.
    static inline engine::Handle<SSSSManager> instance;

    bool m_NeedSSSS = false;
    bool m_HasEnabledSSSS = false;  ///< This one switched the pass on, and owes the switch off.
    float SubsurfaceScale = 1;
    engine::Color SubsurfaceColor = engine::Color::White();
    engine::Color SubsurfaceFallOff = engine::Color::White();
    engine::Handle<SSSSKernelResources> KernelRes;
    engine::ShaderName Kernel = "_SSSSKernel";
    engine::ShaderName Scale = "_SSSScale";

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
