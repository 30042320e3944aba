/*
 * Draws a face's makeup into a single texture by blitting a main texture through one bake material
 * that is refilled on every call. Values reach that material in layers: the face material's own
 * properties first, then the renderer's property block, then global colours for what neither
 * holds. The table of property names and kinds lives both in m_name2Props and in the setter, so
 * the two have to change together.
 */
#include "customise/bake/KneadFaceTextureBakeUtil.h"

#include "core/Debugger.h"
#include "customise/FaceMakeup.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "render/ShaderManager.h"

namespace TA {

using namespace engine;

namespace {

// The face editor's layer colours are global shader colours, which the live face shows wherever neither its block nor
// its material holds one. The snapshot reads such a colour as zero, which would bake those layers black; the bake
// takes the global instead, so that it shows what the live face shows.
void KeepGlobalColors(Material& bake, const MaterialPropertySetter::PropertyKinds& kinds,
                      const MaterialPropertyBlock& block, const Material& source) {
    // Run this after the setter has written to `bake`, or the setter's value would replace the
    // global one. A colour held by the block or by the source material is left alone, and so are
    // properties of other kinds.
    for (const auto& [name, kind] : kinds) {
        const ShaderName property(name);
        if (kind == MaterialPropertySetter::eType::Color && !block.Has(property) && !source.HasProperty(property)) {
            bake.SetColor(property, Shader::Globals().GetColor(property));
        }
    }
}

}  // namespace

// `made` is filled before DoInit runs, so a failed shader lookup is not tried again here. Callers
// still get an instance, but its Bake refuses until a later DoInit finds the shader.
std::shared_ptr<KneadFaceTextureBakeUtil> KneadFaceTextureBakeUtil::instance() {
    static std::shared_ptr<KneadFaceTextureBakeUtil> made;
    if (!made) {
        made = std::make_shared<KneadFaceTextureBakeUtil>();
        made->DoInit();
    }
    return made;
}

// A repeated call puts the table back to the makeup defaults, dropping entries added since, but
// keeps a bake material that already exists.
void KneadFaceTextureBakeUtil::DoInit() {
    m_name2Props = CharacterCustomize::MakeupProperties();
    m_materialPropertySetter.Init(m_name2Props);
    if (!m_copyMat) {
        const Handle<Shader> shader = ShaderManager::ShaderFind(ShaderName);
        if (!shader) {
            Debugger::LogError(" Can not find shader TA/FaceTextureBaker");
            return;
        }
        m_copyMat = CreateObject<Material>(shader);
    }
}

void KneadFaceTextureBakeUtil::InitPropSetter(MaterialPropertySetter& setter) const {
    setter.Init(m_name2Props);
}

// A key already in the table takes the new kind. `kind` must be a valid eType number, as the cast
// does not check it.
void KneadFaceTextureBakeUtil::AddProp(const std::string& key, int kind) {
    const auto type = static_cast<MaterialPropertySetter::eType>(kind);
    m_name2Props.insert_or_assign(key, type);
    m_materialPropertySetter.AddProp(key, type);
}

void KneadFaceTextureBakeUtil::RemoveProp(const std::string& key) {
    m_name2Props.erase(key);
    m_materialPropertySetter.RemoveProp(key);
}

Handle<RenderTexture> KneadFaceTextureBakeUtil::Bake(Handle<SkinnedMeshRenderer> renderer, Handle<Material> material,
                                                     Handle<RenderTexture> target, Handle<Texture> mainTex) {
    // The caller's target comes back undrawn here, so the result is null only if none was passed.
    if (!m_copyMat || !renderer || !material) {
        Debugger::LogError("KneadFaceTextureBakeUtil.Bake needs the bake shader, a face renderer and its material");
        return target;
    }
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    // The copy comes first because it would otherwise overwrite the makeup values from the block.
    m_copyMat->CopyPropertiesFromMaterial(*material);
    m_materialPropertySetter.CopyPropFromBlock(block);
    m_materialPropertySetter.CopyPropToMat(*m_copyMat);
    KeepGlobalColors(*m_copyMat, m_name2Props, block, *material);
    // A temporary made here passes to the caller, who must release it and can hand it in again for
    // the next bake.
    if (!target) {
        target = RenderTexture::GetTemporary(rtSize, rtSize, 0);
    }
    Graphics::Blit(mainTex, target, m_copyMat, 0);
    return target;
}

void KneadFaceTextureBakeUtil::Describe(ClassBuilder<KneadFaceTextureBakeUtil>& type) {
    type.Constructor<>()
        .Property("instance", &KneadFaceTextureBakeUtil::instance, Scripted)
        .Field("rtSize", &KneadFaceTextureBakeUtil::rtSize, Scripted)
        .Method("DoInit", &KneadFaceTextureBakeUtil::DoInit, Scripted)
        .Method("InitPropSetter", &KneadFaceTextureBakeUtil::InitPropSetter, Scripted)
        .Method("AddProp", &KneadFaceTextureBakeUtil::AddProp, Scripted)
        .Method("RemoveProp", &KneadFaceTextureBakeUtil::RemoveProp, Scripted)
        .Method("Bake", &KneadFaceTextureBakeUtil::Bake, Scripted);
}

}  // namespace TA
