#include <algorithm>
#include <unordered_set>

#include "engine/animation/Animator.h"
#include "engine/animation/internal/AnimatorRun.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"

// An optimised hierarchy: the bones move under a hidden object that stands where the animator's object stands, so
// that the model's own hierarchy keeps only its meshes, attachments and the bones named to stay. The rig and the
// skinned renderers keep the bones they have, and a rig made later finds them under the hidden object by path.

namespace engine {
namespace {

using Bones = std::unordered_set<Transform*>;

/// Every bone of a skinned renderer below `root`, and each object between it and `root`.
Bones BonesBelow(Transform& root) {
    Bones bones;
    for (const Handle<SkinnedMeshRenderer> renderer : root.GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        for (const Handle<Transform>& bone : renderer->Bones()) {
            // Climbs from the bone to the root, leaving the root itself out. A null bone, or one
            // that is not below the root, adds nothing.
            for (Transform* node = bone.Get(); node && node != &root && bone->IsChildOf(&root);
                 node = node->Parent().Get()) {
                bones.insert(node);
            }
        }
    }
    return bones;
}

void Repoint(const Transform& root, Transform& from, Transform& to) {
    for (const Handle<SkinnedMeshRenderer> renderer : root.GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        std::vector<Handle<Transform>> bones = renderer->Bones();
        // Renderers that do not use the bone are left alone, so their bone lists are not set again
        // for nothing.
        if (std::ranges::find(bones, Handle<Transform>(&from)) == bones.end()) {
            continue;
        }
        std::ranges::replace(bones, Handle<Transform>(&from), Handle<Transform>(&to));
        renderer->SetBones(bones);
    }
}

/// Moves the children of `from` that `keep` accepts under `to`, with their local poses.
template <class Keep>
void MoveChildren(Transform& from, Transform& to, Keep keep) {
    // Works on a copy, because SetParent changes the list of children while the loop runs.
    const std::vector<Transform*> children(from.Children().begin(), from.Children().end());
    for (Transform* child : children) {
        if (keep(*child)) {
            child->SetParent(&to, false);
        }
    }
}

}  // namespace

void Animator::OptimizeTransformHierarchy(const std::vector<std::string>& exposedNames) {
    // Already stripped. A second pass would replace the hidden object and lose the way back to the
    // first.
    if (m_skeleton) {
        return;
    }
    Transform& root = *GetTransform();
    GetHumanoid();  // found by its bones' names while they are still below
    Bones bones = BonesBelow(root);
    if (bones.empty()) {
        return;
    }
    m_skeleton = GameObject::Create(GetGameObject()->Name() + " (stripped bones)");
    m_skeleton->SetHideFlags(HideFlags::HideAndDontSave);
    m_skeleton->SetLayer(GetGameObject()->Layer());
    // The hidden object must stand where the model stands before any bones move, as they keep
    // their local poses and would otherwise land elsewhere.
    FollowModel();

    for (const std::string& name : exposedNames) {
        const auto found = std::ranges::find_if(bones, [&](const Transform* bone) { return bone->Name() == name; });
        if (found == bones.end()) {
            continue;
        }
        Transform& bone = **found;
        const Handle<GameObject> standIn = GameObject::Create(name);
        standIn->SetHideFlags(HideFlags::HideAndDontSave);
        Transform& place = *standIn->GetTransform();
        place.SetParent(bone.Parent(), false);
        place.SetLocalPose(bone.LocalPosition(), bone.LocalRotation(), bone.LocalScale());
        MoveChildren(bone, place,
                     [&](const Transform& child) { return bones.contains(const_cast<Transform*>(&child)); });
        Repoint(root, bone, place);
        if (m_run) {
            m_run->GetRig().Replace(bone, place);
        }
        // Keeps the world pose, so the bone does not jump when it leaves its parent.
        bone.SetParent(&root, true);
        bones.erase(&bone);
        bones.insert(&place);
        m_exposedBones.push_back({&bone, &place});
    }
    // Moving the topmost bones is enough, since everything below them comes along.
    MoveChildren(root, *m_skeleton->GetTransform(),
                 [&](const Transform& child) { return bones.contains(const_cast<Transform*>(&child)); });
    PlaceExposedBones();
}

void Animator::DeoptimizeTransformHierarchy() {
    if (!m_skeleton) {
        return;
    }
    Transform& root = *GetTransform();
    Transform& skeleton = *m_skeleton->GetTransform();
    // Brings the skeleton and the exposed bones up to date first, so that the model is put
    // together in its present pose.
    FollowModel();
    PlaceExposedBones();
    for (const ExposedBone& exposed : std::exchange(m_exposedBones, {})) {
        if (!exposed.object || !exposed.standIn) {
            continue;
        }
        Transform& bone = *exposed.object;
        Transform& place = *exposed.standIn;
        const Handle<Transform> parent = place.Parent().Get() == &skeleton ? Handle<Transform>(&root) : place.Parent();
        bone.SetParent(parent, false);
        bone.SetLocalPose(place.LocalPosition(), place.LocalRotation(), place.LocalScale());
        MoveChildren(place, bone, [](const Transform&) { return true; });
        // Both trees are searched, as a renderer attached to a bone may by now be under the hidden
        // object.
        Repoint(skeleton, place, bone);
        Repoint(root, place, bone);
        if (m_run) {
            m_run->GetRig().Replace(place, bone);
        }
        DestroyImmediate(place.GetGameObject());
    }
    MoveChildren(skeleton, root, [](const Transform&) { return true; });
    DestroyImmediate(std::exchange(m_skeleton, nullptr));
}

void Animator::OnCopied(const Object& source) {
    const Animator& original = static_cast<const Animator&>(source);
    m_skeleton = CopyOf(original.m_skeleton);
    // Cleared first, so that the list holds just the pairs made from the source's.
    m_exposedBones.clear();
    for (const ExposedBone& exposed : original.m_exposedBones) {
        m_exposedBones.push_back({CopyOf(exposed.object), CopyOf(exposed.standIn)});
    }
}

void Animator::FollowModel() {
    if (!m_skeleton) {
        return;
    }
    const Transform& root = *GetTransform();
    Transform& skeleton = *m_skeleton->GetTransform();
    skeleton.SetPositionAndRotation(root.Position(), root.Rotation());
    // The hidden object has no parent, so its local scale is its world scale and takes the model's
    // whole scale.
    skeleton.SetLocalScale(root.LossyScale());
}

void Animator::PlaceExposedBones() {
    for (const ExposedBone& exposed : m_exposedBones) {
        if (exposed.object && exposed.standIn) {
            // Position and rotation only; the exposed object keeps its own scale.
            exposed.object->SetPositionAndRotation(exposed.standIn->Position(), exposed.standIn->Rotation());
        }
    }
}

// The hidden object is not a child of the model, so it has to be destroyed by hand.
void Animator::OnDestroy() {
    if (m_skeleton) {
        Destroy(std::exchange(m_skeleton, nullptr));
    }
}

}  // namespace engine
