#pragma once

#include "engine/canvas/graphics/RawImage.h"

/// A texture drawn as a disc or a ring about the pivot, counter-clockwise from the right. A changed field shows at the
/// next rebuild of the mesh.
class CircleRawImage : public engine::RawImage {
    BRASK_CLASS(CircleRawImage, engine::RawImage)

public:
    float FillAmount = 1;
    float RadiusOffset = 0;  ///< How far the rim lies inside the rectangle.
    bool Fill = true;        ///< A disc, or else a ring.
    float Thickness = 5;
    int Segements = 20;  ///< The points on a full circle.

    /// The rims of the last mesh.
    std::vector<engine::Vector3> innerVertices;
    std::vector<engine::Vector3> outterVertices;

protected:
    void Update() override;
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    void TraceRims();
    void AddDisc(engine::VertexHelper& mesh, int sides) const;
    void AddRing(engine::VertexHelper& mesh, int sides) const;
    void AddPoint(engine::VertexHelper& mesh, const engine::Vector3& position) const;
};
