/*
 * Imports whole glTF models and compares the pixels on a square stage, or the error thrown, with
 * what the file says. The models are either installed sample files, wrapped by TestModel, or JSON
 * written here and packed beside its buffer under the name that the JSON uses. Packing is enough
 * to meet an import error, while the drawing tests load the model, instantiate it and run a frame
 * before they read pixels. Each later change to the scene needs another frame before it can be
 * seen.
 */
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/content/Importer.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/import/ImportedModel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/graphics/support/GltfSquares.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using test::LooksLike;
using test::Stage;
using testing::HasSubstr;

// Width and height of the stage, on which one world unit is one pixel: a unit square scaled by 100
// covers 100 by 100 pixels.
constexpr int kSize = 128;

/// One of Debian's test models, packed with the files beside it.
class TestModel {
public:
    explicit TestModel(const std::string& path, std::string_view options = "{}") : m_name(Files::NameOf(path)) {
        const std::string folder = Files::FolderOf("/usr/share/assimp/models/glTF2/" + path);
        for (const std::string& file : Files::ListFiles(folder)) {
            // The model's folder may hold many other models. Those are left out, while buffers and
            // pictures, which the model may refer to by name, go in.
            if (file == m_name || !file.ends_with(".gltf")) {
                m_content.AddFile(file, Files::Join(folder, file));
            }
        }
        // The import options travel as a file named after the model with `.options` added.
        m_content.Add(m_name + ".options", options);
    }

    // For adding files that the options refer to, which has to happen before Show loads the model,
    // or for packing without showing anything.
    test::PackedContent& Content() { return m_content; }

    /// In the middle of the stage, turned to be seen from its front as in any glTF viewer.
    GameObject& Show(float pixelsPerUnit) {
        GameObject& model =
            *Instantiate(&m_content.Load<GameObject>(m_name), {kSize / 2, kSize / 2, 0}, Quaternion::Euler(0, 180, 0));
        model.GetTransform()->SetLocalScale(Vector3::One() * pixelsPerUnit);
        // Runs a frame so that the pixels can be read as soon as Show returns. The instance stays
        // in the scene until the caller destroys it.
        Stage::RunFrame();
        return model;
    }

private:
    std::string m_name;
    test::PackedContent m_content;
};

std::string PrimitiveMode(int number) {
    // Pads the number to two digits, so 4 gives `Mesh_PrimitiveMode_04.gltf`.
    return fmt::format("glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_{:02}.gltf", number);
}

int CoveredPixels() {
    // Everything that is not pure black counts as covered. Black parts of a model are therefore
    // missed, which the callers' numbers have to allow for.
    return kSize * kSize - Stage::CountPixels(Color::Black());
}

TEST(Model, OfEveryValidKindCoversWhatItsGeometrySays) {
    const test::FreshScene fresh;
    struct Case {
        std::string path;
        float pixelsPerUnit;
        int least;
        // A case that gives one number demands exactly that many pixels.
        int most = least;
    };
    // For `texcoord_crash` the most is 6400 + 4 * (1600 - 1024) = 8704 pixels, and the least is 40
    // fewer. The last two models need only show something, from one pixel to the full stage.
    std::vector<Case> cases = {
        {"BoxTextured-glTF/BoxTextured.gltf", 100, 100 * 100},
        {"BoxTextured-glTF-Embedded/BoxTextured.gltf", 100, 100 * 100},
        {"BoxTextured-glTF-Binary/BoxTextured.glb", 100, 100 * 100},
        {"BoxTextured-glTF-pbrSpecularGlossiness/BoxTextured.gltf", 100, 100 * 100},
        {"BoxTexcoords-glTF/boxTexcoords.gltf", 40, 80 * 80},
        {"cameras/Cameras.gltf", 50, 50 * 35},
        {"TestNoRootNode/SceneWithoutNodes.gltf", 1, 0},
        // A square of 80 pixels, and four of 40 whose corners of 32 lie over its corners, less their black lettering.
        {"issue_3269/texcoord_crash.gltf", 40, 80 * 80 + 4 * (40 * 40 - 32 * 32) - 40,
         80 * 80 + 4 * (40 * 40 - 32 * 32)},
        {"ClearCoat-glTF/ClearCoatTest.gltf", 9, 1, kSize * kSize},
        {"2CylinderEngine-glTF-Binary/2CylinderEngine.glb", 0.15f, 1, kSize * kSize},
    };
    // One square each: strips, fans and lists, without indices and with each size of index.
    for (const int number : {4, 5, 6, 11, 12, 13, 14, 15}) {
        cases.push_back({PrimitiveMode(number), 100, 100 * 100});
    }
    // One stage serves all the cases.
    const Stage stage(kSize, kSize);
    for (const auto& [path, pixelsPerUnit, least, most] : cases) {
        SCOPED_TRACE(path);
        TestModel model(path);
        GameObject& shown = model.Show(pixelsPerUnit);
        // Named after the folder, because several of the models share a file name.
        Stage::Screenshot("model-" + Files::NameOf(Files::FolderOf(path)));
        EXPECT_THAT(CoveredPixels(), testing::AllOf(testing::Ge(least), testing::Le(most)));
        // Removed at once, or this model would be counted among the pixels of the next case.
        DestroyImmediate(&shown);
    }
}

