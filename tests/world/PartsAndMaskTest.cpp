/*
 * Runs a part's level group, the scene mask and the pool of baked meshes through engine frames and
 * checks the state they leave. The level tests share a fixture whose part stays inactive until a
 * test has finished its own setup; then moving the part and running one frame makes the group
 * choose again. The mask and pool tests each make a fresh scene and advance time in fixed steps,
 * so fades and sweeps fall on known frames.
 */
#include <gtest/gtest.h>

#include "core/CoroutineManager.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/culling/LODGroup.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "world/streaming/SceneMask.h"
#include "world/streaming/lod/AssetPools.h"
#include "world/streaming/lod/HVLODGroup.h"

namespace {

using namespace engine;
using Halvar::LOD::eHVLODLevel;
using Halvar::LOD::HVLODGroup;

// Each call makes a new child, so the levels get distinct renderers whose enabled flags can be
// told apart.
Handle<Renderer> Part(GameObject& owner) {
    const Handle<GameObject> child = GameObject::Create("part");
    child->GetTransform()->SetParent(owner.GetTransform());
    return child->AddComponent<MeshRenderer>();
}

class Parts : public test::FreshSceneTest {
protected:
    Parts() {
        const Handle<GameObject> lens = GameObject::Create("Camera");
        lens->SetTag("MainCamera");
        lens->AddComponent<Camera>();
        // Inactive while the parts and lists are filled in; a test activates the object once its
        // own changes are in place.
        m_object->SetActive(false);
        m_sets = {Part(*m_object), Part(*m_object), Part(*m_object)};
        m_group = m_object->AddComponent<HVLODGroup>();
        m_group->_LOD0Renderers = {m_sets[0]};
        m_group->_LOD1Renderers = {m_sets[1]};
        m_group->_LOD2Renderers = {m_sets[2]};
    }

    // The camera stays where it was created, so z sets the distance. The frame has to run between
    // the move and the read, because the group chooses during it.
    eHVLODLevel LevelAt(float z) {
        m_object->GetTransform()->SetPosition({0, 0, z});
        FrameLoop::RunFrame(1.0 / 60);
        return m_group->CurrentLevel();
    }

