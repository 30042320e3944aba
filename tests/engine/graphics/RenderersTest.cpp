/*
 * Renders small scenes through the engine and checks the result by reading pixels back, so
 * culling, sorting, skinning, lines, instancing and overlays are tested by what ends up on screen.
 * A test places objects one unit to the pixel, runs a frame and compares colours or counts of
 * pixels with areas worked out by hand. The fixture keeps a stage for the length of a test, and a
 * second fixture derived from it adds a skinned bar with two bones. Changes to the scene show up
 * in pixels after another frame has run, so the order of edits, frames and checks matters
 * throughout.
 */
#include "engine/base/Error.h"
#include "engine/base/Settings.h"
#include "engine/content/Resources.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"

#include <fmt/core.h>

namespace {

using namespace engine;
using test::LooksLike;
using test::Stage;

// Pixels are told apart by these colours. Black doubles as the background: a frame with nothing in
// it counts 64 by 64 black pixels.
const Color kRed = Color::Red();
const Color kGreen = Color::Green();
const Color kBlue = Color::Blue();
const Color kBlack = Color::Black();

class Renderers : public test::FreshSceneTest {
protected:
    // Runs a new frame before reading. Further checks on that same frame should go to Stage::Pixel
    // or Stage::CountPixels directly, since calling this again would draw another one and lose
    // whatever lasts for one frame.
    static Color PixelAfterFrame(int x, int y) {
        Stage::RunFrame();
        return Stage::Pixel(x, y);
    }
    static int CountAfterFrame(const Color& color) {
        Stage::RunFrame();
        return Stage::CountPixels(color);
    }

