/*
 * Spawns tinted copies of the object it sits on, then scales, fades and recycles them. CreateGhost
 * asks GetGhostUnit for an idle copy, and that falls back to CreateNewGhostUnit when none is free.
 * The first copy is cloned from the character and merged into one mesh by Combine; later ones are
 * cloned from the front of mGhostList, which so doubles as pool and template. Update drives Fade,
 * which counts leftTime down and deactivates an expired copy, making it idle again. mGhostMat must
 * be set before the first copy is made.
 */
#include "skill/plugins/present/Ghost.h"

#include <utility>

#include "character/PerfTuner.h"
#include "core/Debugger.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "lua/LuaScriptMgr.h"
#include "platform/Global.h"

using namespace engine;

namespace {

// The name object is built on the first call and reused, as Fade may ask for it several times a
// frame.
const ShaderName& TintColorName() {
    static const ShaderName s_name("_TintColor");
    return s_name;
}

const ShaderName& MainTexName() {
    static const ShaderName s_name("_MainTex");
    return s_name;
}

// Ties two places together: Combine gives its new child this name, and CreateNewGhostUnit finds
// the child by it in later clones.
constexpr const char* kCombinedName = "CombineMesh";
/// A moving copy shrinks from 1.5 times its size for this long, then keeps its size.
constexpr float kPulseSeconds = 0.3f;
/// A moving copy fades over its last second.
constexpr float kLastSecond = 1;

}  // namespace

// Without a material this gives a default colour, so Fade can read, change and write back the tint
// with no check of its own.
Color Ghost::GhostUnit::TintColor() const {
    return edgeTrans ? edgeTrans->GetColor(TintColorName()) : Color();
}

void Ghost::GhostUnit::SetTintColor(const Color& color) {
    if (edgeTrans) {
        edgeTrans->SetColor(TintColorName(), color);
    }
}

void Ghost::GhostUnit::Describe(ClassBuilder<GhostUnit>& type) {
    type.Field("oneGhost", &GhostUnit::oneGhost, Scripted)
        .Field("mAnimator", &GhostUnit::mAnimator, Scripted)
        .Field("leftTime", &GhostUnit::leftTime, Scripted)
        .Field("stayTime", &GhostUnit::stayTime, Scripted)
        .Field("edgeTrans", &GhostUnit::edgeTrans, Scripted)
        .Field("IsStatic", &GhostUnit::IsStatic, Scripted)
        .Field("IsBigger", &GhostUnit::IsBigger, Scripted)
        .Property("TintColor", &GhostUnit::TintColor, &GhostUnit::SetTintColor, Scripted);
}

// boneWeights and combineInstances are not registered here; they serve Combine alone.
void Ghost::RenderData::Describe(ClassBuilder<RenderData>& type) {
    type.Field("smRenderers", &RenderData::smRenderers, Scripted)
        .Field("bones", &RenderData::bones, Scripted)
        .Field("bindposes", &RenderData::bindposes, Scripted);
}

// Default nodes to strip from the first copy. Later copies are cloned from that one, so they come
// without these nodes, and a change to the list takes effect only when the pool is built anew.
Ghost::Ghost()
    : ignorNode{"ef_null001", "ef_null002",   "ef_null003",   "ef_null004", "ef_null005", "ef_null006",
                "ef_null007", "LevelUpPoint", "BodyEffectGO", "WingPoint",  "AngelPoint"} {}

void Ghost::ClearGhost() {
    // Each copy's material and the combined mesh were made for the pool, and go with it.
    for (const Unit& unit : mGhostList) {
        if (unit->oneGhost) {
            Destroy(unit->oneGhost);
        }
        if (unit->edgeTrans) {
            Destroy(unit->edgeTrans);
        }
    }
    // The copies share this one mesh, so it is destroyed once, outside the loop. The exchange
    // empties the handle, so a second ClearGhost finds nothing left to destroy.
    if (mCombinedMesh) {
        Destroy(std::exchange(mCombinedMesh, nullptr));
    }
    mGhostList.clear();
    mLastGhost.reset();
}