TEST(Model, ThatIsMalformedOrNeedsWhatWeLackIsRefusedWithTheReason) {
    const test::FreshScene fresh;
    std::vector<std::pair<std::string, const char*>> cases = {
        {"draco/2CylinderEngine.gltf", "needs the extension KHR_draco_mesh_compression"},
        {"BoxTextured-glTF-techniqueWebGL/BoxTextured.gltf", "needs the extension KHR_technique"},
        {"BoxBadNormals-glTF-Binary/BoxBadNormals.glb", "A normal has the length"},
        {"BoxWithInfinites-glTF-Binary/BoxWithInfinites.glb", "not finite"},
        {"IncorrectVertexArrays/Cube.gltf", "do not"},
        {"IndexOutOfRange/IndexOutOfRange.gltf", "A triangle names vertex"},
        {"IndexOutOfRange/AllIndicesOutOfRange.gltf", "A triangle names vertex"},
        {"MissingBin/BoxTextured.gltf", "BoxTextured0.bin"},
        {"RecursiveNodes/RecursiveNodes.gltf", "lies below itself"},
        {"TestNoRootNode/NoScene.gltf", "There is no scene 0"},
        {"SchemaFailures/sceneWrongType.gltf", "scene must be a whole number"},
        {"wrongTypes/badArray.gltf", "meshes[0].primitives must be a list"},
        {"wrongTypes/badExtension.gltf", "extensions must be an object of objects"},
        {"wrongTypes/badNumber.gltf", "normalTexture.scale must be a number"},
        {"wrongTypes/badObject.gltf", "pbrMetallicRoughness must be an object"},
        {"wrongTypes/badString.gltf", "name must be a text"},
        {"wrongTypes/badUint.gltf", "index must be a whole number"},
        {"../glTF/BoxTextured-glTF/BoxTextured.gltf", "of glTF version \"1.0\". Export it as version 2"},
        {"../glTF/BoxTextured-glTF-Binary/BoxTextured.glb", "of glTF version \"1.0\""},
    };
    // The modes that the test above does not draw: together the two lists cover 0 to 15.
    for (const int number : {0, 1, 2, 3, 7, 8, 9, 10}) {
        cases.emplace_back(PrimitiveMode(number), "points or lines");
    }
    for (const auto& [path, reason] : cases) {
        // The model is built inside the lambda and only packed, which already runs the import. The
        // message must name the file as well as the reason.
        EXPECT_THAT([&] { TestModel(path).Content().Pack(); },
                    testing::ThrowsMessage<Error>(testing::AllOf(HasSubstr(Files::NameOf(path)), HasSubstr(reason))));
    }
}

TEST(Model, ShowsItsTextureUprightAndUnmirrored) {
    const test::FreshScene fresh;
    const Stage stage(kSize, kSize);
    TestModel model("textureTransform/TextureTransformTest.gltf");
    model.Show(100);
    // The square above the middle shows the picture's top left quarter: on yellow, a white bar that falls to the right.
    EXPECT_THAT(Stage::Pixel(kSize / 2 + 15, kSize / 2 + 39), LooksLike(Color::White()));
    // This point mirrors the one above it about the vertical middle line, so a picture shown
    // mirrored would swap the two colours.
    EXPECT_THAT(Stage::Pixel(kSize / 2 - 15, kSize / 2 + 39), LooksLike({0.75f, 0.75f, 0}));
}

