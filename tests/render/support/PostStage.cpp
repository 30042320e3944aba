/*
 * Prepares a camera with post-processing and gives tests the colours to expect. The expected
 * values are computed by going from sRGB to linear light, scaling there and going back, with
 * results limited to 0 to 1.
 */
#include "tests/render/support/PostStage.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace test {

using namespace engine;
using namespace PostProcessing;

namespace {

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float ToGamma(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

}  // namespace

// Half of white is 0.5 in linear light, about 0.735 in sRGB. A factor of 2 on white still gives 1.
Color PostStage::Scaled(const Color& color, float factor) {
    return {ToGamma(ToLinear(color.r) * factor), ToGamma(ToLinear(color.g) * factor),
            ToGamma(ToLinear(color.b) * factor)};
}

Color PostStage::GreyOf(float linear) {
    const float grey = ToGamma(linear);
    return {grey, grey, grey};
}

PostStage::PostStage(int width, int height) : PipelineStage(width, height) {
    EditAsset().supportPostProcess = true;
    EditAsset().supportCameraDepthTexture = true;
    const Handle<GameObject> camera = GetCamera().GetGameObject();
    // The layer is added while its object is inactive, so m_Resources is set before the layer is
    // first enabled.
    camera->SetActive(false);
    m_layer = camera->AddComponent<PostProcessLayer>();
    m_layer->m_Resources = &Content().Load<PostProcessResources>("Shaders/post/PostProcessResources.asset");
    camera->SetActive(true);
    const Handle<GameObject> volume = GameObject::Create("Global volume");
    m_volume = volume->AddComponent<PostProcessVolume>();
    m_volume->isGlobal = true;
}

}  // namespace test
