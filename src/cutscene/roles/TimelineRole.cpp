/*
 * Fills an empty holder with a role's model for a cut-scene and moves its mouth while a voice line
 * plays. Awake takes the model from GetCurrentRole, strips it, binds it and its ornaments to the
 * tracks set up for its sex, and looks for the head's animator. The mouth methods depend on that
 * animator and return early without it. StartPlayingMouthAnimationSyncAudio begins a chain in
 * which TickMouthAnimationState schedules itself again until the helper reports the end or
 * StopMouthAnimation cancels it.
 */
#include "cutscene/roles/TimelineRole.h"

#include <cmath>

#include "camera/controller/PlayerCameraController.h"
#include "character/PerfTuner.h"
#include "character/animator/AnimatorHash.h"
#include "character/mounts/Weapon.h"
#include "character/mouth/MouthAnimation.h"
#include "character/mouth/MouthAnimationSyncHelper.h"
#include "cutscene/roles/RoleModel.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "platform/Global.h"

using namespace engine;
using BraskEngine::Global;
using BraskEngine::PlayerCameraController;

namespace {

// Invoke and CancelInvoke are given the method by this string, so it must match the name
// registered in Describe.
constexpr const char* kTick = "TickMouthAnimationState";
// About 30 ticks per second.
constexpr float kTickSeconds = 0.03333f;
constexpr const char* kMouthShapes[] = {"kouxing01", "kouxing02", "kouxing03", "kouxing04", "kouxing05", "kouxing06"};

}  // namespace

TimelineRole::TimelineRole() : lipStopAnimStateId(AnimatorHash::GetHash("lipStop")) {}

Handle<GameObject> TimelineRole::GetCurrentRole() {
    const Handle<PlayerCameraController> controller = PlayerCameraController::Instance;
    if (!controller) {
        Log::Error("is not game run");
        return nullptr;
    }
    // An index within the list picks a prepared role object: with three entries, 0 to 2. Values
    // such as -1 or 3 fall through to the player.
    if (index >= 0 && static_cast<size_t>(index) < controller->m_timelineRoleObjs.size()) {
        return controller->m_timelineRoleObjs[static_cast<size_t>(index)];
    }
    // The copy made for timelines is preferred, and the live look-at object is used when there is
    // none.
    Handle<GameObject> self =
        controller->m_copyRoleForTimelineRole ? controller->m_copyRoleForTimelineRole : controller->m_lookAtViewGO;
    if (!self) {
        Log::Error("self go is null");
    }
    return self;
}

void TimelineRole::Awake() {
    // A holder that already has a child keeps it, and nothing below runs: no binding, no ornaments
    // and no search for the head's animator.
    if (GetTransform()->ChildCount() > 0) {
        return;
    }
    const Handle<GameObject> current = GetCurrentRole();
    if (!current || current->GetTransform()->ChildCount() == 0) {
        return;
    }
    const Handle<GameObject> source = current->GetTransform()->GetChild(0)->GetGameObject();
    const bool isPrepared =
        PlayerCameraController::Instance && PlayerCameraController::Instance->m_copyRoleForTimelineRole;
    Handle<GameObject> model;
    // With a copy at hand the model itself is moved here, which takes it away from its former
    // parent. Otherwise the source stays where it is and a duplicate is made.
    if (isPrepared) {
        model = source;
        PerfTuner::SetParent(*model, Handle<Transform>(GetTransform()));
    } else {
        model = Instantiate(source, Handle<Transform>(GetTransform()));
    }
    RoleModel::Strip(*model, true);
    Global::SetLayer(model, Layers::NameToLayer("CutScene"));
    if (!showWeapon) {
        for (const Handle<Weapon> weapon : model->GetComponentsInChildren<Weapon>(true)) {
            weapon->GetGameObject()->SetActive(false);
        }
    }
    const bool isMale = Text::Contains(model->Name(), "Male");
    const Role& role = isMale ? male : female;
    BindTrack(*model, role);
    BindOrnaments(*model, role);
    // The value later selects the voice event: 1 leads to the suffix "_Male", anything else to
    // "_Female".
    body = isMale ? 1 : 2;
    // Recolouring is done just for a duplicate made here; a moved model keeps the colours it came
    // with.
    if (!isPrepared) {
        RoleModel::Recolour(*model);
    }
    FindHeadAnimator(*model);
}

void TimelineRole::Error(std::string_view message) const {
    Log::Error(message);
}