void Ghost::CreateGhost(float time, bool isStatic, bool isBig, const std::string& animation, bool createNew) {
    const Unit unit = createNew && mLastGhost ? mLastGhost : GetGhostUnit();
    if (!unit) {
        Debugger::Log("CreateGhost is null");
        return;
    }
    // The unit is filled in before the animators are looked up, so a copy that fails below still
    // has a lifetime and is still expired by Fade.
    if (!unit->oneGhost) {
        Debugger::Log("CreateGhost oneGhost is null");
        return;
    }
    unit->IsStatic = isStatic;
    unit->leftTime = time;
    // Fade divides by stayTime, so a zero time is stored as 1 here while leftTime stays 0. Such a
    // copy counts as fully elapsed (1 - 0 = 1) and is deactivated by the next Fade.
    unit->stayTime = time == 0 ? 1 : time;
    unit->IsBigger = isBig;
    Transform& copy = *unit->oneGhost->GetTransform();
    if (isStatic) {
        copy.SetLocalScale(Vector3::One());
        unit->SetTintColor(mInitBlueColor);
        const Handle<Animator> animator = GetComponent<Animator>();
        const Handle<Animator> targetAnimator = unit->oneGhost->GetComponent<Animator>();
        if (!animator || !targetAnimator) {
            Debugger::LogError("CreateGhost animator or targetAnimator is null");
            return;
        }
        const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        // The whole part of normalizedTime counts finished loops, so fmod keeps just the place
        // within the loop: 3.25 becomes 0.25. Together with speed 0 this holds the copy in the
        // pose the character has now.
        if (targetAnimator->IsInitialized()) {
            targetAnimator->Play(state.fullPathHash, 0, std::fmod(state.normalizedTime, 1.0f));
        }
        targetAnimator->SetSpeed(0);
        unit->mAnimator = targetAnimator;
        return;
    }
    unit->SetTintColor(mInitRedColor);
    // This size lasts until the first Fade, which sets a moving copy's scale from its pulse and
    // mChangeScale instead.
    copy.SetLocalScale(Vector3::One() * mMaxScale);
    const Handle<Animator> targetAnimator = unit->oneGhost->GetComponent<Animator>();
    if (!targetAnimator) {
        Debugger::LogError("CreateGhost animator is null");
        return;
    }
    if (targetAnimator->IsInitialized()) {
        targetAnimator->Play(animation, 0, 0);
    }
    // A reused copy may still have speed 0 from its last fade or from static use, so the speed has
    // to be set again for the animation to run.
    targetAnimator->SetSpeed(1);
    unit->mAnimator = targetAnimator;
}

// Returns the first inactive copy, moved to where the character stands now, or makes a new one.
// The pool has no upper limit: it grows to the largest number of copies that were alive at once.
Ghost::Unit Ghost::GetGhostUnit() {
    for (const Unit& unit : mGhostList) {
        // One lost object drops the whole pool, since the lost one may be the front entry that
        // later clones are made from. ClearGhost empties the list being walked, so the loop must
        // be left at once and `unit` not touched again.
        if (!unit->oneGhost) {
            ClearGhost();
            return CreateNewGhostUnit();
        }
        if (!unit->oneGhost->ActiveSelf()) {
            GameObject& copy = *unit->oneGhost;
            copy.SetActive(true);
            copy.GetTransform()->SetRotation(GetTransform()->Rotation());
            copy.GetTransform()->SetPosition(GetTransform()->Position());
            copy.GetTransform()->SetLocalScale(Vector3::One());
            return unit;
        }
    }
    return CreateNewGhostUnit();
}

// Each step may come up empty: no skinned mesh, no material or no texture gives an empty handle,
// which is then set as the copy's texture.
Handle<Texture> Ghost::CharacterTexture() const {
    const Handle<SkinnedMeshRenderer> skin = GetComponentInChildren<SkinnedMeshRenderer>();
    const Handle<Material> material = skin ? skin->SharedMaterial() : Handle<Material>();
    return material ? material->GetTexture(MainTexName()) : Handle<Texture>();
}