    Handle<GameObject> m_object = GameObject::Create("Part");
    std::vector<Handle<Renderer>> m_sets;
    Handle<HVLODGroup> m_group;
};

TEST_F(Parts, ThePartChoosesByItsOwnDistances) {
    m_object->SetActive(true);
    EXPECT_EQ(LevelAt(59), eHVLODLevel::LOD0);
    EXPECT_EQ(LevelAt(60), eHVLODLevel::LOD2);
    EXPECT_FALSE(m_sets[0]->IsEnabled());
    EXPECT_TRUE(m_sets[2]->IsEnabled());
    // 5 lies past the last level and is taken as LOD2. Distance 1 would otherwise give LOD0, so
    // the set level limits how fine the group may go.
    m_group->SetMaxLOD(static_cast<eHVLODLevel>(5));
    EXPECT_EQ(LevelAt(1), eHVLODLevel::LOD2);
    m_group->SetMaxLOD(eHVLODLevel::LOD0);
    // Bit 0 is layer 0. With it ignored the group stays at LOD0 at 500, though 60 was enough for
    // LOD2 above.
    m_group->ignoreLayer = 1 << 0;
    EXPECT_EQ(LevelAt(500), eHVLODLevel::LOD0);
}

TEST_F(Parts, TheEngineGroupIsImportedAndStandsAsideWhileThePartRuns) {
    const Handle<LODGroup> engineGroup = m_object->AddComponent<LODGroup>();
    // The engine group lists the renderers in reverse, so an import can be told from the lists the
    // fixture set.
    engineGroup->SetLODs({{0.6f, {m_sets[2]}}, {0.3f, {m_sets[1]}}, {0.1f, {m_sets[0]}}});
    m_sets[0]->SetLightmapIndex(7);
    // LOD1 is longer than LOD0 here: its first renderer takes lightmap index 7 from its
    // counterpart in LOD0, while the second has no counterpart and keeps -1.
    m_group->_LOD1Renderers = {m_sets[1], Part(*m_object)};
    m_object->SetActive(true);
    EXPECT_FALSE(engineGroup->IsEnabled());
    EXPECT_EQ(m_sets[1]->LightmapIndex(), 7);
    EXPECT_EQ(m_group->_LOD1Renderers[1]->LightmapIndex(), -1);

    m_group->UpdateFromLODGroup();
    // Each limit is one minus the engine group's threshold: 1 - 0.6 = 0.4, 1 - 0.3 = 0.7 and 1 -
    // 0.1 = 0.9.
    EXPECT_NEAR(m_group->maxLOD0, 0.4f, 1e-6f);
    EXPECT_NEAR(m_group->maxLOD1, 0.7f, 1e-6f);
    EXPECT_NEAR(m_group->maxLOD2, 0.9f, 1e-6f);
    EXPECT_EQ(m_group->_LOD0Renderers[0], m_sets[2]);
    m_group->SetEnabled(false);
    EXPECT_TRUE(engineGroup->IsEnabled());
}

TEST(SceneMasks, TheAlphaFadesInHoldsAndFadesOutWithinTheMaskAlpha) {
    const test::FreshScene fresh;
    const Handle<SceneMask> mask = GameObject::Create("Mask")->AddComponent<SceneMask>();
    mask->maskColor = Color(0, 0, 0, 0.5f);
    mask->totalTime = 2;
    // Alpha rises by 1 a second up to the mask colour's 0.5, holds, then falls as 2 - t: at 1.75 s
    // that is 0.25. Past the total time it stays 0.
    const struct {
        float t;
        float alpha;
    } rows[] = {{0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1, 0.5f}, {1.75f, 0.25f}, {2, 0}, {2.5f, 0}};
    for (const auto& row : rows) {
        EXPECT_NEAR(mask->AlphaAt(row.t), row.alpha, 1e-6f) << row.t;
    }
}

TEST(SceneMasks, WhitelistedObjectsAreLiftedWhileTheMaskIsUp) {
    const test::FreshScene fresh;
    CoroutineManager::Init(GameObject::Create("Host")->AddComponent<CoroutineBehaviour>());
    const Handle<GameObject> maskObject = GameObject::Create("Mask");
    const Handle<MeshRenderer> maskRenderer = maskObject->AddComponent<MeshRenderer>();
    maskRenderer->SetSharedMaterial(CreateObject<Material>(Shader::Find("Engine/Unlit")));
    const Handle<SceneMask> mask = maskObject->AddComponent<SceneMask>();
    const auto hero = [](const char* name) {
        const Handle<GameObject> object = GameObject::Create(name);
        // A material for each object, so lifting one leaves the other's queue alone.
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(CreateObject<Material>(Shader::Find("Engine/Unlit")));
        return object;
    };
    const Handle<GameObject> first = hero("First");
    const Handle<GameObject> second = hero("Second");
    const auto queueOf = [](Handle<GameObject> object) {
        return object->GetComponent<Renderer>()->GetMaterial()->GetRenderQueue();
    };
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_EQ(maskRenderer->SharedMaterial()->GetRenderQueue(), SceneMask::kMaskQueue);
    // Before the mask is up the whitelist just remembers the object; StartToBlack lifts it at
    // once, without a frame. An object added while the mask is up is lifted too.
    mask->AddWhitelist(first);
    EXPECT_NE(queueOf(first), SceneMask::kLiftedQueue);
    mask->StartToBlack(1);
    EXPECT_EQ(queueOf(first), SceneMask::kLiftedQueue);
    mask->AddWhitelist(second);
    mask->StartToBlack(1);  // Lengthens it to 2 s.
    mask->RemoveWhitelist(first);
    EXPECT_NE(queueOf(first), SceneMask::kLiftedQueue);
    EXPECT_EQ(queueOf(second), SceneMask::kLiftedQueue);
    // 90 frames make 1.5 s, past the first second but within the lengthened 2 s; the 40 after them
    // reach about 2.17 s and end the mask.
    for (int frame = 0; frame < 90; ++frame) {
        FrameLoop::RunFrame(1.0 / 60);
    }
    EXPECT_TRUE(mask->isBlack);
    for (int frame = 0; frame < 40; ++frame) {
        FrameLoop::RunFrame(1.0 / 60);
    }
    EXPECT_FALSE(mask->isBlack);
    EXPECT_FALSE(maskRenderer->IsEnabled());
    EXPECT_NE(queueOf(second), SceneMask::kLiftedQueue);
}

}  // namespace

namespace {

using Halvar::LOD::CombineMeshManager;

TEST(BakedPools, NamesAreSharedCountedAndSweptEveryFiveSeconds) {
    const test::FreshScene fresh;
    const Handle<CombineMeshManager> pool = CombineMeshManager::instance();
    const auto mesh = [](const char* name) {
        const Handle<Mesh> made = CreateObject<Mesh>();
        made->SetName(name);
        return made;
    };
    const Handle<Mesh> body = mesh("body");
    pool->Add(body);
    // A second mesh of a known name is not taken and adds no reference: the count stays 1, and the
    // Get below makes it 2.
    pool->Add(mesh("body"));
    EXPECT_EQ(pool->Get("body"), body);
    EXPECT_EQ(pool->RefCountOf("body"), 2);
    pool->Release("nothing");
    EXPECT_EQ(pool->RefCountOf("nothing"), std::nullopt);

    const Handle<Mesh> hair = mesh("hair");
    pool->Add(hair);
    pool->Release("hair");
    pool->Release("hair");
    EXPECT_EQ(pool->RefCountOf("hair"), -1);  // Released twice from 1.
    // Two releases bring the count from 2 to 0 but remove nothing yet. The Get inside the check
    // then raises it to 1, so without that lookup the sweep would take the mesh.
    pool->Release("body");
    pool->Release("body");
    EXPECT_EQ(pool->Get("body"), body);  // Taken again before the sweep, it survives.
    // Twenty frames of a quarter second make 5 s, which is not more than 5.
    for (int frame = 0; frame < 20; ++frame) {
        FrameLoop::RunFrame(0.25);
    }
    EXPECT_TRUE(hair);
    // These frames pass the 5 s limit. A count below zero is swept as well, and the name is
    // forgotten with the mesh.
    FrameLoop::RunFrame(0.25);
    FrameLoop::RunFrame(0.25);
    EXPECT_FALSE(hair);
    EXPECT_TRUE(body);
    EXPECT_EQ(pool->RefCountOf("hair"), std::nullopt);
    EXPECT_EQ(pool->RefCountOf("body"), 1);
}

}  // namespace
