#pragma once

#include <set>
#include <vector>

#include "engine/canvas/graphics/BaseMeshEffect.h"
#include "engine/text/TextGenerator.h"
#include "engine/text/UIVertex.h"

namespace engine {
class TextGraphic;
}

/// Re-lays a text's glyphs so that no line starts with closing punctuation (the previous line's last character comes
/// down with it), and a character past the right edge goes to the next line. It needs the text's six vertices for each
/// character; a shorter stream is left as it is.
class textTrace : public engine::BaseMeshEffect {
    BRASK_CLASS(textTrace, engine::BaseMeshEffect)

public:
    void ModifyMesh(engine::VertexHelper& mesh) override;

    engine::Handle<engine::TextGraphic> textCompent;

    /// What may not start a line.
    static const std::set<char16_t>& charset();

protected:
    void OnEnable() override;

private:
    /// Moves characters `first` to `last` by `offset`, with their vertices.
    static void Move(int first, int last, engine::Vector2 offset);

    // Scratch, refilled by every call.
    static inline std::vector<engine::UIVertex> output;
    static inline std::vector<engine::UILineInfo> lines;
    static inline std::vector<engine::UICharInfo> characters;
};