    // Built after the fresh scene of the base class and before the members of derived fixtures, so
    // those can already create objects on it.
    Stage m_stage;
};

// Red spans x 8 to 24 and green 16 to 32, so they share 8 by 10 pixels. Red lies at the lower z,
// which is nearer, and keeps its full 160, leaving green 160 - 80 = 80. The two single pixels are
// the first corner of red and the last of green (16 + 16 - 1, 4 + 10 - 1), which catches an image
// shifted by one pixel.
TEST_F(Renderers, TheNearerOpaqueQuadWinsAndCoversExactlyItsArea) {
    Stage::AddQuad({8, 4, 16, 10}, Stage::Solid(kRed), -1);
    Stage::AddQuad({16, 4, 16, 10}, Stage::Solid(kGreen), 1);
    EXPECT_EQ(CountAfterFrame(kRed), 160);
    EXPECT_EQ(Stage::CountPixels(kGreen), 80);
    EXPECT_THAT(Stage::Pixel(8, 4), LooksLike(kRed));
    EXPECT_THAT(Stage::Pixel(31, 13), LooksLike(kGreen));
}

TEST_F(Renderers, BlendedQuadsGoBySortingOrderThenQueueThenDistance) {
    MeshRenderer& near = Stage::AddQuad({0, 0, 64, 64}, Stage::Solid(kRed.WithAlpha(0.5f)), -1);
    Stage::AddQuad({0, 0, 64, 64}, Stage::Solid(kGreen.WithAlpha(0.5f)), 1);
    // The farther green goes first and leaves (0, 0.5, 0) on black; red at half alpha over it
    // gives (0.5, 0.25, 0).
    const Color redOnTop(0.5f, 0.25f, 0);
    EXPECT_THAT(PixelAfterFrame(5, 5), LooksLike(redOnTop));
    // A lower queue is drawn earlier whatever the distance, so red now lies beneath: (0.5, 0, 0),
    // then green over it gives (0.25, 0.5, 0).
    near.SharedMaterial()->SetRenderQueue(RenderQueue::kTransparent - 1);
    EXPECT_THAT(PixelAfterFrame(5, 5), LooksLike({0.25f, 0.5f, 0}));
    // The queue stays lowered, so red coming out on top again proves that the sorting order is
    // compared before the queue.
    near.SetSortingOrder(1);
    EXPECT_THAT(PixelAfterFrame(5, 5), LooksLike(redOnTop));
}

TEST_F(Renderers, BackFacesAreCulledAndMirroringDoesNotTurnThem) {
    Transform& quad = *Stage::AddQuad({0, 0, 10, 10}, Stage::Solid(kRed)).GetTransform();
    // A negative scale reverses the winding of the triangles on screen. The renderer has to allow
    // for that, or the mirrored quad would be culled as a back face.
    quad.SetLocalScale({-10, 10, 1});
    EXPECT_EQ(CountAfterFrame(kRed), 100);
    // A half turn about y really does show the back, and the mirroring still in place must not
    // hide that.
    quad.SetLocalEulerAngles({0, 180, 0});
    EXPECT_EQ(CountAfterFrame(kRed), 0);
}

TEST_F(Renderers, BlocksAndOwnMaterialsChangeOneRendererOnly) {
    Material& shared = Stage::Solid(kRed);
    MeshRenderer& tinted = Stage::AddQuad({0, 0, 10, 10}, shared);
    MeshRenderer& copied = Stage::AddQuad({10, 0, 10, 10}, shared);
    Stage::AddQuad({20, 0, 10, 10}, shared);
    MaterialPropertyBlock block;
    block.SetColor("_Color", kGreen);
    tinted.SetPropertyBlock(block);
    // Changing the block after it was set must not reach the renderer: the first quad is expected
    // to stay green, so SetPropertyBlock has to keep the values as they were at the call.
    block.SetColor("_Color", kBlack);
    // Gives this renderer a material of its own, so the blue set on it leaves the third quad,
    // which still uses the shared one, red. Asking again returns the same copy, whereas an
    // instantiated object gets a different one.
    const Handle<Material> own = copied.GetMaterial();
    own->SetMainColor(kBlue);

    EXPECT_THAT(PixelAfterFrame(5, 5), LooksLike(kGreen));
    EXPECT_THAT(Stage::Pixel(15, 5), LooksLike(kBlue));
    EXPECT_THAT(Stage::Pixel(25, 5), LooksLike(kRed));
    EXPECT_EQ(copied.GetMaterial(), own);
    EXPECT_NE(Instantiate(copied.GetGameObject())->GetComponent<Renderer>()->GetMaterial(), own);
}

// The block carries no property value, just a keyword. It must still count as a block and pick the
// GREEN variant for its renderer, even though the neighbour draws with the very same material and
// has to stay red.
TEST_F(Renderers, ABlockThatOnlySwitchesAKeywordChoosesTheVariant) {
    Material& material = Stage::MaterialOf(R"(
        #pragma shader "Keyed"
        #include "engine/Object.glsl"
        #pragma pass
        #pragma keywords GREEN
        #ifdef VERTEX
        void main() { gl_Position = WorldToClip(WorldPosition(ObjectToWorld())); }
        #else
        out vec4 o_color;
        #ifdef GREEN
        void main() { o_color = vec4(0, 1, 0, 1); }
        #else
        void main() { o_color = vec4(1, 0, 0, 1); }
        #endif
        #endif)");
    MeshRenderer& keyed = Stage::AddQuad({0, 0, 10, 10}, material);
    Stage::AddQuad({10, 0, 10, 10}, material);
    MaterialPropertyBlock block;
    block.SetKeyword("GREEN", true);
    keyed.SetPropertyBlock(block);

    EXPECT_TRUE(keyed.HasPropertyBlock());
    EXPECT_THAT(PixelAfterFrame(5, 5), LooksLike(kGreen));
    EXPECT_THAT(Stage::Pixel(15, 5), LooksLike(kRed)) << "only for the renderer that has the block";
}

TEST_F(Renderers, CopiesAreUnloadedOnceNoRendererShowsThem) {
    MeshRenderer& first = Stage::AddQuad({0, 0, 10, 10}, Stage::Solid(kRed));
    // GetMaterial and GetMesh make copies that belong to the renderer and its filter. The handles
    // held here don't keep them alive; they turn false once the objects are gone.
    const Handle<Material> material = first.GetMaterial();
    const Handle<Mesh> mesh = first.GetComponent<MeshFilter>()->GetMesh();
    const Handle<GameObject> clone = Instantiate(first.GetGameObject());
    // The reference to the first renderer dangles from here on. The clone still shows both copies,
    // so unloading must spare them, and its 100 pixels prove it.
    DestroyImmediate(first.GetGameObject());
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(CountAfterFrame(kRed), 100);

    // With the clone gone nothing shows the copies any more, so this time the unloading must take
    // them.
    DestroyImmediate(clone);
    Resources::UnloadUnusedAssets();
    Stage::RunFrame();
    EXPECT_FALSE(material);
    EXPECT_FALSE(mesh);
}

TEST_F(Renderers, CullingFollowsMovesLayersAndMeshEdits) {
    // Starts at x 100, outside the 64 pixel wide view, so the first count is 0.
    MeshRenderer& quad = Stage::AddQuad({100, 0, 10, 10}, Stage::Solid(kRed));
    const Handle<GameObject> parent = GameObject::Create();
    quad.GetTransform()->SetParent(parent->GetTransform());
    const Handle<Mesh> mesh = quad.GetComponent<MeshFilter>()->GetMesh();
    EXPECT_EQ(CountAfterFrame(kRed), 0);

    std::vector<Vector3> vertices = mesh->Vertices();
    for (Vector3& vertex : vertices) {
        // Vertices are in the quad's local space, which is scaled by 10, so moving them by -10
        // shifts the quad 100 pixels left, from x 100 to x 0. The list is a copy and takes effect
        // through SetVertices, after which the culling bounds must follow.
        vertex.x -= 10;
    }
    mesh->SetVertices(vertices);
    EXPECT_EQ(CountAfterFrame(kRed), 100);

    // Moves the parent, not the quad, and goes out of view and back twice, so bounds that miss a
    // parent's move, or that stay culled, would give a wrong count.
    for (const auto& [y, shown] : {std::pair(500, 0), {20, 100}, {-500, 0}, {0, 100}}) {
        parent->GetTransform()->SetPosition(Vector3(0, y, 0));
        EXPECT_EQ(CountAfterFrame(kRed), shown) << y;
    }
    // The mask has bit 0 alone, so an object on layer 3 is left out although it lies within the
    // view.
    m_stage.GetCamera().SetCullingMask(1);
    quad.GetGameObject()->SetLayer(3);
    EXPECT_EQ(CountAfterFrame(kRed), 0);
    EXPECT_FALSE(quad.IsVisible());
}

// Records the calls as a string, so that a test can check their number and order at once.
class Watcher : public Component, public IVisibilityListener {
    BRASK_CLASS(Watcher, Component)

public:
    void OnBecameVisible() override { seen += '+'; }
    void OnBecameInvisible() override { seen += '-'; }

    std::string seen;
};

// The class macro declares this, so it needs a definition even with nothing to describe.
void Watcher::Describe(ClassBuilder<Watcher>&) {}

TEST_F(Renderers, ListenersHearOfEachChangeOfVisibilityOnce) {
    MeshRenderer& quad = Stage::AddQuad({0, 0, 10, 10}, Stage::Solid(kRed));
    const Handle<Watcher> watcher = quad.GetGameObject()->AddComponent<Watcher>();
    // Entering at 5 adds '+', moving to 6 adds nothing, leaving at 500 adds '-', 501 adds nothing,
    // and coming back to 5 adds '+'.
    for (const float x : {5, 6, 500, 501, 5}) {
        quad.GetTransform()->SetPosition({x, 5, 0});
        Stage::RunFrame();
    }
    // No frame runs after this, so the last '-' must come from disabling the renderer itself.
    quad.SetEnabled(false);
    EXPECT_EQ(watcher->seen, "+-+-");
}

/// A bar of 10 by 10 pixels, whose top edge has a bone of its own, and a shape that widens it to 30.
class Skinned : public Renderers {
protected:
    Skinned() {
        // Weights come first, then bone indices: the bottom corners follow bone 0 entirely and the
        // top corners bone 1.
        const BoneWeight low = {{1}, {0}};
        const BoneWeight high = {{1}, {1}};
        const Handle<Mesh> mesh = CreateObject<Mesh>();
        // The second bind pose takes the top edge from y 10 to y 0 in its bone's space, so with
        // the bone at height 10 the bar keeps its shape, and the bone's height is then the height
        // of the edge. The shape adds 20 to x for the two right corners at weight 100.
        mesh->SetData({.vertices = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}},
                       .boneWeights = {low, high, high, low},
                       .indices = {0, 1, 2, 0, 2, 3},
                       .subMeshes = {{0, 6}},
                       .bindPoses = {Matrix4x4::Identity(), Matrix4x4::Translate({0, -10, 0})},
                       .blendShapes = {{"Wide", {{100, {{}, {}, {20, 0, 0}, {20, 0, 0}}}}}}});
        m_top->SetParent(m_root);
        m_top->SetLocalPosition({0, 10, 0});
        m_renderer->SetSharedMesh(mesh);
        m_renderer->SetBones({m_root, m_top});
        m_renderer->SetSharedMaterial(&Stage::Solid(kRed));
    }

