/*
 * Ties the scattering pass and its shader globals to the life of a scene object. Enabling it turns
 * the pass on if needed and publishes the kernel and scale; disabling it takes back its own
 * switch. The two tool methods change the kernel asset but publish nothing, so the shaders see the
 * change at a later enable.
 */
#include "render/post/skin/SSSSManager.h"

#include "engine/base/Error.h"
#include "engine/content/Resources.h"
#include "engine/graphics/Shader.h"
#include "render/pipeline/CustomGraphicsSettings.h"

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;

namespace {

// Leaves just the ratio of the channels, so brightness has no effect: white gives about 0.577 for
// each. Alpha is ignored.
Vector3 NormalisedRgb(const Color& color) {
    return Vector3(color.r, color.g, color.b).Normalized();
}

}  // namespace

void SSSSManager::Awake() {
    instance = this;
}

void SSSSManager::OnEnable() {
    if (m_NeedSSSS && !m_HasEnabledSSSS) {
        CustomGraphicsSettings::SetEnableSSSSPass(true);
        m_HasEnabledSSSS = true;
    }
    if (!m_NeedSSSS && !m_HasEnabledSSSS) {
        return;
    }
    // A kernel that is already assigned wins over the one loaded by name.
    if (!KernelRes) {
        KernelRes = Resources::Load<SSSSKernelResources>(k_KernelResourceName);
    }
    // Without a kernel the shaders keep the one they had.
    if (!KernelRes || KernelRes->m_KernelArray.empty()) {
        return;
    }
    Shader::Globals().SetVectorArray(Kernel, KernelRes->m_KernelArray);
    Shader::Globals().SetFloat(Scale, SubsurfaceScale);
}

void SSSSManager::OnDisable() {
    if (m_HasEnabledSSSS) {
        CustomGraphicsSettings::SetEnableSSSSPass(false);
        // Lets the next `OnEnable` switch the pass on again.
        m_HasEnabledSSSS = false;
    }
}

void SSSSManager::KernelUpdate() {
    KernelRes = Resources::Load<SSSSKernelResources>(k_KernelResourceName);
    if (!KernelRes) {
        throw Error("There is no kernel asset \"{}\" to update.", k_KernelResourceName);
    }
    // The colour serves as strength. At unit length no channel exceeds 1, so the centre's share of
    // 1 - strength cannot go negative.
    KernelCalculate::CalculateKernel(KernelRes->m_KernelArray, k_KernelSamples, NormalisedRgb(SubsurfaceColor),
                                     NormalisedRgb(SubsurfaceFallOff));
}

void SSSSManager::KernelGet() {
    KernelRes = Resources::Load<SSSSKernelResources>(k_DefaultKernelResourceName);
    if (!KernelRes) {
        throw Error("There is no kernel asset \"{}\".", k_DefaultKernelResourceName);
    }
    // Replaces whatever the asset held. `KernelRes` now points at the default asset, which the
    // next `OnEnable` will publish.
    KernelRes->m_KernelArray = KernelCalculate::DefaultKernel();
}

void SSSSManager::Describe(ClassBuilder<SSSSManager>& type) {
    // `m_HasEnabledSSSS` is not saved, as it tells of a switch made in the current run.
    type.Field("m_NeedSSSS", &SSSSManager::m_NeedSSSS, Saved | Scripted)
        .Field("m_HasEnabledSSSS", &SSSSManager::m_HasEnabledSSSS, Scripted)
        .Field("SubsurfaceScale", &SSSSManager::SubsurfaceScale, Saved | Scripted)
        .Field("SubsurfaceColor", &SSSSManager::SubsurfaceColor, Saved | Scripted)
        .Field("SubsurfaceFallOff", &SSSSManager::SubsurfaceFallOff, Saved | Scripted)
        .Field("KernelRes", &SSSSManager::KernelRes, Saved | Scripted)
        .Field("instance", &SSSSManager::instance, Scripted)
        .Method("KernelUpdate", &SSSSManager::KernelUpdate, Scripted)
        .Method("KernelGet", &SSSSManager::KernelGet, Scripted);
}
