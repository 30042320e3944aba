#pragma once

#include "engine/canvas/graphics/Image.h"

namespace engine {
class Mesh;
class MeshFilter;
class Texture;
}  // namespace engine

enum class UVMoveDir { None = 0, MoveX = 1, MoveY = 2 };

/// An image whose outline is a mesh's, drawn with a band of light that sweeps along x or y
/// ("UI/Unlit/SideFlowLight", shaders/game/ui/SideFlowLight.shader). Mesh units are scaled by the rect's size over
/// `m_MeshSize`; without a mesh or with a size of 0 it draws nothing.
class CreateUIMesh : public engine::Image {
    BRASK_CLASS(CreateUIMesh, engine::Image)

public:
    void InitMesh();

    engine::Handle<engine::Texture> m_Texture;  ///< Drawn when there is no sprite.
    engine::Handle<engine::MeshFilter> m_MeshFilter;
    float m_MeshSize = 0;
    UVMoveDir m_MoveDir = UVMoveDir::None;
    engine::Handle<engine::Mesh> mMesh;
    float widthRate = 1;
    float heightRate = 1;
    float xOffsetRate = 0;
    float yOffsetRate = 0;

protected:
    void Awake() override;
    void OnPopulateMesh(engine::VertexHelper& vh) override;
    void OnDestroy() override;

private:
    void BuildMaterial();

    engine::Handle<engine::Material> m_material;  ///< Made here, and destroyed with the image.
};
