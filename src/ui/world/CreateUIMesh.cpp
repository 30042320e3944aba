/*
 * Draws a mesh as a canvas image with its own material. InitMesh takes the mesh from the filter,
 * works out which part of the texture the sprite covers, builds the material from those rates and
 * marks the vertices dirty, so that OnPopulateMesh fills the canvas geometry anew. After a change
 * to the sprite, texture, mesh filter or direction, InitMesh has to run again to take it up.
 */
#include "ui/world/CreateUIMesh.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/VertexHelper.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Destroy.h"
#include "render/ShaderManager.h"

using namespace engine;

void CreateUIMesh::Awake() {
    Image::Awake();
    InitMesh();
}

void CreateUIMesh::InitMesh() {
    if (m_MeshFilter) {
        mMesh = m_MeshFilter->SharedMesh();
    }
    if (const Handle<Sprite> sprite = GetSprite(); sprite && sprite->GetTexture()) {
        const Rect rect = sprite->TextureRect();
        const auto width = static_cast<float>(sprite->GetTexture()->Width());
        const auto height = static_cast<float>(sprite->GetTexture()->Height());
        // The rates must be set before BuildMaterial copies them into the shader. A sprite 128
        // wide at x 256 of a 512 texture gives widthRate 0.25 and xOffsetRate 0.5.
        widthRate = rect.width / width;
        heightRate = rect.height / height;
        xOffsetRate = rect.x / width;
        yOffsetRate = rect.y / height;
        BuildMaterial();
    } else if (m_Texture) {
        BuildMaterial();
        // Without the shader BuildMaterial returns early and may leave no material to give the
        // texture to.
        if (m_material) {
            m_material->SetTexture("_MainTex", m_Texture);
        }
    }
    SetVerticesDirty();
}

void CreateUIMesh::BuildMaterial() {
    const Handle<Shader> shader = ShaderManager::Find("UI/Unlit/SideFlowLight");
    if (!shader) {
        return;
    }
    // The new material is stored before the old one is destroyed, so repeated InitMesh calls do
    // not pile up materials.
    Destroy(std::exchange(m_material, CreateObject<Material>(shader)));
    SetMaterial(m_material);
    m_material->SetFloat("_WidthRate", widthRate);
    m_material->SetFloat("_HeightRate", heightRate);
    m_material->SetFloat("_XOffset", xOffsetRate);
    m_material->SetFloat("_YOffset", yOffsetRate);
    m_material->SetInt("_Move", m_MoveDir != UVMoveDir::None ? 1 : 0);
    // The shader counts directions from 0: MoveX becomes 0 and MoveY 1. None becomes -1, with
    // _Move at 0.
    m_material->SetInt("_MoveDir", static_cast<int>(m_MoveDir) - 1);
}

void CreateUIMesh::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    if (!mMesh || m_MeshSize == 0) {
        return;
    }
    const Vector2 size = GetRectTransform()->SizeDelta();
    // A rect 200 wide with m_MeshSize 2 gives 100 per mesh unit, so a vertex at x 0.5 lands at 50.
    // Depth is flattened to 0.
    const float sx = size.x / m_MeshSize;
    const float sy = size.y / m_MeshSize;
    const Color32 color = GetColor();
    const std::vector<Vector3>& vertices = mMesh->Vertices();
    const std::vector<Vector4>& uvs = mMesh->UVs(0);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector2 uv = i < uvs.size() ? uvs[i].XY() : Vector2();
        vh.AddVert({vertices[i].x * sx, vertices[i].y * sy, 0}, color, uv);
    }
    const std::vector<int>& triangles = mMesh->Triangles();
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        vh.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
    }
}

void CreateUIMesh::OnDestroy() {
    Image::OnDestroy();
    Destroy(m_material);
}

void CreateUIMesh::Describe(ClassBuilder<CreateUIMesh>& type) {
    using Self = CreateUIMesh;
    BRASK_ENUM(UVMoveDir, None, MoveX, MoveY);
    type.Field("m_Texture", &Self::m_Texture, Saved)
        .Field("m_MeshFilter", &Self::m_MeshFilter, Saved)
        .Field("m_MeshSize", &Self::m_MeshSize, Saved)
        .Field("m_MoveDir", &Self::m_MoveDir, Saved)
        .Field("mMesh", &Self::mMesh, Saved)
        .Field("widthRate", &Self::widthRate, Saved)
        .Field("heightRate", &Self::heightRate, Saved)
        .Field("xOffsetRate", &Self::xOffsetRate, Saved)
        .Field("yOffsetRate", &Self::yOffsetRate, Saved);
}
