#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace engine {
class Animator;
class Material;
class SkinnedMeshRenderer;
class Texture;
}  // namespace engine

/// Keeps a small pool of translucent copies of its character, each a clone reduced to its skinned meshes, combined into
/// one skinned mesh with a ghost material. A static copy freezes the character's pose and fades out, growing with
/// `isBig`; a moving copy plays a named state with a pulsing scale and fades in its last second. Expired copies are
/// deactivated and reused in pool order.
class Ghost : public engine::Behaviour {
    BRASK_CLASS(Ghost, engine::Behaviour)

public:
    /// One copy of the pool.
    class GhostUnit {
        BRASK_CLASS(GhostUnit)

    public:
        engine::Handle<engine::GameObject> oneGhost;
        engine::Handle<engine::Animator> mAnimator;
        float leftTime = 0;
        float stayTime = 0;
        engine::Handle<engine::Material> edgeTrans;  ///< The copy's own ghost material.
        bool IsStatic = true;
        bool IsBigger = false;

        engine::Color TintColor() const;
        void SetTintColor(const engine::Color& color);
    };

    /// What the last combination worked with.
    class RenderData {
        BRASK_CLASS(RenderData)

    public:
        std::vector<engine::Handle<engine::SkinnedMeshRenderer>> smRenderers;
        std::vector<engine::BoneWeight> boneWeights;
        std::vector<engine::Handle<engine::Transform>> bones;
        std::vector<engine::Matrix4x4> bindposes;
        std::vector<engine::CombineInstance> combineInstances;
    };

    using Unit = std::shared_ptr<GhostUnit>;

    Ghost();

    std::vector<std::string> ignorNode;
    std::shared_ptr<RenderData> renderData;
    /// The bone weights of each renderer of one combination. Keyed by renderer, so that two renderers of one name keep
    /// their own weights.
    static inline engine::OrderedMap<engine::Handle<engine::SkinnedMeshRenderer>, std::vector<engine::BoneWeight>>
        objectList;
    float mStartFade = 0;
    float mMaxScale = 1.5f;
    engine::Color mInitBlueColor = engine::Color(5, 70, 255, 65) / 255;
    engine::Color mInitRedColor = engine::Color(200, 15, 0, 65) / 255;
    float mChangeScale = 1.2f;
    float mInitA = 65;
    float mInitScale = 1;
    engine::Handle<engine::Material> mGhostMat;
    std::vector<Unit> mGhostList;

    void SetGhostMat(engine::Handle<engine::Material> material) { mGhostMat = material; }
    void ClearGhost();
    void CreateGhost(float time, bool isStatic, bool isBig, const std::string& animation, bool createNew);
    Unit GetGhostUnit();
    Unit CreateNewGhostUnit();
    void Combine(const Unit& unit);
    /// Plays `actionHash` on layer 0 at `normalizedTime` once the state machine is ready.
    engine::Routine DelaySetTrigger(engine::Handle<engine::Animator> animator, int actionHash, float normalizedTime);

protected:
    void Update() override;
    /// The copies go with their character, as nothing would fade them any more.
    void OnDestroy() override { ClearGhost(); }

private:
    /// The "_MainTex" of the character's first skinned mesh.
    engine::Handle<engine::Texture> CharacterTexture() const;
    void Fade(GhostUnit& unit, float deltaTime);

    Unit mLastGhost;
    /// Made by `Combine` for the first copy; the later copies, cloned from it, share it.
    engine::Handle<engine::Mesh> mCombinedMesh;
};