    // Root, top bone and renderer sit on separate objects, so moving the bones doesn't move the
    // renderer's own transform. These initialisers run before the constructor body that links
    // them.
    Handle<Transform> m_root = GameObject::Create()->GetTransform();
    Handle<Transform> m_top = GameObject::Create()->GetTransform();
    Handle<SkinnedMeshRenderer> m_renderer = GameObject::Create()->AddComponent<SkinnedMeshRenderer>();
};

TEST_F(Skinned, BonesAndShapesMoveThePixelsAndTheBounds) {
    EXPECT_EQ(CountAfterFrame(kRed), 10 * 10);
    m_top->SetLocalPosition({0, 25, 0});
    EXPECT_EQ(CountAfterFrame(kRed), 10 * 25);
    // Half the weight adds half of 20, which makes the bar 20 wide.
    m_renderer->SetBlendShapeWeight(0, 50);
    EXPECT_EQ(CountAfterFrame(kRed), 20 * 25);
    m_root->SetPosition({0, -500, 0});
    EXPECT_EQ(CountAfterFrame(kRed), 0);
    EXPECT_FALSE(m_renderer->IsVisible());
    // This sets the world position, so the top edge returns to y 8 while the root keeps the bottom
    // at -500. Bounds taken from one bone alone could cull the bar, of which 8 rows are in view.
    m_top->SetPosition({0, 8, 0});
    EXPECT_EQ(CountAfterFrame(kRed), 20 * 8);
    // The mesh has one shape, index 0, so index 1 is out of range.
    EXPECT_THROW(m_renderer->SetBlendShapeWeight(1, 50), Error);
}

