#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
}  // namespace engine

/// Draws a flat ring, or a sector of one, in the object's x-z plane with a tinted copy of a material: a range marker
/// on the ground. The mesh and the copy are its own, and go with it.
class DrawMesh : public engine::Behaviour {
    BRASK_CLASS(DrawMesh, engine::Behaviour)

public:
    /// From the angle down to 0, with `segments` steps between the two edges; the outer circle spans the texture.
    /// Throws for fewer than one segment.
    static engine::Handle<engine::Mesh> CreateMesh(float radius, float innerradius, float angledegree, int segments);

    void Draw(float radius, float innerRadius, float angleDegree, int segments, const engine::Color& color);
    void Excute() { InternalDraw(); }

    float Radius = 6;
    float innerRadius = 3;
    float angleDegree = 360;
    int Segments = 60;
    engine::Color Color{1, 0, 0, 1};
    engine::Handle<engine::Material> mat;
    engine::Handle<engine::MeshFilter> meshFilter;

protected:
    void Start() override { InternalDraw(); }
    void OnDestroy() override;

private:
    void InternalDraw();

    engine::Handle<engine::Mesh> m_mesh;
    engine::Handle<engine::Material> m_material;
};
