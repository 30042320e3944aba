#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/lifetime/IPoolReset.h"
#include "engine/graphics/ShaderName.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class Mesh;
class Transform;
class MaterialPropertyBlock;
class Renderer;
class RenderTexture;
class SkinnedMeshRenderer;
class Texture;
}  // namespace engine

namespace CharacterCustomize {

class LookAtCtrl;

/// The face of an in-play (low-detail) character model: the renderers that the face bakes work on, the baked face
/// texture, and the first-seen diffuse texture that a recycled model gets back. The scripts create the models, fill
/// what the template leaves out and start the bakes. Main thread only.
class FaceModelDataLow : public engine::Behaviour, public IPoolReset {
    BRASK_CLASS(FaceModelDataLow, engine::Behaviour)

public:
    static inline const std::string ShaderName = "TA/Character/Skin_full";
    static inline const engine::ShaderName SID_DiffuseTex{"_Diffuse"};
    static inline const engine::ShaderName SID_MainTex{"_MainTex"};

    /// Runs when the component is created; the scripts may run it again.
    void init();
    virtual void initComplete();
    /// Gives a baked texture back to the temporary pool.
    void releaseBakeTex(engine::Handle<engine::RenderTexture> texture);
    void startLookAt();
    void stopLookAt();
    void PoolReset() override;
    void PoolReuse() override;
    void LuaReuse() override {}
    void ResetRawTexture();
    /// The face renderer's mesh from now on was made by a bake: it is destroyed when it is replaced, or when this
    /// component goes.
    void KeepBakedMesh(engine::Handle<engine::Mesh> mesh);
    /// Puts `clothSkinMat` in the place of the replaced skin material of a clothing renderer, once.
    void UpdateClothLodsMat(engine::Handle<engine::Renderer> renderer);

    int body = 0;
    engine::Handle<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Handle<engine::SkinnedMeshRenderer> faceMeshRenderer;
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> browSmr;
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> eyeSmr;
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> eyeLashSmr;
    engine::Handle<engine::RenderTexture> faceBakedRT;
    std::shared_ptr<engine::MaterialPropertyBlock> block;
    engine::Handle<LookAtCtrl> lookAtForHead;
    engine::Handle<engine::Material> clothSkinMat;
    engine::Handle<engine::Material> replacedSkinMat;
    std::vector<engine::Handle<engine::Material>> matList;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct RestPose {
        engine::Handle<engine::Transform> bone;
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 scale;
    };

    void RememberRawSkin();
    void ResetRawSkin();

    engine::Handle<engine::Texture> m_rawDiffuseTexture;
    // The face's skin as the model was made, which a recycled model gets back, so that a new bake can shape it again.
    engine::Handle<engine::Mesh> m_rawMesh;
    std::vector<engine::Handle<engine::Transform>> m_rawBones;
    std::vector<RestPose> m_restPoses;
    engine::Handle<engine::Mesh> m_bakedMesh;
};

}  // namespace CharacterCustomize
