#pragma once

#include "engine/content/DataAsset.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <vector>

/// A blur kernel for skin: per sample the weights of red, green and blue, and in w the offset along the blur. The
/// centre comes first, then the rest from the most negative offset to the most positive.
class SSSSKernelResources : public engine::DataAsset {
    BRASK_CLASS(SSSSKernelResources, engine::DataAsset)

public:
    std::vector<engine::Vector4> m_KernelArray;
};

/// Makes kernels for `SSSSKernelResources` from a scattering strength and fall-off per channel.
class KernelCalculate {
    BRASK_CLASS(KernelCalculate)

public:
    /// Refills `kernel` with `nSamples` entries whose colour weights each sum to 1. Throws for fewer than 2.
    static void CalculateKernel(std::vector<engine::Vector4>& kernel, int nSamples, const engine::Vector3& strength,
                                const engine::Vector3& falloff);
    /// The skin's diffusion at a distance, as a sum of six Gaussians.
    static engine::Vector3 profile(float r, const engine::Vector3& falloff);
    static engine::Vector3 gaussian(float variance, float r, const engine::Vector3& falloff);
    /// The kernel that "SSSSKernelDefault" holds.
    static std::vector<engine::Vector4> DefaultKernel();
};
