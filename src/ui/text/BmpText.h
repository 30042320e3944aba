#pragma once

#include "engine/canvas/graphics/TextGraphic.h"

namespace BraskEngine {

/// A text in a bitmap font that holds all languages side by side: each character beyond the first 256 is moved by the
/// current language's offset.
class BmpText : public engine::TextGraphic {
    BRASK_CLASS(BmpText, engine::TextGraphic)

public:
    static int getLanguageIdOffSet();

protected:
    void Awake() override { SetRaycastTarget(false); }
    void OnPopulateMesh(engine::VertexHelper& mesh) override;
};

}  // namespace BraskEngine
