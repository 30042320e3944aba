/*
 * Loads one model under a holder and fits it in place of a placeholder skeleton. LoadPrefab takes
 * the model from CopySelf or from prefabObj, passes it through PlaceModel, lets CarryAttachments
 * move what hangs on the placeholder's bones, and records it in _prefabObjList. m_hasExecute then
 * blocks a second load until RemoveLoadPrefab resets it, which is why ShowLoadPrefab removes
 * before it loads.
 */
#include "cutscene/roles/TimelineLoadPrefab.h"

#include <bit>

#include "character/PerfTuner.h"
#include "character/mounts/Weapon.h"
#include "core/Debugger.h"
#include "cutscene/roles/RoleModel.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Renderer.h"
#include "engine/object/Object.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "platform/Global.h"

using namespace engine;
using BraskEngine::Global;

namespace {

constexpr std::string_view kSkeleton = "Bip001";

// Looks at the first level of children and returns the first match; deeper nodes are not searched.
// A null parent gives null, so callers can pass a holder that was never assigned.
Handle<GameObject> DirectChild(Handle<GameObject> parent, std::string_view name) {
    if (!parent) {
        return nullptr;
    }
    for (Transform* child : parent->GetTransform()->Children()) {
        if (child->Name() == name) {
            return child->GetGameObject();
        }
    }
    return nullptr;
}

/// The names from the bone up to, not including, the node "Bip001", joined by "/".
std::string PathBelowSkeleton(Transform& bone) {
    std::string path = bone.Name();
    // For a bone "Hand" under "Spine" under "Bip001" the path grows from "Hand" to "Spine/Hand"
    // and the walk stops at "Bip001". Without such an ancestor it runs to the top of the
    // hierarchy.
    for (Handle<Transform> up = bone.Parent(); up && up->Name() != kSkeleton; up = up->Parent()) {
        path = up->Name() + "/" + path;
    }
    return path;
}

}  // namespace

void TimelineLoadPrefab::LoadPrefab() {
    m_roleObjDic.clear();
    m_roleObjDic.insert_or_assign(SelfModelType::Female, role_female);
    m_roleObjDic.insert_or_assign(SelfModelType::Male, role_male);
    Handle<GameObject> skeleton;
    if (GetTransform()->ChildCount() > 0) {
        skeleton = DirectChild(GetGameObject(), kSkeleton);
        // A holder that has children but no "Bip001" is left alone, unless it shows the player:
        // CopySelf may still find the skeleton under role_male or role_female. A holder without
        // children goes on with no skeleton.
        if (!skeleton && !isSelf) {
            return;
        }
    }
    if (m_hasExecute) {
        return;
    }
    Handle<GameObject> model;
    if (isSelf) {
        // CopySelf takes the skeleton by reference and may replace it by the one of the chosen
        // holder.
        model = CopySelf(skeleton);
    } else if (prefabObj) {
        model = Instantiate(prefabObj, Handle<Transform>(GetTransform()));
    }
    // Leaving here keeps m_hasExecute false, so a later call can try again, for instance once the
    // player's model exists.
    if (!model) {
        return;
    }
    PlaceModel(*model);
    if (skeleton) {
        if (const Handle<GameObject> modelSkeleton = DirectChild(model, kSkeleton)) {
            CarryAttachments(*skeleton, *modelSkeleton);
        }
    }
    _prefabObjList.push_back(model);
    m_hasExecute = true;
}

// Copies the first child of the player's view object. The prefix of its name decides the holder;
// with another prefix, or when that holder is not assigned, the copy goes under this object and
// the caller's skeleton stays as it was.
Handle<GameObject> TimelineLoadPrefab::CopySelf(Handle<GameObject>& skeleton) {
    const Handle<GameObject> view = RoleModel::LookAtView();
    if (!view || view->GetTransform()->ChildCount() == 0) {
        return nullptr;
    }
    const Handle<GameObject> source = view->GetTransform()->GetChild(0)->GetGameObject();
    Handle<GameObject> target;
    SelfModelType sex = SelfModelType::Male;
    if (source->Name().starts_with("role_male")) {
        target = role_male;
    } else if (source->Name().starts_with("role_female")) {
        target = role_female;
        sex = SelfModelType::Female;
    }
    if (!target) {
        target = GetGameObject();
    } else {
        // This overwrites the caller's skeleton even with null, in which case no attachments are
        // carried over.
        skeleton = DirectChild(target, kSkeleton);
        if (skeleton) {
            for (const auto& [type, holder] : m_roleObjDic) {
                // The other sex's placeholder goes only when the chosen one was found: for a
                // female model, the "Bip001" under the Male entry is destroyed.
                if (type != sex) {
                    Destroy(DirectChild(holder, kSkeleton));
                }
            }
        }
    }
    const Handle<GameObject> model = Instantiate(source, Handle<Transform>(target->GetTransform()));
    RoleModel::Strip(*model, false);
    RoleModel::Recolour(*model);
    // Must run before PlaceModel hides the weapons, because it switches on the object of every
    // renderer it finds and would show them again.
    for (const Handle<Renderer> renderer : model->GetComponentsInChildren<Renderer>(true)) {
        renderer->GetGameObject()->SetActive(true);
    }
    return model;
}

