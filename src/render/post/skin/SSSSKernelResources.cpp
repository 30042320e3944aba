/*
 * Samples a sum of Gaussians along a line to get the weights of a skin blur, and also holds a
 * ready-made table of such weights. The calculation works in place on the caller's vector and
 * keeps no state between calls. Its stages depend on their order: place, weigh, move the centre,
 * normalise, then blend in the strength.
 */
#include "render/post/skin/SSSSKernelResources.h"

#include "engine/base/Error.h"

#include <cmath>

using namespace engine;

namespace {

// Narrowest first. `profile` pairs them with its weights by index, so a new order would change the
// curve.
constexpr float kVariances[] = {0.0064f, 0.0484f, 0.187f, 0.567f, 1.99f, 7.41f};

}  // namespace

Vector3 KernelCalculate::gaussian(float variance, float r, const Vector3& falloff) {
    Vector3 g;
    for (int c = 0; c < 3; ++c) {
        // A larger fall-off widens the channel's curve; the small addend keeps a fall-off of 0
        // from dividing by zero.
        const float rr = r / (falloff[c] + 0.001f);
        g[c] = std::exp(-(rr * rr) / (variance + variance)) / (variance * 6.28f);
    }
    return g;
}

Vector3 KernelCalculate::profile(float r, const Vector3& falloff) {
    const Vector3 g1 = gaussian(kVariances[0], r, falloff);
    return Vector3(0.233f * g1.x, 0.455f * g1.y, 0.649f * g1.z) + 0.1f * gaussian(kVariances[1], r, falloff) +
           0.118f * gaussian(kVariances[2], r, falloff) + 0.113f * gaussian(kVariances[3], r, falloff) +
           0.358f * gaussian(kVariances[4], r, falloff) + 0.078f * gaussian(kVariances[5], r, falloff);
}

void KernelCalculate::CalculateKernel(std::vector<Vector4>& kernel, int nSamples, const Vector3& strength,
                                      const Vector3& falloff) {
    if (nSamples < 2) {
        throw Error("A kernel needs at least 2 samples, not {}.", nSamples);
    }
    kernel.clear();
    const float range = nSamples > 20 ? 3.0f : 2.0f;
    const float step = 2.0f * range / static_cast<float>(nSamples - 1);
    for (int i = 0; i < nSamples; ++i) {
        const float o = step * static_cast<float>(i) - range;
        const float sign = o < 0 ? -1.0f : 1.0f;
        // Squaring crowds the samples round the centre, and the sign keeps their side. For 25
        // samples the range is 3 and the step 0.25, so i = 1 has o = -2.75 and lands at -7.5625 /
        // 3 = -2.52083.
        kernel.emplace_back(0, 0, 0, std::abs(o * o) * (range * sign) / (range * range));
    }
    std::vector<Vector4> weighted(kernel.size());
    for (int i = 0; i < nSamples; ++i) {
        const float w = kernel[i].w;
        const float left = i >= 1 ? std::abs(w - kernel[i - 1].w) : 0.0f;
        const float right = i < nSamples - 1 ? std::abs(w - kernel[i + 1].w) : 0.0f;
        // The spacing is uneven, so a sample counts for half the gap to its neighbours; an end
        // sample has just one.
        const float area = (left + right) * 0.5f;
        const Vector3 p = profile(w, falloff);
        weighted[i] = {area * p.x, area * p.y, area * p.z, w};
    }
    kernel = std::move(weighted);

    // The centre goes first.
    const int middle = nSamples / 2;
    const Vector4 centre = kernel[middle];
    // Goes downwards so that no entry is overwritten before it is copied. Of 25 entries, 0 to 11
    // move up by one and 13 to 24 stay.
    for (int i = middle; i > 0; --i) {
        kernel[i] = kernel[i - 1];
    }
    kernel[0] = centre;

    Vector3 sum;
    for (const Vector4& entry : kernel) {
        sum += Vector3(entry.x, entry.y, entry.z);
    }
    for (Vector4& entry : kernel) {
        entry.x /= sum.x;
        entry.y /= sum.y;
        entry.z /= sum.z;
    }

    Vector4& first = kernel[0];
    // The centre gets back what the strength takes from the others, so the sums stay 1: at
    // strength 0.5 a centre of 0.6 becomes 0.8, and the rest shrink from 0.4 to 0.2.
    first = {(1 - strength.x) + strength.x * first.x, (1 - strength.y) + strength.y * first.y,
             (1 - strength.z) + strength.z * first.z, first.w};
    for (int i = 1; i < nSamples; ++i) {
        kernel[i].x *= strength.x;
        kernel[i].y *= strength.y;
        kernel[i].z *= strength.z;
    }
}

std::vector<Vector4> KernelCalculate::DefaultKernel() {
    static constexpr float kSide[12][4] = {
        {-3, 0.000973794f, 1.11862e-05f, 9.43437e-07f},      {-2.52083f, 0.00333804f, 7.85443e-05f, 1.2945e-05f},
        {-2.08333f, 0.00500364f, 0.00020094f, 5.28848e-05f}, {-1.6875f, 0.00700976f, 0.00049366f, 0.000151938f},
        {-1.33333f, 0.0094389f, 0.00139119f, 0.000416598f},  {-1.02083f, 0.0128496f, 0.00356329f, 0.00132016f},
        {-0.75f, 0.017924f, 0.00711691f, 0.00347194f},       {-0.520833f, 0.0263642f, 0.0119715f, 0.00684598f},
        {-0.333333f, 0.0410172f, 0.0199899f, 0.0118481f},    {-0.1875f, 0.0493588f, 0.0367726f, 0.0219485f},
        {-0.0833333f, 0.0402784f, 0.0657244f, 0.04631f},     {-0.0208333f, 0.0211412f, 0.0459286f, 0.0378196f},
    };
    std::vector<Vector4> kernel = {{0.530605f, 0.613514f, 0.739601f, 0}};
    for (const auto& entry : kSide) {
        kernel.emplace_back(entry[1], entry[2], entry[3], entry[0]);
    }
    // Mirrors the side in reverse, so that the offsets go on rising from 0.0208333 to 3. They are
    // the offsets `CalculateKernel` gives for 25 samples.
    for (int i = 11; i >= 0; --i) {
        kernel.emplace_back(kSide[i][1], kSide[i][2], kSide[i][3], -kSide[i][0]);
    }
    return kernel;
}

void SSSSKernelResources::Describe(ClassBuilder<SSSSKernelResources>& type) {
    type.Field("m_KernelArray", &SSSSKernelResources::m_KernelArray, Saved | Scripted);
}

void KernelCalculate::Describe(ClassBuilder<KernelCalculate>& type) {
    type.Method("CalculateKernel", &KernelCalculate::CalculateKernel, Scripted)
        .Method("profile", &KernelCalculate::profile, Scripted)
        .Method("gaussian", &KernelCalculate::gaussian, Scripted);
}
