/*
 * Checks how static cubes under one root are merged into one mesh per material, and how long such
 * a merged mesh lives. Both tests parent their cubes to a root through AddCube, call Combine on
 * that root and then look the results up among its children. The lookup goes by object name, and
 * that name contains the root's own, so renaming the root means changing the searches too.
 */
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/StaticBatchingUtility.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {
namespace {

using namespace engine;

// The position is set after the parent and so counts in the parent's space: under a root at x 10,
// a cube placed at x 1 stands at x 11 in the world.
Handle<GameObject> AddCube(const char* name, Handle<GameObject> parent, const Vector3& position,
                           Handle<Material> material, bool isStatic) {
    const Handle<GameObject> object = GameObject::Create(name);
    object->GetTransform()->SetParent(parent->GetTransform());
    object->GetTransform()->SetLocalPosition(position);
    StaticBatchingUtility::SetStatic(object, isStatic);
    object->AddComponent<MeshFilter>()->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Cube));
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return object;
}

TEST(StaticBatchingUtility, MergesTheStaticMeshesByMaterialUnderTheRootWhichTheyFollow) {
    const test::FreshScene fresh;
    const Handle<Material> red = CreateObject<Material>();
    const Handle<Material> blue = CreateObject<Material>();
    const Handle<GameObject> root = GameObject::Create("Grid");
    // The root stands away from the origin so that vertices merged in world space would show: cube
    // A would then reach x 11.5 instead of the 1.5 expected below.
    root->GetTransform()->SetPosition({10, 0, 0});
    const Handle<GameObject> a = AddCube("A", root, {1, 0, 0}, red, true);
    AddCube("B", root, {0, 2, 0}, red, true);
    AddCube("C", root, {0, 0, 3}, blue, true);
    const Handle<GameObject> loose = AddCube("Loose", root, {0, 0, 0}, red, false);

    // The result counts the cubes merged, A, B and C, and not the two meshes they end up in.
    EXPECT_EQ(StaticBatchingUtility::Combine(root), 3);
    EXPECT_FALSE(a->GetComponent<MeshRenderer>()->IsEnabled());
    EXPECT_TRUE(loose->GetComponent<MeshRenderer>()->IsEnabled());

    std::vector<Handle<MeshFilter>> batches;
    for (const Handle<MeshFilter> filter : root->GetComponentsInChildren<MeshFilter>()) {
        if (filter->GetGameObject()->Name() == "Combined Mesh (root: Grid)") {
            batches.push_back(filter);
        }
    }
    ASSERT_EQ(batches.size(), 2u);
    const int cube = Mesh::Primitive(PrimitiveType::Cube).VertexCount();
    // The checks by index need the red batch to be found before the blue one.
    EXPECT_EQ(batches[0]->SharedMesh()->VertexCount(), 2 * cube);
    EXPECT_EQ(batches[0]->GetComponent<MeshRenderer>()->SharedMaterial(), red);
    EXPECT_EQ(batches[1]->GetComponent<MeshRenderer>()->SharedMaterial(), blue);
    // In the root's space: cube A spans x 0.5..1.5, cube B y 1.5..2.5.
    const Bounds bounds = batches[0]->SharedMesh()->GetBounds();
    EXPECT_FLOAT_EQ(bounds.Max().x, 1.5f);
    EXPECT_FLOAT_EQ(bounds.Max().y, 2.5f);

    // The batch has no offset of its own under the root, so it lands exactly where the root goes.
    root->GetTransform()->SetPosition({0, 0, 0});
    EXPECT_EQ(batches[0]->GetTransform()->Position(), Vector3(0, 0, 0));
    EXPECT_EQ(StaticBatchingUtility::Combine({}), 0);
}

TEST(StaticBatchingUtility, ASweepFreesTheMergedMeshesOnlyOnceTheirRootHasGone) {
    const test::FreshScene fresh;
    const Handle<Material> material = CreateObject<Material>();
    const Handle<GameObject> root = GameObject::Create("Grid");
    AddCube("A", root, {1, 0, 0}, material, true);
    AddCube("B", root, {0, 2, 0}, material, true);
    ASSERT_EQ(StaticBatchingUtility::Combine(root), 2);
    // This handle does not keep the mesh alive; it turns false once the mesh is freed, which is
    // what the test reads.
    const Handle<Mesh> merged = root->GetTransform()
                                    ->Find("Combined Mesh (root: Grid)")
                                    ->GetGameObject()
                                    ->GetComponent<MeshFilter>()
                                    ->SharedMesh();
    ASSERT_TRUE(merged);

    Resources::UnloadUnusedAssets();
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_TRUE(merged) << "the batch still shows it";

    // The same sweep and frame as before now run without the root, so its absence alone explains
    // the different outcome.
    DestroyImmediate(root);
    Resources::UnloadUnusedAssets();
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_FALSE(merged);
}

}  // namespace
}  // namespace test