/// Two bars side by side, each 10 high, whose right edges a shape moves: +20 at its frame of weight 50, +10 at 100.
/// The red one's mesh has that shape alone, which the vertex shader adds; the green one's has 32 more, of nothing, so
/// that it has too many frames for the shader and the shapes are applied to a copy of the mesh.
TEST_F(Renderers, BlendShapesGoByTheirFramesInTheShaderAndWithout) {
    const BoneWeight low = {{1}, {0}};
    // Builds a bar with one bone of its own at the origin. With red starting at x 0 and green at x
    // 30, and neither growing wider than 30, the two never overlap.
    const auto bar = [&](float left, int extraShapes, const Color& color) {
        const float right = left + 10;
        MeshData data = {
            .vertices = {{left, 0, 0}, {left, 10, 0}, {right, 10, 0}, {right, 0, 0}},
            .boneWeights = {low, low, low, low},
            .indices = {0, 1, 2, 0, 2, 3},
            .subMeshes = {{0, 6}},
            .bindPoses = {Matrix4x4::Identity()},
            .blendShapes = {
                {"Wide", {{50, {{}, {}, {20, 0, 0}, {20, 0, 0}}}, {100, {{}, {}, {10, 0, 0}, {10, 0, 0}}}}}}};
        for (int shape = 0; shape < extraShapes; ++shape) {
            // Each extra shape has four zero offsets, one per vertex: it adds a frame without
            // moving anything.
            data.blendShapes.push_back({fmt::format("Still{}", shape), {{100, std::vector<Vector3>(4)}}});
        }
        const Handle<SkinnedMeshRenderer> renderer = GameObject::Create()->AddComponent<SkinnedMeshRenderer>();
        renderer->SetSharedMesh(CreateObject<Mesh>());
        renderer->SharedMesh()->SetData(data);
        renderer->SetBones({GameObject::Create()->GetTransform()});
        renderer->SetSharedMaterial(&Stage::Solid(color));
        return renderer;
    };
    const Handle<SkinnedMeshRenderer> inShader = bar(0, 0, kRed);
    const Handle<SkinnedMeshRenderer> copied = bar(30, 32, kGreen);
    // Between two frames they are blended, and before the first and after the last the shape goes on in a line.
    const struct {
        float weight;
        int width;
    } rows[] = {{0, 10}, {25, 20}, {50, 30}, {75, 25}, {100, 20}, {150, 10}, {-25, 0}};
    for (const auto& row : rows) {
        inShader->SetBlendShapeWeight(0, row.weight);
        copied->SetBlendShapeWeight(0, row.weight);
        EXPECT_EQ(CountAfterFrame(kRed), row.width * 10) << row.weight;
        EXPECT_EQ(Stage::CountPixels(kGreen), row.width * 10) << row.weight;
    }
    // Another renderer of the same mesh and material, drawn right after it, has bones and weights of its own.
    const Handle<SkinnedMeshRenderer> twin = bar(0, 0, kRed);
    // Replaces the mesh that the helper made, so that both renderers share mesh and material while
    // bones and weights differ.
    twin->SetSharedMesh(inShader->SharedMesh());
    twin->SetSharedMaterial(inShader->SharedMaterial());
    twin->GetTransform()->SetPosition({0, 20, 0});
    twin->SetBones({twin->GetTransform()});
    twin->SetBlendShapeWeight(0, 50);
    inShader->SetBlendShapeWeight(0, 0);
    EXPECT_EQ(CountAfterFrame(kRed), 10 * 10 + 30 * 10);
    // Inside the part that only the twin's shape adds. The next check is the matching spot on the
    // first bar, which has to stay empty with its weight at 0.
    EXPECT_THAT(Stage::Pixel(25, 25), LooksLike(kRed));
    EXPECT_THAT(Stage::Pixel(15, 5), LooksLike(kBlack));
}

