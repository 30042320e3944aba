/*
 * Makes the graphics classes, enums, file importers and built-in assets known to the engine's
 * registries. `RegisterTypes` is the entry point and runs the local helpers one after another,
 * classes first. A source file passes through two of the tables filled here: an importer chosen by
 * its extension, and an asset type that turns a payload into an object. Built-in assets skip both
 * and come from a function looked up by name.
 */
#include "engine/graphics/RegisterTypes.h"
#include "engine/graphics/Terrain.h"
#include "engine/graphics/TerrainData.h"

#include "engine/graphics/StaticBatchingUtility.h"

#include "engine/content/AssetTypes.h"
#include "engine/content/Importer.h"
#include "engine/device/SystemInfo.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/drawing/RegisterDrawingTypes.h"
#include "engine/graphics/import/ModelImporter.h"
#include "engine/graphics/import/ShaderImporter.h"
#include "engine/graphics/import/TextureImporter.h"
#include "engine/graphics/lighting/LightProbeGroup.h"
#include "engine/graphics/lighting/ReflectionProbe.h"
#include "engine/graphics/shader/ComputeShader.h"
#include "engine/graphics/shader/EngineShaders.h"
#include "engine/graphics/shader/ShaderVariantCollection.h"
#include "engine/graphics/texture/LayeredTextures.h"
#include "engine/graphics/texture/TextureStreamer.h"
#include "engine/object/ClassBuilder.h"

namespace brask::graphics {
namespace {

using namespace engine;

void RegisterStateEnums() {
    BRASK_ENUM(BlendMode, Zero, One, DstColor, SrcColor, OneMinusDstColor, SrcAlpha, OneMinusSrcColor, DstAlpha,
               OneMinusDstAlpha, SrcAlphaSaturate, OneMinusSrcAlpha);
    BRASK_ENUM(BlendOp, Add, Subtract, ReverseSubtract, Min, Max);
    BRASK_ENUM(CompareFunction, Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always);
    BRASK_ENUM(StencilOp, Keep, Zero, Replace, IncrementSaturate, DecrementSaturate, Invert, IncrementWrap,
               DecrementWrap);
    BRASK_ENUM(CullMode, Off, Front, Back);
    BRASK_ENUM(ColorWriteMask, None, Alpha, Blue, Green, Red, All);
}

void RegisterDeviceFacts() {
    // Adds to a class that is declared outside graphics, with getters taken from `GraphicsDevice`.
    // No setter is given, so scripts can only read these.
    Extend<SystemInfo>()
        .Property("graphicsDeviceName", &GraphicsDevice::Name, Scripted)
        .Property("graphicsDeviceVendor", &GraphicsDevice::Vendor, Scripted)
        .Property("graphicsDeviceVersion", &GraphicsDevice::Version, Scripted)
        .Property("maxTextureSize", &GraphicsDevice::MaxTextureSize, Scripted)
        .Property("supportsInstancing", &GraphicsDevice::SupportsInstancing, Scripted);
}

void RegisterImporters() {
    for (const std::string_view extension : {".png", ".jpg", ".jpeg"}) {
        Importers::Add(extension, &ImportTexture);
    }
    Importers::Add(".gltf", &ImportModel);
    Importers::Add(".glb", &ImportModel);
    // Both kinds of shader share one import function, and the text passed along tells it which
    // asset type to produce.
    Importers::Add(".shader", [](Import& import) { ImportShader(import, "Shader"); });
    Importers::Add(".compute", [](Import& import) { ImportShader(import, "ComputeShader"); });
    // The type is given as text, so it has to keep matching the class name if `Material` or
    // `ShaderVariantCollection` is renamed.
    Importers::AddJson(".mat", "Material");
    Importers::AddJson(".variants", "ShaderVariantCollection");

    TextureStreamer::RegisterAssetType();
    // Decoding yields plain `MeshData`, and `SetData` then replaces the whole mesh and measures
    // its bounds.
    AssetTypes::Add<Mesh>(&MeshData::Decode, &Mesh::SetData);
    AssetTypes::AddSummarised<Shader>(
        &ShaderNameOfPayload, [](Shader& shader, std::string name, const AssetTypes::PayloadReader& read,
                                 const AssetTypes::PayloadOrigin& origin) {
            // Only the name is handed over now; `DecodeShader` sits in a function for later. That
            // function copies `read`, since the parameter is a reference it may outlive. Compute
            // shaders below are registered with the decoder directly.
            shader.DefineLater(std::move(name), [read] { return DecodeShader(read()); }, origin);
        });
    AssetTypes::Add<ComputeShader>(&DecodeShader, &ComputeShader::Define);
}

void RegisterBuiltins() {
    using enum PrimitiveType;
    for (const PrimitiveType type : {Sphere, Capsule, Cylinder, Cube, Plane, Quad}) {
        // The function asks `Primitive` at each call instead of keeping a pointer, so a shared
        // mesh that was destroyed is made again. `type` is captured by copy because the loop
        // variable is gone by then.
        AssetTypes::AddBuiltin<Mesh>(EnumName(type), [type] { return &Mesh::Primitive(type); });
    }
    for (const auto& [name, path] : EngineShaderPaths()) {
        // Only the name is needed here, as `Shader::Find` does the lookup when the asset is asked
        // for; the path goes unused.
        AssetTypes::AddBuiltin<Shader>(name, [name] { return Shader::Find(name); });
    }
    AssetTypes::AddBuiltin<Texture2D>("White", [] { return &Texture2D::WhiteTexture(); });
    AssetTypes::AddBuiltin<Texture2D>("Black", [] { return &Texture2D::BlackTexture(); });
}

}  // namespace

// Classes precede the helpers, whose importers and built-ins refer to types such as `Mesh`,
// `Shader` and `Material`. A new graphics class belongs in one of these lists.
void RegisterTypes() {
    Register<StaticBatchingUtility, BoneWeight>();
    Register<Texture2D, Texture2DArray, Texture3D, Cubemap, Mesh, CombineInstance, Shader, ComputeShader, ShaderVariant,
             ShaderVariantCollection, Material, MaterialPropertyBlock, SphericalHarmonics, LightProbeGroup,
             ReflectionProbe, TerrainData, Terrain>();
    RegisterStateEnums();
    RegisterDeviceFacts();
    RegisterImporters();
    RegisterBuiltins();
    RegisterDrawingTypes();
}

}  // namespace brask::graphics