TEST(Model, BendsTheWayItsAnimationMeans) {
    const test::FreshScene fresh;
    // Importers stay for the life of the process, so this one lets go of the test's record when the test ends.
    const auto wanted = std::make_shared<ModelChannel>();
    // Has to be registered before the model is loaded. It copies the first channel of the first
    // animation out of the imported model, which the import steps share.
    Importers::Add(".gltf", [into = std::weak_ptr(wanted)](Import& import) {
        if (const std::shared_ptr<ModelChannel> record = into.lock()) {
            *record = std::any_cast<ImportedModel&>(import.Shared()).animations.at(0).channels.at(0);
        }
    });
    // Still empty here. The record is filled while Show loads the model, so it may be read only
    // after that.
    const ModelChannel& channel = *wanted;
    const Stage stage(kSize, kSize);
    TestModel model("simple_skin/simple_skin.gltf");
    GameObject& strip = model.Show(20);
    // The strip is one unit wide and two high, and it stands on the middle of the stage.
    EXPECT_EQ(CoveredPixels(), 20 * 40);

    // The third key turns the upper half by a right angle about +z, which is to the left for a viewer of the file.
    const float* key = &channel.values.at(2 * 4);
    strip.GetTransform()->Find(channel.path)->SetLocalRotation(Quaternion(key[0], key[1], key[2], key[3]).Normalized());
    Stage::RunFrame();
    Stage::Screenshot("model-skin");
    // Bent about its joint 20 pixels up, the upper half now reaches left at that height. The same
    // point on the right is empty, and so is the place 37 pixels up where the straight strip
    // ended.
    EXPECT_THAT(Stage::Pixel(kSize / 2 - 17, kSize / 2 + 20), LooksLike(Color::White()));
    EXPECT_THAT(Stage::Pixel(kSize / 2 + 17, kSize / 2 + 20), LooksLike(Color::Black()));
    EXPECT_THAT(Stage::Pixel(kSize / 2, kSize / 2 + 37), LooksLike(Color::Black()));
}

TEST(Model, MorphsByItsTargets) {
    const test::FreshScene fresh;
    const Stage stage(kSize, kSize);
    TestModel model("glTF-Sample-Models/AnimatedMorphCube-glTF/AnimatedMorphCube.gltf");
    GameObject& cube = model.Show(40);
    EXPECT_EQ(CoveredPixels(), 80 * 80);

    // The first target pushes the front back to a twentieth of the depth. The front is now on the right.
    cube.GetTransform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    cube.GetComponentInChildren<SkinnedMeshRenderer>()->SetBlendShapeWeight(0, 100);
    Stage::RunFrame();
    // A depth of 80 pixels shrinks to a twentieth, which is 4, at the full height of 80. The back
    // stays where it was, 40 to 36 pixels left of the middle, so the point at -38 must be covered.
    EXPECT_EQ(CoveredPixels(), 4 * 80);
    EXPECT_THAT(Stage::Pixel(kSize / 2 - 38, kSize / 2), testing::Not(LooksLike(Color::Black())));
}

/// A unit square facing +z, in the layout of a glTF buffer: four corners, then six 16-bit indices.
std::string SquareBuffer() {
    // Twelve floats take 48 bytes and six indices 12, which makes the 60 bytes and the offset of
    // 48 that the JSON states. The corners run anticlockwise seen from +z, which is the front in
    // glTF.
    const float corners[] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0};
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    std::string bytes(reinterpret_cast<const char*>(corners), sizeof(corners));
    bytes.append(reinterpret_cast<const char*>(indices), sizeof(indices));
    return bytes;
}

