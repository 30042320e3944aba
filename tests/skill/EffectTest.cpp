/*
 * Drives skill effect components through real scene objects and frames, and checks what their
 * switches change on renderers, particles, animators, level-of-detail groups and timed calls.
 * Components are added to an inactive object, their fields are filled in, and only then is the
 * object activated, because activation is the point at which the controls act on those fields.
 * EffectManager, GameObjectValueManager and the runtimes are reached through static calls or a
 * shared instance, so the tests take their entries and objects out again at the end. Frames
 * advance only where a test calls FrameLoop itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/device/Application.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/EffectControl.h"
#include "skill/plugins/EffectShake.h"
#include "skill/plugins/Fx_Delay.h"
#include "skill/plugins/Runtimes.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/GameObjectValueManager.h"
#include "skill/runtime/MountPointRecorder.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "world/streaming/lod/FXLODGroup.h"
#include "world/streaming/lod/FXLODGroupManager.h"

using namespace engine;
using namespace GameFramework::Battle::Core;
using Halvar::LOD::FXLODGroup;
using Halvar::LOD::FXLODGroupManager;
using SkillsEditor::Fx_Delay;
using SkillsEditor::Framework::ComplexEffectsRuntime;
using SkillsEditor::Framework::GameObjectValueManager;

namespace {

// Seconds per simulated frame. Tests turn frame counts into time with it: 15 frames make 0.5 s.
constexpr double kStep = 1.0 / 30;

/// An effect root with a mesh on layer 9 and particles on layer 8.
struct Effect {
    // Mesh and sparks start on different layers, 9 and 8, so that a test can tell whose layer a
    // reset brings back. The queue of 3950 leaves little room below 3999, which lets a test reach
    // the upper limit with a small offset.
    Effect() {
        root = GameObject::Create("Effect");
        mesh = GameObject::Create("Mesh");
        mesh->GetTransform()->SetParent(root->GetTransform());
        mesh->SetLayer(9);
        renderer = mesh->AddComponent<MeshRenderer>();
        material = &test::Stage::Solid(Color::Red());
        material->SetRenderQueue(3950);
        renderer->SetSharedMaterial(material);
        sparks = GameObject::Create("Sparks");
        sparks->GetTransform()->SetParent(root->GetTransform());
        sparks->SetLayer(8);
        particles = sparks->AddComponent<ParticleSystem>();
        // The root is inactive while the control is added and its arrays are filled, so the
        // activation at the end finds complete lists.
        root->SetActive(false);
        control = root->AddComponent<EffectControl>();
        control->rendererArr = {renderer};
        control->particleSystemRendererArr = {};
        control->particleSystemArr = {particles};
        root->SetActive(true);
    }

    // The mesh and the sparks hang under the root, so destroying the root is the whole cleanup.
    // The control may already be gone by then, as in the test that breaks it.
    ~Effect() { DestroyImmediate(root.Get()); }

    Handle<GameObject> root, mesh, sparks;
    Handle<MeshRenderer> renderer;
    Handle<ParticleSystem> particles;
    Handle<EffectControl> control;
    // Plain pointer that this struct never deletes. Tests compare its address to see whether the
    // renderer has its original material back.
    Material* material = nullptr;
};

// Hiding works one level down: the mesh's renderer is disabled and the sparks' object is
// deactivated, while the root itself stays active.
TEST(SkillEffects, SwitchingKeepsTheObjectActive) {
    const test::FreshScene fresh;
    const Effect effect;
    EXPECT_EQ(EffectManager::GetEffectControl(effect.root->InstanceId()), effect.control);
    effect.control->SetActive(false);
    EXPECT_TRUE(effect.root->ActiveSelf());
    EXPECT_FALSE(effect.renderer->IsEnabled());
    EXPECT_FALSE(effect.sparks->ActiveSelf());
    // The control is already off here. One switch on must still undo both switches off, so the
    // calls are not counted against each other.
    effect.control->SetActive(false);
    effect.control->SetActive(true);
    EXPECT_TRUE(effect.renderer->IsEnabled());
    EXPECT_TRUE(effect.sparks->ActiveSelf());
    EXPECT_TRUE(effect.particles->IsPlaying()) << "reactivated particles play again";
}

/// Destroys an effect's control as soon as it is enabled, as any script's callback may.
class ControlBreaker : public Behaviour {
    BRASK_CLASS(ControlBreaker, Behaviour)

public:
    // Must be set before the component is first enabled, since OnEnable dereferences nothing else.
    Handle<EffectControl> target;

protected:
    void OnEnable() override { DestroyImmediate(target.Get()); }
};

void ControlBreaker::Describe(ClassBuilder<ControlBreaker>&) {}

// The callback runs in the middle of GameObjectSetActive, so that function loses the control while
// it is still working on the object. It must neither throw nor leave the object hidden.
TEST(SkillEffects, ShowingAnObjectWhoseActivationDestroysItsControlStillShowsIt) {
    const test::FreshScene fresh;
    Register<ControlBreaker>();
    const bool playing = Application::IsPlaying();
    Application::SetPlaying(true);
    const Effect effect;
    // With the root inactive, OnEnable waits until the object is shown, and the target assigned on
    // the next line is in place by then.
    effect.root->SetActive(false);
    effect.root->AddComponent<ControlBreaker>()->target = effect.control;
    EXPECT_NO_THROW(SkillsEditor::Difference::Difference::GameObjectSetActive(effect.root, true));
    EXPECT_TRUE(effect.root->ActiveSelf());
    EXPECT_FALSE(effect.control);
    // The play flag is global to the process, so the value found at the start is put back for the
    // tests that follow.
    Application::SetPlaying(playing);
}

TEST(SkillEffects, TheRegistryFindsEachLiveControlThroughGrowthAndRemovals) {
    const test::FreshScene fresh;
    // Enough to grow the registry several times, then removals from the middle of its runs.
    std::vector<Handle<GameObject>> roots;
    std::vector<Handle<EffectControl>> controls;
    // Ids are kept apart from the objects because a destroyed root can no longer be asked for its
    // id.
    std::vector<int> ids;
    for (int i = 0; i < 300; ++i) {
        roots.push_back(GameObject::Create("Effect"));
        controls.push_back(roots.back()->AddComponent<EffectControl>());
        ids.push_back(roots.back()->InstanceId());
    }
    // Removes indices 0, 3, 6 up to 297, which is 100 of the 300 controls, and leaves gaps spread
    // over the whole registry.
    for (size_t i = 0; i < roots.size(); i += 3) {
        DestroyImmediate(roots[i].Get());
    }
    for (size_t i = 0; i < roots.size(); ++i) {
        if (i % 3 == 0) {
            EXPECT_FALSE(EffectManager::GetEffectControl(ids[i])) << i;
        } else {
            ASSERT_EQ(EffectManager::GetEffectControl(ids[i]), controls[i]) << i;
        }
    }
    const Handle<GameObject> other = GameObject::Create("Other");
    const Handle<EffectControl> second = other->AddComponent<EffectControl>();
    // Index 1 is not a multiple of 3, so this control is alive and already registered. Adding it
    // again must leave the lookup unchanged.
    EffectManager::AddEffectToInstance(*controls[1]);
    EXPECT_EQ(EffectManager::GetEffectControl(roots[1]->InstanceId()), controls[1]) << "the first one stays";
    EXPECT_FALSE(EffectManager::GetEffectControl(0));
    EXPECT_FALSE(EffectManager::GetEffectControl(-5));
    // Takes the entry out by id while the control itself lives on, so a failed lookup does not
    // imply a destroyed control.
    EffectManager::RemoveEffectControl(roots[1]->InstanceId());
    EXPECT_FALSE(EffectManager::GetEffectControl(roots[1]->InstanceId()));
    EXPECT_EQ(EffectManager::GetEffectControl(other->InstanceId()), second);
    // Starts at 2 because index 1 has just been unregistered. Each control is looked up right
    // before its own root is destroyed, so the later ones must stay findable while the registry
    // shrinks.
    for (size_t i = 2; i < roots.size(); ++i) {
        if (i % 3 != 0) {
            ASSERT_EQ(EffectManager::GetEffectControl(roots[i]->InstanceId()), controls[i]) << i;
            DestroyImmediate(roots[i].Get());
        }
    }
    // This control has no registry entry any more, so its destruction also covers removal of an id
    // that is not listed.
    DestroyImmediate(roots[1].Get());
    DestroyImmediate(other.Get());
}

// Two groups are handled differently: the one on the effect's own object leaves and rejoins the
// manager, while the one assigned to fxLodGroupComp is disabled and enabled.
TEST(SkillEffects, SwitchingReachesTheLevelOfDetailGroups) {
    const test::FreshScene fresh;
    const Handle<GameObject> root = GameObject::Create("Effect");
    root->SetActive(false);
    // Added before the control, which picks up this group by itself; the test never assigns fXLOD.
    const Handle<FXLODGroup> own = root->AddComponent<FXLODGroup>();
    const Handle<GameObject> child = GameObject::Create("Detail");
    child->GetTransform()->SetParent(root->GetTransform());
    const Handle<FXLODGroup> template_ = child->AddComponent<FXLODGroup>();
    const Handle<EffectControl> control = root->AddComponent<EffectControl>();
    control->fxLodGroupComp = template_;
    root->SetActive(true);
    ASSERT_EQ(control->fXLOD, own) << "the object's own group is taken at creation";
    const Handle<FXLODGroupManager> manager = FXLODGroupManager::instance();
    // BucketOf gives -1 for a group that the manager does not hold, so any other value means
    // registered.
    ASSERT_NE(manager->BucketOf(own), -1);

    control->SetActive(false);
    EXPECT_EQ(manager->BucketOf(own), -1) << "switching off unregisters the own group";
    EXPECT_FALSE(template_->IsEnabled());
    EXPECT_TRUE(own->IsEnabled()) << "the own group is unregistered, not disabled";
    control->SetActive(true);
    EXPECT_NE(manager->BucketOf(own), -1);
    EXPECT_TRUE(template_->IsEnabled());
    DestroyImmediate(root.Get());
}

// Activating the control sets the keep-state flag on each listed animator, and
// ClearAnimatorBindInfo takes it back.
TEST(SkillEffects, ListedStateMachinesKeepTheirStateWhileTheEffectSitsInThePool) {
    const test::FreshScene fresh;
    const Handle<GameObject> root = GameObject::Create("Effect");
    root->SetActive(false);
    const Handle<Animator> animator = root->AddComponent<Animator>();
    const Handle<EffectControl> control = root->AddComponent<EffectControl>();
    // Filled before activation, because the flag is expected right after the root becomes active,
    // with no further call on the control.
    control->animatorArr = {animator};
    root->SetActive(true);
    EXPECT_TRUE(animator->KeepStateOnDisable());
    control->ClearAnimatorBindInfo();
    EXPECT_FALSE(animator->KeepStateOnDisable());
    EXPECT_FALSE(control->mIsAnimatorReset);
    DestroyImmediate(root.Get());
}

TEST(SkillEffects, LayersAndQueues) {
    const test::FreshScene fresh;
    const Effect effect;
    effect.control->SetLayer(3);
    EXPECT_EQ(effect.mesh->Layer(), 3);
    EXPECT_EQ(effect.sparks->Layer(), 3);
    effect.control->ResetLayer();
    // One remembered layer serves the whole effect. The sparks began on 8, yet they come back on 9
    // together with the mesh.
    EXPECT_EQ(effect.mesh->Layer(), 9) << "the mesh's layer is the one remembered";
    EXPECT_EQ(effect.sparks->Layer(), 9);

    effect.control->particleSystemRendererArr = {effect.particles->GetComponent<ParticleSystemRenderer>()};
    // The particle object may or may not already carry a renderer. One is added only if the lookup
    // gave an empty handle, and it shares the mesh's material.
    if (!effect.control->particleSystemRendererArr[0]) {
        effect.control->particleSystemRendererArr = {effect.sparks->AddComponent<ParticleSystemRenderer>()};
        effect.control->particleSystemRendererArr[0]->SetSharedMaterial(effect.material);
    }
    // The offset is added to the material's own queue and capped: 3950 + 100 would be 4050, but
    // the copy ends at 3999.
    effect.control->SetQueue(100);
    const Handle<Material> raised = effect.renderer->SharedMaterial();
    EXPECT_NE(raised.Get(), effect.material);
    EXPECT_EQ(raised->GetRenderQueue(), 3999);
    effect.control->ResetQueue();
    EXPECT_EQ(effect.renderer->SharedMaterial().Get(), effect.material);
    // 3950 + 10 stays under the cap. Only the identity of the copy is compared here, not its
    // queue.
    effect.control->SetQueue(10);
    EXPECT_EQ(effect.renderer->SharedMaterial(), raised) << "the copy is made once per material";
    effect.control->ResetQueue();
}

// The offset counts from the holder: (5, 0, 0) plus (0, 1, 0) gives (5, 1, 0). Binding to Origin
// then detaches the effect, so destroying the holder does not take the root along.
TEST(SkillEffects, BindingLocallyPlacesTheEffectAtItsOffset) {
    const test::FreshScene fresh;
    const Effect effect;
    const Handle<GameObject> holder = GameObject::Create("Holder");
    holder->GetTransform()->SetPosition({5, 0, 0});
    effect.control->Bind(0, holder->GetTransform(), {0, 1, 0}, EEffectBindType::Local, 0, {}, 0);
    EXPECT_EQ(effect.root->GetTransform()->Position(), Vector3(5, 1, 0));
    effect.control->Bind(0, holder->GetTransform(), {0, 1, 0}, EEffectBindType::Origin, 0, {}, 0);
    EXPECT_FALSE(effect.root->GetTransform()->Parent());
    DestroyImmediate(holder.Get());
}

TEST(SkillEffects, DelayedChildrenFollowTheSpeed) {
    const test::FreshScene fresh;
    const Handle<GameObject> root = GameObject::Create("Delayed");
    const Handle<GameObject> child = GameObject::Create("Child");
    child->GetTransform()->SetParent(root->GetTransform());
    const Handle<Fx_Delay> delay = root->AddComponent<Fx_Delay>();
    delay->delayTime = 1;
    delay->speed = 2;
    FrameLoop::RunFrame(kStep);
    EXPECT_FALSE(child->ActiveSelf());
    // Starts at 1 because one frame has already run above. The limit of 60 ends the loop if the
    // child never appears.
    int frames = 1;
    while (!child->ActiveSelf() && frames < 60) {
        FrameLoop::RunFrame(kStep);
        ++frames;
    }
    // A delay of 1 at speed 2 lasts 0.5 s, or 15 frames. The tolerance of two steps accepts about
    // 13 to 17.
    EXPECT_NEAR(frames * kStep, 0.5, 2 * kStep);
    // Restarts the delay and hides the child at once, without waiting for a frame.
    delay->SetEnable();
    EXPECT_FALSE(child->ActiveSelf());
    delay->Pause(true);
    // 30 frames are 1 s, twice what the running delay needs, so a child still hidden can only be
    // due to the pause.
    for (int i = 0; i < 30; ++i) {
        FrameLoop::RunFrame(kStep);
    }
    EXPECT_FALSE(child->ActiveSelf()) << "a paused delay does not advance";
    DestroyImmediate(root.Get());
}

TEST(SkillEffects, RuntimesPauseAndSpeedTheChildren) {
    const test::FreshScene fresh;
    const Effect effect;
    // Stores the list of particle objects for this root under index 1. The calls below use index
    // 1200 and must still reach the same sparks.
    GameObjectValueManager::Add(1, *effect.root, "GameObject_child_ParticleSystem",
                                std::vector<Handle<GameObject>>{effect.sparks});
    ComplexEffectsRuntime& runtime = ComplexEffectsRuntime::instance();
    // The speed given later multiplies the saved default, so 0.5 times 2 gives the expected 1. The
    // default has to be saved before the speed is changed.
    effect.particles->settings.simulationSpeed = 0.5f;
    runtime.SaveDefaultSpeed(1, effect.root);
    runtime.SpeedDefalutAdd(1200, effect.root, 2);
    EXPECT_EQ(effect.particles->settings.simulationSpeed, 1) << "defaults saved for the instance serve a play's index";
    runtime.Pause(1200, effect.root);
    EXPECT_TRUE(effect.particles->IsPaused());
    runtime.Start(1200, effect.root);
    EXPECT_FALSE(effect.particles->IsPaused());
    // Done while the root still exists, since it is passed by reference and the fixture destroys
    // it on leaving the test.
    GameObjectValueManager::Remove(1, *effect.root);
}

TEST(SkillEffects, ShakesAreScheduledAndCancelled) {
    const test::FreshScene fresh;
    const Handle<GameObject> object = GameObject::Create("Shake");
    object->SetActive(false);
    const Handle<EffectShake> shake = object->AddComponent<EffectShake>();
    // An invalid negative time, set before activation, which corrects it to 0 and schedules the
    // call.
    shake->time = -1;
    object->SetActive(true);
    EXPECT_EQ(shake->time, 0);
    EXPECT_TRUE(shake->IsInvoking("SendShakeEvent"));
    object->SetActive(false);
    EXPECT_FALSE(shake->IsInvoking("SendShakeEvent"));
    DestroyImmediate(object.Get());
}

}  // namespace

namespace {

// Root, outer and inner form a chain with systems on the lower two. The particle search takes
// outer and does not descend below it, while _SaveObject lists the whole chain, parents first.
TEST(SkillEffects, ParticleListsStopAtTheFirstSystemDown) {
    const test::FreshScene fresh;
    const Handle<GameObject> root = GameObject::Create("Root");
    const Handle<GameObject> outer = GameObject::Create("Outer");
    const Handle<GameObject> inner = GameObject::Create("Inner");
    outer->GetTransform()->SetParent(root->GetTransform());
    inner->GetTransform()->SetParent(outer->GetTransform());
    outer->AddComponent<ParticleSystem>();
    inner->AddComponent<ParticleSystem>();
    std::vector<Handle<GameObject>> found;
    ComplexEffectsRuntime::_SaveParticleScript(root, found);
    EXPECT_EQ(found, std::vector<Handle<GameObject>>{outer});
    found.clear();
    ComplexEffectsRuntime::_SaveObject(root, found);
    EXPECT_EQ(found, (std::vector<Handle<GameObject>>{root, outer, inner}));
    GameObjectValueManager::RemoveAllChilds(1, *root);
    DestroyImmediate(root.Get());

    const Handle<SkillsEditor::Difference::MountPointRecorder> recorder =
        CreateObject<SkillsEditor::Difference::MountPointRecorder>();
    recorder->AddMountPoint("hand");
    // The repeated name is dropped, and the remaining names keep the order in which they were
    // added.
    recorder->AddMountPoint("hand");
    recorder->AddMountPoint("head");
    EXPECT_EQ(recorder->MountPoints, (std::vector<std::string>{"hand", "head"}));
}

}  // namespace