TEST_F(Skinned, ABoneMayDieAndTheBakedPoseIsRelativeToTheRenderer) {
    m_top->SetLocalPosition({0, 25, 0});
    m_renderer->SetBlendShapeWeight(0, 100);
    m_renderer->GetTransform()->SetPosition({1, 2, 0});
    const Handle<Mesh> baked = CreateObject<Mesh>();
    m_renderer->BakeMesh(*baked);
    // Corner 2 is at (30, 25, 0) in the world; less the renderer's position (1, 2, 0) this is (29,
    // 23, 0).
    EXPECT_THAT(baked->Vertices()[2], IsNear(Vector3(29, 23, 0)));

    // Draws the lifted pose once while the bone lives, so a result left over from that frame would
    // show up below as a height of 25 instead of 10.
    Stage::RunFrame();
    DestroyImmediate(m_top->GetGameObject());
    m_renderer->GetTransform()->SetPosition({0, 0, 0});
    EXPECT_EQ(CountAfterFrame(kRed), 30 * 10);
}

/// Bars of 10 by 10 pixels side by side, whose top edges the last bone of each skeleton lifts to a height of its own,
/// and whose other bones stay still: the shader reads a skeleton up to a uniform block's size from one, and a larger
/// one from a storage buffer.
TEST_F(Renderers, TheLastBoneOfASkeletonOfAnySizeMovesItsVertices) {
    const int inBlock = SkinnedMeshRenderer::kBonesInUniformBlock;
    // Sizes on both sides of the uniform block's limit, each with a different height, so bones
    // read from another row's skeleton would show.
    const struct {
        int bones;
        float height;
    } rows[] = {{2, 15}, {inBlock, 20}, {inBlock + 1, 25}, {300, 30}};
    for (size_t row = 0; row < std::size(rows); ++row) {
        const auto left = static_cast<float>(15 * row);
        const BoneWeight low = {{1}, {0}};
        const BoneWeight high = {{1}, {rows[row].bones - 1}};
        std::vector<Matrix4x4> bindPoses(rows[row].bones, Matrix4x4::Identity());
        // Undoes the position of the top left corner, so the bone placed at (left, height) lifts
        // the edge without moving it sideways.
        bindPoses.back() = Matrix4x4::Translate({-left, -10, 0});
        const Handle<Mesh> mesh = CreateObject<Mesh>();
        mesh->SetData({.vertices = {{left, 0, 0}, {left, 10, 0}, {left + 10, 10, 0}, {left + 10, 0, 0}},
                       .boneWeights = {low, high, high, low},
                       .indices = {0, 1, 2, 0, 2, 3},
                       .subMeshes = {{0, 6}},
                       .bindPoses = bindPoses});
        std::vector<Handle<Transform>> bones;
        for (int bone = 0; bone < rows[row].bones; ++bone) {
            bones.push_back(GameObject::Create()->GetTransform());
        }
        bones.back()->SetPosition({left, rows[row].height, 0});
        const Handle<SkinnedMeshRenderer> renderer = GameObject::Create()->AddComponent<SkinnedMeshRenderer>();
        renderer->SetSharedMesh(mesh);
        renderer->SetBones(bones);
        renderer->SetSharedMaterial(&Stage::Solid(kRed));
    }
    Stage::RunFrame();
    for (size_t row = 0; row < std::size(rows); ++row) {
        const int x = 15 * static_cast<int>(row) + 5;
        const int top = static_cast<int>(rows[row].height);
        // The last row inside the bar and the first one above it pin the height down to the pixel.
        EXPECT_THAT(Stage::Pixel(x, top - 1), LooksLike(kRed)) << rows[row].bones << " bones";
        EXPECT_THAT(Stage::Pixel(x, top), LooksLike(kBlack)) << rows[row].bones << " bones";
    }
    EXPECT_EQ(Stage::CountPixels(kRed), 10 * (15 + 20 + 25 + 30));
}

