/*
 * Tests how a relic's data is stored, looked up, measured and turned into material and shader
 * state. Touch graphs go through JSON in both directions, model records are found by name, and a
 * model is measured into such a record. The last two tests follow runtime state: the material
 * copies in the static CollectionData::allMats, which the defect component writes, and the brush's
 * global shader values. The record map, allMats and the shader globals are shared by the process,
 * so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include "core/kit/JsonUtil.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"
#include "world/features/collection/BaseCollectionDrawer.h"
#include "world/features/collection/CollectionData.h"
#include "world/features/collection/CollectionDebrisInfo.h"
#include "world/features/collection/CollectionDefective.h"
#include "world/features/collection/CollectionModelInfo.h"
#include "world/features/collection/CollectionModelInfos.h"

namespace {

using namespace engine;
using namespace BraskClient::Collection;
using Morwen::Utils::JsonUtil;

// The expected text is compared character by character, so key order, the absence of spaces and
// the lower-case booleans all count. The adjacent raw strings join into one line, with Count ahead
// of infos and floorDebris last.
constexpr std::string_view kGraph =
    R"({"Count":3,"infos":[{"id":0,"connectNodeIds":[1],"isConnect2Floor":true},)"
    R"({"id":1,"connectNodeIds":[0,2],"isConnect2Floor":false},{"id":2,"connectNodeIds":[1],"isConnect2Floor":false}],)"
    R"("floorDebris":[0]})";

TEST(RelicData, TheGraphGoesToJsonInDeclarationOrderAndBack) {
    const test::FreshScene fresh;
    CollectionDebrisInfo graph;
    graph.infos = {{0, {1}, true}, {1, {0, 2}, false}, {2, {1}, false}};
    graph.floorDebris = {0};
    EXPECT_EQ(graph.ToBakeJson(), kGraph);

    // The count is only for people: a file that says otherwise still reads as its pieces.
    std::string edited(kGraph);
    // The first 3 in the text is the one after Count, since the ids stop at 2. The edit makes the
    // file claim 7 pieces while it still lists three, and Count() must then return 3.
    edited.replace(edited.find("3"), 1, "7");
    const CollectionDebrisInfo read = JsonUtil::FromJson<CollectionDebrisInfo>(edited);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.infos[1].connectNodeIds, (std::vector<int>{0, 2}));
    EXPECT_TRUE(read.infos[0].isConnect2Floor);
    EXPECT_EQ(read.floorDebris, std::vector<int>{0});
}

TEST(RelicData, ABakeFileOfTheWrongShapeIsRefusedNamingTheMember) {
    const test::FreshScene fresh;
    try {
        // The member exists but holds text where a number is needed. The exception's message must
        // contain the member's name, so that a broken bake file can be traced to the spot.
        JsonUtil::FromJson<CollectionDebrisInfo>(R"({"infos":[{"id":"one"}]})");
        FAIL() << "read a text id";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("id"), std::string::npos) << error.what();
    }
    EXPECT_ANY_THROW(JsonUtil::FromJson<CollectionDebrisInfo>("{\"infos\": ["));
}

TEST(RelicData, ModelRecordsAreFoundByNameAndAMissingOneGivesTheDefault) {
    const test::FreshScene fresh;
    const Handle<CollectionModelInfos> first = CreateObject<CollectionModelInfos>();
    first->defaultInfo.radius = 9;
    // Vase appears twice, with radius 3 and then 5, and the lookup must give 5. Jar is absent, so
    // its lookup falls back to defaultInfo and its radius of 9.
    first->infos = {{.name = "Vase", .radius = 3}, {.name = "Cup"}, {.name = "Vase", .radius = 5}};
    const Handle<CollectionModelInfos> second = CreateObject<CollectionModelInfos>();
    second->infos = {{.name = "Bowl"}};

    const test::GameLog log;
    EXPECT_EQ(first->GetInfo("Vase").radius, 5) << "a later record of a name replaces an earlier one";
    EXPECT_EQ(first->GetInfo("Jar").radius, 9);
    EXPECT_TRUE(log.Contains("Can not find collection config Jar"));
    // The map is the process's, made from the first asset asked.
    EXPECT_EQ(second->GetInfo("Cup").name, "Cup");
    // The second asset lists only Bowl, so a Cup found through it without a log line must come
    // from the records of the first.
    EXPECT_FALSE(log.Contains("config Cup"));
}

TEST(RelicData, TheContentToolMeasuresAModelIntoARecord) {
    const test::FreshScene fresh;
    const Handle<GameObject> model = GameObject::Create("Jar");
    model->GetTransform()->SetLocalScale({2, 2, 2});
    const Handle<Animator> animator = model->AddComponent<Animator>();
    const Handle<GameObject> body = GameObject::Create("Body");
    body->GetTransform()->SetParent(model->GetTransform(), false);
    body->GetTransform()->SetLocalPosition({0, 0.75f, 0});
    // Under the model's scale of 2 this makes a world scale of 3, which localScale must report.
    // The expected size has the model's scale divided out again: 1 * 3 / 2 = 1.5 across and 2 * 3
    // / 2 = 3 in height.
    body->GetTransform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    body->AddComponent<MeshFilter>()->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Cylinder));
    const Handle<CollectionModelInfo> info = model->AddComponent<CollectionModelInfo>();
    info->moveScale = 0.5f;

    info->DoEditorInit();
    EXPECT_FALSE(animator->IsEnabled());
    // The cylinder is 1 by 2 by 1; the body's world scale is 3, and the model's own 2.
    EXPECT_EQ(info->size, Vector3(1.5f, 3, 1.5f));
    EXPECT_EQ(info->radius, 3);
    EXPECT_EQ(info->ySize, 0.75f);
    EXPECT_EQ(info->localScale, Vector3(3, 3, 3));
    const CollectionModelInfos::Info record = info->ToInfo();
    EXPECT_EQ(record.name, "Jar");
    EXPECT_EQ(record.radius, 3);
    EXPECT_EQ(record.moveScale, 0.5f);

    const Handle<GameObject> empty = GameObject::Create("Empty");
    const test::LogCapture log;
    empty->AddComponent<CollectionModelInfo>()->DoEditorInit();
    EXPECT_TRUE(log.Contains("Can not Find a mesh in prefab Empty"));
}

/// A relic of a root with a renderer of two materials and a child with one.
struct Relic {
    // The member initialisers below run before this body, so shared and root already exist here.
    // They create engine objects, so a test declares its FreshScene ahead of its Relic.
    Relic() {
        root->AddComponent<MeshRenderer>()->SetSharedMaterials({shared, shared});
        const Handle<GameObject> child = GameObject::Create("Lid");
        child->GetTransform()->SetParent(root->GetTransform());
        child->SetActive(false);
        lid = child->AddComponent<MeshRenderer>();
        lid->SetSharedMaterial(shared);
    }

    Handle<Material> shared = CreateObject<Material>();
    Handle<GameObject> root = GameObject::Create("Relic");
    Handle<MeshRenderer> lid;
};

TEST(RelicData, TheRelicGetsPrivateMaterialsThatTheFeaturesWrite) {
    const test::FreshScene fresh;
    const Relic relic;
    CollectionData::DoInit(relic.root, {});
    ASSERT_EQ(CollectionData::allMats.size(), 3u) << "the inactive child's material is copied too";
    // Both slots of the root held the same material, yet each slot gets its own copy: 2 from the
    // root and 1 from the lid make the 3 entries, the root's first.
    EXPECT_NE(CollectionData::allMats[0], CollectionData::allMats[1]);
    EXPECT_EQ(relic.lid->SharedMaterial(), CollectionData::allMats[2]);
    EXPECT_NE(relic.lid->SharedMaterial(), relic.shared);

    const Handle<GameObject> stage = GameObject::Create("Stage");
    const Handle<CollectionDefective> defective = stage->AddComponent<CollectionDefective>();
    const Handle<Texture2D> mask = CreateObject<Texture2D>();
    const Handle<Texture2D> dirt = CreateObject<Texture2D>();
    // With a single set the only valid defect type is 0, so -1 and 1 below lie just outside the
    // list on either side.
    defective->Infos = {{.maskTex = mask}};
    defective->dirtyInfo.albedoTex = dirt;
    defective->_DirtColor = Color(1, 0, 0);
    defective->_DirtPercent = 0.25f;

    // A defect type that no set has changes nothing at all.
    for (const int type : {-1, 1}) {
        defective->DoInit(true, type, {1, 1, 0, 0});
        EXPECT_FALSE(CollectionData::allMats[0]->IsKeywordEnabled("_USING_DEFECTIVE"));
        EXPECT_FALSE(CollectionData::allMats[0]->GetTexture("_DirtMap"));
        EXPECT_FALSE(CollectionData::allMats[0]->HasProperty("_DirtPercent"));
    }
    defective->DoInit(true, 0, {2, 2, 0.5f, 0});
    for (const Handle<Material> material : CollectionData::allMats) {
        EXPECT_TRUE(material->IsKeywordEnabled("_USING_DEFECTIVE"));
        EXPECT_EQ(material->GetTexture("_DefectiveMaskTex"), Handle<Texture>(mask));
        EXPECT_EQ(material->GetVector("_DefectiveMaskTex_ST"), Vector4(2, 2, 0.5f, 0));
        EXPECT_EQ(material->GetTexture("_DirtMap"), Handle<Texture>(dirt));
        EXPECT_EQ(material->GetFloat("_DirtPercent"), 0.25f);
    }
    EXPECT_FALSE(relic.shared->IsKeywordEnabled("_USING_DEFECTIVE")) << "the template's material was written";

    defective->_ThinDirtPercent = 0.75f;
    defective->UpdateProperty();
    EXPECT_EQ(CollectionData::allMats[2]->GetFloat("_ThinDirtPercent"), 0.75f);
    // Switching off must work even with a type that no set has, here 5 against a list of one.
    defective->DoInit(false, 5, {});
    EXPECT_FALSE(CollectionData::allMats[1]->IsKeywordEnabled("_USING_DEFECTIVE"));

    CollectionData::Clear();
    EXPECT_TRUE(CollectionData::allMats.empty());
    EXPECT_EQ(relic.lid->SharedMaterial()->GetFloat("_ThinDirtPercent"), 0.75f) << "the copies stay on the relic";
}

TEST(RelicData, TheBrushPublishesTheDirtNoiseAndSwitchesThePainterKeyword) {
    const test::FreshScene fresh;
    const Handle<GameObject> stage = GameObject::Create("Stage");
    const Handle<BaseCollectionDrawer> brush = stage->AddComponent<BaseCollectionDrawer>();
    brush->noiseTex = CreateObject<Texture2D>();
    brush->dirtyThickMinValue = 0.3f;
    brush->isEnabled = true;

    brush->DoInit({});
    EXPECT_TRUE(brush->isEnabled) << "a brush without a relic is left alone";
    brush->DoInit(stage);
    // After DoInit the brush itself is off while the painter keyword is on, so the two are
    // separate states; Toggle(true) below turns both on.
    EXPECT_FALSE(brush->isEnabled);
    EXPECT_TRUE(Shader::IsKeywordEnabled("_DIRTY_PAINTER"));
    EXPECT_EQ(Shader::Globals().GetTexture("g_DirtyNoiseTex"), Handle<Texture>(brush->noiseTex));
    // The second component is the dirtyThickMinValue set above; the 0.8 is not set in this test
    // and comes from the component's own default.
    EXPECT_EQ(Shader::Globals().GetVector("g_DirtyNoiseMinValue"), Vector4(0.8f, 0.3f, 0, 0));

    brush->Toggle(false);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_DIRTY_PAINTER"));
    brush->Toggle(true);
    EXPECT_TRUE(brush->isEnabled);
    EXPECT_TRUE(Shader::IsKeywordEnabled("_DIRTY_PAINTER"));
    EXPECT_EQ(brush->Draw({1, 2, 0}, false), CollectionData::INVALID_TOUCH_POS);
    brush->ToggleKeyword(false);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_DIRTY_PAINTER"));
}

}  // namespace
