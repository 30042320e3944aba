#pragma once

#include "engine/canvas/graphics/BaseMeshEffect.h"

/// Replaces the quad of a simple image by its sprite's polygon.
class PolygonImage : public engine::BaseMeshEffect {
    BRASK_CLASS(PolygonImage, engine::BaseMeshEffect)

public:
    void ModifyMesh(engine::VertexHelper& mesh) override;
};