void TimelineLoadPrefab::PlaceModel(GameObject& model) {
    // When the flag is set, the animator on the model's root loses its controller but the
    // component itself stays.
    if (isMoveAnimator) {
        if (const Handle<Animator> animator = model.GetComponent<Animator>()) {
            animator->SetController(nullptr);
        }
    }
    if (!model.ActiveSelf()) {
        model.SetActive(true);
    }
    // Being the first child lets code that takes a holder's first child as its model, as
    // TimelineObjBinding does, find this one and not the placeholder.
    model.GetTransform()->SetAsFirstSibling();
    if (isHideWeapon) {
        for (const Handle<Weapon> weapon : model.GetComponentsInChildren<Weapon>(true)) {
            weapon->GetGameObject()->SetActive(false);
        }
    }
    if (!PerfTuner::HandleHookParent.empty()) {
        if (const Handle<GameObject> hook = Global::Control(PerfTuner::HandleHookParent, &model)) {
            hook->SetActive(false);
        }
    }
    if (layer == 0) {
        layer = Layers::Bit(Layers::NameToLayer("CutScene"));
    }
    // The mask becomes a layer number by counting the zeros below its lowest set bit: 256 gives 8.
    // If several bits are set the lowest one counts, so 80 (64 + 16) gives 4.
    Global::SetLayer(&model, std::countr_zero(static_cast<unsigned>(layer)));
    model.GetTransform()->SetLocalPose(Vector3::Zero(), Quaternion::Identity(), Vector3::One());
}

void TimelineLoadPrefab::CarryAttachments(GameObject& skeleton, GameObject& model) {
    for (const std::string& name : copyBones) {
        const Handle<GameObject> bone = Global::Control(name, &skeleton);
        if (!bone) {
            Debugger::LogError(" TimelineLoadPrefab   return null ");
            continue;
        }
        const std::string path = PathBelowSkeleton(*bone->GetTransform());
        // The path starts below "Bip001", and `model` is the model's own "Bip001" node here, so
        // the same path fits both skeletons.
        const Handle<GameObject> modelBone = Global::Control(path, &model);
        if (!modelBone) {
            Debugger::Log("没有找到对应的骨骼路径" + path);
            continue;
        }
        std::vector<Handle<Transform>> collected;
        const std::vector<Transform*> children(bone->GetTransform()->Children().begin(),
                                               bone->GetTransform()->Children().end());
        for (Transform* child : children) {
            // Where the model's bone already has a child of that name, the model's is shown and
            // the placeholder's hidden; otherwise the placeholder's child is set aside to be
            // moved.
            if (const Handle<GameObject> same = DirectChild(modelBone, child->Name())) {
                same->SetActive(true);
                child->GetGameObject()->SetActive(false);
            } else {
                collected.push_back(child);
            }
        }
        // Moving waits until all children are compared. Moved at once, the first of two children
        // with the same name would count as the model's own and the second would be hidden.
        for (const Handle<Transform> child : collected) {
            child->SetParent(modelBone->GetTransform(), false);
        }
    }
}

bool TimelineLoadPrefab::HadShowLoadPrefab() const {
    // Each handle is tested, as a model may have been destroyed elsewhere while its entry is still
    // listed.
    for (const Handle<GameObject> model : _prefabObjList) {
        if (model) {
            return true;
        }
    }
    return false;
}

void TimelineLoadPrefab::ShowLoadPrefab() {
    RemoveLoadPrefab();
    LoadPrefab();
}

void TimelineLoadPrefab::RemoveLoadPrefab() {
    if (isSelf) {
        // LoadPrefab does not read prefabObj while isSelf is set, so a reload does not miss it.
        prefabObj = nullptr;
    }
    for (const Handle<GameObject> model : _prefabObjList) {
        if (model) {
            // Destroyed at once, because ShowLoadPrefab loads straight afterwards and LoadPrefab
            // would otherwise still count the old model among the holder's children.
            DestroyImmediate(model);
        }
    }
    _prefabObjList.clear();
    m_hasExecute = false;
}

void TimelineLoadPrefab::Describe(ClassBuilder<TimelineLoadPrefab>& type) {
    BRASK_ENUM(SelfModelType, Male, Female);
    using Self = TimelineLoadPrefab;
    type.Field("prefabObj", &Self::prefabObj, Saved | Scripted)
        .Field("layer", &Self::layer, Saved | Scripted)
        .Field("isHideWeapon", &Self::isHideWeapon, Saved | Scripted)
        .Field("isSelf", &Self::isSelf, Saved | Scripted)
        .Field("isMoveAnimator", &Self::isMoveAnimator, Saved | Scripted)
        .Field("selfType", &Self::selfType, Saved | Scripted)
        .Field("skipResetRotation", &Self::skipResetRotation, Saved | Scripted)
        .Field("copyBones", &Self::copyBones, Saved | Scripted)
        .Field("m_hasExecute", &Self::m_hasExecute, Scripted)
        .Field("role_male", &Self::role_male, Saved | Scripted)
        .Field("role_female", &Self::role_female, Saved | Scripted)
        .Field("m_roleObjDic", &Self::m_roleObjDic, Scripted)
        .Field("_prefabObjList", &Self::_prefabObjList, Scripted)
        .Method("LoadPrefab", &Self::LoadPrefab, Scripted)
        .Method("HadShowLoadPrefab", &Self::HadShowLoadPrefab, Scripted)
        .Method("ShowLoadPrefab", &Self::ShowLoadPrefab, Scripted)
        .Method("RemoveLoadPrefab", &Self::RemoveLoadPrefab, Scripted);
}
