#include "tests/render/support/PostStage.h"

#include "engine/scene/GameObject.h"

namespace test {

using namespace engine;
using namespace PostProcessing;

PostStage::PostStage(int width, int height) : PipelineStage(width, height) {
    EditAsset().supportPostProcess = true;
    EditAsset().supportCameraDepthTexture = true;
    const Handle<GameObject> camera = GetCamera().GetGameObject();
    camera->SetActive(false);
    m_layer = camera->AddComponent<PostProcessLayer>();
    m_layer->m_Resources = &Content().Load<PostProcessResources>("Shaders/post/PostProcessResources.asset");
    camera->SetActive(true);
    const Handle<GameObject> volume = GameObject::Create("Global volume");
    m_volume = volume->AddComponent<PostProcessVolume>();
    m_volume->isGlobal = true;
}

}  // namespace test