// Adds one copy to the pool and returns it, or null when there is no ghost material; CreateGhost
// checks for that. stayTime stays 0 until CreateGhost sets it.
Ghost::Unit Ghost::CreateNewGhostUnit() {
    if (!mGhostMat) {
        Debugger::LogError("mGhostMat can not find");
        return nullptr;
    }
    const bool isFirst = mGhostList.empty();
    // GetGhostUnit comes here only when no pooled copy is inactive, so on that path the front copy
    // is active and its clone starts out active too.
    const Handle<GameObject> source = isFirst ? Handle<GameObject>(GetGameObject()) : mGhostList.front()->oneGhost;
    const Handle<GameObject> clone = Instantiate(source);
    clone->SetName("Ghost");
    clone->GetTransform()->SetPosition(GetTransform()->Position());
    if (isFirst) {
        // The clone carries this Ghost component and the character's other behaviours. They are
        // removed at once rather than at the end of the frame, so that they don't run on the copy
        // and the ignored nodes' renderers don't reach Combine below.
        for (const Handle<Component> component : clone->GetComponents<Component>()) {
            if (!component->Is<SkinnedMeshRenderer>() && !component->Is<Animator>() && !component->Is<Transform>()) {
                DestroyImmediate(component);
            }
        }
        for (const std::string& path : ignorNode) {
            if (const Handle<Transform> node = clone->GetTransform()->Find(path)) {
                DestroyImmediate(node->GetGameObject());
            }
        }
    }
    auto unit = std::make_shared<GhostUnit>();
    unit->IsStatic = true;
    unit->oneGhost = clone;
    // A material of its own lets a copy be tinted and faded without changing the others;
    // ClearGhost destroys it.
    unit->edgeTrans = &mGhostMat->Copy();
    mGhostList.push_back(unit);
    if (isFirst) {
        // Combine reads the bones of the renderers, so the hierarchy is expanded first; Combine
        // packs it again as its last step.
        PerfTuner::DeoptimizeTransformHierarchy(clone);
        Combine(unit);
    } else if (const Handle<Transform> combined = clone->GetTransform()->Find(kCombinedName)) {
        if (const Handle<SkinnedMeshRenderer> skin = combined->GetComponent<SkinnedMeshRenderer>()) {
            // The clone arrives with the front copy's material, so it is given its own here. The
            // texture is read from the character again, so a changed appearance texture shows up
            // in new copies.
            unit->edgeTrans->SetTexture(MainTexName(), CharacterTexture());
            skin->SetSharedMaterial(unit->edgeTrans);
        }
    }
    return unit;
}

