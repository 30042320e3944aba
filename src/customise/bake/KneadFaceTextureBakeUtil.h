#pragma once

#include <memory>
#include <string>

#include "customise/MaterialPropertySetter.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
class Material;
class RenderTexture;
class SkinnedMeshRenderer;
class Texture;
}  // namespace engine

namespace TA {

/// Bakes a face renderer's makeup, as its property block holds it, over a main texture through "TA/FaceTextureBaker".
/// Made on first use, for the life of the process; main thread only.
class KneadFaceTextureBakeUtil {
    BRASK_CLASS(KneadFaceTextureBakeUtil)

public:
    static inline const std::string ShaderName = "TA/FaceTextureBaker";

    static std::shared_ptr<KneadFaceTextureBakeUtil> instance();

    void DoInit();
    /// Gives `setter` the makeup property table.
    void InitPropSetter(MaterialPropertySetter& setter) const;
    void AddProp(const std::string& key, int kind);
    void RemoveProp(const std::string& key);
    /// Draws `mainTex` with the renderer's makeup and the material's other properties into `target`, or into a new
    /// temporary texture of `rtSize` when there is none, and gives back where it drew. Null when it cannot bake.
    engine::Handle<engine::RenderTexture> Bake(engine::Handle<engine::SkinnedMeshRenderer> renderer,
                                               engine::Handle<engine::Material> material,
                                               engine::Handle<engine::RenderTexture> target,
                                               engine::Handle<engine::Texture> mainTex);

    int rtSize = 1024;

private:
    engine::Handle<engine::Material> m_copyMat;
    MaterialPropertySetter m_materialPropertySetter;
    MaterialPropertySetter::PropertyKinds m_name2Props;
};

}  // namespace TA
