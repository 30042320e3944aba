/*
 * Builds a small player model, then checks how cut-scene components and clips copy, load, bind,
 * move or relight objects around it. Components that need settings are added to an inactive
 * holder, filled in, and then activated, which sets off their work with the settings in place.
 * Results are read back from the director's bindings, the object hierarchy and the shared render
 * settings. Objects under the fixture's yard go away with it, while the player is a root of its
 * own and has its own clean-up.
 */
#include "camera/controller/PlayerCameraController.h"
#include "character/PerfTuner.h"
#include "cutscene/clips/PlayableAssetAction.h"
#include "cutscene/clips/PlayableAssetMove.h"
#include "cutscene/clips/PlayableAssetShadowQuality.h"
#include "cutscene/roles/TimelineBindings.h"
#include "cutscene/roles/TimelineLoadPrefab.h"
#include "cutscene/roles/TimelineRole.h"
#include "cutscene/roles/TimelineSceneHelpers.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenAnimation.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "tests/core/support/GameLog.h"
#include "tests/cutscene/Stage.h"
#include "tests/engine/math/support/Near.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace engine;
using BraskEngine::PlayerCameraController;

/// The player, whose look-at object holds a model with a "Bip001" skeleton and a head animator.
class Roles : public Stage {
protected:
    Roles() {
        // Layer 20 needs this name for the checks below, which expect copied, loaded and switched
        // objects to end up on it.
        Layers::SetLayerName(20, "CutScene");
        const LogCapture log;
        player = Make("PlayerCamera");
        controller = player->AddComponent<PlayerCameraController>();
        lookAt = Make("role_female_view", player);
        model = Make("role_female_01", lookAt);
        model->AddComponent<Animator>();
        const Handle<GameObject> skeleton = Make("Bip001", model);
        // Gives the path Bip001/Arm/Hand, which the ornament and bone tests look up by name.
        hand = Make("Hand", Make("Arm", skeleton));
        Make("Ring", hand);
        // A second animator below the model, apart from the body's own, so a role has a head
        // animator to find.
        Make("HeadMesh", model)->AddComponent<Animator>();
        controller->m_lookAtViewGO = lookAt;
    }
    // The player has no parent, so destroying the yard would leave it behind. The look-at object,
    // the model and the bones are its descendants and go with it.
    ~Roles() override { DestroyImmediate(player); }

    Handle<GameObject> player;
    Handle<PlayerCameraController> controller;
    Handle<GameObject> lookAt;
    Handle<GameObject> model;
    Handle<GameObject> hand;
};

TEST_F(Roles, ARoleCopiesThePlayersModelAndBindsItByItsSex) {
    auto maleTrack = std::make_shared<AnimationTrack>();
    maleTrack->name = "Male";
    auto femaleTrack = std::make_shared<AnimationTrack>();
    femaleTrack->name = "Female";
    // AddTrack also appends to timeline->tracks, but the list is built before the assignment
    // replaces the vector. The result is three tracks, with "Orna" at index 2, where it is read
    // below.
    timeline->tracks = {maleTrack, femaleTrack, AddTrack("Orna")};
    const Handle<GameObject> ornament = Make("Hairpin", yard);
    const Handle<GameObject> holder = Make("Hero", yard);
    // Kept inactive until the role is filled in; activating it is what makes the role copy, bind
    // and log.
    holder->SetActive(false);
    TimelineRole& role = *holder->AddComponent<TimelineRole>();
    role.director = director;
    role.male.track = "Male";
    role.female.track = "Female";
    // One ornament hangs on an existing bone and binds to a track. The other names a bone the
    // skeleton lacks, which must be logged once and not stop the first.
    role.female.ornas = {{ornament, "Bip001/Arm/Hand", "Orna"}, {ornament, "Missing", ""}};
    {
        const LogCapture log;
        holder->SetActive(true);
        EXPECT_EQ(log.Count("找不到bone Missing"), 1);
    }
    ASSERT_EQ(holder->GetTransform()->ChildCount(), 1);
    const Handle<GameObject> copy = holder->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_NE(copy, model) << "a copy, as no prepared role exists";
    EXPECT_EQ(role.body, 2);
    // The fixture's model is the female one, so the copy goes to the female track and the male
    // track stays unbound.
    EXPECT_EQ(director->GetGenericBinding(femaleTrack), Handle<Object>(copy));
    EXPECT_FALSE(director->GetGenericBinding(maleTrack));
    EXPECT_EQ(copy->Layer(), 20);
    ASSERT_TRUE(role.headAnimator);
    EXPECT_EQ(role.lipSyncAnimStateNameList.size(), 6u);
    const Handle<Object> hairpin = director->GetGenericBinding(timeline->tracks[2]);
    ASSERT_TRUE(hairpin);
    EXPECT_EQ(hairpin.As<GameObject>()->GetTransform()->Parent()->Name(), "Hand");
    EXPECT_FALSE(copy->GetComponent<Animator>()->Controller());
}