// Merges the skinned meshes of the first copy into one. A first pass checks the meshes and caches
// their weights, a second gathers weights, bones, bind poses and instances in one common order,
// and the end builds the new renderer from them.
void Ghost::Combine(const Unit& unit) {
    const Handle<GameObject> clone = unit->oneGhost;
    renderData = std::make_shared<RenderData>();
    renderData->smRenderers = clone->GetComponentsInChildren<SkinnedMeshRenderer>();
    const std::vector<Handle<SkinnedMeshRenderer>>& renderers = renderData->smRenderers;
    if (renderers.empty()) {
        return;
    }
    // The map is static and so shared by all Ghost objects; entries of an earlier combination must
    // go before this one starts.
    objectList.clear();
    size_t total = 0;
    for (const Handle<SkinnedMeshRenderer> renderer : renderers) {
        if (!objectList.contains(renderer)) {
            const Handle<Mesh> mesh = renderer->SharedMesh();
            // A missing or empty mesh ends the combination here, before any renderer has been
            // switched off, so the copy keeps its separate meshes.
            if (!mesh || mesh->VertexCount() == 0) {
                const std::string text = "Missing Mesh the equip name is " + renderer->Name();
                Log::Error(text);
                if (const BraskClient::LuaScriptMgr* lua = BraskClient::LuaScriptMgr::Instance()) {
                    lua->CallLuaFunction("UIPnlDialog", "ShowCombineMeshError", text);
                }
                return;
            }
            objectList.emplace(renderer, mesh->BoneWeights());
        }
        total += objectList.at(renderer).size();
    }

    renderData->boneWeights.resize(total);
    size_t vertexOffset = 0;
    // Bone indices in a mesh count from 0 within its own renderer, so they are shifted by the
    // number of bones gathered before. If the first renderer has 20 bones, index 3 of the second
    // becomes 23. The weights must follow the order of combineInstances, as they are matched to
    // the merged vertices by position.
    int boneOffset = 0;
    for (const Handle<SkinnedMeshRenderer> renderer : renderers) {
        for (const BoneWeight& weight : objectList.at(renderer)) {
            BoneWeight& moved = renderData->boneWeights[vertexOffset++];
            moved = weight;
            for (int& bone : moved.bones) {
                bone += boneOffset;
            }
        }
        const Mesh& mesh = *renderer->SharedMesh();
        const Matrix4x4 worldToLocal = renderer->GetTransform()->WorldToLocalMatrix();
        const std::vector<Handle<Transform>>& bones = renderer->Bones();
        for (size_t bone = 0; bone < bones.size(); ++bone) {
            renderData->bones.push_back(bones[bone]);
            // The merged vertices are in world space because of LocalToWorldMatrix below, so
            // worldToLocal first takes them back to the renderer's space, where the original bind
            // pose applies. A bone without a bind pose gets the identity, which keeps both lists
            // equally long.
            const Matrix4x4 bindPose = bone < mesh.BindPoses().size() ? mesh.BindPoses()[bone] : Matrix4x4::Identity();
            renderData->bindposes.push_back(bindPose * worldToLocal);
        }
        renderData->combineInstances.push_back(
            {renderer->SharedMesh(), 0, renderer->GetTransform()->LocalToWorldMatrix()});
        // The source renderer goes off, or it would be drawn along with the combined mesh.
        renderer->GetGameObject()->SetActive(false);
        boneOffset += static_cast<int>(bones.size());
    }

    const Handle<GameObject> combined = GameObject::Create(kCombinedName);
    combined->GetTransform()->SetParent(clone->GetTransform(), true);
    BraskEngine::Global::SetLayer(combined, GetGameObject()->Layer());
    const Handle<SkinnedMeshRenderer> skin = combined->AddComponent<SkinnedMeshRenderer>();
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetName("GhostCombineMesh");
    mCombinedMesh = mesh;
    mesh->CombineMeshes(renderData->combineInstances, true, true);
    skin->SetReceiveShadows(false);
    skin->SetShadowCastingMode(ShadowCastingMode::Off);
    unit->edgeTrans->SetTexture(MainTexName(), CharacterTexture());
    skin->SetSharedMaterial(unit->edgeTrans);
    skin->SetUpdateWhenOffscreen(false);
    skin->SetBones(renderData->bones);
    // Weights are given per vertex, so they can be set only after CombineMeshes has created the
    // vertices. The renderer receives the mesh last, when it is complete.
    mesh->SetBoneWeights(renderData->boneWeights);
    mesh->SetBindPoses(renderData->bindposes);
    mesh->RecalculateBounds();
    skin->SetSharedMesh(mesh);
    if (const Handle<Collider> collider = GetComponent<Collider>()) {
        collider->SetEnabled(false);
    }
    PerfTuner::OptimizeTransformHierarchy(clone);
}

// Waits frame by frame for the animator. The handle is tested again after each wait, so the
// routine ends without playing if the animator has gone meanwhile.
Routine Ghost::DelaySetTrigger(Handle<Animator> animator, int actionHash, float normalizedTime) {
    while (animator && !animator->IsInitialized()) {
        co_await NextFrame();
    }
    if (animator) {
        animator->Play(actionHash, 0, normalizedTime);
    }
}

void Ghost::Update() {
    const float deltaTime = Time::DeltaTime();
    for (const Unit& unit : mGhostList) {
        Fade(*unit, deltaTime);
    }
}