TEST_F(Renderers, AMeshWithoutBoneWeightsIsDrawnWhereTheRootBoneIs) {
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetData({.vertices = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}},
                   .indices = {0, 1, 2, 0, 2, 3},
                   .subMeshes = {{0, 6}}});
    const Handle<SkinnedMeshRenderer> renderer = GameObject::Create()->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->SetSharedMaterial(&Stage::Solid(kRed));
    // With neither bones nor a root bone set, the renderer's own transform places the mesh.
    renderer->GetTransform()->SetPosition({20, 0, 0});
    EXPECT_EQ(CountAfterFrame(kRed), 10 * 10);
    EXPECT_THAT(Stage::Pixel(25, 5), LooksLike(kRed)) << "without a root bone, where the renderer is";

    const Handle<Transform> root = GameObject::Create()->GetTransform();
    root->SetPosition({40, 20, 0});
    renderer->SetRootBone(root);
    EXPECT_EQ(CountAfterFrame(kRed), 10 * 10);
    EXPECT_THAT(Stage::Pixel(45, 25), LooksLike(kRed));
    EXPECT_THAT(Stage::Pixel(25, 5), LooksLike(kBlack));
    // The bounds must move with the root bone too, as culling relies on them: half of 10 past (40,
    // 20) is (45, 25).
    EXPECT_THAT(renderer->GetBounds().center, IsNear(Vector3(45, 25, 0)));
    root->SetPosition({0, -500, 0});
    EXPECT_EQ(CountAfterFrame(kRed), 0) << "it follows the root bone";
}

TEST_F(Renderers, ALineIsARibbonOfItsWidthThatFacesTheCamera) {
    const Handle<LineRenderer> line = GameObject::Create()->AddComponent<LineRenderer>();
    line->SetSharedMaterial(&Stage::Solid(kRed));
    // The middle point is 5 deeper, which must not change the ribbon seen head-on: still 40 by 4
    // pixels.
    line->SetPositions({{10, 20, 0}, {30, 20, 5}, {50, 20, 0}});
    line->SetStartWidth(4);
    line->SetEndWidth(4);
    EXPECT_EQ(CountAfterFrame(kRed), 40 * 4);
    // Two points replace three, so index 2 no longer exists and setting it below throws.
    line->SetPositions({{20, 50, 0}, {20, 40, 0}});
    EXPECT_EQ(CountAfterFrame(kRed), 10 * 4);
    EXPECT_THROW(line->SetPosition(2, {}), Error);
}

TEST_F(Renderers, ALineTapersAndTintsInSrgbFollowsItsObjectAndMayClose) {
    const Handle<LineRenderer> line = GameObject::Create()->AddComponent<LineRenderer>();
    line->SetSharedMaterial(&Stage::Solid(Color::White()));
    line->GetTransform()->SetPosition({4, 0, 0});
    line->SetUseWorldSpace(false);
    line->SetPositions({{6, 32, 0}, {46, 32, 0}});
    line->SetStartWidth(2);
    line->SetEndWidth(6);
    const Color grey = Color::Gray();
    line->SetStartColor(grey);
    line->SetEndColor(grey);
    // From x 10 to 50, two pixels wide at the start and six at the end: forty by four on average.
    EXPECT_NEAR(CountAfterFrame(grey), 40 * 4, 8);
    EXPECT_THAT(Stage::Pixel(30, 33), LooksLike(grey));
    // At x 12 the ribbon is about 2.2 wide and ends near y 33.1, below this pixel; at x 48 it is
    // about 5.8 wide and ends near 34.9, past the centre of the pixel checked there.
    EXPECT_THAT(Stage::Pixel(12, 34), LooksLike(kBlack));
    EXPECT_THAT(Stage::Pixel(48, 34), LooksLike(grey));

    // Three sides of a square, which the object's offset puts at x 10 to 30. The left side, where
    // the pixel is checked, exists once the line is closed into a loop.
    line->SetPositions({{6, 10, 0}, {26, 10, 0}, {26, 30, 0}, {6, 30, 0}});
    line->SetStartWidth(2);
    line->SetEndWidth(2);
    EXPECT_THAT(PixelAfterFrame(10, 20), LooksLike(kBlack));
    line->SetLoop(true);
    EXPECT_THAT(PixelAfterFrame(10, 20), LooksLike(grey));
}