// Each failure is logged and the method returns, so the model stays in the holder even when no
// track drives it.
void TimelineRole::BindTrack(GameObject& model, const Role& role) {
    if (role.track.empty()) {
        Error("track 为空");
        return;
    }
    if (!director) {
        Error("PlayableDirector 找不到");
        return;
    }
    if (!RoleModel::BindTrack(director, role.track, &model)) {
        Error("没有找到track " + role.track);
    }
}

void TimelineRole::BindOrnaments(GameObject& model, const Role& role) {
    for (const Orna& orna : role.ornas) {
        // An entry without a prefab or a bone name counts as empty and is passed over without a
        // log.
        if (!orna.prefab || orna.bone.empty()) {
            continue;
        }
        const Handle<GameObject> bone = Global::Control(orna.bone, &model);
        if (!bone) {
            Error("找不到bone " + orna.bone);
            continue;
        }
        const Handle<GameObject> copy = Instantiate(orna.prefab, Handle<Transform>(bone->GetTransform()));
        // An ornament without a track is a plain attachment: the copy stays on the bone and
        // nothing is bound. It also stays when the binding below fails.
        if (orna.track.empty()) {
            continue;
        }
        if (!director) {
            Error("PlayableDirector 找不到");
            continue;
        }
        if (!RoleModel::BindTrack(director, orna.track, copy)) {
            Error("没有找到track " + orna.track);
        }
    }
}

void TimelineRole::FindHeadAnimator(GameObject& model) {
    if (headAnimator) {
        return;
    }
    // The first animator whose name contains "HeadMesh" wins. Its mouth shapes are stored as
    // hashes, in the order of kMouthShapes, which RandomMouthAnim relies on for its positions.
    for (const Handle<Animator> animator : model.GetComponentsInChildren<Animator>()) {
        if (Text::Contains(animator->Name(), "HeadMesh")) {
            headAnimator = animator;
            break;
        }
    }
    if (!headAnimator) {
        return;
    }
    lipSyncAnimStateNameList.clear();
    for (const char* shape : kMouthShapes) {
        lipSyncAnimStateNameList.push_back(AnimatorHash::GetHash(shape));
    }
    // A negative index stands for a missing layer, so the mouth methods test for >= 0 before they
    // use it.
    mouthLayerIndex = headAnimator->GetLayerIndex("face");
}

void TimelineRole::PlayExpression(std::string_view animationName) {
    if (!headAnimator) {
        return;
    }
    const int hash = Animator::StringToHash(animationName);
    // Expressions go to the same "face" layer as the mouth shapes, so whichever is played later
    // takes the layer over.
    const int layer = headAnimator->GetLayerIndex("face");
    if (layer >= 0 && headAnimator->HasState(layer, hash)) {
        headAnimator->Play(hash, layer);
    }
}

void TimelineRole::StartPlayingMouthAnimationSyncAudio(std::string audioName) {
    // Names that do not end in "WanJia" are ignored, and a line already being played goes on
    // undisturbed.
    if (!headAnimator || m_banPlayMouthAni || audioName.empty() || !audioName.ends_with("WanJia")) {
        return;
    }
    // With body 1, "Talk_WanJia" becomes "Talk_WanJia_Male".
    audioEvent = audioName + (body == 1 ? "_Male" : "_Female");
    audioPlayStartTime = Time::Now();
    // Stopping comes before the flag is set, because StopMouthAnimation clears it. It also cancels
    // the pending tick of an earlier line, so two chains never run side by side.
    StopMouthAnimation();
    bPlayingMouthAni = true;
    TickMouthAnimationState();
}

void TimelineRole::TickMouthAnimationState() {
    // Returning here schedules nothing, so a ban set during a line ends the chain at the next
    // tick.
    if (!headAnimator || m_banPlayMouthAni) {
        return;
    }
    // While a mouth shape has not played through once (normalizedTime up to 1), the tick merely
    // waits. In the stop state, or without a "face" layer, it goes straight on to ask the helper.
    if (lipCurAnimStateId != lipStopAnimStateId && mouthLayerIndex >= 0 &&
        headAnimator->GetCurrentAnimatorStateInfo(mouthLayerIndex).normalizedTime <= 1) {
        Invoke(kTick, kTickSeconds);
        return;
    }
    // The position counts tenths of a second since the start: 0.37 s gives floor(3.7) = 3. A
    // negative time difference counts as 0.
    const int index = static_cast<int>(std::floor(std::max(Time::Now() - audioPlayStartTime, 0.0f) * 10));
    const int open = MouthAnimationSyncHelper::Instance()->ShouldOpenMouth(audioEvent, index);
    // An answer of 0 ends the line, 1 starts a new mouth shape, and other values leave the mouth
    // as it is until the next tick.
    if (open == 0) {
        StopMouthAnimation();
        return;
    }
    Invoke(kTick, kTickSeconds);
    if (open == 1) {
        lipCurAnimStateId = RandomMouthAnim();
        if (mouthLayerIndex >= 0 && headAnimator->HasState(mouthLayerIndex, lipStopAnimStateId)) {
            headAnimator->Play(lipCurAnimStateId, mouthLayerIndex);
        }
    }
}