// Advances one copy by a frame: counts down, sets scale and alpha from the elapsed time, and
// deactivates it at the end. Inactive copies pass through here too, but their leftTime is no
// longer reduced.
void Ghost::Fade(GhostUnit& unit, float deltaTime) {
    if (unit.leftTime > 0) {
        unit.leftTime -= deltaTime;
    }
    if (!unit.oneGhost) {
        return;
    }
    // Catches units obtained from GetGhostUnit or CreateNewGhostUnit directly, whose lifetime was
    // never set, before the divisions below.
    if (unit.stayTime == 0) {
        Debugger::LogError("ghostUnit.stayTime == 0");
        return;
    }
    const float elapsed = unit.stayTime - unit.leftTime;
    Transform& copy = *unit.oneGhost->GetTransform();
    if (unit.IsStatic) {
        if (elapsed > mStartFade) {
            Color tint = unit.TintColor();
            // Alpha runs down in proportion to the time left. With stayTime 2 and leftTime 1 it is
            // 0.5 * 65 / 255, about 0.13; a bigger copy then has scale 1 + 0.5 * 0.5 = 1.25.
            tint.a = unit.leftTime / unit.stayTime * mInitA / 255;
            unit.SetTintColor(tint);
        }
        if (unit.IsBigger) {
            copy.SetLocalScale(Vector3::One() * (mInitScale + elapsed / unit.stayTime * 0.5f));
        }
    } else {
        // After 0.1 s the pulse is 1.5 - 0.4 = 1.1, which gives a scale of 1.32 with the default
        // mChangeScale of 1.2; from 0.3 s on the scale is 1.2.
        const float pulse = elapsed < kPulseSeconds ? 1.5f - 4 * elapsed : 1;
        copy.SetLocalScale(Vector3::One() * pulse * mChangeScale);
        // The pose freezes while the alpha falls with leftTime itself: 0.5 s before the end it is
        // half of mInitA / 255. A copy created with less than a second to live starts in this
        // phase.
        if (unit.leftTime < kLastSecond) {
            if (unit.mAnimator) {
                unit.mAnimator->SetSpeed(0);
            }
            Color tint = unit.TintColor();
            tint.a = unit.leftTime * mInitA / 255;
            unit.SetTintColor(tint);
        }
    }
    if (unit.leftTime <= 0 && unit.oneGhost->ActiveSelf()) {
        unit.oneGhost->SetActive(false);
    }
}

// The settings are registered as Saved and Scripted, while the pool and renderData, which are
// built at run time, are Scripted alone.
void Ghost::Describe(ClassBuilder<Ghost>& type) {
    type.Field("ignorNode", &Ghost::ignorNode, Saved | Scripted)
        .Field("mStartFade", &Ghost::mStartFade, Saved | Scripted)
        .Field("mMaxScale", &Ghost::mMaxScale, Saved | Scripted)
        .Field("mInitBlueColor", &Ghost::mInitBlueColor, Saved | Scripted)
        .Field("mInitRedColor", &Ghost::mInitRedColor, Saved | Scripted)
        .Field("mChangeScale", &Ghost::mChangeScale, Saved | Scripted)
        .Field("mInitA", &Ghost::mInitA, Saved | Scripted)
        .Field("mInitScale", &Ghost::mInitScale, Saved | Scripted)
        .Field("mGhostMat", &Ghost::mGhostMat, Saved | Scripted)
        .Field("renderData", &Ghost::renderData, Scripted)
        .Field("mGhostList", &Ghost::mGhostList, Scripted)
        .Method("SetGhostMat", &Ghost::SetGhostMat, Scripted)
        .Method("ClearGhost", &Ghost::ClearGhost, Scripted)
        .Method("CreateGhost", &Ghost::CreateGhost, Scripted)
        .Method("GetGhostUnit", &Ghost::GetGhostUnit, Scripted)
        .Method("CreateNewGhostUnit", &Ghost::CreateNewGhostUnit, Scripted)
        .Method("Combine", &Ghost::Combine, Scripted);
}