// Places the unit quad, which is centred on its origin, as 4 by 4 pixels with the lower left
// corner at (x, y); hence the shift by 2.
Matrix4x4 Square(float x, float y) {
    return Matrix4x4::TRS({x + 2, y + 2, 0}, {}, {4, 4, 1});
}

TEST_F(Renderers, AOneFrameDrawLastsOneFrameAndKeepsItsOwnBlock) {
    MaterialPropertyBlock block;
    for (const auto& [x, color] : {std::pair(0, kGreen), {10, kBlue}}) {
        // One block serves both draws and is changed in between. If a draw kept a pointer to it
        // instead of its values, both squares would come out blue.
        block.SetColor("_Color", color);
        Graphics::DrawMesh(Mesh::Primitive(PrimitiveType::Quad), 0, Stage::Solid(kRed), Square(x, 0),
                           {.properties = &block});
    }
    EXPECT_EQ(CountAfterFrame(kGreen), 16);
    EXPECT_EQ(Stage::CountPixels(kBlue), 16);
    // This runs a second frame, in which neither draw may appear again.
    EXPECT_EQ(CountAfterFrame(kBlack), 64 * 64);
}

TEST_F(Renderers, InstancesTakeOneDrawCall) {
    Material& material = Stage::Solid(kRed);
    material.SetInstancingEnabled(true);
    std::vector<Matrix4x4> squares;
    for (int i = 0; i < 6; ++i) {
        Stage::AddQuad(Rect(i * 8, 20, 4, 4), material);
        squares.push_back(Square(i * 8, 0));
    }
    Graphics::DrawMeshInstanced(Mesh::Primitive(PrimitiveType::Quad), 0, Stage::Solid(kGreen), squares);
    EXPECT_EQ(CountAfterFrame(kRed), 6 * 16);
    EXPECT_EQ(Stage::CountPixels(kGreen), 6 * 16);
    // Six separate renderers sharing an instanced material make one call, and the six matrices
    // passed together make the other.
    EXPECT_EQ(Graphics::DrawCallCount(), 2);
}