TEST(Model, DrawsEachAlphaModeColourAndSidednessOfItsMaterials) {
    const test::FreshScene fresh;
    // Squares 40 pixels apart, as a viewer of the file sees them: opaque half red, masked away, half blended blue,
    // and two seen from behind, of which only the double-sided one shows.
    std::string meshes;
    // One mesh for each material, all over the same two accessors. JSON allows no comma after the
    // last item, so each item but the first brings its own in front.
    for (int material = 0; material < 4; ++material) {
        meshes +=
            fmt::format(R"({}{{"primitives": [{{"attributes": {{"POSITION": 0}}, "indices": 1, "material": {}}}]}})",
                        material > 0 ? ", " : "", material);
    }
    // Doubled braces become single ones. Colour factors in glTF are linear, so 0.2140 shows as
    // 0.5. The rotation [0, 1, 0, 0] is a half turn about y, which shows a square from behind.
    const std::string text = fmt::format(R"({{
        "asset": {{"version": "2.0"}},
        "buffers": [{{"uri": "Square.bin", "byteLength": 60}}],
        "bufferViews": [{{"buffer": 0, "byteLength": 48}}, {{"buffer": 0, "byteOffset": 48, "byteLength": 12}}],
        "accessors": [
            {{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [-0.5, -0.5, 0], "max": [0.5, 0.5, 0]}},
            {{"bufferView": 1, "componentType": 5123, "count": 6, "type": "SCALAR"}}],
        "materials": [
            {{"name": "Opaque", "pbrMetallicRoughness": {{"baseColorFactor": [0.2140, 0, 0, 1]}}}},
            {{"name": "Masked", "alphaMode": "MASK", "alphaCutoff": 0.5,
              "pbrMetallicRoughness": {{"baseColorFactor": [0, 1, 0, 0.4]}}}},
            {{"name": "Blended", "alphaMode": "BLEND", "pbrMetallicRoughness": {{"baseColorFactor": [0, 0, 1, 0.5]}}}},
            {{"name": "TwoSided", "doubleSided": true}}],
        "meshes": [{}],
        "nodes": [
            {{"mesh": 0, "translation": [-1, 1, 0]}}, {{"mesh": 1, "translation": [1, 1, 0]}},
            {{"mesh": 2, "translation": [-1, -1, 0]}}, {{"mesh": 3, "translation": [1, -1, 0], "rotation": [0, 1, 0, 0]}},
            {{"mesh": 0, "rotation": [0, 1, 0, 0]}}],
        "scenes": [{{"nodes": [0, 1, 2, 3, 4]}}]
    }})",
                                         meshes);
    test::PackedContent content({{"Squares.gltf", text}});
    // The name must match the `uri` in the JSON.
    content.Add("Square.bin", SquareBuffer());
    const Stage stage(kSize, kSize);
    GameObject& shown = *Instantiate(&content.Load<GameObject>("Squares.gltf"), {kSize / 2, kSize / 2, 0},
                                     Quaternion::Euler(0, 180, 0));
    // A translation of 1 becomes 20 pixels, which puts the squares' centres at the offsets listed
    // below.
    shown.GetTransform()->SetLocalScale(Vector3::One() * 20);
    Stage::RunFrame();
    Stage::Screenshot("model-materials");

    const struct {
        int x, y;
        // The masked square's alpha of 0.4 lies under its cutoff of 0.5, so it leaves black. The
        // blue one, at half alpha over black, gives 0.5.
        Color expected;
    } cases[] = {{-20, 20, {0.5f, 0, 0}},
                 {20, 20, Color::Black()},
                 {-20, -20, {0, 0, 0.5f}},
                 {20, -20, Color::White()},
                 {0, 0, Color::Black()}};
    for (const auto& [x, y, expected] : cases) {
        EXPECT_THAT(Stage::Pixel(kSize / 2 + x, kSize / 2 + y), LooksLike(expected)) << x << ", " << y;
    }
    // Three squares of 20 by 20 show: the opaque, the blended and the two-sided one.
    EXPECT_EQ(CoveredPixels(), 3 * 20 * 20);
}

