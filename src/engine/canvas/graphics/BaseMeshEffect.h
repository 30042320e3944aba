#pragma once

#include "engine/canvas/UIBehaviour.h"

namespace engine {

class Graphic;
class VertexHelper;

/// A mesh modifier: changes the mesh of the graphic on its object each time that is rebuilt, while it is enabled.
class BaseMeshEffect : public UIBehaviour {
    BRASK_CLASS(BaseMeshEffect, UIBehaviour)

public:
    virtual void ModifyMesh(VertexHelper& mesh) = 0;

    Handle<Graphic> GetGraphic() const;
    void OnAnimated() override { SetGraphicDirty(); }

protected:
    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }

    void SetGraphicDirty();
};

}  // namespace engine