TEST_F(Renderers, AnIndirectDrawTakesItsCountAndPlacesFromBuffers) {
    Material& material = Stage::MaterialOf(R"(
        #pragma shader "Places"
        #include "engine/Object.glsl"
        #pragma pass
        #ifdef VERTEX
        layout(std430, binding = 0) readonly buffer _places { float xs[]; };
        void main() { gl_Position = WorldToClip(a_position * 4.0 + vec3(xs[gl_InstanceID], 2.0, 0.0)); }
        #else
        out vec4 o_color;
        void main() { o_color = vec4(1.0, 0.0, 0.0, 1.0); }
        #endif)");
    const auto places = std::make_shared<GraphicsBuffer>(3, 4);
    // Three places are stored but the arguments ask for two instances, so the one at 50 must not
    // be drawn.
    places->SetData(std::vector<float>{2, 30, 50});
    material.SetBuffer("_places", places);
    const auto arguments = std::make_shared<GraphicsBuffer>(1, 20);
    // Five 32-bit values, 20 bytes in all: 6 indices for the quad's two triangles, 2 instances,
    // then zero offsets.
    arguments->SetData(std::vector<uint32_t>{6, 2, 0, 0, 0});
    // The places are known to the shader alone, so the caller has to supply the bounds.
    Graphics::DrawMeshInstancedIndirect(Mesh::Primitive(PrimitiveType::Quad), material, Bounds({}, {100, 100, 100}),
                                        arguments);
    EXPECT_EQ(CountAfterFrame(kRed), 2 * 16);
    EXPECT_THAT(Stage::Pixel(30, 2), LooksLike(kRed));
}

TEST_F(Renderers, AnOverlayIsDrawnInPixelsAndInOrderWithAFreshStencil) {
    Stage::AddQuad({0, 0, 64, 64}, Stage::Solid(kBlue), -99);
    Stage::RunFrame();
    const Mesh* quad = &Mesh::Primitive(PrimitiveType::Quad);
    // Red fills x 0 to 4 and writes 1 to the stencil. Green covers x 3 to 7 but passes where the
    // stencil is 1, which is the column at x 3: 4 pixels green, 16 - 4 = 12 left red.
    const DrawCall draws[] = {
        {.mesh = quad,
         .material = &Stage::Solid(kRed),
         .objectToWorld = Square(0, 0),
         .stencil = StencilState{.compare = CompareFunction::Always, .reference = 1, .pass = StencilOp::Replace}},
        {.mesh = quad,
         .material = &Stage::Solid(kGreen),
         .objectToWorld = Square(3, 0),
         .stencil = StencilState{.compare = CompareFunction::Equal, .reference = 1}}};
    // Draws straight onto the finished frame, so the counts follow without another one. The blue
    // quad is nearer than the squares, yet they must show on top of it.
    Graphics::DrawOverlay(draws);
    EXPECT_EQ(Stage::CountPixels(kRed), 12);
    EXPECT_EQ(Stage::CountPixels(kGreen), 4);
}

TEST_F(Renderers, DebugLinesAreCutAtTheNearPlaneAndShowThroughEverything) {
    Settings::Set("devtools.editorDrawing", true);
    Stage::AddQuad({0, 0, 64, 64}, Stage::Solid(kBlue), -99);
    m_stage.GetCamera().SetNearClipPlane(0);
    // The step records the line anew in each frame. Half of it lies behind the near plane, so of x
    // 10 to 50 the part from 30 to 50 remains, 20 pixels. A y of 5.5 runs through the middle of
    // pixel row 5.
    FrameLoop::AddStep(Phase::Update, [] { DebugLines::Add({10, 5.5f, -200}, {50, 5.5f, 0}, kRed); });
    EXPECT_EQ(CountAfterFrame(kRed), 20);
    EXPECT_THAT(Stage::Pixel(49, 5), LooksLike(kRed));
}

// A player's frame shows none of the lines that developers' code records; the setting shows them from the next frame.
TEST_F(Renderers, DebugLinesAreDrawnOnlyWhileEditorDrawingIsOn) {
    Stage::AddQuad({0, 0, 64, 64}, Stage::Solid(kBlue), -99);
    m_stage.GetCamera().SetNearClipPlane(0);
    FrameLoop::AddStep(Phase::Update, [] { DebugLines::Add({10, 5.5f, -200}, {50, 5.5f, 0}, kRed); });
    // Relies on the setting being off when the test starts. The line is still recorded, as the
    // size of 1 shows, but must leave the blue quad untouched.
    EXPECT_EQ(CountAfterFrame(kRed), 0);
    EXPECT_EQ(DebugLines::OfThisFrame().size(), 1);
    EXPECT_EQ(Stage::CountPixels(kBlue), 64 * 64);
    Settings::Set("devtools.editorDrawing", true);
    EXPECT_EQ(CountAfterFrame(kRed), 20);
    Settings::Set("devtools.editorDrawing", false);
    EXPECT_EQ(CountAfterFrame(kRed), 0);
}

TEST_F(Renderers, TheSkyShowsTheDirectionLookedInBehindEverything) {
    // Colours the sky by direction, blue above the horizon and green below it, so the pixels tell
    // which way the camera looks.
    RenderSettings::Active().skybox = &Stage::MaterialOf(R"(
        #pragma shader "Sky"
        #include "engine/Object.glsl"
        #pragma pass
        VARYING vec3 v_direction;
        #ifdef VERTEX
        void main() { v_direction = a_position; gl_Position = WorldToClip(WorldPosition(ObjectToWorld())); }
        #else
        out vec4 o_color;
        void main() { o_color = v_direction.y > 0.0 ? vec4(0.0, 0.0, 1.0, 1.0) : vec4(0.0, 1.0, 0.0, 1.0); }
        #endif)");
    m_stage.GetCamera().SetClearFlags(CameraClearFlags::Skybox);
    Stage::AddQuad({0, 0, 10, 10}, Stage::Solid(kRed), 99);
    // Looking level, the horizon splits the image into two halves of 32 rows. The red quad lies in
    // the lower one and so takes nothing from the blue.
    EXPECT_EQ(CountAfterFrame(kBlue), 64 * 32);
    EXPECT_EQ(Stage::CountPixels(kRed), 100);
    m_stage.GetCamera().SetOrthographic(false);
    // A pitch of -50 turns the perspective camera up far enough for the horizon to leave the view,
    // so everything is blue.
    m_stage.GetCamera().GetTransform()->SetEulerAngles({-50, 0, 0});
    EXPECT_EQ(CountAfterFrame(kBlue), 64 * 64);
}

}  // namespace
