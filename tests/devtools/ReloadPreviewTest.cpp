#include "devtools/preview/ReloadSystem.h"
#include "devtools/preview/RoleCtrl.h"

#include "engine/base/Error.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

using namespace engine;
using BraskClient::ReloadData;
using BraskClient::ReloadSystem;
using BraskClient::RoleCtrl;

namespace {

Handle<GameObject> Child(const Handle<GameObject>& parent, const char* name) {
    const Handle<GameObject> child = GameObject::Create(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
}

TEST(ReloadPreview, PartsTakeTheModelsBonesByNameAndAWeaponWithoutPointStaysAtTheTop) {
    const test::FreshScene fresh;
    const Handle<GameObject> eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();

    // Templates, asleep: a skeleton without a weapon point, a part with bones of its own, and a weapon.
    const Handle<GameObject> templates = GameObject::Create("Templates");
    templates->SetActive(false);
    const Handle<GameObject> root = Child(templates, "Skeleton");
    const Handle<GameObject> hip = Child(root, "Hip");
    Child(hip, "Knee");
    const Handle<GameObject> part = Child(templates, "Boots");
    const Handle<GameObject> ownHip = Child(part, "Hip");
    const Handle<GameObject> ownKnee = Child(ownHip, "Knee");
    const Handle<GameObject> spare = Child(part, "Spare");
    const Handle<SkinnedMeshRenderer> skin = Child(part, "Mesh")->AddComponent<SkinnedMeshRenderer>();
    skin->SetBones({ownHip->GetTransform(), ownKnee->GetTransform(), spare->GetTransform()});
    skin->SetRootBone(ownHip->GetTransform());
    const Handle<GameObject> weapon = Child(templates, "Blade");
    weapon->GetTransform()->SetPosition({3, 4, 5});

    const Handle<GameObject> holder = GameObject::Create("Preview");
    holder->SetActive(false);
    const Handle<ReloadData> data = holder->AddComponent<ReloadData>();
    data->root = root;
    data->listPrefab = {nullptr, part};
    data->weapon = weapon;
    const Handle<ReloadSystem> preview = holder->AddComponent<ReloadSystem>();
    preview->m_reloadData = data;
    const test::LogCapture log;
    holder->SetActive(true);

    const Handle<GameObject> model = preview->m_rootGo;
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Name(), "Skeleton");
    EXPECT_NEAR(model->GetTransform()->EulerAngles().y, 180, 1e-3);
    ASSERT_EQ(preview->m_hips.size(), 3u);
    EXPECT_FALSE(preview->m_weaponPoint);
    EXPECT_EQ(preview->m_selectScene, ReloadSystem::SceneUp);

    const Handle<Transform> copy = model->GetTransform()->Find("Boots");
    ASSERT_TRUE(copy);
    const Handle<SkinnedMeshRenderer> bound = copy->GetGameObject()->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_EQ(bound->Bones().size(), 3u);
    EXPECT_EQ(bound->Bones()[0], preview->m_hips[1]);
    EXPECT_EQ(bound->Bones()[1], preview->m_hips[2]);
    // A bone that the model lacks stays the part's own.
    EXPECT_EQ(bound->Bones()[2]->GetGameObject()->Name(), "Spare");
    EXPECT_TRUE(bound->Bones()[2]->IsChildOf(copy));
    EXPECT_EQ(bound->RootBone(), preview->m_hips[1]);

    const Handle<GameObject> blade = GameObject::Find("Blade");
    ASSERT_TRUE(blade);
    EXPECT_FALSE(blade->GetTransform()->Parent());
    EXPECT_EQ(blade->GetTransform()->Position(), Vector3::Zero());

    // A rebuild replaces the model within the frame.
    data->isNeedUpdate = true;
    FrameLoop::RunFrame(0.02);
    EXPECT_FALSE(data->isNeedUpdate);
    EXPECT_FALSE(model);
    EXPECT_TRUE(preview->m_rootGo);
}

TEST(RolePreview, TheRoleIsNamedAfterItsTemplate) {
    const test::FreshScene fresh;
    struct Case {
        const char* path;
        const char* name;
    };
    for (const Case& row : std::vector<Case>{{"Assets/Roles/Hero.prefab", "Hero"},
                                             {"Hero.prefab", "Hero.prefab"},
                                             {"Assets/Roles/.prefab", "Assets/Roles/.prefab"},
                                             {"Assets/a.prefab/b", "Assets/a.prefab/b"},
                                             {"Roles/Hero.prefab.prefab", "Hero.prefab"},
                                             {"Roles/Hero", "Roles/Hero"}}) {
        EXPECT_EQ(RoleCtrl::RoleNameOf(row.path), row.name) << row.path;
    }
}

TEST(RolePreview, ARoleWithoutAnimatorWarnsOnceAndCannotPlay) {
    const test::FreshScene fresh;
    const test::LogCapture log;
    const Handle<GameObject> model = GameObject::Create("Statue");
    const Handle<RoleCtrl> role = model->AddComponent<RoleCtrl>();
    EXPECT_EQ(log.Count("没有找到Animator"), 1);
    EXPECT_TRUE(role->AnimationNames().empty());
    EXPECT_THROW(role->PlayPanimation("Attack"), Error);
    // Without a Lua object there is nothing to play a skill with.
    role->PlaySkill("Slash:1");
}

}  // namespace
