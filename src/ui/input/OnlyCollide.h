#pragma once

#include "engine/canvas/graphics/Graphic.h"

/// A graphic that draws nothing, and only catches the pointer.
class OnlyCollide : public engine::Graphic {
    BRASK_CLASS(OnlyCollide, engine::Graphic)

protected:
    void OnPopulateMesh(engine::VertexHelper& /*mesh*/) override {}
};

inline void OnlyCollide::Describe(engine::ClassBuilder<OnlyCollide>&) {}