TEST_F(Roles, AHolderWithAChildKeepsIt) {
    const Handle<GameObject> holder = Make("Hero", yard);
    // The child goes in before the component, because the checks follow with no frame run in
    // between.
    Make("Placed", holder);
    holder->AddComponent<TimelineRole>();
    EXPECT_EQ(holder->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(holder->GetTransform()->GetChild(0)->Name(), "Placed");
}

TEST_F(Roles, TheLoadedModelTakesTheLowestLayerAndThePlaceholdersAttachments) {
    struct Case {
        int mask, layer;
        bool moveAnimator;
    };
    // Hides the fixture's member of the same name within this test. Set on the player's model, it
    // shows whether the loaded model keeps its controller.
    const Handle<AnimatorController> controller = CreateObject<AnimatorController>();
    model->GetComponent<Animator>()->SetController(controller);
    // An empty mask falls back to layer 20. A mask with bits 9 and 12 gives 9, the lowest bit set.
    for (const Case& row : {Case{0, 20, true}, Case{(1 << 9) | (1 << 12), 9, false}}) {
        const Handle<GameObject> holder = Make("Holder", yard);
        holder->SetActive(false);
        const Handle<GameObject> skeleton = Make("Bip001", holder);
        const Handle<GameObject> placeholderHand = Make("Hand", Make("Arm", skeleton));
        Make("Ring", placeholderHand);
        // "Sword" is found under the placeholder's hand and not the model's, so it has to be
        // moved, while "Ring" exists in both. The offset of 1 shows that the local position
        // survives the change of parent.
        Make("Sword", placeholderHand)->GetTransform()->SetLocalPosition({0, 1, 0});
        TimelineLoadPrefab& loader = *holder->AddComponent<TimelineLoadPrefab>();
        loader.isSelf = true;
        loader.layer = row.mask;
        // "Nowhere" is in neither skeleton, so the list mixes a bone that can be matched with one
        // that cannot.
        loader.copyBones = {"Hand", "Nowhere"};
        loader.isMoveAnimator = row.moveAnimator;
        {
            const GameLog log;
            const LogCapture capture;
            holder->SetActive(true);
            EXPECT_EQ(log.Count(" TimelineLoadPrefab   return null "), 1);
        }
        // Guards the front() below, which must not be called on an empty list.
        ASSERT_TRUE(loader.HadShowLoadPrefab());
        const Handle<GameObject> loaded = loader._prefabObjList.front();
        EXPECT_EQ(loaded->Layer(), row.layer) << row.mask;
        // Compares two truth values: with isMoveAnimator the loaded model must no longer hold the
        // controller, without it the controller must still be there.
        EXPECT_EQ(loaded->GetComponent<Animator>()->Controller() == controller, !row.moveAnimator)
            << "the controller goes only with isMoveAnimator";
        EXPECT_EQ(holder->GetTransform()->GetChild(0)->GetGameObject(), loaded) << "first among its siblings";
        const Handle<Transform> modelHand = loaded->GetTransform()->Find("Bip001/Arm/Hand");
        ASSERT_TRUE(modelHand);
        EXPECT_TRUE(modelHand->Find("Ring")->GetGameObject()->ActiveSelf());
        // Of the two rings the model's stays visible and the placeholder's is switched off, so
        // they are not drawn twice.
        EXPECT_FALSE(placeholderHand->GetTransform()->Find("Ring")->GetGameObject()->ActiveSelf());
        const Handle<Transform> sword = modelHand->Find("Sword");
        ASSERT_TRUE(sword) << "moved over";
        EXPECT_THAT(sword->LocalPosition(), IsNear(Vector3(0, 1, 0)));

        const LogCapture capture;
        // Loading again replaces the model. The old handle then tests false because its object is
        // destroyed, while the loader reports a new one.
        loader.ShowLoadPrefab();
        EXPECT_FALSE(loaded) << "the earlier model is gone";
        EXPECT_TRUE(loader.HadShowLoadPrefab());
    }
    // An asset rather than a scene object, so destroying the yard does not free it.
    DestroyImmediate(controller);
}

TEST_F(Roles, SceneTracksBindToTheActiveObjectsTheyName) {
    // The track name is a prefix followed by the object's path in the scene, here Gate under Yard.
    auto shown = AddTrack("yinyong_Yard/Gate");
    auto hidden = AddTrack("yinyong_Yard/Well");
    const Handle<GameObject> gate = Make("Gate", yard);
    Make("Well", yard)->SetActive(false);
    // Added last, since the bindings are read straight afterwards: the tracks and both objects
    // must already exist. The inactive well is neither bound nor listed.
    TimelineBindSceneObj& binder = *cut->AddComponent<TimelineBindSceneObj>();
    EXPECT_EQ(director->GetGenericBinding(shown), Handle<Object>(gate));
    EXPECT_FALSE(director->GetGenericBinding(hidden));
    EXPECT_EQ(binder.bindingObjs.size(), 1u);
}

TEST_F(Roles, AStraightMoveAddsALinearTweenAlongTheFacing) {
    const Handle<GameObject> mover = Make("Mover", yard);
    mover->GetTransform()->SetLocalPosition({1, 0, 0});
    // A turn of 90 degrees about Y makes the mover face +X, so from x = 1 a distance of 5 ends at
    // x = 6. Had the facing been ignored, the end would lie along Z.
    mover->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    director->SetReferenceValue("mover", mover);
    auto move = AddClip<PlayableAssetMove>(*AddTrack(), 0.1, 1);
    move->pObj.exposedName = "mover";
    move->isLine = true;
    move->distance = 5;
    Play();
    // A single frame of 1/30 s has run, less than the clip's start at 0.1 s, so the tween is
    // already present before the clip begins.
    const Handle<TweenAnimation> tween = mover->GetComponent<TweenAnimation>();
    ASSERT_TRUE(tween);
    EXPECT_EQ(tween->settings.kind, TweenSettings::Kind::LocalMove);
    EXPECT_EQ(tween->settings.ease, Ease::Linear);
    EXPECT_THAT(tween->settings.endVector, IsNear(Vector3(6, 0, 0)));
    // 40 frames are 1.33 s, past the clip's end at 1.1 s.
    RunFrames(40);
    EXPECT_THAT(mover->GetTransform()->LocalPosition(), IsNear(Vector3(6, 0, 0), 1e-2f));
    EXPECT_FLOAT_EQ(tween->settings.duration, 1) << "the clip's duration";
}

TEST_F(Roles, ShadowDistanceHoldsForTheClipAndMayOutliveIt) {
    using Halvar::SRP::CustomGraphicsSettings;
    auto shadow = AddClip<PlayableAssetShadowQuality>(*AddTrack(), 0.1, 0.2);
    shadow->shadowDistance = 3;
    shadow->m_shadowDistanceWhenPause = -1;
    // Its reference has no value on the director, so the clip must play through without an object.
    AddClip<PlayableAssetAction>(*AddTrack("Unbound"), 0.1, 0.1)->pObj.exposedName = "nobody";
    // Keeps the timeline running to 2.1 s, so the checks after 14 frames see the end of the shadow
    // clip and not the end of the timeline.
    AddClip<PlayableAssetShadowQuality>(*AddTrack("Later"), 2, 0.1);
    Play();
    RunFrames(4);
    EXPECT_TRUE(CustomGraphicsSettings::isClosePlayer);
    RunFrames(10);
    EXPECT_FALSE(CustomGraphicsSettings::isClosePlayer);
    EXPECT_FLOAT_EQ(Halvar::SRP::HVPipeline::shadowDistance, 3) << "-1 leaves the clip's distance";
}

TEST_F(Roles, TracksBindToModelsAndTheViewListsThem) {
    auto walker = AddTrack("Walker");
    AddTrack("Walker");
    const Handle<GameObject> holder = Make("Holder", yard);
    const Handle<GameObject> body = Make("Body", holder);
    body->AddComponent<Animator>();
    // The binding names the holder, but the track receives its child with the animator. "Nobody"
    // matches no track.
    cut->AddComponent<TimelineObjBinding>()->binds = {{"Walker", holder}, {"Nobody", holder}};
    PlayableBindingView& view = *cut->AddComponent<PlayableBindingView>();
    RunFrames(1);
    EXPECT_EQ(director->GetGenericBinding(walker), Handle<Object>(body)) << "the first track of the name";
    // Two tracks share the name, yet it is listed once.
    EXPECT_EQ(view.m_NameList, (std::vector<std::string>{"Walker"}));
    ASSERT_EQ(view.m_ObjList.size(), 1u);
    EXPECT_EQ(view.m_ObjList[0], Handle<Object>(body));
    AddTrack("Later");
    // Works as a request: the view lists the tracks again, now with "Later", and clears the flag
    // itself.
    view.m_bDebug = true;
    RunFrames(1);
    EXPECT_EQ(view.m_NameList.size(), 2u);
    EXPECT_FALSE(view.m_bDebug);
}

TEST_F(Roles, TheShadowActionSwitchesCamerasAndCharacters) {
    Layers::SetLayerName(24, "MeshShadowReceiver");
    const Handle<GameObject> root = Make("Shadows", yard);
    TimelineShadowSetter& setter = *root->AddComponent<TimelineShadowSetter>();
    const Handle<Camera> camera = Make("Cam", root)->AddComponent<Camera>();
    // Switched off before the action runs, to prove that the search also reaches inactive objects.
    camera->GetGameObject()->SetActive(false);
    const Handle<SkinnedMeshRenderer> skin = Make("Skin", root)->AddComponent<SkinnedMeshRenderer>();
    // The label gives what the next run will do and then the present state: first "turn shadows
    // on, now off", and after one run the reverse.
    EXPECT_EQ(setter.EditorActionName(), "开启阴影，当前阴影为关闭");
    setter.ExecuteEditorAction();
    EXPECT_EQ(setter.EditorActionName(), "关闭阴影，当前阴影为打开");
    EXPECT_NE(camera->CullingMask() & Layers::Bit(24), 0) << "inactive cameras too";
    EXPECT_EQ(skin->GetShadowCastingMode(), ShadowCastingMode::On);
    // Characters cast shadows without receiving them.
    EXPECT_FALSE(skin->ReceiveShadows());
    EXPECT_EQ(skin->GetGameObject()->Layer(), 20);
    setter.ExecuteEditorAction();
    EXPECT_EQ(camera->CullingMask() & Layers::Bit(24), 0);
    EXPECT_EQ(skin->GetShadowCastingMode(), ShadowCastingMode::Off);
}

}  // namespace
}  // namespace test