TEST(Model, ReadsEachMapFromTheUVSetThatItNames) {
    const test::FreshScene fresh;
    // Red on UV set 0 and green on set 1. Left to right, as a viewer of the file sees them: the picture on set 1, on
    // set 0, and on set 1 of a square that has only set 0, which reads that instead.
    const std::string onSet0 = R"({"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}})";
    const std::string onSet1 = R"({"pbrMetallicRoughness": {"baseColorTexture": {"index": 0, "texCoord": 1}},
                                   "normalTexture": {"index": 0, "texCoord": 1}})";
    test::PackedContent content;
    test::AddGltfSquares(content, "Squares",
                         {{-1.5f, 0, onSet1}, {0, 0, onSet0}, {1.5f, 0, onSet1, R"("TEXCOORD_0": 2)"}}, Color::Red(),
                         Color::Green());
    const Stage stage(kSize, kSize);
    // Capturing has to start before the load, because the warning comes from the import.
    const test::LogCapture log;
    GameObject& shown = *Instantiate(&content.Load<GameObject>("Squares.gltf"), {kSize / 2, kSize / 2, 0},
                                     Quaternion::Euler(0, 180, 0));
    EXPECT_TRUE(
        log.Contains("Squares.gltf: a primitive of mesh \"Mesh2\" lacks UV set 1, from which its material "
                     "\"Material2\" reads _MainTex. It reads set 0 instead."))
        << log.Text();
    // At this scale the squares at -1.5, 0 and 1.5 stand 30 pixels apart, where the three pixels
    // are read.
    shown.GetTransform()->SetLocalScale(Vector3::One() * 20);
    Stage::RunFrame();
    Stage::Screenshot("model-uv-sets");
    EXPECT_THAT(Stage::Pixel(kSize / 2 - 30, kSize / 2), LooksLike(Color::Green()));
    EXPECT_THAT(Stage::Pixel(kSize / 2, kSize / 2), LooksLike(Color::Red()));
    EXPECT_THAT(Stage::Pixel(kSize / 2 + 30, kSize / 2), LooksLike(Color::Red()));

    // Tangents follow the set of the normal map: set 1 runs across the square, which the mirroring turns to -x.
    const std::vector<Vector4>& tangents = content.Load<Mesh>("Squares.gltf#Mesh0").Tangents();
    ASSERT_FALSE(tangents.empty());
    EXPECT_THAT(tangents[0].XYZ(), IsNear(Vector3(-1, 0, 0)));
    EXPECT_THAT(content.Load<Mesh>("Squares.gltf#Mesh1").Tangents().at(0).XYZ(), IsNear(Vector3(0, 1, 0)));

    // Debian's box reads its metal and roughness from set 1, and its colour from set 0.
    TestModel box("BoxTexcoords-glTF/boxTexcoords.gltf");
    const Material& material = box.Content().Load<Material>("boxTexcoords.gltf#Material");
    // The keywords tell which set the shader reads for a map. Only the map on set 1 has one
    // enabled.
    EXPECT_TRUE(material.IsKeywordEnabled("_METALLICROUGHNESSMAP_UV1"));
    EXPECT_FALSE(material.IsKeywordEnabled("_MAINTEX_UV1"));
}

TEST(Model, ThatReadsAUVSetBeyondTheSecondOrFromNoneIsRefused) {
    const test::FreshScene fresh;
    const struct {
        std::string material;
        std::string attributes;
        const char* reason;
    } cases[] = {
        {R"({"name": "Far", "emissiveTexture": {"index": 0, "texCoord": 2}})", R"("TEXCOORD_0": 2, "TEXCOORD_2": 3)",
         "Material \"Far\" reads its _EmissionMap from UV set 2. Only sets 0 and 1 can be drawn."},
        {R"({"name": "Bare", "occlusionTexture": {"index": 0}})", "",
         "A primitive has no UV set, and its material \"Bare\" reads _OcclusionMap from set 0."},
    };
    for (const auto& [material, attributes, reason] : cases) {
        test::PackedContent content;
        test::AddGltfSquares(content, "Square", {{0, 0, material, attributes}}, Color::Red(), Color::Green());
        EXPECT_THAT([&] { content.Pack(); },
                    testing::ThrowsMessage<Error>(testing::AllOf(HasSubstr("Square.gltf"), HasSubstr(reason))));
    }
}

TEST(Model, TakesTheMaterialsThatItsOptionsName) {
    const test::FreshScene fresh;
    const Stage stage(kSize, kSize);
    TestModel model("BoxTextured-glTF/BoxTextured.gltf", R"({"materials": {"Texture": "Red.mat"}})");
    // The option maps the file's material `Texture` to this one. It is added after the model but
    // before Show loads it. Being unlit, it gives pure red on the whole face.
    model.Content().Add("Red.mat", R"({"shader": "builtin:Engine/Unlit", "colors": {"_Color": "#ff0000"}})");
    model.Show(100);
    EXPECT_EQ(Stage::CountPixels(Color::Red()), 100 * 100);
}

}  // namespace
}  // namespace engine