// Returns 0 when no shapes are loaded and the sole entry when there is one; neither case changes
// the stored index.
int TimelineRole::RandomMouthAnim() {
    const int count = static_cast<int>(lipSyncAnimStateNameList.size());
    if (count == 0) {
        return 0;
    }
    if (count == 1) {
        return lipSyncAnimStateNameList.front();
    }
    // The stored index counts from 1, hence the clamp, which turns an initial 0 into 1, and the -
    // 1 below: index 4 reads element 3, "kouxing04".
    lipCurAnimStateIndex = NextMouthShapeIndex(count, std::clamp(lipCurAnimStateIndex, 1, count));
    return lipSyncAnimStateNameList[static_cast<size_t>(lipCurAnimStateIndex - 1)];
}

void TimelineRole::StopMouthAnimation() {
    // Does nothing unless a line is playing, so repeated calls do not restart the stop state.
    if (!headAnimator || m_banPlayMouthAni || !bPlayingMouthAni) {
        return;
    }
    bPlayingMouthAni = false;
    CancelInvoke(kTick);
    // Marking the stop state as current lets the first tick of the next line skip the wait for a
    // running shape.
    lipCurAnimStateId = lipStopAnimStateId;
    if (mouthLayerIndex >= 0) {
        headAnimator->Play(lipStopAnimStateId, mouthLayerIndex);
    }
}

void TimelineRole::Orna::Describe(ClassBuilder<Orna>& type) {
    type.Field("prefab", &Orna::prefab, Saved | Scripted)
        .Field("bone", &Orna::bone, Saved | Scripted)
        .Field("track", &Orna::track, Saved | Scripted);
}

void TimelineRole::Role::Describe(ClassBuilder<Role>& type) {
    type.Field("track", &Role::track, Saved | Scripted).Field("ornas", &Role::ornas, Saved | Scripted);
}

void TimelineRole::Describe(ClassBuilder<TimelineRole>& type) {
    using Self = TimelineRole;
    type.Field("director", &Self::director, Saved | Scripted)
        .Field("showWeapon", &Self::showWeapon, Saved | Scripted)
        .Field("index", &Self::index, Saved | Scripted)
        .Field("male", &Self::male, Saved | Scripted)
        .Field("female", &Self::female, Saved | Scripted)
        .Field("body", &Self::body, Scripted)
        .Field("headAnimator", &Self::headAnimator, Saved | Scripted)
        .Field("lipSyncAnimStateNameList", &Self::lipSyncAnimStateNameList, Scripted)
        .Field("lipCurAnimStateId", &Self::lipCurAnimStateId, Scripted)
        .Field("lipCurAnimStateIndex", &Self::lipCurAnimStateIndex, Scripted)
        .Field("lipStopAnimStateId", &Self::lipStopAnimStateId, Scripted)
        .Field("mouthLayerIndex", &Self::mouthLayerIndex, Scripted)
        .Field("audioEvent", &Self::audioEvent, Scripted)
        .Field("audioPlayStartTime", &Self::audioPlayStartTime, Scripted)
        .Field("bPlayingMouthAni", &Self::bPlayingMouthAni, Scripted)
        .Field("m_banPlayMouthAni", &Self::m_banPlayMouthAni, Scripted)
        .Method("GetCurrentRole", &Self::GetCurrentRole, Scripted)
        .Method("PlayExpression", &Self::PlayExpression, Scripted)
        .Method("StartPlayingMouthAnimationSyncAudio", &Self::StartPlayingMouthAnimationSyncAudio, Scripted)
        .Method("StopMouthAnimation", &Self::StopMouthAnimation, Scripted)
        .Method("TickMouthAnimationState", &Self::TickMouthAnimationState, Scripted)
        .Method("RandomMouthAnim", &Self::RandomMouthAnim, Scripted);
}
