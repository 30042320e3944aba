/*
 * Gives a fan component its own mesh and fills it once, either as one plain band or as three bands
 * whose borders keep their width. `Start` gets the mesh from `NewMeshFor`, which also records it
 * in `m_meshes`, and `OnDestroy` destroys what was recorded there. When a divisor is 0 the build
 * is refused with a log, and the filter is left with an empty mesh.
 */
#include "camera/navigation/FanShower.h"

#include "camera/navigation/FanMesh.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Texture.h"

using namespace engine;

namespace BraskClient {
namespace {

constexpr float kDefaultTextureWidth = 128;

}  // namespace

Mesh& FanBehaviour::NewMeshFor(const Component& holder) {
    const Handle<Mesh> mesh = m_meshes.emplace_back(CreateObject<Mesh>());
    // The filter is used unchecked, so a caller must know that `holder` has one on or below it.
    holder.GetComponentInChildren<MeshFilter>()->SetSharedMesh(mesh);
    return *mesh;
}

void FanBehaviour::OnDestroy() {
    for (const Handle<Mesh> mesh : m_meshes) {
        DestroyImmediate(mesh);
    }
}

void FanShower::Start() {
    Mesh& mesh = NewMeshFor(*this);
    if (imageType == ImageType::Sliced) {
        CreateFanMeshSliced(mesh);
    } else {
        FanMesh{fanDirection, fanRadian, fanSegments}.BuildPlain(mesh, insideRadius, outsideRadius);
    }
}

float FanShower::TextureWidth() const {
    const Handle<Material> material = GetComponent<MeshRenderer>()->SharedMaterial();
    const Handle<Texture> texture = material ? material->MainTexture() : nullptr;
    // Without a material or a main texture the default width stands in, so slicing still has a
    // divisor.
    return texture ? static_cast<float>(texture->Width()) : kDefaultTextureWidth;
}

void FanShower::CreateFanMeshSliced(Mesh& mesh) const {
    constexpr std::string_view kName = "CreateFanMeshSliced";
    const float width = TextureWidth();
    if (!FanMesh::IsNonZero(kName, "fanSegments", static_cast<float>(fanSegments)) ||
        !FanMesh::IsNonZero(kName, "referncePixelPerUnit", referncePixelPerUnit) ||
        !FanMesh::IsNonZero(kName, "textureSize", width)) {
        return;
    }
    // World units times pixels per unit give pixels, and pixels over the width give a share of the
    // texture: radius 0.64 at 100 pixels per unit is 64 pixels, or 0.5 of a texture 128 wide.
    const float innermost = insideRadius * referncePixelPerUnit / width;
    // Each padding moves the position and the texture radius by the same number of pixels, so the
    // border bands are not stretched; the middle band takes up the rest. A padding of 32 is 0.32
    // units and 0.25 of the texture in the example above.
    const FanMesh::Ring rings[] = {
        {Mathf::Max(insideRadius, 0), innermost},
        {insideRadius + paddingPixel.y / referncePixelPerUnit, innermost + paddingPixel.y / width},
        {outsideRadius - paddingPixel.z / referncePixelPerUnit, 1 - paddingPixel.z / width},
        {outsideRadius, 1},
    };
    FanMesh{fanDirection, fanRadian, fanSegments}.Build(mesh, rings);
}

void FanBehaviour::Describe(ClassBuilder<FanBehaviour>& type) {
    type.Requires<MeshFilter>()
        .Requires<MeshRenderer>()
        .Field("fanDirection", &FanBehaviour::fanDirection, Saved)
        .Field("insideRadius", &FanBehaviour::insideRadius, Saved)
        .Field("outsideRadius", &FanBehaviour::outsideRadius, Saved)
        .Field("fanSegments", &FanBehaviour::fanSegments, Saved);
}

void FanShower::Describe(ClassBuilder<FanShower>& type) {
    BRASK_ENUM(ImageType, Simple, Sliced);
    type.Field("fanRadian", &FanShower::fanRadian, Saved)
        .Field("imageType", &FanShower::imageType, Saved)
        .Field("paddingPixel", &FanShower::paddingPixel, Saved)
        .Field("referncePixelPerUnit", &FanShower::referncePixelPerUnit, Saved);
}

}  // namespace BraskClient
