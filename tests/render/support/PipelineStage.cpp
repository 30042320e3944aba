/*
 * Builds the scene that render tests draw with the game's pipeline. The constructor names the
 * layers, blackens the ambient light, packs the game's shaders and then loads the pipeline
 * resources from that package, in this order. NewMaterial reads the same package, so Lit and the
 * shapes that use it depend on it too. The remaining helpers place a camera, a sun and shapes, and
 * PixelAt turns a world position into the pixel to check.
 */
#include "tests/render/support/PipelineStage.h"

#include "engine/base/Files.h"
#include "engine/graphics/drawing/Primitives.h"
#include "engine/scene/Layers.h"

#include <filesystem>

namespace test {

using namespace engine;
using namespace Halvar::SRP;

namespace {

constexpr std::string_view kPackedFolder = "Shaders";

void AddGameShaders(PackedContent& content) {
    const std::filesystem::path root = SourcePath("shaders/game");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            // The packed name keeps the path below the root: shaders/game/scene/Lit.shader becomes
            // Shaders/scene/Lit.shader, the name that NewMaterial builds from "scene/Lit.shader".
            content.AddFile(Files::Join(kPackedFolder, entry.path().lexically_relative(root).string()),
                            entry.path().string());
        }
    }
}

}  // namespace

PipelineStage::PipelineStage(int width, int height) : Stage(width, height), m_asset(CreateObject<HVPipelineAsset>()) {
    Layers::SetLayerName(kFarViewItem, "FarViewItem");
    Layers::SetLayerName(kUIScene, "UIScene");
    Layers::SetLayerName(kScreenShadowReceiver, "ScreenShadowReceiver");
    RenderSettings::Active().ambientSkyColor = Color::Black();
    // Must come before the load below, which finds its file by the packed name.
    AddGameShaders(m_content);
    EditAsset().resources = &m_content.Load<HVPipelineResources>("Shaders/pipeline/PipelineResources.asset");
}

HVPipelineAsset& PipelineStage::EditAsset() {
    // The constructor's call is the one that first puts the asset in use; later calls set the same
    // asset again.
    GraphicsSettings::SetPipelineAsset(m_asset);
    return *m_asset;
}

Material& PipelineStage::NewMaterial(std::string_view shader) {
    return *CreateObject<Material>(&m_content.Load<Shader>(Files::Join(kPackedFolder, shader)));
}

Material& PipelineStage::Lit(const Color& color) {
    Material& material = NewMaterial("scene/Lit.shader");
    material.SetMainColor(color);
    material.SetFloat("_Roughness", 1);
    return material;
}

void PipelineStage::LookAt(const Vector3& from, const Vector3& to) const {
    GetCamera().SetOrthographic(false);
    // The two points must differ, as their difference is the view direction.
    GetCamera().GetTransform()->SetLocalPose(from, Quaternion::LookRotation(to - from), Vector3::One());
}

Color PipelineStage::PixelAt(const Vector3& place) const {
    const Vector3 point = GetCamera().WorldToScreenPoint(place);
    // Rounds down, so 31.7 is pixel 31 and -0.2 is -1, outside the image, where a cast would give
    // 0.
    return Pixel(Mathf::FloorToInt(point.x), Mathf::FloorToInt(point.y));
}

Light& PipelineStage::AddSun(const Vector3& direction, LightShadows shadows) {
    Light& sun = *GameObject::Create("Sun")->AddComponent<Light>();
    sun.SetType(LightType::Directional);
    sun.SetShadows(shadows);
    sun.GetTransform()->SetRotation(Quaternion::LookRotation(direction));
    return sun;
}

MeshRenderer& PipelineStage::AddShape(PrimitiveType shape, const Vector3& position, const Vector3& scale,
                                      Material& material) {
    const Handle<GameObject> object = CreatePrimitive(shape);
    object->GetTransform()->SetLocalPose(position, {}, scale);
    MeshRenderer& renderer = *object->GetComponent<MeshRenderer>();
    renderer.SetSharedMaterial(&material);
    return renderer;
}

MeshRenderer& PipelineStage::AddGround(Material& material, float size) {
    // A cube of height 1 centred at -0.5 reaches from -1 to 0; with size 400 it covers -200 to 200
    // in x and z.
    MeshRenderer& ground = AddShape(PrimitiveType::Cube, {0, -0.5f, 0}, {size, 1, size}, material);
    ground.SetShadowCastingMode(ShadowCastingMode::Off);
    return ground;
}

}  // namespace test
