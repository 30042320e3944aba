#include "render/RegisterTypes.h"

#include "assets/AssetHooks.h"
#include "render/ShaderManager.h"
#include "render/pipeline/RegisterPipelineTypes.h"
#include "render/post/RegisterPostTypes.h"
#include "render/shadows/RegisterShadowTypes.h"

void brask::render::RegisterTypes() {
    RegisterPipelineTypes();
    RegisterShadowTypes();
    RegisterPostTypes();

    engine::Register<ShaderManager>();
    using Hooks = BraskEngine::AssetHooks::Shaders;
    Hooks::Init = &ShaderManager::Init;
    Hooks::ShaderVariantCollectionWarmUp = &ShaderManager::ShaderVariantCollectionWarmUp;
    Hooks::IsSpecialModelWarmUp = &ShaderManager::IsSpecialModelWarmUp;
}
